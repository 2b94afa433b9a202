// The music window's clicks and keys as the document takes them: adding at
// a click, the two-key entry, change-mode clicks, the keys without an action
// and moving the selection between staves; and one scripted editing session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"
#include "tests/support/muz_time_groups.h"

namespace {

using MuzEntryTest = MuzDocTest;

TEST_F(MuzEntryTest, AClickWithNothingToAnchorToSaysNoMusic) {
  const std::string before = MuzDocState(doc);
  EXPECT_FALSE(doc.AddSymbolAt(Staff(), nullptr, nullptr, nullptr, nullptr, 0, true));
  EXPECT_TRUE(sink.messages().empty()) << "never while only checking";
  EXPECT_FALSE(doc.AddSymbolAt(Staff(), nullptr, nullptr, nullptr, nullptr, 0, false));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "You cannot add Music Elements because there is no Music Part visible");
  EXPECT_EQ(sink.messages()[0].caption, "No Music");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(MuzDocState(doc), before);
}

TEST_F(MuzEntryTest, ClicksAddNotesRestsAndClefs) {
  Clef()->XLeft = 10;
  Clef()->XRight = 40;
  // Right of the clef, two steps above the middle line: d5 after it.
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftMol, false));
  EXPECT_TRUE(doc.AddSymbolAt(Staff(), nullptr, nullptr, Clef(), nullptr, 2, true));
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), nullptr, nullptr, Clef(), nullptr, 2, false));
  TMuzNote* d5 = SelectedNote();
  ASSERT_NE(d5, nullptr);
  EXPECT_EQ(d5->GetPitch(), 8);
  EXPECT_EQ(d5->GetNoteShift(), noteShiftMol);
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftNone);
  EXPECT_EQ(window.xRanges.back(), (std::pair<int, int>{10, 40})) << "the anchor comes into view";
  EXPECT_EQ(sound.previews.back(), 8);
  EXPECT_EQ(partsDialog.notices.back(), "document");
  // On the note: into its chord; far above the staff: no pitch there.
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), d5, nullptr, Clef(), nullptr, -1, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p8 N1@0p5");
  EXPECT_FALSE(doc.AddSymbolAt(Staff(), nullptr, nullptr, d5, nullptr, 40, true));
  // A rest after the chord; a note clicked on that rest takes its place.
  ASSERT_TRUE(doc.CmdRestLength(4, false));
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), nullptr, nullptr, d5, nullptr, 0, false));
  TStaveSymbol* rest = Selected();
  ASSERT_TRUE(rest->IsRest());
  doc.SetHotspotSymbol(rest);
  ASSERT_TRUE(doc.CmdNoteLength(4, false));
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), nullptr, AsRest(rest), d5, nullptr, 0, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p8 N1@0p5 N1@0.25p6");
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr) << "the rest that went";
  // A clef before the first note.
  ASSERT_TRUE(doc.CmdClef(clefKindF, false));
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), nullptr, nullptr, nullptr, d5, 0, false));
  EXPECT_EQ(AsClef(Selected())->GetClefKind(), clefKindF);
  // Only in Add mode.
  doc.SetModeSelect();
  EXPECT_FALSE(doc.AddSymbolAt(Staff(), nullptr, nullptr, d5, nullptr, 0, true));
}

TEST_F(MuzEntryTest, TwoKeyEntryUnderEachClef) {
  const struct {
    int clefKind;
    int octaves;
    int letterStep;
    int pitch;
  } cases[] = {
      {clefKindG, 0, 0, 7},  {clefKindG, 0, -7, 0},   // A C, Alt+C: c5, c4
      {clefKindF, 0, 0, -7}, {clefKindF, 0, -7, -14},  // under F: c3, c2
      {clefKindC, 0, 0, 0},  {clefKindG, 1, 5, 19},    // C clef; G an octave up: a6
  };
  for (const auto& c : cases) {
    MuzDocFixture f;
    f.Clef()->SetClefKind(c.clefKind);
    f.Clef()->SetAddOctaves(c.octaves);
    ASSERT_TRUE(f.doc.KeyAddNote(muzPlaceAfter, c.letterStep));
    EXPECT_EQ(f.SelectedNote()->GetPitch(), c.pitch) << c.clefKind << " " << c.letterStep;
    EXPECT_EQ(f.SelectedNote()->GetPosition(), 0.0);
  }
}

