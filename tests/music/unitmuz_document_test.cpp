// The music document: new music, renaming and the changed state, the status
// bar's texts, selecting and showing, the modes, and letting go of deleted
// symbols and parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzTexts.h"
#include "tests/support/fake_muz_services.h"

namespace {

using MuzDocumentTest = MuzDocTest;

// The fixture hands over a document already set up as new music, so nothing is run first here: the
// test reads the starting state that the later tests in this group build on.
TEST_F(MuzDocumentTest, NewMusicHasOnePartOneStaffAndItsClefSelected) {
  EXPECT_EQ(doc.DocumentKind, DocumentKindMusic);
  TStartPartMuz* root = doc.GetMuzData().GetStartPartMuz();
  ASSERT_EQ(root->GetChild(), Part());
  EXPECT_EQ(Part()->GetParent(), root);
  const TMuzBar* bar = Part()->GetMuzBar();
  EXPECT_EQ(bar->GetBeatUnit(), 4);
  EXPECT_EQ(bar->GetBeatsPerBar(), 4);
  EXPECT_EQ(bar->GetUpbeatBeats(), 0);
  for (const unitValue* tempo : {&Part()->GetTempoStart(), &Part()->GetTempoEnd()}) {
    EXPECT_EQ(tempo->GetValue(), 1.0);
    EXPECT_EQ(tempo->GetUnit(), EHPerc);
    EXPECT_EQ(tempo->GetDomain(), VDPositiveNotZero);
  }
  ASSERT_NE(Staff(), nullptr);
  EXPECT_EQ(Staff()->GetNextStave(), nullptr);
  EXPECT_EQ(Staff()->GetStartNoteGroup()->GetNext(), nullptr);
  EXPECT_EQ(doc.GetDialogStave(), Staff());
  EXPECT_EQ(Dump(), "C1@0v1");
  EXPECT_EQ(doc.GetSelectedSymbol(), Clef());
  EXPECT_EQ(doc.GetSelectedInStave(), nullptr) << "known from the second selection on";
  // Changed only because it was never saved.
  EXPECT_TRUE(doc.IsChanged());
  // Giving the document a path is enough to make it unchanged, with no save in between: an empty
  // FileName alone was what made it count as changed.
  doc.FileName = "/tmp/a.bqm";
  EXPECT_FALSE(doc.IsChanged());
  // The initial settings of the next symbol.
  EXPECT_EQ(doc.GetUnitMuzMode(), unitMuzNew);
  EXPECT_EQ(doc.GetNewNoteLengthKind(), 4);
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftNormal);
  EXPECT_EQ(doc.GetNewClefKind(), clefKindG);
  EXPECT_EQ(doc.GetNewDrawStickKind(), drawStickUp);
  EXPECT_EQ(doc.GetNewStaveSymbolKind(), staveSymbolNote);
  EXPECT_EQ(doc.GetNewPoints(), 0);
  EXPECT_EQ(doc.GetPendingChange(), 0);
  // Music made from a MIDI file differs in its bar only.
  TUnitMuz imported("Music 2", "/tmp/song.bqm", &pref);
  imported.InitNewWithBar(8, 8);
  EXPECT_EQ(imported.GetMuzData().GetFirstSinglePart()->GetMuzBar()->GetBeatsPerBar(), 8);
  EXPECT_EQ(imported.GetMuzData().GetFirstSinglePart()->GetMuzBar()->GetBeatUnit(), 8);
  // Unchanged from the start, because the constructor already got a path and setting up the bar
  // counts as no edit.
  EXPECT_FALSE(imported.IsChanged());
}

TEST_F(MuzDocumentTest, RenamingMarksChangedAndTheStatusBarFollows) {
  // A path comes first, since without one the document would count as changed before the rename
  // and the test would prove nothing.
  doc.FileName = "/tmp/a.bqm";
  // The status bar's texts are compared after a Redraw each time, because that is what brings them
  // up to date. Index 7 is the last of the eight texts, the document's state.
  doc.Redraw();
  EXPECT_EQ(frame.texts[7], "");
  EXPECT_TRUE(doc.SetName("Music 7"));
  EXPECT_EQ(doc.GetName(), "Music 7");
  EXPECT_TRUE(doc.IsChanged());
  doc.Redraw();
  EXPECT_EQ(frame.texts[7], "Changed");
  doc.ClearChanged();
  // Without a path the text is "New" and not "Changed", although IsChanged holds for such a
  // document too: the missing path takes precedence.
  doc.FileName.clear();
  doc.Redraw();
  EXPECT_EQ(frame.texts[7], "New");
  EXPECT_GT(window.invalidates, 0);
}

