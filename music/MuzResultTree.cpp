// The result tree: expansion of the part tree, layout and note-group items.
#include "music/MuzResultTree.h"

#include <cmath>

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzData.h"
#include "music/MuzResultTrees.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreeNodeSink.h"
#include "music/MuzTreePart.h"
#include "music/PlayersFrame.h"

namespace {

// A linear ramp from start to end over [positionStart, positionEnd] at x:
// constant when both ends are equal, their mean over an empty stretch.
double LinearAt(double start, double end, double x, double positionStart, double positionEnd) {
  // Returning the common value directly also skips the division when nothing changes along the
  // stretch.
  if (start == end) return start;
  // An empty stretch would divide by zero in the next line.
  if (positionStart == positionEnd) return (start + end) / 2;
  // A ramp from 1 to 2 over positions 2 to 6 gives 1 + 1/4 * 1 = 1.25 at x = 3.
  return start + (x - positionStart) / (positionEnd - positionStart) * (end - start);
}

}  // namespace

// Singles, loops and selects get a node; a concatenation and the start part only hand on their
// parent node, so their content hangs directly under it. Each new node joins the end of the
// parent's children, so the order of the calls is the order of playing. The result is the first
// node built at this level, or null when none was built.
TTreeDataResult* TPartMuz::BuildResult(int pitchOffset, TTreeDataResult* parent, int count) {
  switch (GetPartMuzKind()) {
    case partMuzSingle:
      return new TTreeDataResult(MuzData, this, parent, pitchOffset, count);
    case partMuzConcat: {
      auto* concat = static_cast<TConcatPartMuz*>(this);
      TTreeDataResult* first = nullptr;
      TTreeDataResult* second = nullptr;
      // A part that is switched off is dropped with everything below it. The first part has to be
      // built before the second, since both append to the same parent.
      if (TPartMuz* a = concat->GetFirstPart(); a && a->IsEnabledPlayDraw())
        first = a->BuildResult(pitchOffset, parent, count);
      if (TPartMuz* b = concat->GetSecondPart(); b && b->IsEnabledPlayDraw())
        second = b->BuildResult(pitchOffset, parent, count);
      // Given a parent, the second node is not lost here: it already hangs there as a later
      // sibling.
      return first ? first : second;
    }
    case partMuzLoop: {
      auto* loop = static_cast<TLoopPartMuz*>(this);
      auto* node = new TTreeDataResult(MuzData, this, parent, pitchOffset, count);
      const double passes = loop->GetCount().GetValue();
      TPartMuz* content = loop->GetLoopPart();
      // The pass number becomes the count of the content, and a select in the content picks its
      // item by it. A loop count of 2.5 gives passes 1 and 2; one below 1 leaves the node without
      // children.
      for (int i = 1; i <= passes; ++i)
        if (content && content->IsEnabledPlayDraw()) content->BuildResult(pitchOffset, node, i);
      return node;
    }
    case partMuzSelect: {
      auto* turns = static_cast<TSelectPartMuz*>(this);
      if (GetDuration(count) == 0) return nullptr;
      TPartMuz* content = turns->GetSelectPart();
      if (!content || !content->IsEnabledPlayDraw()) return nullptr;
      unitValue pitch;
      unitValue tempo;
      std::string label;
      const TStartSelectPartItem* items = turns->GetSelectPartItems();
      // All three lookups have to find an item for this count; otherwise the select adds no node
      // in this pass.
      if (!items->GetPitchAtCount(pitch, count) || !items->GetTempoFactorAtCount(tempo, count) ||
          !items->GetTreeViewLabelAtCount(label, count))
        return nullptr;
      // Pitch shifts add up on the way down and are cut toward zero at each select: 0 + 2.7
      // becomes 2, and 0 - 1.5 becomes -1.
      const int shifted = static_cast<int>(std::trunc(pitchOffset + pitch.GetValue()));
      auto* node = new TTreeDataResult(MuzData, this, parent, shifted, count);
      node->SetTurnLabel(label);
      // The content keeps the count of the surrounding pass, so a select nested directly in it
      // chooses by the same number.
      content->BuildResult(shifted, node, count);
      return node;
    }
    case partMuzStart: {
      TPartMuz* child = static_cast<TStartPartMuz*>(this)->GetChild();
      return child ? child->BuildResult(pitchOffset, parent, count) : nullptr;
    }
  }
  return nullptr;
}