TEST_F(MuzEntryTest, TwoKeyEntryPlaces) {
  EXPECT_FALSE(doc.KeyAddNote(muzPlaceBefore, 0)) << "nothing before the first clef";
  EXPECT_FALSE(doc.KeyAddRest(muzPlaceBefore));
  Append(0);
  ASSERT_TRUE(doc.KeyAddRest(muzPlaceBefore));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p7");
  doc.SelectSymbol(At(2));
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceChord, 2));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p9 N1@0.25p7");
  ASSERT_TRUE(doc.KeyAddClef(muzPlaceAfter, clefKindF));
  EXPECT_EQ(Dump(), "C1@0v1 R1@0 N1@0.25p9 N1@0.25p7 C1@0.5v1");
  EXPECT_EQ(AsClef(Selected())->GetClefKind(), clefKindF);
  // In Select mode the new note takes the anchor's values.
  doc.SetModeSelect();
  doc.SelectSymbol(At(2));
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceAfter, 4));
  EXPECT_EQ(SelectedNote()->GetNoteLengthKind(), 8);
  EXPECT_EQ(SelectedNote()->GetNoteShift(), noteShiftNormal) << "the accidental in force";
  doc.SetModeSplit();
  EXPECT_FALSE(doc.KeyAddRest(muzPlaceAfter));
}

// A triplet of quarter-length members (c5, one of them a rest when asked)
// followed by e5; an eighth chosen for new notes, then a note entered in
// Add mode into one member's place by a click or by the Insert key, in the
// member's voice or starting the other one. In the member's voice the note
// takes the member's length, the triplet stays whole and e5 stays where it
// was; the other voice would hold one member of the triplet only, which
// shares the tuplet between the voices, and the entry is refused.
TEST_F(MuzEntryTest, ANoteEnteredIntoATupletPlaceTakesTheMembersLength) {
  enum Road { click, insertKey };
  const struct Case {
    int restAt;  // the member that is a rest, -1 for none
    int target;  // the member whose place takes the note
    Road road;
    bool otherStem;  // the note starts the other voice
  } cases[] = {
      {0, 0, click, false},     {0, 0, insertKey, false}, {2, 2, click, false},  {2, 2, insertKey, false},
      {-1, 0, click, false},    {-1, 0, insertKey, false}, {-1, 2, click, false}, {-1, 2, insertKey, false},
      {1, 0, click, true},      {-1, 1, insertKey, true},  {-1, 2, click, true},  {0, 1, insertKey, true},
  };
  for (const Case& c : cases) {
    const std::string label = "rest " + std::to_string(c.restAt) + " member " + std::to_string(c.target) + " " +
                              (c.road == click ? "click" : "Insert") + (c.otherStem ? " other stem" : "");
    MuzDocFixture f;
    f.Append(0);  // c5
    f.Append(2);  // e5
    f.doc.SetModeSelect();
    f.doc.SelectSymbol(f.At(1));
    ASSERT_TRUE(f.doc.CmdTuplet(3, false)) << label;
    auto member = [&f](int place) -> TStaveTimeSymbol* {
      for (TStaveSymbol* s = f.Part()->GetFirstSymbol(); s; s = s->GetNext()) {
        TStaveTimeSymbol* t = AsTimeSymbol(s);
        if (t && t->GetMultiOol() == 3 && t->GetPosInOol() == place) return t;
      }
      return nullptr;
    };
    if (c.restAt >= 0) {
      f.doc.SelectSymbol(member(c.restAt));
      ASSERT_TRUE(f.doc.CmdDelete(false)) << label;
    }
    TStaveTimeSymbol* anchor = member(c.target);
    ASSERT_NE(anchor, nullptr) << label;
    const int kind = anchor->GetNoteLengthKind();
    f.doc.SelectSymbol(anchor);
    f.doc.SetModeAdd();
    ASSERT_TRUE(f.doc.CmdNoteLength(8, false)) << label;
    const TMuzNote* memberNote = AsNote(anchor);
    const DrawStickKind memberStem = memberNote ? memberNote->GetDrawStick() : drawStickUp;
    if (c.otherStem) ASSERT_TRUE(f.doc.CmdStem(memberStem == drawStickUp ? drawStickDown : drawStickUp, false));
    bool added = false;
    if (c.road == click) {
      added = f.doc.AddSymbolAt(f.Staff(), AsNote(anchor), AsRest(anchor), anchor, nullptr, 4, false);
    } else {
      f.doc.SelectSymbol(anchor);
      added = f.doc.KeyAddNote(muzPlaceChord, 4);
    }
    if (c.otherStem) {
      EXPECT_FALSE(added) << label;
      EXPECT_EQ(TimeGroupFault(f.Part(), f.Staff()), "") << label << ": " << f.Dump();
      continue;
    }
    ASSERT_TRUE(added) << label;
    const TMuzNote* note = f.SelectedNote();
    ASSERT_NE(note, nullptr) << label;
    EXPECT_EQ(note->GetPitch(), c.road == click ? 10 : 11) << label;  // four steps over the middle line, or G
    EXPECT_EQ(note->GetNoteLengthKind(), kind) << label;
    EXPECT_EQ(note->GetMultiOol(), 3) << label;
    EXPECT_EQ(note->GetPosInOol(), c.target) << label;
    EXPECT_EQ(TimeGroupFault(f.Part(), f.Staff()), "") << label << ": " << f.Dump();
    EXPECT_EQ(AsNote(f.Part()->GetLastSymbol())->GetPitch(), 9) << label;
    EXPECT_EQ(f.Part()->GetLastSymbol()->GetPosition(), 0.25) << label << ": " << f.Dump();
  }
}

