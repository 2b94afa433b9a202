// The delete command where a longer note of the other voice sounds across
// what goes: the place keeps its time, so no voice runs into itself and
// nothing crosses a bar line it did not cross before.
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

}  // namespace
