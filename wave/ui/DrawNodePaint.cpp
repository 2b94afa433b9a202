/*
 * Draws one wave node as small fixed-size marks centred on whole pixels. PaintDrawNode turns the
 * node's position into a pixel once and derives the marks from it, leaving colours in the canvas
 * for the helper to pick up. The pens set on the painter here are one pixel wide.
 */
#include "wave/ui/DrawNodePaint.h"

#include "foundation/Values/NumericAlg.h"

namespace {
// A circle in the box (left, top) .. (right, bottom), right and bottom outside
// it, outlined with the pen and filled with the brush.
void Ellipse(TCanvas& canvas, int left, int top, int right, int bottom) {
  QPainter& painter = canvas.Painter();
  painter.setPen(QPen(ToQColor(canvas.PenColor()), 1));
  painter.setBrush(ToQColor(canvas.BrushColor()));
  // A one-pixel outline in Qt reaches one pixel past the rectangle's size, hence the -1. With x =
  // 10 the caller passes 7 and 14, the rectangle is 6 wide and the circle covers pixels 7 to 13,
  // centred on 10.
  painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Pixel(TCanvas& canvas, int x, int y, TColor colour) {
  QPainter& painter = canvas.Painter();
  painter.setPen(QPen(ToQColor(colour), 1));
  painter.drawPoint(x, y);
}
}  // namespace

void PaintDrawNode(TCanvas& canvas, const TDrawNode& node, TColor nodeColour, TColor slopeColour, TColor fillColour,
                   const TViewRect& rect, bool showAnchors, bool showSlope, double viewBegin, double viewEnd,
                   int values) {
  if (!node.Visible) return;
  const int x = TruncToInt(node.GetX(rect, viewBegin, viewEnd, values));
  const int y = TruncToInt(node.GetY(rect));
  canvas.SetBrushColor(fillColour);
  canvas.SetBrushStyle(TBrushStyle::solid);
  canvas.SetPenColor(nodeColour);
  Ellipse(canvas, x - 3, y - 3, x + 4, y + 4);
  Pixel(canvas, x, y, nodeColour);
  // The handles are computed from the truncated pixel, so that the lines drawn below meet exactly
  // in the circle's centre.
  const TAnchorPoints anchors = node.GetAnchorPoints(rect, x, y);
  if (showAnchors) {
    for (const TPixel& a : {anchors.Left, anchors.Right}) {
      canvas.SetPenColor(nodeColour);
      canvas.Rectangle(TRect{a.X - 3, a.Y - 3, a.X + 4, a.Y + 4});
      Pixel(canvas, a.X, a.Y, nodeColour);
    }
    canvas.SetPenColor(nodeColour);
    canvas.MoveTo(anchors.Right.X, anchors.Right.Y);
    canvas.LineTo(x, y);
    canvas.LineTo(anchors.Left.X, anchors.Left.Y);
  }
  if (showSlope) {
    canvas.SetPenColor(slopeColour);
    Ellipse(canvas, x - 3, anchors.SlopeRow - 3, x + 4, anchors.SlopeRow + 4);
    Pixel(canvas, x, y, slopeColour);
  }
}
