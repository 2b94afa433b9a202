// The tree of music parts. Single parts hold a stretch of written music for
// all staves with their bar and one time-ordered symbol list; a concatenation
// plays its first part and then its second; a repeat plays its part Count
// times; turns play their part only in the passes of the enclosing repeat that
// a turn item names; the root belongs to the music data and holds one child.
// Durations and positions are in whole notes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzSymbolKinds.h"
#include "music/MuzTreeItem.h"

class TClef;
class TConcatPartMuz;
class TLoopPartMuz;
class TLoopPartSymbol;
class TMusTreeNodeSink;
class TMuzBar;
class TMuzData;
class TMuzNote;
class TMuzDocument;
class TMuzDrawContext;
class TNoteGroup;
class TNoteStave;
class TSelectPartItemVolFactors;
class TSinglePartMuz;
class TStartSelectPartItem;
class TCountSelectPartItem;
class TStaveSymbol;
class TTreeDataResult;
class TXTouchMuzSymbol;
class TXMLComplexElement;
struct TMusTreeNode;

enum PartMuzKind : std::uint8_t {
  partMuzSingle = 0,
  partMuzConcat = 1,
  partMuzLoop = 2,
  partMuzSelect = 3,
  partMuzStart = 4,
};

// The four per-note-group volume-factor lists of every part.
enum PartVolumeList : std::uint8_t {
  partInputVolumeStart,
  partInputVolumeEnd,
  partOutputVolumeStart,
  partOutputVolumeEnd,
};

// A part's tempo factor: a Factor in percent, Positive Not Zero.
unitValue PartTempoFactor(double factor);

class TPartMuz : public TMusTreeItem {
 public:
  TPartMuz(TMuzData* muzData, const unitValue& tempoStart, const unitValue& tempoEnd);
  MusTreeItemKind GetMusTreeItemKind() const override { return musTreeItemPartMuz; }
  // Deletes the part's volume-factor lists; each kind deletes its children.
  ~TPartMuz() override;

