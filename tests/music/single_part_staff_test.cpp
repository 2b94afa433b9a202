#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_two_staves.h"

namespace {

class SinglePartStaffTest : public TwoStaffMusicTest {
 protected:
  // The staff with its initial clef only.
  void ClearStaff() {
    part->StaveRemoved(staff);
    b.Clef(part, staff, 0.0);
  }
  // The stems of the staff's notes in list order: u, d or a.
  std::string Stems() const {
    std::string stems;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (const TMuzNote* n = AsNote(s); n && n->GetNoteStave() == staff) stems += "uda"[n->GetDrawStick()];
    return stems;
  }
  std::string Dump() const { return DumpSymbols(part, b.data); }
  // The rests of the staff as "length kind @ position".
  std::string Rests() const {
    std::string rests;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (const TStaveTimeSymbol* r = AsRest(s); r && r->GetNoteStave() == staff)
        rests += std::to_string(r->GetNoteLengthKind()) + "@" + std::to_string(r->GetPosition()).substr(0, 6) + " ";
    return rests;
  }
};

TEST_F(SinglePartStaffTest, RestsFillTheGapsOfAStaff) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, int>> notes;  // position, length kind
    const char* rests;
  };
  const Case cases[] = {
      {"a quarter and a note at the next bar", {{0.0, 4}, {1.0, 4}}, "2@0.2500 4@0.7500 "},
      {"across a bar line", {{0.0, 4}, {1.5, 4}}, "2@0.2500 4@0.7500 2@1.0000 "},
      {"nothing behind the last symbol", {{0.0, 4}}, ""},
      {"before the first note", {{0.5, 4}}, "2@0.0000 "},
      // A 64th leaves a remainder under a 32nd: a 64th rest fills it.
      {"a remainder under a 32nd", {{0.0, 64}, {0.25, 4}, {1.0, 4}},
       "8@0.0156 16@0.1406 32@0.2031 64@0.2343 2@0.5000 "},
  };
  for (const Case& c : cases) {
    ClearStaff();
    for (auto [position, kind] : c.notes) Note(position, 5, kind);
    Note(0.5, 5, 4, drawStickUp, other);
    b.data.FillRests(staff);
    EXPECT_EQ(Rests(), c.rests) << c.what;
  }
  // A clef ends a gap like a note; a clef adds no length.
  ClearStaff();
  Note(0.0, 5);
  b.Clef(part, staff, 0.5, clefKindF);
  Note(1.0, 5);
  part->FillRests(staff);
  EXPECT_EQ(Rests(), "4@0.2500 2@0.5000 ");
  part->FillRests(staff);  // nothing left to fill
  EXPECT_EQ(Rests(), "4@0.2500 2@0.5000 ");
  EXPECT_EQ(DumpSymbols(part, b.data).find("R2"), std::string::npos);
  // A time group lasts as long as its shortest note: under a half that
  // sounds on, the quarter's voice rests until the next note.
  ClearStaff();
  Note(0.0, 7);
  Note(0.0, 0, 2, drawStickDown);
  Note(0.5, 7);
  part->FillRests(staff);
  EXPECT_EQ(Rests(), "4@0.2500 ");
}

