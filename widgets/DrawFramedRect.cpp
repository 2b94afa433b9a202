/*
 * Paints the fill first and the frame over it, so that the fill cannot cover the edges.
 */
#include "widgets/DrawFramedRect.h"

#include "foundation/Values/ColorAlg.h"

void DrawFramedRect(TCanvas& canvas, const TRect& rect, TColor color) {
  DrawFramedRect(canvas, rect, color, BlendColors(clBlack, color, 0.75));
}

void DrawFramedRect(TCanvas& canvas, const TRect& rect, TColor color, TColor fill) {
  const TColor shade = BlendColors(clBlack, color, 0.5);
  canvas.SetBrushColor(fill);
  canvas.FillRect(rect);
  canvas.SetPenColor(color);
  canvas.SetPenWidth(1);
  canvas.MoveTo(rect.Left, rect.Bottom);
  canvas.LineTo(rect.Left, rect.Top);
  canvas.LineTo(rect.Right, rect.Top);
  // The pen changes at the top right corner, and the lines go on from there back to the start.
  canvas.SetPenColor(shade);
  canvas.LineTo(rect.Right, rect.Bottom);
  canvas.LineTo(rect.Left, rect.Bottom);
}
