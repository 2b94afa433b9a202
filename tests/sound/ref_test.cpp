/*
 * Checks the reference count of TRef, first step by step on one thread and then under four threads
 * at once. Counted raises a counter that belongs to the test in Dispose and then deletes itself,
 * so the test can still read the number of disposals once the object is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sound/ref.h"

namespace {
class Counted : public TRef {
 public:
  explicit Counted(int& disposals) : disposals(disposals) {}
  void Dispose() override {
    ++disposals;
    delete this;
  }

 private:
  int& disposals;
};
}  // namespace

TEST(TRef, LastReleaseDisposesExactlyOnce) {
  int disposals = 0;
  Counted* c = new Counted(disposals);
  EXPECT_EQ(c->GetRefCount(), 0);
  EXPECT_EQ(c->AddRef(), c);
  c->AddRef();
  c->Release();
  EXPECT_EQ(disposals, 0);
  EXPECT_EQ(c->GetRefCount(), 1);
  c->Release();  // ASan reports any use after this
  EXPECT_EQ(disposals, 1);
}

TEST(TRef, ReferencesTakenAndDroppedOnSeveralThreadsAtOnceKeepTheCount) {
  int disposals = 0;
  Counted* c = new Counted(disposals);
  c->AddRef();  // the holder's own
  std::atomic<bool> go{false};
  const auto churn = [&] {
    while (!go.load()) {
    }
    for (int i = 0; i < 1000000; ++i) {
      c->AddRef();
      // Keeps the compiler from folding the pair into nothing.
      std::atomic_signal_fence(std::memory_order_seq_cst);
      c->Release();
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back(churn);
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(disposals, 0);
  // Four threads made 4000000 balanced pairs; a lost update would leave another count here, or
  // reach zero early and dispose the object.
  EXPECT_EQ(c->GetRefCount(), 1);
  c->Release();
  EXPECT_EQ(disposals, 1);
}