  virtual PartMuzKind GetPartMuzKind() const = 0;
  // The label, or the default label of the kind.
  virtual std::string GetTreeViewLabel() const = 0;
  // Entries read from a file that refer to the note-group index get the group.
  virtual void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup);
  // What a pass of the enclosing repeat plays: tempo factor, player names
  // (left as they are unless a turn item names them) and volume factors.
  virtual double GetTempoFactorAtCount(int count) const;
  virtual void GetPlayerAtCount(int count, const TNoteGroup* noteGroup, std::string& playerSet,
                                std::string& player) const;
  virtual double GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const;
  virtual double GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const;
  virtual void SetPlayForced(std::uint8_t forced);
  virtual std::uint8_t IsPlayForced() const { return PlayForced; }
  // Hands back the parent and the parent's link to this part, and clears both
  // links; the caller fills the empty place. Needs a parent.
  virtual void Detach(TPartMuz*& parent, TPartMuz**& parentLink);
  // Before a staff or note group is deleted: its entries leave the part's
  // lists, its symbols leave single parts, then the children do the same.
  virtual void StaveRemoved(const TNoteStave* staff);
  virtual void NoteGroupRemoved(const TNoteGroup* noteGroup);
  virtual TStaveSymbol* GetFirstSymbol() const = 0;
  // The head of the first list whose single part has its own play-and-draw flag set.
  virtual TStaveSymbol* GetFirstEnabledSymbol() const = 0;
  // Each single part acts on the symbols it owns and ignores the others.
  virtual void InsertSymbol(TStaveSymbol* symbol) = 0;
  // Unlinks and deletes the symbol; true once its single part deleted it, so
  // that no later part looks at the freed symbol.
  virtual bool DeleteSymbol(TStaveSymbol* symbol) = 0;
  // Restores the time order after the symbol's position, pitch or kind changed.
  virtual void MoveSymbol(TStaveSymbol* symbol) = 0;
  // The nodes of the parts tree under parent; the node of `selected` is selected.
  virtual void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) = 0;
  // Draws the part at the context's running x and moves the running x past it.
  virtual void Draw(TMuzDrawContext& context) = 0;
  // Offers the part's symbols as drawn in the last paint: one replaces the
  // symbol found so far when its weighted squared distance from (x, y) lies
  // below best, which it then becomes. A disabled part offers nothing.
  virtual void HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) = 0;

  // ---- One staff in every single part below (each single part does the work) ----
  // Fills the staff's gaps with rests from 0 up to its last symbol.
  virtual void FillRests(TNoteStave* staff) = 0;
  // The initial G clef of a new staff.
  virtual void AddClef(TNoteStave* staff) = 0;
  // A note of the group has a stem other than kind.
  virtual bool HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const = 0;
  // Every note of the group with another stem joins the voice of kind (up or down).
  virtual void SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) = 0;
  // Gives every note with an automatic stem the direction of its flag group.
  virtual void RelayoutStave(TNoteStave* staff) = 0;

  // ---- The cursor along a staff, in display order: in a single part the
  // staff's initial clef, the bar, then the staff's other symbols (a chord
  // column once, at its middle note); a repeat's markers around its content;
  // disabled parts are passed over. ----
  // The first (last) symbol in this part, asked by the parent (going down),
  // or the one after (before) the asking child; null at the end of the music.
  virtual TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) = 0;
  virtual TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) = 0;
  // The first (last) symbol of the staff in the enabled subtree; null for none.
  virtual TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) = 0;
  virtual TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) = 0;
  // The symbol of the staff before (after) a symbol that this part owns: a
  // single part for its bar and stave symbols, a repeat for its markers;
  // other parts own none and answer null.
  virtual TXTouchMuzSymbol* StaveSymbolBefore(TNoteStave* staff, TXTouchMuzSymbol* symbol);
  virtual TXTouchMuzSymbol* StaveSymbolAfter(TNoteStave* staff, TXTouchMuzSymbol* symbol);
  // Adds a single part's duration at count 1 to the running position.
  virtual void AdvancePosition(double& position) const;
  // Expands the part for one pass under parent: a single part, a repeat (also
  // without passes) and turns that play at the count make a node; a
  // concatenation passes to its enabled children; the root to its child.
  // Answers the first node made, or null.
  TTreeDataResult* BuildResult(int pitchOffset, TTreeDataResult* parent, int count);
  // The tree node of a result node of this part (a single part, repeat or
  // turns): the label, with " " and the count inside a repeat; answers it so
  // that the result node's children go under it.
  TMusTreeNode* AddResultTreeNodes(int count, TTreeDataResult* node, TMusTreeNodeSink& sink, TMusTreeNode* parent);
  // Checks that caller is this part's parent and every child points back.
  virtual void CheckParentLinks(const TPartMuz* caller) const;
  // Play order of single parts, asked by the parent (going down) or by a child
  // (going up); written order, however often repeats play.
  virtual TSinglePartMuz* NextSingle(const TPartMuz* asker) = 0;
  virtual TSinglePartMuz* PrevSingle(const TPartMuz* asker) = 0;
  virtual TSinglePartMuz* FirstSingle() = 0;
  virtual TSinglePartMuz* LastSingle() = 0;
  // As NextSingle and PrevSingle, but single parts, repeats and turns answer themselves.
  virtual TPartMuz* NextPart(const TPartMuz* asker) = 0;
  virtual TPartMuz* PrevPart(const TPartMuz* asker) = 0;
  virtual TLoopPartMuz* GetEnclosingLoop();
  // In whole notes for one pass (count) of the enclosing repeat; 0 when disabled.
  virtual double GetDuration(int count) const = 0;
  virtual std::uint8_t GetExpanded() const { return 0; }
  // The parent's pointer to the child; child must be a child of this part.
  virtual TPartMuz** GetChildLink(const TPartMuz* child) = 0;
  // Appends the elements of the part and its subtree to a music file's root,
  // children first; the selected tree item and symbol get their markers.
  virtual void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                       const TXTouchMuzSymbol* selectedSymbol) const = 0;

  // Forced, else the parent is enabled and so is this part's own flag.
  bool IsEnabledPlayDraw() const;
  std::uint8_t GetEnablePlayAndDraw() const { return EnablePlayAndDraw; }
  // Sets the flag; the document drops a selection that is no longer shown.
  void SetEnablePlayAndDraw(std::uint8_t enable, TMuzDocument* document);
  TPartMuz* GetParent() const { return Parent; }
  void SetParent(TPartMuz* parent) { Parent = parent; }
  TMuzData* GetMuzData() const { return MuzData; }

  TSinglePartMuz* NextSingleViaParent();
  TSinglePartMuz* PrevSingleViaParent();
  // The next or previous part at the level of the nearest repeat, turns or
  // root, looking through concatenations; null for the root.
  TPartMuz* NextPartViaParent();
  TPartMuz* PrevPartViaParent();
  // The nearest ancestor that is a repeat or turns, passing concatenations.
  TPartMuz* GetNearestLoopOrSelect() const;

  const unitValue& GetTempoStart() const { return TempoStart; }
  void SetTempoStart(const unitValue& tempo) { TempoStart = tempo; }
  const unitValue& GetTempoEnd() const { return TempoEnd; }
  void SetTempoEnd(const unitValue& tempo) { TempoEnd = tempo; }
  // The per-note-group volume factors at the part's start and end (1.0 in
  // percent without an entry).
  unitValue GetInputVolumeFactorStart(const TNoteGroup* noteGroup) const;
  unitValue GetInputVolumeFactorEnd(const TNoteGroup* noteGroup) const;
  unitValue GetOutputVolumeFactorStart(const TNoteGroup* noteGroup) const;
  unitValue GetOutputVolumeFactorEnd(const TNoteGroup* noteGroup) const;
  void SetInputVolumeFactorStart(TNoteGroup* noteGroup, const unitValue& factor);
  void SetInputVolumeFactorEnd(TNoteGroup* noteGroup, const unitValue& factor);
  void SetOutputVolumeFactorStart(TNoteGroup* noteGroup, const unitValue& factor);
  void SetOutputVolumeFactorEnd(TNoteGroup* noteGroup, const unitValue& factor);
  // One of the four lists itself, for the music file's reader and writer.
  TSelectPartItemVolFactors*& VolumeFactorList(PartVolumeList which);

  // Puts a new concatenation in this part's place holding this part and the
  // free part `other`, this part first when thisFirst is set; returns it.
  TConcatPartMuz* WrapInConcat(TPartMuz* other, bool thisFirst);
  // Takes this part out of the concatenation that is its parent: the other
  // part takes the concatenation's place and the concatenation is deleted.
  void LeaveConcat();

 protected:
  // Binds or drops the entries of this part's own four lists.
  void BindOwnLists(int noteGroupIndex, TNoteGroup* noteGroup);
  void DropFromOwnLists(const TNoteGroup* noteGroup);
  void DropStaffFromOwnLists(const TNoteStave* staff);
  // Fatal unless the asker is this part's parent.
  void AssertAskerIsParent(const TPartMuz* asker) const;
  // The cursor question handed on to the parent, with this part as the asker.
  TXTouchMuzSymbol* AskParentForNext(TNoteStave* staff);
  TXTouchMuzSymbol* AskParentForPrev(TNoteStave* staff);

  TPartMuz* Parent = nullptr;
  TMuzData* MuzData;
  std::uint8_t EnablePlayAndDraw = 1;
  std::uint8_t PlayForced = 0;
  unitValue TempoStart;
  unitValue TempoEnd;
  TSelectPartItemVolFactors* InputVolumeFactorStart = nullptr;
  TSelectPartItemVolFactors* InputVolumeFactorEnd = nullptr;
  TSelectPartItemVolFactors* OutputVolumeFactorStart = nullptr;
  TSelectPartItemVolFactors* OutputVolumeFactorEnd = nullptr;
};

