// The pane's side of the wave window's keys: the cursor and the selection
// moved by pixels of this pane's zoom, to the edges of the wave, or by the
// selection's own length. The document's setters hold the ends to the wave.
#include <algorithm>
#include <cstdint>

#include "foundation/Values/NumericAlg.h"
#include "wave/unitwave.h"
#include "wave/ui/viewwave.h"

void TViewWave::CursorToEdge(bool toEnd) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  unitWave->MoveCursor(toEnd ? unitWave->GetValues() : 0);
}

void TViewWave::MoveCursorByPixels(int k) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  unitWave->MoveCursor(TruncToInt(PixelToSample(SampleToPixel(unitWave->Anchor) + k)));
}

void TViewWave::MoveSelectionByPixels(int k, bool anchorToo, bool otherToo) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  const int xa = SampleToPixel(unitWave->Anchor);
  const int xo = SampleToPixel(unitWave->OtherEnd);
  unitWave->MoveAnchorAndOtherEnd(TruncToInt(PixelToSample(anchorToo ? xa + k : xa)),
                                  TruncToInt(PixelToSample(otherToo ? xo + k : xo)));
}

void TViewWave::SelectionToEdge(bool toEnd, bool anchorToo, bool otherToo) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  const int edge = toEnd ? unitWave->GetValues() : 0;
  int anchor = unitWave->Anchor;
  int other = unitWave->OtherEnd;
  if (anchorToo && otherToo) {
    const int shift = toEnd ? edge - std::max(anchor, other) : edge - std::min(anchor, other);
    anchor += shift;
    other += shift;
  } else if (anchorToo) {
    anchor = edge;
  } else if (otherToo) {
    other = edge;
  }
  unitWave->MoveAnchorAndOtherEnd(anchor, other);
}

void TViewWave::ShiftSelectionByLength(bool forward) {
  if (!CanSelect()) return;
  TUnitWave* unitWave = Document();
  const long long length = unitWave->GetSelMax() - unitWave->GetSelMin();
  const long long by = forward ? length : -length;
  // Beyond the wave the setters hold the ends; the sums only must not overflow.
  auto moved = [by](int end) { return static_cast<int>(std::clamp<long long>(end + by, 0, INT32_MAX)); };
  unitWave->MoveAnchorAndOtherEnd(moved(unitWave->Anchor), moved(unitWave->OtherEnd));
}
