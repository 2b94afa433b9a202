// Horizontal layout of a bar: notes split at the bar line and written as tied
// notes, beam and line groups, accidentals in force, displaced heads, rests,
// tuplets, clefs inside a bar, and the widths and places of the columns.
#include <gtest/gtest.h>

#include "foundation/Grafisch/ruimtelijk/RectAlignItem.h"
#include "music/MuzDrawXPos.h"
#include "tests/support/muz_layout_fixture.h"
#include "tests/support/muz_recording_canvas.h"

namespace {

using LayoutTest = MuzLayoutTest;

// Pitch 6 lies on the middle line of the G clef.
constexpr int kMiddle = 6;

TEST_F(LayoutTest, NotesOverTheBarLineAreSplitAndWrittenAsTiedNotes) {
  struct Case {
    const char* name;
    double position;
    int kind;
    int points;
    const char* bar1;
    const char* bar2;
  };
  const Case cases[] = {
      // A dotted half on the last quarter: a quarter that ends its groups, tied to a half.
      {"dotted half", 0.75, 2, 1, "0.75:4.0 ([])~ | ~1:?0.5", "~1:2.0 ([])"},
      // 0.625 before the bar line: a half tied to an eighth, tied on to a dotted quarter.
      {"whole", 0.375, 1, 0, "0.375:2.0 ([])~ | ~0.875:8.0 ([])~ | ~1:?0.375", "~1:4.1 ([])"},
      // 0.4375 before the bar line: one doubly dotted quarter.
      {"half", 0.5625, 2, 0, "0.5625:4.2 ([])~ | ~1:?0.0625", "~1:16.0 ([])"},
  };
  for (const Case& c : cases) {
    Note(c.position, kMiddle, c.kind, drawStickUp, c.points);
    AddUntil(1.0);
    FinishBar(1.0, 0.0);
    EXPECT_EQ(Up(), c.bar1) << c.name;
    RecordingMuzCanvas canvas;
    DrawAndDeleteBar(1.0, canvas);
    // The bar's last note stays as the cursor for the tie drawn by the next bar.
    ASSERT_NE(staff->Layout.UpNotesLayout.Cursor, nullptr) << c.name;
    FinishBar(2.0, 1.0);
    EXPECT_EQ(Up(), c.bar2) << c.name;
    DrawAndDeleteBar(2.0, canvas);
    EXPECT_TRUE(staff->Layout.IsEmpty()) << c.name;
    EXPECT_TRUE(b.data.GetDrawXPosMusStart().IsEmpty()) << c.name;
    Restart();
  }
}

TEST_F(LayoutTest, OnlyTheShortestVoiceIsSplitAndRestsSplitWithoutTies) {
  Note(0.75, kMiddle + 2, 2, drawStickUp);
  Note(0.75, kMiddle - 2, 4, drawStickDown);
  Rest(0.5, 1);
  AddUntil(1.0);
  FinishBar(1.0, 0.0);
  // The half sounds on under the quarter that is the time group's length.
  EXPECT_EQ(Up(), "0.75:2.0 ([])");
  EXPECT_EQ(Down(), "0.75:4.0 ([])");
  const TDrawXSilItem* rest = staff->Layout.RestsLayout.First;
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->Length.NoteLengthKind, 2);
  EXPECT_FALSE(rest->Length.LengthIsBroken);
  ASSERT_NE(rest->Next, nullptr);
  EXPECT_EQ(rest->Next->Position, 1.0);
  EXPECT_EQ(rest->Next->Length.BrokenLength, 0.5);
  // The rest as drawn has the piece's length.
  ASSERT_NE(rest->DrawSilence, nullptr);
  EXPECT_EQ(rest->DrawSilence->GetNoteLengthKind(), 2);
}

