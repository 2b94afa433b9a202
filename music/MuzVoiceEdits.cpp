// Lengths, stems and articulation of voices, and turning notes into rests
// and back. How each change moves the staff is TPlaceTimeChange's to say.
#include <string>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzPlaceTime.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"

// Edits the lengths, stems and articulation of voices and swaps notes for rests on a staff. An
// edit that can alter time builds a TPlaceTimeChange before it touches any symbol and calls Settle
// after its last change, so new edits must keep that order. A voice here is the notes of one stem
// at a place, while a tuplet is picked out by its count, with 1 meaning plain. The note and rest
// conversions delete and insert symbols, and the tuplet check decides whether a member left
// without a note must get a rest.
void TMuzData::SetVoiceLength(TStaveTimeSymbol* symbol, int noteLengthKind, int points) {
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  TNoteStave* staff = symbol->GetNoteStave();
  TPlaceTimeChange change(*this, part, staff, symbol->GetPosition(), TPlaceTimeChange::timeEdit, symbol);
  if (const TMuzNote* note = AsNote(symbol)) {
    for (TStaveTimeSymbol* s : TimeGroupFrom(FirstAtPositionOf(symbol), staff)) {
      const TMuzNote* other = AsNote(s);
      if (other && other->GetDrawStick() == note->GetDrawStick() && other->GetMultiOol() == 1)
        s->SetLength(noteLengthKind, points);
    }
  } else {
    symbol->SetLength(noteLengthKind, points);
  }
  change.Settle();
}

// The length goes to notes and rests of the count alike, whatever their stem, so the tuplet's
// voices stay equal in length.
void TMuzData::SetTupletLength(TNoteStave* staff, TSinglePartMuz* part, double t, int multiOol, int noteLengthKind,
                               int points, TStaveSymbol* near) {
  TPlaceTimeChange change(*this, part, staff, t, TPlaceTimeChange::timeEdit, near);
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t, near), staff))
    if (s->GetMultiOol() == multiOol) s->SetLength(noteLengthKind, points);
  change.Settle();
}

bool TMuzData::TupletMemberNeedsRest(TSinglePartMuz* part, TNoteStave* staff, double t, int multiOol, int posInOol,
                                     TStaveSymbol* near) const {
  std::vector<TSymbolState> group;
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t, near), staff)) group.push_back(TSymbolState::Of(s));
  return TupletMemberNeedsRest(group, t, multiOol, posInOol);
}

// Example: the up voice has notes at members 0 and 1, the down voice only at 0. Asked about member
// 1 with no rest there, both voices are marked but only up is at the member, so the answer is
// true.
bool TMuzData::TupletMemberNeedsRest(const std::vector<TSymbolState>& states, double t, int multiOol, int posInOol) {
  // Whole in every voice that takes part in it: each such voice has a note
  // at the member, or a rest stands there for those that have not.
  bool noted = false;
  // Indexed by Stem, so a stem value must stay within 0 to 2.
  bool voices[3] = {false, false, false};
  bool atMember[3] = {false, false, false};
  for (const TSymbolState& s : states) {
    if (s.IsClef() || s.Position != t || s.MultiOol != multiOol) continue;
    // One rest at the member serves all voices, so the search can end here.
    if (s.PosInOol == posInOol && s.IsRest()) return false;
    if (s.IsNote()) {
      voices[s.Stem] = true;
      if (s.PosInOol == posInOol) {
        atMember[s.Stem] = true;
        noted = true;
      }
    }
  }
  // Matters when the tuplet has no notes left: the loop below would then find no voice and answer
  // false.
  if (!noted) return true;
  for (int stem = 0; stem < 3; ++stem)
    if (voices[stem] && !atMember[stem]) return true;
  return false;
}

