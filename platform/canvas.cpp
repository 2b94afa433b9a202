/*
 * Carries out the canvas's drawing rules on a QPainter that it either owns, for a device, or
 * borrows from the caller. Pen, brush and font colour are kept as plain fields and handed to Qt at
 * each drawing call, so setting them does not touch the painter. Rectangle builds its outline from
 * LineTo, while Ellipse and Polygon use Qt's own outlines with CurrentPen and CurrentBrush.
 */
#include "platform/canvas.h"

#include <QPixmap>
#include <QPolygon>
#include <cstdlib>

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

// painter_ can be set from owned_ here because the class declares owned_ first, and members are
// initialised in that order.
TCanvas::TCanvas(QPaintDevice* device) : owned_(std::make_unique<QPainter>(device)), painter_(owned_.get()) {
  Init();
}
TCanvas::TCanvas(QPainter& painter) : painter_(&painter) { Init(); }
TCanvas::~TCanvas() = default;

void TCanvas::Init() { painter_->setRenderHint(QPainter::Antialiasing, false); }

void TCanvas::SetFont(const QFont& f) { painter_->setFont(f); }

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  const int x0 = penX_, y0 = penY_;
  // The pen moves before any early return, so chained calls go on from (x, y).
  penX_ = x;
  penY_ = y;
  if (x0 == x && y0 == y) return;
  if (penWidth_ > 1) {
    QPen pen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter_->setPen(pen);
    painter_->drawLine(x0, y0, x, y);
    return;
  }
  // Level and upright lines are runs of pixels: fill them at once.
  if (y0 == y || x0 == x) {
    // The end pixel is left out in both directions: from x 2 to 5 this fills 2, 3 and 4; from 5 to
    // 2 it starts at 3 and fills 3, 4 and 5.
    const int left = x0 == x ? x0 : (x0 < x ? x0 : x + 1);
    const int top = y0 == y ? y0 : (y0 < y ? y0 : y + 1);
    const int width = x0 == x ? 1 : std::abs(x - x0);
    const int height = y0 == y ? 1 : std::abs(y - y0);
    painter_->fillRect(left, top, width, height, ToQColor(penColor_));
    return;
  }
  // Bresenham from (x0, y0), stopping before (x, y).
  QPolygon points;
  // dy is held negative, so err balances the two axes. From (0, 0) to (3, 1) err starts at 2 and
  // the points are (0, 0), (1, 0) and (2, 1).
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  int cx = x0, cy = y0;
  while (cx != x || cy != y) {
    points << QPoint(cx, cy);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  QPen pen(ToQColor(penColor_), 0);
  pen.setCosmetic(true);
  painter_->setPen(pen);
  painter_->drawPoints(points);
}

namespace {

Qt::BrushStyle HatchOf(TBrushStyle style) {
  switch (style) {
    case TBrushStyle::bDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::fDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::vertical: return Qt::VerPattern;
    default: return Qt::SolidPattern;
  }
}

}  // namespace

QBrush TCanvas::CurrentBrush() const {
  if (brushStyle_ == TBrushStyle::clear) return Qt::NoBrush;
  return QBrush(ToQColor(brushColor_), HatchOf(brushStyle_));
}

QPen TCanvas::CurrentPen() const {
  QPen pen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (penWidth_ <= 1) {
    pen.setWidth(0);
    pen.setCosmetic(true);
  }
  return pen;
}

void TCanvas::FillRect(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  // A clear brush fills solid here, so a caller that wants the inside left alone must skip the
  // call, as Rectangle does.
  if (brushStyle_ == TBrushStyle::solid || brushStyle_ == TBrushStyle::clear)
    painter_->fillRect(r.Left, r.Top, r.Width(), r.Height(), ToQColor(brushColor_));
  else
    painter_->fillRect(r.Left, r.Top, r.Width(), r.Height(), CurrentBrush());
}

void TCanvas::Ellipse(const TRect& box) {
  if (box.Right <= box.Left || box.Bottom <= box.Top) return;
  painter_->setPen(CurrentPen());
  painter_->setBrush(CurrentBrush());
  // A thin outline covers one pixel more than the size given to Qt, so a box 10 wide is passed as
  // 9.
  painter_->drawEllipse(QRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1));
}

void TCanvas::Polygon(const QPoint* points, int count) {
  if (count < 2) return;
  painter_->setPen(CurrentPen());
  painter_->setBrush(CurrentBrush());
  painter_->drawPolygon(points, count, Qt::OddEvenFill);
}

void TCanvas::Rectangle(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  if (brushStyle_ != TBrushStyle::clear) FillRect(r);
  // The outline is drawn with the canvas's own pen position, which the caller must find unchanged
  // afterwards.
  const int saveX = penX_, saveY = penY_;
  MoveTo(r.Left, r.Top);
  LineTo(r.Right - 1, r.Top);
  LineTo(r.Right - 1, r.Bottom - 1);
  LineTo(r.Left, r.Bottom - 1);
  LineTo(r.Left, r.Top);
  penX_ = saveX;
  penY_ = saveY;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const QString s = QString::fromLatin1(text.c_str());
  const QFontMetrics fm = painter_->fontMetrics();
  if (brushStyle_ == TBrushStyle::solid) {
    painter_->fillRect(x, y, fm.horizontalAdvance(s), fm.height(), ToQColor(brushColor_));
  }
  painter_->setPen(ToQColor(fontColor_));
  // Qt places text by its baseline; adding the ascent makes y the top.
  painter_->drawText(x, y + fm.ascent(), s);
}

void TCanvas::TextInBox(int left, int y, int width, const std::string& text) {
  const QString s = QString::fromLatin1(text.c_str());
  const QFontMetrics fm = painter_->fontMetrics();
  if (brushStyle_ == TBrushStyle::solid) {
    painter_->fillRect(left, y, width, fm.height(), ToQColor(brushColor_));
  }
  painter_->setPen(ToQColor(fontColor_));
  painter_->drawText(QRect(left, y, width, fm.height()), Qt::AlignHCenter | Qt::AlignTop, s);
}

void TCanvas::Draw(int x, int y, const QPixmap& pixmap) { painter_->drawPixmap(x, y, pixmap); }
