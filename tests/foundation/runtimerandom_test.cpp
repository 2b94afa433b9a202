#include "foundation/Fundamenteel/runtimerandom.h"

#include <gtest/gtest.h>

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