// A note made in a rest's place beside a staccato voice: joining that voice
// it plays staccato too, whatever the next note's articulation; starting a
// voice of its own it plays normally. The file keeps it.
TEST_F(MuzEntryTest, ANoteInARestsPlaceTakesItsVoicesArticulation) {
  enum Road { click, insertKey, noteLength, noteKey };
  const char* const roadNames[] = {"click", "Insert key", "Note length", "note key"};
  const struct Case {
    Road road;
    DrawStickKind stem;
    NoteArtKind expected;
  } cases[] = {
      {click, drawStickUp, noteArtStaccato},      {insertKey, drawStickUp, noteArtStaccato},
      {noteLength, drawStickUp, noteArtStaccato}, {noteKey, drawStickUp, noteArtStaccato},
      {click, drawStickDown, noteArtNormal},      {noteLength, drawStickDown, noteArtNormal},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(roadNames[c.road]) + (c.stem == drawStickUp ? ", stem up" : ", stem down");
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    TRest* rest = b.Rest(f.Part(), f.Staff(), 0.0);
    b.Note(f.Part(), f.Staff(), 0.0, 4, 4, 0, 1, 0, noteShiftNormal, nullptr, noteArtStaccato);
    b.Note(f.Part(), f.Staff(), 0.25, 5);
    f.doc.SetModeAdd();
    ASSERT_TRUE(f.doc.CmdNoteLength(4, false)) << label;
    if (f.doc.GetNewDrawStickKind() != c.stem) ASSERT_TRUE(f.doc.CmdStem(c.stem, false)) << label;  // a toggle
    ASSERT_TRUE(f.doc.CmdArticulation(noteArtLegato, false)) << label;
    bool made = false;
    switch (c.road) {
      case click: made = f.doc.AddSymbolAt(f.Staff(), nullptr, rest, rest, nullptr, 2, false); break;
      case insertKey:
        f.doc.SelectSymbol(rest);
        made = f.doc.KeyAddNote(muzPlaceChord, 2);
        break;
      case noteLength:
      case noteKey:
        f.doc.SetModeSelect();
        f.doc.SelectSymbol(rest);
        made = c.road == noteLength ? f.doc.CmdNoteLength(4, false) : f.doc.KeyMakeNote();
        break;
    }
    ASSERT_TRUE(made) << label;
    const TMuzNote* note = f.SelectedNote();
    ASSERT_NE(note, nullptr) << label;
    EXPECT_EQ(note->GetDrawStick(), c.stem) << label;
    EXPECT_EQ(note->GetNoteArt(), c.expected) << label;
    EXPECT_EQ(TimeGroupFault(f.Part(), f.Staff()), "") << label << ": " << f.Dump(true);
    const std::string path = MuzTestFolder() + "voice_articulation.bqm";
    ASSERT_TRUE(f.doc.SaveToFile(path)) << label;
    TUnitMuz back("Music 2", path, &f.pref);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(back.LoadFromFile(error, props)) << label << ": " << error;
    EXPECT_EQ(DumpSymbols(back.GetMuzData().GetFirstSinglePart(), back.GetMuzData(), true), f.Dump(true)) << label;
  }
}

