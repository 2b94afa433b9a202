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
  bool changed = true;
  std::string unique;
  std::thread worker([&] {
    EXPECT_EQ(link.FindWaveDocument("Sample"), nullptr);
    unique = link.TakeReadName("Sample", changed);
    done = true;
  });
  // The main thread serves the worker's calls until it is done (a hang guard only).
  for (int i = 0; i < 60000 && !done; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(unique, "Sample");
  EXPECT_FALSE(changed);
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(offMainThread.load(), 0);
}
