#include "factory/sntRectangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "foundation/guialg.h"

namespace {

using Wide = TSntWide;

// Room that nothing limits (a pool without a frame); far from overflowing
// when gaps and coordinates are added to it.
constexpr Wide kUnbounded = Wide{1} << 40;

// One direction of movement: the edges it moves, the edges across it and
// the pool's numbers along it. Horizontal and vertical moves share one
// algorithm over these.
struct Axis {
  int TSntRect::*lo;
  int TSntRect::*hi;
  int TSntRect::*crossLo;
  int TSntRect::*crossHi;
  int TRectanglePool::*gap;
  int TRectanglePool::*crossGap;
  int TRectanglePool::*margin;
  bool TRectanglePool::*grow;
  int towardLo;  // FindNeighbour's direction towards lower coordinates
  int towardHi;
};

const Axis kHorizontal{&TSntRect::Left,
                       &TSntRect::Right,
                       &TSntRect::Top,
                       &TSntRect::Bottom,
                       &TRectanglePool::HorizontalGap,
                       &TRectanglePool::VerticalGap,
                       &TRectanglePool::HorizontalMargin,
                       &TRectanglePool::GrowRight,
                       TRectanglePool::left,
                       TRectanglePool::right};
const Axis kVertical{&TSntRect::Top,
                     &TSntRect::Bottom,
                     &TSntRect::Left,
                     &TSntRect::Right,
                     &TRectanglePool::VerticalGap,
                     &TRectanglePool::HorizontalGap,
                     &TRectanglePool::VerticalMargin,
                     &TRectanglePool::GrowDown,
                     TRectanglePool::up,
                     TRectanglePool::down};

// Does p stand in the way of s along the axis? Across the axis they must
// come within the gap; along it p must lie wholly beyond s's edge. The
// extra test on the near edges changes nothing for rectangles of positive
// size, but keeps empty or inverted ones (possible in files) from standing
// in each other's way, so pushing can never run in a circle.
bool StandsInWay(const TSntRect& s, const TSntRect& p, const Axis& a, bool towardHi, Wide crossGap) {
  const bool across = Wide{s.*a.crossLo} - crossGap < p.*a.crossHi && p.*a.crossLo < Wide{s.*a.crossHi} + crossGap;
  if (!across) return false;
  if (towardHi) return p.*a.lo >= s.*a.hi && p.*a.lo > s.*a.lo;
  return s.*a.lo >= p.*a.hi && p.*a.lo < s.*a.lo;
}

using RoomMemo = std::unordered_map<const TSountoryRectangle*, Wide>;

// How far s could move towards the frame edge if it were asked to go any
// distance: bounded by the frame margin and, for every neighbour in the
// way, the free room before it plus what that neighbour can give way (never
// less than nothing). How far s may move by d is then d cut at this room;
// each rectangle's room is worked out once however many paths reach it.
Wide RoomToMove(const TSountoryRectangle& s, const Axis& a, bool towardHi, RoomMemo& memo) {
  if (auto found = memo.find(&s); found != memo.end()) return found->second;
  memo[&s] = 0;  // met again while being worked out: no room (guards against any cycle)
  const TRectanglePool& pool = *s.GetPool();
  const TSntRect& r = s.GetRect();
  const Wide gap = pool.*a.gap;
  Wide room;
  if (!towardHi) {
    room = Wide{r.*a.lo} - pool.*a.margin;
  } else if (pool.Frame != nullptr) {
    const TSntRect& frame = pool.Frame->GetRect();
    room = Wide{frame.*a.hi} - frame.*a.lo - r.*a.hi - pool.*a.margin;
  } else {
    room = kUnbounded;
  }
  const int direction = towardHi ? a.towardHi : a.towardLo;
  for (const TSountoryRectangle* p = pool.FindNeighbour(&s, direction, nullptr); p != nullptr;
       p = pool.FindNeighbour(&s, direction, p)) {
    const TSntRect& pr = p->GetRect();
    const Wide free = towardHi ? Wide{pr.*a.lo} - r.*a.hi - gap : Wide{r.*a.lo} - pr.*a.hi - gap;
    room = std::min(room, free + std::max<Wide>(0, RoomToMove(*p, a, towardHi, memo)));
  }
  memo[&s] = room;
  return room;
}

int MaxMove(const TSountoryRectangle& s, const Axis& a, int delta) {
  const TRectanglePool* pool = s.GetPool();
  if (delta == 0) return 0;
  if (pool == nullptr) return delta;
  if (delta > 0 && pool->*a.grow) return delta;
  RoomMemo memo;
  const Wide room = RoomToMove(s, a, delta > 0, memo);
  if (delta > 0) return SaturateToInt(std::max<Wide>(0, std::min<Wide>(delta, room)));
  return SaturateToInt(std::min<Wide>(0, std::max<Wide>(delta, -room)));
}

void Move(TSountoryRectangle& s, const Axis& a, int delta, bool moveSelf) {
  if (delta == 0) return;
  TSntRect& r = s.Rect();
  if (TRectanglePool* pool = s.GetPool()) {
    const bool towardHi = delta > 0;
    const int direction = towardHi ? a.towardHi : a.towardLo;
    const Wide gap = pool->*a.gap;
    for (TSountoryRectangle* p = pool->FindNeighbour(&s, direction, nullptr); p != nullptr;
         p = pool->FindNeighbour(&s, direction, p)) {
      const TSntRect& pr = p->GetRect();
      if (towardHi) {
        const Wide c = Wide{delta} + r.*a.hi + gap - pr.*a.lo;
        if (c > 0) Move(*p, a, SaturateToInt(c), true);
      } else {
        const Wide c = Wide{r.*a.lo} + delta - pr.*a.hi - gap;
        if (c < 0) Move(*p, a, SaturateToInt(c), true);
      }
    }
    if (towardHi && pool->Frame != nullptr) {
      TSntRect& frame = pool->Frame->Rect();
      const Wide needed = Wide{delta} + r.*a.hi + pool->*a.margin;
      if (Wide{frame.*a.hi} - frame.*a.lo < needed) frame.*a.hi = SaturateToInt(Wide{frame.*a.lo} + needed);
    }
  }
  if (moveSelf) {
    r.*a.lo = SaturateToInt(Wide{r.*a.lo} + delta);
    r.*a.hi = SaturateToInt(Wide{r.*a.hi} + delta);
  }
}

}  // namespace

