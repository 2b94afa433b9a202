// The music commands: which apply in each mode with each kind of selection,
// what they do, their checked states, and that none changes the music while
// a job runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "frame/ActionRules.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_file.h"
#include "tests/support/muz_time_groups.h"

namespace {

using MuzCommand = std::function<bool(TUnitMuz&, bool)>;

// A row holds one string per mode, and each string holds one character per selection. In the row
// "Dot add", answers[1] is "00111": in Select mode the command refuses with nothing or the clef
// selected and accepts with the note, the rest or the bar. Each string needs all five characters,
// because the table test indexes them directly.
struct CommandCase {
  // The name is more than a label: the test with a running job skips the rows whose name begins
  // with "Select". A command that must refuse during a job needs a name without that prefix, or it
  // goes unchecked there.
  const char* name;
  // The second argument is the check-only flag: true asks whether the command applies, false
  // carries it out. Both calls return the same kind of answer, so one row serves for both.
  MuzCommand run;
  // Per mode (Add, Select, Change, Split) the answer for each selection:
  // nothing, the clef, the note, the rest, the bar.
  const char* answers[4];
};

// The commands with the answers they give on music of a G clef, a quarter
// note c5 and a quarter rest.
const std::vector<CommandCase>& CommandTable() {
  // Built on the first call and shared by the table test and the test with a running job. A new
  // row is therefore picked up by both without further changes.
  static const std::vector<CommandCase> table = {
      {"Note 8", [](TUnitMuz& d, bool c) { return d.CmdNoteLength(8, c); }, {"11111", "00111", "11111", "00000"}},
      {"Rest 8", [](TUnitMuz& d, bool c) { return d.CmdRestLength(8, c); }, {"11111", "00111", "11111", "00000"}},
      {"Note 3 (no length)", [](TUnitMuz& d, bool c) { return d.CmdNoteLength(3, c); },
       {"00000", "00000", "00000", "00000"}},
      {"Dot add", [](TUnitMuz& d, bool c) { return d.CmdPointAdd(c); }, {"11111", "00111", "11111", "00000"}},
      {"Dot delete", [](TUnitMuz& d, bool c) { return d.CmdPointDelete(c); }, {"00000", "00001", "11111", "00000"}},
      {"Staccato", [](TUnitMuz& d, bool c) { return d.CmdArticulation(1, c); }, {"11111", "00100", "11111", "00000"}},
      {"Sharp", [](TUnitMuz& d, bool c) { return d.CmdNoteShift(1, c); }, {"11111", "01100", "11111", "00000"}},
      {"Double Sharp", [](TUnitMuz& d, bool c) { return d.CmdNoteShift(0, c); }, {"11111", "00100", "11111", "00000"}},
      {"Clef F", [](TUnitMuz& d, bool c) { return d.CmdClef(-6, c); }, {"11111", "01000", "11111", "00000"}},
      {"Triplet", [](TUnitMuz& d, bool c) { return d.CmdTuplet(3, c); }, {"00000", "00100", "11111", "00000"}},
      {"Twin", [](TUnitMuz& d, bool c) { return d.CmdTuplet(2, c); }, {"00000", "00000", "11111", "00000"}},
      {"Accord", [](TUnitMuz& d, bool c) { return d.CmdAccord(1, c); }, {"11111", "00100", "11111", "00000"}},
      {"Accord 4", [](TUnitMuz& d, bool c) { return d.CmdAccord4(2, c); }, {"11111", "00000", "11111", "00000"}},
      {"Jump up", [](TUnitMuz& d, bool c) { return d.CmdAccordJumpUp(c); }, {"11111", "00000", "11111", "00000"}},
      {"Stem down", [](TUnitMuz& d, bool c) { return d.CmdStemDown(c); }, {"11111", "00100", "11111", "00000"}},
      {"Delete", [](TUnitMuz& d, bool c) { return d.CmdDelete(c); }, {"00110", "00110", "11111", "00000"}},
      {"Move up", [](TUnitMuz& d, bool c) { return d.CmdMoveUp(c); }, {"00100", "00100", "11111", "00000"}},
      {"Octave up", [](TUnitMuz& d, bool c) { return d.CmdMoveOctUp(c); }, {"01100", "01100", "11111", "00000"}},
      {"Move previous", [](TUnitMuz& d, bool c) { return d.CmdMovePrev(c); }, {"00010", "00010", "11111", "00000"}},
      {"Move next", [](TUnitMuz& d, bool c) { return d.CmdMoveNext(c); }, {"00100", "00100", "11111", "00000"}},
      {"Next group", [](TUnitMuz& d, bool c) { return d.CmdNoteGroupStep(c, 1); },
       {"00000", "00000", "11111", "00000"}},
      {"Play note", [](TUnitMuz& d, bool c) { return d.CmdPlayNote(c); }, {"00100", "00100", "11111", "00000"}},
      {"Select up", [](TUnitMuz& d, bool c) { return d.SelectUp(c); }, {"00000", "00000", "00000", "00000"}},
      {"Select previous", [](TUnitMuz& d, bool c) { return d.SelectPrev(c); }, {"00111", "00111", "00000", "00000"}},
      {"Select next", [](TUnitMuz& d, bool c) { return d.SelectNext(c); }, {"01101", "01101", "00000", "00000"}},
  };
  return table;
}

// Members are public because the table test builds objects of a derived type itself and calls the
// helpers from outside. The music is made in the constructor for the same reason: gtest does not
// call SetUp on an object it did not create.
class MuzCommandTest : public MuzDocTest {
 public:
  // Index 0 is the clef that a new document already has, so the first appended symbol is At(1) and
  // the second At(2).
  MuzCommandTest() {
    Append(0);   // c5
    Append(-1);  // a quarter rest
    note = At(1);
    rest = At(2);
    // Sounds recorded while the music was being built must not count, as some tests expect the
    // list of previews to be empty after their own commands.
    sound.previews.clear();
  }
  // The selection of a table column; the clef was selected before, so the
  // cursor staff is known.
  void SelectColumn(int column) {
    doc.SelectSymbol(Clef());
    // The order must match the five characters of an answer string and the column names in the
    // table test. The first entry, nullptr, clears the selection that the line above made.
    TXTouchMuzSymbol* choices[] = {nullptr, Clef(), note, rest, Part()->GetMuzBar()};
    doc.SelectSymbol(choices[column]);
  }
  // The number is the index into the answers of a row: 0 Add, 1 Select, 2 Change, 3 Split. Call it
  // before SelectColumn, since entering Change mode leaves nothing selected and would undo the
  // column's choice.
  void EnterMode(int mode) {
    switch (mode) {
      case 0:
        doc.SelectSymbol(note);  // the next symbol is a note like it
        doc.SetModeAdd();
        break;
      case 1: doc.SetModeSelect(); break;
      case 2: doc.SetModeChange(); break;
      default: doc.SetModeSplit(); break;
    }
  }

