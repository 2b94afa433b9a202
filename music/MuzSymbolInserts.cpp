// Inserting clefs, notes and rests on a staff of a single part, before or
// after an anchor symbol or into its chord, and shifting the staff's later
// symbols so that its time groups stay contiguous (into a chord, as
// TPlaceTimeChange says).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzPlaceTime.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"

namespace {

bool IsInitialClef(const TStaveSymbol* s) {
  const TClef* clef = AsClef(s);
  return clef && clef->IsInitialClef();
}

bool IsShape(int noteLengthKind, int points, int multiOol, int posInOol) {
  std::string reason;
  return CheckTimeSymbolShape(noteLengthKind, points, multiOol, posInOol, reason);
}

// The clefs of the staff at exactly the position among the symbols before `from`.
int ClefsBefore(const TStaveSymbol* from, const TNoteStave* staff, double position) {
  int count = 0;
  for (const TStaveSymbol* s = from->GetPrev(); s && s->GetPosition() >= position; s = s->GetPrev())
    if (s->GetPosition() == position && s->GetNoteStave() == staff && s->IsClef()) ++count;
  return count;
}

// The first symbol of the staff that a new note or rest beside the anchor
// moves (ShiftForNewSymbol); everything of the staff from it on moves.
TStaveSymbol* FirstMovedByNewSymbol(TStaveSymbol* anchor, bool after, const TNoteStave* staff) {
  if (anchor->IsClef()) return after ? TSinglePartMuz::NextOnStave(staff, anchor) : anchor;
  if (after) return TSinglePartMuz::NextOnStave(staff, LastOfTimeGroup(anchor, staff));
  return FirstOfTimeGroup(anchor, staff);
}

// The written length of a new note or rest.
double NewLength(int noteLengthKind, int points) {
  TSymbolState shape;
  shape.LengthKind = static_cast<std::uint8_t>(noteLengthKind);
  shape.Points = static_cast<std::uint8_t>(points);
  return shape.Length();
}

}  // namespace

void TMuzData::ShiftStaffSymbols(TStaveSymbol* start, double dt, bool startAfter, TNoteStave* staff) {
  if (!start) return;
  if (!staff) staff = start->GetNoteStave();
  if (!staff || dt == 0.0) return;
  std::vector<TStaveSymbol*> moving;
  for (TStaveSymbol* s = startAfter ? start->GetNext() : start; s; s = s->GetNext())
    if (s->GetNoteStave() == staff) moving.push_back(s);
  // Moving earlier the symbols go from the first on, moving later from the
  // last back, so that none overtakes one that has not moved yet.
  auto move = [dt](TStaveSymbol* s) {
    s->SetPosition(s->GetPosition() + dt);
    s->GetSinglePartMuz()->MoveSymbol(s);
  };
  if (dt < 0.0) {
    // Clefs that come to a Position where clefs of the staff stay were
    // behind those (they came from later): they are numbered on after them.
    std::vector<std::pair<TClef*, int>> renumbered;
    for (TStaveSymbol* s : moving)
      if (TClef* clef = AsClef(s)) {
        const int staying = ClefsBefore(moving.front(), staff, s->GetPosition() + dt);
        if (staying > 0) renumbered.emplace_back(clef, clef->GetVolgnr() + staying);
      }
    for (auto& [clef, volgnr] : renumbered) clef->SetVolgnr(volgnr);
    for (TStaveSymbol* s : moving) move(s);
  } else {
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) move(*it);
  }
  // A Position whose clefs went apart (the start fell between them) or came
  // together counts its clefs from 1 again, at the old place and the new.
  for (TStaveSymbol* s : moving)
    if (s->IsClef()) {
      s->GetSinglePartMuz()->NumberClefsAt(staff, s->GetPosition() - dt);
      s->GetSinglePartMuz()->NumberClefsAt(staff, s->GetPosition());
    }
}

void TMuzData::ShiftStaffAfter(TSinglePartMuz* part, TNoteStave* staff, double t, double dt, TStaveSymbol* near) {
  if (dt != 0.0) ShiftStaffSymbols(FirstStaffSymbolAfter(part, staff, t, near), dt, false, staff);
}

// A new note or rest before a note or rest shifts that symbol's whole time
// group (its chord mates may stand in front of it in the list), one after it
// shifts what follows the whole group; around a clef the clef is the border.
// This moves symbols outside TPlaceTimeChange, and it may: the new symbol
// starts a time group of its own at the border of two groups, and all of
// the staff from that border on moves later alike by its length, so every
// time group, tuplet and voice after it keeps its shape and its times among
// the others. What sounds across the border from before it keeps sounding
// (a voice may then rest a while); the new note's own voice may not sound
// across the border (InsertNote refuses that).
void TMuzData::ShiftForNewSymbol(TStaveSymbol* anchor, bool after, double dt, TNoteStave* staff) {
  ShiftStaffSymbols(FirstMovedByNewSymbol(anchor, after, staff), dt, false, staff);
}

