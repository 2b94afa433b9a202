// A race of ours through a copy in Qt: a thread of ours fills a buffer while
// the main thread copies it into a QByteArray, whose copy runs inside Qt's
// own library. The thread checker must report it (scripts/tsan fails when it
// does not).
#include <QByteArray>
#include <atomic>
#include <thread>

namespace {

char buffer[256];
std::atomic<bool> filled{false};

[[gnu::noinline]] void RacyProbeWrite() {
  for (int i = 0; i < 256; ++i) buffer[i] = static_cast<char>(i);
}

}  // namespace

int main() {
  std::thread writer([] {
    RacyProbeWrite();
    filled.store(true, std::memory_order_relaxed);  // relaxed: no hand-over the checker could see
  });
  while (!filled.load(std::memory_order_relaxed)) {
  }
  const QByteArray copy(buffer, 256);
  writer.join();
  return copy.size() == 256 ? 0 : 1;
}