  // These point at symbols in the document's music. Once a command has deleted the symbol or put a
  // new one in its place, the pointer must not be used; tests then fetch the symbol again with At
  // or SelectedNote.
  TStaveSymbol* note = nullptr;
  TStaveSymbol* rest = nullptr;
};

// Fixes the starting point that the other tests count from. Positions are in whole notes, so the
// quarter rest after a quarter note stands at 0.25. Pitches count staff steps, seven to the
// octave, and c5 is 7.
TEST_F(MuzCommandTest, TheNoteAndRestStandInOrder) { EXPECT_EQ(Dump(), "C1@0v1 N1@0p7 R1@0.25"); }

// Each case on its own copy of the music: the check-only answer, which
// changes nothing, and the same answer when the command runs.
TEST(MuzCommandTableTest, CommandTimesModeTimesSelection) {
  const char* modes[] = {"Add", "Select", "Change", "Split"};
  const char* columns[] = {"nothing", "clef", "note", "rest", "bar"};
  // The 25 rows times four modes times five selections make 500 rounds. Each gets its own
  // document, so a command that ran in one round cannot influence the answer in the next.
  for (const CommandCase& command : CommandTable()) {
    for (int mode = 0; mode < 4; ++mode) {
      for (int column = 0; column < 5; ++column) {
        // A gtest fixture is abstract until TestBody is defined, so an empty override is enough to
        // create one as a plain local object. It is destroyed at the end of the round together
        // with its document.
        struct Fixture : MuzCommandTest {
          void TestBody() override {}
        } f;
        // Changing a clef asks the user a question, and Cancel makes the command return false.
        // With Yes the real run can give the same answer as the check, as the table expects for
        // "Clef F" and "Octave up" on the clef.
        f.frame.answer = muzAnswerYes;
        f.EnterMode(mode);
        f.SelectColumn(column);
        const std::string where = std::string(command.name) + " in " + modes[mode] + " with " + columns[column];
        // Taken after the mode and the selection are set, so that only the effect of the command
        // itself can make a difference.
        const std::string before = MuzDocState(f.doc);
        const bool expected = command.answers[mode][column] == '1';
        EXPECT_EQ(command.run(f.doc, true), expected) << where;
        EXPECT_EQ(MuzDocState(f.doc), before) << where << ": a check-only call changed the document";
        // The check comes first because the real run may change the music and with it the answer.
        // Dot delete with the bar selected, for instance, takes away a beat.
        EXPECT_EQ(command.run(f.doc, false), expected) << where << " when it runs";
        // Only a refusal is held to an unchanged document here. What an accepted command does to
        // the music is left to the separate tests below.
        if (!expected) EXPECT_EQ(MuzDocState(f.doc), before) << where << ": a refusal changed the document";
        EXPECT_TRUE(f.sink.messages().empty()) << where;
      }
    }
  }
}

// The selected note in Select mode is a place where many rows answer 1, so for those it is the
// running job, not the selection, that causes the refusal.
TEST_F(MuzCommandTest, NothingChangesWhileAJobRuns) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  const std::string before = MuzDocState(doc);
  // The engine counts as running until the end of the test body, so the direct calls after the
  // loop are covered as well as the table.
  ScopedEngineState job(engineRunning);
  for (const CommandCase& command : CommandTable()) {
    const std::string name = command.name;
    // rfind with start 0 finds the text only at the very beginning, which makes this a prefix
    // test. Moving the selection stays possible during a job, as the end of this test shows.
    if (name.rfind("Select", 0) == 0) continue;
    EXPECT_FALSE(command.run(doc, true)) << name;
    EXPECT_FALSE(command.run(doc, false)) << name;
  }
  EXPECT_EQ(MuzDocState(doc), before);
  // These changes are reached by the toolbar box, the parts or the keyboard and have no row in the
  // table, so each is called by hand. The ones that return a part signal refusal with nullptr.
  EXPECT_FALSE(doc.SetNoteGroupFromCombo(Staff()->GetStartNoteGroup(), false));
  EXPECT_FALSE(doc.SplitSinglePart(0.25, Part()));
  EXPECT_EQ(doc.InsertSinglePart(Part(), true), nullptr);
  EXPECT_EQ(doc.WrapPart(Part(), partMuzLoop), nullptr);
  EXPECT_FALSE(doc.KeyAddNote(muzPlaceAfter, 0));
  EXPECT_FALSE(doc.KeyLonger());
  EXPECT_EQ(MuzDocState(doc), before);
  // Moving the selection and the modes go on.
  EXPECT_TRUE(doc.SelectNext(false));
  EXPECT_EQ(doc.GetSelectedSymbol(), rest);
  doc.SetModeChange();
  EXPECT_EQ(doc.GetMode(), unitMuzChange);
  EXPECT_TRUE(sound.previews.empty());
}

// A new document is in Add mode, so no mode is set here. The commands then change the settings of
// the next symbol, which are read back with the GetNew calls.
TEST_F(MuzCommandTest, AddModeSetsTheNextSymbol) {
  ASSERT_TRUE(doc.CmdNoteLength(4, false));
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftKruis);
  EXPECT_TRUE(doc.IsNoteShift(noteShiftKruis));
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftNone) << "the same accidental again gives none";
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  // Entering the note uses up the pending sharp. With quarters at 0 and 0.25, this note stands at
  // 0.5 and the next at 0.75, both within the first bar of four quarters, which is why the second
  // one finds the sharp still in force.
  Append(3);  // f5 with the sharp
  EXPECT_EQ(SelectedNote()->GetNoteShift(), noteShiftKruis);
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftNone) << "the next note has no accidental of its own";
  Append(3);
  EXPECT_EQ(SelectedNote()->GetNoteShift(), noteShiftKruis) << "the one in force in the bar";
  // Rest lengths make the next symbol a rest and drop the dots.
  ASSERT_TRUE(doc.CmdPointAdd(false));
  ASSERT_TRUE(doc.CmdRestLength(16, false));
  EXPECT_EQ(doc.GetNewStaveSymbolKind(), staveSymbolRest);
  EXPECT_EQ(doc.GetNewPoints(), 0);
  EXPECT_FALSE(doc.CmdStemUp(true)) << "stems only for a next note";
  // Toggles and limits of the other settings; a 16th takes two dots.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(doc.CmdPointAdd(false));
  EXPECT_FALSE(doc.CmdPointAdd(true));
  // Stems were refused while the next symbol was a rest, so it has to become a note again before
  // the stem commands can be tried.
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  ASSERT_TRUE(doc.CmdStemDown(false));
  EXPECT_EQ(doc.GetNewDrawStickKind(), drawStickDown);
  ASSERT_TRUE(doc.CmdStemDown(false));
  EXPECT_EQ(doc.GetNewDrawStickKind(), drawStickAuto);
  // The second call with the same kind takes the accord away, like the stem and the accidental
  // above.
  ASSERT_TRUE(doc.CmdAccord(accordMineur, false));
  ASSERT_TRUE(doc.CmdAccord(accordMineur, false));
  EXPECT_EQ(doc.GetNewAccordKind(), accordNone);
  // The jump is accepted although the accord was just switched off: in Add mode the settings are
  // kept independently. In Select mode the same command needs a note with an accord. The count
  // goes from 0 to 5 and stops there.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(doc.CmdAccordJumpUp(false));
  EXPECT_FALSE(doc.CmdAccordJumpUp(true));
  EXPECT_EQ(doc.GetNewAccordJump(), 5);
}

