// One node of a hand-drawn wave: its sample value, its place as a fraction of
// the drawn length, its slope and the two slope handles the view shows. Nodes
// form a list in Position order that the wave document owns. The geometry
// here maps a node onto the pixels of a view and finds the grip under the
// mouse; the view paints with it.
#pragma once

#include <cstdint>

// The client rectangle of a view; Right and Bottom lie just outside it.
struct TViewRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

struct TPixel {
  int X = 0;
  int Y = 0;
  bool operator==(const TPixel&) const = default;
};

// What the mouse is near: a slope handle, the slope mark or the node itself.
enum TDrawNodeGrip : std::uint8_t {
  gripAnchorLeft = 0,
  gripAnchorRight = 1,
  gripSlope = 2,
  gripNode = 3,
};

// Where a node's slope handles and slope mark stand in a view.
struct TAnchorPoints {
  TPixel Left;
  TPixel Right;
  int SlopeRow = 0;
};

// Positions read from a file that are equal to the one before them are
// nudged apart: each such position goes just past the one before it, and
// when that pushes the last one beyond 1 the run of nudged ones is pulled
// back below the last one, which stays at 1. The positions must not fall.
class TDrawNode;
void SeparateEqualPositions(TDrawNode* first);

class TDrawNode {
 public:
  static constexpr double DefaultAnchorLengthLeft = 0.02;
  static constexpr double DefaultAnchorLengthRight = 0.04;

  // An unlinked, visible node with the default handle lengths.
  TDrawNode(std::int16_t waveValue, double position, double rc);
  // A node at a pixel of a view that shows samples viewBegin..viewEnd of a wave
  // of `values` samples; slope 0.
  TDrawNode(int x, int y, const TViewRect& rect, double viewBegin, double viewEnd, int values);
  TDrawNode(const TDrawNode&) = delete;
  TDrawNode& operator=(const TDrawNode&) = delete;

  TDrawNode* GetNext() const { return Next; }
  TDrawNode* GetPrev() const { return Prev; }
  // The number of nodes from this one to the end of the list.
  int GetCount() const;

  // The node's column and row in the view (not yet truncated).
  double GetX(const TViewRect& rect, double viewBegin, double viewEnd, int values) const;
  double GetY(const TViewRect& rect) const;
  // Position and value from a pixel. Values beyond the view are held at
  // -32767..32767, so a drag past the edge cannot flip the node's sign.
  void SetPositionFromX(int x, const TViewRect& rect, double viewBegin, double viewEnd, int values);
  void SetValueFromY(int y, const TViewRect& rect);
  // SetPositionFromX for a node between two others: the node moves only
  // when its new position lies strictly between theirs, so that the
  // positions keep rising however narrow or zoomed the view is. True when it moved.
  bool MoveBetweenNeighbours(int x, const TViewRect& rect, double viewBegin, double viewEnd, int values);

  // The two slope handles around the node pixel (x, y) and the row of the slope mark.
  TAnchorPoints GetAnchorPoints(const TViewRect& rect, int x, int y) const;
  // The grip nearest to (px, py) with its distance. The view asks every node
  // and takes the smallest distance.
  TDrawNodeGrip HitTest(int px, int py, const TViewRect& rect, bool showAnchors, bool showSlope, double viewBegin,
                        double viewEnd, int values, double& distance) const;

  std::int16_t WaveValue;                               // -32767..32767
  double Position;                                      // 0..1 of the drawn length
  double RC;                                            // slope in sample value per unit of Position
  double AnchorLengthLeft = DefaultAnchorLengthLeft;    // fraction of the view's diagonal
  double AnchorLengthRight = DefaultAnchorLengthRight;  // fraction of the view's diagonal
  bool Visible = true;                                  // the view clears it while it drags the node
  TDrawNode* Next = nullptr;
  TDrawNode* Prev = nullptr;
};
