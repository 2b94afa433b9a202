// The pane's hand-drawing picture: the drawn wave with its grids, the nodes
// and the slope curve between them.
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitwave.h"
#include "wave/ui/DrawNodePaint.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {
// Slopes as angles over the rectangle: the top at +pi/2 (as the program's pi has it).
int SlopeRow(double slope, const TRect& rect) {
  constexpr double halfPi = 1.57076465;
  // Slope 0 lands in the middle row. A rise of 65536 over the whole 0 .. 1 position range gives
  // atan(1), about a quarter of the way down; steeper rises crowd toward the top, and falls mirror
  // this below the middle.
  return TruncToInt(MapRange(std::atan(slope / 65536), halfPi, -halfPi, rect.Top, rect.Bottom));
}
}  // namespace

void TViewWave::PaintUserDraw(const TRect&) {
  const TRect client = ClientRect();
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr || client.Width() <= 1 || image.isNull()) return;
  const TWaveViewProps waveProps = ViewWaveGroup->WaveViewProps;
  const TVoldViewProps voldProps = ViewWaveGroup->VoldViewProps;
  // With fewer than two nodes there is no segment, so the strip is left out. It comes before the
  // node loop so that nodes and curves lie on top of it.
  if (unitWave->GetDrawNodeCount() >= 2) PaintStrip(client, client, false, true, waveWindWave, waveProps, voldProps);
  TCanvas canvas(&image);
  const TViewRect rect{client.Left, client.Top, client.Right, client.Bottom};
  // The mouse grabs exactly the grips that are shown.
  const bool showAnchors = ShowsAnchorHandles();
  const bool showSlope = ShowsSlopeMark();
  const double zoomBegin = ZoomBegin();
  const double zoomEnd = ZoomEnd();
  const int values = unitWave->GetValues();
  for (const TDrawNode* node = unitWave->DrawNodes; node != nullptr; node = node->GetNext()) {
    PaintDrawNode(canvas, *node, waveProps.SingleColor, waveProps.SlopeLineColor, waveProps.GridHorLinesColor, rect,
                  showAnchors, showSlope, zoomBegin, zoomEnd, values);
    // A segment's curve is drawn when its right-hand node is reached, so n nodes give n - 1
    // curves; the first node has no predecessor.
    if (waveProps.SlopeLine && node->GetPrev() != nullptr) {
      DrawSlopeCurve(canvas, *node->GetPrev(), *node, client, waveProps.SlopeLineColor);
    }
  }
}

void TViewWave::DrawSlopeCurve(TCanvas& canvas, const TDrawNode& first, const TDrawNode& second, const TRect& rect,
                               TColor colour) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  canvas.SetPenColor(colour);
  canvas.SetPenWidth(1);
  // Node positions run over the rectangle as given, not zoomed.
  const double x1 = MapRange(first.Position, 0, 1, rect.Left, rect.Right);
  const double x2 = MapRange(second.Position, 0, 1, rect.Left, rect.Right);
  if (unitWave->DrawKind == DrawLinear) {
    // A linear segment has one slope, hence a level line. Values 0 to 16384 over positions 0.25 to
    // 0.75 give 32768, so atan(0.5), about 35% of the way down.
    const double slope = DivideOrZero(static_cast<double>(second.WaveValue) - first.WaveValue,
                                      second.Position - first.Position);
    const int y = SlopeRow(slope, rect);
    canvas.MoveTo(TruncToInt(x1), y);
    canvas.LineTo(TruncToInt(x2), y);
    return;
  }
  const TSegmentCurve curve = unitWave->GetSegmentSlopeCurve(first.Position, second.Position, first.WaveValue,
                                                             second.WaveValue, first.RC, second.RC);
  const int last = TruncToInt(x2);
  // Two nodes in the same column get just the MoveTo, and a second node in a column left of the
  // first draws nothing.
  for (int x = TruncToInt(x1); x <= last; ++x) {
    // The curve counts t from the first node's position, not from 0. Because x1 is cut to a whole
    // column, t can start slightly below 0.
    const double t = MapRange(x, rect.Left, rect.Right, 0, 1) - first.Position;
    const int y = SlopeRow(curve.A * t * t + curve.B * t + curve.C, rect);
    if (x == TruncToInt(x1)) {
      canvas.MoveTo(x, y);
    } else {
      canvas.LineTo(x, y);
    }
  }
}