// A stretch of written music: its bar and the time-ordered list of the symbols
// of every staff.
class TSinglePartMuz : public TPartMuz {
 public:
  // No bar and no symbols yet.
  TSinglePartMuz(TMuzData* muzData, const unitValue& tempoStart, const unitValue& tempoEnd);
  // Deletes the bar and every symbol of the list.
  ~TSinglePartMuz() override;

  PartMuzKind GetPartMuzKind() const override { return partMuzSingle; }
  std::string GetTreeViewLabel() const override;
  void StaveRemoved(const TNoteStave* staff) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  TStaveSymbol* GetFirstSymbol() const override { return FirstSymbol; }
  TStaveSymbol* GetFirstEnabledSymbol() const override;
  // Behind the last symbol of the list that comes before it, and behind the
  // symbols of its own kind and staff that IsBefore cannot order against it
  // (two notes of one place and pitch): symbols inserted one after the other
  // keep that order, so a file reads back in its own order. No symbol ever
  // stands behind one it comes before.
  void InsertSymbol(TStaveSymbol* symbol) override;
  // InsertSymbol with the search for the symbol's Position starting at
  // `near`, a symbol of this part's list (null: StartNear).
  void InsertSymbolNear(TStaveSymbol* symbol, TStaveSymbol* near);
  // Where a search for the Position without a symbol at hand starts: of the
  // list's ends and the symbols linked in or found of late, the one nearest
  // by Position; null for an empty list.
  TStaveSymbol* StartNear(double position) const;
  // A search found the symbol (of this list): the next one may start there.
  void Found(TStaveSymbol* symbol) const { LastFound = symbol; }
  // Unlinks and deletes the symbol; while an edit net keeps the part's
  // symbols, it goes there instead.
  bool DeleteSymbol(TStaveSymbol* symbol) override;
  // Nothing when the symbol still stands in order, else it is taken out and
  // inserted again.
  void MoveSymbol(TStaveSymbol* symbol) override;
  // For an edit's net putting the list back: the symbol out of the list
  // (when it is in it), and into it right after `after` (at the head for
  // null), whatever the time order says.
  void Unhook(TStaveSymbol* symbol);
  void HookAfter(TStaveSymbol* symbol, TStaveSymbol* after);
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;
  // The opening clefs, the time signature, then the symbols bar by bar.
  void Draw(TMuzDrawContext& context) override;
  // The bar, then every symbol of a drawn staff in list order.
  void HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) override;
  // From 0, each gap before a symbol of the staff up to that symbol or the
  // next bar line, whichever comes first, gets rests from the longest to the
  // 64th, without dots; a remainder shorter than a 64th stays open.
  void FillRests(TNoteStave* staff) override;
  void AddClef(TNoteStave* staff) override;
  bool HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const override;
  void SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) override;
  // Rests of the staff from `from` up to `to`, bar by bar, each the longest
  // that fits (without dots, down to the 64th), inserted from `near` on.
  void RestsBetween(TNoteStave* staff, double from, double to, TStaveSymbol* near);
  // Where the last of those rests would stand; TMuzData::kNothingPut for none.
  double LastRestBetween(double from, double to) const;
  // By the staff's "Group Flags": contiguous eighths and shorter before a
  // bar line form a group, which breaks where the group length divides the
  // distance from the bar's start and after a tuplet's last member; a group
  // holding an automatic stem gets stem down when its highest and lowest
  // heights (from 0) sum above 0, else up. On a staff without groups each
  // chord with an automatic stem is such a group, but only its automatic
  // stems change.
  void RelayoutStave(TNoteStave* staff) override;
  TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* StaveSymbolBefore(TNoteStave* staff, TXTouchMuzSymbol* symbol) override;
  TXTouchMuzSymbol* StaveSymbolAfter(TNoteStave* staff, TXTouchMuzSymbol* symbol) override;
  void AdvancePosition(double& position) const override;
  TSinglePartMuz* NextSingle(const TPartMuz* asker) override;
  TSinglePartMuz* PrevSingle(const TPartMuz* asker) override;
  TSinglePartMuz* FirstSingle() override { return this; }
  TSinglePartMuz* LastSingle() override { return this; }
  TPartMuz* NextPart(const TPartMuz* asker) override;
  TPartMuz* PrevPart(const TPartMuz* asker) override;
  double GetDuration(int count) const override;
  TPartMuz** GetChildLink(const TPartMuz* child) override;
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
               const TXTouchMuzSymbol* selectedSymbol) const override;

  // Set once, by the bar's constructor.
  void SetMuzBar(TMuzBar* bar);
  TMuzBar* GetMuzBar() const { return MuzBar; }
  TStaveSymbol* GetLastSymbol() const { return LastSymbol; }
  // The largest Position + GetLength of its notes and rests; 0 without any.
  double GetSymbolsDuration() const;

  // An initial G clef for every staff of the music data (a new part's clefs).
  void AddClefsForAllStaves();
  // The first symbol of the staff in the list; null when there is none or
  // the part's own play-and-draw flag is off.
  TStaveSymbol* FirstStaveSymbolOf(const TNoteStave* staff) const;
  // The last symbol of the staff as the cursor shows it: the bar when that
  // is the initial clef, the middle of the chord column for a note; null
  // when the flag is off.
  TXTouchMuzSymbol* LastStaveSymbolOf(TNoteStave* staff) const;
  // The next symbol of the staff after the symbol.
  static TStaveSymbol* NextOnStave(const TNoteStave* staff, const TStaveSymbol* symbol);
  // Of the n notes of the staff at the note's Position and posInOol, the
  // ((n + 1) / 2)-th from the highest.
  static TMuzNote* ChordColumnMiddle(const TNoteStave* staff, TMuzNote* note);
  // The symbol of the staff whose Position lies nearest to the time, the
  // earliest of equally near ones; null when the flag is off.
  TStaveSymbol* NearestOnStave(const TNoteStave* staff, double time) const;
  int CountClefsAtStart(const TNoteStave* staff) const;
  // The last clef of the staff at or before the time.
  TClef* ClefInForceAt(double time, const TNoteStave* staff) const;
  // The clefs of the staff at exactly the position are numbered 1, 2, ... in
  // list order (their rank, which decides the clef in force). The search
  // starts at `near` when given.
  void NumberClefsAt(const TNoteStave* staff, double position, TStaveSymbol* near = nullptr);
  // Copies every symbol at or after `from` into the target, at targetTime +
  // (Position - from). Clefs keep their key signature; one exactly at `from`
  // is left out with skipStartClefs, else numbered after the clefs of its
  // staff already at its new place (CopyClefTo), and the clefs there are
  // numbered again; later clefs keep their number.
  void CopySymbolsFrom(double from, TSinglePartMuz* target, double targetTime, bool skipStartClefs) const;
  // A copy of the clef (kind, octaves, key signature, staff) at the position
  // of the target, numbered after the clefs of its staff already there.
  static TClef* CopyClefTo(const TClef& clef, TSinglePartMuz* target, double position);
  // Deletes every symbol at or after the time.
  void DeleteSymbolsFrom(double from);

 private:
  TStaveSymbol* LandingPlace(const TStaveSymbol* symbol, TStaveSymbol* near, bool behindEquals) const;
  static bool IsInPlace(const TStaveSymbol* symbol);
  void LinkBefore(TStaveSymbol* symbol, TStaveSymbol* before);
  void Unlink(TStaveSymbol* symbol);
  void AssertInList(const TStaveSymbol* symbol) const;
  void FindLastSymbol();
  // What the cursor shows for a symbol of the list: the bar for the initial
  // clef, the middle of the column for a note.
  TXTouchMuzSymbol* Shown(TStaveSymbol* symbol) const;
  void GiveFlagGroupsStems(TNoteStave* staff, double groupLength);
  void GiveChordsStems(TNoteStave* staff);

  TMuzBar* MuzBar = nullptr;
  TStaveSymbol* FirstSymbol = nullptr;
  TStaveSymbol* LastSymbol = nullptr;
  // Fingers into the list, each while its symbol is in the list: the symbols
  // linked in last (one per place edited of late) and the one a search found
  // last. A search without a start begins at the one nearest by Position, or
  // at an end of the list when that lies nearer: symbols added one by one in
  // time order, staff by staff, or at a few places in turn, each land beside
  // the one before.
  static constexpr int kFingers = 4;
  std::array<TStaveSymbol*, kFingers> Fingers{};
  int NextFinger = 0;
  mutable TStaveSymbol* LastFound = nullptr;

 public:
  // The searches forget where they started of late (the list was put back).
  void ForgetFingers();

 private:
};

