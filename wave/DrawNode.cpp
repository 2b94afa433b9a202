/*
 * Converts a node between its stored form, a fraction of the whole wave plus a sample value, and
 * the pixels of a view that may show just a stretch of it. The setters invert GetX and GetY, so a
 * node placed by mouse maps back to about the same pixel. HitTest builds on GetX, GetY and
 * GetAnchorPoints, and so measures against whole pixels. SeparateEqualPositions works on a linked
 * list and needs Prev and Next to agree.
 */
#include "wave/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"

namespace {

// The bound of the slope mark's rows: a hair below a right angle.
constexpr double slopeRowBound = 1.57076465;

// How far a nudged position goes past the one before it: far below a
// sample of any drawing, yet kept by the file's number texts.
constexpr double nudge = 1e-9;

double Distance(int px, int py, const TPixel& p) {
  const double dx = static_cast<double>(px) - p.X;
  const double dy = static_cast<double>(py) - p.Y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

TDrawNode::TDrawNode(std::int16_t waveValue, double position, double rc)
    : WaveValue(waveValue), Position(position), RC(rc) {}

TDrawNode::TDrawNode(int x, int y, const TViewRect& rect, double viewBegin, double viewEnd, int values)
    : WaveValue(0), Position(0), RC(0) {
  SetPositionFromX(x, rect, viewBegin, viewEnd, values);
  SetValueFromY(y, rect);
}

int TDrawNode::GetCount() const {
  int count = 0;
  for (const TDrawNode* n = this; n != nullptr; n = n->Next) ++count;
  return count;
}

double TDrawNode::GetX(const TViewRect& rect, double viewBegin, double viewEnd, int values) const {
  return MapRange(values * Position, viewBegin, viewEnd, rect.Left, rect.Right);
}

double TDrawNode::GetY(const TViewRect& rect) const {
  return MapRange(WaveValue, 32767, -32767, rect.Top, rect.Bottom);
}

void TDrawNode::SetPositionFromX(int x, const TViewRect& rect, double viewBegin, double viewEnd, int values) {
  Position = values > 0 ? MapRange(x, rect.Left, rect.Right, viewBegin, viewEnd) / values : 0;
}

void TDrawNode::SetValueFromY(int y, const TViewRect& rect) {
  // The clamp must come before the cast to 16 bits: half a view height above Top maps to 65534,
  // which the cast would turn into -2.
  WaveValue = static_cast<std::int16_t>(
      std::clamp(TruncToInt(MapRange(y, rect.Top, rect.Bottom, 32767, -32767)), -32767, 32767));
}

bool TDrawNode::MoveBetweenNeighbours(int x, const TViewRect& rect, double viewBegin, double viewEnd, int values) {
  // The first and last node lack a neighbour on one side, so they stay where they are.
  if (Prev == nullptr || Next == nullptr || values <= 0) return false;
  const double position = MapRange(x, rect.Left, rect.Right, viewBegin, viewEnd) / values;
  // Written as a negated test so that a NaN position is refused too.
  if (!(position > Prev->Position && position < Next->Position)) return false;
  Position = position;
  return true;
}

TAnchorPoints TDrawNode::GetAnchorPoints(const TViewRect& rect, int x, int y) const {
  const double h = rect.Bottom - rect.Top;
  // A view without width shows the slope as if one pixel wide.
  const double w = rect.Right > rect.Left ? rect.Right - rect.Left : 1;
  const double d = std::sqrt(h * h + w * w);
  // The slope as seen in a view of the whole drawn length, the y axis pointing down.
  const double angle = std::atan((h / w) * RC * (-1.0 / 65536));
  TAnchorPoints a;
  // Both handles lie on one line through the node, in opposite directions. In a 400 by 300 view d
  // is 500, so with the default lengths a flat node has them 10 pixels left and 20 pixels right.
  a.Left = {x + TruncToInt(std::cos(angle) * (-AnchorLengthLeft * d)),
            y + TruncToInt(std::sin(angle) * (-d * AnchorLengthLeft))};
  a.Right = {x + TruncToInt(std::cos(angle) * d * AnchorLengthRight),
             y + TruncToInt(std::sin(angle) * d * AnchorLengthRight)};
  // The arctangent squeezes steep slopes into the view's height: RC 0 falls on the middle row, and
  // RC 65536, 45 degrees, about a quarter of the way down.
  a.SlopeRow = TruncToInt(MapRange(std::atan(RC / 65536), slopeRowBound, -slopeRowBound, rect.Top, rect.Bottom));
  return a;
}

TDrawNodeGrip TDrawNode::HitTest(int px, int py, const TViewRect& rect, bool showAnchors, bool showSlope,
                                 double viewBegin, double viewEnd, int values, double& distance) const {
  const TPixel n{TruncToInt(GetX(rect, viewBegin, viewEnd, values)), TruncToInt(GetY(rect))};
  const TAnchorPoints a = GetAnchorPoints(rect, n.X, n.Y);
  const TPixel s{n.X, a.SlopeRow};
  const double dN = Distance(px, py, n);
  const double dS = Distance(px, py, s);
  const double dL = Distance(px, py, a.Left);
  const double dR = Distance(px, py, a.Right);
  // Strict comparisons settle ties: the node beats the other grips, the slope mark beats the
  // handles, and the right handle beats the left. With both kinds shown and dN 5, dS 3, dL 4, dR
  // 6, this test fails on dS and the slope mark is returned below.
  if (showAnchors && dL < dN && dL < dR && !(showSlope && dL >= dS)) {
    distance = dL;
    return gripAnchorLeft;
  }
  if (!showAnchors || dN <= dR || (showSlope && dR >= dS)) {
    if (!showSlope || dN <= dS) {
      distance = dN;
      return gripNode;
    }
    distance = dS;
    return gripSlope;
  }
  distance = dR;
  return gripAnchorRight;
}

void SeparateEqualPositions(TDrawNode* first) {
  if (first == nullptr) return;
  TDrawNode* last = first;
  for (TDrawNode* node = first->Next; node != nullptr; node = node->Next) {
    // Compares with the predecessor after its own nudge, so a run of equals climbs step by step:
    // 0.5, 0.5, 0.5 becomes 0.5, 0.5 + nudge, 0.5 + 2 nudge.
    if (node->Position <= node->Prev->Position) node->Position = node->Prev->Position + nudge;
    last = node;
  }
  if (last->Position <= 1 || last == first) return;
  last->Position = 1;
  // Walks back just as far as the order is broken, and never moves the first node. From 0.2, 1, 1,
  // 1 the result is 0.2, 1 - 2 nudge, 1 - nudge, 1.
  for (TDrawNode* node = last->Prev; node != first && node->Position >= node->Next->Position; node = node->Prev)
    node->Position = node->Next->Position - nudge;
}
