/*
 * Answers which pitch, tempo, label, players and volume factors apply in a given pass, from a
 * chain of turn items. The base class methods pass each question to the next item; a counted item
 * answers if HasCount accepts the count and otherwise falls back on the base method, so the first
 * match in the chain wins. Each counted item owns three lists keyed by note group: players, input
 * factors and output factors. Entries can carry a note group index, through which binding later
 * sets the group pointer that lookups compare.
 */
#include "music/MuzSelectPartItem.h"

#include <algorithm>

#include "foundation/Values/NumericAlg.h"
#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzTreeNodeSink.h"

// ---- Entry lists (players and volume factors share their list handling) ----

namespace {

// Does not look for an entry of the same group; SetPlayer and SetFactor search first, which keeps
// their lists to one entry per group.
template <typename Entry>
void PrependEntry(Entry*& list, Entry* entry) {
  entry->Next = list;
  list = entry;
}

// Compares pointers, so an entry is found by its group only once it is bound to it. Gives null
// without a match.
template <typename Entry>
Entry* FindEntry(Entry* list, const TNoteGroup* noteGroup) {
  for (Entry* e = list; e; e = e->Next)
    if (e->NoteGroup == noteGroup) return e;
  return nullptr;
}

// Deletes the first entry of the group and returns the list's head, which is a different one if
// the head itself was removed. Callers have to store the result, or they keep a pointer to a
// deleted entry.
template <typename Entry>
Entry* RemoveEntry(Entry* list, const TNoteGroup* noteGroup) {
  Entry* previous = nullptr;
  for (Entry* e = list; e; previous = e, e = e->Next) {
    if (e->NoteGroup != noteGroup) continue;
    if (previous)
      previous->Next = e->Next;
    else
      list = e->Next;
    delete e;
    // The loop has to end here, since its step would read the entry just deleted.
    break;
  }
  return list;
}

// Sets the group on every entry with this index. Entries made by SetPlayer and SetFactor have
// index -1 and their group already, so binding an index of 0 or more leaves them alone.
template <typename Entry>
void BindEntries(Entry* list, int noteGroupIndex, TNoteGroup* noteGroup) {
  for (Entry* e = list; e; e = e->Next)
    if (e->NoteGroupIndex == noteGroupIndex) e->NoteGroup = noteGroup;
}

}  // namespace

void TSelectPartItemPlayers::Prepend(TSelectPartItemPlayers*& list, TSelectPartItemPlayers* entry) {
  PrependEntry(list, entry);
}
TSelectPartItemPlayers* TSelectPartItemPlayers::Find(TSelectPartItemPlayers* list, const TNoteGroup* noteGroup) {
  return FindEntry(list, noteGroup);
}
TSelectPartItemPlayers* TSelectPartItemPlayers::Remove(TSelectPartItemPlayers* list, const TNoteGroup* noteGroup) {
  return RemoveEntry(list, noteGroup);
}
void TSelectPartItemPlayers::Bind(TSelectPartItemPlayers* list, int noteGroupIndex, TNoteGroup* noteGroup) {
  BindEntries(list, noteGroupIndex, noteGroup);
}
void TSelectPartItemPlayers::DeleteList(TSelectPartItemPlayers* list) {
  DeleteChain(list, &TSelectPartItemPlayers::Next);
}

void TSelectPartItemVolFactors::Prepend(TSelectPartItemVolFactors*& list, TSelectPartItemVolFactors* entry) {
  PrependEntry(list, entry);
}
TSelectPartItemVolFactors* TSelectPartItemVolFactors::Find(TSelectPartItemVolFactors* list,
                                                           const TNoteGroup* noteGroup) {
  return FindEntry(list, noteGroup);
}
TSelectPartItemVolFactors* TSelectPartItemVolFactors::Remove(TSelectPartItemVolFactors* list,
                                                             const TNoteGroup* noteGroup) {
  return RemoveEntry(list, noteGroup);
}
void TSelectPartItemVolFactors::Bind(TSelectPartItemVolFactors* list, int noteGroupIndex, TNoteGroup* noteGroup) {
  BindEntries(list, noteGroupIndex, noteGroup);
}
void TSelectPartItemVolFactors::DeleteList(TSelectPartItemVolFactors* list) {
  DeleteChain(list, &TSelectPartItemVolFactors::Next);
}

// A group without an entry has the neutral factor 1.0, so lists need to hold only the groups that
// differ.
unitValue TSelectPartItemVolFactors::GetFactor(const TNoteGroup* noteGroup, TSelectPartItemVolFactors* list) {
  if (const TSelectPartItemVolFactors* entry = Find(list, noteGroup)) return entry->Factor;
  return unitValue(GHDFactor, 1.0, EHPerc);
}

