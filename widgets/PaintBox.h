// A paint box: a plain area of a form that its owner paints through the
// program's canvas whenever it needs painting.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/canvas.h"

class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent) : QWidget(parent) {}
  // Paints the box; rect is its client rectangle (0, 0, width, height).
  std::function<void(TCanvas& canvas, const TRect& rect)> OnPaint;
  TRect ClientRect() const { return TRect{0, 0, width(), height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!OnPaint) return;
    TCanvas canvas(this);
    OnPaint(canvas, ClientRect());
  }
};

// The one-pixel outline of a rectangle in the canvas's brush colour.
void FrameRect(TCanvas& canvas, const TRect& rect);