class TConcatPartMuz : public TPartMuz {
 public:
  // Both parts get this part as their parent.
  TConcatPartMuz(TMuzData* muzData, TPartMuz* firstPart, TPartMuz* secondPart);
  ~TConcatPartMuz() override;

  PartMuzKind GetPartMuzKind() const override { return partMuzConcat; }
  std::string GetTreeViewLabel() const override;
  void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) override;
  void StaveRemoved(const TNoteStave* staff) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  TStaveSymbol* GetFirstSymbol() const override;
  TStaveSymbol* GetFirstEnabledSymbol() const override;
  void InsertSymbol(TStaveSymbol* symbol) override;
  bool DeleteSymbol(TStaveSymbol* symbol) override;
  void MoveSymbol(TStaveSymbol* symbol) override;
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;
  // Each part whose own flag is set, the first one first.
  void Draw(TMuzDrawContext& context) override;
  void HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) override;
  void FillRests(TNoteStave* staff) override;
  void AddClef(TNoteStave* staff) override;
  bool HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const override;
  void SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) override;
  void RelayoutStave(TNoteStave* staff) override;
  TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  // Of the first child whose own flag is set (the first part first for the
  // first symbol, the second part first for the last).
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) override;
  void CheckParentLinks(const TPartMuz* caller) const override;
  TSinglePartMuz* NextSingle(const TPartMuz* asker) override;
  TSinglePartMuz* PrevSingle(const TPartMuz* asker) override;
  TSinglePartMuz* FirstSingle() override;
  TSinglePartMuz* LastSingle() override;
  TPartMuz* NextPart(const TPartMuz* asker) override;
  TPartMuz* PrevPart(const TPartMuz* asker) override;
  double GetDuration(int count) const override;
  TPartMuz** GetChildLink(const TPartMuz* child) override;
  // The first part, the second part, then an empty "ConcatMuzPart".
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
               const TXTouchMuzSymbol* selectedSymbol) const override;

  // With exactly one child left, the child takes this part's place in its
  // parent and both child links are cleared, so that this part can be
  // deleted without the child.
  void Dissolve();
  TPartMuz* GetFirstPart() const { return FirstPart; }
  TPartMuz* GetSecondPart() const { return SecondPart; }

 private:
  template <typename Result>
  Result* Pass(Result* (TPartMuz::*ask)(const TPartMuz*), const TPartMuz* asker, bool forward);
  TXTouchMuzSymbol* PassStaveSymbol(const TPartMuz* asker, TNoteStave* staff, bool forward);

  TPartMuz* FirstPart;
  TPartMuz* SecondPart;
};