void TSelectPartItemVolFactors::SetFactor(TNoteGroup* noteGroup, const unitValue& factor,
                                          TSelectPartItemVolFactors*& list) {
  // This is the very value GetFactor gives without an entry, so the entry is removed instead of
  // stored. A 1.0 in another unit is stored, which keeps the unit.
  if (factor.GetValue() == 1.0 && factor.GetUnit() == EHPerc) {
    list = Remove(list, noteGroup);
    return;
  }
  // A new entry gets index -1 because its group is already known and needs no binding.
  if (TSelectPartItemVolFactors* entry = Find(list, noteGroup))
    entry->Factor = factor;
  else
    Prepend(list, new TSelectPartItemVolFactors(noteGroup, -1, factor));
}

// ---- TSelectPartItem: the head's answers, which pass every question on ----

void TSelectPartItem::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  if (Next) Next->BindNoteGroup(noteGroupIndex, noteGroup);
}

void TSelectPartItem::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  if (Next) Next->NoteGroupRemoved(noteGroup);
}

// The item hands itself on as the previous one, so that the next item can unlink itself from it.
// The argument it received is not needed.
void TSelectPartItem::DeleteItemWithCount(int count, TSelectPartItem*) {
  if (Next) Next->DeleteItemWithCount(count, this);
}

// An empty chain has the maximum 0.
int TSelectPartItem::GetMaxCount() const { return Next ? Next->GetMaxCount() : 0; }

// False means that no item in the chain has this count, and pitch is then left as it was.
bool TSelectPartItem::GetPitchAtCount(unitValue& pitch, int count) const {
  return Next && Next->GetPitchAtCount(pitch, count);
}

bool TSelectPartItem::GetTempoFactorAtCount(unitValue& tempo, int count) const {
  return Next && Next->GetTempoFactorAtCount(tempo, count);
}

bool TSelectPartItem::GetTreeViewLabelAtCount(std::string& label, int count) const {
  return Next && Next->GetTreeViewLabelAtCount(label, count);
}

bool TSelectPartItem::GetPlayerAtCount(std::string& playerSet, std::string& player, int count,
                                       const TNoteGroup* noteGroup) const {
  return Next && Next->GetPlayerAtCount(playerSet, player, count, noteGroup);
}

// A count that no item has gives 0.0, which mutes whatever is multiplied by it. An item that has
// the count but no entry for the group gives 1.0 instead.
double TSelectPartItem::GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  return Next ? Next->GetInputVolumeFactorAtCount(count, noteGroup) : 0.0;
}

double TSelectPartItem::GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  return Next ? Next->GetOutputVolumeFactorAtCount(count, noteGroup) : 0.0;
}

int TSelectPartItem::CountItemsWithCount(int count) const { return Next ? Next->CountItemsWithCount(count) : 0; }

void TSelectPartItem::AddTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) {
  if (Next) Next->AddTreeNodes(sink, parent, selected);
}

std::string TStartSelectPartItem::GetTreeViewLabel() const {
  return PartLabel.empty() ? std::string("root turn") : PartLabel;
}

// ---- TCountSelectPartItem ----

TCountSelectPartItem::TCountSelectPartItem(TPartMuz* owner, const unitValue& count, const unitValue& pitch,
                                           const unitValue& tempo)
    : TSelectPartItem(owner), Count(count), Pitch(pitch), Tempo(tempo) {}

// The entries of the three lists belong to this item and go with it.
TCountSelectPartItem::~TCountSelectPartItem() {
  TSelectPartItemPlayers::DeleteList(Players);
  TSelectPartItemVolFactors::DeleteList(InputFactors);
  TSelectPartItemVolFactors::DeleteList(OutputFactors);
}

// Binds this item's lists and then the rest of the chain, since several turns may name the same
// group.
void TCountSelectPartItem::BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) {
  TSelectPartItemPlayers::Bind(Players, noteGroupIndex, noteGroup);
  TSelectPartItemVolFactors::Bind(InputFactors, noteGroupIndex, noteGroup);
  TSelectPartItemVolFactors::Bind(OutputFactors, noteGroupIndex, noteGroup);
  TSelectPartItem::BindNoteGroup(noteGroupIndex, noteGroup);
}

// Drops the entries of the group throughout the chain, so that none keeps a pointer to a group
// that is gone.
void TCountSelectPartItem::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TSelectPartItem::NoteGroupRemoved(noteGroup);
  Players = TSelectPartItemPlayers::Remove(Players, noteGroup);
  InputFactors = TSelectPartItemVolFactors::Remove(InputFactors, noteGroup);
  OutputFactors = TSelectPartItemVolFactors::Remove(OutputFactors, noteGroup);
}

// Removes only the first item with this count; later ones with the same count stay. The previous
// item may not be null, which holds when the call starts at the head, since the head passes
// itself.
void TCountSelectPartItem::DeleteItemWithCount(int count, TSelectPartItem* previous) {
  if (!HasCount(count)) {
    TSelectPartItem::DeleteItemWithCount(count, previous);
    return;
  }
  // The chain has to be closed around this item before the delete, and no member may be touched
  // after it.
  previous->SetNext(Next);
  delete this;
}

// Takes the largest count in the chain, whatever the order of the items: 2, 5 and 3 give 5.
int TCountSelectPartItem::GetMaxCount() const {
  const int own = TruncToInt(Count.GetValue());
  return Next ? std::max(own, Next->GetMaxCount()) : own;
}