bool TMuzData::InsertClef(TNoteStave* staff, TStaveSymbol* anchor, int place, int clefKind, TClef*& clef,
                          bool checkOnly) {
  clef = nullptr;
  MUZ_ASSERT(anchor != nullptr && anchor->GetSinglePartMuz() != nullptr);
  if (!staff) staff = anchor->GetNoteStave();
  TSinglePartMuz* part = anchor->GetSinglePartMuz();
  const bool after = place == muzPlaceAfter;
  double position = anchor->GetPosition();
  if (after) position += ShortestLengthAt(position, part, staff, nullptr, anchor);
  TClef* anchorClef = AsClef(anchor);
  // The clefs of the staff at the new clef's Position are numbered in list
  // order: next to a clef anchor the new one takes its number (or the one
  // after it) and those from the anchor (or after it) on count on; behind a
  // time group it comes first among the clefs there; in front of a note or
  // rest last, so that it is the clef in force for it.
  int volgnr = 1;
  TStaveSymbol* renumberFrom = nullptr;
  if (anchorClef && position == anchor->GetPosition()) {
    volgnr = after ? anchorClef->GetVolgnr() + 1 : anchorClef->GetVolgnr();
    renumberFrom = after ? anchor->GetNext() : anchor;
  } else if (position == anchor->GetPosition()) {
    for (TStaveSymbol* s = FirstAtPositionOf(anchor); s && s->GetPosition() == position; s = s->GetNext())
      if (s->GetNoteStave() == staff && s->IsClef()) ++volgnr;
  } else {
    renumberFrom = FirstSymbolAt(part, position, anchor);
  }
  // Nothing moves: the clef itself stands where a music file takes it.
  if (!StaysInFile(part, staff, 0.0, position)) return false;
  if (checkOnly) return true;
  std::vector<TClef*> renumbered;
  for (TStaveSymbol* s = renumberFrom; s && s->GetPosition() == position; s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsClef()) renumbered.push_back(AsClef(s));
  int number = volgnr;
  for (TClef* c : renumbered) {
    c->SetVolgnr(++number);
    part->MoveSymbol(c);  // numbers order the clefs of every staff at one Position
  }
  clef = new TClef(this, clefKind, 0, position, staff, volgnr, part);
  part->InsertSymbolNear(clef, anchor);
  return true;
}

bool TMuzData::PlaceOfNewTimeSymbol(TNoteStave* staff, TStaveSymbol* anchor, int place, double length,
                                    double& position) const {
  if (place == muzPlaceBefore && IsInitialClef(anchor)) return false;
  position = anchor->GetPosition();
  if (const TStaveTimeSymbol* t = AsTimeSymbol(anchor)) {
    // A tuplet takes new symbols only before its first or after its last member.
    if (place == muzPlaceBefore && t->GetPosInOol() != 0) return false;
    if (place == muzPlaceAfter && t->GetPosInOol() != t->GetMultiOol() - 1) return false;
    if (place == muzPlaceAfter) position += ShortestLengthAt(position, anchor->GetSinglePartMuz(), staff, nullptr, anchor);
  }
  // The new symbol and what it pushes stay where a music file takes them.
  const bool endMoves = FirstMovedByNewSymbol(anchor, place == muzPlaceAfter, staff) != nullptr;
  return StaysInFile(anchor->GetSinglePartMuz(), staff, endMoves ? length : 0.0, position);
}

bool TMuzData::InsertNote(TNoteStave* staff, TStaveSymbol* anchor, int place, int pitch, int step,
                          NoteShiftKind noteShift, int noteLengthKind, int points, NoteArtKind noteArt,
                          DrawStickKind drawStick, AccordKind accord, Accord4Kind accord4Kind, int accordShiftCount,
                          TNoteGroup* noteGroup, TMuzNote*& note, bool checkOnly) {
  note = nullptr;
  if (!anchor || !staff || !noteGroup || !anchor->GetSinglePartMuz()) return false;
  if (pitch < kMinPitch || pitch > kMaxPitch) return false;
  if (place == muzPlaceChord)
    return AddToChord(staff, anchor, pitch, step, noteShift, noteLengthKind, points, noteArt, drawStick, accord,
                      accord4Kind, accordShiftCount, noteGroup, note, checkOnly);
  if (place != muzPlaceBefore && place != muzPlaceAfter) return false;
  if (!IsShape(noteLengthKind, points, 1, 0)) return false;
  double position = 0.0;
  if (!PlaceOfNewTimeSymbol(staff, anchor, place, NewLength(noteLengthKind, points), position)) return false;
  TSinglePartMuz* part = anchor->GetSinglePartMuz();
  // The note's voice may not still sound where it starts; an automatic stem
  // takes the voice that does not (the layout of the staff chooses it).
  auto sounds = [&](DrawStickKind stem) { return VoiceSoundsAcross(part, staff, position, stem, anchor); };
  if (drawStick == drawStickAuto ? sounds(drawStickUp) && sounds(drawStickDown) : sounds(drawStick)) return false;
  if (checkOnly) return true;
  if (noteShift == noteShiftNone) noteShift = AccidentalInForce(pitch, position, 0, part, staff, anchor);
  note = new TMuzNote(this, noteGroup, noteLengthKind, points, position, pitch, staff, noteShift, 1, 0, noteArt, part,
                      drawStick, accord, accord4Kind, accordShiftCount);
  ShiftForNewSymbol(anchor, place == muzPlaceAfter, note->GetLength(), staff);
  part->InsertSymbolNear(note, anchor);
  if (drawStick == drawStickAuto) part->RelayoutStave(staff);
  return true;
}

