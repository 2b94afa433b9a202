/*
 * Pins the limits that the music symbol checks accept, mostly by trying values at a bound and just
 * beyond it. Each check returns whether the values are allowed and gives its refusal as text
 * through the last argument.
 */
#include "music/MuzSymbolChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolChecksTest, TimeSymbolShapes) {
  struct Case {
    int kind, points, multiOol, posInOol;
    bool ok;
  };
  // The fields depend on each other: posInOol must stay below multiOol, so 3 of 3 fails. A
  // multiOol of 2 passes with one point but fails with none, and 5 passes for kind 16 but fails
  // for 32.
  const Case cases[] = {
      {4, 0, 1, 0, true},  {64, 3, 1, 0, true}, {16, 0, 5, 4, true}, {32, 0, 3, 2, true}, {4, 1, 2, 1, true},
      {3, 0, 1, 0, false}, {0, 0, 1, 0, false}, {128, 0, 1, 0, false}, {4, -1, 1, 0, false}, {4, 4, 1, 0, false},
      {4, 0, 0, 0, false}, {4, 1, 6, 0, false}, {4, 0, 3, 3, false},  {4, 0, 3, -1, false}, {4, 0, 2, 0, false},
      {8, 0, 4, 0, false}, {32, 0, 5, 0, false}, {64, 1, 3, 0, false},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(CheckTimeSymbolShape(c.kind, c.points, c.multiOol, c.posInOol, reason), c.ok)
        << c.kind << " " << c.points << " " << c.multiOol << " " << c.posInOol;
    // A fresh reason for each case lets this prove that text appears exactly on refusal.
    EXPECT_EQ(reason.empty(), c.ok);
  }
}

TEST(SymbolChecksTest, PitchClefAndBar) {
  std::string reason;
  EXPECT_TRUE(CheckPitch(-43, reason));
  EXPECT_TRUE(CheckPitch(43, reason));
  EXPECT_FALSE(CheckPitch(44, reason));
  EXPECT_EQ(reason, "The pitch must be -43 to 43.");
  EXPECT_FALSE(CheckPitch(-44, reason));

  EXPECT_TRUE(CheckClef(6, 2, reason));
  EXPECT_TRUE(CheckClef(0, -2, reason));
  EXPECT_TRUE(CheckClef(-6, 0, reason));
  EXPECT_FALSE(CheckClef(3, 0, reason));
  EXPECT_FALSE(CheckClef(6, 3, reason));
  EXPECT_FALSE(CheckClef(6, -3, reason));

  // The last value may run from -5 to 5; 6 fails on either side.
  EXPECT_TRUE(CheckAccord(3, 2, -5, reason));
  EXPECT_TRUE(CheckAccord(0, 0, 5, reason));
  EXPECT_FALSE(CheckAccord(4, 0, 0, reason));
  EXPECT_FALSE(CheckAccord(1, 3, 0, reason));
  EXPECT_FALSE(CheckAccord(1, 0, 6, reason));
  EXPECT_FALSE(CheckAccord(1, 0, -6, reason));

  EXPECT_TRUE(CheckBar(4, 4, 0, reason));
  EXPECT_TRUE(CheckBar(8, 99, 3, reason));
  EXPECT_FALSE(CheckBar(0, 4, 0, reason));
  EXPECT_FALSE(CheckBar(5, 4, 0, reason));
  EXPECT_FALSE(CheckBar(4, 0, 0, reason));
  EXPECT_FALSE(CheckBar(4, 4, -1, reason));
}

}  // namespace