// The file keeps the selected symbol, the parts dialog's part, the staves
// dialog's staff, each staff's note group and the view's place: moving one
// is a change, moving it back is none.
TEST_F(MuzDocumentTest, AChoiceTheFileKeepsIsAChangeWhileItDiffersFromTheFile) {
  doc.FileName = "/tmp/a.bqm";
  ASSERT_FALSE(doc.IsChanged());
  TXTouchMuzSymbol* clef = doc.GetSelectedSymbol();
  TNoteGroup* group = Staff()->GetCursorNoteGroup();
  // The note group case sets the cursor group to null and back, so it is a real move only if the
  // group is not null to begin with.
  ASSERT_NE(group, nullptr);
  const struct {
    const char* what;
    std::function<void()> move, back;
  } cases[] = {
      {"selection", [&] { doc.SetModeChange(); }, [&] { doc.SelectSymbol(clef); }},
      {"bar selected", [&] { doc.SelectSymbol(Part()->GetMuzBar()); }, [&] { doc.SelectSymbol(clef); }},
      {"part", [&] { doc.SetSelMusTreeItem(Part()); }, [&] { doc.SetSelMusTreeItem(nullptr); }},
      {"staves dialog's staff", [&] { doc.SetDialogStave(nullptr); }, [&] { doc.SetDialogStave(Staff()); }},
      {"note group", [&] { Staff()->SetCursorNoteGroup(nullptr); }, [&] { Staff()->SetCursorNoteGroup(group); }},
      {"view", [&] { window.offsets = {-40, -10}; }, [&] { window.offsets = {}; }},
  };
  // The cases share one document, so each relies on the one before having put its choice back; a
  // choice left moved would make the following cases fail as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.move();
    EXPECT_TRUE(doc.IsChanged());
    doc.Redraw();
    EXPECT_EQ(frame.texts[7], "Changed");
    c.back();
    EXPECT_FALSE(doc.IsChanged());
  }
  // Saved where it stands: that is what the file holds.
  doc.SetModeSplit();
  EXPECT_TRUE(doc.IsChanged());
  doc.ClearChanged();
  EXPECT_FALSE(doc.IsChanged());
  doc.SelectSymbol(clef);
  EXPECT_TRUE(doc.IsChanged());
}

TEST(MuzStatusTextTest, PowerOfTwoFractions) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"}, {2.5, "2 1/2"}, {0.375, "3/8"}, {3.0, "3"}, {1.0, "1"}, {0.25, "1/4"},
      {1.0 / 128, "1/128"}, {0.1, "12/128"},  // no power of two up to 128 fits: truncated to 128ths
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(BinaryFractionText(x), text) << x;
}

// Pitch counts staff steps from c4 at 0, seven to an octave, and rounds down below it: -43 is
// seven octaves down plus 6 steps, so b in octave 4 - 7 = -3. A shift changes the name but not the
// octave, so a raised b3 stays "bis3". After a and e a flat adds only "s": "as", "es".
TEST(MuzStatusTextTest, NoteNames) {
  const struct {
    int pitch;
    NoteShiftKind shift;
    const char* name;
  } cases[] = {
      {0, noteShiftNormal, "c4"},      {5, noteShiftMol, "as4"},       {-1, noteShiftKruis, "bis3"},
      {2, noteShiftMol, "es4"},        {5, noteShiftDoubleMol, "ases4"}, {6, noteShiftDoubleKruis, "bisis4"},
      {-2, noteShiftNormal, "a3"},     {7, noteShiftNormal, "c5"},     {3, noteShiftDoubleMol, "feses4"},
      {-43, noteShiftNone, "b-3"},     {43, noteShiftNone, "d10"},    {1, noteShiftMol, "des4"},
  };
  for (const auto& c : cases) EXPECT_EQ(NoteNameText(c.pitch, c.shift), c.name) << c.pitch;
}

