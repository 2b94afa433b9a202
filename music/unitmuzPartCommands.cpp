// The commands of the Music Parts dialog that change the tree of music
// parts: turn items, unwrapping and deleting parts, and moving a part along
// its level, into a neighbouring repeat or turns, or out of its enclosing one.
#include "music/MuzAssert.h"
#include "music/MuzPartRules.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzSoundJobs.h"

namespace {

bool IsAncestor(const TPartMuz* candidate, const TPartMuz* part) {
  for (const TPartMuz* p = part->GetParent(); p; p = p->GetParent())
    if (p == candidate) return true;
  return false;
}

bool IsWrapKind(const TPartMuz* part) {
  return part && (part->GetPartMuzKind() == partMuzLoop || part->GetPartMuzKind() == partMuzSelect);
}

TWrapPartMuz* AsWrap(TPartMuz* part) { return IsWrapKind(part) ? static_cast<TWrapPartMuz*>(part) : nullptr; }

}  // namespace

TPartMuz* TUnitMuz::PartBeside(TPartMuz* part, bool forward) {
  if (!part || !part->GetParent()) return nullptr;
  TPartMuz* other = forward ? part->NextPartViaParent() : part->PrevPartViaParent();
  // The last part inside a repeat hears of the repeat itself: that is no neighbour.
  if (!other || other == part || IsAncestor(other, part)) return nullptr;
  return other;
}

TCountSelectPartItem* TUnitMuz::AddTurn(TSelectPartMuz* turns) {
  if (!turns || Busy()) return nullptr;
  TCountSelectPartItem* item =
      turns->AddTurnItem(TurnCountValue(turns->GetMaxTurnCount() + 1), TurnPitchValue(0), PartTempoFactor(1.0));
  SelMusTreeItem = item;
  Edited(nullptr, false);
  return item;
}

bool TUnitMuz::DeleteTurnItem(TCountSelectPartItem* item) {
  if (!item || Busy()) return false;
  auto* turns = static_cast<TSelectPartMuz*>(item->GetOwner());
  if (SelMusTreeItem == item) SelMusTreeItem = nullptr;
  turns->DeleteTurn(static_cast<int>(item->GetCount().GetValue()));
  SelMusTreeItem = turns;
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::UnwrapPart(TPartMuz* part) {
  TWrapPartMuz* wrap = AsWrap(part);
  if (!wrap || !wrap->GetParent() || !wrap->GetChild() || Busy()) return false;
  TNoteStave* staff = GetCurrentStave();
  // Only the repeat's own markers go with it; the content keeps its selection.
  if (SelectedSymbol && SelectedSymbol->GetPartMuz() == wrap) SelectSymbol(nullptr);
  if (HotspotSymbol && HotspotSymbol->GetPartMuz() == wrap) HotspotSymbol = nullptr;
  TPartMuz* content = wrap->GetChild();
  TPartMuz* unused = nullptr;
  TPartMuz** childLink = nullptr;
  content->Detach(unused, childLink);
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  wrap->Detach(parent, link);
  *link = content;
  content->SetParent(parent);
  delete wrap;
  // A sequence has no node of its own in the dialog's tree: its first part is selected.
  while (content->GetPartMuzKind() == partMuzConcat) content = static_cast<TConcatPartMuz*>(content)->GetFirstPart();
  SelMusTreeItem = content;
  KeepCurrentStaff(staff, content);
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::DeleteSinglePart(TSinglePartMuz* part) {
  if (!part || Busy()) return false;
  // The highest part that goes: the single part with every repeat or turns
  // around it, up to the nearest sequence.
  TPartMuz* doomed = part;
  while (doomed->GetParent() && doomed->GetParent()->GetPartMuzKind() != partMuzConcat) doomed = doomed->GetParent();
  if (!doomed->GetParent() || doomed->GetPartMuzKind() == partMuzStart) return false;
  ForgetPart(doomed);
  doomed->LeaveConcat();
  delete doomed;
  SelMusTreeItem = nullptr;
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::MovePartAlong(TPartMuz* part, bool forward) {
  TPartMuz* other = PartBeside(part, forward);
  if (!other || Busy()) return false;
  // Each takes the other's place: neither holds the other.
  if (!PartShapeFits(ShapeInPlaceOf(*other, ShapeOfPart(*part))) ||
      !PartShapeFits(ShapeInPlaceOf(*part, ShapeOfPart(*other))))
    return false;
  TPartMuz* partParent = nullptr;
  TPartMuz** partLink = nullptr;
  part->Detach(partParent, partLink);
  TPartMuz* otherParent = nullptr;
  TPartMuz** otherLink = nullptr;
  other->Detach(otherParent, otherLink);
  *partLink = other;
  other->SetParent(partParent);
  *otherLink = part;
  part->SetParent(otherParent);
  SelMusTreeItem = part;
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::MovePartInto(TPartMuz* part, bool forward) {
  TWrapPartMuz* other = AsWrap(PartBeside(part, forward));
  if (!other || !other->GetChild() || Busy()) return false;
  // The part and the content of the other part form a sequence in its
  // place; the sequence the part leaves is gone by then, and with it a
  // level above the other part where it held that too.
  TPartMuz* content = other->GetChild();
  TPartShape moved = ShapeInPlaceOf(*content, SequenceShape(ShapeOfPart(*part), ShapeOfPart(*content)));
  if (IsAncestor(part->GetParent(), other)) --moved.Depth;
  if (!PartShapeFits(moved)) return false;
  part->LeaveConcat();
  TPartMuz* unused = nullptr;
  TPartMuz** link = nullptr;
  content->Detach(unused, link);
  auto* sequence = forward ? new TConcatPartMuz(&MuzData, part, content) : new TConcatPartMuz(&MuzData, content, part);
  *link = sequence;
  sequence->SetParent(other);
  SelMusTreeItem = part;
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::MovePartOut(TPartMuz* part, bool forward) {
  if (!part || !part->GetParent() || part->GetParent()->GetPartMuzKind() != partMuzConcat || Busy()) return false;
  TPartMuz* enclosing = part->GetNearestLoopOrSelect();
  if (!enclosing || !enclosing->GetParent()) return false;
  // The part's sequence goes first, then the enclosing part and the part
  // form a sequence in the enclosing part's place, unless the tree would
  // then be one the file cannot hold: the part goes back beside its partner.
  auto* sequence = static_cast<TConcatPartMuz*>(part->GetParent());
  const bool partFirst = sequence->GetFirstPart() == part;
  TPartMuz* partner = partFirst ? sequence->GetSecondPart() : sequence->GetFirstPart();
  part->LeaveConcat();
  if (!PartShapeFits(ShapeInPlaceOf(*enclosing, SequenceShape(ShapeOfPart(*enclosing), ShapeOfPart(*part))))) {
    partner->WrapInConcat(part, !partFirst);
    return false;
  }
  enclosing->WrapInConcat(part, forward);
  SelMusTreeItem = part;
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::SetPartEnabled(TPartMuz* part, bool enable) {
  if (!part || Busy()) return false;
  part->SetEnablePlayAndDraw(enable ? 1 : 0, this);
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::RunCreateSound(const TMuzSoundRequest& request) { return MuzSoundJobs().RunCreateSound(*this, request); }