// Expects a root without children, since the expansion appends to it. The order of the steps
// matters: tempo and volume ramps are read at positions, so positions come first, and times need
// both positions and tempos. The player items use the positions but not the times.
void TMuzData::FillResultTree(TTreeDataResult* root, TNoteStave* staff, TNoteGroup* noteGroup, TPartMuz* part) {
  MUZ_ASSERT(root != nullptr);
  TPartMuz* expanded = part ? part : static_cast<TPartMuz*>(StartPartMuz);
  // The returned node can be ignored because the new nodes hang under root. Concatenations, loops
  // and selects test whether their children are switched on, so a part given here is expanded even
  // if it is switched off itself.
  expanded->BuildResult(0, root, 1);
  double position = 0.0;
  root->AssignPositions(position);
  root->AssignTempoFactors(Tempo.GetValue());
  double time = 0.0;
  root->AssignTimes(time);
  // The same rules choose the staves and note groups that get sound parts of their own.
  for (TNoteStave* s = StartStave; s; s = s->GetNextStave()) {
    if (!s->TakesPart(staff, noteGroup)) continue;
    for (TNoteGroup* g = s->GetStartNoteGroup(); g; g = g->GetNext())
      if (g->TakesPart(noteGroup)) root->PropagatePlayers(g, g->GetPlayerSet(), g->GetPlayer(), 1.0, 1.0);
  }
}

void TMuzData::FillResultTreeView(TMusTreeNodeSink& sink, TTreeDataResult* root) {
  FillResultTree(root, nullptr, nullptr, nullptr);
  root->FillTreeView(sink, nullptr);
}

TMusTreeNode* TPartMuz::AddResultTreeNodes(int count, TTreeDataResult* node, TMusTreeNodeSink& sink,
                                           TMusTreeNode* parent) {
  std::string text = GetTreeViewLabel();
  // A part inside a loop shows up once per pass, and the count tells these nodes apart: "Verse" at
  // count 2 reads "Verse 2".
  if (Parent && Parent->GetEnclosingLoop()) text += " " + std::to_string(count);
  int image = musTreeImageSingle;
  switch (GetPartMuzKind()) {
    case partMuzSingle:
      break;
    case partMuzLoop:
      // A repeat whose part is off keeps its (childless) node and is shown like any other.
      image = musTreeImageRepeat;
      break;
    case partMuzSelect:
      // The node got its turn's label when the result was built.
      image = musTreeImageTurns;
      break;
    default:
      MUZ_ASSERT(false && "a concatenation or the root has no result node");
  }
  return sink.AddNode(parent, text, node, image);
}

void TTreeDataResult::FillTreeView(TMusTreeNodeSink& sink, TMusTreeNode* parent) {
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    TMusTreeNode* own = node->Part ? node->Part->AddResultTreeNodes(node->Count, node, sink, parent) : parent;
    if (node->FirstChild) node->FirstChild->FillTreeView(sink, own);
    if (node->Part) sink.SetExpanded(own, node->Part->GetExpanded() != 0);
  }
}

TTreeDataResult::TTreeDataResult(TMuzData* muzData, TPartMuz* part, TTreeDataResult* parent, int pitchOffset,
                                 int count)
    : Parent(parent), Part(part), MuzData(muzData), Count(count), PitchOffset(pitchOffset) {
  if (!parent) return;
  // The link is either FirstChild or the NextSibling of the last child, so one assignment serves
  // the first child and later ones. Appending keeps the children in playing order.
  TTreeDataResult** link = &parent->FirstChild;
  while (*link) link = &(*link)->NextSibling;
  *link = this;
}

