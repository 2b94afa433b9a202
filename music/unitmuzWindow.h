// What a music document asks of the window that shows it: repaint, and bring
// a stretch of the music into view after the selection moved or a symbol was
// added. The music window implements it and hands itself to
// TUnitMuz::SetWindow; without a window the document asks nothing. Tests
// install a recording fake.
//
// Coordinates are client pixels as drawn in the window's last paint: a
// symbol's XLeft..XRight, a staff's MiddleY and a note's DrawnHeight.
#pragma once

class TMuzWindow {
 public:
  virtual ~TMuzWindow() = default;

  // Repaints the whole window at the next paint.
  virtual void Invalidate() = 0;
  // Scrolls horizontally so that left..right is in view (the window keeps
  // 10 % of its width free at either side); no scroll when it already is.
  // The document brings a symbol into view, the anchor of a new symbol
  // included, by its x range.
  virtual void ScrollToShowX(int left, int right) = 0;
  // The same vertically (20 % of the height free at either side).
  virtual void ScrollToShowY(int top, int bottom) = 0;
};
