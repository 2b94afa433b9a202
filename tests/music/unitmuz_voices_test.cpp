// An edit of one voice where another voice of the staff sounds on: the
// other voice stays where it was (or, for a lengthening, moves on alike with
// everything after the place), no voice sounds into its own next note, and
// an edit that cannot keep this is refused; with one voice what follows a
// shorter note moves back. Each case is saved, opened again and saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"

namespace {

enum class Lower { none, halves, whole };

// Upper voice (stem up) c5 d5 e5 f5 in quarters, or a dotted quarter c5 and
// an eighth d5 first; bar 2 a whole c5; the lower voice (stem down) e4 and
// g4 in halves, or a whole c4.
void BuildStaff(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, Lower lower, bool dotted) {
  if (dotted) {
    b.Note(part, staff, 0.0, 7, 4, 1);
    b.Note(part, staff, 0.375, 8, 8);
  } else {
    b.Note(part, staff, 0.0, 7);
    b.Note(part, staff, 0.25, 8);
  }
  b.Note(part, staff, 0.5, 9);
  b.Note(part, staff, 0.75, 10);
  b.Note(part, staff, 1.0, 7, 1);
  auto down = [&](double position, int pitch, int kind) {
    b.Note(part, staff, position, pitch, kind)->SetDrawStickKind(drawStickDown);
  };
  if (lower == Lower::halves) {
    down(0.0, 2, 2);
    down(0.5, 4, 2);
  } else if (lower == Lower::whole) {
    down(0.0, 0, 1);
  }
}

// The notes and rests of the staff but the voice of the stem: "N" or "R",
// the length kind, a dot per dot, "@" and the position; in time order, and
// at one place notes before rests (their list order is not kept by a file).
std::string AllBut(const TSinglePartMuz* part, DrawStickKind stem) {
  std::vector<std::pair<double, std::string>> words;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    const TMuzNote* note = AsNote(s);
    if (!t || (note && note->GetDrawStick() == stem)) continue;
    std::ostringstream word;
    word << (note ? "N" : "R") << t->GetNoteLengthKind() << std::string(static_cast<std::size_t>(t->GetPoints()), '.')
         << '@' << s->GetPosition();
    words.emplace_back(s->GetPosition(), word.str());
  }
  std::stable_sort(words.begin(), words.end());
  std::string out;
  for (const auto& [position, word] : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The positions of the notes of the voice of the stem.
std::string Positions(const TSinglePartMuz* part, DrawStickKind stem) {
  std::ostringstream out;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TMuzNote* note = AsNote(s); note && note->GetDrawStick() == stem) out << ' ' << s->GetPosition();
  return out.str();
}

std::string UpperVoice(const TSinglePartMuz* part) { return AllBut(part, drawStickDown); }
std::string LowerVoice(const TSinglePartMuz* part) { return Positions(part, drawStickDown); }

double Bar2Note(const TSinglePartMuz* part) {
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TMuzNote* note = AsNote(s); note && note->GetNoteLengthKind() == 1 && note->GetPitch() == 7)
      return s->GetPosition();
  return -1.0;
}

TStaveSymbol* NoteAt(const TSinglePartMuz* part, double position, int pitch) {
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TMuzNote* note = AsNote(s); note && s->GetPosition() == position && note->GetPitch() == pitch) return s;
  return nullptr;
}

TRest* RestAt(const TSinglePartMuz* part, double position) {
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (s->IsRest() && s->GetPosition() == position) return AsRest(s);
  return nullptr;
}

// Saves the document, opens the file again and saves that: the same bytes;
// the music read back is what was saved.
void ExpectSavedAndReadBack(TUnitMuz& doc, TPrefMusic& pref, const std::string& path, const std::string& what) {
  ASSERT_TRUE(doc.SaveToFile(path)) << what;
  TUnitMuz back("Music 2", path, &pref);
  RecordingMuzWindow window;
  back.SetWindow(&window);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(back.LoadFromFile(error, props)) << what << ": " << error;
  for (DrawStickKind stem : {drawStickUp, drawStickDown}) {
    EXPECT_EQ(AllBut(back.GetMuzData().GetFirstSinglePart(), stem), AllBut(doc.GetMuzData().GetFirstSinglePart(), stem))
        << what;
    EXPECT_EQ(Positions(back.GetMuzData().GetFirstSinglePart(), stem),
              Positions(doc.GetMuzData().GetFirstSinglePart(), stem))
        << what;
  }
  ASSERT_TRUE(back.SaveToFile(path + ".again")) << what;
  EXPECT_EQ(ReadMuzFileBytes(path + ".again"), ReadMuzFileBytes(path)) << what;
}

struct VoiceCase {
  const char* edit;
  Lower lower;
  bool dotted;
  double at;  // the upper note clicked
  int pitch;
  std::function<bool(TUnitMuz&)> command;
  const char* upper;  // afterwards
  const char* lowerBefore;
  const char* lowerAfter;
  double bar2;
};

