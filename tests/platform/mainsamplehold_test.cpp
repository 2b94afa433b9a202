// The main thread holds the samples while it handles events and lets them go
// while its event loop waits, so that another thread may move them then.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/mainsamplehold.h"

namespace {

TEST(MainThreadSampleHold, HeldWhileHandlingEventsAndLetGoWhileWaiting) {
  {
    TMainThreadSampleHold hold;
    EXPECT_TRUE(SampleHoldIsTaken());

    std::atomic<bool> moved{false};
    std::thread mover([&] {
      std::unique_lock<std::shared_mutex> lock(SampleMoveLock());
      moved = true;
    });
    bool heldInTimer = false;
    {
      QEventLoop loop;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        heldInTimer = SampleHoldIsTaken();
        if (moved) loop.quit();
      });
      poll.start(5);
      QTimer::singleShot(3000, &loop, &QEventLoop::quit);
      loop.exec();
    }
    mover.join();
    EXPECT_TRUE(moved);         // got in while the loop waited
    EXPECT_TRUE(heldInTimer);   // and the timer ran with the hold taken
    QCoreApplication::processEvents();
    EXPECT_TRUE(SampleHoldIsTaken());
  }
  EXPECT_FALSE(SampleHoldIsTaken());
}

}  // namespace
