/*
 * Checks two basics: an object that disposes of itself when its last reference goes, and dice
 * whose rolls follow from a seed. The dice tests replay the rtl random sequence beside a roll, so
 * they depend on the exact number and order of draws. That sequence is shared by the whole
 * program, which is why each replay seeds it again first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/Fundamenteel/dicer.h"
#include "foundation/Fundamenteel/ref.h"
#include "foundation/Fundamenteel/runtimerandom.h"

namespace {
class Counted : public TRef {
 public:
  explicit Counted(int& disposals) : disposals(disposals) {}
  // The counter belongs to the test and outlives the object, so it can still be read after the
  // delete.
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
  // Holds the count at 1 or more while the threads run, so no Release of theirs can be the last
  // one.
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
  EXPECT_EQ(c->GetRefCount(), 1);
  c->Release();
  EXPECT_EQ(disposals, 1);
}

TEST(Dicer, RollTakesTwoDrawsPerDiceInOrder) {
  Dicer d(4711);
  d.Roll();
  rtl::srand(4711);
  for (int i = 0; i < DICES; ++i) {
    // Two separate statements fix which draw comes first. The first is the high part: draws 1 and
    // 2 give 1 * 32768 + 2 = 32770.
    int r1 = rtl::rand();
    int r2 = rtl::rand();
    EXPECT_EQ(d.Raw(i), r1 * 32768 + r2) << "dice " << i;
  }
}

TEST(Dicer, SameSeedSameRolls) {
  Dicer a(99);
  a.Roll();
  a.Roll();
  double first[DICES];
  for (int i = 0; i < DICES; ++i) first[i] = a.Value(i, 5.0, -5.0);
  Dicer b(99);
  b.Roll();
  b.Roll();
  for (int i = 0; i < DICES; ++i) EXPECT_EQ(b.Value(i, 5.0, -5.0), first[i]);
  EXPECT_EQ(b.Value(2, 5.0, -5.0), b.Value(2, 5.0, -5.0));  // drawing does not roll
}

TEST(Dicer, OwnSequenceRollsAsTheSharedOneAndLeavesItAlone) {
  Dicer shared(4711);
  shared.Roll();
  shared.Roll();
  rtl::srand(77);
  // Made after the seeding with 77 and before the next shared draw, so that a constructor which
  // touched the shared sequence would change the number drawn there.
  Dicer own = Dicer::WithOwnSequence(4711);
  own.Roll();
  const int between = rtl::rand();  // draws elsewhere neither move nor disturb the dice
  own.Roll();
  for (int i = 0; i < DICES; ++i) EXPECT_EQ(own.Raw(i), shared.Raw(i)) << "dice " << i;
  rtl::srand(77);
  EXPECT_EQ(rtl::rand(), between);
}

TEST(Dicer, ValueScalesFromSecondToFirstArgument) {
  Dicer d(1);
  EXPECT_EQ(d.Value(0, 1.0, 0.0), 0.0);  // no values before the first roll
  d.SetRaw(0, 0);
  // The highest raw value: 32767 * 32768 + 32767. The scale divides by 1073676288, which is
  // slightly less, so the result passes the first argument by a hair.
  d.SetRaw(1, 1073741823);
  EXPECT_EQ(d.Value(0, 1.0, 0.0), 0.0);
  EXPECT_NEAR(d.Value(1, 1.0, 0.0), 1.000061, 1e-6);
  EXPECT_GT(d.Value(1, 1.0, 0.0), 1.0);
  EXPECT_EQ(d.Value(0, 0.0, 10.0), 10.0);
  EXPECT_NEAR(d.Value(1, 0.0, 10.0), -0.00061, 1e-5);
  d.SetRaw(2, 1073676288 / 2);
  EXPECT_DOUBLE_EQ(d.Value(2, 0.0, 10.0), 5.0);
}

TEST(DicerDeathTest, IndexOutsideTheDiceEndsTheProgram) {
  Dicer d(1);
  EXPECT_DEATH(d.Value(-1, 1.0, 0.0), "dice >= 0");
  EXPECT_DEATH(d.Value(DICES, 1.0, 0.0), "dice < DICES");
}
