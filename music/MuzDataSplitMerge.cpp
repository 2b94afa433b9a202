// Splitting a single part in two at a time, and merging a single part into
// the one before it.
#include <cmath>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// The clefs that open the staff after a cut at t: the clefs of the staff at
// exactly t, else the one in force before t. Every single part opens each
// staff with a clef, so there always is one.
std::vector<TClef*> ClefsOpeningCut(TSinglePartMuz* part, TNoteStave* staff, double t) {
  std::vector<TClef*> clefs;
  TClef* before = nullptr;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s && s->GetPosition() <= t; s = s->GetNext()) {
    TClef* clef = AsClef(s);
    if (!clef || s->GetNoteStave() != staff) continue;
    if (s->GetPosition() == t)
      clefs.push_back(clef);
    else
      before = clef;
  }
  if (clefs.empty()) clefs.push_back(before);
  MUZ_ASSERT(clefs.front() != nullptr);
  return clefs;
}

bool SameClef(const TClef& a, const TClef& b) {
  return a.GetClefKind() == b.GetClefKind() && a.GetAddOctaves() == b.GetAddOctaves() &&
         a.GetKeySignature() == b.GetKeySignature();
}

// Whether a merge copies a clef that opens a staff of the second part (at
// its start) to the first part's end: all but the first of them, and that
// one unless it only repeats the clef in force there (as the one a split
// gives the part after the cut).
bool MergeKeepsOpeningClef(const TClef& clef, bool firstOfStaff, const TClef* inForce) {
  return !(firstOfStaff && inForce && SameClef(clef, *inForce));
}

// The upbeat of the part after a cut at t that keeps the bar lines where
// they were: the whole beats from t to the next bar line, none when t lies
// on a bar line.
int UpbeatAfterCut(const TMuzBar& bar, double t) {
  if (bar.BarStartAtOrBefore(t) == t) return 0;
  return static_cast<int>(std::floor((bar.NextBarStart(t) - t) * bar.GetBeatUnit()));
}

}  // namespace

bool TMuzData::CanSplitSinglePart(double t, const TSinglePartMuz* part) const {
  // A cut at the very start would leave the part without its initial clefs;
  // a cut through a note or rest would change the music.
  return part && part->GetMuzBar() && t > 0.0 && !SoundsAcross(part, nullptr, t);
}

// The cut moves symbols outside TPlaceTimeChange, and may: no note or rest
// of any staff sounds across it, so every time group (a tuplet with it),
// voice and note lies wholly on one side; what follows keeps its times
// among itself, from the new part's start on, behind the clefs in force.
TSinglePartMuz* TMuzData::SplitSinglePart(double t, TSinglePartMuz* part) {
  MUZ_ASSERT(part != nullptr && part->GetMuzBar() != nullptr);
  if (!CanSplitSinglePart(t, part)) return nullptr;
  const double duration = part->GetSymbolsDuration();
  const double tempoStart = part->GetTempoStart().GetValue();
  const double tempoEnd = part->GetTempoEnd().GetValue();
  const double tempoAtCut =
      duration > 0.0 ? tempoStart + (t / duration) * (tempoEnd - tempoStart) : (tempoStart + tempoEnd) / 2.0;

  const unitValue oldTempoEnd = part->GetTempoEnd();
  unitValue cutTempo = part->GetTempoEnd();
  cutTempo.SetValue(tempoAtCut);
  part->SetTempoEnd(cutTempo);
  auto* next = new TSinglePartMuz(this, PartTempoFactor(tempoAtCut), oldTempoEnd);
  const TMuzBar* bar = part->GetMuzBar();
  new TMuzBar(next, bar->GetBeatUnit(), bar->GetBeatsPerBar(), UpbeatAfterCut(*bar, t));

  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave())
    for (const TClef* clef : ClefsOpeningCut(part, staff, t)) TSinglePartMuz::CopyClefTo(*clef, next, 0.0);

  part->WrapInConcat(next, true);
  part->CopySymbolsFrom(t, next, 0.0, true);
  part->DeleteSymbolsFrom(t);
  return next;
}

bool TMuzData::MergeStaysInFile(const TSinglePartMuz* first, const TSinglePartMuz* second) const {
  // Each symbol of the second part that the merge keeps lands its Position
  // behind the first part's end; the rests it fills lie before them.
  const double end = first->GetSymbolsDuration();
  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave()) {
    double latest = kNothingPut;
    const TStaveSymbol* last = LastStaffSymbol(second, staff);
    if (last && (last->GetPosition() > 0.0 || !last->IsClef())) {
      latest = end + last->GetPosition();
    } else {
      const TClef* inForce = first->ClefInForceAt(end, staff);
      bool opening = true;
      for (TStaveSymbol* s = second->GetFirstSymbol(); s && s->GetPosition() == 0.0; s = s->GetNext()) {
        const TClef* clef = AsClef(s);
        if (!clef || s->GetNoteStave() != staff) continue;
        if (MergeKeepsOpeningClef(*clef, opening, inForce)) latest = end;
        opening = false;
      }
    }
    if (!StaysInFile(first, staff, 0.0, latest)) return false;
  }
  return true;
}

// The merge moves symbols outside TPlaceTimeChange, and may: the second
// part's symbols keep their times among themselves behind the first part's
// end, past which no note or rest of the first part sounds (its duration is
// their latest end); a staff that ends earlier rests up to there. So each
// staff's time groups follow each other, and every tuplet, voice and note
// keeps its shape.
void TMuzData::MergeSingleParts(TSinglePartMuz* first, TSinglePartMuz* second, bool copyBar,
                                const unitValue& tempoStart, const unitValue& tempoEnd) {
  MUZ_ASSERT(first != nullptr && second != nullptr && first != second);
  MUZ_ASSERT(first->GetNearestLoopOrSelect() == second->GetNearestLoopOrSelect());
  MUZ_ASSERT(second->GetParent() != nullptr && second->GetParent()->GetPartMuzKind() == partMuzConcat);
  second->LeaveConcat();

  const double end = first->GetSymbolsDuration();
  second->CopySymbolsFrom(0.0, first, end, true);
  // The clefs that open the second part's staves stand where it begins; the
  // first of them goes when it only repeats the clef in force there (as the
  // one a split gives the part after the cut).
  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave()) {
    const TClef* inForce = first->ClefInForceAt(end, staff);
    bool opening = true;
    for (TStaveSymbol* s = second->GetFirstSymbol(); s && s->GetPosition() == 0.0; s = s->GetNext()) {
      const TClef* clef = AsClef(s);
      if (!clef || s->GetNoteStave() != staff) continue;
      if (MergeKeepsOpeningClef(*clef, opening, inForce)) TSinglePartMuz::CopyClefTo(*clef, first, end);
      opening = false;
    }
    // A staff that ended before the first part's longest one rests up to
    // where the second part's music begins.
    first->FillRests(staff);
  }
  first->SetTempoStart(tempoStart);
  first->SetTempoEnd(tempoEnd);
  if (copyBar) {
    TMuzBar* bar = first->GetMuzBar();
    bar->SetBeatsPerBar(second->GetMuzBar()->GetBeatsPerBar());
    bar->SetBeatUnit(second->GetMuzBar()->GetBeatUnit());
  }
}
