// TViewSountory: the scrolling surface of the factories window on which a
// factory or a runtime is drawn and edited with the mouse. It paints into a
// backing image (so one runtime node can be drawn at once, outside a paint)
// and hands its mouse events, with the scroll positions, to its window.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include <QImage>

#include "platform/canvas.h"

class TViewSountory : public QAbstractScrollArea {
 public:
  explicit TViewSountory(QWidget* parent);

  // Paints the whole content at the scroll positions (h, v).
  std::function<void(TCanvas& canvas, int h, int v)> OnPaint;
  // Mouse events in view coordinates, with the scroll positions.
  std::function<void(Qt::MouseButton button, Qt::MouseButtons held, int x, int y, int h, int v)> OnMouseDown;
  std::function<void(Qt::MouseButtons held, int x, int y, int h, int v)> OnMouseMove;
  std::function<void(Qt::MouseButtons held, int x, int y, int h, int v)> OnMouseUp;

  // The whole content is drawn again at the next paint.
  void InvalidateView();
  // Draws on the shown image at once (after a paint has drawn it once).
  void DrawNow(const std::function<void(TCanvas& canvas, int h, int v)>& draw);

  // The scroll ranges are content sizes; a position is kept within its range.
  void SetHorzRange(int range);
  void SetVertRange(int range);
  int HorzRange() const { return horzRange; }
  int VertRange() const { return vertRange; }
  int HorzPosition() const;
  int VertPosition() const;
  void SetHorzPosition(int position);
  void SetVertPosition(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyRange(Qt::Orientation orientation);
  void RedrawBacking();
  QImage backing;
  bool dirty = true;
  int horzRange = 2000;
  int vertRange = 1500;
};
