// What the symbol edits and the commands ask about one staff of a single
// part, and the symbols a music file creates.
#include <algorithm>
#include <string>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"

// ---- Created from a file ----
// Each symbol goes straight into its single part, which also works while
// the reader still holds the part outside the tree.

TMuzNote* TMuzData::CreateNote(TNoteStave* staff, double position, int noteLengthKind, int points, int pitch,
                               TNoteGroup* noteGroup, NoteShiftKind noteShift, int multiOol, int posInOol,
                               NoteArtKind noteArt, TSinglePartMuz* part, DrawStickKind drawStick, AccordKind accord,
                               Accord4Kind accord4Kind, int accordShiftCount, TStaveSymbol* near) {
  MUZ_ASSERT(part != nullptr && points >= 0 && position >= 0.0);
  auto* note = new TMuzNote(this, noteGroup, noteLengthKind, points, position, pitch, staff, noteShift, multiOol,
                            posInOol, noteArt, part, drawStick, accord, accord4Kind, accordShiftCount);
  part->InsertSymbolNear(note, near);
  return note;
}

TClef* TMuzData::CreateClef(TNoteStave* staff, double position, int addOctaves, int clefKind, int volgnr,
                            TSinglePartMuz* part, TStaveSymbol* near) {
  MUZ_ASSERT(part != nullptr && position >= 0.0);
  auto* clef = new TClef(this, clefKind, addOctaves, position, staff, volgnr, part);
  part->InsertSymbolNear(clef, near);
  return clef;
}

TRest* TMuzData::CreateRest(TNoteStave* staff, double position, int noteLengthKind, int points, int multiOol,
                            int posInOol, TSinglePartMuz* part, TStaveSymbol* near) {
  MUZ_ASSERT(part != nullptr && points >= 0 && position >= 0.0);
  auto* rest = new TRest(position, staff, noteLengthKind, points, multiOol, posInOol, part);
  part->InsertSymbolNear(rest, near);
  return rest;
}

// ---- Questions ----
// Each starts at the symbol it is given, else where the part's own searches
// start (TSinglePartMuz::StartNear), and looks no further than the place
// and what can sound into it.

double TMuzData::ShortestLengthAt(double t, TSinglePartMuz* part, const TNoteStave* staff, const TStaveSymbol* except,
                                  TStaveSymbol* near) const {
  double shortest = 0.0;
  for (const TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t, near), staff))
    if (s != except && (shortest == 0.0 || s->GetLength() < shortest)) shortest = s->GetLength();
  return shortest;
}

NoteShiftKind TMuzData::AccidentalInForce(int pitch, double t, int posInOol, TSinglePartMuz* part, TNoteStave* staff,
                                          TStaveSymbol* near) const {
  MUZ_ASSERT(part->GetMuzBar() != nullptr);
  const TMuzBar* bar = part->GetMuzBar();
  const double barStart = bar->BarStartAtOrBefore(t);
  // Back from the place: the clefs at t and the members before it count.
  TStaveSymbol* from = FirstSymbolFrom(part, t, near);
  while (from && from->GetPosition() == t &&
         (from->IsClef() || static_cast<TStaveTimeSymbol*>(from)->GetPosInOol() < posInOol))
    from = from->GetNext();
  for (TStaveSymbol* s = from ? from->GetPrev() : part->GetLastSymbol(); s; s = s->GetPrev()) {
    if (s->GetNoteStave() != staff) continue;
    if (const TClef* clef = AsClef(s)) return clef->GetKeyNoteShift(clef->HeightOfPitch(pitch));
    const TMuzNote* note = AsNote(s);
    if (note && (note->GetPitch() - pitch) % 7 == 0 && bar->BarStartAtOrBefore(note->GetPosition()) == barStart)
      return note->GetNoteShift();
  }
  return noteShiftNormal;
}

int TMuzData::CountNotesAtPitch(int pitch, TMuzNote* note) const {
  int count = 0;
  for (const TMuzNote* n : NotesAtPlaceOf(note))
    if (n->GetPitch() == pitch) ++count;
  return count;
}

bool TMuzData::VoiceHasPitch(TMuzNote* note, int pitch, DrawStickKind stem) const {
  for (const TMuzNote* n : NotesAtPlaceOf(note))
    if (n != note && n->GetDrawStick() == stem && n->GetPitch() == pitch) return true;
  return false;
}

bool TMuzData::IsAloneAtPlace(TMuzNote* note) const { return NotesAtPlaceOf(note).size() == 1; }

bool TMuzData::StaysInFile(const TSinglePartMuz* part, const TNoteStave* staff, double endShift, double latest) const {
  if (const TStaveSymbol* last = LastStaffSymbol(part, staff))
    latest = std::max(latest, last->GetPosition() + endShift);
  return latest == kNothingPut || PositionInFile(latest);
}

bool TMuzData::SoundsAcross(const TSinglePartMuz* part, const TNoteStave* staff, double t, TStaveSymbol* near) const {
  for (const TStaveSymbol* s = LastSymbolBefore(part, t, near); s && s->GetPosition() > t - kLongestTimeSymbol;
       s = s->GetPrev()) {
    const TStaveTimeSymbol* time = AsTimeSymbol(s);
    if (time && (!staff || s->GetNoteStave() == staff) && s->GetPosition() + time->GetLength() > t) return true;
  }
  return false;
}

bool TMuzData::VoiceSoundsAcross(const TSinglePartMuz* part, const TNoteStave* staff, double t, DrawStickKind stem,
                                 TStaveSymbol* near) const {
  for (const TStaveSymbol* s = LastSymbolBefore(part, t, near); s && s->GetPosition() > t - kLongestTimeSymbol;
       s = s->GetPrev()) {
    // A voice that takes part in a tuplet holds all of its time: where it has
    // no note a rest of the tuplet stands in for it.
    const TMuzNote* note = AsNote(s);
    if (note && s->GetNoteStave() == staff && note->GetDrawStick() == stem && s->GetPosition() < t &&
        s->GetPosition() + note->GetLength() > t)
      return true;
  }
  return false;
}

bool TMuzData::NextFreePitchUp(TMuzNote* note, int& pitch) const {
  for (int p = note->GetPitch() + 1; p <= kMaxPitch; ++p)
    if (CountNotesAtPitch(p, note) <= 1 && !VoiceHasPitch(note, p, note->GetDrawStick())) {
      pitch = p;
      return true;
    }
  return false;
}

bool TMuzData::NextFreePitchDown(TMuzNote* note, int& pitch) const {
  for (int p = note->GetPitch() - 1; p >= kMinPitch; --p)
    if (CountNotesAtPitch(p, note) <= 1 && !VoiceHasPitch(note, p, note->GetDrawStick())) {
      pitch = p;
      return true;
    }
  return false;
}

bool TMuzData::HasNoteBeforeNextClef(const TClef* clef) const {
  for (const TStaveSymbol* s = clef->GetNext(); s; s = s->GetNext()) {
    if (s->GetNoteStave() != clef->GetNoteStave()) continue;
    if (s->IsClef()) return false;
    if (s->IsNote()) return true;
  }
  return false;
}
