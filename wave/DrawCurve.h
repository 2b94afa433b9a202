// The curves of a hand-drawn wave: the cubic between two neighbouring nodes
// for each drawing kind, and the rendering of a node list into samples.
#pragma once

#include <cstdint>

class TDrawNode;

// The drawing kinds; the names serve as the shadow file's elements too.
enum TDrawKind : std::uint8_t {
  DrawLinear = 0,        // straight lines
  DrawParabola = 1,      // zero slope at every node: each node a smooth minimum or maximum
  DrawBendingPoint = 2,  // each node's own slope (cubic Hermite)
};

// v(u) = D + C u + B u^2 + A u^3 with u the distance from the segment's first node.
struct TSegmentCurve {
  double A = 0;
  double B = 0;
  double C = 0;
  double D = 0;
};

// The curve between (x0, y0, m0) and (x1, y1, m1) given as (Position, WaveValue,
// RC). All zero for DrawLinear, and when x1 does not lie after x0.
TSegmentCurve SegmentCurve(int drawKind, double x0, double x1, double y0, double y1, double m0, double m1);
// The coefficients of its derivative: (3A, 2B, C) in A, B and C, D zero.
TSegmentCurve SegmentSlopeCurve(int drawKind, double x0, double x1, double y0, double y1, double m0, double m1);

// The number of samples a drawing of that many seconds renders at freq
// samples a second: the whole part of freq x seconds + 1.
double DrawnSampleCount(int freq, double seconds);

// Fills out[0..n) with the drawn wave: sample i at x = i / n on the segment
// whose end is the first not before x. The walk stops at the last node of the
// list whatever the list holds; a curve value outside the 16-bit range is held
// at its end. first must have a next node; an unknown kind gives zeros after
// its assertion box.
void RenderDrawNodes(const TDrawNode* first, int drawKind, std::int16_t* out, std::int32_t n);
