/*
 * Keeps a widget's picture in an image that outlasts paint events: DrawNow and OnPaint draw into
 * it, and paintEvent only copies it to the screen. Both ways of drawing first fit the image to the
 * widget.
 */
#include "platform/backingimage.h"

#include <QPaintEvent>
#include <QPainter>

void TBackingImage::Resize(int width, int height, TColor fill) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (image_.width() == width && image_.height() == height) return;
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(ToQColor(fill));
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
}

void TBackingImage::PaintOn(QPainter& painter) const {
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

TBackedPaintBox::TBackedPaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TBackedPaintBox::DrawNow(const std::function<void(TCanvas&)>& draw) {
  backing_.Resize(width(), height());
  {
    // The inner scope destroys the canvas, and with it the painter on the image, before a repaint
    // is asked for.
    TCanvas canvas(&backing_.Image());
    draw(canvas);
  }
  update();
}

void TBackedPaintBox::Invalidate() {
  Redraw();
  update();
}

void TBackedPaintBox::Redraw() {
  backing_.Resize(width(), height());
  if (OnPaint) {
    TCanvas canvas(&backing_.Image());
    OnPaint(canvas);
  }
}

void TBackedPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  backing_.PaintOn(painter);
}

void TBackedPaintBox::resizeEvent(QResizeEvent*) { Redraw(); }
