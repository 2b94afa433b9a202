#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "factory/sntLayout.h"
#include "tests/support/recording_sink.h"

namespace {

std::string Text(const TSntRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

// The frame of a new factory: 435 wide, 240 high.
class Layout : public ::testing::Test {
 protected:
  TSountoryLayout layout;
  TSountoryRectangle* Node(int left, int top, int right, int bottom) {
    return layout.AddNodeRectangle({left, top, right, bottom});
  }
};

}  // namespace

TEST(SntRectangle, HitTestEdgesCornersAndReach) {
  struct Case {
    TSntRect rect;
    TSntPoint point;
    bool hit;
    sntTouchPart part;
    double distance;
  };
  const TSntRect r{100, 100, 200, 160};
  const std::vector<Case> cases = {
      {r, {94, 130}, true, sntTouchLeft, 6},          // 6 pixels left still reaches
      {r, {93, 130}, false, sntTouchInside, 0},       // 7 pixels misses
      {r, {150, 166}, true, sntTouchBottom, 6},
      {r, {150, 167}, false, sntTouchInside, 0},
      {r, {105, 130}, true, sntTouchLeft, 5},
      {r, {106, 130}, true, sntTouchInside, 6},
      {r, {195, 130}, true, sntTouchRight, 5},
      {r, {150, 103}, true, sntTouchTop, 3},
      {r, {102, 102}, true, sntTouchTopLeft, 2},
      {r, {199, 101}, true, sntTouchTopRight, 1},
      {r, {199, 159}, true, sntTouchBottomRight, 1},
      {r, {101, 170}, false, sntTouchInside, 0},
      {r, {101, 164}, true, sntTouchBottomLeft, 1},
      {r, {150, 130}, true, sntTouchInside, 30},
      // 12 pixels wide and high: edge zones of 4.
      {{0, 0, 12, 12}, {3, 6}, true, sntTouchLeft, 3},
      {{0, 0, 12, 12}, {4, 6}, true, sntTouchInside, 4},
      {{0, 0, 12, 12}, {9, 8}, true, sntTouchRight, 3},
      {{0, 0, 12, 12}, {6, 9}, true, sntTouchBottom, 3},
      // Too narrow for the two edge zones to part: right wins over left,
      // bottom over top.
      {{0, 0, 2, 2}, {1, 1}, true, sntTouchInside, 1},
      {{0, 0, 3, 3}, {0, 0}, true, sntTouchTopLeft, 0},
      {{0, 0, 0, 0}, {0, 0}, true, sntTouchInside, 0},
      {{0, 0, 0, 0}, {-1, 1}, true, sntTouchBottomLeft, 1},
      // Inverted or extreme rectangles answer without overflow.
      {{10, 10, -10, -10}, {0, 0}, false, sntTouchInside, 0},
      {{10, 10, 5, 5}, {7, 7}, true, sntTouchBottomRight, 2},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0}, true, sntTouchInside, 2147483647},
  };
  for (const Case& c : cases) {
    const TSountoryRectangle rect(c.rect, nullptr);
    double distance = -1;
    sntTouchPart part = sntTouchInside;
    const bool hit = rect.PointIn(c.point, distance, part);
    const std::string where = Text(c.rect) + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y);
    EXPECT_EQ(hit, c.hit) << where;
    if (!c.hit) continue;
    EXPECT_EQ(part, c.part) << where;
    EXPECT_EQ(distance, c.distance) << where;
  }
}

TEST_F(Layout, NodeHitsInFactoryCoordinatesWinInside) {
  const TSountoryRectangle* node = Node(100, 50, 200, 110);
  // View point = factory point + the frame's top-left (25, 15).
  const TSntPoint inside{25 + 150, 15 + 60};
  double distance = -1;
  sntTouchPart part;
  ASSERT_TRUE(layout.PointInNode(*node, inside, distance, part));
  EXPECT_EQ(part, sntTouchInside);
  EXPECT_EQ(distance, 0);
  ASSERT_TRUE(layout.PointIn(inside, distance, part));
  EXPECT_EQ(part, sntTouchInside);
  EXPECT_EQ(distance, 60);  // to the frame's top edge
  ASSERT_TRUE(layout.PointInNode(*node, {25 + 98, 15 + 80}, distance, part));
  EXPECT_EQ(part, sntTouchLeft);
  EXPECT_EQ(distance, 2);
  EXPECT_EQ(layout.ToFactoryCoordinates({25, 15}), (TSntPoint{0, 0}));
}