TEST(MuzVoicesTest, AnEditOfOneVoiceLeavesTheOtherWhereItWas) {
  auto key8 = [](TUnitMuz& doc) { return doc.KeySetLength(8); };
  auto dotDelete = [](TUnitMuz& doc) { return doc.CmdPointDelete(false); };
  auto rest8 = [](TUnitMuz& doc) { return doc.CmdRestLength(8, false); };
  auto remove = [](TUnitMuz& doc) { return doc.CmdDelete(false); };
  const VoiceCase cases[] = {
      {"note length 8 on a quarter over halves", Lower::halves, false, 0.0, 7, key8,
       "N8@0 R8@0.125 N4@0.25 N4@0.5 N4@0.75 N1@1", " 0 0.5", " 0 0.5", 1.0},
      {"dot delete on a dotted quarter over halves", Lower::halves, true, 0.0, 7, dotDelete,
       "N4@0 R8@0.25 N8@0.375 N4@0.5 N4@0.75 N1@1", " 0 0.5", " 0 0.5", 1.0},
      {"rest length 8 on a quarter over halves", Lower::halves, false, 0.0, 7, rest8,
       "R8@0 R8@0.125 N4@0.25 N4@0.5 N4@0.75 N1@1", " 0 0.5", " 0 0.5", 1.0},
      {"note length 16 on the second quarter over a whole", Lower::whole, false, 0.25, 8,
       [](TUnitMuz& doc) { return doc.KeySetLength(16); },
       "N4@0 N16@0.25 R8@0.3125 R16@0.4375 N4@0.5 N4@0.75 N1@1", " 0", " 0", 1.0},
      {"delete of a quarter beside a whole", Lower::whole, false, 0.0, 7, remove,
       "R4@0 N4@0.25 N4@0.5 N4@0.75 N1@1", " 0", " 0", 1.0},
      {"delete of the second quarter over a whole", Lower::whole, false, 0.25, 8, remove,
       "N4@0 R4@0.25 N4@0.5 N4@0.75 N1@1", " 0", " 0", 1.0},
      // With one voice what follows moves back with the shorter note.
      {"note length 8 on a quarter of one voice", Lower::none, false, 0.0, 7, key8,
       "N8@0 N4@0.125 N4@0.375 N4@0.625 N1@0.875", "", "", 0.875},
      {"dot delete on a dotted quarter of one voice", Lower::none, true, 0.0, 7, dotDelete,
       "N4@0 N8@0.25 N4@0.375 N4@0.625 N1@0.875", "", "", 0.875},
      {"delete of a quarter of one voice", Lower::none, false, 0.0, 7, remove, "N4@0 N4@0.25 N4@0.5 N1@0.75", "", "",
       0.75},
  };
  int number = 0;
  for (const VoiceCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TSinglePartMuz* part = f.Part();
    BuildStaff(b, part, f.Staff(), c.lower, c.dotted);
    EXPECT_EQ(LowerVoice(part), c.lowerBefore) << c.edit;
    f.doc.SetModeSelect();
    f.doc.SelectSymbol(NoteAt(part, c.at, c.pitch));
    ASSERT_TRUE(c.command(f.doc)) << c.edit;
    EXPECT_EQ(UpperVoice(part), c.upper) << c.edit;
    EXPECT_EQ(LowerVoice(part), c.lowerAfter) << c.edit;
    EXPECT_EQ(Bar2Note(part), c.bar2) << c.edit;
    TStaffFault fault;
    EXPECT_FALSE(FindStaffFault(part, f.Staff(), fault)) << c.edit << ": " << fault.Reason;
    ExpectSavedAndReadBack(f.doc, f.pref, MuzTestFolder() + "voices_" + std::to_string(++number) + ".bqm", c.edit);
  }
}

// Pitches under the G clef.
constexpr int E4 = 2, F4 = 3, G4 = 4, B4 = 6, C5 = 7, D5 = 8, E5 = 9, F5 = 10;

struct RoadCase {
  const char* road;
  std::function<void(MuzBuilder&, TSinglePartMuz*, TNoteStave*)> build;
  std::function<bool(TUnitMuz&, TSinglePartMuz*)> edit;
  DrawStickKind kept;       // the voice that is not edited
  const char* keptBefore;   // the positions of its notes
  const char* keptAfter;    // null: the edit is refused and nothing changes
  const char* editedAfter;  // the notes of the edited voice and the rests
};

// In 4/4: an upper half D5 over a lower quarter E4 and an eighth rest, an
// eighth rest, a lower quarter F4, an upper half E5 over a lower half G4,
// and an upper whole C5 in bar 2.
void HalfOverQuarterAndEighthRests(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
  b.Note(part, staff, 0.0, D5, 2);
  b.Note(part, staff, 0.0, E4)->SetDrawStickKind(drawStickDown);
  b.Rest(part, staff, 0.0, 8);
  b.Rest(part, staff, 0.125, 8);
  b.Note(part, staff, 0.25, F4)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.5, E5, 2);
  b.Note(part, staff, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 1.0, C5, 1);
}

// Upper quarters C5 and D5 and a half E5 over lower eighths E4 F4 G4 B4 and
// a half G4; an upper whole C5 in bar 2.
void QuartersOverEighths(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
  b.Note(part, staff, 0.0, C5);
  b.Note(part, staff, 0.25, D5);
  b.Note(part, staff, 0.5, E5, 2);
  for (int i = 0; i < 4; ++i) b.Note(part, staff, i * 0.125, E4 + i, 8)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 1.0, C5, 1);
}

