/*
 * Implements the parts of the music tree that hold a single child: a loop, a selection by turns,
 * and the root. The shared base owns the child and passes binding, removal notices and symbol
 * edits down to it, while walks over single parts may also pass through it upwards. Loop and
 * selection differ mainly in how they use the pass count: the loop generates counts for its child,
 * and the selection looks them up in its chain of turn items. The root closes the tree, so upward
 * walks end there.
 */
#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzTreeNodeSink.h"
#include "music/MuzTreePart.h"

// ---- TWrapPartMuz ----

TWrapPartMuz::TWrapPartMuz(TMuzData* muzData, TPartMuz* child, const unitValue& tempoStart,
                           const unitValue& tempoEnd)
    : TPartMuz(muzData, tempoStart, tempoEnd), Child(child) {
  // The link back is needed as soon as the part is in use: the single-part walk recognises its
  // direction by comparing the asker with Parent and Child.
  if (Child) Child->SetParent(this);
}

// The wrapper owns its child, so a child that is to outlive it must first be taken out of Child.
TWrapPartMuz::~TWrapPartMuz() { delete Child; }

// Binds this part's own lists before descending, so a parent is bound before everything below it.
// The root and the selection do not use this helper, because the one has no lists to bind and the
// other has turn items as well.
void TWrapPartMuz::BindOwnListsAndChild(int noteGroupIndex, TNoteGroup* noteGroup) {
  BindOwnLists(noteGroupIndex, noteGroup);
  if (Child) Child->BindNoteGroup(noteGroupIndex, noteGroup);
}

void TWrapPartMuz::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  BindOwnListsAndChild(noteGroupIndex, noteGroup);
}

void TWrapPartMuz::StaveRemoved(const TNoteStave* staff) {
  TPartMuz::StaveRemoved(staff);
  if (Child) Child->StaveRemoved(staff);
}

void TWrapPartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TPartMuz::NoteGroupRemoved(noteGroup);
  if (Child) Child->NoteGroupRemoved(noteGroup);
}

TStaveSymbol* TWrapPartMuz::GetFirstSymbol() const { return Child ? Child->GetFirstSymbol() : nullptr; }

TStaveSymbol* TWrapPartMuz::GetFirstEnabledSymbol() const {
  return Child ? Child->GetFirstEnabledSymbol() : nullptr;
}

void TWrapPartMuz::InsertSymbol(TStaveSymbol* symbol) {
  if (Child) Child->InsertSymbol(symbol);
}

// Without a child there is nothing to delete and the answer is false, which looks the same to the
// caller as a child that refused.
bool TWrapPartMuz::DeleteSymbol(TStaveSymbol* symbol) { return Child && Child->DeleteSymbol(symbol); }

void TWrapPartMuz::MoveSymbol(TStaveSymbol* symbol) {
  if (Child) Child->MoveSymbol(symbol);
}

void TWrapPartMuz::FillRests(TNoteStave* staff) {
  if (Child) Child->FillRests(staff);
}

void TWrapPartMuz::AddClef(TNoteStave* staff) {
  if (Child) Child->AddClef(staff);
}

bool TWrapPartMuz::HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const {
  return Child && Child->HasStemsOtherThan(kind, noteGroup);
}

void TWrapPartMuz::SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) {
  if (Child) Child->SetStems(kind, noteGroup);
}

void TWrapPartMuz::RelayoutStave(TNoteStave* staff) {
  if (Child) Child->RelayoutStave(staff);
}

void TWrapPartMuz::CheckParentLinks(const TPartMuz* caller) const {
  TPartMuz::CheckParentLinks(caller);
  if (Child) Child->CheckParentLinks(this);
}

// One routine serves both directions, with the step given as a member pointer. A question from the
// parent goes down into the child; one from the child goes up to the parent. Either way this part
// passes itself as the new asker, since the receiver knows only its direct neighbours. For a loop
// directly under the root, a question from the loop's child reaches the root and comes back null.
// The loop's count plays no role, so a walk meets its parts once.
TSinglePartMuz* TWrapPartMuz::PassSingle(TSinglePartMuz* (TPartMuz::*ask)(const TPartMuz*), const TPartMuz* asker) {
  if (asker == Parent) return (Child->*ask)(this);
  MUZ_ASSERT(asker == Child && Parent != nullptr);
  return (Parent->*ask)(this);
}

TSinglePartMuz* TWrapPartMuz::NextSingle(const TPartMuz* asker) { return PassSingle(&TPartMuz::NextSingle, asker); }

TSinglePartMuz* TWrapPartMuz::PrevSingle(const TPartMuz* asker) { return PassSingle(&TPartMuz::PrevSingle, asker); }

TSinglePartMuz* TWrapPartMuz::FirstSingle() { return Child ? Child->FirstSingle() : nullptr; }

TSinglePartMuz* TWrapPartMuz::LastSingle() { return Child ? Child->LastSingle() : nullptr; }

// Next and previous get the same answer, the wrapper itself; the asker only has to be a direct
// neighbour.
TPartMuz* TWrapPartMuz::AnswerSelf(const TPartMuz* asker) {
  MUZ_ASSERT(asker == Parent || asker == Child);
  return this;
}

