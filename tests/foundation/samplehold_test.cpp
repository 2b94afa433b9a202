#include "foundation/Fundamenteel/samplehold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Whether another thread gets the exclusive side within a short while.
bool OtherThreadCanMove() {
  std::atomic<bool> got{false};
  std::thread mover([&] {
    // A free lock is got at the first try, however late the thread runs;
    // a held one never is, and the tries end after a while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    do {
      if (SampleMoveLock().try_lock()) {
        got = true;
        SampleMoveLock().unlock();
      }
    } while (!got && std::chrono::steady_clock::now() < until);
  });
  mover.join();
  return got;
}

TEST(SampleHold, HoldsAndPausesNest) {
  EXPECT_FALSE(SampleHoldIsTaken());
  EXPECT_TRUE(OtherThreadCanMove());
  {
    TSampleHold outer;
    EXPECT_TRUE(SampleHoldIsTaken());
    EXPECT_FALSE(OtherThreadCanMove());
    {
      TSampleHold inner;
      TSampleHoldPause pause;
      EXPECT_FALSE(SampleHoldIsTaken());
      EXPECT_TRUE(OtherThreadCanMove());
      {
        TSampleHoldPause again;
        TSampleHold inPause;  // taken only when the pauses are over
        EXPECT_FALSE(SampleHoldIsTaken());
      }
      EXPECT_FALSE(SampleHoldIsTaken());
    }
    EXPECT_TRUE(SampleHoldIsTaken());
    EXPECT_FALSE(OtherThreadCanMove());
  }
  EXPECT_FALSE(SampleHoldIsTaken());
  EXPECT_TRUE(OtherThreadCanMove());
  {
    TSampleHoldPause withoutHold;  // a pause on a thread without a hold changes nothing
    EXPECT_FALSE(SampleHoldIsTaken());
  }
  EXPECT_TRUE(OtherThreadCanMove());
}

}  // namespace
