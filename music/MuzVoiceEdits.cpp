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

void TMuzData::SetVoiceLength(TStaveTimeSymbol* symbol, int noteLengthKind, int points) {
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  TNoteStave* staff = symbol->GetNoteStave();
  TPlaceTimeChange change(*this, part, staff, symbol->GetPosition());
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

void TMuzData::SetTupletLength(TNoteStave* staff, TSinglePartMuz* part, double t, int multiOol, int noteLengthKind,
                               int points) {
  TPlaceTimeChange change(*this, part, staff, t);
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t), staff))
    if (s->GetMultiOol() == multiOol) s->SetLength(noteLengthKind, points);
  change.Settle();
}

TRest* TMuzData::NoteToRest(TMuzNote* note) {
  TSinglePartMuz* part = note->GetSinglePartMuz();
  TNoteStave* staff = note->GetNoteStave();
  const double t = note->GetPosition();
  const int posInOol = note->GetPosInOol();
  const int multiOol = note->GetMultiOol();
  const int noteLengthKind = note->GetNoteLengthKind();
  const int points = note->GetPoints();
  const double length = note->GetLength();
  const DrawStickKind stem = note->GetDrawStick();
  TPlaceTimeChange change(*this, part, staff, t);
  for (TMuzNote* n : NotesAtPlaceOf(note))
    if (n->GetDrawStick() == stem) part->DeleteSymbol(n);
  const std::vector<TMuzNote*> staying = NotesAtPlaceFrom(FirstSymbolAt(part, t), staff, posInOol);
  TRest* rest = nullptr;
  if (staying.empty() || staying.back()->GetLength() > length) {
    rest = new TRest(t, staff, noteLengthKind, points, multiOol, posInOol, part);
    part->InsertSymbol(rest);
  }
  change.Settle();
  return rest;
}

bool TMuzData::RestToNote(TRest* rest, DrawStickKind& stem, TMuzNote*& note, bool checkOnly) {
  note = nullptr;
  TSinglePartMuz* part = rest->GetSinglePartMuz();
  TNoteStave* staff = rest->GetNoteStave();
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  const TClef* clef = rest->FindClefAtOrBefore(staff);
  if (!group || !clef) return false;
  const double t = rest->GetPosition();
  DrawStickKind voiceStem = stem;
  int noteLengthKind = rest->GetNoteLengthKind();
  int points = rest->GetPoints();
  NoteArtKind noteArt = noteArtNormal;
  if (!ComputeVoiceValues(part, staff, t, rest->GetPosInOol(), 0, voiceStem, noteLengthKind, points, noteArt))
    return false;
  std::string reason;
  if (!CheckTimeSymbolShape(noteLengthKind, points, rest->GetMultiOol(), rest->GetPosInOol(), reason)) return false;
  // The voice it joins holds no second note of that pitch.
  const int pitch = clef->PitchOfHeight(0);
  for (const TMuzNote* voice : NotesAtPlaceFrom(FirstSymbolAt(part, t), staff, rest->GetPosInOol()))
    if (voice->GetDrawStick() == voiceStem && voice->GetPitch() == pitch) return false;
  stem = voiceStem;
  if (checkOnly) return true;
  TPlaceTimeChange change(*this, part, staff, t);
  note = new TMuzNote(this, group, noteLengthKind, points, t, pitch, staff, noteShiftNormal,
                      rest->GetMultiOol(), rest->GetPosInOol(), noteArt, part, voiceStem, accordNone,
                      accord4None, 0);
  part->InsertSymbol(note);
  part->DeleteSymbol(rest);
  change.Settle();
  return true;
}

void TMuzData::SetVoiceStem(TMuzNote* note, DrawStickKind stem) {
  MUZ_ASSERT(stem == drawStickUp || stem == drawStickDown);
  TSinglePartMuz* part = note->GetSinglePartMuz();
  TNoteStave* staff = note->GetNoteStave();
  TPlaceTimeChange change(*this, part, staff, note->GetPosition());
  for (const TMuzNote* voice : NotesAtPlaceOf(note)) {
    if (voice == note || voice->GetDrawStick() != stem || voice->GetMultiOol() != note->GetMultiOol()) continue;
    note->SetLength(voice->GetNoteLengthKind(), voice->GetPoints());
    note->SetNoteArt(voice->GetNoteArt());
    break;
  }
  note->SetDrawStickKind(stem);
  change.Settle();
}

void TMuzData::SetVoiceArticulation(TMuzNote* note, NoteArtKind noteArt) {
  const DrawStickKind stem = note->GetDrawStick();
  for (TMuzNote* voice : NotesAtPlaceOf(note))
    if (voice->GetDrawStick() == stem) voice->SetNoteArt(noteArt);
}
