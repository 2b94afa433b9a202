/*
 * Exercises the tree of music parts: single parts that hold symbol lists, and the repeats, turns
 * and concatenations that combine them below the root of a document. A test builds parts with the
 * builder, hands the finished tree to the document through Root, then asks for durations, play
 * order, labels, players and volume factors. A tree handed over belongs to the document, while a
 * part kept outside it is deleted by the test. Later tests turn to the symbol list inside one
 * part, where a changed position or pitch takes effect in the order once MoveSymbol is called. The
 * last ones cover the stack of parts and the misuses that end the program.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "music/MuzPartStack.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzTreePart.h"
#include "tests/support/fake_muz_document.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_tree_sink.h"

namespace {

// Takes a double so that fractional and negative counts such as 2.5 and -1 can be passed on to a
// repeat.
unitValue Integer(double v) { return unitValue(GHDInteger, v, EHNone); }

// Holds the document and one staff, with short makers for the part kinds. The makers return parts
// without a parent; a part becomes owned when it is given to another part or to Root.
class PartsTest : public ::testing::Test {
 protected:
  // A single part whose notes last `duration` whole notes.
  TSinglePartMuz* Single(double duration, const std::string& label = "") {
    TSinglePartMuz* part = b.NewSingle();
    // The rest lasts 0.25, so its place is the wanted length less that: Single(2.0) puts it at
    // 1.75 and the part ends at 2.0. For 0 no rest is added and the part holds just its clef.
    if (duration > 0) b.Rest(part, staff, duration - 0.25);
    part->SetPartLabel(label);
    return part;
  }
  TLoopPartMuz* Repeat(TPartMuz* child, double count) {
    return new TLoopPartMuz(&b.data, child, Integer(count), PartTempoFactor(1.0), PartTempoFactor(1.0));
  }
  TSelectPartMuz* Turns(TPartMuz* child) {
    return new TSelectPartMuz(&b.data, child, PartTempoFactor(1.0), PartTempoFactor(1.0));
  }
  TConcatPartMuz* Concat(TPartMuz* first, TPartMuz* second) { return new TConcatPartMuz(&b.data, first, second); }
  // SetRootChild gives back the former child, which is deleted here (null on the first call does
  // nothing). Pointers into the former tree must not be used after this call.
  void Root(TPartMuz* part) { delete b.data.SetRootChild(part); }

  MuzBuilder b;
  // Members are initialised in the order they are declared, so the builder has to stand above this
  // line.
  TNoteStave* staff = b.AddStaff();
};

TEST_F(PartsTest, DurationsByKindAndCount) {
  struct Case {
    double count, duration;
  };
  // The child lasts 2.0 and the fraction of a count is dropped: 2.5 gives two passes, so 4.0. Zero
  // and negative counts give no pass and the duration 0.
  for (const Case& c : {Case{3, 6.0}, Case{0, 0.0}, Case{-1, 0.0}, Case{2.5, 4.0}, Case{1, 2.0}}) {
    TLoopPartMuz* repeat = Repeat(Single(2.0), c.count);
    Root(repeat);
    EXPECT_EQ(repeat->GetDuration(1), c.duration) << c.count;
    // The root is asked about pass 7 and answers the same as the repeat for pass 1: a repeat's
    // length does not depend on the pass it is played in.
    EXPECT_EQ(b.data.GetStartPartMuz()->GetDuration(7), c.duration);
  }

  // Turns with items for passes 1 and 3 inside a repeat of 3.
  TSelectPartMuz* turns = Turns(Single(2.0));
  // An item names the pass in which the turns sound. Pass 2 has none, so the turns last 0 there.
  turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  turns->AddTurnItem(Integer(3), Integer(0), PartTempoFactor(1.0));
  TLoopPartMuz* repeat = Repeat(turns, 3);
  Root(repeat);
  EXPECT_EQ(turns->GetDuration(1), 2.0);
  EXPECT_EQ(turns->GetDuration(2), 0.0);
  EXPECT_EQ(turns->GetDuration(3), 2.0);
  // The repeat asks its child for each pass by number and adds the answers: 2.0 + 0.0 + 2.0 = 4.0.
  EXPECT_EQ(repeat->GetDuration(1), 4.0);
  // Forcing overrides the missing item, so pass 2 sounds as well and the repeat grows to 3 x 2.0 =
  // 6.0.
  turns->SetPlayForced(1);
  EXPECT_EQ(turns->GetDuration(2), 2.0);
  EXPECT_EQ(repeat->GetDuration(1), 6.0);

  // A disabled single part adds nothing to its concatenation.
  TSinglePartMuz* off = Single(1.0);
  TConcatPartMuz* concat = Concat(Single(2.0), off);
  Root(concat);
  EXPECT_EQ(concat->GetDuration(1), 3.0);
  // Null stands for no document, so there is no selection to drop.
  off->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(concat->GetDuration(1), 2.0);
  double position = 0.5;
  // A disabled part leaves the running position where it was.
  off->AdvancePosition(position);
  EXPECT_EQ(position, 0.5);
  concat->GetFirstPart()->AdvancePosition(position);
  // The first part has moved the position from 0.5 to 2.5. The concatenation itself adds nothing,
  // as its children do the advancing; otherwise their time would count twice.
  concat->AdvancePosition(position);
  EXPECT_EQ(position, 2.5);
  // Clefs do not count; a part without notes or rests lasts 0.
  EXPECT_EQ(static_cast<TSinglePartMuz*>(concat->GetFirstPart())->GetSymbolsDuration(), 2.0);
  // This part is never given to the tree, so the test has to delete it.
  TSinglePartMuz* empty = Single(0.0);
  EXPECT_EQ(empty->GetSymbolsDuration(), 0.0);
  delete empty;
}

TEST_F(PartsTest, EnablingAndTheDocumentsSelection) {
  TSinglePartMuz* inner = Single(1.0);
  TLoopPartMuz* repeat = Repeat(inner, 2);
  Root(repeat);
  FakeMuzDocument doc;
  // The selected symbol lies in the part below the repeat, so disabling the repeat has to look
  // through its whole subtree for the selection.
  doc.selected = inner->GetFirstSymbol();
  EXPECT_TRUE(inner->IsEnabledPlayDraw());
  // Disabling a parent also disables the parts below it, although the flag of the inner part is
  // not touched. The selection goes with it, in a single call to the document.
  repeat->SetEnablePlayAndDraw(0, &doc);
  EXPECT_FALSE(inner->IsEnabledPlayDraw());
  EXPECT_EQ(doc.dropCalls, 1);
  EXPECT_EQ(doc.selected, nullptr);
  inner->SetPlayForced(1);  // forced wins
  EXPECT_TRUE(inner->IsEnabledPlayDraw());
  inner->SetPlayForced(0);

  TStartPartMuz* root = b.data.GetStartPartMuz();
  // The root ignores this call as well and stays enabled, since a disabled root would silence the
  // whole piece.
  root->SetEnablePlayAndDraw(0, nullptr);
  root->SetPlayForced(0);  // ignored by the root
  EXPECT_EQ(root->IsPlayForced(), 1);
  EXPECT_TRUE(root->IsEnabledPlayDraw());
}

TEST_F(PartsTest, FirstEnabledSymbolOfAConcatenation) {
  // A new single part already holds a clef, so both parts have a first symbol without any note.
  TSinglePartMuz* first = b.NewSingle();
  TSinglePartMuz* second = b.NewSingle();
  TConcatPartMuz* concat = Concat(first, second);
  Root(concat);
  EXPECT_EQ(b.data.GetFirstEnabledSymbol(), first->GetFirstSymbol());
  first->SetEnablePlayAndDraw(0, nullptr);
  // The search for an enabled symbol passes over the disabled part, while GetFirstSymbol below
  // takes no notice of enabling.
  EXPECT_EQ(b.data.GetFirstEnabledSymbol(), second->GetFirstSymbol());
  EXPECT_EQ(concat->GetFirstSymbol(), first->GetFirstSymbol());
  first->SetEnablePlayAndDraw(1, nullptr);
  first->StaveRemoved(staff);  // no symbols left in the first part
  // An enabled part with an empty list is passed over too, so the search must go on to the second
  // part instead of answering null.
  EXPECT_EQ(concat->GetFirstEnabledSymbol(), second->GetFirstSymbol());
  // The first single part is found by its place in the tree, whether or not it holds symbols.
  EXPECT_EQ(b.data.GetFirstSinglePart(), first);
}

// root > concat(concat(A, repeat(B)), turns(concat(C, D)))
class PartTreeTest : public PartsTest {
 protected:
  // The four parts are made first, because the tree takes finished children. Each lasts 1.0. Root
  // makes the document the owner of them all, so the fixture needs no cleanup of its own.
  PartTreeTest() {
    A = Single(1.0);
    B = Single(1.0);
    C = Single(1.0);
    D = Single(1.0);
    repeat = Repeat(B, 3);
    turns = Turns(Concat(C, D));
    Root(Concat(Concat(A, repeat), turns));
  }
  TSinglePartMuz *A, *B, *C, *D;
  TLoopPartMuz* repeat;
  TSelectPartMuz* turns;
};

TEST_F(PartTreeTest, PlayOrderIsWrittenOrder) {
  std::vector<TSinglePartMuz*> forward;
  // The walk leaves a repeat after one visit: B appears once although its repeat counts 3. Items
  // of the turns play no part in it either.
  for (TSinglePartMuz* p = b.data.GetFirstSinglePart(); p; p = p->NextSingleViaParent()) forward.push_back(p);
  EXPECT_EQ(forward, (std::vector<TSinglePartMuz*>{A, B, C, D}));
  std::vector<TSinglePartMuz*> backward;
  for (TSinglePartMuz* p = b.data.GetStartPartMuz()->LastSingle(); p; p = p->PrevSingleViaParent())
    backward.push_back(p);
  EXPECT_EQ(backward, (std::vector<TSinglePartMuz*>{D, C, B, A}));

  // This walk stops at repeats and turns but passes through concatenations. From A it reaches the
  // repeat as a whole, not B inside it.
  EXPECT_EQ(A->NextPartViaParent(), repeat);
  // The last part inside a repeat leads to the repeat itself, which lets a caller decide whether
  // another pass follows. D leads to its turns in the same way.
  EXPECT_EQ(B->NextPartViaParent(), repeat);
  // The repeat ends the inner concatenation, so the search climbs one level further to find the
  // turns.
  EXPECT_EQ(repeat->NextPartViaParent(), turns);
  EXPECT_EQ(C->NextPartViaParent(), D);
  EXPECT_EQ(D->NextPartViaParent(), turns);
  EXPECT_EQ(turns->NextPartViaParent(), nullptr);
  // Going back also stops at the repeat, not at B inside it.
  EXPECT_EQ(turns->PrevPartViaParent(), repeat);
  EXPECT_EQ(repeat->PrevPartViaParent(), A);
  EXPECT_EQ(A->PrevPartViaParent(), nullptr);
  EXPECT_EQ(b.data.GetStartPartMuz()->NextPartViaParent(), nullptr);

  EXPECT_EQ(B->GetEnclosingLoop(), repeat);
  EXPECT_EQ(A->GetEnclosingLoop(), nullptr);
  // Turns are not a loop, so C has no enclosing loop, but the search for either kind below does
  // find them.
  EXPECT_EQ(C->GetEnclosingLoop(), nullptr);
  EXPECT_EQ(B->GetNearestLoopOrSelect(), repeat);
  EXPECT_EQ(C->GetNearestLoopOrSelect(), turns);
  EXPECT_EQ(A->GetNearestLoopOrSelect(), nullptr);
  // The search starts at the parent: a part is never its own nearest loop or turns.
  EXPECT_EQ(turns->GetNearestLoopOrSelect(), nullptr);
  // The argument is the parent that the part should have, which is null for the root. A wrong link
  // below would end the program.
  b.data.GetStartPartMuz()->CheckParentLinks(nullptr);
}

TEST_F(PartTreeTest, LabelsAndTheStructureTree) {
  TCountSelectPartItem* first = turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  TCountSelectPartItem* labelled = turns->AddTurnItem(Integer(2), Integer(0), PartTempoFactor(1.0));
  labelled->SetPartLabel("chorus");
  // The flag affects how the repeat is shown. Its child is still reported to the sink, as the
  // rendered text below shows.
  repeat->SetExpanded(0);
  C->SetPartLabel("intro");
  RecordingTreeSink sink;
  // The second argument is the item to mark as selected, here the first turn. It gets the star in
  // the text.
  b.data.AddStructureTreeNodes(sink, first);
  // The root and the concatenations get no node, so their children move up to the level of the
  // nearest shown part. Turn items come before the parts of the turns. The plus marks the expanded
  // node; the repeat has none since it was collapsed above.
  EXPECT_EQ(sink.Render(),
            "part [1]\n"
            "repeat 3 [0]\n"
            "  part [1]\n"
            "turns [3] +\n"
            "  turn 1 [2] *\n"
            "  chorus [2]\n"
            "  intro [1]\n"
            "  part [1]\n");
  EXPECT_EQ(sink.nodes[1]->item, repeat);
  EXPECT_EQ(sink.nodes[6]->item, C);

  RecordingTreeSink selectRepeat;
  b.data.AddStructureTreeNodes(selectRepeat, repeat);
  EXPECT_EQ(selectRepeat.nodes[1]->selected, true);

  // A concatenation still has a label of its own, even though it is left out of the structure
  // tree.
  EXPECT_EQ(A->GetParent()->GetTreeViewLabel(), "<concat>");
  EXPECT_EQ(b.data.GetStartPartMuz()->GetTreeViewLabel(), "root");
  EXPECT_EQ(turns->GetSelectPartItems()->GetTreeViewLabel(), "root turn");
  // Without a label the text is made from the present count, so it follows SetCount. A label set
  // afterwards hides the count.
  repeat->SetCount(Integer(12));
  EXPECT_EQ(repeat->GetTreeViewLabel(), "repeat 12");
  repeat->SetPartLabel("loop");
  EXPECT_EQ(repeat->GetTreeViewLabel(), "loop");
  EXPECT_EQ(repeat->GetExpanded(), 0);
  // Single parts answer 0, as they have nothing to unfold, while turns start out expanded.
  EXPECT_EQ(A->GetExpanded(), 0);
  EXPECT_EQ(turns->GetExpanded(), 1);
  // The repeat has two symbols, one for each side, and both belong to the repeat, not to the part
  // inside it.
  EXPECT_EQ(repeat->GetLeftLoopSymbol()->GetPartMuz(), repeat);
  EXPECT_EQ(repeat->GetRightLoopSymbol()->GetLoopSide(), loopSideEnd);
  EXPECT_EQ(repeat->GetLeftLoopSymbol()->GetMuzSymbolKind(), muzSymbolLoopPart);
}

TEST_F(PartTreeTest, EditingPrimitives) {
  // Wrap with the flag unset: the other part comes first.
  TSinglePartMuz* E = Single(1.0);
  // The new concatenation takes over the place of C below its old parent, and both parts become
  // its children.
  TConcatPartMuz* wrap = C->WrapInConcat(E, false);
  EXPECT_EQ(wrap->GetFirstPart(), E);
  EXPECT_EQ(wrap->GetSecondPart(), C);
  EXPECT_EQ(C->GetParent(), wrap);
  b.data.GetStartPartMuz()->CheckParentLinks(nullptr);
  EXPECT_EQ(C->PrevSingleViaParent(), E);

  // Detach C, dissolve the concatenation: E takes its place.
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  // Read before the concatenation is dissolved and deleted, since it cannot be asked afterwards.
  TPartMuz* oldParent = wrap->GetParent();
  // Detach fills both variables: the former parent and the address of the pointer that held C.
  // That pointer is now null, so a caller can put another part in the gap.
  C->Detach(parent, link);
  EXPECT_EQ(parent, wrap);
  EXPECT_EQ(*link, nullptr);
  EXPECT_EQ(C->GetParent(), nullptr);
  // Dissolve needs a concatenation with one child left, and moves that child up into its own
  // place. After this it no longer holds E, so deleting it leaves E alive.
  wrap->Dissolve();
  delete wrap;
  EXPECT_EQ(E->GetParent(), oldParent);
  EXPECT_EQ(E->NextSingleViaParent(), D);
  b.data.GetStartPartMuz()->CheckParentLinks(nullptr);

  // Wrap with the flag set; then the root takes C alone.
  TConcatPartMuz* after = D->WrapInConcat(C, true);
  EXPECT_EQ(after->GetFirstPart(), D);
  EXPECT_EQ(D->NextSingleViaParent(), C);
  TSinglePartMuz* lone = Single(1.0);
  // The former tree comes back with its parent link cleared and belongs to the caller, who deletes
  // it below.
  TPartMuz* old = b.data.SetRootChild(lone);
  EXPECT_EQ(old->GetParent(), nullptr);
  EXPECT_EQ(lone->GetParent(), b.data.GetStartPartMuz());
  EXPECT_EQ(b.data.GetFirstSinglePart(), lone);
  delete old;
}

TEST_F(PartTreeTest, RemovingStavesAndGroupsFromEveryPart) {
  TNoteStave* second = b.AddStaff();
  // Players and volume factors are kept per note group, so the test uses the groups of the two
  // staves as keys.
  TNoteGroup* group = second->GetSelectedNoteGroup();
  TNoteGroup* kept = staff->GetSelectedNoteGroup();
  b.Note(C, second, 0.0, 5);
  b.Note(D, second, 0.0, 5);
  TCountSelectPartItem* item = turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  item->SetPlayer(group, "Players 1", "Piano");
  item->SetInputVolumeFactor(group, unitValue(GHDFactor, 0.5, EHNone));
  item->SetPlayer(kept, "Players 1", "Flute");
  A->SetOutputVolumeFactorEnd(group, unitValue(GHDFactor, 0.5, EHNone));
  repeat->SetInputVolumeFactorStart(group, unitValue(GHDFactor, 0.25, EHNone));

  // Called on the root, the removal reaches all parts below it, and the turn items as well.
  // Besides the symbols of the staff, it drops the entries kept for the note group of that staff.
  b.data.GetStartPartMuz()->StaveRemoved(second);
  for (TSinglePartMuz* p : {A, B, C, D}) {
    for (TStaveSymbol* s = p->GetFirstSymbol(); s; s = s->GetNext()) EXPECT_NE(s->GetNoteStave(), second);
  }
  std::string set, player;
  EXPECT_FALSE(item->GetPlayer(group, set, player));
  EXPECT_TRUE(item->GetPlayer(kept, set, player));
  // With its entry gone, a factor reads as the default 1.0 again, no longer the 0.5 or 0.25 set
  // above.
  EXPECT_EQ(item->GetInputVolumeFactor(group).GetValue(), 1.0);
  EXPECT_EQ(A->GetOutputVolumeFactorEnd(group).GetValue(), 1.0);
  EXPECT_EQ(repeat->GetInputVolumeFactorStart(group).GetValue(), 1.0);

  // Removing the group alone also drops its player entry, although its staff is still there.
  b.data.GetStartPartMuz()->NoteGroupRemoved(kept);
  EXPECT_FALSE(item->GetPlayer(kept, set, player));
  for (TSinglePartMuz* p : {A, B, C, D})
    for (TStaveSymbol* s = p->GetFirstSymbol(); s; s = s->GetNext()) EXPECT_FALSE(s->IsNote());
}

TEST_F(PartTreeTest, BindingNoteGroupsByIndexKeepsTheIndex) {
  // Entries as a file reader makes them: the note group's index, no group.
  TCountSelectPartItem* item = turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  auto* player = new TSelectPartItemPlayers(nullptr, 4, "Players 1", "Piano");
  // Prepend works on the address of the list head and links in the entry itself, so the raw
  // pointer stays valid for the checks below.
  TSelectPartItemPlayers::Prepend(item->PlayersList(), player);
  auto* input = new TSelectPartItemVolFactors(nullptr, 4, unitValue(GHDFactor, 0.5, EHNone));
  TSelectPartItemVolFactors::Prepend(item->InputFactorsList(), input);
  // An entry with another index in the same list, which binding has to leave alone.
  auto* otherIndex = new TSelectPartItemVolFactors(nullptr, 2, unitValue(GHDFactor, 0.7, EHNone));
  TSelectPartItemVolFactors::Prepend(D->VolumeFactorList(partOutputVolumeEnd), otherIndex);
  auto* partEntry = new TSelectPartItemVolFactors(nullptr, 4, unitValue(GHDFactor, 0.3, EHNone));
  TSelectPartItemVolFactors::Prepend(D->VolumeFactorList(partOutputVolumeEnd), partEntry);
  auto* repeatEntry = new TSelectPartItemVolFactors(nullptr, 4, unitValue(GHDFactor, 0.9, EHNone));
  TSelectPartItemVolFactors::Prepend(repeat->VolumeFactorList(partInputVolumeStart), repeatEntry);

  TNoteGroup* group = staff->GetSelectedNoteGroup();
  // Walks the tree from the root and sets the group in entries whose index is 4, in item lists and
  // in the lists of parts and repeats alike. The index stays as it was, so it can still be read
  // afterwards.
  b.data.GetStartPartMuz()->BindNoteGroup(4, group);
  for (TNoteGroup* bound : {player->NoteGroup, input->NoteGroup, partEntry->NoteGroup, repeatEntry->NoteGroup})
    EXPECT_EQ(bound, group);
  for (int index : {player->NoteGroupIndex, input->NoteGroupIndex, partEntry->NoteGroupIndex})
    EXPECT_EQ(index, 4);
  EXPECT_EQ(otherIndex->NoteGroup, nullptr);
  std::string set, name;
  // Lookups go by the group pointer, so these entries can be found once they are bound.
  EXPECT_TRUE(item->GetPlayer(group, set, name));
  EXPECT_EQ(name, "Piano");
  EXPECT_EQ(item->GetInputVolumeFactor(group).GetValue(), 0.5);
  EXPECT_EQ(D->GetOutputVolumeFactorEnd(group).GetValue(), 0.3);
  EXPECT_EQ(repeat->GetInputVolumeFactorStart(group).GetValue(), 0.9);
}

TEST_F(PartTreeTest, TurnsAnswerTheCountQuestionsThroughTheirItems) {
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  TCountSelectPartItem* item = turns->AddTurnItem(Integer(2), Integer(3), PartTempoFactor(0.5));
  item->SetPlayer(group, "Players 2", "Organ");
  item->SetOutputVolumeFactor(group, unitValue(GHDFactor, 0.8, EHNone));
  EXPECT_EQ(turns->GetTempoFactorAtCount(2), 0.5);
  // Pass 1 has no item and gets the neutral tempo 1.0.
  EXPECT_EQ(turns->GetTempoFactorAtCount(1), 1.0);
  std::string set = "s", player = "p";
  // Without an item the two strings are left as they were, so a caller can fill in defaults before
  // the call.
  turns->GetPlayerAtCount(1, group, set, player);
  EXPECT_EQ(player, "p");
  turns->GetPlayerAtCount(2, group, set, player);
  EXPECT_EQ(set, "Players 2");
  EXPECT_EQ(player, "Organ");
  EXPECT_EQ(turns->GetOutputVolumeFactorAtCount(2, group), 0.8);
  EXPECT_EQ(turns->GetInputVolumeFactorAtCount(2, group), 1.0);
  // A pass without an item gets the input volume 0.0, so nothing is heard. That differs from pass
  // 2 above, where the item exists but holds no input entry, and 1.0 applies.
  EXPECT_EQ(turns->GetInputVolumeFactorAtCount(1, group), 0.0);
  // Once the part played by the turns is disabled, its item no longer counts: pass 2 answers 1.0
  // instead of 0.5.
  turns->GetSelectPart()->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(turns->GetTempoFactorAtCount(2), 1.0);
  // Other parts answer the defaults.
  EXPECT_EQ(repeat->GetTempoFactorAtCount(2), 1.0);
  EXPECT_EQ(A->GetInputVolumeFactorAtCount(2, group), 1.0);
  EXPECT_EQ(A->GetOutputVolumeFactorAtCount(2, group), 1.0);
  // A single part does not touch the strings either, so the names read before stay in place.
  A->GetPlayerAtCount(2, group, set, player);
  EXPECT_EQ(player, "Organ");

  EXPECT_EQ(turns->GetMaxTurnCount(), 2);
  EXPECT_EQ(turns->CountTurnsWithCount(2), 1);
  // The argument is the pass number, not the place in the list. With no item left the highest
  // count is 0.
  turns->DeleteTurn(2);
  EXPECT_EQ(turns->GetMaxTurnCount(), 0);
}

TEST_F(PartsTest, PartVolumeFactorsAtStartAndEnd) {
  TSinglePartMuz* part = Single(1.0);
  Root(part);
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  // A group without an entry reads as the default, 1.0 shown in percent.
  EXPECT_EQ(part->GetInputVolumeFactorStart(group).ToText(), "100 %");
  // The four factors, input and output at start and end, are kept apart: each gets its own value
  // here and keeps it.
  part->SetInputVolumeFactorStart(group, unitValue(GHDFactor, 0.5, EHPerc));
  part->SetInputVolumeFactorEnd(group, unitValue(GHDFactor, 1.0, EHNone));  // 1.0 without percent is stored
  part->SetOutputVolumeFactorStart(group, unitValue(GHDFactor, 2.0, EHNone));
  part->SetOutputVolumeFactorEnd(group, unitValue(GHDFactor, 0.25, EHNone));
  EXPECT_EQ(part->GetInputVolumeFactorStart(group).GetValue(), 0.5);
  EXPECT_EQ(part->GetInputVolumeFactorEnd(group).GetUnit(), EHNone);
  EXPECT_EQ(part->GetOutputVolumeFactorStart(group).GetValue(), 2.0);
  EXPECT_EQ(part->GetOutputVolumeFactorEnd(group).GetValue(), 0.25);
  // 1.0 in percent equals the default, so a reader gets the same answer as if no factor had been
  // set.
  part->SetInputVolumeFactorStart(group, unitValue(GHDFactor, 1.0, EHPerc));
  EXPECT_EQ(part->GetInputVolumeFactorStart(group).GetUnit(), EHPerc);
}

// The time order of a single part's list: the landing place of an insert,
// found from either end of the list, is behind the last symbol that comes
// before it or equals it on its staff (of its kind, and neither comes before
// the other), as a walk over the whole list finds it.
TEST_F(PartsTest, InsertingLandsBehindTheLastSymbolBeforeIt) {
  TNoteStave* other = b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
  // A fixed seed gives the same numbers in each run, so a failure can be repeated.
  std::mt19937 random(35);
  std::vector<TStaveSymbol*> reference;  // the same symbols, placed by a walk from the head
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) reference.push_back(s);
  for (int i = 0; i < 600; ++i) {
    // Only 24 places, from 0 to 2.875, for 600 symbols, so that many share a place. Steps of 0.125
    // are exact in a double, and equal places compare as equal.
    const double position = (random() % 24) * 0.125;
    TNoteStave* on = random() % 2 ? staff : other;
    TStaveSymbol* symbol;
    switch (random() % 4) {
      case 0: symbol = b.Rest(part, on, position, 8, 0, 3, random() % 3); break;
      case 1: symbol = b.Clef(part, on, position, clefKindG, 1 + random() % 3); break;
      default: symbol = b.Note(part, on, position, static_cast<int>(random() % 9) - 4, 8, 0, 3, random() % 3); break;
    }
    // The scan goes over the whole list and keeps the last match instead of stopping at the first
    // mismatch, because symbols that cannot be ordered may stand between two that can. If matches
    // are at 3 and 7, the symbol goes to 8.
    std::size_t at = 0;
    for (std::size_t i = 0; i < reference.size(); ++i)
      if (TStaveSymbol::IsBefore(reference[i], symbol) ||
          (reference[i]->GetNoteStave() == on && reference[i]->IsNote() == symbol->IsNote() &&
           reference[i]->IsRest() == symbol->IsRest() && !TStaveSymbol::IsBefore(symbol, reference[i])))
        at = i + 1;
    reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), symbol);
    if (i % 50 == 49) {  // the symbol linked in last goes; the next search starts elsewhere
      // The symbol sits at index `at`, since it was inserted there just above. It leaves the
      // reference before it is deleted.
      reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
      b.data.DeleteSymbol(symbol);
    }
  }
  // All pairs are compared, not just neighbours: unordered symbols in between could hide two that
  // stand the wrong way round.
  for (std::size_t i = 0; i < reference.size(); ++i)
    for (std::size_t j = i + 1; j < reference.size(); ++j)
      ASSERT_FALSE(TStaveSymbol::IsBefore(reference[j], reference[i])) << i << ' ' << j;
  std::vector<TStaveSymbol*> list;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    // Checks the backward links as well, which the forward walk alone would not notice.
    if (s->GetNext()) {
      EXPECT_EQ(s->GetNext()->GetPrev(), s);
    }
    list.push_back(s);
  }
  EXPECT_EQ(list, reference);
  EXPECT_EQ(part->GetLastSymbol(), reference.back());

  // The notes linked in last go with their group; a note added then still
  // lands in order.
  b.Note(part, other, 1.5, 0);
  // Takes the notes of this group out of the part, so `list` and `reference` no longer match it
  // from here on.
  part->NoteGroupRemoved(other->GetSelectedNoteGroup());
  TMuzNote* late = b.Note(part, other, 1.5, 0);
  EXPECT_FALSE(late->GetPrev() && TStaveSymbol::IsBefore(late, late->GetPrev()));
  EXPECT_FALSE(late->GetNext() && TStaveSymbol::IsBefore(late->GetNext(), late));
}

// A rest cannot be told apart from the notes of its place, so it may stand
// between them; notes of another staff that come later still go behind the
// higher note, and taking the rest out leaves the notes in order.
TEST_F(PartsTest, ARestBetweenNotesOfOnePlaceKeepsThemInOrder) {
  TNoteStave* other = b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
  TMuzNote* high = b.Note(part, staff, 0.5, 10);
  TRest* rest = b.Rest(part, other, 0.5);
  TMuzNote* low = b.Note(part, staff, 0.5, 5);
  // The rest was linked in directly behind the clefs, the last symbols that come before it. The
  // lower note then went behind the higher one.
  EXPECT_EQ(DumpSymbols(part, b.data), "C2@0v1 C1@0v1 R2@0.5 N1@0.5p10 N1@0.5p5");
  b.data.DeleteSymbol(rest);
  EXPECT_EQ(high->GetNext(), low);
  low->SetPitch(12);  // moved in front of the other note by MoveSymbol
  // The setter does not relink the note; MoveSymbol has to follow a change of pitch or position.
  part->MoveSymbol(low);
  EXPECT_EQ(low->GetNext(), high);
}

TEST_F(PartsTest, InsertMoveAndDeleteInOrder) {
  TSinglePartMuz* part = b.NewSingle();
  part->StaveRemoved(staff);  // a list without clefs
  TMuzNote* low = b.Note(part, staff, 0.5, 0);
  TMuzNote* high = b.Note(part, staff, 0.5, 7);  // the higher note first at one place
  EXPECT_EQ(part->GetFirstSymbol(), high);
  TMuzNote* moving = b.Note(part, staff, 1.0, 3);
  // From the tail to the head: the list is now `moving`, `high`, `low`, and the tail has to be set
  // anew.
  moving->SetPosition(0.0);
  part->MoveSymbol(moving);
  EXPECT_EQ(part->GetFirstSymbol(), moving);
  EXPECT_EQ(moving->GetPrev(), nullptr);
  EXPECT_EQ(part->GetLastSymbol(), low);
  moving->SetPosition(0.5);
  // Pitch 2 lies between 7 and 0, so at the shared place 0.5 the note belongs between the other
  // two. One move covers both changes.
  moving->SetPitch(2);
  part->MoveSymbol(moving);  // between the two notes of 0.5
  EXPECT_EQ(high->GetNext(), moving);
  EXPECT_EQ(moving->GetNext(), low);
  moving->SetPosition(2.0);
  part->MoveSymbol(moving);
  EXPECT_EQ(part->GetLastSymbol(), moving);
  part->MoveSymbol(moving);  // in place: nothing happens
  EXPECT_EQ(part->GetLastSymbol(), moving);
  TClef* clef = b.Clef(part, staff, 0.5, clefKindF, 1);  // a clef at a note's place goes first
  EXPECT_EQ(part->GetFirstSymbol(), clef);
  TRest* rest = b.Rest(part, staff, 0.5);  // in front of the symbols that equal it
  EXPECT_EQ(clef->GetNext(), rest);
  EXPECT_EQ(rest->GetNext(), high);

  // The document reaches symbols through its tree, so the part has to be in it before DeleteSymbol
  // is called on the document. The three deletions below take a symbol from the middle, the tail
  // and the head.
  Root(part);
  b.data.DeleteSymbol(high);
  EXPECT_EQ(rest->GetNext(), low);
  b.data.DeleteSymbol(moving);
  EXPECT_EQ(part->GetLastSymbol(), low);
  EXPECT_EQ(low->GetNext(), nullptr);
  b.data.DeleteSymbol(clef);
  EXPECT_EQ(part->GetFirstSymbol(), rest);
  EXPECT_EQ(rest->GetPrev(), nullptr);

  // Through a concatenation: only the owner acts; a part outside the tree is not reached.
  TSinglePartMuz* second = Single(0.0);
  // This deletes the part used so far, and the pointers to its symbols are invalid from here on.
  Root(Concat(b.NewSingle(), second));
  TRest* inSecond = b.Rest(second, staff, 0.0);
  inSecond->SetPosition(1.0);
  // The call goes from the root through the concatenation to the part that owns the rest.
  b.data.MoveSymbol(inSecond);
  b.data.DeleteSymbol(inSecond);
  EXPECT_EQ(DumpSymbols(second, b.data), "C1@0v1");
  TSinglePartMuz* outside = Single(0.0);
  TRest* stray = new TRest(0.0, staff, 4, 0, 1, 0, outside);
  b.data.InsertSymbol(stray);
  EXPECT_EQ(stray->GetPrev(), nullptr);
  EXPECT_EQ(stray->GetNext(), nullptr);
  // Nothing happens here, since no part in the tree owns the rest. The test therefore still has to
  // delete it.
  b.data.DeleteSymbol(stray);
  delete stray;
  delete outside;
}

TEST(PartStackTest, PushPopTakeAndClear) {
  MuzBuilder b;
  // The head is an item without a part of its own and is not counted.
  TPartMuzStackItem head;
  EXPECT_EQ(head.Count(), 0);
  EXPECT_EQ(head.Pop(), nullptr);
  TSinglePartMuz* first = b.NewSingle();
  head.Push(first);
  head.Push(b.NewSingle());
  head.Push(b.NewSingle());
  EXPECT_EQ(head.Count(), 3);
  // Pop unlinks the item and hands it to the caller, and its part goes with it.
  TPartMuzStackItem* last = head.Pop();
  EXPECT_EQ(head.Count(), 2);
  delete last;  // with its part
  // The part pushed first stays next to the head. TakeContents hands over the part but leaves the
  // item in the stack, now empty, so Clear does not delete the part again.
  EXPECT_EQ(head.GetNext()->TakeContents(), first);
  EXPECT_EQ(head.GetNext()->GetContents(), nullptr);
  delete first;
  head.Clear();
  EXPECT_EQ(head.Count(), 0);
  head.Push(b.NewSingle());  // the head's destructor frees the rest
}

using PartsDeathTest = PartTreeTest;

// EXPECT_DEATH runs its statement in a child process, so the tree here stays whole from one check
// to the next. The root cannot be detached.
TEST_F(PartsDeathTest, ProgrammingErrorsEndTheProgram) {
  const char* fatal = "Music model assertion failed";
  TPartMuz* parent = nullptr;
  TPartMuz** link = nullptr;
  EXPECT_DEATH(b.data.GetStartPartMuz()->Detach(parent, link), fatal);
  // A part may be asked only for the link of its own child: a single part has none, and A is not
  // below the repeat.
  EXPECT_DEATH(A->GetChildLink(B), fatal);
  EXPECT_DEATH(repeat->GetChildLink(A), fatal);
  // Both children are still there, so it is undecided which one would take the place.
  EXPECT_DEATH(static_cast<TConcatPartMuz*>(A->GetParent())->Dissolve(), fatal);
  EXPECT_DEATH(repeat->NextSingle(A), fatal);
  EXPECT_DEATH(A->CheckParentLinks(B), fatal);
  TSinglePartMuz* free = b.NewSingle();
  // Walking through the parent needs a part that is in a tree.
  EXPECT_DEATH(free->NextSingleViaParent(), fatal);
  EXPECT_DEATH(free->GetEnclosingLoop(), fatal);
  EXPECT_DEATH(A->WrapInConcat(B, true), fatal);  // the other part is not free
  EXPECT_DEATH(b.data.GetStartPartMuz()->StaveRemoved(nullptr), fatal);
  TPartMuzStackItem head;
  EXPECT_DEATH(head.TakeContents(), fatal);
  head.Push(b.NewSingle());
  // Clear may be called on the head only, not on an item further down.
  EXPECT_DEATH(head.GetNext()->Clear(), fatal);
  delete free;
}

}  // namespace
