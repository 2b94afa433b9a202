// A paint of the whole music, in the order the music window runs it: the
// staves' places, their bands, the parts from the running x on with the end
// bar, and the staff lines over the symbols. Also the hit test that finds
// the symbol nearest a point as drawn in the last paint.
#pragma once

#include "music/MuzCanvas.h"

class TMuzData;
class TMuzDrawContext;
class TXTouchMuzSymbol;

// Every drawn staff gets its middle line from top on (the bands touch) and
// an empty layout; returns the music's bottom: the last band's bottom + 40.
// Notes that reach beyond the outer bands (NotesBeyondStaves) move the
// staves down and the bottom further down by as much.
int PlaceStaves(TMuzData& data, int top);
// The bands, hatched around the staves (all hatched without a drawn staff).
void DrawStaffBackgrounds(TMuzData& data, TMuzCanvas& canvas, const TMuzRect& client);
// The root part from left on, then the end bar; returns the final running x.
int DrawMusic(TMuzData& data, TMuzDrawContext& context, int left);
void DrawStaffLines(TMuzData& data, TMuzCanvas& canvas, const TMuzRect& client);

struct TMuzPaintResult {
  int MusicEnd = 0;     // the running x after the end bar's place
  int MusicBottom = 0;  // the last band's bottom + 40
};
// All of the above on the context's canvas and client rectangle, with the
// music's origin at (leftOffset, topOffset).
TMuzPaintResult PaintMusic(TMuzData& data, TMuzDrawContext& context, int leftOffset, int topOffset);

// Squared distances below this find a symbol.
constexpr double kMuzHitTestReach = 15000.0;
// The symbol nearest (x, y) within reach, or null.
TXTouchMuzSymbol* HitTestMusic(const TMuzData& data, int x, int y);