// Links to this node in its parent or previous sibling are not cleared, so outside code has to
// delete a root, not a node within a living tree.
TTreeDataResult::~TTreeDataResult() {
  // The siblings after this node go with it.
  DeleteChainCut(NextSibling, &TTreeDataResult::NextSibling);
  // The first child takes its own siblings with it, so this removes the whole subtree.
  delete FirstChild;
  DeleteChain(Items, &TTreeDataResultNoteGroupItem::Next);
}

// The kind is tested before the cast. The root, loops and selects give null, by which the note
// walks skip nodes that hold no notes themselves.
TSinglePartMuz* TTreeDataResult::GetSinglePart() const {
  return Part && Part->GetPartMuzKind() == partMuzSingle ? static_cast<TSinglePartMuz*>(Part) : nullptr;
}

// The callback ends receives a part and fills in its two end values. Each ancestor is interpolated
// over its own stretch, not over that of this node: a loop going from 1 to 2 over positions 0 to 8
// gives 1.5 at x = 4, and a constant 0.5 on a node inside it makes the product 0.75.
template <typename Ends>
double TTreeDataResult::RampAt(double x, Ends ends) const {
  double product = 1.0;
  for (const TTreeDataResult* node = this; node; node = node->Parent) {
    if (!node->Part) continue;
    double start = 1.0;
    double end = 1.0;
    ends(*node->Part, start, end);
    product *= LinearAt(start, end, x, node->PositionStart, node->PositionEnd);
  }
  return product;
}

// The cursor position is shared by the whole walk, so each node starts where the one before it
// ended. A node with children ends where its last child left the cursor; if a childless part moves
// it from 4 to 6, the node covers 4 to 6 and its next sibling starts at 6.
void TTreeDataResult::AssignPositions(double& position) {
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    node->PositionStart = position;
    if (node->Part) node->Part->AdvancePosition(position);
    if (node->FirstChild) node->FirstChild->AssignPositions(position);
    node->PositionEnd = position;
  }
}

void TTreeDataResult::AssignTempoFactors(double tempo) {
  const auto tempoEnds = [](const TPartMuz& part, double& start, double& end) {
    // The stored tempo is time per unit of position, so a part tempo of 2 enters as 0.5 and halves
    // the time.
    start = 1.0 / part.GetTempoStart().GetValue();
    end = 1.0 / part.GetTempoEnd().GetValue();
  };
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    // RampAt already includes the ramps of all ancestors. The tempo argument therefore carries
    // only the base tempo and the turn factors from above; handing the ramps down as well would
    // count them twice.
    node->TempoStart = tempo * node->RampAt(node->PositionStart, tempoEnds);
    node->TempoEnd = tempo * node->RampAt(node->PositionEnd, tempoEnds);
    // The turn's factor reaches the children but not this node's own ramp. With tempo 2 and a turn
    // factor of 2 the children start from 1.
    if (node->FirstChild)
      node->FirstChild->AssignTempoFactors(node->Part ? tempo / node->Part->GetTempoFactorAtCount(node->Count)
                                                      : tempo);
  }
}

void TTreeDataResult::AssignTimes(double& time) {
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    node->TimeStart = time;
    // Only childless nodes move the clock; a node with children spans their times. Tempo changes
    // linearly over the positions, so the mean of its ends times the length is the exact time:
    // from 2 to 1 over a length of 4 it is (2 + 1) * 4 * 0.5 = 6 seconds.
    if (node->FirstChild)
      node->FirstChild->AssignTimes(time);
    else
      time += (node->TempoStart + node->TempoEnd) * (node->PositionEnd - node->PositionStart) * 0.5;
    node->TimeEnd = time;
  }
}