// The parts that hold one child: repeats, turns and the root. By default they
// pass every question to the child.
class TWrapPartMuz : public TPartMuz {
 public:
  TWrapPartMuz(TMuzData* muzData, TPartMuz* child, const unitValue& tempoStart, const unitValue& tempoEnd);
  ~TWrapPartMuz() override;

  void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) override;
  void StaveRemoved(const TNoteStave* staff) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  TStaveSymbol* GetFirstSymbol() const override;
  TStaveSymbol* GetFirstEnabledSymbol() const override;
  void InsertSymbol(TStaveSymbol* symbol) override;
  bool DeleteSymbol(TStaveSymbol* symbol) override;
  void MoveSymbol(TStaveSymbol* symbol) override;
  // The child when its own flag is set.
  void Draw(TMuzDrawContext& context) override;
  void HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) override;
  void FillRests(TNoteStave* staff) override;
  void AddClef(TNoteStave* staff) override;
  bool HasStemsOtherThan(DrawStickKind kind, const TNoteGroup* noteGroup) const override;
  void SetStems(DrawStickKind kind, const TNoteGroup* noteGroup) override;
  void RelayoutStave(TNoteStave* staff) override;
  void CheckParentLinks(const TPartMuz* caller) const override;
  // Down to the child when the parent asks, up to the parent when the child asks.
  TSinglePartMuz* NextSingle(const TPartMuz* asker) override;
  TSinglePartMuz* PrevSingle(const TPartMuz* asker) override;
  TSinglePartMuz* FirstSingle() override;
  TSinglePartMuz* LastSingle() override;
  TPartMuz** GetChildLink(const TPartMuz* child) override;

  TPartMuz* GetChild() const { return Child; }

 protected:
  // The play-order question passed down to the child or up to the parent.
  TSinglePartMuz* PassSingle(TSinglePartMuz* (TPartMuz::*ask)(const TPartMuz*), const TPartMuz* asker);
  // Repeats and turns answer themselves to any rightful asker.
  TPartMuz* AnswerSelf(const TPartMuz* asker);
  // This part's own lists, then the child.
  void BindOwnListsAndChild(int noteGroupIndex, TNoteGroup* noteGroup);

  TPartMuz* Child;
};

