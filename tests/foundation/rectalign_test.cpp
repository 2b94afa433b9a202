/*
 * Checks how a container stacks rectangles leftward from a shared right edge, the maximum X. Add
 * takes top, bottom and width; the new right edge is the maximum X, or the smallest left edge
 * among the stored rectangles that overlap vertically, so the order of the Add calls decides the
 * layout. SetMaxX has to come before the first Add. Expected rectangles read left, top, right,
 * bottom.
 */
#include "foundation/Grafisch/ruimtelijk/RectAlignContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RectAlign, OverlappingRectanglesArePushedLeftTouchingOnesStandSideBySide) {
  TRectAlignContainer c;
  c.SetMaxX(0);
  TRectAlignItem* a = c.Add(0, 10, 5);
  TRectAlignItem* b = c.Add(10, 20, 4);  // touches a: no overlap
  TRectAlignItem* d = c.Add(5, 15, 3);   // overlaps both
  EXPECT_EQ(a->GetRect(), (TAlignRect{-5, 0, 0, 10}));
  EXPECT_EQ(b->GetRect(), (TAlignRect{-4, 10, 0, 20}));
  EXPECT_EQ(d->GetRect(), (TAlignRect{-8, 5, -5, 15}));
  EXPECT_EQ(d->GetContainer(), &c);

  // Newest first.
  std::vector<TRectAlignItem*> order;
  for (TRectAlignItem* i = c.GetItems(); i != nullptr; i = i->GetNext()) order.push_back(i);
  EXPECT_EQ(order, (std::vector<TRectAlignItem*>{d, b, a}));

  EXPECT_EQ(c.GetBounds(), (TAlignRect{-8, 0, 0, 20}));
}

TEST(RectAlign, OverlapTest) {
  struct Case {
    int itemTop, itemBottom, top, bottom;
    bool overlaps;
  };
  const Case cases[] = {
      {0, 10, 10, 20, false},   // new one below, touching
      {20, 30, 10, 20, false},  // new one above, touching
      {0, 5, 10, 20, false},    // apart
      {30, 40, 10, 20, false},
      {0, 40, 10, 20, true},    // item encloses
      {12, 15, 10, 20, true},   // new one encloses
      {5, 15, 10, 20, true},    // partial, either side
      {15, 25, 10, 20, true},
      {10, 20, 10, 20, true},   // equal
      {-20, -10, -15, -5, true},  // negative coordinates compare signed
      {5, 5, 0, 10, true},      // an empty item inside
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.itemTop << ".." << k.itemBottom << " vs " << k.top << ".." << k.bottom);
    TRectAlignItem item(0, k.itemTop, 1, k.itemBottom, nullptr);
    // Both comparisons behind this are strict: for 0..10 against 10..20 the item's bottom, 10, is
    // not greater than the top, 10, so touching is no overlap. The empty 5..5 in 0..10 passes
    // both, as 5 < 10 and 5 > 0.
    EXPECT_EQ(TRectAlignContainer::Overlaps(item, k.top, k.bottom), k.overlaps);
  }
}

TEST(RectAlign, NewRectangleStopsAtTheLeftmostOverlappingOne) {
  TRectAlignContainer c;
  c.SetMaxX(100);
  c.Add(0, 10, 30);   // 70..100
  c.Add(20, 30, 50);  // 50..100
  c.Add(0, 10, 5);    // 65..70
  // The range 5..25 overlaps all three, whose left edges are 70, 50 and 65. The smallest, 50,
  // becomes the right edge, though it belongs to the one added second.
  EXPECT_EQ(c.Add(5, 25, 1)->GetRect(), (TAlignRect{49, 5, 50, 25}));
  EXPECT_EQ(c.Add(40, 50, 10)->GetRect(), (TAlignRect{90, 40, 100, 50}));
}

TEST(RectAlign, ShiftMovesItemsAndMaxX) {
  TRectAlignContainer c;
  c.Shift(3, 3);  // nothing set, nothing moves
  EXPECT_FALSE(c.GetHasMaxX());
  c.SetMaxX(0);
  c.Add(0, 10, 5);
  c.Add(10, 20, 4);
  c.Add(5, 15, 3);
  c.Shift(2, 1);
  EXPECT_EQ(c.GetMaxX(), 2);
  EXPECT_EQ(c.GetBounds(), (TAlignRect{-6, 1, 2, 21}));
  EXPECT_EQ(c.Add(30, 40, 2)->GetRect(), (TAlignRect{0, 30, 2, 40}));
  EXPECT_EQ(c.Add(0, 3, 1)->GetRect(), (TAlignRect{-4, 0, -3, 3}));  // against the shifted first one
}

TEST(RectAlign, EmptyContainerHasNoBounds) {
  TRectAlignContainer c;
  EXPECT_EQ(c.GetBounds(), std::nullopt);
  c.SetMaxX(7);
  EXPECT_EQ(c.GetBounds(), std::nullopt);
  c.Add(1, 2, 0);
  EXPECT_EQ(c.GetBounds(), (TAlignRect{7, 1, 7, 2}));
}

TEST(RectAlignDeathTest, AddWithoutMaxXEndsTheProgram) {
  // The threadsafe style starts the test binary anew for the death test instead of going on from a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TRectAlignContainer c;
        c.Add(0, 1, 1);
      },
      "HasMaxX");
}

}  // namespace
