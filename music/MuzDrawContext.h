// What a paint of the music hands to the parts as they draw: the surface,
// the window's client and exposed rectangles, the running x where the next
// part or bar begins, the selected and hotspot symbols and the music
// preferences. The music window fills one per paint; tests fill their own.
// It also runs the bar step: finishing, placing and drawing one bar of a
// single part on every staff.
#pragma once

#include "music/MuzCanvas.h"

class TPrefMusic;
class TSinglePartMuz;
class TXTouchMuzSymbol;

class TMuzDrawContext {
 public:
  // Everything is exposed until the exposed rectangle is set.
  explicit TMuzDrawContext(TMuzCanvas& canvas);
  TMuzDrawContext(const TMuzDrawContext&) = delete;
  TMuzDrawContext& operator=(const TMuzDrawContext&) = delete;

  // The canvas for what covers the pixels from left to right: the real one
  // when they meet the exposed rectangle, else one that drops everything
  // (the layout and the x ranges are the same either way).
  TMuzCanvas& CanvasFor(int left, int right);
  // The symbol under the mouse is marked only when the preferences say so.
  bool MarksHotspot() const;
  int DrawAccidentals() const;

  // The bar step of a single part: every drawn staff finishes its items
  // before nextBar, the columns get their widths and x from RunningX on, the
  // staves draw the bar and its bar line; RunningX moves past it, and
  // previousBar and nextBar move on by one bar.
  void DrawBar(TSinglePartMuz& part, double& nextBar, double& previousBar);

  TMuzCanvas* Canvas;
  TMuzRect ClientRect;
  TMuzRect ExposedRect;
  int RunningX = 0;
  TXTouchMuzSymbol* SelectedSymbol = nullptr;
  TXTouchMuzSymbol* HotspotSymbol = nullptr;
  const TPrefMusic* PrefMusic = nullptr;

 private:
  TMuzNullCanvas NullCanvas;
};
