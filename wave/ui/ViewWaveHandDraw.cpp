// The pane's side of hand drawing: finding the node grip under the mouse or
// adding a node there, dragging a node, one of its slope handles or its slope
// mark, and dropping it. The node geometry and the rendering are the
// document's; every step renders the wave again and repaints both panes.
#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "wave/DrawNode.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {
// A grip farther than this many pixels from the mouse is not grabbed.
constexpr double gripReach = 5.0;
// The slope mark's rows run from a hair below +pi/2 at the top to -pi/2 at the bottom.
constexpr double slopeRowBound = 1.57076465;
}  // namespace

TViewRect TViewWave::ViewRect() const {
  const TRect client = ClientRect();
  return TViewRect{client.Left, client.Top, client.Right, client.Bottom};
}

bool TViewWave::ShowsAnchorHandles() const {
  const TUnitWave* unitWave = Document();
  return unitWave != nullptr && unitWave->DrawKind == DrawBendingPoint && ViewWaveGroup->WaveViewProps.SlopeAnchors;
}

bool TViewWave::ShowsSlopeMark() const {
  const TUnitWave* unitWave = Document();
  const TWaveViewProps& props = ViewWaveGroup->WaveViewProps;
  return unitWave != nullptr && props.SlopeNodes && props.SlopeLine && unitWave->DrawKind != DrawLinear;
}

bool TViewWave::DragNodeAlive() const {
  const TUnitWave* unitWave = Document();
  if (DragNode == nullptr || unitWave == nullptr || !unitWave->UserDrawing) return false;
  for (const TDrawNode* node = unitWave->DrawNodes; node != nullptr; node = node->GetNext())
    if (node == DragNode) return true;
  return false;
}

void TViewWave::DrawingChanged() {
  TUnitWave* unitWave = Document();
  unitWave->RenderDrawNodes();
  unitWave->SetChanged();
  ViewWaveGroup->Invalidate();
}

void TViewWave::HandDrawMouseDown(int x, int y) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr || !unitWave->UserDrawing || GetWidth() <= 0) return;
  const TViewRect rect = ViewRect();
  const double zoomBegin = ZoomBegin();
  const double zoomEnd = ZoomEnd();
  const int n = unitWave->GetValues();
  const bool anchors = ShowsAnchorHandles();
  const bool slope = ShowsSlopeMark();
  TDrawNode* nearest = nullptr;
  TDrawNodeGrip grip = gripNode;
  double nearestDistance = gripReach;
  for (TDrawNode* node = unitWave->DrawNodes; node != nullptr; node = node->GetNext()) {
    double distance = 0;
    const TDrawNodeGrip part = node->HitTest(x, y, rect, anchors, slope, zoomBegin, zoomEnd, n, distance);
    if (distance < nearestDistance) {
      nearest = node;
      grip = part;
      nearestDistance = distance;
    }
  }
  if (nearest == nullptr) {
    unitWave->InsertDrawNode(new TDrawNode(x, y, rect, zoomBegin, zoomEnd, n));
    DrawingChanged();
    return;
  }
  DragNode = nearest;
  DragPart = grip;
  const int xn = TruncToInt(nearest->GetX(rect, zoomBegin, zoomEnd, n));
  const int yn = TruncToInt(nearest->GetY(rect));
  const TAnchorPoints points = nearest->GetAnchorPoints(rect, xn, yn);
  TPixel grabbed{xn, yn};
  if (grip == gripAnchorLeft) grabbed = points.Left;
  if (grip == gripAnchorRight) grabbed = points.Right;
  if (grip == gripSlope) grabbed = TPixel{xn, points.SlopeRow};
  DragOffsetX = grabbed.X - x;
  DragOffsetY = grabbed.Y - y;
}

