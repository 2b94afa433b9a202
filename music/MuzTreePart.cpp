/*
 * Gives the parts of the music tree their shared behaviour: parent links, the enabled state,
 * volume factors, and the splicing of concatenations into and out of the tree. Questions about
 * neighbours climb through Parent with the asking part passed along, so that the parent knows
 * where the question came from. Structural edits start with Detach, which leaves an empty place in
 * the parent for the caller to fill. The four volume lists belong to the part and are treated
 * alike when note groups are bound or removed.
 */
#include "music/MuzTreePart.h"

#include "music/MuzAssert.h"
#include "music/MuzDocument.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"

unitValue PartTempoFactor(double factor) { return unitValue(GHDFactor, factor, EHPerc, VDPositiveNotZero); }

TPartMuz::TPartMuz(TMuzData* muzData, const unitValue& tempoStart, const unitValue& tempoEnd)
    : MuzData(muzData), TempoStart(tempoStart), TempoEnd(tempoEnd) {}

TPartMuz::~TPartMuz() {
  TSelectPartItemVolFactors::DeleteList(InputVolumeFactorStart);
  TSelectPartItemVolFactors::DeleteList(InputVolumeFactorEnd);
  TSelectPartItemVolFactors::DeleteList(OutputVolumeFactorStart);
  TSelectPartItemVolFactors::DeleteList(OutputVolumeFactorEnd);
}

void TPartMuz::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) { BindOwnLists(noteGroupIndex, noteGroup); }

// The defaults for a count are neutral: a factor of 1.0 changes nothing when multiplied in, and
// the player names stay untouched.
double TPartMuz::GetTempoFactorAtCount(int) const { return 1.0; }

void TPartMuz::GetPlayerAtCount(int, const TNoteGroup*, std::string&, std::string&) const {}

double TPartMuz::GetInputVolumeFactorAtCount(int, const TNoteGroup*) const { return 1.0; }

double TPartMuz::GetOutputVolumeFactorAtCount(int, const TNoteGroup*) const { return 1.0; }

void TPartMuz::SetPlayForced(std::uint8_t forced) { PlayForced = forced; }

void TPartMuz::Detach(TPartMuz*& parent, TPartMuz**& parentLink) {
  MUZ_ASSERT(Parent != nullptr);
  parent = Parent;
  // The link is the address of the parent's own child pointer, so a replacement can be written
  // through it later. It has to be looked up while the parent still holds this part.
  parentLink = Parent->GetChildLink(this);
  *parentLink = nullptr;
  Parent = nullptr;
}

void TPartMuz::StaveRemoved(const TNoteStave* staff) { DropStaffFromOwnLists(staff); }

void TPartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) { DropFromOwnLists(noteGroup); }

void TPartMuz::AdvancePosition(double&) const {}

void TPartMuz::CheckParentLinks(const TPartMuz* caller) const { MUZ_ASSERT(Parent == caller); }

TLoopPartMuz* TPartMuz::GetEnclosingLoop() {
  // The climb ends at a part that overrides this method, as a repeat does by answering itself.
  MUZ_ASSERT(Parent != nullptr);
  return Parent->GetEnclosingLoop();
}

bool TPartMuz::IsEnabledPlayDraw() const {
  // Forcing wins before any ancestor is looked at. A forced parent counts as enabled, but a child
  // with its own flag off stays disabled unless it is forced too.
  if (PlayForced) return true;
  if (Parent) return Parent->IsEnabledPlayDraw() && EnablePlayAndDraw;
  return EnablePlayAndDraw != 0;
}

void TPartMuz::SetEnablePlayAndDraw(std::uint8_t enable, TMuzDocument* document) {
  // The flag is stored first, so that the document judges its selection by the new state.
  EnablePlayAndDraw = enable;
  if (document) document->DropSelectionIfDisabled();
}

TSinglePartMuz* TPartMuz::NextSingleViaParent() {
  MUZ_ASSERT(Parent != nullptr);
  return Parent->NextSingle(this);
}

TSinglePartMuz* TPartMuz::PrevSingleViaParent() {
  MUZ_ASSERT(Parent != nullptr);
  return Parent->PrevSingle(this);
}

TPartMuz* TPartMuz::NextPartViaParent() { return Parent ? Parent->NextPart(this) : nullptr; }

