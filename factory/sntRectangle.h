// The node rectangles of one factory and the pool that knows the gaps and
// margins between them: a rectangle can tell how far it may move, pushing
// its neighbours as far as they may move in turn, and move with pushing,
// growing the factory frame when the pool lets the frame grow.
#pragma once

#include "factory/sntGeometry.h"
#include "factory/sntTouchable.h"

class TRectanglePool;

class TSountoryRectangle {
 public:
  // Copies the rectangle; with a pool, appends itself to the pool's list.
  TSountoryRectangle(const TSntRect& rectangle, TRectanglePool* pool);
  // Unlinks itself from its pool.
  ~TSountoryRectangle();
  TSountoryRectangle(const TSountoryRectangle&) = delete;
  TSountoryRectangle& operator=(const TSountoryRectangle&) = delete;

  const TSntRect& GetRect() const { return rect; }
  TSntRect& Rect() { return rect; }
  void SetRect(const TSntRect& r) { rect = r; }
  TRectanglePool* GetPool() const { return pool; }
  TSountoryRectangle* GetNext() const { return next; }
  void SetNext(TSountoryRectangle* rectangle) { next = rectangle; }

  // Within 6 pixels of the rectangle: the distance to its nearest edge and
  // the edge, corner or inside under the point.
  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const;

  // How far the rectangle may move by delta (negative: left or up), its
  // neighbours giving way as far as they can; nothing changes.
  int MaxMoveX(int delta) const;
  int MaxMoveY(int delta) const;
  // Pushes the neighbours in the way as far as needed, grows the frame when
  // needed, and moves the rectangle itself when moveSelf is set. The caller
  // limits delta with MaxMoveX or MaxMoveY first.
  void MoveX(int delta, bool moveSelf);
  void MoveY(int delta, bool moveSelf);

 private:
  TSntRect rect;
  TRectanglePool* pool;
  TSountoryRectangle* next = nullptr;
};

// The node rectangles of one factory in creation order. It owns them: its
// destructor deletes every rectangle still linked.
class TRectanglePool {
 public:
  enum Direction { left = 0, up = 1, right = 2, down = 3 };

  TRectanglePool() = default;
  ~TRectanglePool();
  TRectanglePool(const TRectanglePool&) = delete;
  TRectanglePool& operator=(const TRectanglePool&) = delete;

  void Add(TSountoryRectangle* rectangle);
  // Unlinks; a rectangle the pool does not hold shows the assertion box.
  void Remove(TSountoryRectangle* rectangle);
  TSountoryRectangle* GetFirst() const { return first; }

  // The next rectangle after `after` (from the start when null), other than
  // the rectangle itself, that stands in its way in the direction: its rows
  // (or columns) come within the gap and it lies wholly beyond that side.
  TSountoryRectangle* FindNeighbour(const TSountoryRectangle* rectangle, int direction,
                                    const TSountoryRectangle* after) const;

  // Filled in by the owner: the frame rectangle (none: nothing bounds the
  // moves), the least free space between two rectangles side by side and one
  // above the other, the least space to the frame's left and right and top
  // and bottom edges, and whether moving right or down grows the frame.
  TSountoryRectangle* Frame = nullptr;
  int HorizontalGap = 0;
  int VerticalGap = 0;
  int HorizontalMargin = 0;
  int VerticalMargin = 0;
  bool GrowRight = false;
  bool GrowDown = false;

 private:
  TSountoryRectangle* first = nullptr;
  TSountoryRectangle* last = nullptr;
};