bool TMuzData::AddToChord(TNoteStave* staff, TStaveSymbol* anchor, int pitch, int step, NoteShiftKind noteShift,
                          int noteLengthKind, int points, NoteArtKind noteArt, DrawStickKind drawStick,
                          AccordKind accord, Accord4Kind accord4Kind, int accordShiftCount, TNoteGroup* noteGroup,
                          TMuzNote*& note, bool checkOnly) {
  TStaveTimeSymbol* place = AsTimeSymbol(anchor);
  if (!place) return false;
  TSinglePartMuz* part = anchor->GetSinglePartMuz();
  const double t = place->GetPosition();
  TMuzNote* chordNote = AsNote(anchor);
  // Two heads of one pitch at most in a chord, and none beside an accord.
  if (chordNote && (CountNotesAtPitch(pitch, chordNote) >= 2 || chordNote->GetAccord() != accordNone)) return false;
  TVoiceNote voice;
  std::vector<TSymbolState> placed;
  if (!ComputeVoiceValues(place, pitch, step, drawStick, noteLengthKind, points, noteArt, false, voice, &placed))
    return false;
  // What the note pushes or leaves behind it stays where a music file takes it.
  if (!TPlaceTime(*this, part, staff, t, TPlaceTime::timeEdit, anchor).StaysInFile(placed)) return false;
  if (checkOnly) return true;
  TPlaceTimeChange change(*this, part, staff, t, TPlaceTimeChange::timeEdit, anchor);
  if (chordNote) {
    if (noteShift == noteShiftNone) noteShift = AccidentalInForce(pitch, t, voice.PosInOol, part, staff, anchor);
    note = new TMuzNote(this, noteGroup, voice.LengthKind, voice.Points, t, pitch, staff, noteShift, voice.MultiOol,
                        voice.PosInOol, voice.Art, part, voice.Stem, accordNone, accord4None, 0);
    part->InsertSymbolNear(note, anchor);
  } else {
    // In place of a rest the note sounds what the key and the bar give, and
    // is played as the voice it joins is; a voice of its own plays normally.
    noteShift = AccidentalInForce(pitch, t, voice.PosInOol, part, staff, anchor);
    note = new TMuzNote(this, noteGroup, voice.LengthKind, voice.Points, t, pitch, staff, noteShift, voice.MultiOol,
                        voice.PosInOol, voice.Joins ? voice.Art : noteArtNormal, part, voice.Stem, accord, accord4Kind,
                        accordShiftCount);
    part->InsertSymbolNear(note, anchor);
    if (voice.RestGoes) part->DeleteSymbol(anchor);
  }
  change.Settle();
  return true;
}

bool TMuzData::InsertRest(TNoteStave* staff, TStaveSymbol* anchor, int place, int noteLengthKind, int points,
                          TRest*& rest, bool checkOnly) {
  rest = nullptr;
  if (!anchor || !anchor->GetSinglePartMuz()) return false;
  if (!staff) staff = anchor->GetNoteStave();
  if (!IsShape(noteLengthKind, points, 1, 0)) return false;
  // Every place but "after" puts the rest at the anchor's own Position.
  const int where = place == muzPlaceAfter ? muzPlaceAfter : muzPlaceBefore;
  double position = 0.0;
  if (!PlaceOfNewTimeSymbol(staff, anchor, where, NewLength(noteLengthKind, points), position)) return false;
  if (checkOnly) return true;
  TSinglePartMuz* part = anchor->GetSinglePartMuz();
  rest = new TRest(position, staff, noteLengthKind, points, 1, 0, part);
  ShiftForNewSymbol(anchor, where == muzPlaceAfter, rest->GetLength(), staff);
  part->InsertSymbolNear(rest, anchor);
  return true;
}
