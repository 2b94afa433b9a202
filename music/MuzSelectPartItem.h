// Turn items: which passes of the enclosing repeat a turns part plays, each
// with its pitch shift, tempo factor and per note group an optional player
// and optional input and output volume factors. The turn items of one turns
// part form a list behind a head item; the first item of a count answers
// every question about that pass. The per-note-group entry lists here also
// carry the start and end volume factors of every music part.
#pragma once

#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzTreeItem.h"

class TMuzData;
class TNoteGroup;
class TPartMuz;
class TXMLComplexElement;
class TMusTreeNodeSink;
struct TMusTreeNode;

// One entry of a player list. Entries made for a note group have index -1;
// entries read from a file carry the group's index and no group until the
// file's note groups are bound.
class TSelectPartItemPlayers {
 public:
  TSelectPartItemPlayers(TNoteGroup* noteGroup, int noteGroupIndex, const std::string& playerSet,
                         const std::string& player)
      : NoteGroup(noteGroup), NoteGroupIndex(noteGroupIndex), PlayerSet(playerSet), Player(player) {}

  // Puts the entry in front of the list.
  static void Prepend(TSelectPartItemPlayers*& list, TSelectPartItemPlayers* entry);
  // The group's entry, null when it has none.
  static TSelectPartItemPlayers* Find(TSelectPartItemPlayers* list, const TNoteGroup* noteGroup);
  // Deletes the group's first entry; returns the new first entry.
  static TSelectPartItemPlayers* Remove(TSelectPartItemPlayers* list, const TNoteGroup* noteGroup);
  // Every entry of the index gets the group; the index stays.
  static void Bind(TSelectPartItemPlayers* list, int noteGroupIndex, TNoteGroup* noteGroup);
  static void DeleteList(TSelectPartItemPlayers* list);

  TSelectPartItemPlayers* Next = nullptr;
  TNoteGroup* NoteGroup;
  int NoteGroupIndex;
  std::string PlayerSet;
  std::string Player;
};

// One entry of a volume-factor list; a group without an entry has 1.0.
class TSelectPartItemVolFactors {
 public:
  TSelectPartItemVolFactors(TNoteGroup* noteGroup, int noteGroupIndex, const unitValue& factor)
      : NoteGroup(noteGroup), NoteGroupIndex(noteGroupIndex), Factor(factor) {}

  static void Prepend(TSelectPartItemVolFactors*& list, TSelectPartItemVolFactors* entry);
  static TSelectPartItemVolFactors* Find(TSelectPartItemVolFactors* list, const TNoteGroup* noteGroup);
  // A copy of the group's factor; without an entry a Factor of 1.0 in percent ("100 %").
  static unitValue GetFactor(const TNoteGroup* noteGroup, TSelectPartItemVolFactors* list);
  // 1.0 in percent removes the group's entry; any other factor (1.0 in another
  // unit too) replaces the entry's factor or goes into a new entry in front.
  static void SetFactor(TNoteGroup* noteGroup, const unitValue& factor, TSelectPartItemVolFactors*& list);
  static TSelectPartItemVolFactors* Remove(TSelectPartItemVolFactors* list, const TNoteGroup* noteGroup);
  static void Bind(TSelectPartItemVolFactors* list, int noteGroupIndex, TNoteGroup* noteGroup);
  static void DeleteList(TSelectPartItemVolFactors* list);

  TSelectPartItemVolFactors* Next = nullptr;
  TNoteGroup* NoteGroup;
  int NoteGroupIndex;
  unitValue Factor;
};

// The base of the head and the turn items. Each question goes down the list:
// the head (and an item that does not have the count) passes it to Next, and
// the end of the list answers false, 0, 0.0 or nothing.
class TSelectPartItem : public TMusTreeItem {
 public:
  explicit TSelectPartItem(TPartMuz* owner) : Owner(owner) {}
  MusTreeItemKind GetMusTreeItemKind() const override { return musTreeItemTurn; }
  // Frees the item's own data only; the owner frees the list.
  ~TSelectPartItem() override = default;

