/*
 * Checks that dice rolls can be repeated from a seed and that raw values scale into a range. The
 * tests replay the draws of rtl::rand after the same rtl::srand, so the order of seeding and
 * drawing matters in each of them.
 */
#include <gtest/gtest.h>

#include "foundation/Fundamenteel/dicer.h"
#include "foundation/Fundamenteel/runtimerandom.h"

TEST(Dicer, RollTakesTwoDrawsPerDiceInOrder) {
  Dicer d(4711);
  d.Roll();
  rtl::srand(4711);
  for (int i = 0; i < DICES; ++i) {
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
  // The first draw after seed 77 lands in between. Seeding with 77 again must give it once more,
  // which fails if creating or rolling the own dice drew from the shared sequence.
  rtl::srand(77);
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
  d.SetRaw(1, 1073741823);
  EXPECT_EQ(d.Value(0, 1.0, 0.0), 0.0);
  EXPECT_NEAR(d.Value(1, 1.0, 0.0), 1.000061, 1e-6);
  EXPECT_GT(d.Value(1, 1.0, 0.0), 1.0);
  EXPECT_EQ(d.Value(0, 0.0, 10.0), 10.0);
  EXPECT_NEAR(d.Value(1, 0.0, 10.0), -0.00061, 1e-5);
  // Half of 1073676288 lands midway, so that number is the full scale. The largest raw value,
  // 1073741823, exceeds it and overshoots the first argument slightly.
  d.SetRaw(2, 1073676288 / 2);
  EXPECT_DOUBLE_EQ(d.Value(2, 0.0, 10.0), 5.0);
}

TEST(DicerDeathTest, IndexOutsideTheDiceEndsTheProgram) {
  Dicer d(1);
  EXPECT_DEATH(d.Value(-1, 1.0, 0.0), "dice >= 0");
  EXPECT_DEATH(d.Value(DICES, 1.0, 0.0), "dice < DICES");
}
