// What lies under a point of the music window, as the last paint placed the
// staves and the symbols: the staff whose band holds it, the staff step
// nearest to it, the note or rest under it, the symbols left and right of it
// and the staff border it is on; and how far the window scrolls to bring a
// stretch or a staff into view. All in client pixels.
#pragma once

class TMuzData;
class TMuzNote;
class TNoteStave;
class TRest;
class TStaveSymbol;

// The first drawn staff whose band holds y, both edges included (so the
// edge two bands share belongs to the upper staff); null when none does.
TNoteStave* StaveAt(const TMuzData& data, int y);
// The staff step nearest to y, counted up from the middle line.
int HeightAt(const TNoteStave& staff, int y);
// Over the drawn single parts in play order: the first note (rest) of the
// staff whose x range holds x; null when none does.
TMuzNote* NoteUnder(const TMuzData& data, TNoteStave* staff, int x);
TRest* RestUnder(const TMuzData& data, TNoteStave* staff, int x);

// The staff's symbols on either side of x: After is the first (in play
// order) whose middle lies right of x, Before the one met just before it,
// also in an earlier single part. Without such a symbol Before is the last
// one and After null; both null when the staff shows none.
struct TSymbolsAround {
  TStaveSymbol* Before = nullptr;
  TStaveSymbol* After = nullptr;
};
TSymbolsAround SymbolsAround(const TMuzData& data, TNoteStave* staff, int x);

// The first drawn staff whose band's bottom edge b has b - 3 <= y <= b + 2.
TNoteStave* StaveBorderAt(const TMuzData& data, int y);

// The change of a scroll position that brings low..high into view on an
// axis of size pixels: forward by the part beyond farFraction of the size,
// else back by the part before nearFraction of it, else none.
int ScrollChangeToShow(int low, int high, int size, double farFraction, double nearFraction);

// Where the vertical scrolling brings a staff's middle line to the middle of
// a client height: the scroll position y (the top offset is -y) and the
// music's bottom as the window then sees it. A staff that is not drawn counts
// as a middle line at 0.
struct TStaveScroll {
  int Position = 0;
  int MusicBottom = 0;
};
TStaveScroll ScrollToStavePosition(const TMuzData& data, const TNoteStave* staff, int clientHeight);