// Every road that changes a voice's time keeps the other voice where it
// was, or pushes the whole staff alike for a longer voice, or is refused.
TEST(MuzVoicesTest, EveryRoadKeepsTheOtherVoiceInTime) {
  auto select = [](TUnitMuz& doc, TStaveSymbol* s) {
    doc.SetModeSelect();
    doc.SelectSymbol(s);
  };
  const RoadCase cases[] = {
      {"Alt+N on the eighth rest beside the half and the quarter", HalfOverQuarterAndEighthRests,
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, RestAt(part, 0.0));
         return doc.KeyMakeNote();
       },
       drawStickDown, " 0 0.25 0.5", " 0 0.25 0.5", "N8@0 N8@0 R8@0.125 N2@0.5 N1@1"},
      {"Note 8 with the stem down on that rest", HalfOverQuarterAndEighthRests,
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         doc.SetModeAdd();
         doc.CmdNoteLength(8, false);
         doc.CmdStem(drawStickDown, false);
         select(doc, RestAt(part, 0.0));
         return doc.CmdNoteLength(8, false);
       },
       drawStickUp, " 0 0.5 1", " 0 0.5 1", "N8@0 N8@0 R8@0.125 N4@0.25 N2@0.5"},
      {"Add mode: an eighth into the chord of a lower half",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
         b.Note(part, staff, 0.0, E4, 2)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 1.0, C5, 1);
       },
       [](TUnitMuz& doc, TSinglePartMuz* part) {
         doc.SetModeAdd();
         doc.CmdNoteLength(8, false);
         TMuzNote* half = AsNote(NoteAt(part, 0.0, E4));
         return doc.AddSymbolAt(half->GetNoteStave(), half, nullptr, half, nullptr, 1, false);
       },
       drawStickDown, " 0 0.5", " 0 0.5", "N8@0 R4@0.125 R8@0.375 N1@1"},
      {"Add mode: an eighth onto a half rest over a lower whole",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
         b.Note(part, staff, 0.0, E4, 1)->SetDrawStickKind(drawStickDown);
         b.Rest(part, staff, 0.0, 2);
         b.Rest(part, staff, 0.5, 2);
         b.Note(part, staff, 1.0, C5, 1);
       },
       [](TUnitMuz& doc, TSinglePartMuz* part) {
         doc.SetModeAdd();
         doc.CmdNoteLength(8, false);
         TRest* rest = RestAt(part, 0.0);
         return doc.AddSymbolAt(rest->GetNoteStave(), nullptr, rest, rest, nullptr, 1, false);
       },
       drawStickDown, " 0", " 0", "N8@0 R4@0.125 R8@0.375 R2@0.5 N1@1"},
      {"Alt+N on a quarter rest while the upper half still sounds",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
         b.Note(part, staff, 0.0, D5, 2);
         b.Note(part, staff, 0.0, E4)->SetDrawStickKind(drawStickDown);
         b.Rest(part, staff, 0.25);
         b.Note(part, staff, 0.25, F4, 2)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 0.5, E5, 2);
         b.Note(part, staff, 1.0, C5, 1);
       },
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, RestAt(part, 0.25));
         return doc.KeyMakeNote();
       },
       drawStickDown, " 0 0.25", nullptr, "N2@0 R4@0.25 N2@0.5 N1@1"},
      {"Stem up on a lower quarter while the upper half still sounds",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
         b.Note(part, staff, 0.0, D5, 2);
         b.Note(part, staff, 0.0, E4)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 0.25, F4)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 0.5, E5, 2);
         b.Note(part, staff, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
         b.Note(part, staff, 1.0, C5, 1);
       },
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, NoteAt(part, 0.25, F4));
         return doc.CmdStem(drawStickUp, false);
       },
       drawStickDown, " 0 0.25 0.5", nullptr, "N2@0 N2@0.5 N1@1"},
      {"Alt+N on an eighth rest beside an upper B4 quarter",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) {
         b.Note(part, staff, 0.0, B4);
         b.Note(part, staff, 0.0, E4, 2)->SetDrawStickKind(drawStickDown);
         b.Rest(part, staff, 0.0, 8);
         b.Rest(part, staff, 0.125, 8);
         b.Note(part, staff, 0.25, C5);
         b.Note(part, staff, 0.5, D5, 2);
         b.Note(part, staff, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
       },
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, RestAt(part, 0.0));
         return doc.KeyMakeNote();
       },
       drawStickDown, " 0 0.5", nullptr, "N4@0 R8@0 R8@0.125 N4@0.25 N2@0.5"},
      {"Note 2 on an upper quarter over lower eighths", QuartersOverEighths,
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, NoteAt(part, 0.0, C5));
         return doc.CmdNoteLength(2, false);
       },
       drawStickDown, " 0 0.125 0.25 0.375 0.5", " 0 0.375 0.5 0.625 0.75", "N2@0 R4@0.125 N4@0.5 N2@0.75 N1@1.25"},
      {"Dot add on an upper quarter over lower eighths", QuartersOverEighths,
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, NoteAt(part, 0.0, C5));
         return doc.CmdPointAdd(false);
       },
       drawStickDown, " 0 0.125 0.25 0.375 0.5", " 0 0.25 0.375 0.5 0.625", "N4.@0 R8@0.125 N4@0.375 N2@0.625 N1@1.125"},
      {"Move previous on an upper quarter over lower halves",
       [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff) { BuildStaff(b, part, staff, Lower::halves, false); },
       [&](TUnitMuz& doc, TSinglePartMuz* part) {
         select(doc, NoteAt(part, 0.25, D5));
         return doc.CmdMovePlace(muzMoveEarlier, false);
       },
       drawStickDown, " 0 0.5", nullptr, "N4@0 N4@0.25 N4@0.5 N4@0.75 N1@1"},
  };
  int number = 0;
  for (const RoadCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TSinglePartMuz* part = f.Part();
    c.build(b, part, f.Staff());
    EXPECT_EQ(Positions(part, c.kept), c.keptBefore) << c.road;
    const std::string before = f.Dump(true);
    EXPECT_EQ(c.edit(f.doc, part), c.keptAfter != nullptr) << c.road;
    EXPECT_EQ(Positions(part, c.kept), c.keptAfter ? c.keptAfter : c.keptBefore) << c.road;
    EXPECT_EQ(AllBut(part, c.kept), c.editedAfter) << c.road;
    if (!c.keptAfter) EXPECT_EQ(f.Dump(true), before) << c.road;
    TStaffFault fault;
    EXPECT_FALSE(FindStaffFault(part, f.Staff(), fault)) << c.road << ": " << fault.Reason;
    EXPECT_FALSE(FindVoiceOverlap(part, f.Staff(), fault)) << c.road << ": " << fault.Reason;
    ExpectSavedAndReadBack(f.doc, f.pref, MuzTestFolder() + "voice_roads_" + std::to_string(++number) + ".bqm",
                           c.road);
  }
}

}  // namespace