  virtual void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup);
  virtual void NoteGroupRemoved(const TNoteGroup* noteGroup);
  // The first item with the count unlinks itself from `previous` and is deleted.
  virtual void DeleteItemWithCount(int count, TSelectPartItem* previous);
  // The largest Count (truncated) of the items; 0 for an empty list.
  virtual int GetMaxCount() const;
  virtual bool GetPitchAtCount(unitValue& pitch, int count) const;
  virtual bool GetTempoFactorAtCount(unitValue& tempo, int count) const;
  virtual bool GetTreeViewLabelAtCount(std::string& label, int count) const;
  // The item of the count sets both names from its entry of the group (leaves
  // them without one) and answers true.
  virtual bool GetPlayerAtCount(std::string& playerSet, std::string& player, int count,
                                const TNoteGroup* noteGroup) const;
  // The item's factor of the group (1.0 without entry); 0.0 when no item has the count.
  virtual double GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const;
  virtual double GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const;
  virtual int CountItemsWithCount(int count) const;
  virtual std::string GetTreeViewLabel() const = 0;
  // One node per item under parent, each selected when it is `selected`.
  virtual void AddTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected);
  // Appends one "SelectMuzPartTurn" of a music file per turn item from this
  // item on (the head writes none of its own).
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem, const TMuzData& data) const;

  TSelectPartItem* GetNext() const { return Next; }
  void SetNext(TSelectPartItem* next) { Next = next; }
  TPartMuz* GetOwner() const { return Owner; }

 protected:
  // This item's own "SelectMuzPartTurn", none for the head.
  virtual void SaveItemXML(TXMLComplexElement*, const TMusTreeItem*, const TMuzData&) const {}

  TSelectPartItem* Next = nullptr;
  TPartMuz* Owner;
};

// The head of a turns part's list: no data of its own.
class TStartSelectPartItem : public TSelectPartItem {
 public:
  explicit TStartSelectPartItem(TPartMuz* owner) : TSelectPartItem(owner) {}
  // The label, or "root turn".
  std::string GetTreeViewLabel() const override;
};

// One turn item: the pass it belongs to, its pitch shift, tempo factor and
// per note group player and volume factors.
class TCountSelectPartItem : public TSelectPartItem {
 public:
  // Count and Pitch are Integer values, Tempo a Factor; the lists start empty.
  TCountSelectPartItem(TPartMuz* owner, const unitValue& count, const unitValue& pitch, const unitValue& tempo);
  ~TCountSelectPartItem() override;

  void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  void DeleteItemWithCount(int count, TSelectPartItem* previous) override;
  int GetMaxCount() const override;
  bool GetPitchAtCount(unitValue& pitch, int count) const override;
  bool GetTempoFactorAtCount(unitValue& tempo, int count) const override;
  bool GetTreeViewLabelAtCount(std::string& label, int count) const override;
  bool GetPlayerAtCount(std::string& playerSet, std::string& player, int count,
                        const TNoteGroup* noteGroup) const override;
  double GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const override;
  double GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const override;
  int CountItemsWithCount(int count) const override;
  // The label, or "turn " and the Count.
  std::string GetTreeViewLabel() const override;
  void AddTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;

  // The Count's number equals the pass.
  bool HasCount(int count) const { return Count.GetValue() == count; }
  const unitValue& GetCount() const { return Count; }
  const unitValue& GetPitch() const { return Pitch; }
  const unitValue& GetTempo() const { return Tempo; }
  void SetCount(const unitValue& count) { Count = count; }
  void SetPitch(const unitValue& pitch) { Pitch = pitch; }
  void SetTempo(const unitValue& tempo) { Tempo = tempo; }

  // Updates the group's entry or puts a new one in front of the list.
  void SetPlayer(TNoteGroup* noteGroup, const std::string& playerSet, const std::string& player);
  // False when the item has no entry for the group.
  bool GetPlayer(const TNoteGroup* noteGroup, std::string& playerSet, std::string& player) const;
  void RemovePlayer(const TNoteGroup* noteGroup);
  unitValue GetInputVolumeFactor(const TNoteGroup* noteGroup) const;
  unitValue GetOutputVolumeFactor(const TNoteGroup* noteGroup) const;
  void SetInputVolumeFactor(TNoteGroup* noteGroup, const unitValue& factor);
  void SetOutputVolumeFactor(TNoteGroup* noteGroup, const unitValue& factor);

  // The entry lists themselves, for the music file's reader and writer.
  TSelectPartItemPlayers*& PlayersList() { return Players; }
  TSelectPartItemVolFactors*& InputFactorsList() { return InputFactors; }
  TSelectPartItemVolFactors*& OutputFactorsList() { return OutputFactors; }

 protected:
  void SaveItemXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                   const TMuzData& data) const override;

 private:
  unitValue Count;
  unitValue Pitch;
  unitValue Tempo;
  TSelectPartItemPlayers* Players = nullptr;
  TSelectPartItemVolFactors* InputFactors = nullptr;
  TSelectPartItemVolFactors* OutputFactors = nullptr;
};
