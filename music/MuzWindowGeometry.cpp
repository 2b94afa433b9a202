/*
 * Maps client coordinates back to staves and symbols by searching, and works out scroll amounts.
 * Two helpers carry the searches: one returns the first enabled staff that passes a test, the
 * other walks the enabled single parts until its visitor answers true. The lookups by x open a
 * fresh symbol iterator for each part on the given staff. Nothing is cached, so answers follow the
 * positions the staves and symbols hold at the time of the call.
 */
#include "music/MuzWindowGeometry.h"

#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzNotesReach.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// The first drawn staff that satisfies the test, in staff order.
template <typename Test>
TNoteStave* FirstDrawnStaff(const TMuzData& data, Test test) {
  TNoteStaveIterator staves(&data);
  while (TNoteStave* staff = staves.NextEnabled())
    if (test(*staff)) return staff;
  return nullptr;
}

// Visits the drawn single parts in play order until visit answers true.
template <typename Visit>
void ForDrawnSingleParts(const TMuzData& data, Visit visit) {
  for (TSinglePartMuz* part = data.GetStartPartMuz()->FirstSingle(); part; part = part->NextSingleViaParent())
    if (part->IsEnabledPlayDraw() && visit(*part)) return;
}

template <typename Symbol, typename Step>
Symbol* FirstUnder(const TMuzData& data, TNoteStave* staff, int x, Step step) {
  Symbol* found = nullptr;
  ForDrawnSingleParts(data, [&](TSinglePartMuz& part) {
    TStaveSymbolIterator symbols(&part, staff);
    while (Symbol* symbol = step(symbols)) {
      // Distance 0 means x lies within the symbol; returning true also ends the walk over the
      // parts, so later overlapping symbols are not considered.
      if (symbol->XDistance(x) == 0) {
        found = symbol;
        return true;
      }
    }
    return false;
  });
  return found;
}

}  // namespace

TNoteStave* StaveAt(const TMuzData& data, int y) {
  return FirstDrawnStaff(data, [y](const TNoteStave& s) { return s.BandTop() <= y && y <= s.BandBottom(); });
}

// Integer division truncates towards zero, so the rounding 2 takes the sign of the distance. With
// MiddleY 100, y 98 to 102 gives 0, y 97 gives 5 / 5 = 1 and y 103 gives -5 / 5 = -1.
int HeightAt(const TNoteStave& staff, int y) {
  // Each step is 5 pixels; a point belongs to the nearer line or space.
  if (staff.MiddleY < y) return (staff.MiddleY - y - 2) / 5;
  return (staff.MiddleY - y + 2) / 5;
}

TMuzNote* NoteUnder(const TMuzData& data, TNoteStave* staff, int x) {
  return FirstUnder<TMuzNote>(data, staff, x, [](TStaveSymbolIterator& it) { return it.NextNote(); });
}

TRest* RestUnder(const TMuzData& data, TNoteStave* staff, int x) {
  return FirstUnder<TRest>(data, staff, x, [](TStaveSymbolIterator& it) { return it.NextRest(); });
}

TSymbolsAround SymbolsAround(const TMuzData& data, TNoteStave* staff, int x) {
  TSymbolsAround around;
  ForDrawnSingleParts(data, [&](TSinglePartMuz& part) {
    TStaveSymbolIterator symbols(&part, staff);
    while (TStaveSymbol* symbol = symbols.Next()) {
      if (symbol->IsLeftOfMiddle(x)) {
        around.After = symbol;
        return true;
      }
      // The result lives outside the visitor, so Before survives the change to the next part.
      around.Before = symbol;
    }
    return false;
  });
  return around;
}

TNoteStave* StaveBorderAt(const TMuzData& data, int y) {
  return FirstDrawnStaff(data, [y](const TNoteStave& s) {
    const int b = s.BandBottom();
    return b - 3 <= y && y <= b + 2;
  });
}

int ScrollChangeToShow(int low, int high, int size, double farFraction, double nearFraction) {
  const double far = farFraction * size;
  const double near = nearFraction * size;
  // The far end is tested first and wins when the stretch overruns both limits. With size 400 and
  // fractions 0.75 and 0.25, high 350 gives 50; otherwise low 60 gives -40.
  if (high > far) return static_cast<int>(high - far);
  if (low < near) return static_cast<int>(low - near);
  return 0;
}

TStaveScroll ScrollToStavePosition(const TMuzData& data, const TNoteStave* staff, int clientHeight) {
  // The staves are placed from 0 as a paint places them from its top.
  const TNotesReach reach = NotesBeyondStaves(data);
  double t = reach.Above;
  int middle = 0;
  TNoteStaveIterator staves(&data);
  // The walk goes on past the wanted staff because t must end at the bottom of the last one. With
  // Above 10, RoomUp 50 and RoomDown 40, the middles fall at 60 and 150; a client height of 200
  // then gives positions -40 and 50.
  while (TNoteStave* s = staves.NextEnabled()) {
    const int m = static_cast<int>(t + s->GetRoomUp().GetValue());
    if (s == staff) middle = m;
    t = static_cast<int>(m + s->GetRoomDown().GetValue());
  }
  TStaveScroll scroll;
  scroll.Position = middle - clientHeight / 2;
  scroll.MusicBottom = static_cast<int>(t) - scroll.Position + 80 + reach.Below;
  return scroll;
}