TEST_F(MuzEntryTest, LengthAndArticulationKeys) {
  Append(0);
  doc.SetModeSelect();
  TMuzNote* note = SelectedNote();
  ASSERT_TRUE(doc.KeySetLength(1));
  EXPECT_FALSE(doc.KeyLonger()) << "a whole note is the longest";
  ASSERT_TRUE(doc.KeyShorter());
  EXPECT_EQ(note->GetNoteLengthKind(), 2);
  ASSERT_TRUE(doc.KeySetLength(64));
  EXPECT_FALSE(doc.KeyShorter()) << "a 64th is the shortest";
  ASSERT_TRUE(doc.KeySetLength(4));
  // A triplet member gets one step longer: from eighths to quarters.
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  ASSERT_TRUE(doc.KeyLonger());
  EXPECT_TRUE(doc.IsNoteLength(4));
  ASSERT_TRUE(doc.KeyShorter());
  EXPECT_TRUE(doc.IsNoteLength(8));
  // Legato is the longest and staccatissimo the shortest articulation.
  ASSERT_TRUE(doc.CmdArticulation(noteArtLegato, false));
  EXPECT_FALSE(doc.KeyArticulationLonger());
  const NoteArtKind row[] = {noteArtPortato, noteArtNormal, noteArtStaccato, noteArtStaccatissimo};
  for (NoteArtKind art : row) {
    ASSERT_TRUE(doc.KeyArticulationShorter());
    EXPECT_EQ(note->GetNoteArt(), art);
  }
  EXPECT_FALSE(doc.KeyArticulationShorter());
  ASSERT_TRUE(doc.KeyArticulationLonger());
  EXPECT_EQ(note->GetNoteArt(), noteArtStaccato);
  // Note and rest keys keep the length; in Add mode they set the next symbol.
  ASSERT_TRUE(doc.KeyMakeRest());
  EXPECT_TRUE(doc.IsRestLength(8));
  ASSERT_TRUE(doc.KeyMakeNote());
  EXPECT_TRUE(doc.IsNoteLength(8));
  doc.SetModeAdd();
  ASSERT_TRUE(doc.KeyMakeRest());
  EXPECT_EQ(doc.GetNewStaveSymbolKind(), staveSymbolRest);
  EXPECT_FALSE(doc.KeySetLength(8)) << "Select mode only";
  // A bar's unit in Select mode.
  doc.SetModeSelect();
  doc.SelectSymbol(Part()->GetMuzBar());
  ASSERT_TRUE(doc.KeyLonger());
  EXPECT_EQ(Part()->GetMuzBar()->GetBeatUnit(), 2);
  EXPECT_EQ(Part()->GetMuzBar()->GetBeatsPerBar(), 2);
}

TEST_F(MuzEntryTest, ClefKeysFollowTheCheckedClef) {
  ASSERT_TRUE(doc.CmdClef(clefKindF, false));
  ASSERT_TRUE(doc.KeyClefUp());
  EXPECT_EQ(doc.GetNewClefKind(), clefKindC);
  ASSERT_TRUE(doc.KeyClefUp());
  EXPECT_EQ(doc.GetNewClefKind(), clefKindG);
  EXPECT_FALSE(doc.KeyClefUp());
  ASSERT_TRUE(doc.KeyClefDown());
  ASSERT_TRUE(doc.KeyClefDown());
  EXPECT_EQ(doc.GetNewClefKind(), clefKindF);
  EXPECT_FALSE(doc.KeyClefDown());
  // In Select mode the selected clef changes (no notes: no question).
  doc.SetModeSelect();
  ASSERT_TRUE(doc.KeyClefDown());
  EXPECT_EQ(Clef()->GetClefKind(), clefKindC);
  EXPECT_TRUE(frame.questions.empty());
}

TEST_F(MuzEntryTest, MovingBetweenStaves) {
  Append(0);
  Append(1);
  TNoteStave* lower = doc.GetMuzData().AddDefaultStaff(Staff(), &doc);
  EXPECT_EQ(doc.GetDialogStave(), lower);
  ASSERT_TRUE(doc.SelectFirstInStave());
  EXPECT_EQ(Selected(), Clef());
  ASSERT_TRUE(doc.SelectLastInStave());
  EXPECT_EQ(SelectedNote()->GetPitch(), 8);
  ASSERT_TRUE(doc.SelectInNextStave());
  EXPECT_EQ(Selected(), MuzBuilder::InitialClef(Part(), lower)) << "the nearest symbol of the staff below";
  EXPECT_FALSE(doc.SelectInNextStave());
  ASSERT_TRUE(doc.SelectInPrevStave());
  EXPECT_EQ(Selected(), Clef()) << "of two equally near symbols the earlier";
  ASSERT_TRUE(doc.SelectInLastStave());
  EXPECT_EQ(Selected()->GetNoteStave(), lower);
  ASSERT_TRUE(doc.SelectInFirstStave());
  EXPECT_EQ(Selected()->GetNoteStave(), Staff());
  doc.SelectSymbol(nullptr);
  EXPECT_FALSE(doc.SelectLastInStave()) << "nothing selected: nothing to start from";
}