TPartMuz* TPartMuz::PrevPartViaParent() { return Parent ? Parent->PrevPart(this) : nullptr; }

TPartMuz* TPartMuz::GetNearestLoopOrSelect() const {
  // Only concatenations are skipped; if the first other ancestor is the root, the answer is null.
  TPartMuz* p = Parent;
  while (p && p->GetPartMuzKind() == partMuzConcat) p = p->Parent;
  if (p && (p->GetPartMuzKind() == partMuzLoop || p->GetPartMuzKind() == partMuzSelect)) return p;
  return nullptr;
}

unitValue TPartMuz::GetInputVolumeFactorStart(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, InputVolumeFactorStart);
}
unitValue TPartMuz::GetInputVolumeFactorEnd(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, InputVolumeFactorEnd);
}
unitValue TPartMuz::GetOutputVolumeFactorStart(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, OutputVolumeFactorStart);
}
unitValue TPartMuz::GetOutputVolumeFactorEnd(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, OutputVolumeFactorEnd);
}
void TPartMuz::SetInputVolumeFactorStart(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, InputVolumeFactorStart);
}
void TPartMuz::SetInputVolumeFactorEnd(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, InputVolumeFactorEnd);
}
void TPartMuz::SetOutputVolumeFactorStart(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, OutputVolumeFactorStart);
}
void TPartMuz::SetOutputVolumeFactorEnd(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, OutputVolumeFactorEnd);
}

// Returns a reference to the head pointer itself, so that assigning to the result replaces the
// part's list.
TSelectPartItemVolFactors*& TPartMuz::VolumeFactorList(PartVolumeList which) {
  switch (which) {
    case partInputVolumeStart: return InputVolumeFactorStart;
    case partInputVolumeEnd: return InputVolumeFactorEnd;
    case partOutputVolumeStart: return OutputVolumeFactorStart;
    default: return OutputVolumeFactorEnd;
  }
}

TConcatPartMuz* TPartMuz::WrapInConcat(TPartMuz* other, bool thisFirst) {
  MUZ_ASSERT(other != nullptr && other->Parent == nullptr);
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  // Detaching comes before the constructor, which makes the new concatenation the Parent of both
  // parts; afterwards the old parent could no longer be found from here. The link stays usable
  // because it points into the old parent.
  Detach(parent, link);
  TConcatPartMuz* concat = thisFirst ? new TConcatPartMuz(MuzData, this, other) : new TConcatPartMuz(MuzData, other, this);
  concat->Parent = parent;
  *link = concat;
  return concat;
}

void TPartMuz::LeaveConcat() {
  MUZ_ASSERT(Parent != nullptr && Parent->GetPartMuzKind() == partMuzConcat);
  // Kept in a local because Detach clears Parent. For a repeat holding the concatenation of A and
  // B, A.LeaveConcat() empties A's place, Dissolve puts B directly under the repeat, and the
  // delete then reaches neither part. A ends up without a parent, for the caller to place or
  // delete.
  auto* concat = static_cast<TConcatPartMuz*>(Parent);
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  Detach(parent, link);
  concat->Dissolve();
  delete concat;
}

void TPartMuz::BindOwnLists(int noteGroupIndex, TNoteGroup* noteGroup) {
  for (TSelectPartItemVolFactors* list :
       {InputVolumeFactorStart, InputVolumeFactorEnd, OutputVolumeFactorStart, OutputVolumeFactorEnd})
    TSelectPartItemVolFactors::Bind(list, noteGroupIndex, noteGroup);
}

void TPartMuz::DropFromOwnLists(const TNoteGroup* noteGroup) {
  MUZ_ASSERT(noteGroup != nullptr);
  // The heads are taken by address because removing an entry can change which one comes first.
  for (TSelectPartItemVolFactors** list :
       {&InputVolumeFactorStart, &InputVolumeFactorEnd, &OutputVolumeFactorStart, &OutputVolumeFactorEnd})
    *list = TSelectPartItemVolFactors::Remove(*list, noteGroup);
}

void TPartMuz::DropStaffFromOwnLists(const TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  // Walks the staff's own chain of note groups, so the staff and its groups must still exist when
  // this runs.
  for (const TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext())
    DropFromOwnLists(group);
}

void TPartMuz::AssertAskerIsParent(const TPartMuz* asker) const { MUZ_ASSERT(asker == Parent); }
