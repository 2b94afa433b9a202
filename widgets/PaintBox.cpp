/*
 * Draws an outline as four one-pixel fills inside the rectangle, Right and Bottom being exclusive;
 * empty or inverted rectangles draw nothing.
 */
#include "widgets/PaintBox.h"

void FrameRect(TCanvas& canvas, const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  canvas.FillRect(TRect{r.Left, r.Top, r.Right, r.Top + 1});
  canvas.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
  canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom});
  canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
}