TEST(SntRectanglePool, ListOrderNeighboursAndOwnership) {
  auto pool = std::make_unique<TRectanglePool>();
  pool->HorizontalGap = 10;
  pool->VerticalGap = 3;
  auto* s = new TSountoryRectangle({100, 100, 150, 130}, pool.get());
  auto* left = new TSountoryRectangle({20, 120, 60, 140}, pool.get());      // rows overlap
  auto* farLeft = new TSountoryRectangle({0, 20, 30, 40}, pool.get());      // rows apart
  auto* up = new TSountoryRectangle({155, 50, 200, 60}, pool.get());        // columns within the gap
  auto* right = new TSountoryRectangle({165, 131, 180, 150}, pool.get());   // rows within the gap
  auto* down = new TSountoryRectangle({110, 130, 120, 135}, pool.get());
  auto* right2 = new TSountoryRectangle({300, 90, 320, 110}, pool.get());
  EXPECT_EQ(pool->GetFirst(), s);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::left, nullptr), left);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::left, left), nullptr);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::up, nullptr), up);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::right, nullptr), right);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::right, right), right2);
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::down, nullptr), down);
  EXPECT_EQ(pool->FindNeighbour(s, 4, nullptr), nullptr);
  EXPECT_EQ(pool->FindNeighbour(farLeft, TRectanglePool::right, nullptr), nullptr);
  delete right;  // unlinks itself
  EXPECT_EQ(pool->FindNeighbour(s, TRectanglePool::right, nullptr), right2);
  EXPECT_EQ(up->GetNext(), down);
  {
    RecordingSink sink;
    TSountoryRectangle stranger({0, 0, 1, 1}, nullptr);
    pool->Remove(&stranger);
    EXPECT_EQ(sink.messages().size(), 1u);
  }
  // A rectangle added after the last one was removed goes at the end.
  delete right2;
  auto* last = new TSountoryRectangle({0, 0, 1, 1}, pool.get());
  EXPECT_EQ(down->GetNext(), last);
  pool.reset();  // deletes the rest; the leak checker would see any left over
}

namespace {

// How far a rectangle may move, as the plain recursion over neighbours
// computes it; the pool's own answer must agree on rectangles of positive size.
int ReferenceMaxMove(const TRectanglePool& pool, const TSountoryRectangle& s, int d, bool horizontal) {
  if (d == 0) return 0;
  if (d > 0 && (horizontal ? pool.GrowRight : pool.GrowDown)) return d;
  auto lo = [&](const TSntRect& r) { return horizontal ? r.Left : r.Top; };
  auto hi = [&](const TSntRect& r) { return horizontal ? r.Right : r.Bottom; };
  const int gap = horizontal ? pool.HorizontalGap : pool.VerticalGap;
  const int margin = horizontal ? pool.HorizontalMargin : pool.VerticalMargin;
  const TSntRect& r = s.GetRect();
  int allowed = d;
  if (d < 0) {
    const int direction = horizontal ? TRectanglePool::left : TRectanglePool::up;
    for (auto* p = pool.FindNeighbour(&s, direction, nullptr); p; p = pool.FindNeighbour(&s, direction, p)) {
      const int g = lo(r) - hi(p->GetRect()) - gap;
      int n = d + g;
      if (n < 0) n = ReferenceMaxMove(pool, *p, n, horizontal);
      allowed = std::min(0, std::max(allowed, n - g));
    }
    return std::min(0, std::max(allowed, margin - lo(r)));
  }
  const int direction = horizontal ? TRectanglePool::right : TRectanglePool::down;
  for (auto* p = pool.FindNeighbour(&s, direction, nullptr); p; p = pool.FindNeighbour(&s, direction, p)) {
    const int g = lo(p->GetRect()) - hi(r) - gap;
    int n = d - g;
    if (n > 0) n = ReferenceMaxMove(pool, *p, n, horizontal);
    allowed = std::max(0, std::min(allowed, g + n));
  }
  const int extent = horizontal ? pool.Frame->GetRect().Right - pool.Frame->GetRect().Left
                                : pool.Frame->GetRect().Bottom - pool.Frame->GetRect().Top;
  return std::max(0, std::min(allowed, extent - hi(r) - margin));
}

}  // namespace