// ---- Tuplets, stems and chord notes keep every voice whole ----

// Fixture T (4/4): an upper triplet C5 D5 E5 at 0 (a quarter in all), a
// lower half E4 at 0, upper quarters F5 G5 A5 at 1/4, 1/2 and 3/4, a lower
// half G4 at 1/2, an upper whole C5 at 1. The lower notes are of the group
// "low", stems down; the upper ones of the staff's first group, stems up.
// The variants put a triplet rest in C5's place, or make the lower E4 a
// note of another length.
void FixtureTWith(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low, bool restForC5,
                  int lowerE4Length) {
  if (restForC5) b.Rest(part, staff, 0.0, 4, 0, 3, 0);
  for (int k = restForC5 ? 1 : 0; k < 3; ++k) b.Note(part, staff, 0.0, C5 + k, 4, 0, 3, k);
  for (int i = 1; i < 4; ++i) b.Note(part, staff, i * 0.25, F5 + i - 1);
  b.Note(part, staff, 0.0, E4, lowerE4Length, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.5, G4, 2, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 1.0, C5, 1);
}
void FixtureT(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureTWith(b, part, staff, low, false, 2);
}

// Fixture T with a lower quarter E4 at 0 in place of the half.
void FixtureTOverAQuarter(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureTWith(b, part, staff, low, false, 4);
}

// Fixture T with a triplet rest in place of C5.
void FixtureTWithARest(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureTWith(b, part, staff, low, true, 2);
}

// Fixture T with a triplet rest in place of C5, and a sixteenth rest and a
// dotted eighth rest at 0 and 1/16.
void FixtureTWithASixteenthRest(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureTWithARest(b, part, staff, low);
  b.Rest(part, staff, 0.0, 16);
  b.Rest(part, staff, 1.0 / 16, 8, 1);
}

