// The players look their sample waves up from the job engine's worker: the
// wave link answers there by walking the document windows on the main thread.
#include <QCoreApplication>
#include <QMdiArea>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "app/DocumentRegistry.h"
#include "app/MainWaveLink.h"
#include "platform/mainthread.h"
#include "wave/unitwave.h"

TEST(WaveLinkThreads, AWorkersLookUpsWalkTheWindowsOnTheMainThread) {
  QMdiArea area;
  TDocumentRegistry registry(&area, nullptr);
  std::atomic<int> calls{0};
  std::atomic<int> offMainThread{0};
  registry.Factories = [&] {
    ++calls;
    if (!IsMainThread()) ++offMainThread;
    return std::vector<TFileUnit*>{};
  };
  TMainWaveLink link(registry);
  std::atomic<bool> done{false};
  TUnitWave read(TWaveFileProps(1, 8000, 2), "Wave 1", "");
  std::thread worker([&] {
    EXPECT_EQ(link.FindWaveDocument("Sample"), nullptr);
    link.NameReadWave(read, "Sample");
    done = true;
  });
  // The main thread serves the worker's calls until it is done (a hang guard only).
  for (int i = 0; i < 60000 && !done; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(read.GetName(), "Sample");
  // Both asked the factories window too, each at least once.
  EXPECT_GE(calls.load(), 2);
  EXPECT_EQ(offMainThread.load(), 0);
}