TEST_F(Layout, MaxMoveAgreesWithThePlainRecursion) {
  layout.SetNodesCombination(NodesFixed);  // no growing, so the frame limits
  std::mt19937 random(2024);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 300; ++trial) {
    while (TSountoryRectangle* r = layout.GetPool().GetFirst()) delete r;
    std::vector<TSountoryRectangle*> nodes;
    const int count = uniform(2, 9);
    for (int i = 0; i < count; ++i) {
      const int left = uniform(0, 380), top = uniform(0, 200);
      nodes.push_back(Node(left, top, left + uniform(1, 60), top + uniform(1, 40)));
    }
    for (TSountoryRectangle* s : nodes) {
      for (int d : {uniform(-250, -1), uniform(1, 250), uniform(-20, 20)}) {
        ASSERT_EQ(s->MaxMoveX(d), ReferenceMaxMove(layout.GetPool(), *s, d, true))
            << "trial " << trial << " " << Text(s->GetRect()) << " by " << d;
        ASSERT_EQ(s->MaxMoveY(d), ReferenceMaxMove(layout.GetPool(), *s, d, false))
            << "trial " << trial << " " << Text(s->GetRect()) << " by " << d;
      }
    }
  }
}

TEST_F(Layout, ShiftPushesNeighboursAndGrowsTheFrame) {
  TSountoryRectangle* a = Node(50, 50, 100, 80);
  TSountoryRectangle* b = Node(120, 50, 170, 80);  // 20 pixels right of a
  TSntRect q{50, 50, 150, 80};                     // a's right edge dragged 50 to the right
  layout.MoveResize(*a, sntTouchRight, q);
  EXPECT_EQ(q, (TSntRect{50, 50, 150, 80}));
  EXPECT_EQ(b->GetRect(), (TSntRect{160, 50, 210, 80}));  // moved 40: the gap of 10 stays
  EXPECT_EQ(layout.GetWidth(), 435);

  TSountoryRectangle* c = Node(300, 150, 350, 180);
  TSountoryRectangle* d = Node(370, 150, 410, 180);
  q = {350, 150, 400, 180};  // c moved 50 to the right
  layout.MoveResize(*c, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{350, 150, 400, 180}));
  EXPECT_EQ(d->GetRect(), (TSntRect{410, 150, 450, 180}));
  EXPECT_EQ(layout.GetWidth(), 450 + 15);  // the frame grew to keep the margin

  // Moving left against a neighbour that already keeps the left margin moves nothing.
  TSountoryRectangle* e = Node(15, 200, 60, 230);
  TSountoryRectangle* f = Node(70, 200, 120, 230);
  q = {50, 200, 100, 230};
  layout.MoveResize(*f, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{70, 200, 120, 230}));
  EXPECT_EQ(e->GetRect(), (TSntRect{15, 200, 60, 230}));
}

TEST_F(Layout, FixedStopsAtTheGapAndOverlapOnlyAtTheFrame) {
  layout.SetNodesCombination(NodesFixed);
  TSountoryRectangle* a = Node(50, 50, 100, 80);
  Node(150, 50, 200, 80);
  Node(50, 100, 100, 130);
  TSntRect q{110, 50, 160, 80};  // dragged right into the neighbour
  layout.MoveResize(*a, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{90, 50, 140, 80}));
  q = {50, 80, 100, 110};  // dragged down into the one below
  layout.MoveResize(*a, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{50, 67, 100, 97}));
  q = {50, 50, 100, 130};  // the bottom edge dragged down onto it
  layout.MoveResize(*a, sntTouchBottom, q);
  EXPECT_EQ(q, (TSntRect{50, 50, 100, 97}));
  q = {155, 50, 205, 80};  // jumped right onto the neighbour: stops before it
  layout.MoveResize(*a, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{90, 50, 140, 80}));
  // Tiny and outside: the dragged corner goes to the margins, then back out
  // to give the least size of 35 x 23 from the edges that stay.
  q = {0, -5, 10, 5};
  layout.MoveResize(*a, sntTouchTopLeft, q);
  EXPECT_EQ(q, (TSntRect{-25, -18, 10, 5}));

  // A node that overlaps another already (as a file may have it) cannot be
  // dragged while it still conflicts.
  TSountoryRectangle* g = Node(300, 150, 350, 180);
  Node(320, 160, 330, 170);
  q = {305, 150, 355, 180};
  layout.MoveResize(*g, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{300, 150, 350, 180}));

  layout.SetNodesCombination(NodesOverlap);
  q = {150, 50, 200, 80};
  layout.MoveResize(*a, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{150, 50, 200, 80}));  // onto the neighbour
  q = {400, 230, 480, 260};
  layout.MoveResize(*a, sntTouchInside, q);
  EXPECT_EQ(q, (TSntRect{340, 208, 420, 238}));  // right at 435 - 15, bottom at 240 - 2
}