// Fixture W (4/4): an upper triplet of wholes at 0 whose first member is a
// rest, then F5 and G5; lower quarters F4 at 0 and G4 at 1/4 and a lower
// half A4 at 1/2, of the group "low".
void FixtureW(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  b.Rest(part, staff, 0.0, 1, 0, 3, 0);
  b.Note(part, staff, 0.0, F5, 1, 0, 3, 1);
  b.Note(part, staff, 0.0, F5 + 1, 1, 0, 3, 2);
  b.Note(part, staff, 0.0, F4, 4, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.25, G4, 4, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.5, G4 + 1, 2, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
}

// Fixture Q: upper quarters C5 D5 E5 F5 over lower quarters E4 F4 G4 A4.
void FixtureQ(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  for (int i = 0; i < 4; ++i) {
    b.Note(part, staff, i * 0.25, C5 + i);
    b.Note(part, staff, i * 0.25, E4 + i, 4, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  }
}

// Fixture Q with D5 beside C5 in the upper voice at 0.
void FixtureQWithAChord(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureQ(b, part, staff, low);
  b.Note(part, staff, 0.0, D5);
}

// Fixture Q with D6 and D5 in the upper voice at 0.
void FixtureQWithOctaves(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  b.Note(part, staff, 0.0, D5 + 7);
  b.Note(part, staff, 0.0, D5);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) b.Note(part, staff, i * 0.25, C5 + i);
    b.Note(part, staff, i * 0.25, E4 + i, 4, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  }
}

// The notes of the group in list order: name, stem, length kind, dots, the
// member of a tuplet, "@" and the position; with rests also "|" and the
// rests of the staff.
std::string GroupText(const TSinglePartMuz* part, const TNoteGroup* group, bool withRests = false) {
  std::ostringstream out;
  std::ostringstream rests;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (!t) continue;
    std::ostringstream shape;
    shape << t->GetNoteLengthKind() << std::string(static_cast<std::size_t>(t->GetPoints()), '.');
    if (t->GetMultiOol() > 1) shape << '/' << t->GetPosInOol() << "of" << t->GetMultiOol();
    shape << '@' << s->GetPosition();
    if (const TMuzNote* n = AsNote(s)) {
      if (n->GetNoteGroup() != group) continue;
      const int octave = n->GetPitch() >= 0 ? n->GetPitch() / 7 : -((-n->GetPitch() + 6) / 7);
      out << ' ' << "CDEFGAB"[n->GetPitch() - 7 * octave] << 4 + octave << "ud?"[n->GetDrawStick()] << shape.str();
    } else {
      rests << " R" << shape.str();
    }
  }
  return out.str().substr(out.str().empty() ? 0 : 1) + (withRests ? " |" + rests.str() : std::string());
}

TStaveSymbol* NoteOfGroupAt(const TSinglePartMuz* part, const TNoteGroup* group, double position, int pitch) {
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TMuzNote* n = AsNote(s);
        n && n->GetNoteGroup() == group && s->GetPosition() == position && n->GetPitch() == pitch)
      return s;
  return nullptr;
}

struct WholeVoiceCase {
  const char* what;
  void (*build)(MuzBuilder&, TSinglePartMuz*, TNoteStave*, TNoteGroup*);
  // The edit, with the groups of the upper and the lower voice.
  std::function<bool(TUnitMuz&, TSinglePartMuz*, TNoteGroup* upper, TNoteGroup* lower)> edit;
  bool editsLower;           // the edit works on the lower group (else the upper one)
  const char* otherBefore;   // the other group's notes before the edit
  const char* otherAfter;    // and after it (null: as before)
  const char* editedAfter;   // the edited group's notes and the rests after it (null: refused, nothing changed)
};