TEST_F(MuzCommandTest, LengthsOfNotesRestsAndBars) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  // A rest length on a selected note replaces the note by a rest. The new eighth is half as long
  // as the old quarter, so the quarter rest behind it moves from 0.25 to 0.125.
  ASSERT_TRUE(doc.CmdRestLength(8, false));
  EXPECT_EQ(Dump(true), "C1@0v1k6o0#2222222 R1@0:8.0x1m0 R1@0.125:4.0x1m0");
  EXPECT_EQ(Selected(), At(1)) << "the new rest";
  // The opposite direction: a rest has no pitch to pass on, so the new note gets the middle line
  // of the staff, and it is previewed like an entered note.
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  TMuzNote* middle = SelectedNote();
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->GetPitch(), 6) << "on the middle line of the G clef";
  EXPECT_EQ(middle->GetNoteLengthKind(), 8);
  EXPECT_EQ(sound.previews.back(), 6);
  // A bar keeps its length when its unit changes; beats stay within 1..99.
  TMuzBar* bar = Part()->GetMuzBar();
  doc.SelectSymbol(bar);
  // The bar starts as four quarters, a length of 1. In eighths that is 8 beats, and in halves, the
  // next step, 2 beats.
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  EXPECT_EQ(bar->GetBeatsPerBar(), 8);
  EXPECT_EQ(bar->GetBeatUnit(), 8);
  ASSERT_TRUE(doc.CmdRestLength(2, false));
  EXPECT_EQ(bar->GetBeatsPerBar(), 2);
  EXPECT_EQ(bar->GetBeatUnit(), 2);
  // Set directly to get a length that does not divide evenly: three eighths are 0.375, which makes
  // 1.5 quarters.
  bar->SetBeatsPerBar(3);
  bar->SetBeatUnit(8);
  ASSERT_TRUE(doc.CmdNoteLength(4, false));
  EXPECT_EQ(bar->GetBeatsPerBar(), 2) << "1.5 beats round up";
  // The unit is a quarter at this point. On a bar the dot commands step the number of beats, so
  // one call goes from 98 to 99 and the second is refused.
  bar->SetBeatsPerBar(98);
  ASSERT_TRUE(doc.CmdPointAdd(false));
  EXPECT_FALSE(doc.CmdPointAdd(false));
  EXPECT_EQ(bar->GetBeatsPerBar(), 99);
  // 99 quarters would be 1584 beats of a 64th. The command still succeeds and cuts the number to
  // 99, so here the bar does not keep its length.
  ASSERT_TRUE(doc.CmdNoteLength(64, false));
  EXPECT_EQ(bar->GetBeatsPerBar(), 99) << "scaled beats are cut to 99";
}

TEST_F(MuzCommandTest, DotsAndTupletLengths) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdNoteLength(16, false));
  ASSERT_TRUE(doc.CmdPointAdd(false));
  ASSERT_TRUE(doc.CmdPointAdd(false));
  EXPECT_FALSE(doc.CmdPointAdd(true)) << "a 16th takes two dots";
  // 1/16 + 1/32 + 1/64 = 7/64 = 0.109375. The rest closes up to the end of the shortened note.
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7 R1@0.109375") << "the rest follows the doubly dotted 16th";
  ASSERT_TRUE(doc.CmdPointDelete(false));
  ASSERT_TRUE(doc.CmdPointDelete(false));
  ASSERT_TRUE(doc.CmdNoteLength(4, false));
  // A triplet member's length is that of one member.
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7/0 N1@0p7/1 N1@0p7/2 R1@0.25") << "nothing after it moves";
  EXPECT_TRUE(doc.IsNoteLength(8));
  // The length chosen is that of a member, while the note stores the length of the whole tuplet.
  // Three 16ths in the time of two last an eighth, so the stored kind is 8 and the rest moves to
  // 0.125. The status text shows the stored length too.
  ASSERT_TRUE(doc.CmdNoteLength(16, false));
  EXPECT_EQ(SelectedNote()->GetNoteLengthKind(), 8);
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7/0 N1@0p7/1 N1@0p7/2 R1@0.125");
  EXPECT_FALSE(doc.CmdNoteLength(1, true)) << "a whole note member needs a tuplet of double wholes";
  EXPECT_EQ(doc.GetStatusTexts()[4], "len: 1/8");
}

// Two rules meet here: the count must suit the dots of the note, and the members must not become
// shorter than a 64th. Check-only calls are used for most questions so that one note can serve for
// all of them.
TEST_F(MuzCommandTest, TupletRefusals) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  EXPECT_FALSE(doc.CmdTuplet(2, true)) << "an undotted note cannot be a twin";
  EXPECT_FALSE(doc.CmdTuplet(4, true)) << "nor a quadruplet";
  ASSERT_TRUE(doc.CmdPointAdd(false));
  // The dotted quarter lasts three eighths, which is what a twin divides in two. The dot goes
  // again afterwards because the triplet checks below are for undotted notes.
  EXPECT_TRUE(doc.CmdTuplet(2, true));
  ASSERT_TRUE(doc.CmdPointDelete(false));
  ASSERT_TRUE(doc.CmdNoteLength(64, false));
  EXPECT_FALSE(doc.CmdTuplet(3, true)) << "a 64th";
  ASSERT_TRUE(doc.CmdNoteLength(32, false));
  // A triplet halves the length for its members: a 32nd gives 64ths, which still exist, while the
  // 64th above would give 128ths. A quintuplet, five in the time of four, would already need
  // 128ths for a 32nd.
  EXPECT_TRUE(doc.CmdTuplet(3, true));
  EXPECT_FALSE(doc.CmdTuplet(5, true)) << "a quintuplet of 32nds";
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  EXPECT_FALSE(doc.CmdTuplet(3, true)) << "already a member";
  doc.SetModeAdd();
  EXPECT_FALSE(doc.CmdTuplet(3, true));
}

TEST_F(MuzCommandTest, TupletsTakeTheWholeChord) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceChord, 2));  // e5 into the chord
  // Both notes of the chord are repeated in each of the three members, e5 (9) before c5 (7), and
  // all of them stay at position 0 with the member number behind the slash.
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p9/0 N1@0p7/0 N1@0p9/1 N1@0p7/1 N1@0p9/2 N1@0p7/2 R1@0.25");
}

