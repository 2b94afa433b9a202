// The delete command where a longer note of the other voice sounds across
// what goes: the place keeps its time, so no voice runs into itself and
// nothing crosses a bar line it did not cross before. A note group deleted
// with its notes takes each as the delete command takes a note, in every
// single part, and leaves music that a save writes and reads back.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"

namespace {

struct DeleteCase {
  const char* what;
  // Builds the music after the clef and answers the symbol to delete.
  std::function<TStaveSymbol*(MuzBuilder&, TSinglePartMuz*, TNoteStave*)> build;
  bool deletes;
  const char* after;     // the staff's symbols afterwards
  const char* selected;  // the selection afterwards
};

TMuzNote* Down(TMuzNote* note) {
  note->SetDrawStickKind(drawStickDown);
  return note;
}

// Upper voice c5 d5 e5 f5 in quarters and c5 whole in bar 2, lower voice e4
// and g4 in halves.
TMuzNote* TwoVoices(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
  TMuzNote* d5 = nullptr;
  for (int i = 0; i < 4; ++i) {
    TMuzNote* note = b.Note(part, staff, i * 0.25, 7 + i);
    if (i == 1) d5 = note;
  }
  b.Note(part, staff, 1.0, 7, 1);
  Down(b.Note(part, staff, 0.0, 2, 2));
  Down(b.Note(part, staff, 0.5, 4, 2));
  return d5;
}

TEST(MuzDeleteTest, WhatSoundsAcrossTheDeletedTimeKeepsIt) {
  const DeleteCase cases[] = {
      {"a note under a half of the other voice", TwoVoices, true,
       "C1@0v1 N1@0p7 N1@0p2 R1@0.25 N1@0.5p9 N1@0.5p4 N1@0.75p10 N1@1p7", "R1@0.25"},
      {"a rest under a half of the other voice",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) -> TStaveSymbol* {
         b.Note(part, staff, 0.0, 7);
         Down(b.Note(part, staff, 0.0, 2, 2));
         TStaveSymbol* rest = b.Rest(part, staff, 0.25);
         Down(b.Note(part, staff, 0.5, 4, 2));
         return rest;
       },
       false, "C1@0v1 N1@0p7 N1@0p2 R1@0.25 N1@0.5p4", "R1@0.25"},
      {"the last note of a triplet of rests under a half",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) -> TStaveSymbol* {
         b.Note(part, staff, 0.0, 7);
         Down(b.Note(part, staff, 0.0, 2, 2));
         b.Rest(part, staff, 0.25, 4, 0, 3, 0);
         b.Rest(part, staff, 0.25, 4, 0, 3, 1);
         TStaveSymbol* last = b.Note(part, staff, 0.25, 8, 4, 0, 3, 2);
         Down(b.Note(part, staff, 0.5, 4, 2));
         return last;
       },
       true, "C1@0v1 N1@0p7 N1@0p2 R1@0.25 N1@0.5p4", "R1@0.25"},
      // With nothing sounding across it, what follows closes up.
      {"a note of a single voice",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) -> TStaveSymbol* {
         b.Note(part, staff, 0.0, 7);
         TStaveSymbol* gone = b.Note(part, staff, 0.25, 8);
         b.Note(part, staff, 0.5, 9);
         return gone;
       },
       true, "C1@0v1 N1@0p7 N1@0.25p9", "N1@0.25p9"},
  };
  for (const DeleteCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TStaveSymbol* gone = c.build(b, f.Part(), f.Staff());
    f.doc.SetModeSelect();
    f.doc.SelectSymbol(gone);
    EXPECT_EQ(f.doc.CmdDelete(true), c.deletes) << c.what;
    EXPECT_EQ(f.doc.CmdDelete(false), c.deletes) << c.what;
    EXPECT_EQ(f.Dump(), c.after) << c.what;
    TStaffFault fault;
    EXPECT_FALSE(FindStaffFault(f.Part(), f.Staff(), fault)) << c.what << ": " << fault.Reason;
    const TStaveSymbol* selected = f.Selected();
    ASSERT_NE(selected, nullptr) << c.what;
    std::ostringstream shown;
    shown << (selected->IsRest() ? "R1@" : "N1@") << selected->GetPosition();
    if (const TMuzNote* note = AsNote(selected)) shown << 'p' << note->GetPitch();
    EXPECT_EQ(shown.str(), c.selected) << c.what;
  }
}

struct GroupDeleteCase {
  const char* what;
  // Builds the music after the clef of each part; the notes of `gone` go.
  std::function<void(MuzDocTest&, MuzBuilder&, TNoteGroup* gone)> build;
  const char* after;  // each part's symbols afterwards, "|" between parts
};