TSountoryRectangle::TSountoryRectangle(const TSntRect& rectangle, TRectanglePool* owner)
    : rect(rectangle), pool(owner) {
  if (pool != nullptr) pool->Add(this);
}

TSountoryRectangle::~TSountoryRectangle() {
  if (pool != nullptr) pool->Remove(this);
}

bool TSountoryRectangle::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  constexpr Wide grab = 6;
  const Wide x = point.x, y = point.y;
  const Wide l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  if (x < l - grab || y < t - grab || x > r + grab || y > b + grab) return false;
  const Wide dx = r - l > 17 ? 6 : (r - l) / 3;
  const Wide dy = b - t > 17 ? 6 : (b - t) / 3;
  distance = static_cast<double>(std::min(std::min(std::llabs(l - x), std::llabs(r - x)),
                                          std::min(std::llabs(t - y), std::llabs(b - y))));
  const bool atLeft = x < l + dx;
  const bool atRight = x > r - dx;  // the right edge wins over the left on a narrow rectangle
  part = atRight ? sntTouchRight : atLeft ? sntTouchLeft : sntTouchInside;
  if (y < t + dy) part = atRight ? sntTouchTopRight : atLeft ? sntTouchTopLeft : sntTouchTop;
  if (y > b - dy) part = atRight ? sntTouchBottomRight : atLeft ? sntTouchBottomLeft : sntTouchBottom;
  return true;
}

int TSountoryRectangle::MaxMoveX(int delta) const { return MaxMove(*this, kHorizontal, delta); }
int TSountoryRectangle::MaxMoveY(int delta) const { return MaxMove(*this, kVertical, delta); }
void TSountoryRectangle::MoveX(int delta, bool moveSelf) { Move(*this, kHorizontal, delta, moveSelf); }
void TSountoryRectangle::MoveY(int delta, bool moveSelf) { Move(*this, kVertical, delta, moveSelf); }

TRectanglePool::~TRectanglePool() {
  while (first != nullptr) delete first;  // each unlinks itself
}

void TRectanglePool::Add(TSountoryRectangle* rectangle) {
  rectangle->SetNext(nullptr);
  if (last == nullptr) {
    first = rectangle;
  } else {
    last->SetNext(rectangle);
  }
  last = rectangle;
}

void TRectanglePool::Remove(TSountoryRectangle* rectangle) {
  TSountoryRectangle* before = nullptr;
  TSountoryRectangle* r = first;
  while (r != nullptr && r != rectangle) {
    before = r;
    r = r->GetNext();
  }
  GUI_ASSERT(r == rectangle);
  if (r == nullptr) return;
  if (before == nullptr) {
    first = r->GetNext();
  } else {
    before->SetNext(r->GetNext());
  }
  if (last == r) last = before;
  r->SetNext(nullptr);
}

TSountoryRectangle* TRectanglePool::FindNeighbour(const TSountoryRectangle* rectangle, int direction,
                                                  const TSountoryRectangle* after) const {
  if (direction < left || direction > down) return nullptr;
  const Axis& a = direction == left || direction == right ? kHorizontal : kVertical;
  const bool towardHi = direction == right || direction == down;
  const Wide crossGap = this->*a.crossGap;
  for (TSountoryRectangle* p = after != nullptr ? after->GetNext() : first; p != nullptr; p = p->GetNext()) {
    if (p != rectangle && StandsInWay(rectangle->GetRect(), p->GetRect(), a, towardHi, crossGap)) return p;
  }
  return nullptr;
}