// A tuplet has one length: where the notes and rests at the selected note's
// place differ in length or dots, neither the command nor a change-mode click
// makes one; where they agree, every voice becomes the tuplet.
TEST(MuzTupletPlaceTest, ATupletOnlyWhereThePlaceHasOneLength) {
  struct Other {
    bool rest;
    int kind, dots;
  };
  // The selected note and the other symbol start at the same position 0. The stem directions put
  // two notes there into separate voices, which is what allows their lengths to differ.
  struct Case {
    const char* what;
    int kind, dots;  // the selected note, stem up
    Other other;     // stem down
    bool allowed;
  };
  // The case of a quarter beside a quarter rest is refused although both last equally long, so
  // equal length alone is not enough when the other symbol is a rest.
  const Case cases[] = {
      {"a quarter over a dotted quarter voice", 4, 0, {false, 4, 1}, false},
      {"a dotted quarter over a quarter voice", 4, 1, {false, 4, 0}, false},
      {"a half over a quarter voice", 2, 0, {false, 4, 0}, false},
      {"a half over a quarter rest", 2, 0, {true, 4, 0}, false},
      {"a quarter beside a quarter rest", 4, 0, {true, 4, 0}, false},
      {"two quarter voices", 4, 0, {false, 4, 0}, true},
      {"two dotted quarter voices", 4, 1, {false, 4, 1}, true},
  };
  for (const Case& c : cases) {
    for (int count : {3, 5}) {
      for (bool changeMode : {false, true}) {
        const std::string where = std::string(c.what) + ", count " + std::to_string(count) +
                                  (changeMode ? ", change-mode click" : ", Select mode");
        MuzDocFixture f;
        // The builder writes the symbols straight into the music. The commands under test then
        // meet exactly these lengths and stems, whatever the entry commands would have made of
        // them.
        MuzBuilder b(f.doc.GetMuzData());
        TMuzNote* selected = b.Note(f.Part(), f.Staff(), 0.0, 7, c.kind, c.dots);
        if (c.other.rest) {
          b.Rest(f.Part(), f.Staff(), 0.0, c.other.kind, c.other.dots);
        } else {
          b.Note(f.Part(), f.Staff(), 0.0, 0, c.other.kind, c.other.dots)->SetDrawStickKind(drawStickDown);
        }
        // A place lasts as long as its shortest symbol. A half over a quarter gives 0.25, so the
        // next note must start there although the half sounds on until 0.5.
        const double shortest = f.doc.GetMuzData().ShortestLengthAt(0.0, f.Part(), f.Staff());
        // The next note goes on in the voice that has ended by then.
        TMuzNote* next = b.Note(f.Part(), f.Staff(), shortest, 9);
        // In that example the selected half still occupies the upper voice at 0.25, so the next
        // note takes the lower one. If the selected note is itself the shortest, its voice is free
        // and the stem is left as it is.
        if (selected->GetLength() > shortest) next->SetDrawStickKind(drawStickDown);
        // Checks the music before anything is done to it, so that a fault found after the command
        // can only come from the command.
        ASSERT_EQ(TimeGroupFault(f.Part(), f.Staff()), "") << where << ": " << f.Dump(true);
        // The command, or a change-mode click with the tuplet pending, on the selected note.
        std::function<bool(bool)> run;
        // Both roads end in the same kind of call, so the checks below are written once. The
        // lambdas capture by reference and must not outlive this round of the loop.
        if (changeMode) {
          f.doc.SetModeChange();
          ASSERT_TRUE(f.doc.CmdTuplet(count, false));
          run = [&](bool checkOnly) { return f.doc.ApplyPendingChange(selected, 0, checkOnly); };
        } else {
          f.doc.SetModeSelect();
          f.doc.SelectSymbol(selected);
          run = [&](bool checkOnly) { return f.doc.CmdTuplet(count, checkOnly); };
        }
        // Taken after the pending tuplet is recorded; otherwise setting it up in Change mode could
        // pass for a change made by a refused click.
        const std::string before = MuzDocState(f.doc);
        EXPECT_EQ(run(true), c.allowed) << where;
        const bool done = run(false);
        EXPECT_EQ(done, c.allowed) << where;
        if (!done) EXPECT_EQ(MuzDocState(f.doc), before) << where;
        EXPECT_EQ(TimeGroupFault(f.Part(), f.Staff()), "") << where << ": " << f.Dump(true);
        // Nothing after the place moved.
        EXPECT_EQ(f.Part()->GetLastSymbol()->GetPosition(), shortest) << where;
      }
    }
  }
}

TEST_F(MuzCommandTest, AccidentalsOfNotesAndKeySignatures) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftDoubleMol, false));
  EXPECT_EQ(AsNote(note)->GetNoteShift(), noteShiftDoubleMol);
  EXPECT_TRUE(doc.IsNoteShift(noteShiftDoubleMol));
  // On a clef sharps and flats go on and off at the end of their order.
  doc.SelectSymbol(Clef());
  TClef* clef = Clef();
  int count = 0;
  // Starting from no signs, each call adds one sharp until the count is 7. The count is positive
  // for sharps and negative for flats.
  for (int i = 1; i <= 7; ++i) ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false)) << i;
  ASSERT_TRUE(clef->GetKeySignatureCount(count));
  EXPECT_EQ(count, 7);
  EXPECT_FALSE(doc.CmdNoteShift(noteShiftKruis, true)) << "seven sharps is the most";
  // Runs 14 times: the first seven flats take the sharps away again, from 7 to 0, and the other
  // seven add flats down to -7.
  for (int i = 7; i > -7; --i) ASSERT_TRUE(doc.CmdNoteShift(noteShiftMol, false)) << i;
  ASSERT_TRUE(clef->GetKeySignatureCount(count));
  EXPECT_EQ(count, -7);
  EXPECT_FALSE(doc.CmdNoteShift(noteShiftMol, true)) << "seven flats is the most";
  // A sharp on a key of seven flats removes the last flat rather than adding a sharp, giving -6.
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  ASSERT_TRUE(clef->GetKeySignatureCount(count));
  EXPECT_EQ(count, -6);
  // The single sign set here breaks the order in which signs are added, so there is no end at
  // which the command could add or remove one, and it refuses.
  clef->SetKeyNoteShift(0, noteShiftKruis);  // a key outside the orders
  EXPECT_FALSE(doc.CmdNoteShift(noteShiftKruis, true));
  EXPECT_FALSE(doc.CmdNoteShift(noteShiftNormal, true)) << "only sharp and flat apply to a clef";
}

