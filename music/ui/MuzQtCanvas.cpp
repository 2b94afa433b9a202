/*
 * Carries the music's drawing calls over to a platform canvas, converting rectangles, points,
 * colours and brush styles on the way. Pen, brush and font live in that canvas and stay set from
 * call to call. Shapes use what SetPen and SetBrush left there, while Text brings its own colours.
 */
#include "music/ui/MuzQtCanvas.h"

#include <QPoint>
#include <vector>

#include "platform/fonts.h"

namespace {

TRect ToRect(const TMuzRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }

TBrushStyle ToBrushStyle(TMuzBrushStyle style) {
  switch (style) {
    case muzBrushBDiagonal: return TBrushStyle::bDiagonal;
    case muzBrushFDiagonal: return TBrushStyle::fDiagonal;
    case muzBrushVertical: return TBrushStyle::vertical;
    default: return TBrushStyle::solid;
  }
}

}  // namespace

void TMuzQtCanvas::SetPen(int color, int width) {
  Canvas.SetPenColor(static_cast<TColor>(color));
  Canvas.SetPenWidth(width);
}

void TMuzQtCanvas::SetBrush(int color, TMuzBrushStyle style) {
  Canvas.SetBrushColor(static_cast<TColor>(color));
  Canvas.SetBrushStyle(ToBrushStyle(style));
}

void TMuzQtCanvas::Line(int x1, int y1, int x2, int y2) {
  Canvas.MoveTo(x1, y1);
  Canvas.LineTo(x2, y2);
}

void TMuzQtCanvas::FillRect(const TMuzRect& r) { Canvas.FillRect(ToRect(r)); }

void TMuzQtCanvas::Ellipse(const TMuzRect& box) { Canvas.Ellipse(ToRect(box)); }

void TMuzQtCanvas::Polygon(const TMuzPoint* points, int count) {
  std::vector<QPoint> qt(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) qt[i] = QPoint(points[i].X, points[i].Y);
  Canvas.Polygon(qt.data(), count);
}

void TMuzQtCanvas::Text(int x, int y, const std::string& text, const TMuzFont& font, int color, int background) {
  // Skipping an equal font is right only while nothing else sets a font on this canvas.
  if (!(font == CurrentFont)) {
    Canvas.SetFont(ProgramFont(font.Name, font.Size, font.Bold));
    CurrentFont = font;
  }
  // The text's background goes through the brush, so the caller's brush is kept and put back;
  // otherwise the next shape would be filled with the background colour.
  const TColor brushColor = Canvas.BrushColor();
  const TBrushStyle brushStyle = Canvas.BrushStyle();
  Canvas.SetFontColor(static_cast<TColor>(color));
  Canvas.SetBrushColor(static_cast<TColor>(background));
  Canvas.SetBrushStyle(TBrushStyle::solid);
  Canvas.TextOut(x, y, text);
  Canvas.SetBrushColor(brushColor);
  Canvas.SetBrushStyle(brushStyle);
}