TEST_F(LayoutTest, BeamGroupsFollowTheGroupSetting) {
  struct Case {
    std::uint8_t groupFlags;
    bool quarterAndRest;  // a quarter at 0.25 and an eighth rest at 0.625
    const char* items;
  };
  const Case cases[] = {
      {groupFlagsNone, false,
       "0:8.0 ([]) | 0.125:8.0 ([]) | 0.25:8.0 ([]) | 0.375:8.0 ([]) | 0.5:8.0 ([]) | 0.625:8.0 ([]) | "
       "0.75:8.0 ([]) | 0.875:8.0 ([])"},
      {groupFlags1_4, false,
       "0:8.0 ([ | 0.125:8.0 ]) | 0.25:8.0 ([ | 0.375:8.0 ]) | 0.5:8.0 ([ | 0.625:8.0 ]) | 0.75:8.0 ([ | "
       "0.875:8.0 ])"},
      {groupFlagsAll, false,
       "0:8.0 ([ | 0.125:8.0 | 0.25:8.0 | 0.375:8.0 | 0.5:8.0 | 0.625:8.0 | 0.75:8.0 | 0.875:8.0 ])"},
      // A longer note and a gap both end a group.
      {groupFlagsAll, true, "0:8.0 ([ | 0.125:8.0 ]) | 0.25:4.0 ([]) | 0.5:8.0 ([]) | 0.75:8.0 ([ | 0.875:8.0 ])"},
  };
  for (const Case& c : cases) {
    staff->SetGroupFlags(c.groupFlags);
    for (double t : {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}) {
      if (c.quarterAndRest && (t == 0.375 || t == 0.625)) continue;
      if (c.quarterAndRest && t == 0.25) {
        Note(t, kMiddle, 4);
        continue;
      }
      Note(t, kMiddle, 8);
    }
    if (c.quarterAndRest) Rest(0.625, 8);
    AddUntil(1.0);
    FinishBar(1.0, 0.0);
    EXPECT_EQ(Up(), c.items) << int{c.groupFlags};
    RecordingMuzCanvas canvas;
    DrawAndDeleteBar(1.0, canvas);
    Restart();
  }
}

TEST_F(LayoutTest, HeadsASecondApartStandBesideTheStem) {
  struct Case {
    std::vector<int> pitches;
    const char* items;
  };
  const Case cases[] = {
      // The lower of two heads a second apart stands right of the stem.
      {{kMiddle, kMiddle + 1}, "0:4.0 ([]) d01"},
      // Of three adjacent heads the middle one.
      {{kMiddle, kMiddle + 1, kMiddle + 2}, "0:4.0 ([]) d010"},
      // A third apart: none.
      {{kMiddle, kMiddle + 2}, "0:4.0 ([])"},
      // Three heads in unison alternate as two do.
      {{kMiddle, kMiddle, kMiddle}, "0:4.0 ([]) d010"},
  };
  for (const Case& c : cases) {
    for (int pitch : c.pitches) Note(0.0, pitch);
    AddUntil(1.0);
    FinishBar(1.0, 0.0);
    EXPECT_EQ(Up(), c.items);
    RecordingMuzCanvas canvas;
    DrawAndDeleteBar(1.0, canvas);
    Restart();
  }
}

TEST_F(LayoutTest, ADisplacedHeadWidensItsColumn) {
  Note(0.0, kMiddle);
  Note(0.25, kMiddle);
  Note(0.25, kMiddle + 1);
  AddUntil(1.0);
  const int end = FinishBar(1.0, 0.0, DrawAccNes, 100);
  const TDrawXNotesItem* lone = staff->Layout.UpNotesLayout.First;
  const TDrawXNotesItem* second = lone->Next;
  // A head with its stem: 10 + 8; with a head right of the stem: 10 + 10 + 8.
  EXPECT_EQ(lone->Left, 100);
  EXPECT_EQ(lone->GetRight() - lone->Left, 18);
  EXPECT_EQ(second->Left, 118);
  EXPECT_EQ(second->GetRight() - second->Left, 28);
  EXPECT_EQ(second->GetX(), 123);
  EXPECT_EQ(end, 146);
}

