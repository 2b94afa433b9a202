/*
 * Checks how music data keeps its staves and how each staff keeps its note groups. Both are
 * ordered lists in which a null place means the front, and default names and index queries are
 * derived from the current order, so an insertion or removal changes what later elements report.
 * Most tests build their data through MuzBuilder, change a list through the staff or the music
 * data, and then read back links, names and positions. The last test builds a nested part tree and
 * only deletes it.
 */
#include "music/MuzStave.h"

#include <gtest/gtest.h>

#include "document/WaveFileProps.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzSelectPartItem.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_tree_sink.h"

namespace {

TEST(StavesTest, StaffFieldsAndRooms) {
  MuzBuilder b;
  // The limit 5.0 and mode 1 set here differ from the 30.0 and 3 expected below. The staff
  // therefore takes only the value, 60, from this argument and gives both rooms limits of its own.
  unitValueLimit given(GHDInteger, 60, EHNone);
  given.Limit = 5.0;
  given.LimitMode = 1;
  TNoteStave* staff = b.data.NewStaff(nullptr, "Violin", 0x0000FF, 0xFFFFFF, given, unitValue(GHDInteger, 90, EHNone),
                                      3, 1, 1, "Reverb", 0, -12);
  EXPECT_EQ(staff->GetName(), "Violin");
  EXPECT_EQ(staff->GetForegroundColor(), 0x0000FF);
  EXPECT_EQ(staff->GetBackgroundColor(), 0xFFFFFF);
  for (const unitValueLimit* room : {&staff->GetRoomUp(), &staff->GetRoomDown()}) {
    EXPECT_EQ(room->Limit, 30.0);
    EXPECT_EQ(room->LimitMode, 3);
  }
  EXPECT_EQ(staff->GetRoomUp().GetValue(), 60);
  EXPECT_EQ(staff->GetRoomDown().GetValue(), 90);
  EXPECT_EQ(staff->GetGroupFlags(), 3);
  EXPECT_EQ(staff->GetExtraLines(), 1);
  EXPECT_EQ(staff->GetUseFactory(), 1);
  EXPECT_EQ(staff->GetSoundFactory(), "Reverb");
  EXPECT_EQ(staff->GetEnablePlayAndDraw(), 0);
  EXPECT_EQ(staff->GetPitchShift(), -12);
  EXPECT_EQ(staff->GetMuzData(), &b.data);
  // NewStaff creates no note group. AddStaff of the builder, used in the other tests, returns a
  // staff that already has a first one.
  EXPECT_EQ(staff->GetStartNoteGroup(), nullptr);
  EXPECT_EQ(staff->GetSelectedNoteGroup(), nullptr);
  EXPECT_EQ(staff->GetCursorNoteGroup(), nullptr);
}

TEST(StavesTest, NoteGroupDefaults) {
  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  const TNoteGroup* group = staff->GetStartNoteGroup();
  // The stored name stays empty; GetName makes up the numbered default when asked, as the next
  // test shows.
  EXPECT_EQ(group->GetStoredName(), "");
  EXPECT_EQ(group->GetPlayer(), "");
  EXPECT_EQ(group->GetPlayerSet(), "");
  EXPECT_EQ(group->GetFreqFactor().ToText(), "100 %");
  EXPECT_EQ(group->GetOutputVolumeFactor().GetValue(), 1.0);
  EXPECT_EQ(group->GetOutputVolumeFactor().GetDomain(), VDPositive);
  EXPECT_EQ(group->GetInputVolumeFactor().GetValue(), 0.5);
  EXPECT_EQ(group->GetInputVolumeFactor().GetDomain(), VDPositive);
  EXPECT_EQ(group->GetSoundFactory(), "Factory 1");
  EXPECT_EQ(group->GetUseFactory(), 0);
  EXPECT_EQ(group->GetNoteColor(), 0);
  EXPECT_EQ(group->GetNoteShape(), noteShapeNormal);
  EXPECT_EQ(group->GetDrawStick(), drawStickAuto);
  EXPECT_EQ(group->GetEnablePlay(), 1);
  EXPECT_EQ(group->GetNoteStave(), staff);
}

TEST(StavesTest, DefaultNamesFollowThePlace) {
  MuzBuilder b;
  TNoteStave* first = b.AddStaff();
  TNoteStave* second = b.AddStaff();
  TNoteStave* named = b.AddStaff("Bass");
  EXPECT_EQ(second->GetName(), "Staff 2");
  EXPECT_EQ(named->GetName(), "Bass");

  // The staff already has its first group, so the two added here are numbers 2 and 3.
  TNoteGroup* g2 = b.AddGroup(second);
  TNoteGroup* g3 = b.AddGroup(second);
  EXPECT_EQ(g2->GetName(), "Note Group 2");
  EXPECT_EQ(g3->GetName(), "Note Group 3");
  g2->SetName("Melody");
  TNoteGroup* inserted = new TNoteGroup(second);
  second->InsertNoteGroupAfter(nullptr, inserted);  // a null place puts it first
  EXPECT_EQ(inserted->GetName(), "Note Group 1");
  // The order is now inserted, the first group, g2, g3. A group with a name of its own, such as
  // "Melody", still counts, which makes g3 the fourth.
  EXPECT_EQ(g3->GetName(), "Note Group 4");
  // Removing only unlinks the group; the caller owns it again and has to delete it.
  second->RemoveNoteGroup(inserted);
  delete inserted;
  EXPECT_EQ(g3->GetName(), "Note Group 3");

  // The finders compare stored names exactly; default names never match.
  EXPECT_EQ(b.data.FindStaffByName("Staff 2"), nullptr);
  // Upper and lower case count as different.
  EXPECT_EQ(b.data.FindStaffByName("bass"), nullptr);
  EXPECT_EQ(b.data.FindStaffByName("Bass"), named);
  EXPECT_EQ(b.data.FindNoteGroupByName("Melody", second), g2);
  EXPECT_EQ(b.data.FindNoteGroupByName("Note Group 3", second), nullptr);
  // The search covers only the staff passed in, and "Melody" is on the second one.
  EXPECT_EQ(b.data.FindNoteGroupByName("Melody", first), nullptr);

  // A staff inserted in front: the numbers move on.
  b.data.InsertStaffAfter(nullptr, new TNoteStave(&b.data, "", 0, 0, unitValue(GHDInteger, 80, EHNone),
                                                  unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0));
  EXPECT_EQ(first->GetName(), "Staff 2");
  EXPECT_EQ(second->GetName(), "Staff 3");
  EXPECT_EQ(b.data.GetStartStave()->GetName(), "Staff 1");
}

TEST(StavesTest, NoteGroupList) {
  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TNoteGroup* a = staff->GetStartNoteGroup();
  TNoteGroup* c = b.AddGroup(staff);
  // Constructing a group with its staff does not put it in the list; the insertion below does.
  auto* between = new TNoteGroup(staff);
  staff->InsertNoteGroupAfter(a, between);
  EXPECT_EQ(a->GetNext(), between);
  EXPECT_EQ(between->GetNext(), c);
  EXPECT_EQ(staff->PreviousNoteGroup(a), nullptr);
  EXPECT_EQ(staff->PreviousNoteGroup(c), between);
  EXPECT_EQ(staff->LastNoteGroup(), c);
  int index = 0;
  int count = 0;
  // Index counts from 1, so the last of three groups gives 3, not 2.
  staff->NoteGroupIndex(c, index, count);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(count, 3);
  staff->RemoveNoteGroup(a);
  // A group that is not in the list gives index -1, while count still reports the two that remain.
  // The query has to come before the delete, as it uses the pointer.
  staff->NoteGroupIndex(a, index, count);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(staff->GetStartNoteGroup(), between);
  delete a;
  staff->RemoveNoteGroup(c);
  EXPECT_EQ(staff->LastNoteGroup(), between);
  delete c;
  staff->SetSelectedNoteGroup(between);
  EXPECT_EQ(staff->GetSelectedNoteGroup(), between);
}

TEST(MuzDataTest, NewDataAndItsFormat) {
  // The data keeps a pointer to the preferences, so they are declared first and outlive it.
  TPrefMusic pref;
  TMuzData data(&pref);
  EXPECT_EQ(data.GetPrefMusic(), &pref);
  EXPECT_EQ(data.GetStartStave(), nullptr);
  // An assertion rather than an expectation, because the next line dereferences the part. New data
  // has a root part, but nothing in it.
  ASSERT_NE(data.GetStartPartMuz(), nullptr);
  EXPECT_EQ(data.GetStartPartMuz()->GetChild(), nullptr);
  EXPECT_EQ(data.GetFirstSinglePart(), nullptr);
  EXPECT_EQ(data.GetFirstEnabledSymbol(), nullptr);
  EXPECT_EQ(data.GetMonoStereo(), 1);
  EXPECT_EQ(data.GetSampleFreq(), 22050);
  EXPECT_EQ(data.GetBytesPerSample(), 2);
  struct Expected {
    const unitValue& value;
    double seconds;
    TValueDomain domain;
  };
  // Tempo alone has the domain that excludes zero; the four margins use VDPositive.
  for (const Expected& e : {Expected{data.GetTempo(), 1.0, VDPositiveNotZero},
                            Expected{data.GetMarginBefore(), 1.0, VDPositive},
                            Expected{data.GetMarginAfter(), 5.0, VDPositive},
                            Expected{data.GetMarginBeforeResult(), 1.0, VDPositive},
                            Expected{data.GetMarginAfterResult(), 5.0, VDPositive}}) {
    EXPECT_EQ(e.value.GetValueKind(), GHDTime);
    EXPECT_EQ(e.value.GetUnit(), EHS);
    EXPECT_EQ(e.value.GetValue(), e.seconds);
    EXPECT_EQ(e.value.GetDomain(), e.domain);
  }
  // The three getters answer from the second argument. Each of its values differs from the first
  // argument's, so a mix-up of the two would show.
  data.SetWaveFileProps(TWaveFileProps(1, 8000, 2), TWaveFileProps(2, 44100, 1));
  EXPECT_EQ(data.GetMonoStereo(), 2);
  EXPECT_EQ(data.GetSampleFreq(), 44100);
  EXPECT_EQ(data.GetBytesPerSample(), 1);
  RecordingTreeSink sink;
  data.AddStructureTreeNodes(sink, nullptr);
  EXPECT_TRUE(sink.nodes.empty());
}

TEST(MuzDataTest, StaffListInsertions) {
  MuzBuilder b;
  TNoteStave* a = b.AddStaff("a");
  TNoteStave* c = b.AddStaff("c");
  // Passing a staff as the place puts the new one directly behind it: a, c becomes a, b, c.
  TNoteStave* middle = b.data.NewStaff(a, "b", 0, 0, unitValue(GHDInteger, 80, EHNone),
                                       unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0);
  TNoteStave* front = b.data.NewStaff(nullptr, "front", 0, 0, unitValue(GHDInteger, 80, EHNone),
                                      unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0);
  std::string names;
  TNoteStaveIterator it(&b.data);
  while (TNoteStave* s = it.Next()) names += s->GetName() + " ";
  EXPECT_EQ(names, "front a b c ");
  EXPECT_EQ(middle->GetPrevStave(), a);
  EXPECT_EQ(c->GetPrevStave(), middle);
  EXPECT_EQ(front->GetPrevStave(), nullptr);
  EXPECT_EQ(a->GetPrevStave(), front);
  int index = 0;
  int count = 0;
  b.data.StaffIndex(c, index, count);
  // Counted from 1 as for groups: front, a, b, c puts c at 4 of 4.
  EXPECT_EQ(index, 4);
  EXPECT_EQ(count, 4);
}

// Deleting music data frees every staff, group, part and symbol (the leak
// check of the sanitizer build watches this).
TEST(MuzDataTest, DeletingAWholeTree) {
  // Allocated on the heap so that the deletion is an explicit last step. The parts created below
  // are handed to the tree and must not be deleted separately.
  auto* b = new MuzBuilder;
  TNoteStave* staff = b->AddStaff();
  b->AddGroup(staff);
  TSinglePartMuz* first = b->RootSingle();
  TSinglePartMuz* second = b->NewSingle();
  first->WrapInConcat(second, true);
  auto* turns = new TSelectPartMuz(&b->data, b->NewSingle(), PartTempoFactor(1.0), PartTempoFactor(1.0));
  turns->AddTurnItem(unitValue(GHDInteger, 1, EHNone), unitValue(GHDInteger, 0, EHNone), PartTempoFactor(1.0))
      ->SetPlayer(staff->GetSelectedNoteGroup(), "Players 1", "Piano");
  // The selection becomes the child of the loop, which in turn joins the tree through the second
  // part, so the deletion has to reach several levels down.
  auto* repeat = new TLoopPartMuz(&b->data, turns, unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                  PartTempoFactor(1.0));
  second->WrapInConcat(repeat, true);
  b->Note(second, staff, 0.0, 5);
  // This factor, like the turn item's player and the note, is tied to the staff or its group, so
  // the tree holds references across to the staves when it is deleted.
  first->SetInputVolumeFactorStart(staff->GetSelectedNoteGroup(), unitValue(GHDFactor, 0.5, EHNone));
  delete b;
}

}  // namespace