TEST_F(SinglePartStaffTest, FlagGroupsGiveAutomaticStems) {
  // G clef: height = pitch - 6. High groups get stems down, low ones up.
  struct Case {
    const char* what;
    int groupFlags, upbeatBeats;
    std::vector<std::pair<double, int>> eighths;  // position, pitch
    const char* stems;
  };
  const Case cases[] = {
      {"Group 1/4 breaks at 0.25", groupFlags1_4, 0, {{0, 12}, {0.125, 10}, {0.25, 0}, {0.375, 2}}, "dduu"},
      {"Group 1/2 holds all four", groupFlags1_2, 0, {{0, 12}, {0.125, 10}, {0.25, 0}, {0.375, 2}}, "uuuu"},
      {"Group 1/8 holds one each", groupFlags1_8, 0, {{0, 12}, {0.125, 0}}, "du"},
      {"Group 3/8", groupFlags3_8, 0, {{0, 12}, {0.125, 12}, {0.25, 12}, {0.375, 0}}, "dddu"},
      {"a bar line breaks a group", groupFlagsAll, 0, {{0.75, 12}, {0.875, 12}, {1.0, 0}}, "ddu"},
      {"a gap breaks a group", groupFlagsAll, 0, {{0, 12}, {0.25, 0}}, "du"},
      {"an upbeat's bar ends at its bar line", groupFlagsAll, 1, {{0, 12}, {0.125, 12}, {0.25, 0}, {0.375, 2}},
       "dduu"},
  };
  for (const Case& c : cases) {
    delete b.data.SetRootChild(nullptr);
    part = b.RootSingle(4, 4, c.upbeatBeats);
    staff->SetGroupFlags(static_cast<std::uint8_t>(c.groupFlags));
    for (auto [position, pitch] : c.eighths) Note(position, pitch, 8, drawStickAuto);
    part->RelayoutStave(staff);
    EXPECT_EQ(Stems(), c.stems) << c.what;
  }

  // A quarter between eighths ends the group.
  staff->SetGroupFlags(groupFlagsAll);
  delete b.data.SetRootChild(nullptr);
  part = b.RootSingle();
  Note(0.0, 12, 8, drawStickAuto);
  Note(0.125, 0, 4, drawStickAuto);
  Note(0.375, 12, 8, drawStickAuto);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "duu");  // the quarter starts the next group

  // A tuplet's last member closes the group.
  ClearStaff();
  Note(0.0, 12, 8, drawStickAuto);
  for (int k = 0; k < 2; ++k) b.Rest(part, staff, 0.125, 8, 0, 3, k);
  Note(0.125, 12, 8, drawStickAuto, nullptr, 3, 2);
  Note(0.25, 0, 8, drawStickAuto);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "ddu");

  // A group without automatic stems keeps them.
  ClearStaff();
  Note(0.0, 20, 8, drawStickUp);
  Note(0.125, 20, 8, drawStickUp);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "uu");
  // The automatic note that ends a group makes that group automatic too,
  // but only its automatic notes get a stem: the two the user gave one keep
  // it. A chord counts all its notes.
  Note(0.5, 12, 4, drawStickAuto);
  Note(0.5, -6, 4, drawStickAuto);
  Note(0.5, 0, 4, drawStickAuto);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "uuuuu");
  ClearStaff();
  Note(0.5, 14, 4, drawStickAuto);
  Note(0.5, 0, 4, drawStickAuto);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "dd");
}

TEST_F(SinglePartStaffTest, AStaffWithoutGroupsGivesEachChordItsStem) {
  staff->SetGroupFlags(groupFlagsNone);
  Note(0.0, 12, 8, drawStickAuto);
  Note(0.0, 8, 8, drawStickAuto);
  Note(0.0, 4, 8, drawStickUp);
  Note(0.125, 0, 8, drawStickAuto);
  Note(0.25, 12, 8, drawStickUp);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "ddu" "u" "u");
  // Inserting with an automatic stem lays the staff out at once.
  TMuzNote* note = nullptr;
  EXPECT_TRUE(b.data.InsertNote(staff, AsNote(part->GetLastSymbol()), muzPlaceAfter, 14, 0, noteShiftNone, 8, 0,
                                noteArtNormal, drawStickAuto, accordNone, accord4None, 0,
                                staff->GetSelectedNoteGroup(), note, false));
  EXPECT_EQ(note->GetDrawStick(), drawStickDown);
}

