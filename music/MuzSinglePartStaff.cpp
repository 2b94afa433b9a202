// What a single part does for one staff or one note group: rests in the
// gaps, the clefs of new staves, the stems of a note group, the clefs in
// force, and copying and cutting its symbols for splitting and merging.
#include <algorithm>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

void TSinglePartMuz::FillRests(TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  MUZ_ASSERT(MuzBar != nullptr);
  double covered = 0.0;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    if (s->GetNoteStave() != staff) continue;
    const double position = s->GetPosition();
    while (covered < position) {
      const double gapEnd = std::min(position, MuzBar->NextBarStart(covered));
      for (int kind = 1; covered < gapEnd && kind < 64;) {
        const double length = 1.0 / kind;
        if (gapEnd - covered >= length) {
          InsertSymbolNear(new TRest(covered, staff, kind, 0, 1, 0, this), s);
          covered += length;
        } else {
          kind *= 2;
        }
      }
      // What is left is shorter than a 32nd: it stays open, and the fill
      // goes on at the bar line or the symbol instead of starting again.
      covered = gapEnd;
    }
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s)) covered = std::max(covered, position + t->GetLength());
  }
}

void TSinglePartMuz::AddClef(TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  InsertSymbol(new TClef(MuzData, clefKindG, 0, 0.0, staff, 1, this));
}

void TSinglePartMuz::AddClefsForAllStaves() {
  for (TNoteStave* staff = MuzData->GetStartStave(); staff; staff = staff->GetNextStave()) AddClef(staff);
}

bool TSinglePartMuz::HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const {
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    const TMuzNote* note = AsNote(s);
    if (note && note->GetNoteGroup() == noteGroup && note->GetDrawStick() != kind) return true;
  }
  return false;
}

void TSinglePartMuz::SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) {
  MUZ_ASSERT(kind == drawStickUp || kind == drawStickDown);
  // Joining a voice may shift later symbols, so the notes are gathered first.
  std::vector<TMuzNote*> notes;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    TMuzNote* note = AsNote(s);
    if (note && note->GetNoteGroup() == noteGroup && note->GetDrawStick() != kind) notes.push_back(note);
  }
  for (TMuzNote* note : notes) MuzData->SetVoiceStem(note, kind);
}

int TSinglePartMuz::CountClefsAtStart(const TNoteStave* staff) const {
  int count = 0;
  for (TStaveSymbol* s = FirstSymbol; s && s->GetPosition() == 0.0; s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsClef()) ++count;
  return count;
}

TClef* TSinglePartMuz::ClefInForceAt(double time, const TNoteStave* staff) const {
  TClef* clef = nullptr;
  for (TStaveSymbol* s = FirstSymbol; s && s->GetPosition() <= time; s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsClef()) clef = AsClef(s);
  return clef;
}

void TSinglePartMuz::NumberClefsAt(const TNoteStave* staff, double position) {
  std::vector<TClef*> clefs;
  for (TStaveSymbol* s = FirstSymbol; s && s->GetPosition() <= position; s = s->GetNext())
    if (s->GetPosition() == position && s->GetNoteStave() == staff && s->IsClef()) clefs.push_back(AsClef(s));
  int number = 0;
  for (TClef* clef : clefs) {
    clef->SetVolgnr(++number);
    MoveSymbol(clef);  // numbers order the clefs of every staff at one Position
  }
}

namespace {

TStaveSymbol* CopyOf(const TStaveSymbol* s, double position, TSinglePartMuz* target) {
  TNoteStave* staff = s->GetNoteStave();
  if (const TMuzNote* n = AsNote(s))
    return new TMuzNote(n->GetMuzData(), n->GetNoteGroup(), n->GetNoteLengthKind(), n->GetPoints(), position,
                        n->GetPitch(), staff, n->GetNoteShift(), n->GetMultiOol(), n->GetPosInOol(), n->GetNoteArt(),
                        target, n->GetDrawStick(), n->GetAccord(), n->GetAccord4Kind(), n->GetAccordShiftCount());
  const TStaveTimeSymbol* r = AsTimeSymbol(s);
  return new TRest(position, staff, r->GetNoteLengthKind(), r->GetPoints(), r->GetMultiOol(), r->GetPosInOol(),
                   target);
}

}  // namespace

void TSinglePartMuz::CopySymbolsFrom(double from, TSinglePartMuz* target, double targetTime,
                                     bool skipStartClefs) const {
  MUZ_ASSERT(target != nullptr && target != this);
  TStaveSymbol* s = FirstSymbol;
  while (s && s->GetPosition() < from) s = s->GetNext();
  TStaveSymbol* lastCopy = nullptr;
  std::vector<const TNoteStave*> startClefStaves;
  for (; s; s = s->GetNext()) {
    const double position = targetTime + (s->GetPosition() - from);
    TStaveSymbol* copy;
    if (const TClef* clef = AsClef(s)) {
      const bool atStart = clef->GetPosition() == from;
      if (atStart && skipStartClefs) continue;
      int volgnr = clef->GetVolgnr();
      if (atStart) {
        const TClef* before = target->ClefInForceAt(position, clef->GetNoteStave());
        volgnr = before ? before->GetVolgnr() + 1 : 1;
        startClefStaves.push_back(clef->GetNoteStave());
      }
      auto* newClef = new TClef(clef->GetMuzData(), clef->GetClefKind(), clef->GetAddOctaves(), position,
                                clef->GetNoteStave(), volgnr, target);
      // A clef made anew would be all natural; the key goes with it.
      newClef->SetKeySignature(clef->GetKeySignature());
      copy = newClef;
    } else {
      copy = CopyOf(s, position, target);
    }
    // Copies arrive in time order, so each one lands near the one before.
    target->InsertSymbolNear(copy, lastCopy);
    lastCopy = copy;
  }
  // A clef in force before the new place may stand earlier: the numbers at
  // the place count from 1 again.
  for (const TNoteStave* staff : startClefStaves) target->NumberClefsAt(staff, targetTime);
}

void TSinglePartMuz::DeleteSymbolsFrom(double from) {
  TStaveSymbol* s = FirstSymbol;
  while (s && s->GetPosition() < from) s = s->GetNext();
  while (s) {
    TStaveSymbol* next = s->GetNext();
    DeleteSymbol(s);
    s = next;
  }
}