// Every case of tuplets, stems, Add-mode chord notes and a pitch twice in a
// voice that broke a voice or the music's save: what the edit does or that
// it is refused, the other voice's notes and stems before and after, the
// staff whole, the program's own save, and the file opened and saved again
// to the same bytes.
TEST(MuzVoicesTest, TupletsStemsAndChordNotesKeepEveryVoiceWhole) {
  auto select = [](TUnitMuz& doc, TStaveSymbol* s) {
    doc.SetModeSelect();
    doc.SelectSymbol(s);
  };
  auto addMode = [](TUnitMuz& doc, int lengthKind, int stem) {
    doc.SetModeAdd();
    doc.CmdNoteLength(lengthKind, false);
    if (doc.GetNewDrawStickKind() != stem) doc.CmdStem(stem == drawStickAuto ? doc.GetNewDrawStickKind() : stem, false);
  };
  const char* const upperT = "C5u4/0of3@0 D5u4/1of3@0 E5u4/2of3@0 F5u4@0.25 G5u4@0.5 A5u4@0.75 C5u1@1";
  const char* const lowerT = "E4d2@0 G4d2@0.5";
  const char* const lowerQ = "E4d4@0 F4d4@0.25 G4d4@0.5 A4d4@0.75";
  const char* const upperW = "F5u1/1of3@0 G5u1/2of3@0";
  const char* const lowerW = "F4d4@0 G4d4@0.25 A4d2@0.5";
  const WholeVoiceCase cases[] = {
      // A tuplet member removed leaves a tuplet rest in its place.
      {"Delete on C5, the triplet's first member, over a half", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, C5));
         return doc.CmdDelete(false);
       },
       false, lowerT, nullptr, "D5u4/1of3@0 E5u4/2of3@0 F5u4@0.25 G5u4@0.5 A5u4@0.75 C5u1@1 | R4/0of3@0"},
      {"Alt+R on the triplet's first member over a quarter", FixtureTOverAQuarter,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, C5));
         return doc.KeyMakeRest();
       },
       false, "E4d4@0 G4d2@0.5", nullptr,
       "D5u4/1of3@0 E5u4/2of3@0 F5u4@0.25 G5u4@0.5 A5u4@0.75 C5u1@1 | R4/0of3@0"},
      {"Rest 4 on the triplet's first member: the tuplet as long as the lower half", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, C5));
         return doc.CmdRestLength(4, false);
       },
       false, lowerT, "E4d2@0 G4d2@0.75",
       "D5u2/1of3@0 E5u2/2of3@0 F5u4@0.5 G5u4@0.75 A5u4@1 C5u1@1.25 | R2/0of3@0"},
      // Stems never mix a tuplet and a plain note in one voice, nor share a tuplet.
      {"Stem down on D5, the triplet's second member, under the sounding half", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, D5));
         return doc.CmdStem(drawStickDown, false);
       },
       false, lowerT, nullptr, nullptr},
      {"Stem down on C5, the triplet's first member, beside the half", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, C5));
         return doc.CmdStem(drawStickDown, false);
       },
       false, lowerT, nullptr, nullptr},
      {"Stem up on the lower half beside the triplet", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup* low) {
         select(doc, NoteOfGroupAt(part, low, 0.0, E4));
         return doc.CmdStem(drawStickUp, false);
       },
       true, upperT, nullptr, nullptr},
      {"Add mode: an up-stem eighth clicked onto the lower half joins the triplet's first member", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup* low) {
         addMode(doc, 8, drawStickUp);
         TMuzNote* half = AsNote(NoteOfGroupAt(part, low, 0.0, E4));
         return doc.AddSymbolAt(half->GetNoteStave(), half, nullptr, half, nullptr, 5, false);
       },
       false, lowerT, nullptr,
       "G5u4/0of3@0 C5u4/0of3@0 D5u4/1of3@0 E5u4/2of3@0 F5u4@0.25 G5u4@0.5 A5u4@0.75 C5u1@1 |"},
      {"Note 8 with the stem down on the triplet rest beside the lower half", FixtureTWithARest,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup*) {
         addMode(doc, 8, drawStickDown);
         select(doc, RestAt(part, 0.0));
         return doc.CmdNoteLength(8, false);
       },
       false, lowerT, nullptr, nullptr},
      {"The lower group's stems set up at once: the half beside the triplet keeps its stem", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz*, TNoteGroup*, TNoteGroup* low) {
         doc.GetMuzData().SetNoteGroupStem(drawStickUp, low);
         return true;
       },
       true, upperT, nullptr, "E4d2@0 G4u4@0.5 |"},
      // A voice holds its time once, a tuplet's rests included: no note of
      // it lies under a rest that stands in for it, however short the note;
      // the check-only call (what the menu asks) refuses it as well.
      {"Note 32 with the stem up on the sixteenth rest beside the triplet: the note would lie under its rest",
       FixtureTWithASixteenthRest,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup*) {
         TStaveSymbol* rest = part->GetFirstSymbol();
         while (rest && !(rest->IsRest() && AsRest(rest)->GetNoteLengthKind() == 16)) rest = rest->GetNext();
         select(doc, rest);
         const bool asked = doc.CmdNoteLength(32, true);
         return doc.CmdNoteLength(32, false) || asked;
       },
       false, lowerT, nullptr, nullptr},
      {"Stem up on the lower quarter under the triplet's first rest", FixtureW,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup* low) {
         select(doc, NoteOfGroupAt(part, low, 0.0, F4));
         const bool asked = doc.CmdStem(drawStickUp, true);
         return doc.CmdStem(drawStickUp, false) || asked;
       },
       true, upperW, nullptr, nullptr},
      {"Change mode: a stem-up click on the lower quarter under the triplet's first rest", FixtureW,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup* low) {
         doc.SetModeChange();
         doc.CmdStem(drawStickUp, false);
         TStaveSymbol* quarter = NoteOfGroupAt(part, low, 0.0, F4);
         const bool asked = doc.ApplyPendingChange(quarter, 0, true);
         return doc.ApplyPendingChange(quarter, 0, false) || asked;
       },
       true, upperW, nullptr, nullptr},
      {"Add mode: an up-stem quarter clicked onto the lower quarter under the triplet's first rest", FixtureW,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*, TNoteGroup* low) {
         addMode(doc, 4, drawStickUp);
         TMuzNote* quarter = AsNote(NoteOfGroupAt(part, low, 0.0, F4));
         const bool asked = doc.AddSymbolAt(quarter->GetNoteStave(), quarter, nullptr, quarter, nullptr, 6, true);
         return doc.AddSymbolAt(quarter->GetNoteStave(), quarter, nullptr, quarter, nullptr, 6, false) || asked;
       },
       false, lowerW, nullptr, nullptr},
      {"The lower group's stems set up at once: no lower note joins the triplet's voice", FixtureW,
       [&](TUnitMuz& doc, TSinglePartMuz*, TNoteGroup*, TNoteGroup* low) {
         doc.GetMuzData().SetNoteGroupStem(drawStickUp, low);
         return true;
       },
       true, upperW, nullptr, "F4d4@0 G4d4@0.25 A4d2@0.5 | R1/0of3@0"},
      // The automatic stem chooses the new note's stem only.
      {"Add mode: an automatic eighth after the last place", FixtureQ,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         addMode(doc, 8, drawStickAuto);
         TStaveSymbol* last = NoteOfGroupAt(part, up, 0.75, F5);
         return doc.AddSymbolAt(last->GetNoteStave(), nullptr, nullptr, last, nullptr, -1, false);
       },
       false, lowerQ, nullptr, "C5u4@0 D5u4@0.25 E5u4@0.5 F5u4@0.75 A4u8@1 |"},
      {"Add mode: an automatic eighth after the triplet's place", FixtureT,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         addMode(doc, 8, drawStickAuto);
         TStaveSymbol* third = NoteOfGroupAt(part, up, 0.0, E5);
         return doc.AddSymbolAt(third->GetNoteStave(), nullptr, nullptr, third, nullptr, 4, false);
       },
       false, lowerT, "E4d2@0 G4d2@0.625",
       "C5u4/0of3@0 D5u4/1of3@0 E5u4/2of3@0 F5u8@0.25 F5u4@0.375 G5u4@0.625 A5u4@0.875 C5u1@1.125 |"},
      // A voice holds a pitch once.
      {"Add mode: an up-stem note clicked onto C5 at its own height", FixtureQ,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         addMode(doc, 4, drawStickUp);
         TMuzNote* c5 = AsNote(NoteOfGroupAt(part, up, 0.0, C5));
         return doc.AddSymbolAt(c5->GetNoteStave(), c5, nullptr, c5, nullptr, 1, false);
       },
       false, lowerQ, nullptr, nullptr},
      {"The key chord C on C5", FixtureQ,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, C5));
         return doc.KeyAddNote(muzPlaceChord, 0);
       },
       false, lowerQ, nullptr, nullptr},
      {"Move down on D5 of the chord C5 D5 passes C5", FixtureQWithAChord,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, D5));
         return doc.CmdMoveStep(-1, false);
       },
       false, lowerQ, nullptr, "C5u4@0 B4u4@0 D5u4@0.25 E5u4@0.5 F5u4@0.75 |"},
      {"Octave down on D6 beside D5 in one voice", FixtureQWithOctaves,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup* up, TNoteGroup*) {
         select(doc, NoteOfGroupAt(part, up, 0.0, D5 + 7));
         return doc.CmdMoveOctave(-1, false);
       },
       false, lowerQ, nullptr, nullptr},
  };
  int number = 0;
  for (const WholeVoiceCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TSinglePartMuz* part = f.Part();
    TNoteGroup* upper = f.Staff()->GetStartNoteGroup();
    TNoteGroup* lower = b.AddGroup(f.Staff(), "low");
    c.build(b, part, f.Staff(), lower);
    const TNoteGroup* other = c.editsLower ? upper : lower;
    const TNoteGroup* edited = c.editsLower ? lower : upper;
    EXPECT_EQ(GroupText(part, other), c.otherBefore) << c.what;
    const std::string before = f.Dump(true);
    EXPECT_EQ(c.edit(f.doc, part, upper, lower), c.editedAfter != nullptr) << c.what;
    EXPECT_EQ(GroupText(part, other), c.otherAfter ? c.otherAfter : c.otherBefore) << c.what;
    if (c.editedAfter)
      EXPECT_EQ(GroupText(part, edited, true), c.editedAfter) << c.what;
    else
      EXPECT_EQ(f.Dump(true), before) << c.what << ": refused, and nothing changed";
    TStaffFault fault;
    EXPECT_FALSE(FindEditFault(StaffStates(part, f.Staff()), fault)) << c.what << ": " << fault.Reason;
    const std::string path = MuzTestFolder() + "whole_voices_" + std::to_string(++number) + ".bqm";
    ASSERT_TRUE(f.doc.SaveToFile(path)) << c.what << ": " << (f.sink.messages().empty() ? "" : f.sink.messages()[0].text);
    TUnitMuz back("Music 2", path, &f.pref);
    RecordingMuzWindow window;
    back.SetWindow(&window);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(back.LoadFromFile(error, props)) << c.what << ": " << error;
    ASSERT_TRUE(back.SaveToFile(path + ".again")) << c.what;
    EXPECT_EQ(ReadMuzFileBytes(path + ".again"), ReadMuzFileBytes(path)) << c.what;
  }
}

