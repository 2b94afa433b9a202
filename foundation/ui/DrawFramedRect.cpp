#include "foundation/ui/DrawFramedRect.h"

namespace {
// Each byte of c times f, truncated (the blend of black and c by f).
TColor Darken(TColor c, double f) {
  return RGBColor(static_cast<int>(RedOf(c) * f), static_cast<int>(GreenOf(c) * f), static_cast<int>(BlueOf(c) * f));
}
}  // namespace

void DrawFramedRect(TCanvas& canvas, const TRect& rect, TColor color) {
  const TColor fill = Darken(color, 0.75);
  const TColor shade = Darken(color, 0.5);
  canvas.SetBrushColor(fill);
  canvas.FillRect(rect);
  canvas.SetPenColor(color);
  canvas.SetPenWidth(1);
  canvas.MoveTo(rect.Left, rect.Bottom);
  canvas.LineTo(rect.Left, rect.Top);
  canvas.LineTo(rect.Right, rect.Top);
  canvas.SetPenColor(shade);
  canvas.LineTo(rect.Right, rect.Bottom);
  canvas.LineTo(rect.Left, rect.Bottom);
}
