// The edits of the part tree that the Music Parts dialog and the window's
// split mode ask the music document for: filling the dialog's tree, cutting
// a single part, putting a new one beside a part, wrapping a part in a
// repeat or turns, and merging two single parts.
#include <algorithm>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzPartRules.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

bool TUnitMuz::FillStructureTree(TMusTreeNodeSink& sink) const {
  MuzData.AddStructureTreeNodes(sink, SelMusTreeItem);
  return SelMusTreeItem != nullptr;
}

namespace {

// The staves that are whole in the part (FindEditFault).
std::vector<TNoteStave*> WholeStaves(const TMuzData& data, const TSinglePartMuz* part) {
  std::vector<TNoteStave*> whole;
  TStaffFault fault;
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave())
    if (!FindEditFault(StaffStates(part, staff), fault)) whole.push_back(staff);
  return whole;
}

}  // namespace

bool TUnitMuz::SplitSinglePart(double t, TSinglePartMuz* part, bool checkOnly) {
  if (!MuzData.CanSplitSinglePart(t, part) || Busy()) return false;
  // The two parts take the part's place in a new sequence.
  if (!PartShapeFits(ShapeInPlaceOf(*part, SequenceShape(TPartShape(), TPartShape())), checkOnly)) return false;
  if (checkOnly) return true;
  // The symbols from t on move to the new part as copies: the originals go.
  std::vector<TStaveSymbol*> moving;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (s->GetPosition() >= t) moving.push_back(s);
  ForgetSymbols(moving);
  // Nothing sounds across the cut, so every staff that was whole is whole
  // in both parts. Should one not be, the cut is taken back: the net keeps
  // what the cut deletes of the part and puts it back.
  const std::vector<TNoteStave*> whole = WholeStaves(MuzData, part);
  const unitValue tempoEnd = part->GetTempoEnd();
  TMuzEditNet net(MuzData, part, MuzData.GetStartStave());
  TSinglePartMuz* next = MuzData.SplitSinglePart(t, part);
  if (!next) return false;
  const std::vector<TNoteStave*> wholeBefore = WholeStaves(MuzData, part);
  const std::vector<TNoteStave*> wholeAfter = WholeStaves(MuzData, next);
  for (TNoteStave* staff : whole)
    if (std::find(wholeBefore.begin(), wholeBefore.end(), staff) == wholeBefore.end() ||
        std::find(wholeAfter.begin(), wholeAfter.end(), staff) == wholeAfter.end()) {
      net.Restore();
      next->LeaveConcat();
      delete next;
      part->SetTempoEnd(tempoEnd);
      Redraw();
      return false;
    }
  SelMusTreeItem = part;
  NotifyPartTreeChanged();
  Edited(nullptr, false);
  return true;
}

TSinglePartMuz* TUnitMuz::InsertSinglePart(TPartMuz* part, bool after) {
  if (!part || !part->GetParent() || Busy()) return nullptr;
  if (!PartShapeFits(ShapeInPlaceOf(*part, SequenceShape(ShapeOfPart(*part), TPartShape())))) return nullptr;
  auto* single = new TSinglePartMuz(&MuzData, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(single, 4, 4, 0);
  single->AddClefsForAllStaves();
  part->WrapInConcat(single, after);
  SelMusTreeItem = single;
  Edited(nullptr, false);
  return single;
}

TPartMuz* TUnitMuz::WrapPart(TPartMuz* part, int partKind) {
  if (!part || !part->GetParent() || Busy()) return nullptr;
  if (partKind != partMuzLoop && partKind != partMuzSelect) return nullptr;
  const unitValue count = RepeatCountValue(2);
  const TPartShape inside = ShapeOfPart(*part);
  if (!PartShapeFits(ShapeInPlaceOf(
          *part, partKind == partMuzLoop ? RepeatShape(inside, count.GetValue()) : TurnsShape(inside))))
    return nullptr;
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  part->Detach(parent, link);
  TPartMuz* wrap = nullptr;
  if (partKind == partMuzLoop) {
    wrap = new TLoopPartMuz(&MuzData, part, count, PartTempoFactor(1.0), PartTempoFactor(1.0));
  } else {
    auto* turns = new TSelectPartMuz(&MuzData, part, PartTempoFactor(1.0), PartTempoFactor(1.0));
    turns->AddTurnItem(TurnCountValue(1), TurnPitchValue(0), PartTempoFactor(1.0));
    wrap = turns;
  }
  *link = wrap;
  wrap->SetParent(parent);
  SelMusTreeItem = wrap;
  Edited(nullptr, false);
  return wrap;
}

bool TUnitMuz::PartsDiffer(const TSinglePartMuz* first, const TSinglePartMuz* last) {
  return first->GetMuzBar()->IsNotEqual(*last->GetMuzBar()) || TempoFactorsDiffer(first, last);
}

bool TUnitMuz::TempoFactorsDiffer(const TSinglePartMuz* first, const TSinglePartMuz* last) {
  const double firstStart = first->GetTempoStart().GetValue();
  const double lastStart = last->GetTempoStart().GetValue();
  return firstStart != first->GetTempoEnd().GetValue() || lastStart != last->GetTempoEnd().GetValue() ||
         firstStart != lastStart;
}

bool TUnitMuz::MergeSingleParts(TSinglePartMuz* first, TSinglePartMuz* last, bool checkOnly) {
  if (!first || !last || first == last || !first->GetMuzBar() || !last->GetMuzBar() || Busy()) return false;
  // Only the single part that follows the first one in the same repeat or
  // turns, inside a concatenation, can join it.
  if (first->NextSingleViaParent() != last || first->GetNearestLoopOrSelect() != last->GetNearestLoopOrSelect())
    return false;
  if (!last->GetParent() || last->GetParent()->GetPartMuzKind() != partMuzConcat) return false;
  // The merged music is saved as the edits leave it: none of it beyond the
  // last place a music file takes. The bar and the tempo factors do not move it.
  if (!MuzData.MergeStaysInFile(first, last)) return false;
  if (checkOnly) return true;
  TMuzMergeChoice choice;
  choice.TempoStart = first->GetTempoStart();
  choice.TempoEnd = last->GetTempoEnd();
  if (PartsDiffer(first, last) && !MuzFrame().ChooseMerge(*this, first, last, choice)) return false;
  TNoteStave* staff = GetCurrentStave();
  MuzData.MergeSingleParts(first, last, choice.BarChoice == 1, choice.TempoStart, choice.TempoEnd);
  SelMusTreeItem = first;
  ForgetPart(last);
  delete last;
  KeepCurrentStaff(staff, first);
  Edited(nullptr, false);
  return true;
}
