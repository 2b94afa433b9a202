/*
 * Joins two parts of the music tree so that the second follows the first. Work on symbols, staves
 * and note groups runs down through this node to its children, first child first, while the walk
 * in play order goes sideways and back up through Pass, steered by which neighbour asks. The node
 * owns both children and is their Parent. The forwarding methods use both child pointers
 * unchecked, so a half-empty node must be filled or dissolved before anything else is asked of it.
 */
#include "music/MuzAssert.h"
#include "music/MuzTreePart.h"

// A null child is accepted here, but its link must be filled before any forwarding method runs.
TConcatPartMuz::TConcatPartMuz(TMuzData* muzData, TPartMuz* firstPart, TPartMuz* secondPart)
    : TPartMuz(muzData, PartTempoFactor(0.0), PartTempoFactor(0.0)), FirstPart(firstPart), SecondPart(secondPart) {
  if (FirstPart) FirstPart->SetParent(this);
  if (SecondPart) SecondPart->SetParent(this);
}

TConcatPartMuz::~TConcatPartMuz() {
  // After Dissolve both pointers are null, so these deletes do nothing and the surviving child
  // lives on.
  delete FirstPart;
  delete SecondPart;
}

std::string TConcatPartMuz::GetTreeViewLabel() const {
  return PartLabel.empty() ? std::string("<concat>") : PartLabel;
}

void TConcatPartMuz::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  BindOwnLists(noteGroupIndex, noteGroup);
  FirstPart->BindNoteGroup(noteGroupIndex, noteGroup);
  SecondPart->BindNoteGroup(noteGroupIndex, noteGroup);
}

void TConcatPartMuz::StaveRemoved(const TNoteStave* staff) {
  TPartMuz::StaveRemoved(staff);
  FirstPart->StaveRemoved(staff);
  SecondPart->StaveRemoved(staff);
}

void TConcatPartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TPartMuz::NoteGroupRemoved(noteGroup);
  FirstPart->NoteGroupRemoved(noteGroup);
  SecondPart->NoteGroupRemoved(noteGroup);
}

TStaveSymbol* TConcatPartMuz::GetFirstSymbol() const { return FirstPart->GetFirstSymbol(); }

TStaveSymbol* TConcatPartMuz::GetFirstEnabledSymbol() const {
  if (TStaveSymbol* first = FirstPart->GetFirstEnabledSymbol()) return first;
  return SecondPart->GetFirstEnabledSymbol();
}

void TConcatPartMuz::InsertSymbol(TStaveSymbol* symbol) {
  FirstPart->InsertSymbol(symbol);
  SecondPart->InsertSymbol(symbol);
}

bool TConcatPartMuz::DeleteSymbol(TStaveSymbol* symbol) {
  // The second child is asked only when the first reports false, so a symbol already deleted there
  // is not handed on.
  return FirstPart->DeleteSymbol(symbol) || SecondPart->DeleteSymbol(symbol);
}

void TConcatPartMuz::MoveSymbol(TStaveSymbol* symbol) {
  FirstPart->MoveSymbol(symbol);
  SecondPart->MoveSymbol(symbol);
}

void TConcatPartMuz::FillRests(TNoteStave* staff) {
  FirstPart->FillRests(staff);
  SecondPart->FillRests(staff);
}

void TConcatPartMuz::AddClef(TNoteStave* staff) {
  FirstPart->AddClef(staff);
  SecondPart->AddClef(staff);
}

bool TConcatPartMuz::HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const {
  return FirstPart->HasStemsOtherThan(kind, noteGroup) || SecondPart->HasStemsOtherThan(kind, noteGroup);
}

void TConcatPartMuz::SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) {
  FirstPart->SetStems(kind, noteGroup);
  SecondPart->SetStems(kind, noteGroup);
}

void TConcatPartMuz::RelayoutStave(TNoteStave* staff) {
  FirstPart->RelayoutStave(staff);
  SecondPart->RelayoutStave(staff);
}

void TConcatPartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                           const TMusTreeItem* selected) {
  // The given parent node goes on unchanged: the concatenation adds no node of its own, and its
  // children appear side by side at the caller's level.
  FirstPart->AddStructureTreeNodes(sink, parent, selected);
  SecondPart->AddStructureTreeNodes(sink, parent, selected);
}

void TConcatPartMuz::CheckParentLinks(const TPartMuz* caller) const {
  TPartMuz::CheckParentLinks(caller);
  // The children must be given this node, not the caller above it, because this node is their
  // parent.
  FirstPart->CheckParentLinks(this);
  SecondPart->CheckParentLinks(this);
}

// Play order through a concatenation: from the parent into the part that
// comes first in the direction, from it into the other one, from that one
// back up to the parent.
template <typename Result>
Result* TConcatPartMuz::Pass(Result* (TPartMuz::*ask)(const TPartMuz*), const TPartMuz* asker, bool forward) {
  // Swapping the two roles for the backward walk lets the same three cases serve both directions:
  // backward, the parent enters SecondPart, SecondPart leads to FirstPart, and FirstPart leads up.
  TPartMuz* first = forward ? FirstPart : SecondPart;
  TPartMuz* second = forward ? SecondPart : FirstPart;
  // Each step passes this node as the asker, since a nested concatenation compares it with its own
  // Parent to know that it is being entered from above.
  if (asker == Parent) return (first->*ask)(this);
  if (asker == first) return (second->*ask)(this);
  MUZ_ASSERT(asker == second && Parent != nullptr);
  return (Parent->*ask)(this);
}

TSinglePartMuz* TConcatPartMuz::NextSingle(const TPartMuz* asker) { return Pass(&TPartMuz::NextSingle, asker, true); }

TSinglePartMuz* TConcatPartMuz::PrevSingle(const TPartMuz* asker) {
  return Pass(&TPartMuz::PrevSingle, asker, false);
}

TSinglePartMuz* TConcatPartMuz::FirstSingle() { return FirstPart->FirstSingle(); }

TSinglePartMuz* TConcatPartMuz::LastSingle() { return SecondPart->LastSingle(); }

TPartMuz* TConcatPartMuz::NextPart(const TPartMuz* asker) { return Pass(&TPartMuz::NextPart, asker, true); }

TPartMuz* TConcatPartMuz::PrevPart(const TPartMuz* asker) { return Pass(&TPartMuz::PrevPart, asker, false); }

double TConcatPartMuz::GetDuration(int count) const {
  // A disabled concatenation takes no time, whatever its children last; enabled, children of 4.0
  // and 2.5 give 6.5.
  if (!IsEnabledPlayDraw()) return 0.0;
  return FirstPart->GetDuration(count) + SecondPart->GetDuration(count);
}

// Returns the address of the link itself, so the caller can put another part in its place. The new
// child's Parent is not set here; the caller does that, as Dissolve shows.
TPartMuz** TConcatPartMuz::GetChildLink(const TPartMuz* child) {
  if (child == FirstPart) return &FirstPart;
  MUZ_ASSERT(child == SecondPart);
  return &SecondPart;
}

void TConcatPartMuz::Dissolve() {
  // Exactly one child may be left: the caller has already taken the other out and set its link to
  // null.
  MUZ_ASSERT((FirstPart == nullptr) != (SecondPart == nullptr));
  MUZ_ASSERT(Parent != nullptr);
  TPartMuz* child = FirstPart ? FirstPart : SecondPart;
  *Parent->GetChildLink(this) = child;
  // The child still names this node as its parent, and a later walk upwards would end in a node
  // about to go.
  child->SetParent(Parent);
  // The child now belongs to the former parent, so both links are cleared to keep the destructor
  // from deleting it. The emptied node itself is left for the caller to delete.
  FirstPart = nullptr;
  SecondPart = nullptr;
  Parent = nullptr;
}