TEST(MuzDeleteTest, ANoteGroupTakesItsNotesAsDeleteTakesThem) {
  const GroupDeleteCase cases[] = {
      // Two quarters typed, the first made a triplet, its second member
      // moved to the other group: a rest stands in for it.
      {"a member of a triplet",
       [](MuzDocTest& f, MuzBuilder&, TNoteGroup*) {
         f.doc.SetModeSelect();
         f.doc.SelectSymbol(f.Clef());
         f.Append(0);
         f.Append(1);
         f.doc.SelectSymbol(f.At(1));
         ASSERT_TRUE(f.doc.CmdTuplet(3, false));
         f.doc.SelectSymbol(f.At(2));
         ASSERT_TRUE(f.doc.CmdNoteGroupStep(false, 1));
       },
       "C1@0v1 N1@0p7/0 R1@0/1 N1@0p7/2 N1@0.25p8"},
      // The upper voice an eighth then a quarter, the lower two quarters:
      // an eighth rest keeps the time of the first place.
      {"an upper eighth over a lower quarter",
       [](MuzDocTest& f, MuzBuilder& b, TNoteGroup* gone) {
         b.Note(f.Part(), f.Staff(), 0.0, 7, 8, 0, 1, 0, noteShiftNormal, gone);
         b.Note(f.Part(), f.Staff(), 0.125, 8, 8);
         b.Note(f.Part(), f.Staff(), 0.25, 9);
         Down(b.Note(f.Part(), f.Staff(), 0.0, 2));
         Down(b.Note(f.Part(), f.Staff(), 0.25, 4));
       },
       "C1@0v1 R1@0 N1@0p2 N1@0.125p8 N1@0.25p9 N1@0.25p4"},
      // A tuplet left with rests only goes.
      {"a whole triplet beside a lower quarter",
       [](MuzDocTest& f, MuzBuilder& b, TNoteGroup* gone) {
         for (int k = 0; k < 3; ++k) b.Note(f.Part(), f.Staff(), 0.0, 7 + k, 4, 0, 3, k, noteShiftNormal, gone);
         b.Note(f.Part(), f.Staff(), 0.25, 9);
         Down(b.Note(f.Part(), f.Staff(), 0.0, 2));
         Down(b.Note(f.Part(), f.Staff(), 0.25, 4));
       },
       "C1@0v1 N1@0p2 N1@0.25p9 N1@0.25p4"},
      {"a note of a single voice, in two parts",
       [](MuzDocTest& f, MuzBuilder& b, TNoteGroup* gone) {
         TSinglePartMuz* second = b.NewSingle();
         f.Part()->WrapInConcat(second, true);
         for (TSinglePartMuz* part : {f.Part(), second}) {
           b.Note(part, f.Staff(), 0.0, 7);
           b.Note(part, f.Staff(), 0.25, 8, 4, 0, 1, 0, noteShiftNormal, gone);
           b.Note(part, f.Staff(), 0.5, 9);
         }
       },
       "C1@0v1 N1@0p7 N1@0.25p9 | C1@0v1 N1@0p7 N1@0.25p9"},
      {"a note of a chord whose voice stays",
       [](MuzDocTest& f, MuzBuilder& b, TNoteGroup* gone) {
         b.Note(f.Part(), f.Staff(), 0.0, 7);
         b.Note(f.Part(), f.Staff(), 0.0, 9, 4, 0, 1, 0, noteShiftNormal, gone);
         b.Note(f.Part(), f.Staff(), 0.25, 8);
       },
       "C1@0v1 N1@0p7 N1@0.25p8"},
  };
  for (const GroupDeleteCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TNoteStave* staff = f.Staff();
    TNoteGroup* gone = b.AddGroup(staff, "gone");
    c.build(f, b, gone);
    TStaffFault before;
    ASSERT_FALSE(FindStaffFault(f.Part(), staff, before)) << c.what << ": " << before.Reason;
    staff->SetCursorNoteGroup(gone);
    const std::string state = MuzDocState(f.doc);
    EXPECT_TRUE(f.doc.DeleteNoteGroup(gone, true)) << c.what;
    EXPECT_EQ(MuzDocState(f.doc), state) << c.what << ": check-only changes nothing";
    std::string reason;
    ASSERT_TRUE(f.doc.DeleteNoteGroup(gone, false, &reason)) << c.what << ": " << reason;
    EXPECT_EQ(staff->GetStartNoteGroup()->GetNext(), nullptr) << c.what;
    EXPECT_EQ(staff->GetCursorNoteGroup(), staff->GetStartNoteGroup()) << c.what;
    std::string dump;
    for (TSinglePartMuz* part = f.Part(); part; part = part->NextSingleViaParent()) {
      dump += (dump.empty() ? "" : " | ") + DumpSymbols(part, f.doc.GetMuzData());
      TStaffFault fault;
      EXPECT_FALSE(FindStaffFault(part, staff, fault)) << c.what << ": " << fault.Reason;
    }
    EXPECT_EQ(dump, c.after) << c.what;
    f.doc.FileName = MuzTestFolder() + "group_delete.bqm";
    ASSERT_TRUE(f.doc.SaveToFile(f.doc.FileName)) << c.what;
    EXPECT_TRUE(f.sink.boxes().empty()) << c.what << ": " << f.sink.boxes().front();
    TUnitMuz reopened("Reopened", f.doc.FileName, &f.pref);
    TMDIChildMuzInitProps props;
    std::string error;
    EXPECT_TRUE(reopened.LoadFromFile(error, props)) << c.what << ": " << error;
  }
}

}  // namespace