TEST_F(MuzDocumentTest, StatusTextsOfEachKindOfSelection) {
  const TMuzStatusTexts clef = doc.GetStatusTexts();
  // The texts stand in a fixed order: after the first, empty in these cases, come kind, tuplet,
  // position, length, note name, frequency and document state. What a symbol lacks stays empty, so
  // a clef has a position but no length.
  EXPECT_EQ(clef, (TMuzStatusTexts{"", "Key", "", "pos: 0", "", "", "", "New"}));
  Append(5);  // a5, whose period reads as its frequency
  const TMuzStatusTexts note = doc.GetStatusTexts();
  EXPECT_EQ(note, (TMuzStatusTexts{"", "Note", "Single", "pos: 0", "len: 1/4", "a5", "880 hz", "New"}));
  Append(-1);
  // In Select mode the dot goes to the selected rest; in Add mode it would go to the next symbol's
  // settings. The rest then lasts 1/4 + 1/8 = 3/8.
  doc.SetModeSelect();
  ASSERT_TRUE(doc.CmdPointAdd(false));  // a dotted quarter rest at 1/4
  EXPECT_EQ(doc.GetStatusTexts(), (TMuzStatusTexts{"", "Rest", "Single", "pos: 1/4", "len: 3/8", "", "", "New"}));
  doc.SelectSymbol(Part()->GetMuzBar());
  EXPECT_EQ(doc.GetStatusTexts(), (TMuzStatusTexts{"", "Bar", "", "", "", "", "", "New"}));
  doc.SelectSymbol(nullptr);
  EXPECT_EQ(doc.GetStatusTexts()[1], "");
  // A triplet member shows the whole tuplet's length.
  doc.SelectSymbol(At(1));
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  EXPECT_EQ(doc.GetStatusTexts()[2], "Triplet");
  EXPECT_EQ(doc.GetStatusTexts()[4], "len: 1/4");
}

TEST_F(MuzDocumentTest, SelectingRemembersTheStaffAndShowsTheSymbol) {
  Append(0);  // c5, selected
  TMuzNote* note = SelectedNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(doc.GetSelectedInStave(), Staff()) << "the clef was selected before";
  doc.SelectSymbol(Part()->GetMuzBar());
  EXPECT_EQ(doc.GetCurrentStave(), Staff()) << "a bar uses the cursor staff";
  doc.SelectSymbol(nullptr);
  EXPECT_EQ(doc.GetCurrentStave(), nullptr);

  // Drawing coordinates are set by hand so that the scroll ranges can be worked out exactly, and
  // the recorded lists are emptied because adding the note may have filled them.
  Staff()->MiddleY = 100;
  note->XLeft = 40;
  note->XRight = 50;
  note->DrawnHeight = 3;
  window.xRanges.clear();
  window.yRanges.clear();
  sound.previews.clear();
  doc.SelectAndShow(note);
  EXPECT_EQ(doc.GetSelectedSymbol(), note);
  EXPECT_EQ(window.xRanges, (std::vector<std::pair<int, int>>{{40, 50}}));
  // The range reaches 10 to each side of the head: 85 - 10 and 85 + 10. The clef below gets 25 to
  // each side of the staff's middle at 100.
  EXPECT_EQ(window.yRanges, (std::vector<std::pair<int, int>>{{75, 95}})) << "the head at 100 - 5 * 3";
  EXPECT_EQ(sound.previews, std::vector<int>{7});
  doc.SelectAndShow(Clef());
  EXPECT_EQ(window.yRanges.back(), (std::pair<int, int>{75, 125}));
  doc.SelectAndShow(Part()->GetMuzBar());
  EXPECT_EQ(window.yRanges.size(), 2u) << "a bar scrolls sideways only";
  doc.SelectAndShow(nullptr);
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  // Note, clef and bar each scrolled sideways once; selecting nothing scrolls nowhere.
  EXPECT_EQ(window.xRanges.size(), 3u);
  // While a job runs selecting still works, silently.
  ScopedEngineState job(engineRunning);
  doc.SelectAndShow(note);
  EXPECT_EQ(sound.previews.size(), 1u);
}