TEST_F(LayoutTest, AccidentalsShownByMode) {
  struct Case {
    int mode;
    // Of a natural D and a sharp F (both as the key has them), a sharp C
    // and a sharp C again.
    const char* shown;
  };
  const Case cases[] = {
      {DrawAccNes, "--#-"},
      {DrawAccReal, "-###"},
      {DrawAccAlways, "n###"},
  };
  for (const Case& c : cases) {
    // G major: F is sharp in the key.
    MuzBuilder::InitialClef(part, staff)->SetKeyNoteShift(4, noteShiftKruis);
    Note(0.0, kMiddle + 2);
    Note(0.25, kMiddle + 4, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
    Note(0.5, kMiddle + 1, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
    Note(0.75, kMiddle + 1, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
    AddUntil(1.0);
    FinishBar(1.0, 0.0, c.mode);
    std::string shown;
    for (const TDrawXNotesItem* item = staff->Layout.UpNotesLayout.First; item; item = item->Next) {
      const NoteShiftKind kind = item->Heads.front().DrawNote->ShownNoteShift;
      shown += kind == noteShiftNone ? '-' : kind == noteShiftKruis ? '#' : kind == noteShiftNormal ? 'n' : '?';
    }
    EXPECT_EQ(shown, c.shown) << c.mode;
    RecordingMuzCanvas canvas;
    DrawAndDeleteBar(1.0, canvas);
    Restart();
  }
}

// The accidental shown on each head of the bar, in list order.
std::string ShownOf(const TLayoutItemList<TDrawXNotesItem>& list) {
  std::string shown;
  for (const TDrawXNotesItem* item = list.First; item; item = item->Next)
    if (item->Heads.front().DrawNote)
      shown += item->Heads.front().DrawNote->ShownNoteShift == noteShiftNone ? '-' : '#';
  return shown;
}

TEST_F(LayoutTest, AccidentalsHoldUntilTheBarLineOrAClef) {
  const int cSharp = kMiddle + 1;
  Note(0.0, cSharp, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(0.25, cSharp, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  b.Clef(part, staff, 0.5, clefKindG, 1);
  Note(0.5, cSharp, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(1.0, cSharp, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  AddUntil(1.0);
  FinishBar(1.0, 0.0);
  // Repeated after the clef, which brings back its own key.
  EXPECT_EQ(ShownOf(staff->Layout.UpNotesLayout), "#-#");
  RecordingMuzCanvas canvas;
  DrawAndDeleteBar(1.0, canvas);
  AddUntil(2.0);
  FinishBar(2.0, 1.0);
  // And in the next bar.
  EXPECT_EQ(ShownOf(staff->Layout.UpNotesLayout), "#");
}

TEST_F(LayoutTest, TwoAccidentalsOnOneHeightShowUntilOneStandsAlone) {
  const int c = kMiddle + 1;
  // A sharp and a natural C in one column are in conflict from there on.
  Note(0.0, c, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(0.0, c, 4, drawStickDown, 0, 1, 0, noteShiftNormal);
  Note(0.25, c, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(0.5, c, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  AddUntil(1.0);
  FinishBar(1.0, 0.0);
  EXPECT_EQ(ShownOf(staff->Layout.UpNotesLayout), "##-");
  EXPECT_EQ(ShownOf(staff->Layout.DownNotesLayout), "#");
}

TEST_F(LayoutTest, AClefChangeStandsInFrontOfTheNotesOfItsColumn) {
  b.Clef(part, staff, 0.25, clefKindF, 1);
  Note(0.0, kMiddle);
  Note(0.25, kMiddle - 12);
  AddUntil(1.0);
  FinishBar(1.0, 0.0, DrawAccNes, 100);
  const TDrawXNotesItem* second = staff->Layout.UpNotesLayout.First->Next;
  const TDrawXClefsItem* clefs = staff->Layout.ClefsLayout.First;
  ASSERT_NE(clefs, nullptr);
  // 2 + the F clef's 29 + 2 in front, then half a head.
  EXPECT_EQ(clefs->WidthBefore, 33);
  EXPECT_EQ(clefs->Left, second->Left);
  EXPECT_EQ(second->GetX(), second->Left + 33 + 5);
  // The note is read under the new clef: on the middle line.
  EXPECT_EQ(second->Heads.front().DrawNote->Height, 0);
}

TEST_F(LayoutTest, AccidentalsPackInFrontOfTheHeads) {
  // A chord of C sharp and E sharp: the sharps overlap vertically, so they
  // stand side by side.
  Note(0.0, kMiddle + 1, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  Note(0.0, kMiddle + 3, 4, drawStickUp, 0, 1, 0, noteShiftKruis);
  AddUntil(1.0);
  FinishBar(1.0, 0.0, DrawAccNes, 100);
  const TDrawXNotesItem* notes = staff->Layout.UpNotesLayout.First;
  ASSERT_EQ(staff->Layout.ShiftsLayout.size(), 1u);
  const TDrawXNoteShiftsItem* shifts = staff->Layout.ShiftsLayout.front();
  ASSERT_EQ(shifts->Shifts.size(), 2u);
  // Heights 1 and 3: 1 comes first in the order 0, 4, 1, 5, 2, 6, 3.
  EXPECT_EQ(shifts->Shifts[0].Height, 1);
  EXPECT_EQ(shifts->Shifts[1].Height, 3);
  // 13 + 13 side by side and 3 more.
  EXPECT_EQ(shifts->WidthShifts, 29);
  EXPECT_EQ(notes->HeadLeft(), 100 + 29);
  // The rightmost accidental ends 2 pixels left of the heads.
  EXPECT_EQ(shifts->Shifts[0].AlignItem->Right, notes->HeadLeft() - 2);
  EXPECT_EQ(shifts->Shifts[1].AlignItem->Right, notes->HeadLeft() - 2 - 13);
}

TEST_F(LayoutTest, EveryTupletPlaceHasItsItemAndColumn) {
  Note(0.0, kMiddle, 4, drawStickUp, 0, 3, 0);
  Rest(0.0, 4, 0, 3, 1);
  Note(0.0, kMiddle, 4, drawStickUp, 0, 3, 2);
  AddUntil(1.0);
  FinishBar(1.0, 0.0);
  EXPECT_EQ(Up(), "0:4.0 ([) | 0:4.0 () | 0:4.0 (])");
  EXPECT_EQ(Columns(), 3);
  const TDrawXNotesItem* middle = staff->Layout.UpNotesLayout.First->Next;
  EXPECT_TRUE(middle->Heads.empty());
  // The rest stands in the middle place's column, drawn as an eighth.
  EXPECT_EQ(staff->Layout.RestsLayout.First->Column, middle->Column);
  EXPECT_EQ(staff->Layout.RestsLayout.First->DrawSilence->GetNoteLengthKind(), 8);
}

TEST_F(LayoutTest, AnAutomaticStemIsDrawnAsItsChordAloneWouldGetIt) {
  TMuzNote* high = b.data.CreateNote(staff, 0.0, 4, 0, kMiddle + 3, staff->GetSelectedNoteGroup(), noteShiftNormal, 1,
                                     0, noteArtNormal, part, drawStickAuto, accordNone, accord4None, 0);
  TMuzNote* low = b.data.CreateNote(staff, 0.25, 4, 0, kMiddle - 3, staff->GetSelectedNoteGroup(), noteShiftNormal,
                                    1, 0, noteArtNormal, part, drawStickAuto, accordNone, accord4None, 0);
  AddUntil(1.0);
  FinishBar(1.0, 0.0);
  EXPECT_EQ(Down(), "0:4.0 ([])");
  EXPECT_EQ(Up(), "0.25:4.0 ([])");
  EXPECT_EQ(high->GetDrawStick(), drawStickAuto);
  EXPECT_EQ(low->GetDrawStick(), drawStickAuto);
}

TEST_F(LayoutTest, ASplitNoteGoesWhereItsTimePutsItAmongAnotherVoice) {
  TNoteGroup* other = b.AddGroup(staff, "Inner");
  Note(0.75, kMiddle, 2);
  Note(0.875, kMiddle - 2, 8, drawStickUp, 0, 1, 0, noteShiftNormal, other);
  Note(1.25, kMiddle, 4);
  // Added on past the bar line, as when a later symbol stood in the list already.
  AddUntil(1.5);
  FinishBar(1.0, 0.0);
  EXPECT_EQ(Up(), "0.75:4.0 ([])~ | 0.875:8.0 ([]) | ~1:?0.25 | 1.25:4.0");
  RecordingMuzCanvas canvas;
  DrawAndDeleteBar(1.0, canvas);
  FinishBar(2.0, 1.0);
  RecordingMuzCanvas second;
  DrawAndDeleteBar(2.0, second);
  EXPECT_TRUE(staff->Layout.IsEmpty());
  EXPECT_TRUE(b.data.GetDrawXPosMusStart().IsEmpty());
}

TEST_F(LayoutTest, RestsMoveClearOfTheHeadsOfTheirColumn) {
  struct Case {
    int restKind;
    std::vector<int> heights;
    int offset;
  };
  const Case cases[] = {
      // Heads mostly above the middle line push a quarter rest down.
      {4, {4, 6}, 3},
      // Heads below push it up: -5 * (-4) - 18 - 5.
      {4, {-8, -4}, -3},
      {4, {0, 1}, 18 - 0 + 5},
      // A whole rest never moves.
      {1, {-8, -4}, 0},
  };
  for (const Case& c : cases) {
    Rest(0.0, c.restKind);
    for (int h : c.heights) Note(0.0, kMiddle + h, 4, drawStickUp);
    AddUntil(1.0);
    FinishBar(1.0, 0.0);
    EXPECT_EQ(staff->Layout.RestsLayout.First->RestOffsetY, c.offset) << c.restKind << " " << c.heights.front();
    RecordingMuzCanvas canvas;
    DrawAndDeleteBar(1.0, canvas);
    Restart();
  }
}

}  // namespace