TEST_F(Layout, FrameKeepsItsLeastSizeAndMargins) {
  struct Case {
    sntTouchPart part;
    TSntRect frame;
    TSntRect expected;
  };
  std::vector<Case> cases = {
      {sntTouchBottomRight, {25, 15, 60, 30}, {25, 15, 95, 55}},
      {sntTouchTopLeft, {25, 15, 60, 30}, {-10, -10, 60, 30}},
      {sntTouchInside, {5, 1, 105, 51}, {15, 3, 115, 53}},
      {sntTouchTop, {25, 1, 125, 60}, {25, 3, 125, 60}},
      {sntTouchLeft, {5, 1, 125, 60}, {15, 1, 125, 60}},
      {sntTouchInside, {25, 15, 30, 20}, {25, 15, 30, 20}},  // a move keeps the size
  };
  for (const Case& c : cases) {
    TSntRect f = c.frame;
    layout.ConstrainRectangle(c.part, f);
    EXPECT_EQ(f, c.expected) << Text(c.frame) << " part " << int{c.part} << " gave " << Text(f);
  }
  Node(100, 50, 200, 90);
  TSntRect f{25, 15, 60, 30};
  layout.ConstrainRectangle(sntTouchBottomRight, f);
  EXPECT_EQ(f, (TSntRect{25, 15, 25 + 215, 15 + 92}));
}

TEST_F(Layout, FreePlacesNearTheDropPoint) {
  layout.SetNodesCombination(NodesFixed);
  Node(100, 100, 200, 150);
  // Dropped in the middle of a node: every free place is too far away.
  TSntRect q{133, 114, 168, 137};
  const TSntRect before = q;
  EXPECT_FALSE(layout.FindFreePlace(q, 8, 8, {150, 125}));
  EXPECT_EQ(q, before);
  // Near its right edge: the place right of it is within reach.
  q = {188, 114, 223, 137};
  EXPECT_TRUE(layout.FindFreePlace(q, 8, 8, {205, 125}));
  EXPECT_EQ(q, (TSntRect{210, 114, 245, 137}));
  // Free already.
  q = {300, 20, 335, 43};
  EXPECT_TRUE(layout.FindFreePlace(q, 8, 8, {317, 31}));
  EXPECT_EQ(q, (TSntRect{300, 20, 335, 43}));
  // Past the frame's right margin: stepped back inside.
  q = {405, 20, 440, 43};
  EXPECT_TRUE(layout.FindFreePlace(q, 8, 8, {415, 31}));
  EXPECT_EQ(q, (TSntRect{385, 20, 420, 43}));
  // With overlap allowed only the frame counts.
  layout.SetNodesCombination(NodesOverlap);
  q = before;
  EXPECT_TRUE(layout.FindFreePlace(q, 8, 8, {150, 125}));
  EXPECT_EQ(q, before);
}

TEST_F(Layout, ShiftPastNodesAndFits) {
  layout.SetNodesCombination(NodesFixed);
  Node(100, 100, 200, 150);
  Node(150, 140, 190, 160);
  // Past both nodes it conflicts with: the farthest edge wins.
  const TSntRect past[4] = {{50, 120, 90, 145}, {210, 120, 250, 145}, {120, 72, 160, 97}, {120, 163, 160, 188}};
  for (int direction = 0; direction < 4; ++direction) {
    TSntRect q{120, 120, 160, 145};
    EXPECT_TRUE(layout.ShiftPastNodes(q, direction));
    EXPECT_EQ(q, past[direction]) << direction << " gave " << Text(q);
  }
  TSntRect q{300, 10, 340, 30};
  EXPECT_FALSE(layout.ShiftPastNodes(q, 0));
  q = {5, 10, 40, 30};
  EXPECT_TRUE(layout.ShiftPastNodes(q, 1));  // the frame's left margin
  EXPECT_EQ(q.Left, 15);
  EXPECT_TRUE(layout.FitsInFrame({15, 2, 420, 238}));
  EXPECT_FALSE(layout.FitsInFrame({14, 2, 420, 238}));
  EXPECT_FALSE(layout.FitsInFrame({15, 2, 421, 238}));
  EXPECT_TRUE(layout.NodesOverlap());
  EXPECT_TRUE(layout.ConflictsWithAnyNode({205, 100, 230, 120}));   // 5 right of a node
  EXPECT_FALSE(layout.ConflictsWithAnyNode({210, 100, 230, 120}));  // the full gap
}