TEST_F(MuzDocumentTest, ModesTakeAndResetTheirSettings) {
  Append(2);  // a quarter note, stem up
  doc.SetModeSelect();
  // These three commands change the selected note itself, into a dotted staccato eighth. Add mode
  // has to pick up exactly these values further down.
  ASSERT_TRUE(doc.CmdNoteLength(8, false));
  ASSERT_TRUE(doc.CmdPointAdd(false));
  ASSERT_TRUE(doc.CmdArticulation(noteArtStaccato, false));
  doc.SetModeChange();
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftMol);
  EXPECT_EQ(doc.GetPendingChange(), pendingNoteShift);
  // This replaces the pending flat that Change mode starts with, so what survives below is a
  // choice made by command and not the default.
  ASSERT_TRUE(doc.CmdAccordJumpUp(false));
  doc.SetModeAdd();
  EXPECT_EQ(doc.GetPendingChange(), pendingAccordJumpUp) << "survives leaving change mode";
  EXPECT_EQ(doc.GetNewNoteShiftKind(), noteShiftNormal);
  // Add mode takes the settings of a selected note, rest or clef.
  doc.SelectSymbol(At(1));
  doc.SetModeAdd();
  EXPECT_EQ(doc.GetNewStaveSymbolKind(), staveSymbolNote);
  EXPECT_EQ(doc.GetNewNoteLengthKind(), 8);
  EXPECT_EQ(doc.GetNewPoints(), 1);
  EXPECT_EQ(doc.GetNewNoteArtKind(), noteArtStaccato);
  EXPECT_EQ(doc.GetNewDrawStickKind(), drawStickUp);
  doc.SelectSymbol(Clef());
  // In Add mode the command leaves the selected G clef alone. Entering Add mode again reads the
  // selection afresh, which overwrites the F just chosen.
  ASSERT_TRUE(doc.CmdClef(clefKindF, false));  // next symbol: an F clef
  doc.SetModeAdd();
  EXPECT_EQ(doc.GetNewStaveSymbolKind(), staveSymbolClef);
  EXPECT_EQ(doc.GetNewClefKind(), clefKindG) << "the selected clef's kind";
  doc.SetModeSplit();
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetMode(), unitMuzSplit);
  // Outside Add mode the current values come from the symbol.
  EXPECT_EQ(doc.GetCurrentClefKind(), clefKindG);
  // A clef has no length of its own and answers 4, a quarter, while the note answers its own 8.
  EXPECT_EQ(doc.GetCurrentLengthKind(Clef()), 4);
  EXPECT_EQ(doc.GetCurrentLengthKind(At(1)), 8);
  EXPECT_EQ(doc.GetCurrentNoteGroup(Clef(), Staff()), Staff()->GetSelectedNoteGroup());
}

TEST_F(MuzDocumentTest, HotspotRedrawsOnlyWhenItChanges) {
  // Counted from here because setting up the document may already have asked for redraws.
  const int before = window.invalidates;
  doc.SetHotspotSymbol(Clef());
  doc.SetHotspotSymbol(Clef());
  EXPECT_EQ(window.invalidates, before + 1);
  EXPECT_EQ(doc.GetHotspotSymbol(), Clef());
}

TEST_F(MuzDocumentTest, DeletedSymbolsAndPartsAreForgotten) {
  Append(0);
  Append(1);
  TStaveSymbol* second = Selected();
  // The same symbol is both selected and hotspot, so one release has to clear both references.
  doc.SetHotspotSymbol(second);
  doc.ReleaseSymbol(second);
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr);

  // A part and everything inside it.
  doc.SelectSymbol(At(1));
  doc.SetHotspotSymbol(At(1));
  TSinglePartMuz* single = Part();
  // The split falls between the two quarters, at 0 and 0.25. The parent of the part is then
  // wrapped in a loop, which gives a part with others nested inside it.
  ASSERT_TRUE(doc.SplitSinglePart(0.25, single));
  TPartMuz* wrap = doc.WrapPart(single->GetParent(), partMuzLoop);
  ASSERT_NE(wrap, nullptr);
  // None of the three references is the wrapped part itself: a bar of a part inside it, the loop's
  // own left symbol and a nested part. ForgetPart must therefore search everything below the part
  // it is given.
  doc.SelectSymbol(Part()->GetMuzBar());
  doc.SetHotspotSymbol(static_cast<TLoopPartMuz*>(wrap)->GetLeftLoopSymbol());
  doc.SetSelMusTreeItem(single);
  // Forgetting only drops the document's references and deletes nothing, which is why the part and
  // its clef can still be used below.
  doc.ForgetPart(wrap);
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr);
  EXPECT_EQ(doc.GetSelMusTreeItem(), nullptr);

  // A part that is no longer drawn takes the selection with it.
  doc.SelectSymbol(Clef());
  // The document is passed along so that the part, on being switched off with 0, can have it let
  // go of a selection inside.
  single->SetEnablePlayAndDraw(0, &doc);
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
}

}  // namespace