// Change-mode clicks: the pending change of each command on each kind of
// symbol (a quarter note c5, a quarter rest, the clef, the bar, a repeat's marker).
TEST(MuzChangeClickTest, PendingChangeTimesSymbol) {
  const struct {
    const char* name;
    std::function<bool(TUnitMuz&)> record;
    const char* answers;  // note, rest, clef, bar, loop marker
  } cases[] = {
      {"flat", [](TUnitMuz& d) { return d.CmdNoteShift(3, false); }, "10100"},
      {"double sharp", [](TUnitMuz& d) { return d.CmdNoteShift(0, false); }, "10000"},
      {"staccato", [](TUnitMuz& d) { return d.CmdArticulation(1, false); }, "10000"},
      {"clef F", [](TUnitMuz& d) { return d.CmdClef(-6, false); }, "00100"},
      {"triplet", [](TUnitMuz& d) { return d.CmdTuplet(3, false); }, "10000"},
      {"eighth", [](TUnitMuz& d) { return d.CmdNoteLength(8, false); }, "11010"},
      {"dot", [](TUnitMuz& d) { return d.CmdPointAdd(false); }, "11010"},
      {"no dot", [](TUnitMuz& d) { return d.CmdPointDelete(false); }, "00010"},
      {"previous", [](TUnitMuz& d) { return d.CmdMovePrev(false); }, "01000"},
      {"next", [](TUnitMuz& d) { return d.CmdMoveNext(false); }, "10000"},
      {"up", [](TUnitMuz& d) { return d.CmdMoveUp(false); }, "10000"},
      {"octave down", [](TUnitMuz& d) { return d.CmdMoveOctDown(false); }, "10100"},
      {"stem down", [](TUnitMuz& d) { return d.CmdStemDown(false); }, "10000"},
      {"delete", [](TUnitMuz& d) { return d.CmdDelete(false); }, "11000"},
      {"play", [](TUnitMuz& d) { return d.CmdPlayNote(false); }, "10000"},
      {"next group", [](TUnitMuz& d) { return d.CmdNoteGroupStep(false, 1); }, "00000"},
      {"accord", [](TUnitMuz& d) { return d.CmdAccord(2, false); }, "10000"},
      {"jump", [](TUnitMuz& d) { return d.CmdAccordJumpUp(false); }, "00000"},
  };
  for (const auto& c : cases) {
    for (int column = 0; column < 5; ++column) {
      MuzDocFixture f;
      f.Append(0);
      f.Append(-1);
      TStaveSymbol* note = f.At(1);
      TStaveSymbol* rest = f.At(2);
      auto* loop = static_cast<TLoopPartMuz*>(f.doc.WrapPart(f.Part(), partMuzLoop));
      TXTouchMuzSymbol* symbols[] = {note, rest, f.Clef(), f.Part()->GetMuzBar(), loop->GetLeftLoopSymbol()};
      f.frame.answer = muzAnswerYes;
      f.doc.SetModeChange();
      ASSERT_TRUE(c.record(f.doc)) << c.name;
      const std::string before = MuzDocState(f.doc);
      const bool expected = c.answers[column] == '1';
      EXPECT_EQ(f.doc.ApplyPendingChange(symbols[column], 0, true), expected) << c.name << " on " << column;
      EXPECT_EQ(MuzDocState(f.doc), before) << c.name << " on " << column;
      EXPECT_EQ(f.doc.ApplyPendingChange(symbols[column], 0, false), expected) << c.name << " on " << column;
      if (!expected) EXPECT_EQ(MuzDocState(f.doc), before) << c.name << " on " << column;
    }
  }
}