TEST_F(MuzCommandTest, AClefChangeAsksAboutTheNotesAfterIt) {
  doc.SetModeSelect();
  doc.SelectSymbol(Clef());
  const std::string before = MuzDocState(doc);
  // Cancel has to leave everything as it was, which includes the clef itself and not only the
  // notes.
  frame.answer = muzAnswerCancel;
  EXPECT_FALSE(doc.CmdClef(clefKindF, false));
  EXPECT_EQ(MuzDocState(doc), before);
  ASSERT_EQ(frame.questions.size(), 1u);
  EXPECT_EQ(frame.questions[0], "Change Clef: Change the vertical positions of the Notes, to sound as before?");
  // No: the notes keep their place on the staff: c5 under G is e3 under F.
  frame.answer = muzAnswerNo;
  ASSERT_TRUE(doc.CmdClef(clefKindF, false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 7 - 12);
  EXPECT_EQ(Clef()->GetClefKind(), clefKindF);
  // Yes: the pitches stay; an octave shift of the clef counts 7 steps.
  frame.answer = muzAnswerYes;
  // On a selected clef the octave command shifts the clef instead of a note. With Yes, e3 stays at
  // -5.
  ASSERT_TRUE(doc.CmdMoveOctUp(false));
  EXPECT_EQ(Clef()->GetAddOctaves(), 1);
  EXPECT_EQ(AsNote(note)->GetPitch(), -5);
  frame.answer = muzAnswerNo;
  // Now the notes keep their place on the staff, so the second octave raises the pitch by seven
  // steps, from -5 to 2.
  ASSERT_TRUE(doc.CmdMoveOctUp(false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 2);
  EXPECT_FALSE(doc.CmdMoveOctUp(true)) << "two octaves at most";
  // Cancel, No, Yes and No make four questions. The check-only call just above added none, since a
  // check must not bother the user.
  EXPECT_EQ(frame.questions.size(), 4u);
  // The same kind again is no change and asks nothing.
  EXPECT_TRUE(doc.CmdClef(clefKindF, false));
  EXPECT_EQ(frame.questions.size(), 4u);
}

TEST_F(MuzCommandTest, AccordsAndStems) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdAccord(accordMajeur, false));
  EXPECT_TRUE(doc.IsAccord(accordMajeur));
  // The jump and the variant are set on top of an existing accord, so that removing the accord
  // below has something to clear with it.
  ASSERT_TRUE(doc.CmdAccordJumpDown(false));
  ASSERT_TRUE(doc.CmdAccord4(accord4Low, false));
  TMuzNote* n = AsNote(note);
  EXPECT_EQ(n->GetAccordShiftCount(), -1);
  EXPECT_EQ(n->GetAccord4Kind(), accord4Low);
  ASSERT_TRUE(doc.CmdAccord(accordMajeur, false));
  EXPECT_EQ(n->GetAccord(), accordNone) << "the same accord again takes it away";
  EXPECT_EQ(n->GetAccord4Kind(), accord4None) << "the variant goes with the accord";
  EXPECT_EQ(n->GetAccordShiftCount(), 0) << "the jump goes with the accord";
  EXPECT_FALSE(doc.CmdAccordJumpDown(true)) << "a jump needs an accord";
  EXPECT_FALSE(doc.CmdAccord4(accord4Low, true)) << "so does a four-note variant";
  // Under an automatic group the stem moves the note to that voice; a group
  // with a stem of its own keeps it and refuses the other one.
  ASSERT_TRUE(doc.CmdStemDown(false));
  EXPECT_EQ(n->GetDrawStick(), drawStickDown);
  EXPECT_TRUE(doc.IsStemDown());
  // The group now prescribes stem down. Asking for that direction is accepted even though the note
  // has it already; only the opposite is refused.
  Staff()->GetStartNoteGroup()->SetDrawStick(drawStickDown);
  EXPECT_TRUE(doc.CmdStemDown(true));
  EXPECT_FALSE(doc.CmdStemUp(true));
  // An accord needs the note alone at its place.
  Staff()->GetStartNoteGroup()->SetDrawStick(drawStickAuto);
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceChord, 4));
  EXPECT_FALSE(doc.CmdAccord(accordNormal, true));
}

// A note without an accord keeps no four-note variant or jump, whichever
// road took the accord away or never gave one; the music saved reopens the
// same.
TEST(MuzAccordRoadsTest, NoVariantOrJumpWithoutAnAccord) {
  struct Case {
    const char* what;
    std::function<void(MuzDocFixture&, TMuzNote*)> road;
  };
  // Gives a note an accord with both extras, the state that the roads below start from. An ASSERT
  // leaves only the lambda it stands in, so after a failure here the calling case still goes on.
  auto accordWithAll = [](MuzDocFixture& f, TMuzNote* n) {
    f.doc.SetModeSelect();
    f.doc.SelectSymbol(n);
    ASSERT_TRUE(f.doc.CmdAccord(accordMineur, false));
    ASSERT_TRUE(f.doc.CmdAccord4(accord4High, false));
    ASSERT_TRUE(f.doc.CmdAccordJumpUp(false));
  };
  const Case cases[] = {
      {"Select mode: the accord toggled away",
       [&](MuzDocFixture& f, TMuzNote* n) {
         accordWithAll(f, n);
         ASSERT_TRUE(f.doc.CmdAccord(accordMineur, false));
       }},
      {"Select mode: a variant without an accord is refused",
       [](MuzDocFixture& f, TMuzNote* n) {
         f.doc.SetModeSelect();
         f.doc.SelectSymbol(n);
         EXPECT_FALSE(f.doc.CmdAccord4(accord4Low, false));
       }},
      {"Change mode: no accord pending, with a variant",
       [&](MuzDocFixture& f, TMuzNote* n) {
         accordWithAll(f, n);
         f.doc.SetModeChange();
         // The pending change holds a variant but no accord, and it is applied to a note that has
         // an accord with a different variant.
         ASSERT_TRUE(f.doc.CmdAccord4(accord4Low, false));
         ASSERT_TRUE(f.doc.ApplyPendingChange(n, 0, false));
       }},
      {"Add mode: a variant and a jump but no accord",
       [](MuzDocFixture& f, TMuzNote* n) {
         f.doc.SelectSymbol(n);
         f.doc.SetModeAdd();
         // In Add mode both settings are accepted without an accord. The entered note must then
         // come out without them.
         ASSERT_TRUE(f.doc.CmdAccord4(accord4Low, false));
         ASSERT_TRUE(f.doc.CmdAccordJumpUp(false));
         ASSERT_TRUE(f.doc.KeyAddNote(muzPlaceAfter, 4));
       }},
  };
  for (const Case& c : cases) {
    MuzDocFixture f;
    f.Append(0);
    c.road(f, f.SelectedNote());
    // Walks the whole part because a road may have added notes or replaced the first one. Notes
    // that still have an accord are passed over: they may keep their variant and jump.
    for (TStaveSymbol* s = f.Part()->GetFirstSymbol(); s; s = s->GetNext())
      if (const TMuzNote* n = AsNote(s); n && n->GetAccord() == accordNone) {
        EXPECT_EQ(n->GetAccord4Kind(), accord4None) << c.what;
        EXPECT_EQ(n->GetAccordShiftCount(), 0) << c.what;
      }
    // The cases share one file name and run one after another, so each overwrites the file of the
    // case before and reads back its own.
    const std::string path = MuzTestFolder() + "accord.bqm";
    ASSERT_TRUE(f.doc.SaveToFile(path)) << c.what;
    TUnitMuz back("Music 2", path, &f.pref);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(back.LoadFromFile(error, props)) << c.what << ": " << error;
    // The long form of the dump is compared, so details beyond position and pitch have to survive
    // saving and loading as well.
    EXPECT_EQ(DumpSymbols(back.GetMuzData().GetFirstSinglePart(), back.GetMuzData(), true), f.Dump(true)) << c.what;
  }
}

