// The pane's mouse: selecting with the left button, the clicks of the zoom
// modes, zooming with the right button held and moved up or down, and the
// status text of the position under the mouse.
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Values/NumericAlg.h"
#include "platform/pointer.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {
TShiftState ShiftOf(const QMouseEvent* event) {
  TShiftState shift;
  const Qt::KeyboardModifiers keys = event->modifiers();
  shift.Shift = keys.testFlag(Qt::ShiftModifier);
  shift.Ctrl = keys.testFlag(Qt::ControlModifier);
  shift.Alt = keys.testFlag(Qt::AltModifier);
  // buttons() gives the buttons held once the event has happened: a press includes the button just
  // pressed, a release no longer includes the one let go.
  shift.Left = event->buttons().testFlag(Qt::LeftButton);
  shift.Right = event->buttons().testFlag(Qt::RightButton);
  return shift;
}

// Everything but left and right becomes middle, so callers filter with Counts first.
TMouseButton ButtonOf(const QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton: return TMouseButton::left;
    case Qt::RightButton: return TMouseButton::right;
    default: return TMouseButton::middle;
  }
}

// Presses and releases of further buttons, such as back and forward, are left to QWidget, whose
// default handler ignores them so that they reach the parent.
bool Counts(const QMouseEvent* event) {
  return event->button() == Qt::LeftButton || event->button() == Qt::RightButton ||
         event->button() == Qt::MiddleButton;
}
}  // namespace

void TViewWave::mousePressEvent(QMouseEvent* event) {
  if (!Counts(event)) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  MouseDown(ButtonOf(event), ShiftOf(event), at.x(), at.y());
}

// Moves skip the Counts test: their event names no button, and the held ones travel in the shift
// state.
void TViewWave::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseMove(ShiftOf(event), at.x(), at.y());
}

void TViewWave::mouseReleaseEvent(QMouseEvent* event) {
  if (!Counts(event)) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  MouseUp(ButtonOf(event), ShiftOf(event), at.x(), at.y());
}

// Guards the column and zoom arithmetic: at least two samples and a pane with width.
bool TViewWave::CanSelect() const {
  const TUnitWave* unitWave = Document();
  return unitWave != nullptr && unitWave->GetValues() >= 2 && GetWidth() > 0;
}

// Needs a document with at least one sample, which callers ensure through CanSelect; with none the
// clamp's bounds would cross. Columns outside the pane end at the first or last sample: with 1000
// samples the result lies in 0 to 999.
int TViewWave::SampleAtColumn(int x) const {
  const int n = Document()->GetValues();
  return std::clamp(TruncToInt(PixelToSample(x)), 0, n - 1);
}

void TViewWave::MouseDown(TMouseButton button, const TShiftState& shift, int x, int y) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  if (button == TMouseButton::left) {
    if (unitWave->UserDrawing) {
      HandDrawMouseDown(x, y);
    } else {
      SelectMouseDown(x, y, shift);
    }
  } else if (button == TMouseButton::right) {
    if (unitWave->GetValues() > 1) {
      DragSelectionValid = false;
      // The height from which VerticalDragZoom measures the following moves.
      VerticalZoomY = y;
    }
  }
}

void TViewWave::SelectMouseDown(int x, int, const TShiftState& shift) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  const int p = SampleAtColumn(x);
  // Kept before the press changes the selection, because ZoomModeClick needs the old range when
  // the button is released without a move.
  DragSelectionValid = unitWave->Anchor != unitWave->OtherEnd;
  if (DragSelectionValid) {
    DragSelectionMin = unitWave->GetSelMin();
    DragSelectionMax = unitWave->GetSelMax();
  }
  if (shift.Shift) {
    unitWave->MoveAnchor(p);
  } else if (shift.Ctrl) {
    const int smaller = unitWave->GetSelMin();
    const int larger = unitWave->GetSelMax();
    const int nearer = std::abs(p - smaller) < std::abs(p - larger) ? smaller : larger;
    unitWave->MoveAnchorAndOtherEnd(p, nearer);
  } else {
    unitWave->MoveCursor(p);
  }
}

