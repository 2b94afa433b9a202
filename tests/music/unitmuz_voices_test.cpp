// An edit that shortens or deletes a note of one voice where the other
// voice of the staff sounds on: the edited voice keeps its time with rests,
// and the other voice and the next bar stay where they were; with one voice
// what follows moves back. Each case is saved, opened again and saved again.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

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

// The notes and rests of the staff but the lower voice: "N" or "R", the
// length kind, a dot per dot, "@" and the position.
std::string UpperVoice(const TSinglePartMuz* part) {
  std::ostringstream out;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    const TMuzNote* note = AsNote(s);
    if (!t || (note && note->GetDrawStick() == drawStickDown)) continue;
    out << (note ? " N" : " R") << t->GetNoteLengthKind() << std::string(static_cast<std::size_t>(t->GetPoints()), '.')
        << '@' << s->GetPosition();
  }
  return out.str().substr(1);
}

// The positions of the lower voice.
std::string LowerVoice(const TSinglePartMuz* part) {
  std::ostringstream out;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TMuzNote* note = AsNote(s); note && note->GetDrawStick() == drawStickDown)
      out << ' ' << s->GetPosition();
  return out.str();
}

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

    const std::string path = MuzTestFolder() + "voices_" + std::to_string(++number) + ".bqm";
    ASSERT_TRUE(f.doc.SaveToFile(path)) << c.edit;
    TUnitMuz back("Music 2", path, &f.pref);
    RecordingMuzWindow window;
    back.SetWindow(&window);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(back.LoadFromFile(error, props)) << c.edit << ": " << error;
    EXPECT_EQ(UpperVoice(back.GetMuzData().GetFirstSinglePart()), c.upper) << c.edit;
    EXPECT_EQ(LowerVoice(back.GetMuzData().GetFirstSinglePart()), c.lowerAfter) << c.edit;
    ASSERT_TRUE(back.SaveToFile(path + ".again")) << c.edit;
    EXPECT_EQ(ReadMuzFileBytes(path + ".again"), ReadMuzFileBytes(path)) << c.edit;
  }
}

}  // namespace
