// Splitting a single part in two at a time, and merging a single part into
// the one before it.
#include <cmath>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// The clef that opens the staff after a cut at t: the first clef of the
// staff at exactly t, else the nearest one before t.
TClef* ClefOpeningCut(TSinglePartMuz* part, TNoteStave* staff, double t) {
  TStaveSymbolIterator it(part, staff);
  it.PositionBefore(t);
  TClef* clef = it.NextClef();
  if (!clef || clef->GetPosition() != t) {
    it.PositionAt(t);
    clef = it.PrevClef();
  }
  MUZ_ASSERT(clef != nullptr);
  return clef;
}

// The upbeat of the part after a cut at t that keeps the bar lines where
// they were: the whole beats from t to the next bar line, none when t lies
// on a bar line.
int UpbeatAfterCut(const TMuzBar& bar, double t) {
  if (bar.BarStartAtOrBefore(t) == t) return 0;
  return static_cast<int>(std::floor((bar.NextBarStart(t) - t) * bar.GetBeatUnit()));
}

}  // namespace

TSinglePartMuz* TMuzData::SplitSinglePart(double t, TSinglePartMuz* part) {
  MUZ_ASSERT(part != nullptr && part->GetMuzBar() != nullptr);
  // A cut at the very start would leave the part without its initial clefs.
  if (!(t > 0.0)) return nullptr;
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

  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave()) {
    const TClef* inForce = ClefOpeningCut(part, staff, t);
    auto* clef = new TClef(this, inForce->GetClefKind(), inForce->GetAddOctaves(), 0.0, staff, 1, next);
    clef->SetKeySignature(inForce->GetKeySignature());
    next->InsertSymbol(clef);
  }

  part->WrapInConcat(next, true);
  part->CopySymbolsFrom(t, next, 0.0, true);
  part->DeleteSymbolsFrom(t);
  return next;
}

void TMuzData::MergeSingleParts(TSinglePartMuz* first, TSinglePartMuz* second, bool copyBar,
                                const unitValue& tempoStart, const unitValue& tempoEnd) {
  MUZ_ASSERT(first != nullptr && second != nullptr && first != second);
  MUZ_ASSERT(first->GetNearestLoopOrSelect() == second->GetNearestLoopOrSelect());
  MUZ_ASSERT(second->GetParent() != nullptr && second->GetParent()->GetPartMuzKind() == partMuzConcat);
  second->LeaveConcat();

  second->CopySymbolsFrom(0.0, first, first->GetSymbolsDuration(), false);
  first->SetTempoStart(tempoStart);
  first->SetTempoEnd(tempoEnd);
  if (copyBar) {
    TMuzBar* bar = first->GetMuzBar();
    bar->SetBeatsPerBar(second->GetMuzBar()->GetBeatsPerBar());
    bar->SetBeatUnit(second->GetMuzBar()->GetBeatUnit());
  }
}
