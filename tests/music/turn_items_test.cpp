/*
 * Checks the list of turn items in a TSelectPartMuz, which says for each pass of a repeated part
 * which pitch, tempo, players and volume factors apply. Questions go to the start item at the head
 * of the list, which looks for the first item whose count equals the pass and hands over that
 * item's value. The fixture makes the TSelectPartMuz the root of the model, and most tests then
 * add items for the passes 1, 3 and 1.
 */
#include "music/MuzSelectPartItem.h"

#include <gtest/gtest.h>

#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_tree_sink.h"

namespace {

// Shorthands for the two sorts of value an item takes. Factor can carry a unit, because a factor
// of 1 in per cent is treated differently from one without a unit.
unitValue Integer(double v) { return unitValue(GHDInteger, v, EHNone); }
unitValue Factor(double v, TUnitKind unit = EHNone) { return unitValue(GHDFactor, v, unit); }

class TurnItemsTest : public ::testing::Test {
 protected:
  TurnItemsTest() {
    staff = b.AddStaff();
    group = staff->GetSelectedNoteGroup();
    turns = new TSelectPartMuz(&b.data, b.NewSingle(), PartTempoFactor(1.0), PartTempoFactor(1.0));
    // SetRootChild hands back the root that was there before, and the caller has to free it.
    delete b.data.SetRootChild(turns);
  }
  // Items for the passes 1, 3 and 1, in that order, told apart by their pitch.
  void AddOneThreeOne() {
    first = turns->AddTurnItem(Integer(1), Integer(10), Factor(0.5));
    third = turns->AddTurnItem(Integer(3), Integer(30), Factor(1.5));
    again = turns->AddTurnItem(Integer(1), Integer(11), Factor(2.0));
  }
  // The start item stands for no pass itself; an empty list still has it, so questions can be
  // asked before any item is added.
  TStartSelectPartItem* Head() { return turns->GetSelectPartItems(); }