// "Repeat": plays its part Count times, between its two markers.
class TLoopPartMuz : public TWrapPartMuz {
 public:
  // Makes its two markers; Expanded starts set.
  TLoopPartMuz(TMuzData* muzData, TPartMuz* loopPart, const unitValue& count, const unitValue& tempoStart,
               const unitValue& tempoEnd);
  ~TLoopPartMuz() override;

  PartMuzKind GetPartMuzKind() const override { return partMuzLoop; }
  // The label, or "repeat " and the Count.
  std::string GetTreeViewLabel() const override;
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;
  // The start marker, the part when its own flag is set, the end marker.
  void Draw(TMuzDrawContext& context) override;
  // Both markers, then the part.
  void HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) override;
  TPartMuz* NextPart(const TPartMuz* asker) override;
  TPartMuz* PrevPart(const TPartMuz* asker) override;
  TLoopPartMuz* GetEnclosingLoop() override { return this; }
  // The start marker when the parent asks, the end marker when the content asks.
  TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) override;
  // Around its own markers: before the start what precedes the repeat,
  // before the end the content's last symbol, and the mirror image.
  TXTouchMuzSymbol* StaveSymbolBefore(TNoteStave* staff, TXTouchMuzSymbol* symbol) override;
  TXTouchMuzSymbol* StaveSymbolAfter(TNoteStave* staff, TXTouchMuzSymbol* symbol) override;
  // The part's durations at counts 1, 2, .. up to Count (0 below 1).
  double GetDuration(int count) const override;
  std::uint8_t GetExpanded() const override { return Expanded; }
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
               const TXTouchMuzSymbol* selectedSymbol) const override;

  TPartMuz* GetLoopPart() const { return Child; }
  const unitValue& GetCount() const { return Count; }
  void SetCount(const unitValue& count) { Count = count; }
  TLoopPartSymbol* GetLeftLoopSymbol() const { return LeftLoopSymbol; }
  TLoopPartSymbol* GetRightLoopSymbol() const { return RightLoopSymbol; }
  void SetExpanded(std::uint8_t expanded) { Expanded = expanded; }

 private:
  unitValue Count;
  TLoopPartSymbol* LeftLoopSymbol;
  TLoopPartSymbol* RightLoopSymbol;
  std::uint8_t Expanded = 1;
};