// Every command that moves, adds or deletes a clef leaves the clefs of each
// place of a staff numbered 1 .. n in list order, and the clef that was in
// force for a note stays in force.
TEST(MuzClefNumbersTest, ClefsOfAPlaceStayNumberedFromOne) {
  // The clefs of each staff at each Position of every part, numbered 1 .. n.
  auto numberFault = [](const TMuzData& data) -> std::string {
    for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
      // A new entry starts at 0 and is raised before the comparison, so the first clef of a staff
      // at a position must be 1, the next 2. The map is made anew for each part because positions
      // begin at 0 again there.
      std::map<std::pair<const TNoteStave*, double>, int> count;
      for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
        if (const TClef* clef = AsClef(s); clef && clef->GetVolgnr() != ++count[{s->GetNoteStave(), s->GetPosition()}])
          return "a clef at " + std::to_string(s->GetPosition()) + " numbered " + std::to_string(clef->GetVolgnr());
    }
    return "";
  };
  // The run step builds the music, gives the command and checks what is special to the case. The
  // dump and the numbering are then checked in the same way for all cases. Each document already
  // has its initial clef, which is the first entry in every dump.
  struct Case {
    const char* what;
    std::function<void(MuzDocFixture&, MuzBuilder&)> run;
    const char* dump;
  };
  const Case cases[] = {
      {"Move Next of a clef onto a place with two clefs: it comes first",
       [](MuzDocFixture& f, MuzBuilder& b) {
         b.Note(f.Part(), f.Staff(), 0.0, 7);
         TClef* moved = b.Clef(f.Part(), f.Staff(), 0.25, clefKindF);
         b.Note(f.Part(), f.Staff(), 0.25, 7);
         b.Clef(f.Part(), f.Staff(), 0.5, clefKindC, 1);
         TClef* last = b.Clef(f.Part(), f.Staff(), 0.5, clefKindG, 2);
         b.Note(f.Part(), f.Staff(), 0.5, 7);
         f.doc.SetModeSelect();
         f.doc.SelectSymbol(moved);
         // The clef passes the note at 0.25 and arrives in front of the clefs at 0.5. These go
         // from 1 and 2 to 2 and 3, so the notes there are still read under the same clef as
         // before.
         ASSERT_TRUE(f.doc.CmdMoveNext(false));
         EXPECT_EQ(moved->GetVolgnr(), 1);
         EXPECT_EQ(last->GetVolgnr(), 3) << "the clef in force stays last";
       },
       "C1@0v1 N1@0p7 N1@0.25p7 C1@0.5v1 C1@0.5v2 C1@0.5v3 N1@0.5p7"},
      {"Move Previous of the first of two clefs: the one left behind is 1",
       [](MuzDocFixture& f, MuzBuilder& b) {
         b.Note(f.Part(), f.Staff(), 0.0, 7);
         TClef* moved = b.Clef(f.Part(), f.Staff(), 0.25, clefKindF, 1);
         b.Clef(f.Part(), f.Staff(), 0.25, clefKindC, 2);
         b.Note(f.Part(), f.Staff(), 0.25, 7);
         f.doc.SetModeSelect();
         f.doc.SelectSymbol(moved);
         // Passing the note at 0, the clef lands behind the initial clef at the same position and
         // becomes number 2. The one left at 0.25 moves up from 2 to 1.
         ASSERT_TRUE(f.doc.CmdMovePrev(false));
         EXPECT_EQ(moved->GetVolgnr(), 2) << "in front of the notes it passed, the clef in force";
       },
       "C1@0v1 C1@0v2 N1@0p7 C1@0.25v1 N1@0.25p7"},
      {"Deleting the note between two places of clefs: the later clefs stay in force",
       [](MuzDocFixture& f, MuzBuilder& b) {
         b.Clef(f.Part(), f.Staff(), 0.0, clefKindF, 2);
         TMuzNote* gone = b.Note(f.Part(), f.Staff(), 0.0, 7);
         TClef* later = b.Clef(f.Part(), f.Staff(), 0.25, clefKindC);
         TMuzNote* kept = b.Note(f.Part(), f.Staff(), 0.25, 7);
         f.doc.SetModeSelect();
         f.doc.SelectSymbol(gone);
         // Closing the gap of the deleted quarter brings the clef from 0.25 to 0, where two clefs
         // already stand. It has to come last as number 3, or the remaining note would fall under
         // another clef.
         ASSERT_TRUE(f.doc.CmdDelete(false));
         EXPECT_EQ(kept->FindClefAtOrBefore(f.Staff()), later);
       },
       "C1@0v1 C1@0v2 C1@0v3 N1@0p7"},
      {"Merging two parts: the second part's clef is the first at its new place",
       [](MuzDocFixture& f, MuzBuilder& b) {
         b.Note(f.Part(), f.Staff(), 0.0, 7);
         TSinglePartMuz* second = f.doc.InsertSinglePart(f.Part(), true);
         ASSERT_NE(second, nullptr);
         b.Note(second, f.Staff(), 0.0, 9);
         // A clef that only repeated the one in force would be left out.
         MuzBuilder::InitialClef(second, f.Staff())->SetKeyNoteShift(6, noteShiftMol);
         // The first part lasts one quarter, so what stood at 0 in the second part stands at 0.25
         // after the merge.
         ASSERT_TRUE(f.doc.MergeSingleParts(f.Part(), second));
       },
       "C1@0v1 N1@0p7 C1@0.25v1 N1@0.25p9"},
  };
  for (const Case& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    c.run(f, b);
    EXPECT_EQ(f.Dump(), c.dump) << c.what;
    EXPECT_EQ(numberFault(f.doc.GetMuzData()), "") << c.what;
  }
}

TEST_F(MuzCommandTest, DeleteByKind) {
  doc.SetModeSelect();
  doc.SelectSymbol(Clef());
  EXPECT_FALSE(doc.CmdDelete(true)) << "the only clef at the start";
  // A single note closes its gap; the next symbol is selected.
  doc.SelectSymbol(note);
  // The document keeps a pointer to the hotspot symbol, so deleting that symbol has to clear the
  // pointer as well.
  doc.SetHotspotSymbol(note);
  ASSERT_TRUE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0");
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr);
  EXPECT_EQ(Selected(), At(1));
  EXPECT_TRUE(sound.previews.empty()) << "a deleted note is not previewed";
  // The last symbol: the previous one is selected.
  ASSERT_TRUE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1");
  EXPECT_EQ(Selected(), Clef());
  EXPECT_EQ(partsDialog.notices.back(), "document");
}

TEST_F(MuzCommandTest, DeleteInsideATuplet) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  // At(2) is the middle one of the three members, which stand at indexes 1 to 3.
  doc.SelectSymbol(At(2));
  ASSERT_TRUE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7/0 R1@0/1 N1@0p7/2 R1@0.25") << "a rest takes the member's place";
  EXPECT_EQ(Selected(), At(2));
  EXPECT_FALSE(doc.CmdDelete(true)) << "rests inside a tuplet stay";
  doc.SelectSymbol(At(1));
  ASSERT_TRUE(doc.CmdDelete(false));
  doc.SelectSymbol(At(3));
  // The hotspot is put on a different member from the one deleted next. That member is a rest by
  // now and disappears with the whole tuplet, so its pointer must be cleared too.
  doc.SetHotspotSymbol(At(1));
  ASSERT_TRUE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0") << "the tuplet of rests goes and the gap closes";
  EXPECT_EQ(Selected(), At(1)) << "the next symbol, not one of the rests that went";
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr);
}

