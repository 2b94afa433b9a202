// TSountoryLayout: the frame and node rectangles of one factory and the
// rules that place them: the frame's least size, the margins inside it, the
// gaps between nodes, the search for a free place for a new node, fitting a
// node to a width or height, and turning a drag into an accepted rectangle
// under the factory's nodes combination. Node rectangles are held relative
// to the frame's top-left corner; the frame in view coordinates.
#pragma once

#include "factory/sntGeometry.h"
#include "factory/sntRectangle.h"
#include "factory/sntTouchable.h"

// How nodes share the frame: they may overlap; they keep their gaps and stop
// at each other; or they keep their gaps and push each other along.
enum SntNodesComb : unsigned char {
  NodesOverlap = 0,
  NodesFixed = 1,
  NodesShift = 2,
};

class TSountoryLayout {
 public:
  // Gaps between nodes and margins inside the frame.
  static constexpr int HorizontalGap = 10;
  static constexpr int VerticalGap = 3;
  static constexpr int HorizontalMargin = 15;
  static constexpr int VerticalMargin = 2;

  // The frame of a new factory, nodes combination Shift.
  explicit TSountoryLayout(const TSntRect& frame = TSntRect{25, 15, 460, 255});
  TSountoryLayout(const TSountoryLayout&) = delete;
  TSountoryLayout& operator=(const TSountoryLayout&) = delete;

  TRectanglePool& GetPool() { return pool; }
  const TRectanglePool& GetPool() const { return pool; }
  const TSntRect& GetFrame() const { return frame.GetRect(); }
  void SetFrame(const TSntRect& r) { frame.SetRect(r); }
  TSountoryRectangle& GetFrameRectangle() { return frame; }
  int GetWidth() const;
  int GetHeight() const;
  SntNodesComb GetNodesCombination() const { return combination; }
  // Shift lets the frame grow when nodes are pushed past its right or bottom.
  void SetNodesCombination(SntNodesComb value);

  // A node rectangle appended to the pool. Whoever deletes it unlinks it;
  // those still linked go with the layout.
  TSountoryRectangle* AddNodeRectangle(const TSntRect& rectangle);

  TSntPoint ToFactoryCoordinates(TSntPoint viewPoint) const;
  // The frame's hit test, in view coordinates.
  bool PointIn(TSntPoint viewPoint, double& distance, sntTouchPart& part) const;
  // A node's hit test at a view point: a point inside has distance 0, so it
  // wins over objects that are merely near.
  bool PointInNode(const TSountoryRectangle& node, TSntPoint viewPoint, double& distance, sntTouchPart& part) const;

  // The node rectangle and q come closer than the gaps.
  static bool ConflictsWith(const TSntRect& node, const TSntRect& q);
  // Some two nodes conflict.
  bool NodesOverlap() const;
  bool ConflictsWithAnyNode(const TSntRect& q) const;
  // q keeps the margins inside the frame.
  bool FitsInFrame(const TSntRect& q) const;
  // Moves q past the nodes it conflicts with and back inside the frame in
  // the direction 0 left, 1 right, 2 up or 3 down; false (q unchanged) when
  // nothing asks it to move.
  bool ShiftPastNodes(TSntRect& q, int direction) const;
  // Moves q to a free place inside the frame by stepping past nodes, never
  // leaving dropPoint more than 10 pixels outside q. Directions as in
  // ShiftPastNodes; first and last 8 leave no direction out. False with q
  // unchanged when there is no such place.
  bool FindFreePlace(TSntRect& q, int firstDirection, int lastDirection, TSntPoint dropPoint) const;
  // Widens or narrows q about its centre, within the frame margins and,
  // unless nodes may overlap, between its neighbours.
  void FitNodeWidth(int width, TSntRect& q) const;
  void FitNodeHeight(int height, TSntRect& q) const;
  // Keeps a dragged or edited frame rectangle valid: top at least 3, left at
  // least 15, at least 70 x 40 and enclosing every node with 15 pixels to the
  // right and 2 below.
  void ConstrainRectangle(sntTouchPart part, TSntRect& f) const;
  // Turns the rectangle a drag of the node's part proposes into the accepted
  // one (the old one when the drag is refused). In Shift it pushes the
  // neighbours and may grow the frame; the caller stores the result.
  void MoveResize(TSountoryRectangle& node, sntTouchPart part, TSntRect& q);
  // The first steps of MoveResize, which move no other node: q within the
  // frame's margins (past its right and bottom only when nodes shift, as the
  // frame then grows) and at least 35 x 23.
  void CorrectNodeRect(sntTouchPart part, TSntRect& q) const;

 private:
  // Declared before the pool, whose frame it is.
  TSountoryRectangle frame;
  TRectanglePool pool;
  SntNodesComb combination = SntNodesComb::NodesShift;
};
