// A race of ours on the sound server's thread: the sound server's client
// library runs a call of ours on its main-loop thread (the thread the media
// player's sound output starts), which writes a counter that the main thread
// writes too, with nothing between them. The thread checker must report it
// (scripts/tsan fails when it does not).
#include <pulse/thread-mainloop.h>

#include <atomic>

namespace {

int counter = 0;
std::atomic<bool> ran{false};

[[gnu::noinline]] void RacyProbeWrite() { counter = counter + 1; }

void OnServerThread(pa_threaded_mainloop*, void*) {
  RacyProbeWrite();
  ran.store(true, std::memory_order_relaxed);  // relaxed: no hand-over the checker could see
}

}  // namespace

int main() {
  pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
  if (loop == nullptr || pa_threaded_mainloop_start(loop) < 0) return 2;
  pa_threaded_mainloop_lock(loop);
  pa_threaded_mainloop_once_unlocked(loop, OnServerThread, nullptr);
  pa_threaded_mainloop_unlock(loop);
  RacyProbeWrite();
  while (!ran.load(std::memory_order_relaxed)) {
  }
  pa_threaded_mainloop_stop(loop);
  pa_threaded_mainloop_free(loop);
  return 0;
}