  MuzBuilder b;
  TNoteStave* staff;
  TNoteGroup* group;
  TSelectPartMuz* turns;
  TCountSelectPartItem* first = nullptr;
  TCountSelectPartItem* third = nullptr;
  TCountSelectPartItem* again = nullptr;
};

TEST_F(TurnItemsTest, TheFirstItemOfACountAnswers) {
  EXPECT_EQ(Head()->GetMaxCount(), 0);
  unitValue pitch;
  // With no items the answer is false and the highest count 0.
  EXPECT_FALSE(Head()->GetPitchAtCount(pitch, 1));
  AddOneThreeOne();
  EXPECT_EQ(Head()->GetNext(), first);
  EXPECT_EQ(again->GetNext(), nullptr);
  EXPECT_EQ(first->GetOwner(), turns);
  EXPECT_EQ(first->GetMusTreeItemKind(), musTreeItemTurn);

  ASSERT_TRUE(Head()->GetPitchAtCount(pitch, 1));
  EXPECT_EQ(pitch.GetValue(), 10);
  unitValue tempo;
  ASSERT_TRUE(Head()->GetTempoFactorAtCount(tempo, 3));
  EXPECT_EQ(tempo.GetValue(), 1.5);
  EXPECT_FALSE(Head()->GetTempoFactorAtCount(tempo, 2));
  std::string label;
  ASSERT_TRUE(Head()->GetTreeViewLabelAtCount(label, 3));
  EXPECT_EQ(label, "turn 3");
  EXPECT_FALSE(Head()->GetTreeViewLabelAtCount(label, 4));
  EXPECT_EQ(Head()->CountItemsWithCount(1), 2);
  EXPECT_EQ(Head()->CountItemsWithCount(2), 0);
  EXPECT_EQ(Head()->GetMaxCount(), 3);

  // From here on first is out of the list, so the checks use third and again. The second item for
  // pass 1 now answers, with pitch 11.
  Head()->DeleteItemWithCount(1, nullptr);  // only the first item of pass 1 goes
  EXPECT_EQ(Head()->GetNext(), third);
  ASSERT_TRUE(Head()->GetPitchAtCount(pitch, 1));
  EXPECT_EQ(pitch.GetValue(), 11);
  EXPECT_EQ(Head()->CountItemsWithCount(1), 1);
  turns->DeleteTurn(5);  // no such pass: nothing changes
  EXPECT_EQ(Head()->CountItemsWithCount(3), 1);
}

TEST_F(TurnItemsTest, MaxCountTruncates) {
  turns->AddTurnItem(Integer(2.7), Integer(0), Factor(1.0));
  EXPECT_EQ(Head()->GetMaxCount(), 2);
  // A negative count does not lower the maximum.
  turns->AddTurnItem(Integer(-4), Integer(0), Factor(1.0));
  EXPECT_EQ(Head()->GetMaxCount(), 2);
  // The maximum cuts 2.7 down to 2, but matching a pass compares the full value.
  EXPECT_EQ(Head()->CountItemsWithCount(2), 0);  // 2.7 is no pass
}

TEST_F(TurnItemsTest, PlayersAndFactorsPerNoteGroup) {
  AddOneThreeOne();
  TNoteGroup* second = b.AddGroup(staff);
  std::string set = "old set", player = "old player";
  // Without an entry the names stay and the item still answers.
  EXPECT_TRUE(Head()->GetPlayerAtCount(set, player, 1, group));
  EXPECT_EQ(set, "old set");
  EXPECT_EQ(player, "old player");
  EXPECT_FALSE(Head()->GetPlayerAtCount(set, player, 2, group));

  first->SetPlayer(group, "Players 1", "Piano");
  first->SetPlayer(second, "Players 1", "Bass");
  first->SetPlayer(group, "Players 2", "Harp");  // updates the entry
  EXPECT_EQ(first->PlayersList()->NoteGroup, second);  // new entries in front
  // Two entries after three calls: the second call for group changed its entry instead of adding
  // another.
  EXPECT_EQ(first->PlayersList()->Next->Next, nullptr);
  EXPECT_TRUE(Head()->GetPlayerAtCount(set, player, 1, group));
  EXPECT_EQ(set, "Players 2");
  EXPECT_EQ(player, "Harp");
  first->RemovePlayer(group);
  // Asked directly, an item does report a missing entry with false, unlike the question through
  // the head above.
  EXPECT_FALSE(first->GetPlayer(group, set, player));
  EXPECT_TRUE(first->GetPlayer(second, set, player));

  // Factors: 1.0 without an entry, 0.0 for a pass no item has.
  EXPECT_EQ(Head()->GetInputVolumeFactorAtCount(1, group), 1.0);
  // A missing pass is silent, while an existing pass without an entry leaves the volume unchanged.
  EXPECT_EQ(Head()->GetInputVolumeFactorAtCount(2, group), 0.0);
  EXPECT_EQ(Head()->GetOutputVolumeFactorAtCount(2, group), 0.0);
  third->SetInputVolumeFactor(group, Factor(0.5));
  third->SetOutputVolumeFactor(group, Factor(0.25));
  EXPECT_EQ(Head()->GetInputVolumeFactorAtCount(3, group), 0.5);
  EXPECT_EQ(Head()->GetOutputVolumeFactorAtCount(3, group), 0.25);
  EXPECT_EQ(third->GetInputVolumeFactor(second).ToText(), "100 %");

  // "100 %" removes the entry; 1.0 without a unit is stored.
  third->SetInputVolumeFactor(group, Factor(1.0, EHPerc));
  EXPECT_EQ(third->InputFactorsList(), nullptr);
  third->SetInputVolumeFactor(group, Factor(1.0));
  ASSERT_NE(third->InputFactorsList(), nullptr);
  EXPECT_EQ(third->GetInputVolumeFactor(group).GetUnit(), EHNone);

  // A removed note group leaves every item.
  again->SetPlayer(second, "Players 1", "Drums");
  again->SetOutputVolumeFactor(second, Factor(0.1));
  // Goes through the entire list, so both first and again lose their entries. The output factor of
  // third belongs to group and stays.
  Head()->NoteGroupRemoved(second);
  EXPECT_FALSE(first->GetPlayer(second, set, player));
  EXPECT_FALSE(again->GetPlayer(second, set, player));
  EXPECT_EQ(again->OutputFactorsList(), nullptr);
  EXPECT_NE(third->OutputFactorsList(), nullptr);
}

TEST_F(TurnItemsTest, LabelsAndTreeNodes) {
  AddOneThreeOne();
  // A label of its own replaces the default made from the count; first keeps "turn 1".
  third->SetPartLabel("bridge");
  EXPECT_EQ(first->GetTreeViewLabel(), "turn 1");
  Head()->SetPartLabel("all turns");
  EXPECT_EQ(Head()->GetTreeViewLabel(), "all turns");
  RecordingTreeSink sink;
  Head()->AddTreeNodes(sink, nullptr, third);
  // The head adds no node for itself, even with a label. The item passed as the last argument is
  // marked with a star, and nodes come in list order.
  EXPECT_EQ(sink.Render(), "turn 1 [2]\nbridge [2] *\nturn 1 [2]\n");
  EXPECT_EQ(sink.nodes[1]->item, third);
}

}  // namespace