// ---- The menu's answer is what the command does ----

// Fixture X (4/4): a lower quintuplet of eighths at 0 whose third member is
// a rest, an upper triplet of dotted eighths at 0 (F5, A5, and a rest as its
// third member), and a whole G4 at 1/8 of the lower voice (of the upper one
// for the variant, where the whole already lies under the triplet's rest).
void FixtureXWith(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low, DrawStickKind wholeStem) {
  for (int k = 0; k < 5; ++k)
    if (k == 2)
      b.Rest(part, staff, 0.0, 8, 0, 5, k);
    else
      b.Note(part, staff, 0.0, E4 - k, 8, 0, 5, k, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
  b.Note(part, staff, 0.0, F5, 8, 1, 3, 0);
  b.Note(part, staff, 0.0, F5 + 2, 8, 1, 3, 1);
  b.Rest(part, staff, 0.0, 8, 1, 3, 2);
  b.Note(part, staff, 0.125, G4, 1, 0, 1, 0, noteShiftNormal, wholeStem == drawStickDown ? low : nullptr)
      ->SetDrawStickKind(wholeStem);
}
void FixtureX(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureXWith(b, part, staff, low, drawStickDown);
}
void FixtureXWithTheWholeAbove(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup* low) {
  FixtureXWith(b, part, staff, low, drawStickUp);
}

// Upper quarters at 9999.5, 9999.75 and 10000, the last place a music file
// takes (the staff opens with its clef far before).
void FixtureAtTheEnd(MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, TNoteGroup*) {
  for (double t : {9999.5, 9999.75, 10000.0}) b.Note(part, staff, t, C5);
}

struct AnswerCase {
  const char* what;
  void (*build)(MuzBuilder&, TSinglePartMuz*, TNoteStave*, TNoteGroup*);
  // Sets the document up and gives the command, called check-only first.
  std::function<std::function<bool(bool)>(TUnitMuz&, TSinglePartMuz*, TNoteGroup* lower)> command;
  bool acts;
};

// The check-only call (what the menu and the mouse cursor ask) changes
// nothing and answers what the command then does; where the command acts
// the staff is whole but for what was broken before.
TEST(MuzVoicesTest, TheMenuAnswersWhatTheCommandDoes) {
  auto restOfTheTriplet = [](TSinglePartMuz* part) {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (const TStaveTimeSymbol* t = AsTimeSymbol(s); s->IsRest() && t->GetMultiOol() == 3) return s;
    return static_cast<TStaveSymbol*>(nullptr);
  };
  auto noteLength16On = [&](DrawStickKind stem) {
    return [&, stem](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*) {
      doc.SetModeAdd();
      doc.CmdNoteLength(16, false);
      if (doc.GetNewDrawStickKind() != stem) doc.CmdStem(stem, false);
      doc.SetModeSelect();
      doc.SelectSymbol(restOfTheTriplet(part));
      return std::function<bool(bool)>([&doc](bool c) { return doc.CmdNoteLength(16, c); });
    };
  };
  const AnswerCase cases[] = {
      {"Note 16 on the triplet's rest with the next stem up: the third member joins the upper voice", FixtureX,
       noteLength16On(drawStickUp), true},
      {"Note 16 on the triplet's rest with the next stem down: the lower voice would lack the triplet's first members",
       FixtureX, noteLength16On(drawStickDown), false},
      {"Note 16 on the triplet's rest where the upper whole already lies under it: left to the edit",
       FixtureXWithTheWholeAbove, noteLength16On(drawStickUp), true},
      {"Add mode: a down-stem click onto the triplet's rest", FixtureX,
       [&](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*) {
         doc.SetModeAdd();
         doc.CmdNoteLength(16, false);
         if (doc.GetNewDrawStickKind() != drawStickDown) doc.CmdStem(drawStickDown, false);
         TRest* rest = AsRest(restOfTheTriplet(part));
         return std::function<bool(bool)>([&doc, rest](bool c) {
           return doc.AddSymbolAt(rest->GetNoteStave(), nullptr, rest, rest, nullptr, 3, c);
         });
       },
       false},
      {"Note 2 on the quarter at 9999.5: the last quarter would move beyond 10000", FixtureAtTheEnd,
       [](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*) {
         doc.SetModeSelect();
         doc.SelectSymbol(NoteAt(part, 9999.5, C5));
         return std::function<bool(bool)>([&doc](bool c) { return doc.CmdNoteLength(2, c); });
       },
       false},
      {"Delete of the quarter at 9999.5: what follows closes up, however near that place the staff ends",
       FixtureAtTheEnd,
       [](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*) {
         doc.SetModeSelect();
         doc.SelectSymbol(NoteAt(part, 9999.5, C5));
         return std::function<bool(bool)>([&doc](bool c) { return doc.CmdDelete(c); });
       },
       true},
      {"Add mode: a quarter clicked between the quarters at 9999.75 and 10000", FixtureAtTheEnd,
       [](TUnitMuz& doc, TSinglePartMuz* part, TNoteGroup*) {
         doc.SetModeAdd();
         doc.CmdNoteLength(4, false);
         TStaveSymbol* before = NoteAt(part, 9999.75, C5);
         TStaveSymbol* after = NoteAt(part, 10000.0, C5);
         return std::function<bool(bool)>([&doc, before, after](bool c) {
           return doc.AddSymbolAt(before->GetNoteStave(), nullptr, nullptr, before, after, 1, c);
         });
       },
       false},
  };
  for (const AnswerCase& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TSinglePartMuz* part = f.Part();
    TNoteGroup* lower = b.AddGroup(f.Staff(), "low");
    c.build(b, part, f.Staff(), lower);
    TStaffFault fault;
    const bool brokenBefore = FindEditFault(StaffStates(part, f.Staff()), fault);
    const std::function<bool(bool)> command = c.command(f.doc, part, lower);
    const std::string state = MuzDocState(f.doc);
    EXPECT_EQ(command(true), c.acts) << c.what << ": the check-only answer";
    EXPECT_EQ(MuzDocState(f.doc), state) << c.what << ": the check-only call changed nothing";
    EXPECT_EQ(command(false), c.acts) << c.what << ": the command";
    EXPECT_EQ(MuzDocState(f.doc) != state, c.acts) << c.what;
    if (!brokenBefore) EXPECT_FALSE(FindEditFault(StaffStates(part, f.Staff()), fault)) << c.what << ": " << fault.Reason;
  }
}