// Two voices at one place (an up 16th and a down 64th) stay two voices when
// automatic stems are given around them, whatever the grouping; an automatic
// note at such a place joins the voice of its own values.
TEST_F(SinglePartStaffTest, AutomaticStemsNeverMergeTwoVoices) {
  // Per place and stem the values of its notes, "position/posInOol stem: kind.dots art" once each.
  auto voices = [this] {
    std::string out;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (const TMuzNote* n = AsNote(s); n && n->GetNoteStave() == staff) {
        const std::string voice = std::to_string(n->GetPosition()).substr(0, 5) + "/" +
                                  std::to_string(n->GetPosInOol()) + " " + "uda"[n->GetDrawStick()] + ": " +
                                  std::to_string(n->GetNoteLengthKind()) + "." + std::to_string(n->GetPoints()) +
                                  " " + std::to_string(int{n->GetNoteArt()}) + ", ";
        if (out.find(voice) == std::string::npos) out += voice;
      }
    return out;
  };
  for (int flags : {groupFlagsAll, groupFlags1_4, groupFlags1_8, groupFlagsNone}) {
    ClearStaff();
    staff->SetGroupFlags(static_cast<std::uint8_t>(flags));
    TMuzNote* up = Note(0.0, 12, 16, drawStickUp);
    Note(0.0, 0, 64, drawStickDown);
    // A high eighth with an automatic stem in front of the chord.
    TMuzNote* added = nullptr;
    ASSERT_TRUE(b.data.InsertNote(staff, up, muzPlaceBefore, 14, 8, noteShiftNone, 8, 0, noteArtNormal,
                                  drawStickAuto, accordNone, accord4None, 0, staff->GetSelectedNoteGroup(), added,
                                  false));
    EXPECT_NE(added->GetDrawStick(), drawStickAuto) << "flags " << flags;
    EXPECT_EQ(voices().substr(voices().find(", ") + 2), "0.125/0 u: 16.0 0, 0.125/0 d: 64.0 0, ")
        << "flags " << flags;
  }
  // A place read with an automatic note of each voice's values besides them.
  for (int flags : {groupFlagsAll, groupFlagsNone}) {
    ClearStaff();
    staff->SetGroupFlags(static_cast<std::uint8_t>(flags));
    Note(0.0, 12, 16, drawStickUp);
    Note(0.0, 0, 64, drawStickDown);
    Note(0.0, 14, 64, drawStickAuto);
    Note(0.0, -2, 16, drawStickAuto);
    part->RelayoutStave(staff);
    EXPECT_EQ(voices(), "0.000/0 d: 64.0 0, 0.000/0 u: 16.0 0, ") << "flags " << flags;
  }
  // The group's stem goes to its automatic note only: notes the user gave a
  // stem never move into the other voice.
  ClearStaff();
  staff->SetGroupFlags(groupFlagsAll);
  Note(0.0, 14, 8, drawStickAuto);
  Note(0.125, 12, 8, drawStickUp);
  Note(0.125, 10, 8, drawStickUp);
  part->RelayoutStave(staff);
  EXPECT_EQ(Stems(), "duu");
}

TEST_F(SinglePartStaffTest, EveryStaffOfEveryPartLaidOutAgain) {
  TSinglePartMuz* later = b.NewSingle();
  b.data.SetRootChild(nullptr);
  b.data.SetRootChild(new TConcatPartMuz(&b.data, part, later));
  Note(0.0, 12, 8, drawStickAuto);
  Note(0.0, 0, 8, drawStickAuto, other);
  later->InsertSymbol(new TMuzNote(&b.data, other->GetSelectedNoteGroup(), 4, 0, 0.0, 14, other, noteShiftNormal, 1,
                                   0, noteArtNormal, later, drawStickAuto, accordNone, accord4None, 0));
  b.data.RelayoutAllStaves();
  EXPECT_EQ(DumpSymbols(part, b.data, true).find("a"), std::string::npos);
  EXPECT_EQ(DumpSymbols(later, b.data, true).find("a"), std::string::npos);
  EXPECT_EQ(AsNote(later->GetLastSymbol())->GetDrawStick(), drawStickDown);
}