// "Turns": plays its part only in the passes a turn item names, with the
// item's pitch, tempo, players and volume factors.
class TSelectPartMuz : public TWrapPartMuz {
 public:
  // The turn-item list holds only its head; Expanded starts set.
  TSelectPartMuz(TMuzData* muzData, TPartMuz* selectPart, const unitValue& tempoStart, const unitValue& tempoEnd);
  ~TSelectPartMuz() override;

  PartMuzKind GetPartMuzKind() const override { return partMuzSelect; }
  std::string GetTreeViewLabel() const override;
  void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) override;
  // 1.0 unless the part is enabled and a turn item has the count: its Tempo.
  double GetTempoFactorAtCount(int count) const override;
  void GetPlayerAtCount(int count, const TNoteGroup* noteGroup, std::string& playerSet,
                        std::string& player) const override;
  double GetInputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const override;
  double GetOutputVolumeFactorAtCount(int count, const TNoteGroup* noteGroup) const override;
  void StaveRemoved(const TNoteStave* staff) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;
  TPartMuz* NextPart(const TPartMuz* asker) override;
  TPartMuz* PrevPart(const TPartMuz* asker) override;
  TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) override;
  // 0 unless forced or a turn item has the count.
  double GetDuration(int count) const override;
  std::uint8_t GetExpanded() const override { return Expanded; }
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
               const TXTouchMuzSymbol* selectedSymbol) const override;

  TPartMuz* GetSelectPart() const { return Child; }
  TStartSelectPartItem* GetSelectPartItems() const { return SelectPartItems; }
  void SetExpanded(std::uint8_t expanded) { Expanded = expanded; }

  // A new turn item at the end of the list.
  TCountSelectPartItem* AddTurnItem(const unitValue& count, const unitValue& pitch, const unitValue& tempo);
  int GetMaxTurnCount() const;
  int CountTurnsWithCount(int count) const;
  // Deletes the first turn item of the count.
  void DeleteTurn(int count);

 private:
  TStartSelectPartItem* Items() const;

  TStartSelectPartItem* SelectPartItems;
  std::uint8_t Expanded = 1;
};