TEST_F(MuzCommandTest, DeletingOneVoiceKeepsTheOtherInTime) {
  // A half note in the other voice: the group lasts as long as its shortest.
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  TMuzNote* half = nullptr;
  // Inserted through the music data because the new note needs its own length and stem: a half,
  // stem down, in the chord of a quarter. The quarter rest behind it stays at 0.25, where the
  // shorter note ends.
  ASSERT_TRUE(doc.GetMuzData().InsertNote(Staff(), note, muzPlaceChord, 0, -6, noteShiftNone, 2, 0, noteArtNormal,
                                          drawStickDown, accordNone, accord4None, 0,
                                          Staff()->GetStartNoteGroup(), half, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7 N1@0p0 R1@0.25");
  // The gap cannot close, because the half in the other voice still sounds until 0.5. A quarter
  // rest fills the place of the note and becomes the selection.
  ASSERT_TRUE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0p0 R1@0.25") << "a rest of the note's length keeps its time";
  ASSERT_NE(Selected(), nullptr);
  EXPECT_TRUE(Selected()->IsRest() && Selected()->GetPosition() == 0.0);
  // A rest beside a longer note has nothing to give way to.
  EXPECT_FALSE(doc.CmdDelete(true));
  EXPECT_FALSE(doc.CmdDelete(false));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0p0 R1@0.25");
}

TEST_F(MuzCommandTest, MovingNotesAndClefs) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceChord, 1));  // d5
  EXPECT_FALSE(doc.KeyAddNote(muzPlaceChord, 1)) << "a voice holds d5 once";
  TMuzNote* lowD = nullptr;  // d5 twice, the second in the other voice
  // The key command refuses a second d5 in the same voice, so this one goes in directly with its
  // stem down. Step 8 then holds two notes.
  ASSERT_TRUE(doc.GetMuzData().InsertNote(Staff(), note, muzPlaceChord, 8, 1, noteShiftNone, 4, 0, noteArtNormal,
                                          drawStickDown, accordNone, accord4None, 0, Staff()->GetStartNoteGroup(),
                                          lowD, false));
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdMoveUp(false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 9) << "skips the step that holds two notes";
  // The way down skips the full step as well: from 9 to 7, and only then to 6.
  ASSERT_TRUE(doc.CmdMoveDown(false));
  ASSERT_TRUE(doc.CmdMoveDown(false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 6);
  ASSERT_TRUE(doc.CmdMoveOctUp(false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 13);
  // The pitch is set by hand to get one step below the upper end at once: 42 moves to 43, where
  // both the step and the octave are refused.
  AsNote(note)->SetPitch(42);
  EXPECT_TRUE(doc.CmdMoveUp(false));
  EXPECT_FALSE(doc.CmdMoveUp(true)) << "43 is the highest step";
  EXPECT_FALSE(doc.CmdMoveOctUp(true)) << "no octave above 43";
  // The accidental in force comes with the new step.
  AsNote(note)->SetPitch(7);
  // The flat is put on the line of pitch 6 in the key signature; HeightOfPitch gives the index
  // that belongs to that pitch. The note comes from 7 without an accidental and picks up the flat
  // on arrival.
  Clef()->SetKeyNoteShift(Clef()->HeightOfPitch(6), noteShiftMol);
  ASSERT_TRUE(doc.CmdMoveDown(false));
  EXPECT_EQ(AsNote(note)->GetPitch(), 6);
  EXPECT_EQ(AsNote(note)->GetNoteShift(), noteShiftMol);
}

TEST_F(MuzCommandTest, AnOctaveNearTheEndsStopsAtTheHighestOrLowestPitch) {
  struct Case {
    int pitch;
    int direction;
    int expected;  // the pitch itself: refused, nothing to move
  };
  // Seven steps up from 40 would be 47, so the note stops at 43; from 36 it reaches 43 exactly.
  // The last two cases start at an end and move away from it by a full octave.
  const Case cases[] = {{40, 1, 43},   {41, 1, 43},   {43, 1, 43},   {36, 1, 43},   {-40, -1, -43},
                        {-41, -1, -43}, {-43, -1, -43}, {-36, -1, -43}, {43, -1, 36}, {-43, 1, -36}};
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  for (const Case& c : cases) {
    // Each case sets its own starting pitch, since the case before has moved the note. The check
    // runs before the real move for the same reason.
    AsNote(note)->SetPitch(c.pitch);
    const bool moves = c.expected != c.pitch;
    EXPECT_EQ(doc.CmdMoveOctave(c.direction, true), moves) << c.pitch << " " << c.direction;
    EXPECT_EQ(doc.CmdMoveOctave(c.direction, false), moves) << c.pitch << " " << c.direction;
    EXPECT_EQ(AsNote(note)->GetPitch(), c.expected) << c.pitch << " " << c.direction;
  }
}

TEST_F(MuzCommandTest, NoteGroupSteps) {
  TNoteGroup* first = Staff()->GetStartNoteGroup();
  auto* second = new TNoteGroup(Staff());
  Staff()->InsertNoteGroupAfter(first, second);
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  // The argument 0 steps back and 1 steps forward. The selected group of the staff follows the
  // note, so later entries use the same group.
  ASSERT_TRUE(doc.CmdNoteGroupStep(false, 0));
  EXPECT_EQ(AsNote(note)->GetNoteGroup(), second) << "cyclic: before the first comes the last";
  EXPECT_EQ(Staff()->GetSelectedNoteGroup(), second);
  ASSERT_TRUE(doc.CmdNoteGroupStep(false, 1));
  EXPECT_EQ(AsNote(note)->GetNoteGroup(), first);
  // The toolbar box: the groups of the note's staff, the note's own shown.
  TNoteGroupComboState combo;
  // The return value says whether the box had to be changed, which lets the caller leave an
  // up-to-date box alone, as the second call shows.
  ASSERT_TRUE(doc.FillToolbarNoteGroups(combo));
  EXPECT_EQ(combo.Items, (std::vector<TNoteGroupItem>{{"Note Group 1", first}, {"Note Group 2", second}}));
  EXPECT_EQ(combo.ItemIndex, 0);
  EXPECT_TRUE(combo.Enabled);
  EXPECT_FALSE(doc.FillToolbarNoteGroups(combo)) << "nothing to change";
  // Stands for a user moving through the open list. While it is open the choice must not be
  // overwritten; once it is closed, the item goes back to the group of the note, index 0.
  combo.ItemIndex = 1;
  combo.DroppedDown = true;
  EXPECT_FALSE(doc.FillToolbarNoteGroups(combo)) << "an open list keeps its item";
  combo.DroppedDown = false;
  EXPECT_TRUE(doc.FillToolbarNoteGroups(combo));
  EXPECT_EQ(combo.ItemIndex, 0);
  combo.Items.push_back({"surplus", nullptr});
  EXPECT_TRUE(doc.FillToolbarNoteGroups(combo));
  EXPECT_EQ(combo.Items.size(), 2u);
  // Choosing a group: compared with the note's own group.
  Staff()->SetSelectedNoteGroup(second);
  EXPECT_FALSE(doc.SetNoteGroupFromCombo(first, true)) << "the note is in it already";
  ASSERT_TRUE(doc.SetNoteGroupFromCombo(second, false));
  EXPECT_EQ(AsNote(note)->GetNoteGroup(), second);
  ASSERT_TRUE(doc.SetNoteGroupFromCombo(first, false));
  EXPECT_EQ(AsNote(note)->GetNoteGroup(), first);
  EXPECT_EQ(Staff()->GetSelectedNoteGroup(), first);
  doc.SelectSymbol(rest);
  EXPECT_TRUE(doc.FillToolbarNoteGroups(combo));
  EXPECT_TRUE(combo.Items.empty());
  EXPECT_FALSE(combo.Enabled);
  // The parts dialog's list names every staff and group.
  EXPECT_EQ(doc.FillNoteGroupCombo(false),
            (std::vector<TNoteGroupItem>{{"Staff 1 - Note Group 1", first}, {"Staff 1 - Note Group 2", second}}));
  // With true, the list leaves out groups whose playing is switched off, so only the first
  // remains.
  second->SetEnablePlay(0);
  EXPECT_EQ(doc.FillNoteGroupCombo(true).size(), 1u);
}

TEST_F(MuzCommandTest, SelectingUpDownPreviousAndNext) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceChord, 4));  // g5, above c5
  TStaveSymbol* high = Selected();
  // From g5 (11) down to c5 (7) within the chord. Below c5 there is nothing at this place, so the
  // next call is refused.
  ASSERT_TRUE(doc.SelectDown(false));
  EXPECT_EQ(Selected(), note);
  EXPECT_FALSE(doc.SelectDown(true));
  ASSERT_TRUE(doc.SelectUp(false));
  EXPECT_EQ(Selected(), high);
  ASSERT_TRUE(doc.SelectNext(false));
  EXPECT_EQ(Selected(), rest) << "a chord column is one step";
  // Going back from the rest, the first call reaches the chord and the second the bar. The bar is
  // a step of its own between the first notes and the clef.
  ASSERT_TRUE(doc.SelectPrev(false));
  ASSERT_TRUE(doc.SelectPrev(false));
  EXPECT_EQ(doc.GetSelectedSymbol(), Part()->GetMuzBar());
  ASSERT_TRUE(doc.SelectPrev(false));
  EXPECT_EQ(Selected(), Clef());
  EXPECT_FALSE(doc.SelectPrev(true));
  doc.SetModeChange();
  doc.SelectSymbol(note);
  EXPECT_FALSE(doc.SelectNext(true));
}

