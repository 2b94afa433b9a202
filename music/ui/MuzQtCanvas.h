// The music model's drawing surface over the platform canvas: the window's
// paint hands it to the music, which sends it only primitives. "Times New
// Roman" and the other program fonts map onto this platform's fonts.
#pragma once

#include <string>

#include "music/MuzCanvas.h"
#include "platform/canvas.h"

class TMuzQtCanvas : public TMuzCanvas {
 public:
  explicit TMuzQtCanvas(TCanvas& canvas) : Canvas(canvas) {}

  void SetPen(int color, int width) override;
  void SetBrush(int color, TMuzBrushStyle style) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void FillRect(const TMuzRect& r) override;
  void Ellipse(const TMuzRect& box) override;
  void Polygon(const TMuzPoint* points, int count) override;
  void Text(int x, int y, const std::string& text, const TMuzFont& font, int color, int background) override;

 private:
  TCanvas& Canvas;
  // The font last set, so that runs of numbers in one font set it once.
  TMuzFont CurrentFont{"", 0, false};
};