// Adds one item for noteGroup to each node of the walk, so a second call for the same group would
// add a second one. Part ramps come from RampAt, while the arguments carry names and turn factors
// down from above.
void TTreeDataResult::PropagatePlayers(TNoteGroup* noteGroup, const std::string& playerSet,
                                       const std::string& player, double inputFactor, double outputFactor) {
  const auto inputEnds = [noteGroup](const TPartMuz& part, double& start, double& end) {
    start = part.GetInputVolumeFactorStart(noteGroup).GetValue();
    end = part.GetInputVolumeFactorEnd(noteGroup).GetValue();
  };
  const auto outputEnds = [noteGroup](const TPartMuz& part, double& start, double& end) {
    start = part.GetOutputVolumeFactorStart(noteGroup).GetValue();
    end = part.GetOutputVolumeFactorEnd(noteGroup).GetValue();
  };
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    auto* item = new TTreeDataResultNoteGroupItem;
    item->NoteGroup = noteGroup;
    // Reading the ancestors' ramps at this node's own ends cuts a long ramp into matching pieces:
    // a loop going from 1 to 0.5 over two equal passes gives 1 to 0.75 in the first and 0.75 to
    // 0.5 in the second.
    item->InputVolumeFactorStart = inputFactor * node->RampAt(node->PositionStart, inputEnds);
    item->InputVolumeFactorEnd = inputFactor * node->RampAt(node->PositionEnd, inputEnds);
    item->OutputVolumeFactorStart = outputFactor * node->RampAt(node->PositionStart, outputEnds);
    item->OutputVolumeFactorEnd = outputFactor * node->RampAt(node->PositionEnd, outputEnds);
    // A turn item may change what reaches the children; the node keeps the
    // changed names but its own factors, not the turn's.
    std::string childSet = playerSet;
    std::string childPlayer = player;
    double childInput = inputFactor;
    double childOutput = outputFactor;
    if (node->Part) {
      // The names start as the inherited ones, so they stay in force when the part does not
      // replace them.
      node->Part->GetPlayerAtCount(node->Count, noteGroup, childSet, childPlayer);
      childInput *= node->Part->GetInputVolumeFactorAtCount(node->Count, noteGroup);
      childOutput *= node->Part->GetOutputVolumeFactorAtCount(node->Count, noteGroup);
    }
    if (node->FirstChild) node->FirstChild->PropagatePlayers(noteGroup, childSet, childPlayer, childInput, childOutput);
    item->PlayerSet = childSet;
    item->Player = childPlayer;
    // Items are put in front, so a node lists its groups in the reverse order of the walks.
    item->Next = node->Items;
    node->Items = item;
  }
}

namespace {

// A note group that names no player set: which one, and where the user
// chooses its set (its own in the staves dialog, a turn's in the parts dialog).
std::string NoPlayerSetText(const TTreeDataResultNoteGroupItem& item) {
  const TNoteGroup* group = item.NoteGroup;
  if (group == nullptr) return "No Player Set is chosen.";
  std::string text = "No Player Set is chosen for Note Group \"" + group->GetName() + "\"";
  if (const TNoteStave* staff = group->GetNoteStave()) text += " of Staff \"" + staff->GetName() + "\"";
  // The walk starts with the group's own set. If that one is filled and the item's is still empty,
  // a turn must have replaced it.
  if (group->GetPlayerSet().empty())
    return text + ": choose one in \"Name Player Set\" of the Music Staves dialog box (View, Dialogbox Music Staves).";
  return text + " in a turn of the music's parts: choose one in \"Name Player Set\" of that turn in the Music Parts "
                "dialog box (View, Music Parts).";
}

}  // namespace

bool TTreeDataResult::ResolvePlayers(std::string& error) {
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    for (TTreeDataResultNoteGroupItem* item = node->Items; item; item = item->Next) {
      // Tested before the lookup, because an empty name deserves advice on where to choose a set
      // rather than a "cannot find" text.
      if (item->PlayerSet.empty()) {
        error = NoPlayerSetText(*item);
        return false;
      }
      TCompoundPlayer* found = PlayersFrame().FindPlayer(item->PlayerSet, item->Player);
      if (!found) {
        error = "Cannot find Player \"" + item->Player + "\" in Player Set \"" + item->PlayerSet + "\".";
        return false;
      }
      // Stored before the player's own references are resolved, so it stays set even if that step
      // fails. A false result can leave some items resolved and others not.
      item->CompoundPlayer = found;
      if (!found->ResolvePlayers(error)) return false;
    }
    if (node->FirstChild && !node->FirstChild->ResolvePlayers(error)) return false;
  }
  return true;
}

