#include "factory/sntLayout.h"

#include <initializer_list>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Wide = TSntWide;

bool PartIn(sntTouchPart part, std::initializer_list<int> parts) {
  for (int p : parts) {
    if (part == p) return true;
  }
  return false;
}

// Moves q by (dx, dy) keeping its size.
void Shift(TSntRect& q, Wide dx, Wide dy) {
  q.Left = SaturateToInt(q.Left + dx);
  q.Right = SaturateToInt(q.Right + dx);
  q.Top = SaturateToInt(q.Top + dy);
  q.Bottom = SaturateToInt(q.Bottom + dy);
}

// Keeps r's top at least at top and its left at least at left: a dragged
// top or left edge (or corner) stops there, a moved rectangle is moved back.
void HoldTopLeft(sntTouchPart part, TSntRect& r, int top, int left) {
  if (r.Top < top) {
    if (PartIn(part, {1, 4, 5})) {
      r.Top = top;
    } else if (part == sntTouchInside) {
      Shift(r, 0, Wide{top} - r.Top);
    }
  }
  if (r.Left < left) {
    if (part == sntTouchInside) {
      Shift(r, Wide{left} - r.Left, 0);
    } else if (PartIn(part, {0, 4, 7})) {
      r.Left = left;
    }
  }
}

// One direction of fitting: the edges it sets, the edges across it, the gap
// along and across it, the frame margin along it.
struct FitAxis {
  int TSntRect::*lo;
  int TSntRect::*hi;
  int TSntRect::*crossLo;
  int TSntRect::*crossHi;
  Wide gap;
  Wide crossGap;
  Wide margin;
};

}  // namespace

TSountoryLayout::TSountoryLayout(const TSntRect& frameRect) : frame(frameRect, nullptr) {
  pool.Frame = &frame;
  pool.HorizontalGap = HorizontalGap;
  pool.VerticalGap = VerticalGap;
  pool.HorizontalMargin = HorizontalMargin;
  pool.VerticalMargin = VerticalMargin;
  SetNodesCombination(SntNodesComb::NodesShift);
}

int TSountoryLayout::GetWidth() const { return SaturateToInt(Wide{GetFrame().Right} - GetFrame().Left); }
int TSountoryLayout::GetHeight() const { return SaturateToInt(Wide{GetFrame().Bottom} - GetFrame().Top); }

void TSountoryLayout::SetNodesCombination(SntNodesComb value) {
  combination = value;
  pool.GrowRight = value == SntNodesComb::NodesShift;
  pool.GrowDown = value == SntNodesComb::NodesShift;
}

TSountoryRectangle* TSountoryLayout::AddNodeRectangle(const TSntRect& rectangle) {
  return new TSountoryRectangle(rectangle, &pool);
}

TSntPoint TSountoryLayout::ToFactoryCoordinates(TSntPoint viewPoint) const {
  return {SaturateToInt(Wide{viewPoint.x} - GetFrame().Left), SaturateToInt(Wide{viewPoint.y} - GetFrame().Top)};
}

bool TSountoryLayout::PointIn(TSntPoint viewPoint, double& distance, sntTouchPart& part) const {
  return frame.PointIn(viewPoint, distance, part);
}

bool TSountoryLayout::PointInNode(const TSountoryRectangle& node, TSntPoint viewPoint, double& distance,
                                  sntTouchPart& part) const {
  if (!node.PointIn(ToFactoryCoordinates(viewPoint), distance, part)) return false;
  if (part == sntTouchInside) distance = 0;
  return true;
}

bool TSountoryLayout::ConflictsWith(const TSntRect& n, const TSntRect& q) {
  return q.Left < Wide{n.Right} + HorizontalGap && Wide{n.Left} - HorizontalGap < q.Right &&
         q.Top < Wide{n.Bottom} + VerticalGap && Wide{n.Top} - VerticalGap < q.Bottom;
}

bool TSountoryLayout::NodesOverlap() const {
  for (const TSountoryRectangle* a = pool.GetFirst(); a != nullptr; a = a->GetNext()) {
    for (const TSountoryRectangle* b = a->GetNext(); b != nullptr; b = b->GetNext()) {
      if (ConflictsWith(a->GetRect(), b->GetRect())) return true;
    }
  }
  return false;
}

bool TSountoryLayout::ConflictsWithAnyNode(const TSntRect& q) const {
  for (const TSountoryRectangle* n = pool.GetFirst(); n != nullptr; n = n->GetNext()) {
    if (ConflictsWith(n->GetRect(), q)) return true;
  }
  return false;
}

