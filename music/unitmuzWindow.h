// What a music document asks of the window that shows it: repaint, bring a
// stretch of the music into view after the selection moved or a symbol was
// added, and the scroll offsets a music file keeps. The music window implements it and hands itself to
// TUnitMuz::SetWindow; without a window the document asks nothing. Tests
// install a recording fake.
//
// Coordinates are client pixels as drawn in the window's last paint: a
// symbol's XLeft..XRight, a staff's MiddleY and a note's DrawnHeight.
#pragma once

// The music window's scroll offsets in pixels, as a music file keeps them so
// that a document opens where it was left.
struct TMDIChildMuzInitProps {
  int Left = 0;
  int Top = 0;
};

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
  // The horizontal and vertical scroll offsets now (the music file keeps them).
  virtual TMDIChildMuzInitProps GetInitProps() const = 0;
  // Scrolls to the offsets a music file kept (right after the window was made).
  virtual void ApplyInitProps(const TMDIChildMuzInitProps& props) = 0;
};
