// Drawing outside a paint event: the drawing goes into a backing image and the
// paint event shows that image. TBackedPaintBox is a widget built that way
// (the plain paint box of the forms, painted in its paint event, is TPaintBox).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"

class TBackingImage {
 public:
  // Keeps the content where the new size overlaps the old one; new area gets fill.
  void Resize(int width, int height, TColor fill = clWhite);
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  void PaintOn(QPainter& painter) const;

 private:
  QImage image_;
};

class TBackedPaintBox : public QWidget {
 public:
  explicit TBackedPaintBox(QWidget* parent = nullptr);
  // Draws into the backing image now and shows it at the next paint.
  void DrawNow(const std::function<void(TCanvas&)>& draw);
  // Called to redraw the whole backing image (after a resize or Invalidate).
  std::function<void(TCanvas&)> OnPaint;
  void Invalidate();
  TBackingImage& Backing() { return backing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redraw();
  TBackingImage backing_;
};