bool TSountoryLayout::FitsInFrame(const TSntRect& q) const {
  return q.Top >= VerticalMargin && q.Left >= HorizontalMargin && q.Bottom <= Wide{GetHeight()} - VerticalMargin &&
         q.Right <= Wide{GetWidth()} - HorizontalMargin;
}

bool TSountoryLayout::ShiftPastNodes(TSntRect& q, int direction) const {
  if (direction < 0 || direction > 3) return false;
  // Directions 0 and 2 propose a new right or bottom edge, the smallest
  // winning; 1 and 3 a new left or top edge, the largest winning.
  const bool lowest = direction == 0 || direction == 2;
  bool proposed = false;
  Wide edge = 0;
  auto propose = [&](Wide e) {
    if (!proposed || (lowest ? e < edge : e > edge)) edge = e;
    proposed = true;
  };
  if (combination != SntNodesComb::NodesOverlap) {
    for (const TSountoryRectangle* n = pool.GetFirst(); n != nullptr; n = n->GetNext()) {
      const TSntRect& r = n->GetRect();
      if (!ConflictsWith(r, q)) continue;
      switch (direction) {
        case 0: propose(Wide{r.Left} - HorizontalGap); break;
        case 1: propose(Wide{r.Right} + HorizontalGap); break;
        case 2: propose(Wide{r.Top} - VerticalGap); break;
        default: propose(Wide{r.Bottom} + VerticalGap); break;
      }
    }
  }
  const Wide right = Wide{GetWidth()} - HorizontalMargin;
  const Wide bottom = Wide{GetHeight()} - VerticalMargin;
  switch (direction) {
    case 0:
      if (q.Right > right) propose(right);
      break;
    case 1:
      if (q.Left < HorizontalMargin) propose(HorizontalMargin);
      break;
    case 2:
      if (q.Bottom > bottom) propose(bottom);
      break;
    default:
      if (q.Top < VerticalMargin) propose(VerticalMargin);
      break;
  }
  if (!proposed) return false;
  switch (direction) {
    case 0: Shift(q, edge - q.Right, 0); break;
    case 1: Shift(q, edge - q.Left, 0); break;
    case 2: Shift(q, 0, edge - q.Bottom); break;
    default: Shift(q, 0, edge - q.Top); break;
  }
  return true;
}

bool TSountoryLayout::FindFreePlace(TSntRect& q, int firstDirection, int lastDirection, TSntPoint dropPoint) const {
  // A depth-first search over the places that stepping past nodes reaches:
  // left, right, up and down in turn, never straight back the way of the
  // first or the last step. The outcome from a place depends only on the
  // place and the last step, so a place met again with the same last step
  // is not searched twice; this keeps layouts whose steps lead in a circle
  // (rectangles of no size, say) from searching without end.
  auto strayed = [&](const TSntRect& r) {
    return dropPoint.x < Wide{r.Left} - 10 || dropPoint.x > Wide{r.Right} + 10 || dropPoint.y < Wide{r.Top} - 10 ||
           dropPoint.y > Wide{r.Bottom} + 10;
  };
  auto isFree = [&](const TSntRect& r) {
    return (combination == SntNodesComb::NodesOverlap || !ConflictsWithAnyNode(r)) && FitsInFrame(r);
  };
  auto leftOut = [](int direction, int taken) {
    static const int opposite[4] = {1, 0, 3, 2};
    return taken == opposite[direction];
  };
  struct Place {
    TSntRect rect;
    int last;
    int next;  // the next direction to try from here
  };
  std::vector<Place> path;
  std::set<std::tuple<int, int, int>> searched;
  // 1: a free place; 0: a dead end; -1: to be searched from.
  auto enter = [&](const TSntRect& r, int last) {
    if (strayed(r)) return 0;
    if (isFree(r)) return 1;
    if (!searched.insert({r.Left, r.Top, last}).second) return 0;
    path.push_back({r, last, 0});
    return -1;
  };
  const int start = enter(q, lastDirection);
  if (start >= 0) return start == 1;
  while (!path.empty()) {
    if (path.back().next > 3) {
      path.pop_back();
      continue;
    }
    const int direction = path.back().next++;
    if (leftOut(direction, firstDirection) || leftOut(direction, path.back().last)) continue;
    TSntRect moved = path.back().rect;
    if (!ShiftPastNodes(moved, direction)) continue;
    if (enter(moved, direction) == 1) {
      q = moved;
      return true;
    }
  }
  return false;
}