// The pattern of all the lookups by count: answer for an own count, otherwise let the base method
// ask the next item.
bool TCountSelectPartItem::GetPitchAtCount(unitValue& pitch, int count) const {
  if (!HasCount(count)) return TSelectPartItem::GetPitchAtCount(pitch, count);
  pitch = Pitch;
  return true;
}

bool TCountSelectPartItem::GetTempoFactorAtCount(unitValue& tempo, int count) const {
  if (!HasCount(count)) return TSelectPartItem::GetTempoFactorAtCount(tempo, count);
  tempo = Tempo;
  return true;
}

// Gives the item's shown label, so a turn without a label of its own still gets a text.
bool TCountSelectPartItem::GetTreeViewLabelAtCount(std::string& label, int count) const {
  if (!HasCount(count)) return TSelectPartItem::GetTreeViewLabelAtCount(label, count);
  label = GetTreeViewLabel();
  return true;
}

bool TCountSelectPartItem::GetPlayerAtCount(std::string& playerSet, std::string& player, int count,
                                            const TNoteGroup* noteGroup) const {
  if (!HasCount(count)) return TSelectPartItem::GetPlayerAtCount(playerSet, player, count, noteGroup);
  // The result is ignored on purpose: without an entry for the group the names stay as the caller
  // passed them, which lets inherited players show through. The true below says that a turn was
  // found, not that names were set.
  GetPlayer(noteGroup, playerSet, player);
  return true;
}

double TCountSelectPartItem::GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  if (!HasCount(count)) return TSelectPartItem::GetInputVolumeFactorAtCount(count, noteGroup);
  // Without an entry for the group this is the neutral 1.0, so the turn leaves the volume
  // unchanged.
  return GetInputVolumeFactor(noteGroup).GetValue();
}

double TCountSelectPartItem::GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const {
  if (!HasCount(count)) return TSelectPartItem::GetOutputVolumeFactorAtCount(count, noteGroup);
  return GetOutputVolumeFactor(noteGroup).GetValue();
}

// Goes through the whole chain even after a match. A result above 1 means that several items share
// the count, of which only the first answers the lookups.
int TCountSelectPartItem::CountItemsWithCount(int count) const {
  return (HasCount(count) ? 1 : 0) + TSelectPartItem::CountItemsWithCount(count);
}

std::string TCountSelectPartItem::GetTreeViewLabel() const {
  return PartLabel.empty() ? "turn " + Count.ToText(-1, true) : PartLabel;
}

void TCountSelectPartItem::AddTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                        const TMusTreeItem* selected) {
  // All items of the chain become siblings under the same parent, in chain order; the selected one
  // is recognized by its address.
  TMusTreeNode* node = sink.AddNode(parent, GetTreeViewLabel(), this, musTreeImageTurnItem);
  if (selected == this) sink.SelectNode(node);
  TSelectPartItem::AddTreeNodes(sink, parent, selected);
}

// Changes an existing entry in place, so a group keeps a single entry however often it is set.
void TCountSelectPartItem::SetPlayer(TNoteGroup* noteGroup, const std::string& playerSet, const std::string& player) {
  if (TSelectPartItemPlayers* entry = TSelectPartItemPlayers::Find(Players, noteGroup)) {
    entry->PlayerSet = playerSet;
    entry->Player = player;
    return;
  }
  TSelectPartItemPlayers::Prepend(Players, new TSelectPartItemPlayers(noteGroup, -1, playerSet, player));
}

// Leaves both names untouched and returns false when the group has no entry; GetPlayerAtCount
// relies on this.
bool TCountSelectPartItem::GetPlayer(const TNoteGroup* noteGroup, std::string& playerSet, std::string& player) const {
  const TSelectPartItemPlayers* entry = TSelectPartItemPlayers::Find(Players, noteGroup);
  if (!entry) return false;
  playerSet = entry->PlayerSet;
  player = entry->Player;
  return true;
}

// Afterwards the turn no longer replaces the group's player, and the names passed into
// GetPlayerAtCount stay in force.
void TCountSelectPartItem::RemovePlayer(const TNoteGroup* noteGroup) {
  Players = TSelectPartItemPlayers::Remove(Players, noteGroup);
}

unitValue TCountSelectPartItem::GetInputVolumeFactor(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, InputFactors);
}

unitValue TCountSelectPartItem::GetOutputVolumeFactor(const TNoteGroup* noteGroup) const {
  return TSelectPartItemVolFactors::GetFactor(noteGroup, OutputFactors);
}

// The list goes in by reference, because storing a factor or removing a neutral one can change its
// head.
void TCountSelectPartItem::SetInputVolumeFactor(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, InputFactors);
}

void TCountSelectPartItem::SetOutputVolumeFactor(TNoteGroup* noteGroup, const unitValue& factor) {
  TSelectPartItemVolFactors::SetFactor(noteGroup, factor, OutputFactors);
}