TRest* TMuzData::NoteToRest(TMuzNote* note) {
  // The values are read before the loop below, which deletes the notes of this stem.
  TSinglePartMuz* part = note->GetSinglePartMuz();
  TNoteStave* staff = note->GetNoteStave();
  const double t = note->GetPosition();
  const int posInOol = note->GetPosInOol();
  const int multiOol = note->GetMultiOol();
  const int noteLengthKind = note->GetNoteLengthKind();
  const int points = note->GetPoints();
  const double length = note->GetLength();
  const DrawStickKind stem = note->GetDrawStick();
  TPlaceTimeChange change(*this, part, staff, t, TPlaceTimeChange::timeEdit, note);
  TStaveSymbol* before = LastSymbolBefore(part, t, note);
  TStaveSymbol* near = before ? before : part->GetFirstSymbol();
  for (TMuzNote* n : NotesAtPlaceOf(note))
    if (n->GetDrawStick() == stem) part->DeleteSymbol(n);
  bool needsRest = false;
  if (multiOol > 1) {
    // A tuplet keeps every member in each of its voices.
    needsRest = TupletMemberNeedsRest(part, staff, t, multiOol, posInOol, near);
  } else {
    // The place keeps its time unless a note of another voice stays there
    // that is not longer.
    const std::vector<TMuzNote*> staying = NotesAtPlaceFrom(FirstSymbolAt(part, t, near), staff, posInOol);
    // With a removed length of 1.0, a staying note of 2.0 calls for a rest, while one of 1.0 or
    // 0.5 does not. The empty test must come first, as back() needs an element.
    needsRest = staying.empty() || staying.back()->GetLength() > length;
  }
  TRest* rest = nullptr;
  if (needsRest) {
    rest = new TRest(t, staff, noteLengthKind, points, multiOol, posInOol, part);
    part->InsertSymbolNear(rest, near);
  }
  change.Settle();
  // Null means that the place needed no rest.
  return rest;
}

// With checkOnly the music stays as it is, but stem and values are still filled in. On failure
// note is null and stem keeps its value.
bool TMuzData::RestToNote(TRest* rest, DrawStickKind& stem, TMuzNote*& note, bool checkOnly, TVoiceNote* values) {
  note = nullptr;
  TSinglePartMuz* part = rest->GetSinglePartMuz();
  TNoteStave* staff = rest->GetNoteStave();
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  const TClef* clef = rest->FindClefAtOrBefore(staff);
  if (!group || !clef) return false;
  const double t = rest->GetPosition();
  const int pitch = clef->PitchOfHeight(0);
  TVoiceNote voice;
  // The true lets the note replace a plain rest whatever their lengths; a tuplet rest goes only if
  // the place stays whole without it.
  if (!ComputeVoiceValues(rest, pitch, 0, stem, rest->GetNoteLengthKind(), rest->GetPoints(), noteArtNormal, true,
                          voice))
    return false;
  stem = voice.Stem;
  if (values) *values = voice;
  if (checkOnly) return true;
  TPlaceTimeChange change(*this, part, staff, t, TPlaceTimeChange::timeEdit, rest);
  note = new TMuzNote(this, group, voice.LengthKind, voice.Points, t, pitch, staff, noteShiftNormal, voice.MultiOol,
                      voice.PosInOol, voice.Joins ? voice.Art : noteArtNormal, part, voice.Stem, accordNone,
                      accord4None, 0);
  // The rest marks where the note is inserted, so it may be deleted only afterwards.
  part->InsertSymbolNear(note, rest);
  if (voice.RestGoes) part->DeleteSymbol(rest);
  change.Settle();
  return true;
}

void TMuzData::SetVoiceStem(TMuzNote* note, DrawStickKind stem) {
  MUZ_ASSERT(stem == drawStickUp || stem == drawStickDown);
  TSinglePartMuz* part = note->GetSinglePartMuz();
  TNoteStave* staff = note->GetNoteStave();
  TPlaceTimeChange change(*this, part, staff, note->GetPosition(), TPlaceTimeChange::timeEdit, note);
  for (const TMuzNote* voice : NotesAtPlaceOf(note)) {
    // A voice with another tuplet count is passed over, since its length would not suit this note.
    // With no match the note keeps its own length and articulation.
    if (voice == note || voice->GetDrawStick() != stem || voice->GetMultiOol() != note->GetMultiOol()) continue;
    note->SetLength(voice->GetNoteLengthKind(), voice->GetPoints());
    note->SetNoteArt(voice->GetNoteArt());
    break;
  }
  note->SetDrawStickKind(stem);
  change.Settle();
}

// Notes of the other stem keep their articulation. No length changes and no symbol comes or goes,
// so nothing has to settle.
void TMuzData::SetVoiceArticulation(TMuzNote* note, NoteArtKind noteArt) {
  const DrawStickKind stem = note->GetDrawStick();
  for (TMuzNote* voice : NotesAtPlaceOf(note))
    if (voice->GetDrawStick() == stem) voice->SetNoteArt(noteArt);
}