TEST_F(Layout, FitWidthAndHeightAboutTheCentre) {
  layout.SetNodesCombination(NodesFixed);
  Node(170, 50, 220, 80);
  Node(20, 50, 50, 80);
  TSntRect q{100, 50, 140, 80};
  layout.FitNodeWidth(100, q);
  EXPECT_EQ(q, (TSntRect{60, 50, 160, 80}));  // pushed back left of the neighbour
  layout.FitNodeWidth(200, q);
  EXPECT_EQ(q, (TSntRect{60, 50, 160, 80}));  // no more room between the two
  layout.FitNodeWidth(20, q);
  EXPECT_EQ(q, (TSntRect{100, 50, 120, 80}));
  q = {300, 100, 340, 120};
  layout.FitNodeHeight(400, q);
  EXPECT_EQ(q, (TSntRect{300, 2, 340, 238}));
  layout.SetNodesCombination(NodesOverlap);
  q = {100, 50, 140, 80};
  layout.FitNodeWidth(100, q);
  EXPECT_EQ(q, (TSntRect{70, 50, 170, 80}));
}

TEST_F(Layout, EveryOperationEndsOnDegenerateRectangles) {
  // Empty, inverted, piled and extreme rectangles as a damaged file may hold.
  for (int i = 0; i < 12; ++i) Node(100, 100, 100, 100);
  for (int i = 0; i < 30; ++i) Node(100 + i, 100 + i, 100 + i, 100 + i);
  for (int i = 0; i < 30; ++i) Node(100 + i, 100, 101 + i, 140);
  Node(200, 200, 150, 150);
  Node(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  Node(INT32_MAX - 5, 0, INT32_MAX, 5);
  for (SntNodesComb comb : {NodesShift, NodesFixed, NodesOverlap}) {
    layout.SetNodesCombination(comb);
    for (TSountoryRectangle* r = layout.GetPool().GetFirst(); r != nullptr; r = r->GetNext()) {
      for (int d : {-300, -1, 1, 300, INT32_MAX, INT32_MIN}) {
        r->MoveX(r->MaxMoveX(d), false);
        r->MoveY(r->MaxMoveY(d), false);
      }
    }
    TSountoryRectangle* first = layout.GetPool().GetFirst();
    first->MoveX(50, true);
    first->MoveY(-50, true);
    for (int part = 0; part <= 8; ++part) {
      TSntRect q{90, 90, 140, 120};
      layout.MoveResize(*first, static_cast<sntTouchPart>(part), q);
      TSntRect f = layout.GetFrame();
      layout.ConstrainRectangle(static_cast<sntTouchPart>(part), f);
    }
    for (int direction = 0; direction < 4; ++direction) {
      TSntRect q{100, 100, 100, 100};
      layout.ShiftPastNodes(q, direction);
    }
    TSntRect q{95, 95, 130, 118};
    layout.FindFreePlace(q, 8, 8, {110, 105});
    q = {100, 100, 100, 100};
    layout.FindFreePlace(q, 8, 8, {100, 100});
    layout.FitNodeWidth(50, q);
    layout.FitNodeHeight(INT32_MAX, q);
    layout.NodesOverlap();
  }
  // Reaching here is the check: a loop over the whole coordinate range would
  // never end, and the test's own time limit stops it.
}

TEST(SntLayoutSearch, FreePlaceSearchEndsWhenItsStepsGoRound) {
  // Stepping past these (an empty and two inverted ones among them) leads
  // back to a place already searched from.
  TSountoryLayout layout;
  layout.SetNodesCombination(NodesFixed);
  for (const TSntRect& r : {TSntRect{137, 94, 135, 99}, TSntRect{103, 130, 95, 130}, TSntRect{130, 108, 133, 116},
                            TSntRect{109, 114, 112, 114}, TSntRect{128, 130, 128, 135}}) {
    layout.AddNodeRectangle(r);
  }
  TSntRect q{109, 110, 125, 124};
  const bool found = layout.FindFreePlace(q, 8, 8, {117, 117});
  if (found) {
    EXPECT_TRUE(layout.FitsInFrame(q));
    EXPECT_FALSE(layout.ConflictsWithAnyNode(q));
  } else {
    EXPECT_EQ(q, (TSntRect{109, 110, 125, 124}));
  }
}
