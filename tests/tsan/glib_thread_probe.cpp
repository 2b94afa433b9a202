// A race of ours on a thread that GLib started: GLib's thread and the main
// thread both write one counter, with nothing between them. The thread
// checker must report it (scripts/tsan fails when it does not), however many
// of GLib's own frames stand on the thread's stack.
#include <glib.h>

namespace {

int counter = 0;

[[gnu::noinline]] void RacyProbeWrite() { counter = counter + 1; }

gpointer OnGlibThread(gpointer) {
  RacyProbeWrite();
  return nullptr;
}

}  // namespace

int main() {
  GThread* thread = g_thread_new("probe", OnGlibThread, nullptr);
  RacyProbeWrite();
  g_thread_join(thread);
  return 0;
}