void TViewWave::MouseMove(const TShiftState& shift, int x, int y) {
  // A last coordinate of -1 counts as no position, so the first move after it is merely recorded.
  // Events that repeat the last position do nothing.
  const bool moved = (LastMouseX != -1 && x != LastMouseX) || (LastMouseY != -1 && y != LastMouseY);
  if (moved) {
    // Zooming comes first, so that the drawing or selecting below converts x with the new zoom.
    VerticalDragZoom(x, y, shift);
    TUnitWave* unitWave = Document();
    if (unitWave != nullptr && unitWave->UserDrawing) {
      HandDrawMouseMove(x, y);
    } else if (unitWave != nullptr) {
      SelectMouseMove(x, y, shift);
      if (ViewWaveGroup->waveWindKind == waveWindVolume) {
        ShowVolumeStatus(x, y);
      } else {
        ShowWaveStatus(x, y);
      }
    }
  }
  LastMouseX = x;
  LastMouseY = y;
}

void TViewWave::SelectMouseMove(int x, int, const TShiftState& shift) {
  // A real move makes this a drag, so a release in zoom mode 1 takes the current selection, not
  // the one from before the press.
  DragSelectionValid = false;
  if (!CanSelect()) return;
  if (shift.Left) Document()->MoveAnchor(SampleAtColumn(x));
}

void TViewWave::VerticalDragZoom(int x, int y, const TShiftState& shift) {
  if (!shift.Right || !CanSelect()) return;
  const double n = Document()->GetValues();
  const double dy = static_cast<double>(VerticalZoomY) - y;
  // Above the press height dy is positive and k exceeds 1, which widens the range; below it the
  // range narrows. The exponent grows faster than the distance: dy = 4 gives 1.02^8, about 1.17,
  // and dy = -4 about 0.85. At dy = 0 k is 1, so the move caused by putting the pointer back
  // leaves the zoom alone.
  const double k = std::pow(1.02, std::sqrt(std::abs(dy)) * dy);
  // The sample under the mouse is the fixed point of the scaling. With c = 500, a range of 400 to
  // 600 and k = 1.17, the new range is 383 to 617.
  const double c = SampleAtColumn(x);
  const double b = Clamp(c + k * (ZoomBegin() - c), 0, n - 1);
  double e = Clamp(c + k * (ZoomEnd() - c), 0, n - 1);
  // Keeps the ends two samples apart, also after truncation: 500.3 and 500.9 become 500 and 502.
  e = std::max(b + 2, e);
  if (b != 0 || e != n - 1) {
    SetZoom(TruncToInt(b), TruncToInt(e), true);
  } else {
    ZoomAll();
    Invalidate();
  }
  // Back to the press height, so that the next move zooms by the distance
  // moved away from it. Where the pointer cannot be put back, each event's
  // height takes the press height's place, which gives the same zooms.
  if (!MovePointer(mapToGlobal(QPoint(x, VerticalZoomY)))) VerticalZoomY = y;
}

void TViewWave::MouseUp(TMouseButton button, const TShiftState&, int x, int y) {
  // Releasing the right button needs no work, since VerticalDragZoom stops once shift.Right is
  // off.
  if (button != TMouseButton::left) return;
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  if (unitWave->UserDrawing) {
    HandDrawMouseUp(x, y);
  } else {
    // Drawing stopped while the button was held: the node is gone.
    DragNode = nullptr;
    ZoomModeClick();
  }
}

void TViewWave::ZoomModeClick() {
  TUnitWave* unitWave = Document();
  switch (ViewWaveGroup->GetZoomMode()) {
    case 1: {
      // The mode is left before any test, so the click uses it up even when there is nothing to
      // zoom to.
      ViewWaveGroup->SetZoomMode(0);
      // A wave too small to select in has no range to zoom to.
      if (!CanSelect()) return;
      int smaller = unitWave->GetSelMin();
      int larger = unitWave->GetSelMax();
      // With 100 to 500 selected, a plain click has already collapsed the selection to the cursor;
      // the range saved at the press still zooms to 100 to 500.
      if (DragSelectionValid) {
        smaller = TruncToInt(DragSelectionMin);
        larger = TruncToInt(DragSelectionMax);
      }
      if (smaller == larger) return;
      // Puts back the selection that the press replaced.
      unitWave->MoveSelection(smaller, larger);
      SetZoom(smaller, larger, false);
      Invalidate();
      break;
    }
    case 2:
      ViewWaveGroup->SetZoomMode(0);
      if (unitWave->GetValues() == 0) return;
      ZoomAll();
      Invalidate();
      break;
    default:
      break;
  }
}