TEST_F(MuzCommandTest, PlayNoteAndMovePlace) {
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  ASSERT_TRUE(doc.CmdPlayNote(false));
  EXPECT_EQ(sound.plays, std::vector<int>{7});
  // The note and the rest are both quarters and change places: the rest goes to 0 and the note to
  // 0.25.
  ASSERT_TRUE(doc.CmdMoveNext(false));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p7");
}

// Checked states per mode, as the action rules read them.
TEST_F(MuzCommandTest, CheckedStates) {
  // The order of the fields decides the place of each character in the texts below, and read fills
  // them by position. A new field needs the same place here, in read and in text.
  struct Checked {
    bool note4, note8, rest4, rest8, staccato, sharp, clefG, triplet, accord, stemUp, stemDown;
  };
  auto read = [this] {
    return Checked{doc.IsNoteLength(4),     doc.IsNoteLength(8),         doc.IsRestLength(4),
                   doc.IsRestLength(8),     doc.IsArticulation(1),      doc.IsNoteShift(1),
                   doc.IsClef(clefKindG),   doc.IsTuplet(3),            doc.IsAccord(1),
                   doc.IsStemUp(),          doc.IsStemDown()};
  };
  auto text = [](const Checked& c) {
    std::string s;
    for (bool b : {c.note4, c.note8, c.rest4, c.rest8, c.staccato, c.sharp, c.clefG, c.triplet, c.accord, c.stemUp,
                   c.stemDown})
      s += b ? '1' : '0';
    return s;
  };
  // Add: the next symbol, a quarter note, stem up, natural.
  EXPECT_EQ(text(read()), "10000000010");
  ASSERT_TRUE(doc.CmdRestLength(8, false));
  EXPECT_EQ(text(read()), "00010000000");
  // Choosing a clef makes the clef the next symbol, so the length of the rest chosen before is no
  // longer shown.
  ASSERT_TRUE(doc.CmdClef(clefKindG, false));
  EXPECT_EQ(text(read()), "00000010000");
  // Select: the selection; with nothing selected the rests show the next symbol.
  ASSERT_TRUE(doc.CmdRestLength(8, false));
  doc.SetModeSelect();
  doc.SelectSymbol(nullptr);
  EXPECT_EQ(text(read()), "00010000000");
  doc.SelectSymbol(note);
  EXPECT_EQ(text(read()), "10000000010");
  doc.SelectSymbol(rest);
  EXPECT_EQ(text(read()), "00100000000");
  doc.SelectSymbol(Part()->GetMuzBar());
  // A beat unit is neither a note nor a rest, so the quarter is checked in both rows of lengths.
  EXPECT_EQ(text(read()), "10100000000") << "the bar's beat unit";
  doc.SelectSymbol(Clef());
  EXPECT_EQ(text(read()), "00000010000");
  // Change: the pending change.
  doc.SetModeChange();
  // Nothing has been recorded in this mode yet, so nothing is checked, although the next symbol of
  // Add mode still has its settings.
  EXPECT_EQ(text(read()), "00000000000");
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  // A pending length applies to notes and rests alike and is checked for both. There is one
  // pending change at a time: the triplet below replaces the length, and the stem replaces the
  // triplet.
  EXPECT_EQ(text(read()), "01010000000");
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  EXPECT_EQ(text(read()), "00000001000");
  ASSERT_TRUE(doc.CmdStemDown(false));
  EXPECT_EQ(text(read()), "00000000001");
  doc.SetModeSplit();
  EXPECT_EQ(text(read()), "00000000000");
}

TEST_F(MuzCommandTest, TheActionRulesReadTheDocument) {
  TActionSituation s;
  s.activeKind = DocumentKindMusic;
  s.music = &doc;
  // The same states are filled again by each call to UpdateActions, so each call has to switch
  // entries off as well as on.
  TActionStates st;
  doc.SetModeChange();
  ASSERT_TRUE(doc.CmdAccordJumpUp(false));
  doc.SetModeAdd();
  UpdateActions(s, st);
  EXPECT_TRUE(st[act_MusicAccordJumpUp].checked) << "until change mode records another change";
  EXPECT_TRUE(st[act_MusicNote4].checked);
  EXPECT_FALSE(st[act_MusicTwin].enabled);
  EXPECT_FALSE(st[act_MusicDelete].enabled) << "change mode left nothing selected";
  doc.SetModeSelect();
  doc.SelectSymbol(note);
  UpdateActions(s, st);
  EXPECT_FALSE(st[act_MusicAccordJumpUp].checked);
  EXPECT_TRUE(st[act_MusicDelete].enabled);
  EXPECT_TRUE(st[act_MusicTriplet].enabled);
  // The selected quarter has no dot, so the rules follow the same refusal that the command gives.
  EXPECT_FALSE(st[act_MusicTwin].enabled);
  // Only the situation passed to the rules says that a job runs; the document itself is not told.
  // Deleting is switched off while moving the selection stays available.
  s.engineState = engineRunning;
  UpdateActions(s, st);
  EXPECT_FALSE(st[act_MusicDelete].enabled);
  EXPECT_TRUE(st[act_MusicSelectNext].enabled);
}

}  // namespace