// Returns the address of the owning pointer, not its value, so that the caller can rewrite the
// link in place.
TPartMuz** TWrapPartMuz::GetChildLink(const TPartMuz* child) {
  MUZ_ASSERT(child == Child);
  return &Child;
}

// ---- TLoopPartMuz ----

TLoopPartMuz::TLoopPartMuz(TMuzData* muzData, TPartMuz* loopPart, const unitValue& count,
                           const unitValue& tempoStart, const unitValue& tempoEnd)
    : TWrapPartMuz(muzData, loopPart, tempoStart, tempoEnd),
      Count(count),
      LeftLoopSymbol(new TLoopPartSymbol(this, loopSideStart)),
      RightLoopSymbol(new TLoopPartSymbol(this, loopSideEnd)) {}

// Frees just the two loop symbols; the base destructor runs afterwards and deletes the child.
TLoopPartMuz::~TLoopPartMuz() {
  delete LeftLoopSymbol;
  delete RightLoopSymbol;
}

std::string TLoopPartMuz::GetTreeViewLabel() const {
  return PartLabel.empty() ? "repeat " + Count.ToText(-1, true) : PartLabel;
}

void TLoopPartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                         const TMusTreeItem* selected) {
  // The node must exist before the child is visited, because the child's nodes hang under it. Its
  // expanded state is set last, when those nodes are present.
  TMusTreeNode* node = sink.AddNode(parent, GetTreeViewLabel(), this, musTreeImageRepeat);
  if (selected == this) sink.SelectNode(node);
  if (Child) Child->AddStructureTreeNodes(sink, node, selected);
  sink.SetExpanded(node, Expanded != 0);
}

TPartMuz* TLoopPartMuz::NextPart(const TPartMuz* asker) { return AnswerSelf(asker); }

TPartMuz* TLoopPartMuz::PrevPart(const TPartMuz* asker) { return AnswerSelf(asker); }

// The incoming count is ignored: a loop starts again at 1 for its child, also when nested in
// another loop. Passes are summed one by one because they can differ in length. With Count 3 and a
// child that lasts 4 on pass 2 alone, the sum is 0 + 4 + 0 = 4. A Count below 1 gives 0.
double TLoopPartMuz::GetDuration(int) const {
  if (!IsEnabledPlayDraw() || !Child) return 0.0;
  double duration = 0.0;
  for (int i = 1; i <= Count.GetValue(); ++i) duration += Child->GetDuration(i);
  return duration;
}

// ---- TSelectPartMuz ----

TSelectPartMuz::TSelectPartMuz(TMuzData* muzData, TPartMuz* selectPart, const unitValue& tempoStart,
                               const unitValue& tempoEnd)
    : TWrapPartMuz(muzData, selectPart, tempoStart, tempoEnd), SelectPartItems(new TStartSelectPartItem(this)) {}

TSelectPartMuz::~TSelectPartMuz() { DeleteChain<TSelectPartItem>(SelectPartItems, &TSelectPartItem::GetNext); }

// The constructor always creates a start item, so the chain has a head even when there are no
// turns, and callers need no test for an empty list.
TStartSelectPartItem* TSelectPartMuz::Items() const {
  MUZ_ASSERT(SelectPartItems != nullptr);
  return SelectPartItems;
}

std::string TSelectPartMuz::GetTreeViewLabel() const {
  return PartLabel.empty() ? std::string("turns") : PartLabel;
}

void TSelectPartMuz::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  BindOwnLists(noteGroupIndex, noteGroup);
  // Turn items hold data per note group too, so they are bound along with the part's own lists.
  Items()->BindNoteGroup(noteGroupIndex, noteGroup);
  if (Child) Child->BindNoteGroup(noteGroupIndex, noteGroup);
}

// The factor 1.0 leaves the tempo unchanged; it is the answer when the child is missing or
// disabled, or when the items report no tempo for this count.
double TSelectPartMuz::GetTempoFactorAtCount(int count) const {
  unitValue tempo;
  if (Child && Child->IsEnabledPlayDraw() && Items()->GetTempoFactorAtCount(tempo, count)) return tempo.GetValue();
  return 1.0;
}

void TSelectPartMuz::GetPlayerAtCount(int count, const TNoteGroup* noteGroup, std::string& playerSet,
                                      std::string& player) const {
  Items()->GetPlayerAtCount(playerSet, player, count, noteGroup);
}

double TSelectPartMuz::GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  return Items()->GetInputVolumeFactorAtCount(count, noteGroup);
}

double TSelectPartMuz::GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  return Items()->GetOutputVolumeFactorAtCount(count, noteGroup);
}

void TSelectPartMuz::StaveRemoved(const TNoteStave* staff) {
  TPartMuz::StaveRemoved(staff);
  // The items are told about note groups, not staves, so the removal is spelled out group by
  // group. The staff must therefore still have its chain of groups when this is called.
  for (const TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext())
    Items()->NoteGroupRemoved(group);
  if (Child) Child->StaveRemoved(staff);
}

void TSelectPartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TPartMuz::NoteGroupRemoved(noteGroup);
  Items()->NoteGroupRemoved(noteGroup);
  if (Child) Child->NoteGroupRemoved(noteGroup);
}

void TSelectPartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                           const TMusTreeItem* selected) {
  TMusTreeNode* node = sink.AddNode(parent, GetTreeViewLabel(), this, musTreeImageTurns);
  if (selected == this) sink.SelectNode(node);
  Items()->AddTreeNodes(sink, node, selected);
  if (Child) Child->AddStructureTreeNodes(sink, node, selected);
  sink.SetExpanded(node, Expanded != 0);
}

TPartMuz* TSelectPartMuz::NextPart(const TPartMuz* asker) { return AnswerSelf(asker); }

TPartMuz* TSelectPartMuz::PrevPart(const TPartMuz* asker) { return AnswerSelf(asker); }

double TSelectPartMuz::GetDuration(int count) const {
  if (!IsEnabledPlayDraw() || !Child) return 0.0;
  // Unless play is forced, the child sounds only on counts that have a turn. With turns for 1 and
  // 3, count 2 lasts 0. The count goes on to the child unchanged.
  if (!PlayForced && Items()->CountItemsWithCount(count) == 0) return 0.0;
  return Child->GetDuration(count);
}

TCountSelectPartItem* TSelectPartMuz::AddTurnItem(const unitValue& count, const unitValue& pitch,
                                                  const unitValue& tempo) {
  // The search starts at the head item, so last is never null and the new turn lands at the end.
  // Counts are not compared, so a repeated count adds a second item. The chain owns the returned
  // item.
  TSelectPartItem* last = Items();
  while (last->GetNext()) last = last->GetNext();
  auto* item = new TCountSelectPartItem(this, count, pitch, tempo);
  last->SetNext(item);
  return item;
}

int TSelectPartMuz::GetMaxTurnCount() const { return Items()->GetMaxCount(); }

int TSelectPartMuz::CountTurnsWithCount(int count) const { return Items()->CountItemsWithCount(count); }

void TSelectPartMuz::DeleteTurn(int count) { Items()->DeleteItemWithCount(count, nullptr); }

// ---- TStartPartMuz ----

TStartPartMuz::TStartPartMuz(TMuzData* muzData)
    : TWrapPartMuz(muzData, nullptr, PartTempoFactor(0.0), PartTempoFactor(0.0)) {
  PlayForced = 1;
}

std::string TStartPartMuz::GetTreeViewLabel() const { return PartLabel.empty() ? std::string("root") : PartLabel; }

// The root keeps no lists of its own up to date: this method and both removal notices skip the
// base class and go straight to the child.
void TStartPartMuz::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  if (Child) Child->BindNoteGroup(noteGroupIndex, noteGroup);
}

// Both output references are left untouched, so the caller gets no link to work with.
void TStartPartMuz::Detach(TPartMuz*&, TPartMuz**&) { MUZ_ASSERT(!"the root cannot be detached"); }

void TStartPartMuz::StaveRemoved(const TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  if (Child) Child->StaveRemoved(staff);
}

void TStartPartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  MUZ_ASSERT(noteGroup != nullptr);
  if (Child) Child->NoteGroupRemoved(noteGroup);
}

void TStartPartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                          const TMusTreeItem* selected) {
  // The root adds no node for itself; its child appears directly under the given parent.
  if (Child) Child->AddStructureTreeNodes(sink, parent, selected);
}

void TStartPartMuz::CheckParentLinks(const TPartMuz*) const {
  if (Child) Child->CheckParentLinks(this);
}

TSinglePartMuz* TStartPartMuz::NextSingle(const TPartMuz* asker) {
  MUZ_ASSERT(asker == Child);
  // Ends the upward climb: the child has asked, and nothing lies beside it.
  return nullptr;
}

TSinglePartMuz* TStartPartMuz::PrevSingle(const TPartMuz* asker) {
  MUZ_ASSERT(asker == Child);
  return nullptr;
}

TPartMuz* TStartPartMuz::NextPart(const TPartMuz* asker) {
  MUZ_ASSERT(asker == Child);
  return nullptr;
}

TPartMuz* TStartPartMuz::PrevPart(const TPartMuz* asker) {
  MUZ_ASSERT(asker == Child);
  return nullptr;
}

TLoopPartMuz* TStartPartMuz::GetEnclosingLoop() {
  MUZ_ASSERT(Parent == nullptr);
  return nullptr;
}

double TStartPartMuz::GetDuration(int count) const { return Child ? Child->GetDuration(count) : 0.0; }

// Ownership changes hands both ways: the root takes newChild, and the caller must keep or delete
// the returned part, whose parent link is cleared. Passing null leaves an empty tree.
TPartMuz* TStartPartMuz::ReplaceChild(TPartMuz* newChild) {
  TPartMuz* old = Child;
  Child = newChild;
  if (Child) Child->SetParent(this);
  if (old) old->SetParent(nullptr);
  return old;
}
