#include "music/MuzNotesReach.h"

#include <algorithm>

#include "foundation/Values/NumericAlg.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// Beyond its outermost head a note reaches, in pixels: on the stem's side
// to the beam line (35) and, in a tuplet, over the bracket and its number
// (54); on the other side, and without a stem, over the head with its
// articulation mark or accidental (16). A few pixels of air stay beyond.
constexpr int kStemSide = 35;
constexpr int kTupletStemSide = 54;
constexpr int kHeadSide = 16;
constexpr int kAir = 5;
// The music's bottom lies this far below the last band.
constexpr int kBottomMargin = 40;

// How far one staff's notes reach above and below its middle line, in
// pixels (a staff step is 5 pixels).
struct TStaffReach {
  bool Any = false;
  int Up = 0;
  int Down = 0;

  void Add(int up, int down) {
    Up = Any ? std::max(Up, up) : up;
    Down = Any ? std::max(Down, down) : down;
    Any = true;
  }
};

// The highest and lowest heads the note shows: its own, or the notes of its
// accord, spelt as the layout spells them (a flat key takes the step above a
// black key).
void HeadHeights(const TMuzNote& note, const TClef* clef, int& highest, int& lowest) {
  auto height = [clef](int pitch) { return clef ? clef->HeightOfPitch(pitch) : pitch; };
  if (note.GetAccord() == accordNone) {
    highest = lowest = height(note.GetPitch());
    return;
  }
  for (int k = 0; k < note.CountNotesInAccord(); ++k) {
    int step = 0;
    NoteShiftKind accidental = noteShiftNormal;
    note.SpellAccordNote(note.GetAccordNoteOffset(k), 0, step, accidental);
    highest = k == 0 ? height(step) + 1 : std::max(highest, height(step) + 1);
    lowest = k == 0 ? height(step) : std::min(lowest, height(step));
  }
}

void AddNote(const TMuzNote& note, const TClef* clef, TStaffReach& reach) {
  int highest = 0;
  int lowest = 0;
  HeadHeights(note, clef, highest, lowest);
  // Whole notes have no stem.
  const bool stem = note.GetFlagLength() >= 2;
  const int stemSide = note.GetMultiOol() > 1 ? kTupletStemSide : kStemSide;
  const bool up = note.GetDrawStick() != drawStickDown;
  const int above = stem && up ? stemSide : kHeadSide;
  const int below = stem && !up ? stemSide : kHeadSide;
  reach.Add(5 * highest + above + kAir, -5 * lowest + below + kAir);
}

// The reach of the staff's notes in every drawn single part, each under the
// clef in force for it.
TStaffReach ReachOf(const TMuzData& data, const TNoteStave* staff) {
  TStaffReach reach;
  for (TSinglePartMuz* part = data.GetStartPartMuz()->FirstSingle(); part; part = part->NextSingleViaParent()) {
    if (!part->IsEnabledPlayDraw()) continue;
    const TClef* clef = nullptr;
    for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
      if (s->GetNoteStave() != staff) continue;
      if (const TClef* c = AsClef(s)) clef = c;
      if (const TMuzNote* note = AsNote(s)) AddNote(*note, clef, reach);
    }
  }
  return reach;
}

}  // namespace

TNotesReach NotesBeyondStaves(const TMuzData& data) {
  const TNoteStave* first = nullptr;
  const TNoteStave* last = nullptr;
  for (const TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) {
      if (!first) first = s;
      last = s;
    }
  TNotesReach reach;
  if (!first) return reach;
  const TStaffReach top = ReachOf(data, first);
  const TStaffReach bottom = last == first ? top : ReachOf(data, last);
  if (top.Any) reach.Above = std::max(0, top.Up - TruncToInt(first->GetRoomUp().GetValue()));
  if (bottom.Any)
    reach.Below = std::max(0, bottom.Down - TruncToInt(last->GetRoomDown().GetValue()) - kBottomMargin);
  return reach;
}
