// The result tree: the part tree expanded into what is played. Each node is
// one single part, repeat or turns part in one pass, with its count, pitch
// shift, its stretch of positions (whole notes) and times (seconds), its
// tempo ramp, and per note group the player names and volume ramps it plays
// with. The music-to-sound job plays it, the MIDI export writes it, and the
// music-parts dialog shows it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "music/MidiExportSources.h"
#include "music/MuzTreeItem.h"

class TCompoundPlayer;
class TMidiPlayerViews;
class TMuzData;
class TMusTreeNodeSink;
struct TMusTreeNode;
class TNoteGroup;
class TPartMuz;
class TSinglePartMuz;

// What one node plays one note group with.
struct TTreeDataResultNoteGroupItem {
  TTreeDataResultNoteGroupItem* Next = nullptr;
  TNoteGroup* NoteGroup = nullptr;
  std::string PlayerSet;
  std::string Player;
  double InputVolumeFactorStart = 1.0;
  double InputVolumeFactorEnd = 1.0;
  double OutputVolumeFactorStart = 1.0;
  double OutputVolumeFactorEnd = 1.0;
  // Set by ResolvePlayers; the players document owns it.
  TCompoundPlayer* CompoundPlayer = nullptr;
};

class TTreeDataResult : public TMusTreeItem, public TMidiExportNode {
 public:
  // No children, empty turn label, time end -1.0; joins the end of the
  // parent's children. The root has no part, no parent, pitch offset 0 and count 0.
  TTreeDataResult(TMuzData* muzData, TPartMuz* part, TTreeDataResult* parent, int pitchOffset, int count);
  // Deletes the children, the next sibling and the items.
  ~TTreeDataResult() override;
  MusTreeItemKind GetMusTreeItemKind() const override { return musTreeItemResult; }

  // ---- The layout steps; each runs over the node, its subtree and its following siblings ----
  void AssignPositions(double& position);
  void AssignTempoFactors(double tempo);
  void AssignTimes(double& time);
  void PropagatePlayers(TNoteGroup* noteGroup, const std::string& playerSet, const std::string& player,
                        double inputFactor, double outputFactor);

  // Finds every item's compound player in the open players documents and
  // resolves its references; the first failure ends the walk with its text.
  bool ResolvePlayers(std::string& error);
  // The notes the single parts of the tree play (a note counts when its group
  // has an item in the node).
  int CountNotes() const;
  TTreeDataResultNoteGroupItem* FindNoteGroupItem(const TNoteGroup* noteGroup) const;
  // Plays every note of the single parts of the node, its subtree and its
  // following siblings (children first) through the items' resolved
  // players into the notes' sound parts; the first failure ends the walk
  // with its text. progress, when given, hears the node's position start +
  // the note's position after each note. A stop request of the job ends the
  // walk with the notes played so far.
  bool PlayNotes(std::string& error, double totalMusicBars, const std::function<void(double)>* progress = nullptr);
  // A root of its own holding a copy of the node and its subtree (not its
  // following siblings) with their layout and items, players not resolved.
  std::unique_ptr<TTreeDataResult> CopySubtree() const;
  // The tree nodes of the node, its subtree and its following siblings under
  // parent; a node without a part puts its children under parent itself.
  void FillTreeView(TMusTreeNodeSink& sink, TMusTreeNode* parent);

  // ---- For the music-parts dialog: "(none)" and 0.0 without an item ----
  std::string GetPlayerSetName(const TNoteGroup* noteGroup) const;
  std::string GetPlayerName(const TNoteGroup* noteGroup) const;
  double GetInputVolumeFactorStart(const TNoteGroup* noteGroup) const;
  double GetInputVolumeFactorEnd(const TNoteGroup* noteGroup) const;
  double GetOutputVolumeFactorStart(const TNoteGroup* noteGroup) const;
  double GetOutputVolumeFactorEnd(const TNoteGroup* noteGroup) const;
  void SetTurnLabel(const std::string& label) { TurnLabel = label; }
  bool HasTurnLabel() const { return !TurnLabel.empty(); }
  // Only for a node that has one.
  const std::string& GetTurnLabel() const;

  TTreeDataResult* GetParent() const { return Parent; }
  TTreeDataResult* GetFirstChildNode() const { return FirstChild; }
  TTreeDataResult* GetNextSiblingNode() const { return NextSibling; }
  TPartMuz* GetPart() const { return Part; }
  TMuzData* GetMuzData() const { return MuzData; }
  int GetCount() const { return Count; }
  double GetTimeStart() const { return TimeStart; }
  double GetTimeEnd() const { return TimeEnd; }
  TTreeDataResultNoteGroupItem* GetNoteGroupItems() const { return Items; }

  // ---- What the MIDI export reads ----
  const TMidiExportNode* GetFirstChild() const override { return FirstChild; }
  const TMidiExportNode* GetNextSibling() const override { return NextSibling; }
  TSinglePartMuz* GetSinglePart() const override;
  double GetPositionStart() const override { return PositionStart; }
  double GetPositionEnd() const override { return PositionEnd; }
  double GetTempoStart() const override { return TempoStart; }
  double GetTempoEnd() const override { return TempoEnd; }
  int GetPitchOffset() const override { return PitchOffset; }
  // The item's Player is the view of its resolved compound player (null
  // before ResolvePlayers); the root keeps the views.
  bool FindNoteGroupItem(const TNoteGroup* group, TMidiExportGroupItem& item) const override;

 private:
  // The product over this node and its ancestors with a part of each one's
  // linear ramp from start to end (as the part gives them) at position x.
  template <typename Ends>
  double RampAt(double x, Ends ends) const;
  // A copy of the node under parent (none: a root), with its subtree.
  TTreeDataResult* CopyNode(TTreeDataResult* parent) const;
  // The factor of the group's item, 0.0 without one.
  double ItemFactor(const TNoteGroup* noteGroup, double TTreeDataResultNoteGroupItem::*factor) const;

  TTreeDataResult* Parent;
  TTreeDataResult* FirstChild = nullptr;
  TTreeDataResult* NextSibling = nullptr;
  TTreeDataResultNoteGroupItem* Items = nullptr;
  TPartMuz* Part;
  TMuzData* MuzData;
  int Count;
  int PitchOffset;
  std::string TurnLabel;
  double PositionStart = 0.0;
  double PositionEnd = 0.0;
  double TempoStart = 0.0;
  double TempoEnd = 0.0;
  double TimeStart = 0.0;
  double TimeEnd = -1.0;
  // Only the root's is used.
  mutable std::unique_ptr<TMidiPlayerViews> PlayerViews;
};
