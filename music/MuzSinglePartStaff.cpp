// What a single part does for one staff or one note group: rests in the
// gaps, the clefs of new staves, the stems of a note group, the clefs in
// force, and copying and cutting its symbols for splitting and merging.
#include <algorithm>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzEditNet.h"
#include "music/MuzPlaceTime.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// The rests that fill from `from` up to `to` bar by bar, each the longest
// that fits: each(position, length kind).
template <class Each>
void ForEachRestBetween(const TMuzBar& bar, double from, double to, Each each) {
  while (from < to) {
    const double gapEnd = std::min(to, bar.NextBarStart(from));
    for (int kind = 1; from < gapEnd && kind <= 64;) {
      const double length = 1.0 / kind;
      if (gapEnd - from >= length) {
        each(from, kind);
        from += length;
      } else {
        kind *= 2;
      }
    }
    // What is left is shorter than a 64th, which no note of the music
    // leaves: it stays open, and the fill goes on at the bar line or the
    // end instead of starting again.
    from = gapEnd;
  }
}

}  // namespace

void TSinglePartMuz::RestsBetween(TNoteStave* staff, double from, double to, TStaveSymbol* near) {
  MUZ_ASSERT(MuzBar != nullptr);
  ForEachRestBetween(*MuzBar, from, to, [&](double at, int kind) {
    InsertSymbolNear(new TRest(at, staff, kind, 0, 1, 0, this), near);
  });
}

double TSinglePartMuz::LastRestBetween(double from, double to) const {
  MUZ_ASSERT(MuzBar != nullptr);
  double last = TMuzData::kNothingPut;
  ForEachRestBetween(*MuzBar, from, to, [&](double at, int) { last = at; });
  return last;
}

void TSinglePartMuz::FillRests(TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  MUZ_ASSERT(MuzBar != nullptr);
  // Where the staff's last time group ends: the group lasts as long as its
  // shortest note or rest, and a longer voice sounds on over the groups
  // after it, so that is where the next group starts.
  double covered = 0.0;
  double groupAt = -1.0;
  double coveredBefore = 0.0;  // when the group at groupAt began
  double groupEnd = 0.0;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    if (s->GetNoteStave() != staff) continue;
    const double position = s->GetPosition();
    if (covered < position) {
      RestsBetween(staff, covered, position, s);
      covered = position;
    }
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (!t) continue;
    if (position != groupAt) {
      groupAt = position;
      coveredBefore = covered;
      groupEnd = position + t->GetLength();
    } else {
      groupEnd = std::min(groupEnd, position + t->GetLength());
    }
    covered = std::max(coveredBefore, groupEnd);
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
  // The group's notes of one staff at one Position change together, so that
  // a tuplet goes whole from one voice to the other; where the voice of the
  // stem does not take them (StemsFit) they keep their stem. Joining a voice
  // may shift later symbols, so the notes are gathered first.
  std::vector<std::vector<TMuzNote*>> units;
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    TMuzNote* note = AsNote(s);
    if (!note || note->GetNoteGroup() != noteGroup || note->GetDrawStick() == kind) continue;
    if (units.empty() || units.back().front()->GetPosition() != s->GetPosition() ||
        units.back().front()->GetNoteStave() != s->GetNoteStave())
      units.emplace_back();
    units.back().push_back(note);
  }
  std::vector<TNoteStave*> staves;
  for (const auto& unit : units)
    if (std::find(staves.begin(), staves.end(), unit.front()->GetNoteStave()) == staves.end())
      staves.push_back(unit.front()->GetNoteStave());
  for (TNoteStave* staff : staves) {
    // The whole staff is checked once at the end, and taken back if broken.
    TMuzEditNet net(*MuzData, this, staff);
    for (const auto& unit : units) {
      if (unit.front()->GetNoteStave() != staff || !MuzData->StemsFit(unit, kind)) continue;
      TPlaceTimeChange change(*MuzData, this, staff, unit.front()->GetPosition(), TPlaceTimeChange::timeEdit,
                              unit.front());
      for (TMuzNote* note : unit) MuzData->SetVoiceStem(note, kind);
      change.Settle();
    }
    if (!net.Holds()) net.Restore();
  }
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

void TSinglePartMuz::NumberClefsAt(const TNoteStave* staff, double position, TStaveSymbol* near) {
  std::vector<TClef*> clefs;
  for (TStaveSymbol* s = FirstSymbolAt(this, position, near); s && s->GetPosition() == position; s = s->GetNext())
    if (s->GetNoteStave() == staff && s->IsClef()) clefs.push_back(AsClef(s));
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

TClef* TSinglePartMuz::CopyClefTo(const TClef& clef, TSinglePartMuz* target, double position) {
  MUZ_ASSERT(target != nullptr);
  int volgnr = 1;
  for (TStaveSymbol* s = target->FirstSymbol; s && s->GetPosition() <= position; s = s->GetNext())
    if (s->IsClef() && s->GetNoteStave() == clef.GetNoteStave() && s->GetPosition() == position) ++volgnr;
  auto* copy = new TClef(clef.GetMuzData(), clef.GetClefKind(), clef.GetAddOctaves(), position, clef.GetNoteStave(),
                         volgnr, target);
  // A clef made anew would be all natural; the key goes with it.
  copy->SetKeySignature(clef.GetKeySignature());
  target->InsertSymbol(copy);
  return copy;
}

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
      if (clef->GetPosition() == from) {
        // Numbered among the clefs that stand at their new place already.
        if (!skipStartClefs) {
          CopyClefTo(*clef, target, position);
          startClefStaves.push_back(clef->GetNoteStave());
        }
        continue;
      }
      auto* newClef = new TClef(clef->GetMuzData(), clef->GetClefKind(), clef->GetAddOctaves(), position,
                                clef->GetNoteStave(), clef->GetVolgnr(), target);
      newClef->SetKeySignature(clef->GetKeySignature());
      copy = newClef;
    } else {
      copy = CopyOf(s, position, target);
    }
    // Copies arrive in time order, so each one lands near the one before.
    target->InsertSymbolNear(copy, lastCopy);
    lastCopy = copy;
  }
  // The clefs at the new place count from 1 in list order, whatever they
  // were numbered before.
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