TEST_F(MuzEntryTest, ChangeClicksOnAClefAndOnNotes) {
  Append(0);
  TStaveSymbol* note = Selected();
  doc.SetModeChange();
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftDoubleKruis, false));
  EXPECT_FALSE(doc.ApplyPendingChange(Clef(), 3, false)) << "no double sharp in a key";
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  ASSERT_TRUE(doc.ApplyPendingChange(Clef(), 3, false));
  EXPECT_EQ(Clef()->GetKeyNoteShift(3), noteShiftKruis);
  EXPECT_EQ(Clef()->GetKeyNoteShift(2), noteShiftNormal);
  // The accord is set, not toggled.
  ASSERT_TRUE(doc.CmdAccord(accordMineur, false));
  ASSERT_TRUE(doc.CmdAccord4(accord4High, false));
  ASSERT_TRUE(doc.ApplyPendingChange(note, 0, false));
  ASSERT_TRUE(doc.ApplyPendingChange(note, 0, false));
  EXPECT_EQ(AsNote(note)->GetAccord(), accordMineur);
  EXPECT_EQ(AsNote(note)->GetAccord4Kind(), accord4High);
  // A deleted symbol leaves nothing selected: no neighbour is chosen.
  ASSERT_TRUE(doc.CmdDelete(false));
  ASSERT_TRUE(doc.ApplyPendingChange(note, 0, false));
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(Dump(), "C1@0v1");
  // Not outside change mode.
  doc.SelectSymbol(Clef());
  Append(0);
  doc.SetModeSelect();
  EXPECT_FALSE(doc.ApplyPendingChange(At(1), 0, true));
}

// One session as a user would have it, reading the status bar on the way.
TEST_F(MuzEntryTest, AScriptedSession) {
  doc.FileName = "/music/song.bqm";
  doc.ClearChanged();
  doc.Redraw();
  EXPECT_EQ(frame.texts, (TMuzStatusTexts{"", "Key", "", "pos: 0", "", "", "", ""}));
  // Add mode: an eighth note e5 by click, then g5 by keys, then a rest.
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  ASSERT_TRUE(doc.AddSymbolAt(Staff(), nullptr, nullptr, Clef(), nullptr, 3, false));
  EXPECT_EQ(frame.texts, (TMuzStatusTexts{"", "Note", "Single", "pos: 0", "len: 1/8", "e5", "659.2551 hz", "Changed"}));
  ASSERT_TRUE(doc.KeyAddNote(muzPlaceAfter, 4));
  EXPECT_EQ(frame.texts[3], "pos: 1/8");
  EXPECT_EQ(frame.texts[5], "g5");
  ASSERT_TRUE(doc.KeyAddRest(muzPlaceAfter));
  EXPECT_EQ(frame.texts[1], "Rest");
  EXPECT_EQ(frame.texts[4], "len: 1/8");
  // Select mode: the g5 gets a dot and a sharp, then goes an octave down.
  doc.SetModeSelect();
  ASSERT_TRUE(doc.SelectPrev(false));
  ASSERT_TRUE(doc.CmdPointAdd(false));
  ASSERT_TRUE(doc.CmdNoteShift(noteShiftKruis, false));
  EXPECT_EQ(frame.texts[4], "len: 3/16");
  EXPECT_EQ(frame.texts[5], "gis5");
  ASSERT_TRUE(doc.CmdMoveOctDown(false));
  EXPECT_EQ(frame.texts[5], "g4") << "the accidental in force on the new step";
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p9 N1@0.125p4 R1@0.3125");
  // Change mode: every click makes a quarter.
  doc.SetModeChange();
  ASSERT_TRUE(doc.CmdNoteLength(4, false));
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(doc.ApplyPendingChange(At(i), 0, false));
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p9 N1@0.25p4 R1@0.625");
  EXPECT_EQ(frame.texts[1], "") << "change mode selects nothing";
  // Split mode: the part is cut before the rest.
  doc.SetModeSplit();
  ASSERT_TRUE(doc.SplitSinglePart(0.625, Part()));
  EXPECT_EQ(partsDialog.notices.back(), "parts");
  TSinglePartMuz* second = Part()->NextSingleViaParent();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(DumpSymbols(second, doc.GetMuzData()), "C1@0v1 R1@0");
  EXPECT_EQ(doc.GetSelMusTreeItem(), Part());
  // And back: Add mode takes nothing from an empty selection.
  doc.SetModeAdd();
  EXPECT_EQ(doc.GetNewNoteLengthKind(), 4) << "the length change mode recorded";
  EXPECT_TRUE(doc.IsChanged());
  EXPECT_EQ(frame.texts[7], "Changed");
}

}  // namespace
