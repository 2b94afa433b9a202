#include "foundation/Fundamenteel/runtimerandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

TEST(RuntimeRandom, KnownSequenceFromSeedOne) {
  // seed = seed * 22695477 + 1, bits 16..30 of the new seed.
  rtl::srand(1);
  EXPECT_EQ(rtl::rand(), 346);
  EXPECT_EQ(rtl::rand(), 130);
  EXPECT_EQ(rtl::rand(), 10982);
}

TEST(RuntimeRandom, StaysInFifteenBitsAndRepeatsFromSeed) {
  rtl::srand(4711);
  int first[100];
  for (int& v : first) {
    v = rtl::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
  rtl::srand(4711);
  for (int v : first) EXPECT_EQ(rtl::rand(), v);
}

TEST(RuntimeRandom, RandomScalesIntoRange) {
  rtl::srand(7);
  for (int i = 0; i < 1000; ++i) {
    int v = rtl::random(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
  }
  EXPECT_EQ(rtl::random(0), 0);
  EXPECT_EQ(rtl::random(-3), 0);
}

TEST(RuntimeRandom, WideDrawTakesOneStepOfTheSameSequence) {
  const std::uint32_t saved = rtl::seedState();
  rtl::srand(1);
  // The first state after seed 1 is 22695478: 22695478 * 2147483647 / 2^32.
  EXPECT_EQ(rtl::randomWide(rtl::RANDOM_WIDE_RANGE), 11347738);
  rtl::srand(4711);
  rtl::randomWide(1000);
  const std::uint32_t afterWide = rtl::seedState();
  rtl::srand(4711);
  rtl::rand();
  EXPECT_EQ(rtl::seedState(), afterWide);
  EXPECT_EQ(rtl::randomWide(1), 0);
  EXPECT_EQ(rtl::randomWide(0), 0);
  EXPECT_EQ(rtl::randomWide(-5), 0);
  int highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const int v = rtl::randomWide(rtl::RANDOM_WIDE_RANGE);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, rtl::RANDOM_WIDE_RANGE);
    highest = std::max(highest, v);
  }
  // Reaches far beyond the 15 bits of rand().
  EXPECT_GT(highest, 2000000000);
  rtl::setSeedState(saved);
}

// Two threads drawing at once never take the same step of the program's
// sequence, and a thread in a sequence scope draws its own numbers, which the
// program's sequence continues from once the scope ends.
TEST(RuntimeRandom, ConcurrentDrawsAndTheSequenceOfAThreadsOwn) {
  const std::uint32_t saved = rtl::seedState();
  rtl::srand(99);
  std::vector<int> expected;
  for (int i = 0; i < 5; ++i) expected.push_back(rtl::rand());
  const std::uint32_t afterFive = rtl::seedState();

  rtl::srand(1);
  std::atomic<bool> go{false};
  std::atomic<bool> mainDone{false};
  std::vector<int> drawn;
  std::thread scoped([&] {
    rtl::TThreadSequenceScope scope;
    rtl::srand(99);
    while (!go) {
    }
    for (int i = 0; i < 5; ++i) drawn.push_back(rtl::rand());
    // The scope ends after the main thread's draws, so its sequence is what goes on.
    while (!mainDone) {
    }
  });
  go = true;
  for (int i = 0; i < 100000; ++i) rtl::rand();  // the main thread's draws disturb nothing
  mainDone = true;
  scoped.join();
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(rtl::seedState(), afterFive);

  // 20000 draws from two threads take exactly 20000 steps.
  rtl::srand(7);
  std::thread other([] {
    for (int i = 0; i < 10000; ++i) rtl::rand();
  });
  for (int i = 0; i < 10000; ++i) rtl::rand();
  other.join();
  const std::uint32_t together = rtl::seedState();
  rtl::srand(7);
  for (int i = 0; i < 20000; ++i) rtl::rand();
  EXPECT_EQ(together, rtl::seedState());

  // Scopes nest: the inner one acts on the outer one's sequence.
  {
    rtl::TThreadSequenceScope outer;
    rtl::srand(5);
    {
      rtl::TThreadSequenceScope inner;
      rtl::rand();
    }
    const std::uint32_t afterInner = rtl::seedState();
    rtl::srand(5);
    rtl::rand();
    EXPECT_EQ(rtl::seedState(), afterInner);
  }
  rtl::setSeedState(saved);
}