namespace {

void Fit(const TRectanglePool& pool, bool overlap, Wide size, Wide frameSize, const FitAxis& a, TSntRect& q) {
  Wide low = a.margin;
  Wide high = frameSize - a.margin;
  if (!overlap) {
    for (const TSountoryRectangle* n = pool.GetFirst(); n != nullptr; n = n->GetNext()) {
      const TSntRect& r = n->GetRect();
      const bool across = !(Wide{q.*a.crossLo} - a.crossGap >= r.*a.crossHi) &&
                          !(r.*a.crossLo >= Wide{q.*a.crossHi} + a.crossGap);
      if (!across) continue;
      if (q.*a.lo >= Wide{r.*a.hi} + a.gap) low = std::max(low, Wide{r.*a.hi} + a.gap);
      if (Wide{r.*a.lo} - a.gap >= q.*a.hi) high = std::min(high, Wide{r.*a.lo} - a.gap);
    }
  }
  const Wide half = (size - (Wide{q.*a.hi} - q.*a.lo)) / 2;
  Wide lo = std::max(low, q.*a.lo - half);
  const Wide hi = std::min(high, lo + size);
  lo = std::max(low, hi - size);
  q.*a.lo = SaturateToInt(lo);
  q.*a.hi = SaturateToInt(hi);
}

}  // namespace

void TSountoryLayout::FitNodeWidth(int width, TSntRect& q) const {
  const FitAxis a{&TSntRect::Left, &TSntRect::Right, &TSntRect::Top, &TSntRect::Bottom,
                  HorizontalGap,   VerticalGap,      HorizontalMargin};
  Fit(pool, combination == SntNodesComb::NodesOverlap, width, GetWidth(), a, q);
}

void TSountoryLayout::FitNodeHeight(int height, TSntRect& q) const {
  const FitAxis a{&TSntRect::Top, &TSntRect::Bottom, &TSntRect::Left, &TSntRect::Right,
                  VerticalGap,    HorizontalGap,     VerticalMargin};
  Fit(pool, combination == SntNodesComb::NodesOverlap, height, GetHeight(), a, q);
}

void TSountoryLayout::ConstrainRectangle(sntTouchPart part, TSntRect& f) const {
  // The factories view keeps 3 pixels above the frame and 15 left of it.
  constexpr int topMargin = 3;
  constexpr int leftMargin = 15;
  HoldTopLeft(part, f, topMargin, leftMargin);
  Wide leastHeight = 40;
  Wide leastWidth = 70;
  for (const TSountoryRectangle* n = pool.GetFirst(); n != nullptr; n = n->GetNext()) {
    leastHeight = std::max(leastHeight, Wide{n->GetRect().Bottom} + VerticalMargin);
    leastWidth = std::max(leastWidth, Wide{n->GetRect().Right} + HorizontalMargin);
  }
  if (Wide{f.Bottom} - f.Top < leastHeight) {
    if (PartIn(part, {1, 4, 5})) f.Top = SaturateToInt(f.Bottom - leastHeight);
    if (PartIn(part, {3, 6, 7})) f.Bottom = SaturateToInt(f.Top + leastHeight);
  }
  if (Wide{f.Right} - f.Left < leastWidth) {
    if (PartIn(part, {0, 4, 7})) f.Left = SaturateToInt(f.Right - leastWidth);
    if (PartIn(part, {2, 5, 6})) f.Right = SaturateToInt(f.Left + leastWidth);
  }
}

