// The edits of the music and the merge of two single parts at the last place
// a music file takes: each is refused exactly where the music it leaves
// would reach past that place (a 64th before it, at it, a 64th past it),
// its check-only answer (what the menu asks) is the command's and changes
// nothing, and after each edit the music is saved and read back. Edits that
// move nothing later are never refused there, the shortening edit at the
// staff's start among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"

namespace {

// The last place a saved music file takes. The cases end a 64th before it, at it and a 64th past
// it.
constexpr double kLast = kLastFilePosition;
// A power of two, like the quarters and eighths subtracted from the end below, so a double holds
// it exactly and positions can be compared with ==.
constexpr double k64th = 1.0 / 64;
// Note places count scale steps, not semitones: C5 to D5 is one step, and E4 lies five steps below
// C5.
constexpr int C5 = 7;
constexpr int D5 = 8;
constexpr int E4 = 2;

// What a case gets to build with. The commands keep a reference to this object, so it has to
// outlive them; the test declares it before the command in the same loop round.
struct Music {
  TUnitMuz& doc;
  MuzBuilder& b;
  TSinglePartMuz* part;
  TNoteStave* staff;
  TNoteGroup* low;  // a second note group of the staff, for notes with stem down
};

// Walks the part's symbols in list order and gives the first of that kind at exactly that
// position, or null. Several symbols can share a position, so the order decides which one is
// found.
TStaveSymbol* At(const TSinglePartMuz* part, double position, bool (*kind)(const TStaveSymbol*)) {
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (s->GetPosition() == position && kind(s)) return s;
  return nullptr;
}
bool IsNote(const TStaveSymbol* s) { return s->IsNote(); }

// Hands the note back so that it can be built and turned stem down in one expression.
TMuzNote* Down(TMuzNote* note) {
  note->SetDrawStickKind(drawStickDown);
  return note;
}

// Selects the symbol in Select mode; the command then works on it.
void Select(TUnitMuz& doc, TStaveSymbol* symbol) {
  doc.SetModeSelect();
  doc.SelectSymbol(symbol);
}

using Command = std::function<bool(bool checkOnly)>;

// One edit at the limit. The build function sets up the music, the mode and the selection, and
// returns the edit as a command that can be run twice, first as a check and then for real.
struct LimitCase {
  const char* what;
  // Builds the music around `end` and gives the command. For an edit that
  // moves or puts something later, `end` is where the staff's latest symbol
  // lands; for one that does not, where the staff ends before it.
  std::function<Command(Music&, double end)> build;
  // Decides the expected answer: true means the edit is refused when the end passes the last
  // place, false means it must always act. A false case is never run past the limit, as its music
  // would already lie there before the edit.
  bool puts;  // the edit moves or puts something later
};

// The latest Position of the symbols of the staff in the part.
double Latest(const TSinglePartMuz* part, const TNoteStave* staff) {
  // An empty staff gives -1.0, which cannot be mistaken for a symbol at the staff's start, 0.0.
  const TStaveSymbol* last = LastStaffSymbol(part, staff);
  return last ? last->GetPosition() : -1.0;
}

// Built once on first use. The builders hold no state of their own, so each can be run again on
// fresh music for every offset.
const std::vector<LimitCase>& Cases() {
  static const std::vector<LimitCase> cases = {
      {"a quarter made a half pushes the next quarter",
       [](Music& m, double end) {
         // The quarter at end - 0.5 becomes a half, which lasts until the end, so the note at end
         // - 0.25 has to move there.
         TMuzNote* first = m.b.Note(m.part, m.staff, end - 0.5, C5);
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Select(m.doc, first);
         return Command([&m](bool c) { return m.doc.CmdNoteLength(2, c); });
       },
       true},
      {"a dot on a quarter pushes the next quarter",
       [](Music& m, double end) {
         // The dot makes 0.25 into 0.375, so a note starting at end - 0.375 now lasts up to the
         // end.
         TMuzNote* first = m.b.Note(m.part, m.staff, end - 0.375, C5);
         m.b.Note(m.part, m.staff, end - 0.125, D5);
         Select(m.doc, first);
         return Command([&m](bool c) { return m.doc.CmdPointAdd(c); });
       },
       true},
      {"a quarter rest made a half pushes the next quarter",
       [](Music& m, double end) {
         TRest* rest = m.b.Rest(m.part, m.staff, end - 0.5);
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Select(m.doc, rest);
         return Command([&m](bool c) { return m.doc.CmdRestLength(2, c); });
       },
       true},
      {"a quarter rest made a half note pushes the next quarter",
       [](Music& m, double end) {
         TRest* rest = m.b.Rest(m.part, m.staff, end - 0.5);
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Select(m.doc, rest);
         return Command([&m](bool c) { return m.doc.CmdNoteLength(2, c); });
       },
       true},
      {"a quarter note made a half rest pushes the next quarter",
       [](Music& m, double end) {
         TMuzNote* first = m.b.Note(m.part, m.staff, end - 0.5, C5);
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Select(m.doc, first);
         return Command([&m](bool c) { return m.doc.CmdRestLength(2, c); });
       },
       true},
      {"a triplet member made a rest of twice its length pushes the next quarter",
       [](Music& m, double end) {
         // The three members share one position and differ in their index k; the next quarter
         // starts an eighth later and has to move by another eighth to land on the end.
         for (int k = 0; k < 3; ++k) m.b.Note(m.part, m.staff, end - 0.25, C5 + k, 8, 0, 3, k);
         m.b.Note(m.part, m.staff, end - 0.125, D5);
         // The first match at that position is one member, and GetNext steps from it to the
         // following one, so the edit works inside the triplet.
         Select(m.doc, At(m.part, end - 0.25, IsNote)->GetNext());
         return Command([&m](bool c) { return m.doc.CmdRestLength(8, c); });
       },
       true},
      {"an upper 32nd made a 64th beside a lower quarter at the staff's end leaves a rest behind it",
       [](Music& m, double end) {
         // Shortening puts something later here: the 64th starts at end - 1/64, and the rest that
         // fills the upper voice under the lasting lower quarter starts at the end.
         TMuzNote* upper = m.b.Note(m.part, m.staff, end - k64th, C5, 32);
         Down(m.b.Note(m.part, m.staff, end - k64th, E4, 4, 0, 1, 0, noteShiftNormal, m.low));
         Select(m.doc, upper);
         return Command([&m](bool c) { return m.doc.CmdNoteLength(64, c); });
       },
       true},
      {"an upper quarter that joins the lower half pushes the next upper quarter",
       [](Music& m, double end) {
         // Joined to the half, the upper note lasts 0.5 instead of 0.25, so the upper quarter at
         // end - 0.25 moves to the end.
         TMuzNote* upper = m.b.Note(m.part, m.staff, end - 0.5, C5);
         Down(m.b.Note(m.part, m.staff, end - 0.5, E4, 2, 0, 1, 0, noteShiftNormal, m.low));
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Select(m.doc, upper);
         return Command([&m](bool c) { return m.doc.CmdStem(drawStickDown, c); });
       },
       true},
      {"a lower half clicked into an upper quarter's chord runs into the next lower quarter",
       [](Music& m, double end) {
         TMuzNote* upper = m.b.Note(m.part, m.staff, end - 0.5, C5);
         m.b.Note(m.part, m.staff, end - 0.25, D5);
         Down(m.b.Note(m.part, m.staff, end - 0.25, E4, 4, 0, 1, 0, noteShiftNormal, m.low));
         // AddSymbolAt takes neither length nor stem, so both are chosen beforehand in Add mode.
         // The new half at end - 0.5 lasts until the end and pushes the notes at end - 0.25 there.
         m.doc.SetModeAdd();
         m.doc.CmdNoteLength(2, false);
         m.doc.CmdStem(drawStickDown, false);
         return Command(
             [&m, upper](bool c) { return m.doc.AddSymbolAt(m.staff, upper, nullptr, upper, nullptr, -4, c); });
       },
       true},
      {"a quarter clicked in front of the last quarter pushes it",
       [](Music& m, double end) {
         // The clicked quarter takes the place at end - 0.25, and the note that stood there moves
         // to the end.
         TMuzNote* before = m.b.Note(m.part, m.staff, end - 0.5, C5);
         TMuzNote* after = m.b.Note(m.part, m.staff, end - 0.25, D5);
         m.doc.SetModeAdd();
         m.doc.CmdNoteLength(4, false);
         return Command(
             [&m, before, after](bool c) { return m.doc.AddSymbolAt(m.staff, nullptr, nullptr, before, after, 1, c); });
       },
       true},
      {"a rest clicked behind the staff's last quarter",
       [](Music& m, double end) {
         // This quarter lasts exactly until the end, so whatever is clicked behind it starts
         // there.
         TMuzNote* last = m.b.Note(m.part, m.staff, end - 0.25, C5);
         m.doc.SetModeAdd();
         m.doc.CmdRestLength(4, false);
         return Command(
             [&m, last](bool c) { return m.doc.AddSymbolAt(m.staff, nullptr, nullptr, last, nullptr, 1, c); });
       },
       true},
      {"a clef clicked behind the staff's last quarter",
       [](Music& m, double end) {
         TMuzNote* last = m.b.Note(m.part, m.staff, end - 0.25, C5);
         m.doc.SetModeAdd();
         m.doc.CmdClef(clefKindF, false);
         return Command(
             [&m, last](bool c) { return m.doc.AddSymbolAt(m.staff, nullptr, nullptr, last, nullptr, 1, c); });
       },
       true},
      {"a clef moved behind the staff's last quarter",
       [](Music& m, double end) {
         // The clef shares its position with the quarter it stands before; once behind that
         // quarter it lies at the end.
         TClef* clef = m.b.Clef(m.part, m.staff, end - 0.25, clefKindF);
         m.b.Note(m.part, m.staff, end - 0.25, C5);
         Select(m.doc, clef);
         return Command([&m](bool c) { return m.doc.CmdMovePlace(muzMoveLater, c); });
       },
       true},
      {"a quarter moved behind the staff's last half",
       [](Music& m, double end) {
         // After the swap the half starts at end - 0.5 and lasts 0.5, which leaves the quarter at
         // the end.
         TMuzNote* quarter = m.b.Note(m.part, m.staff, end - 0.5, C5);
         m.b.Note(m.part, m.staff, end - 0.25, D5, 2);
         Select(m.doc, quarter);
         return Command([&m](bool c) { return m.doc.CmdMovePlace(muzMoveLater, c); });
       },
       true},
      {"the next single part merged behind a whole note",
       [](Music& m, double end) {
         m.b.Note(m.part, m.staff, 0.0, C5, 1);
         TSinglePartMuz* second = m.b.NewSingle();
         m.part->WrapInConcat(second, true);
         // Positions count from the start of their own single part. Merging adds the whole note's
         // 1.0, so end - 1.0 becomes the end.
         m.b.Note(second, m.staff, end - 1.0, D5);
         return Command([&m, second](bool c) { return m.doc.MergeSingleParts(m.part, second, c); });
       },
       true},
      {"the next single part, only an F clef, merged behind a whole note under a G clef",
       [](Music& m, double end) {
         m.b.Note(m.part, m.staff, end - 1.0, C5, 1);
         // Set before NewSingle so that the new part starts with this clef. It differs from the G
         // clef in force, so it stays and lands behind the whole note, at end - 1.0 + 1.0.
         m.b.clefKinds[m.staff] = clefKindF;
         TSinglePartMuz* second = m.b.NewSingle();
         m.part->WrapInConcat(second, true);
         return Command([&m, second](bool c) { return m.doc.MergeSingleParts(m.part, second, c); });
       },
       true},
      {"the next single part, only the G clef in force, merged behind a whole note: the clef goes",
       [](Music& m, double end) {
         // The whole note itself starts at the end, so anything kept behind it would pass the
         // limit. The second part's clef only repeats the one in force and is dropped, so the
         // merge has to go through even with the end at the last place.
         m.b.Note(m.part, m.staff, end, C5, 1);
         m.b.clefKinds[m.staff] = clefKindG;
         TSinglePartMuz* second = m.b.NewSingle();
         m.part->WrapInConcat(second, true);
         return Command([&m, second](bool c) { return m.doc.MergeSingleParts(m.part, second, c); });
       },
       false},
      {"a half made a quarter at the staff's start closes up",
       [](Music& m, double end) {
         // The note at 0.5 can move up against the shortened half. The last two quarters stand at
         // the limit, so a check that refused edits merely because the staff reaches that far
         // would fail here.
         TMuzNote* half = m.b.Note(m.part, m.staff, 0.0, C5, 2);
         m.b.Note(m.part, m.staff, 0.5, D5);
         m.b.Note(m.part, m.staff, end - 0.25, C5);
         m.b.Note(m.part, m.staff, end, D5);
         Select(m.doc, half);
         return Command([&m](bool c) { return m.doc.CmdNoteLength(4, c); });
       },
       false},
      {"the half at the staff's start deleted",
       [](Music& m, double end) {
         TMuzNote* half = m.b.Note(m.part, m.staff, 0.0, C5, 2);
         m.b.Note(m.part, m.staff, 0.5, D5);
         m.b.Note(m.part, m.staff, end, D5);
         Select(m.doc, half);
         return Command([&m](bool c) { return m.doc.CmdDelete(c); });
       },
       false},
      {"an upper quarter deleted beside a lower half at the staff's end",
       [](Music& m, double end) {
         // Both voices start at the end, and the lower half keeps that place occupied after the
         // upper note is gone.
         TMuzNote* upper = m.b.Note(m.part, m.staff, end, C5);
         Down(m.b.Note(m.part, m.staff, end, E4, 2, 0, 1, 0, noteShiftNormal, m.low));
         Select(m.doc, upper);
         return Command([&m](bool c) { return m.doc.CmdDelete(c); });
       },
       false},
  };
  return cases;
}

TEST(MuzFileLimitTest, EditsAreRefusedExactlyWhereTheirResultPassesTheLastPlaceAFileTakes) {
  for (const LimitCase& c : Cases())
    for (const double offset : {-k64th, 0.0, k64th}) {
      // Music that already reaches past the place cannot be there to start with.
      if (!c.puts && offset > 0.0) continue;
      const double end = kLast + offset;
      SCOPED_TRACE(std::string(c.what) + ", ending at " + std::to_string(end));
      MuzDocFixture f;
      // Questions put to the frame are answered with yes, so a false answer from a command does
      // not come from a declined question.
      f.frame.answer = muzAnswerYes;
      MuzBuilder b(f.doc.GetMuzData());
      Music m{f.doc, b, f.Part(), f.Staff(), b.AddGroup(f.Staff(), "low")};
      const Command command = c.build(m, end);
      // For edits that put something later, the expected answer comes from the position where they
      // land, tested with PositionInFile.
      const bool acts = !c.puts || PositionInFile(end);

      // Taken after the build, so the selection and mode set up there are already in place and
      // only the command's own changes can show. The check has to run before the real command,
      // which may change the music.
      const std::string state = MuzDocState(f.doc);
      EXPECT_EQ(command(true), acts) << "the check-only answer";
      EXPECT_EQ(MuzDocState(f.doc), state) << "the check-only call changed the music";
      EXPECT_EQ(command(false), acts) << "the command";
      // The snapshot still serves here because the check call left the music as it was. A refused
      // edit has no result to save, so the round ends.
      if (!acts) {
        EXPECT_EQ(MuzDocState(f.doc), state) << "a refused edit changed the music";
        continue;
      }
      if (c.puts) EXPECT_EQ(Latest(f.Part(), f.Staff()), end) << "the edit lands where the case says";
      // What the edit left is saved and read back.
      const std::string path = MuzTestFolder() + "file_limit.bqm";
      // On failure the last recorded message is printed as the reason. A failed ASSERT ends the
      // whole test, while the EXPECTs above let the remaining cases run.
      ASSERT_TRUE(f.doc.SaveToFile(path)) << (f.sink.messages().empty() ? "" : f.sink.messages().back().text);
      MuzServices services;
      TUnitMuz reopened("Reopened", path, &services.pref);
      RecordingMuzWindow window;
      reopened.SetWindow(&window);
      TMDIChildMuzInitProps props;
      std::string error;
      ASSERT_TRUE(reopened.LoadFromFile(error, props)) << error;
      // Compared with the edited music rather than with the end, so the check also covers the
      // edits that move nothing later.
      EXPECT_EQ(Latest(reopened.GetMuzData().GetFirstSinglePart(), reopened.GetMuzData().GetStartStave()),
                Latest(f.Part(), f.Staff()));
    }
}

}  // namespace
