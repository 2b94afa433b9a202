#include "foundation/Fundamenteel/runtimerandom.h"

#include <gtest/gtest.h>

#include <algorithm>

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