void TViewWave::HandDrawMouseMove(int x, int y) {
  if (DragNode == nullptr) return;
  if (!DragNodeAlive()) {
    DragNode = nullptr;
    return;
  }
  TUnitWave* unitWave = Document();
  const TViewRect rect = ViewRect();
  const double zoomBegin = ZoomBegin();
  const double zoomEnd = ZoomEnd();
  const int n = unitWave->GetValues();
  const double width = rect.Right - rect.Left;
  const double height = rect.Bottom - rect.Top;
  TDrawNode* node = DragNode;
  auto column = [&](const TDrawNode* of) { return TruncToInt(of->GetX(rect, zoomBegin, zoomEnd, n)); };
  const int xn = column(node);
  const int yn = TruncToInt(node->GetY(rect));
  int tx = x + DragOffsetX;
  int ty = y + DragOffsetY;
  bool txMoved = false;
  const bool inner = node->GetPrev() != nullptr && node->GetNext() != nullptr;
  switch (DragPart) {
    case gripAnchorLeft:
    case gripAnchorRight: {
      const bool left = DragPart == gripAnchorLeft;
      // A handle stays on its own side of the node, two pixels away at least.
      if (left ? tx > xn - 1 : tx < xn + 1) {
        tx = left ? xn - 2 : xn + 2;
        txMoved = true;
      }
      const double dx = tx - xn;
      const double dy = ty - yn;
      const double relativeDx = width > 0 ? dx / width : 0;
      const double u = height > 0 ? -dy / height * 65536 : 0;
      if (relativeDx != 0) {
        const double length = std::sqrt(dx * dx + dy * dy) / std::sqrt(width * width + height * height);
        (left ? node->AnchorLengthLeft : node->AnchorLengthRight) = length;
        (left ? node->AnchorLengthRight : node->AnchorLengthLeft) = 0.012;
        if (!txMoved) node->RC = u / relativeDx;
      } else {
        node->RC = 0;
      }
      break;
    }
    case gripSlope:
    case gripNode: {
      // Between the neighbours' columns, one column short of the next one
      // (on its column the node would take its position) and two past the
      // previous one. A node dragged past a neighbour goes to that limit,
      // however far the last mouse step jumped.
      if (node->GetNext() != nullptr && tx >= column(node->GetNext())) tx = column(node->GetNext()) - 1;
      if (node->GetPrev() != nullptr && tx <= column(node->GetPrev()) + 1) tx = column(node->GetPrev()) + 2;
      if (DragPart == gripSlope) {
        if (ty < rect.Top) ty = rect.Top + 1;
        if (ty >= rect.Bottom) ty = rect.Bottom - 1;
        if (inner) node->MoveBetweenNeighbours(tx, rect, zoomBegin, zoomEnd, n);
        node->RC = std::tan(MapRange(ty, rect.Top, rect.Bottom, slopeRowBound, -slopeRowBound)) * 65536;
      } else {
        if (ty < rect.Top || ty >= rect.Bottom) {
          // An inner node outside the pane is about to be removed.
          if (inner) node->Visible = false;
          ty = ty < rect.Top ? rect.Top : rect.Bottom - 1;
        } else {
          node->Visible = true;
        }
        if (inner) node->MoveBetweenNeighbours(tx, rect, zoomBegin, zoomEnd, n);
        node->SetValueFromY(ty, rect);
      }
      break;
    }
    default:
      break;
  }
  DrawingChanged();
}

void TViewWave::HandDrawMouseUp(int, int y) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr || !unitWave->UserDrawing) {
    DragNode = nullptr;
    return;
  }
  if (DragNodeAlive()) {
    const TViewRect rect = ViewRect();
    const int ty = y + DragOffsetY;
    if (ty >= rect.Bottom || ty < rect.Top) {
      if (DragNode->GetPrev() != nullptr && DragNode->GetNext() != nullptr) {
        unitWave->RemoveDrawNode(DragNode);
      } else {
        DragNode->SetValueFromY(std::clamp(ty, rect.Top, rect.Bottom - 1), rect);
      }
    }
  }
  DragNode = nullptr;
  DrawingChanged();
}