TEST_F(SinglePartStaffTest, StemsOfANoteGroupInEveryPart) {
  TNoteGroup* second = b.AddGroup(staff, "second");
  TSinglePartMuz* later = b.NewSingle();
  b.data.SetRootChild(nullptr);
  b.data.SetRootChild(new TConcatPartMuz(&b.data, part, later));
  Note(0.0, 5, 4, drawStickUp, nullptr, 1, 0, noteShiftNormal, second);
  Note(0.0, 3, 2, drawStickDown);  // the down voice of the other group
  Note(0.25, 5);
  later->InsertSymbol(new TMuzNote(&b.data, second, 4, 0, 0.0, 2, staff, noteShiftNormal, 1, 0, noteArtNormal, later,
                                   drawStickUp, accordNone, accord4None, 0));
  EXPECT_FALSE(b.data.NoteGroupHasOtherStems(drawStickAuto, second));
  EXPECT_FALSE(b.data.NoteGroupHasOtherStems(drawStickUp, second));
  EXPECT_TRUE(b.data.NoteGroupHasOtherStems(drawStickDown, second));
  b.data.SetNoteGroupStem(drawStickDown, second);
  EXPECT_EQ(second->GetDrawStick(), drawStickDown);
  EXPECT_FALSE(b.data.NoteGroupHasOtherStems(drawStickDown, second));
  // Joining the down voice made the group's note a half: what follows moved.
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N1@0p3 N1@0.5p5");
  EXPECT_EQ(AsNote(later->GetLastSymbol())->GetDrawStick(), drawStickDown);
  b.data.SetNoteGroupStem(drawStickAuto, second);
  EXPECT_EQ(second->GetDrawStick(), drawStickAuto);
  EXPECT_FALSE(b.data.NoteGroupHasOtherStems(drawStickDown, second));
}

TEST_F(SinglePartStaffTest, FindingSymbolsOfAStaff) {
  Note(0.5, 5);
  b.Clef(part, staff, 0.5, clefKindF, 1);
  b.Clef(part, staff, 0.0, clefKindC, 2);
  Note(1.0, 5);
  Note(0.75, 5, 4, drawStickUp, other);
  EXPECT_EQ(part->CountClefsAtStart(staff), 2);
  EXPECT_EQ(part->CountClefsAtStart(other), 1);
  EXPECT_EQ(part->ClefInForceAt(0.4, staff)->GetClefKind(), clefKindC);
  EXPECT_EQ(part->ClefInForceAt(0.5, staff)->GetClefKind(), clefKindF);
  EXPECT_EQ(part->NearestOnStave(staff, 0.8)->GetPosition(), 1.0);
  EXPECT_EQ(part->NearestOnStave(staff, 0.75)->GetPosition(), 0.5);  // the earlier of equally near
  EXPECT_EQ(part->NearestOnStave(other, 5.0)->GetPosition(), 0.75);
  const TStaveSymbol* first = part->FirstStaveSymbolOf(staff);
  EXPECT_TRUE(AsClef(first) && AsClef(first)->IsInitialClef());
  EXPECT_EQ(TSinglePartMuz::NextOnStave(staff, first)->GetPosition(), 0.0);
  part->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(part->NearestOnStave(staff, 0.8), nullptr);
  EXPECT_EQ(part->FirstStaveSymbolOf(staff), nullptr);
}

using SinglePartStaffDeathTest = SinglePartStaffTest;

TEST_F(SinglePartStaffDeathTest, ProgrammingErrorsEndTheProgram) {
  const char* fatal = "Music model assertion failed";
  TMuzNote* note = Note(0.0, 5);
  EXPECT_DEATH(part->FillRests(nullptr), fatal);
  EXPECT_DEATH(part->AddClef(nullptr), fatal);
  EXPECT_DEATH(part->StaveSymbolBefore(other, note), fatal);
  EXPECT_DEATH(part->SetStems(drawStickAuto, staff->GetSelectedNoteGroup()), fatal);
  TMuzNote* member = Note(1.0, 5, 8, drawStickUp, nullptr, 3, 0);
  EXPECT_DEATH(member->SetLength(64, 0), fatal);
  TSinglePartMuz* free = b.NewSingle();
  free->StaveRemoved(staff);
  EXPECT_DEATH(free->NextStaveSymbolFrom(nullptr, staff), fatal);
  delete free;
}

}  // namespace
