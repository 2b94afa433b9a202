// A worker thread that the main thread stops and waits for while the worker
// hands calls over: the wait runs those calls, and nothing else.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mainthread.h"
#include "platform/workerthread.h"

namespace {
class Caller : public TWorkerThread {
 public:
  ~Caller() override {
    Terminate();
    WaitForServing();
  }
  std::atomic<int> served{0};
  std::atomic<bool> offMainThread{false};

 protected:
  void Execute() override {
    while (!Terminated()) {
      SynchronizeServed([this] {
        if (!IsMainThread()) offMainThread = true;
        ++served;
      });
    }
    // One more after the stop request: the waiting main thread serves it too.
    SynchronizeServed([this] { ++served; });
  }
};
}  // namespace

TEST(WorkerThread, TheWaitServesTheThreadsOwnCallsAndNothingElse) {
  Caller caller;
  caller.Resume();
  // The event loop serves the calls while nobody waits.
  while (caller.served < 20) QCoreApplication::processEvents();
  bool otherRan = false;
  PostToMainThread([&] { otherRan = true; });
  caller.Terminate();
  const int before = caller.served;
  caller.WaitForServing();
  EXPECT_TRUE(caller.isFinished());
  EXPECT_GT(caller.served, before);  // at least the call after the stop
  EXPECT_FALSE(caller.offMainThread);
  EXPECT_FALSE(otherRan);  // only the thread's own calls ran during the wait
  QCoreApplication::processEvents();
  EXPECT_TRUE(otherRan);
}

TEST(WorkerThread, WaitingForAThreadNeverStartedOrEndedReturnsAtOnce) {
  Caller never;
  never.WaitForServing();
  EXPECT_EQ(never.served, 0);
}
