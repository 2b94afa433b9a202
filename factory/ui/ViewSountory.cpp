/*
 * Keeps an off-screen image of the visible part of a scrolled drawing and copies it to the
 * viewport at each paint. Scrolling, resizing and InvalidateView only set the dirty flag and ask
 * for a paint; the next paintEvent then has OnPaint draw the image anew. DrawNow skips that round
 * and draws straight onto an image that is still valid.
 */
#include "factory/ui/ViewSountory.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// The background of the view: the usual window colour.
constexpr TColor viewBackground = RGBColor(240, 240, 240);
}  // namespace

TViewSountory::TViewSountory(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking makes move events arrive with no button held as well.
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(100);
  verticalScrollBar()->setSingleStep(80);
  // The ranges come before the positions because a scroll bar clamps its value: with Qt's default
  // range of 0 to 99, position 200 would end up as 99.
  ApplyRange(Qt::Horizontal);
  ApplyRange(Qt::Vertical);
  SetHorzPosition(200);
  SetVertPosition(150);
}

void TViewSountory::InvalidateView() {
  dirty = true;
  viewport()->update();
}

void TViewSountory::RedrawBacking() {
  const QSize size(std::max(1, viewport()->width()), std::max(1, viewport()->height()));
  if (backing.size() != size) backing = QImage(size, QImage::Format_RGB32);
  backing.fill(ToQColor(viewBackground));
  // The background is already filled, so without OnPaint the view is simply blank.
  if (OnPaint) {
    TCanvas canvas(&backing);
    OnPaint(canvas, HorzPosition(), VertPosition());
  }
  dirty = false;
}

void TViewSountory::DrawNow(const std::function<void(TCanvas& canvas, int h, int v)>& draw) {
  // An outdated image is redrawn whole at the next paint, so draw is dropped here; what it shows
  // must therefore also be reachable through OnPaint.
  if (dirty || backing.isNull()) {
    InvalidateView();
    return;
  }
  {
    TCanvas canvas(&backing);
    draw(canvas, HorzPosition(), VertPosition());
  }
  viewport()->update();
}

void TViewSountory::paintEvent(QPaintEvent*) {
  if (dirty || backing.size() != viewport()->size()) RedrawBacking();
  QPainter painter(viewport());
  painter.drawImage(0, 0, backing);
}

void TViewSountory::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ApplyRange(Qt::Horizontal);
  ApplyRange(Qt::Vertical);
  InvalidateView();
}

// Replaces shifting the viewport's pixels: the image holds only the visible part, so a new
// position needs new content.
void TViewSountory::scrollContentsBy(int, int) { InvalidateView(); }

void TViewSountory::ApplyRange(Qt::Orientation orientation) {
  const bool horz = orientation == Qt::Horizontal;
  QScrollBar* bar = horz ? horizontalScrollBar() : verticalScrollBar();
  const int page = horz ? viewport()->width() : viewport()->height();
  const int range = horz ? horzRange : vertRange;
  bar->setPageStep(std::max(1, page));
  // The largest position puts the content's end at the viewport's edge: range 2000 and page 600
  // give positions 0 to 1400. Content smaller than the page gives 0 to 0.
  bar->setRange(0, std::max(0, range - page));
}

// A shrinking range can pull the position back, which arrives as a scroll and redraws the view.
void TViewSountory::SetHorzRange(int range) {
  horzRange = std::max(0, range);
  ApplyRange(Qt::Horizontal);
}
void TViewSountory::SetVertRange(int range) {
  vertRange = std::max(0, range);
  ApplyRange(Qt::Vertical);
}
int TViewSountory::HorzPosition() const { return horizontalScrollBar()->value(); }
int TViewSountory::VertPosition() const { return verticalScrollBar()->value(); }
void TViewSountory::SetHorzPosition(int position) { horizontalScrollBar()->setValue(position); }
void TViewSountory::SetVertPosition(int position) { verticalScrollBar()->setValue(position); }

void TViewSountory::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // x and y are relative to the viewport, with the scroll positions passed beside them and not
  // added in.
  if (OnMouseDown) OnMouseDown(event->button(), event->buttons(), p.x(), p.y(), HorzPosition(), VertPosition());
}

void TViewSountory::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(event->buttons(), p.x(), p.y(), HorzPosition(), VertPosition());
}

void TViewSountory::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The held buttons no longer include the one just released.
  if (OnMouseUp) OnMouseUp(event->buttons(), p.x(), p.y(), HorzPosition(), VertPosition());
}