// Uses the same tests as PlayNotes. A loop has separate nodes per pass, so four notes played in
// three passes count as twelve.
int TTreeDataResult::CountNotes() const {
  int notes = 0;
  for (const TTreeDataResult* node = this; node; node = node->NextSibling) {
    if (node->FirstChild) notes += node->FirstChild->CountNotes();
    if (const TSinglePartMuz* single = node->GetSinglePart())
      for (const TStaveSymbol* s = single->GetFirstSymbol(); s; s = s->GetNext())
        if (const TMuzNote* note = AsNote(s); note && node->FindNoteGroupItem(note->GetNoteGroup())) ++notes;
  }
  return notes;
}

// Null is a normal answer: it means the group was not chosen when the tree was filled, and its
// notes are skipped.
TTreeDataResultNoteGroupItem* TTreeDataResult::FindNoteGroupItem(const TNoteGroup* noteGroup) const {
  for (TTreeDataResultNoteGroupItem* item = Items; item; item = item->Next)
    if (item->NoteGroup == noteGroup) return item;
  return nullptr;
}

bool TTreeDataResult::FindNoteGroupItem(const TNoteGroup* group, TMidiExportGroupItem& item) const {
  const TTreeDataResultNoteGroupItem* own = FindNoteGroupItem(group);
  if (!own) return false;
  // The views are kept at the root so that all nodes share them. The Player pointer handed out is
  // therefore valid only while the root lives.
  const TTreeDataResult* top = this;
  while (top->Parent) top = top->Parent;
  // Made on first use, which is why the member is mutable.
  if (!top->PlayerViews) top->PlayerViews = std::make_unique<TMidiPlayerViews>();
  item.Player = top->PlayerViews->ViewOf(own->CompoundPlayer);
  item.InputVolumeFactorStart = own->InputVolumeFactorStart;
  item.InputVolumeFactorEnd = own->InputVolumeFactorEnd;
  return true;
}

// The member pointer selects which of the four factors to read, so the public getters share one
// lookup.
double TTreeDataResult::ItemFactor(const TNoteGroup* noteGroup, double TTreeDataResultNoteGroupItem::*factor) const {
  const TTreeDataResultNoteGroupItem* item = FindNoteGroupItem(noteGroup);
  return item ? item->*factor : 0.0;
}

std::string TTreeDataResult::GetPlayerSetName(const TNoteGroup* noteGroup) const {
  const TTreeDataResultNoteGroupItem* item = FindNoteGroupItem(noteGroup);
  return item ? item->PlayerSet : std::string("(none)");
}

std::string TTreeDataResult::GetPlayerName(const TNoteGroup* noteGroup) const {
  const TTreeDataResultNoteGroupItem* item = FindNoteGroupItem(noteGroup);
  return item ? item->Player : std::string("(none)");
}

double TTreeDataResult::GetInputVolumeFactorStart(const TNoteGroup* noteGroup) const {
  return ItemFactor(noteGroup, &TTreeDataResultNoteGroupItem::InputVolumeFactorStart);
}

double TTreeDataResult::GetInputVolumeFactorEnd(const TNoteGroup* noteGroup) const {
  return ItemFactor(noteGroup, &TTreeDataResultNoteGroupItem::InputVolumeFactorEnd);
}

double TTreeDataResult::GetOutputVolumeFactorStart(const TNoteGroup* noteGroup) const {
  return ItemFactor(noteGroup, &TTreeDataResultNoteGroupItem::OutputVolumeFactorStart);
}

double TTreeDataResult::GetOutputVolumeFactorEnd(const TNoteGroup* noteGroup) const {
  return ItemFactor(noteGroup, &TTreeDataResultNoteGroupItem::OutputVolumeFactorEnd);
}

const std::string& TTreeDataResult::GetTurnLabel() const {
  // An empty label counts as no label, so callers ask HasTurnLabel first.
  MUZ_ASSERT(!TurnLabel.empty());
  return TurnLabel;
}