void TSountoryLayout::CorrectNodeRect(sntTouchPart part, TSntRect& q) const {
  constexpr int leastWidth = 35;
  constexpr int leastHeight = 23;
  const Wide width = GetWidth();
  const Wide height = GetHeight();
  // 1. Not above or left of the frame's margins.
  HoldTopLeft(part, q, VerticalMargin, HorizontalMargin);
  // 2. Nor past its right and bottom margins, unless the frame grows.
  if (combination != SntNodesComb::NodesShift) {
    const Wide right = width - HorizontalMargin;
    const Wide bottom = height - VerticalMargin;
    if (q.Right > right) {
      if (PartIn(part, {2, 5, 6})) {
        q.Right = SaturateToInt(right);
      } else if (part == sntTouchInside) {
        Shift(q, right - q.Right, 0);
      }
    }
    if (q.Bottom > bottom) {
      if (PartIn(part, {3, 6, 7})) {
        q.Bottom = SaturateToInt(bottom);
      } else if (part == sntTouchInside) {
        Shift(q, 0, bottom - q.Bottom);
      }
    }
  }
  // 3. The least size.
  if (Wide{q.Bottom} - q.Top < leastHeight) {
    if (PartIn(part, {1, 4, 5})) q.Top = SaturateToInt(Wide{q.Bottom} - leastHeight);
    if (PartIn(part, {3, 6, 7})) q.Bottom = SaturateToInt(Wide{q.Top} + leastHeight);
  }
  if (Wide{q.Right} - q.Left < leastWidth) {
    if (PartIn(part, {0, 4, 7})) q.Left = SaturateToInt(Wide{q.Right} - leastWidth);
    if (PartIn(part, {2, 5, 6})) q.Right = SaturateToInt(Wide{q.Left} + leastWidth);
  }
}

void TSountoryLayout::MoveResize(TSountoryRectangle& node, sntTouchPart part, TSntRect& q) {
  CorrectNodeRect(part, q);
  // 4. How far each edge is dragged, and the corrections the neighbours ask.
  const TSntRect o = node.GetRect();
  const Wide dR = Wide{q.Right} - o.Right;
  const Wide dB = Wide{q.Bottom} - o.Bottom;
  const Wide dL = Wide{q.Left} - o.Left;
  const Wide dT = Wide{q.Top} - o.Top;
  Wide bx = 0;
  Wide by = 0;
  if (combination == SntNodesComb::NodesShift) {
    // 5. The neighbours give way as far as they can; the rest is cut.
    auto giveWay = [&node](Wide delta, bool horizontal) {
      const int wanted = SaturateToInt(delta);
      const int m = horizontal ? node.MaxMoveX(wanted) : node.MaxMoveY(wanted);
      if (horizontal) {
        node.MoveX(m, false);
      } else {
        node.MoveY(m, false);
      }
      return Wide{m} - delta;
    };
    if (dR >= 1) bx = giveWay(dR, true);
    if (dL < 0) bx = giveWay(dL, true);
    if (dB >= 1) by = giveWay(dB, false);
    if (dT < 0) by = giveWay(dT, false);
  } else if (combination == SntNodesComb::NodesFixed) {
    // 6. A node dragged towards a neighbour stops at the gap.
    for (const TSountoryRectangle* other = pool.GetFirst(); other != nullptr; other = other->GetNext()) {
      if (other == &node || !ConflictsWith(other->GetRect(), q)) continue;
      const TSntRect& n = other->GetRect();
      if (dR > 0 && n.Left < Wide{q.Right} + HorizontalGap && n.Left >= Wide{o.Right} + HorizontalGap) {
        bx = std::min(bx, Wide{n.Left} - q.Right - HorizontalGap);
      }
      if (dB > 0 && n.Top < Wide{q.Bottom} + VerticalGap && n.Top >= Wide{o.Bottom} + VerticalGap) {
        by = std::min(by, Wide{n.Top} - q.Bottom - VerticalGap);
      }
      if (dL < 0 && Wide{q.Left} - HorizontalGap < n.Right && Wide{o.Left} - HorizontalGap >= n.Right) {
        bx = std::max(bx, Wide{n.Right} - q.Left + HorizontalGap);
      }
      if (dT < 0 && Wide{q.Top} - VerticalGap < n.Bottom && Wide{o.Top} - VerticalGap >= n.Bottom) {
        by = std::max(by, Wide{n.Bottom} - q.Top + VerticalGap);
      }
    }
  }
  // 7. The corrections move the dragged edges.
  if (PartIn(part, {0, 4, 7, 8})) q.Left = SaturateToInt(q.Left + bx);
  if (PartIn(part, {2, 5, 6, 8})) q.Right = SaturateToInt(q.Right + bx);
  if (PartIn(part, {1, 4, 5, 8})) q.Top = SaturateToInt(q.Top + by);
  if (PartIn(part, {3, 6, 7, 8})) q.Bottom = SaturateToInt(q.Bottom + by);
  // 8. A drag that still runs into a node is refused.
  if (combination != SntNodesComb::NodesOverlap) {
    for (const TSountoryRectangle* other = pool.GetFirst(); other != nullptr; other = other->GetNext()) {
      if (other != &node && ConflictsWith(other->GetRect(), q)) {
        q = o;
        return;
      }
    }
  }
}