// The root of the tree: always enabled, holds one child (none in new music data).
class TStartPartMuz : public TWrapPartMuz {
 public:
  explicit TStartPartMuz(TMuzData* muzData);

  PartMuzKind GetPartMuzKind() const override { return partMuzStart; }
  std::string GetTreeViewLabel() const override;
  void BindNoteGroup(int noteGroupIndex, TNoteGroup* noteGroup) override;
  void SetPlayForced(std::uint8_t) override {}
  void Detach(TPartMuz*& parent, TPartMuz**& parentLink) override;
  void StaveRemoved(const TNoteStave* staff) override;
  void NoteGroupRemoved(const TNoteGroup* noteGroup) override;
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent, const TMusTreeItem* selected) override;
  void CheckParentLinks(const TPartMuz* caller) const override;
  // The end of the play order in both directions.
  TSinglePartMuz* NextSingle(const TPartMuz* asker) override;
  TSinglePartMuz* PrevSingle(const TPartMuz* asker) override;
  TPartMuz* NextPart(const TPartMuz* asker) override;
  TPartMuz* PrevPart(const TPartMuz* asker) override;
  // The end of the music in both directions.
  TXTouchMuzSymbol* NextStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  TXTouchMuzSymbol* PrevStaveSymbolFrom(const TPartMuz* asker, TNoteStave* staff) override;
  // The child's, when the child's own flag is set.
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) override;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) override;
  TLoopPartMuz* GetEnclosingLoop() override;
  double GetDuration(int count) const override;
  // The child's elements; the root itself is never written.
  void SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
               const TXTouchMuzSymbol* selectedSymbol) const override;

  // The new part becomes the child (with the root as its parent); the old
  // child is handed back free.
  TPartMuz* ReplaceChild(TPartMuz* newChild);
};
