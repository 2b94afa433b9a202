// The players window on the real main window: a new set, walking, the kind
// pages, editing with its refusals, the structure commands, and the players
// rows of the File menu (open, save, save as, revert, duplicate, close).
#include <QButtonGroup>
#include <QCheckBox>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/ChildPlayers.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "jobs/RuntimeJobs.h"
#include "jobs/RuntimeState.h"
#include "music/unitplay.h"
#include "tests/support/text_room.h"
#include "tests/app/wave_documents_fixture.h"
#include "widgets/ControlText.h"

namespace {

// A set of two players. Strings has two one-players, a factory "Synth" at 80 % and a roll-out
// sampler on "sample"; Brass has one, a repeated wave form on "horn". The tests below count on
// these numbers, names and kinds. The 80 % stands in one place only, and the balance test uses it
// to find where to insert its element.
const char* const oldSet =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE UnitPlay_v9_1 SYSTEM \"UnitPlay_v9_1.dtd\">\r\n\r\n"
    "<UnitPlay>\r\n  <Version>9.1</Version>\r\n"
    "  <CompoundPlayer>\r\n    <NamePlayer>Strings</NamePlayer>\r\n"
    "    <OnePlayer>\r\n      <FreqFactor>1</FreqFactor>\r\n      <FreqUp>0^WHz</FreqUp>\r\n"
    "      <VolumeFactor>80^W%</VolumeFactor>\r\n"
    "      <FactoryPlayer>\r\n        <Factory>Synth</Factory>\r\n      </FactoryPlayer>\r\n    </OnePlayer>\r\n"
    "    <OnePlayer>\r\n      <FreqFactor>2</FreqFactor>\r\n      <FreqUp>5^WHz</FreqUp>\r\n"
    "      <VolumeFactor>100^W%</VolumeFactor>\r\n"
    "      <RollOutSampler>\r\n        <BasicFreq>440^WHz</BasicFreq>\r\n"
    "        <SampleWave>sample</SampleWave>\r\n      </RollOutSampler>\r\n    </OnePlayer>\r\n"
    "  </CompoundPlayer>\r\n"
    "  <CompoundPlayer>\r\n    <NamePlayer>Brass</NamePlayer>\r\n"
    "    <OnePlayer>\r\n      <FreqFactor>1</FreqFactor>\r\n      <FreqUp>0^WHz</FreqUp>\r\n"
    "      <VolumeFactor>50^W%</VolumeFactor>\r\n"
    "      <RepeatWaveForm>\r\n        <SampleWave>horn</SampleWave>\r\n      </RepeatWaveForm>\r\n"
    "    </OnePlayer>\r\n  </CompoundPlayer>\r\n"
    "</UnitPlay>\r\n";

// The helpers drive a players window on the main window that the base fixture provides. NewSet and
// OpenOld make a window and return it through Window(), TypeAndLeave edits a field so that its
// check runs, and WriteText prepares files in the test's folder.
class PlayersWindowTest : public WaveDocumentsTest {
 protected:
  // Finds the first players window in the registry and passes over other kinds, such as a wave
  // window. With two sets open it cannot tell which one is meant, so such tests keep their own
  // pointer or walk the registry. Null means that no players window is open, which some tests
  // check after closing.
  TMDIChildDlgPlayers* Window() {
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children()) {
      if (auto* w = dynamic_cast<TMDIChildDlgPlayers*>(child)) return w;
    }
    return nullptr;
  }
  // Since Window() gives the first match, a set left open from an earlier round could be returned
  // instead of the new one. Tests that call this in a loop therefore close their window at the end
  // of the round.
  TMDIChildDlgPlayers* NewSet() {
    form.FileNewPlayExecute();
    Spin(10);
    return Window();
  }
  TMDIChildDlgPlayers* OpenOld() {
    WriteText(folder + "set.bqy", oldSet);
    form.OpenPlayersFile(folder + "set.bqy");
    Spin(10);
    return Window();
  }
  void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps the \r\n of the texts as they are on every platform. The stream is closed
    // when the function returns, so the whole file is on hand before the form opens it.
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // Types the text (UTF-8) into the control and moves the focus away, as a user leaving the field.
  void TypeAndLeave(QWidget* control, const std::string& text, QWidget* next) {
    // The order follows a user: focus in, replace the text, focus out. The field's check is tied
    // to leaving it, so next has to be a control that can take the focus, otherwise the text would
    // be typed but not judged.
    control->setFocus();
    Spin(5);
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    // For an editable combo box the text goes into its inner line edit. For a control with
    // neither, edit stays null and only the focus moves.
    if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
    if (edit != nullptr) {
      edit->selectAll();
      // Inserting over the selection counts as an edit. setText would not do here: it emits no
      // textEdited signal and resets the line edit's modified flag.
      edit->insert(QString::fromUtf8(text.c_str()));
    }
    next->setFocus();
    Spin(10);
  }
  static std::string Text(QLineEdit* edit) { return edit->text().toStdString(); }
  // Follows the linked list from the first player until GetNext gives null, so the names come in
  // the order of the set. An empty set gives an empty vector.
  static std::vector<std::string> PlayerNames(TUnitPlayers* set) {
    std::vector<std::string> names;
    for (TCompoundPlayer* p = set->GetFirstPlayer(); p != nullptr; p = p->GetNext()) names.push_back(p->GetNamePlayer());
    return names;
  }
};

}  // namespace

TEST_F(PlayersWindowTest, NewPlayersShowsPlayerOneOnTheSimpleOneSamplerPage) {
  TMDIChildDlgPlayers* window = NewSet();
  ASSERT_NE(window, nullptr);
  TUnitPlayers* set = window->GetUnitPlayers();
  EXPECT_EQ(set->GetName(), "Players 1");
  EXPECT_EQ(window->windowTitle().toStdString().rfind("Players 1", 0), 0u);
  EXPECT_EQ(Text(window->editNamePlayer), "Player 1");
  EXPECT_EQ(Text(window->editPlayCount), "1");
  EXPECT_EQ(Text(window->editPlayCursor), "1");
  // The page index and the kind have the same number, and so have the ids of the tab buttons. Many
  // tests below rely on this when they click button(kind).
  EXPECT_EQ(window->pcPlay->currentIndex(), static_cast<int>(notePlayerSimpleSampler));
  EXPECT_TRUE(window->pcPlayTabs->button(notePlayerSimpleSampler)->isChecked());
  EXPECT_EQ(window->lblPlayOutputVolumeFactor->text().toStdString(), "Volume Factor");
  // One player: Delete and both moves are off.
  for (QPushButton* off : {window->btnPlayDelete, window->btnPlayMovePrev, window->btnPlayMoveNext, window->btnPlayFirst,
                           window->btnPlayNext}) {
    EXPECT_FALSE(off->isEnabled());
  }
  EXPECT_TRUE(window->btnPlayInsert->isEnabled());
  EXPECT_EQ(window->width(), 620);
  EXPECT_GE(window->height(), 510);
  // The form is 620 wide, so a limit of 660 leaves the sub-window's frame fewer than 40 pixels.
  EXPECT_LT(window->parentWidget()->width(), 660);  // the sub-window fits the form
  window->grab().save(QString::fromStdString(ScreenshotPath("players_new.png")));
}

// Walking refills the fields from the records. If filling a field were taken for an edit, the set
// would be marked, so the mark is checked both on opening and after the walk.
TEST_F(PlayersWindowTest, AnOpenedSetWalksPlayersAndOnePlayersWithoutMarkingItModified) {
  TMDIChildDlgPlayers* window = OpenOld();
  ASSERT_NE(window, nullptr);
  TUnitPlayers* set = window->GetUnitPlayers();
  EXPECT_FALSE(set->IsModified());
  EXPECT_EQ(Text(window->editNamePlayer), "Strings");
  EXPECT_EQ(Text(window->editPlayCount), "2");
  EXPECT_EQ(Text(window->editSubCount), "2");
  // The first one-player of Strings is the factory one, so the window opens on that page and the
  // volume label takes its longer form.
  EXPECT_EQ(window->pcPlay->currentIndex(), static_cast<int>(notePlayerFactory));
  EXPECT_EQ(window->cboFactory->currentText().toStdString(), "Synth");
  EXPECT_EQ(window->lblPlayOutputVolumeFactor->text().toStdString(), "Output Volume Factor");

  window->btnSubNext->click();
  EXPECT_EQ(Text(window->editSubCursor), "2");
  EXPECT_EQ(window->pcPlay->currentIndex(), static_cast<int>(notePlayerRollOutSampler));
  EXPECT_EQ(window->cboPlayROSSampleWave->currentText().toStdString(), "sample");
  // The cursor is at 2 of 2: there is nothing further to go to, but there is a way back.
  EXPECT_FALSE(window->btnSubNext->isEnabled());
  EXPECT_TRUE(window->btnSubFirst->isEnabled());

  window->btnPlayLast->click();
  EXPECT_EQ(Text(window->editNamePlayer), "Brass");
  EXPECT_EQ(Text(window->editPlayCursor), "2");
  EXPECT_EQ(window->pcPlay->currentIndex(), static_cast<int>(notePlayerRepeatWaveForm));
  window->btnPlayFirst->click();
  EXPECT_EQ(Text(window->editNamePlayer), "Strings");
  EXPECT_FALSE(set->IsModified());
}

TEST_F(PlayersWindowTest, SwitchingTheKindKeepsTheOtherKindsSettings) {
  TMDIChildDlgPlayers* window = NewSet();
  // The wave is typed on the simple sampler page, which a new set opens on. It has to survive the
  // trip to the MIDI page and back, so the record must hold the settings of several kinds side by
  // side, with NotePlayerKind choosing the one in use.
  TypeAndLeave(window->cboPlaySOSSampleWave, "piano", window->editPlayFreqFactor);
  window->pcPlayTabs->button(notePlayerMidi)->click();
  TOnePlayer* one = window->GetUnitPlayers()->GetCurrentOnePlayer();
  EXPECT_EQ(one->GetOnePlayerProps().NotePlayerKind, notePlayerMidi);
  // isVisibleTo asks whether the field would show if the window did, so the answer depends on the
  // page and not on the window being on screen.
  EXPECT_FALSE(window->editPlayFreqUp->isVisibleTo(window));
  window->pcPlayTabs->button(notePlayerSimpleSampler)->click();
  EXPECT_EQ(window->cboPlaySOSSampleWave->currentText().toStdString(), "piano");
  EXPECT_EQ(one->GetSimpleSamplerProps().SampleWave.Name, "piano");
  EXPECT_TRUE(window->GetUnitPlayers()->IsModified());
}

TEST_F(PlayersWindowTest, TheSetIsChangedExactlyWhileItsSaveWouldWriteOtherBytes) {
  TMDIChildDlgPlayers* window = OpenOld();
  TUnitPlayers* set = window->GetUnitPlayers();
  // The kind is read from the set, not written out: it is the factory kind of the first one-player
  // of Strings.
  const std::uint8_t kind = set->GetCurrentOnePlayer()->GetOnePlayerProps().NotePlayerKind;
  window->pcPlayTabs->button(kind)->click();  // the page it shows
  EXPECT_FALSE(set->IsModified());
  window->pcPlayTabs->button(notePlayerMidi)->click();
  EXPECT_TRUE(set->IsModified());
  // The mark goes away although two edits were made. It follows a comparison with the saved state,
  // and is not a flag that stays on after the first change.
  window->pcPlayTabs->button(kind)->click();  // back: the file's own bytes again
  EXPECT_FALSE(set->IsModified());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PlayersWindowTest, RefusedTextsShowOneBoxAndKeepTheValueAndTheMark) {
  // The field is given as a pointer to member because every round opens a new window;
  // window->*c.edit then finds the same field in it.
  struct Case {
    const char* field;
    QLineEdit* TMDIChildDlgPlayers::*edit;
    const char* bad;
    const char* good;
  };
  const Case cases[] = {
      {"Input / Midi Volume", &TMDIChildDlgPlayers::editInputVolume, "loud", "70 %"},
      {"Freq Factor", &TMDIChildDlgPlayers::editPlayFreqFactor, "abc", "2"},
      {"Freq Up", &TMDIChildDlgPlayers::editPlayFreqUp, "x Hz", "10 Hz"},
      {"Output Volume Factor", &TMDIChildDlgPlayers::editPlayOutputVolumeFactor, "?", "40 %"},
      {"Basic Frequency", &TMDIChildDlgPlayers::editPlaySOSBasicFreq, "high", "220 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TMDIChildDlgPlayers* window = NewSet();
    TUnitPlayers* set = window->GetUnitPlayers();
    // A new set has no file yet and so counts as unsaved. Both steps are needed to start from a
    // set without the mark, which the assertion confirms before anything is typed.
    set->ClearModified();
    set->SetFileName(folder + "x.bqy");  // a set with a file: only edits mark it
    ASSERT_FALSE(set->IsModified());
    QLineEdit* edit = window->*c.edit;
    const std::string before = Text(edit);
    boxes.boxes.clear();
    TypeAndLeave(edit, c.bad, window->editNamePlayer);
    // Exactly one box matters here, because a refused field takes the focus back, and a second
    // check on the way would show the message twice.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Input Error");
    EXPECT_NE(boxes.boxes[0].text.find(c.field), std::string::npos) << boxes.boxes[0].text;
    EXPECT_FALSE(set->IsModified());
    // The focus was sent to the name field; after the refusal it must be back in the field with
    // the bad text.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The stored value stayed, and a refresh leaves the text as typed.
    window->Refresh();
    EXPECT_FALSE(set->IsModified());
    EXPECT_EQ(Text(edit), c.bad);

    boxes.boxes.clear();
    TypeAndLeave(edit, c.good, window->editNamePlayer);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(set->IsModified());
    window->Refresh();
    // The refresh fills the field from the stored value, so a text unlike the first one shows that
    // the good value was really stored.
    EXPECT_NE(Text(edit), before);
    // The text taken before the edits is typed in again. As the value is then the saved one, the
    // mark must go, just as when a kind is switched back.
    TypeAndLeave(edit, before, window->editNamePlayer);  // the value it had
    EXPECT_FALSE(set->IsModified());
    // The flag lets the window close without the question about unsaved changes. It has to be gone
    // before the next round, where NewSet looks for the first players window.
    window->CloseWithoutQuestion = 1;
    form.MdiArea->closeAllSubWindows();
    Spin(5);
  }
}

TEST_F(PlayersWindowTest, NamePlayerRefusesTheNameOfAnotherPlayerAndAnEmptyName) {
  TMDIChildDlgPlayers* window = OpenOld();
  TUnitPlayers* set = window->GetUnitPlayers();
  // Strings is current and Brass is the second player of the set, so this name is taken by another
  // player.
  TypeAndLeave(window->editNamePlayer, "Brass", window->editInputVolume);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "In Name Player: Name already exists in the set of Players.");
  EXPECT_EQ(boxes.boxes[0].caption, "Input Error");
  EXPECT_EQ(set->GetCurrentPlayer()->GetNamePlayer(), "Strings");
  TypeAndLeave(window->editNamePlayer, "", window->editInputVolume);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "In Name Player: Field should not be empty.");
  TypeAndLeave(window->editNamePlayer, "Strings", window->editInputVolume);  // its own name
  TypeAndLeave(window->editNamePlayer, "Violins", window->editInputVolume);
  // The count is still 2 from the refusals above: typing the player's own name is no clash, and
  // Violins is free.
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(set->GetCurrentPlayer()->GetNamePlayer(), "Violins");
}

TEST_F(PlayersWindowTest, MidiProgramAboveTheTableIsRefusedAndTheBoxesShowTheStoredOne) {
  TMDIChildDlgPlayers* window = NewSet();
  window->pcPlayTabs->button(notePlayerMidi)->click();
  TypeAndLeave(window->editMidiProgramNumber, "10", window->editPlayFreqFactor);
  // The group and the entry come from dividing by 8: program 10 is 8 * 1 + 2, so group 1 and entry
  // 2.
  EXPECT_EQ(window->cboMidiProgramGroup->currentIndex(), 1);
  EXPECT_EQ(window->cboMidiProgram->currentIndex(), 2);
  TypeAndLeave(window->editMidiProgramNumber, "128", window->editPlayFreqFactor);
  // 127 is the highest program, so 128 is the first one refused. The stored 10 stays, and the
  // combo boxes must go on showing it and not the refused text.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "In Midi Program Number: Maximum Value is 127.");
  EXPECT_EQ(window->GetUnitPlayers()->GetCurrentOnePlayer()->GetMidiPlayerProps().MidiProgram.GetValue(), 10);
  EXPECT_EQ(window->cboMidiProgram->currentIndex(), 2);
  window->cboMidiProgramGroup->setCurrentIndex(15);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
  // signal is sent by hand. Picking group 15 selects its first entry: 15 * 8 = 120, not 122,
  // although entry 2 was shown before.
  emit window->cboMidiProgramGroup->activated(15);
  EXPECT_EQ(window->GetUnitPlayers()->GetCurrentOnePlayer()->GetMidiPlayerProps().MidiProgram.GetValue(), 120);
  window->cboMidiProgram->setCurrentIndex(7);
  emit window->cboMidiProgram->activated(7);
  // Entry 7 of group 15 gives 15 * 8 + 7 = 127, the top of the range.
  EXPECT_EQ(window->GetUnitPlayers()->GetCurrentOnePlayer()->GetMidiPlayerProps().MidiProgram.GetValue(), 127);
}

TEST_F(PlayersWindowTest, TypingABalanceSwitchesBalanceOnWithVolumeAndNoTimeDifference) {
  TMDIChildDlgPlayers* window = NewSet();
  TOnePlayer* one = window->GetUnitPlayers()->GetCurrentOnePlayer();
  window->editPlayBalance->setFocus();
  // The checks follow at once, with no change of focus and no spin, so balance has to switch on
  // while the user is typing and not when the field is left.
  window->editPlayBalance->insert("1");
  EXPECT_EQ(one->GetOnePlayerProps().Balance, 1);
  EXPECT_EQ(one->GetOnePlayerProps().VolDiff, 1);
  EXPECT_EQ(one->GetOnePlayerProps().TimeDiff, 0);
  EXPECT_TRUE(window->chkPlayBalance->isChecked());
  EXPECT_TRUE(window->rgrPlayBalVolDiffItems->button(1)->isChecked());
  window->chkPlayBalance->click();  // off: stored values stay
  EXPECT_EQ(one->GetOnePlayerProps().Balance, 0);
  EXPECT_EQ(one->GetOnePlayerProps().VolDiff, 1);
  EXPECT_TRUE(Text(window->editPlayBalance).empty());
  window->chkPlayBalance->click();
  // The field shows the stored factor and not the 1 typed above. Clicking the box from code moves
  // no focus, so the typed text was not entered by leaving the field.
  EXPECT_EQ(Text(window->editPlayBalance), "0 '");
  window->grab().save(QString::fromStdString(ScreenshotPath("players_balance_on.png")));
}

// Balance unticked keeps its factor and its differences; ticked again they
// come back, in the window and in what the set writes: it is no longer marked.
TEST_F(PlayersWindowTest, BalanceTickedAgainBringsBackItsFactorAndDifferences) {
  std::string text = oldSet;
  const std::string volume = "<VolumeFactor>80^W%</VolumeFactor>\r\n";
  // The balance element goes right behind the volume of the first one-player of Strings, which is
  // the one shown when the file opens.
  text.replace(text.find(volume), volume.size(),
               volume + "      <Balance>\r\n        <BalanceFactor>-0.25</BalanceFactor>\r\n"
                        "        <TimeDiff />\r\n        <VolDiffFilter />\r\n      </Balance>\r\n");
  WriteText(folder + "balanced.bqy", text);
  ASSERT_NE(form.OpenPlayersFile(folder + "balanced.bqy"), nullptr);
  Spin(10);
  TMDIChildDlgPlayers* window = Window();
  ASSERT_NE(window, nullptr);
  TUnitPlayers* set = window->GetUnitPlayers();
  // The four controls go on and off together. Button 2 of the group is the filter difference that
  // the file names, and the factor field is empty while balance is off.
  const auto shows = [&](bool on) {
    EXPECT_EQ(window->chkPlayBalance->isChecked(), on);
    EXPECT_EQ(window->chkPlayBalTimeDiff->isChecked(), on);
    EXPECT_EQ(window->rgrPlayBalVolDiffItems->button(2)->isChecked(), on);
    EXPECT_EQ(Text(window->editPlayBalance).empty(), !on);
  };
  shows(true);
  // The shown factor is taken from the window and compared later, so the test does not depend on
  // how -0.25 is displayed.
  const std::string shown = Text(window->editPlayBalance);
  ASSERT_FALSE(set->IsModified());
  window->chkPlayBalance->click();
  shows(false);
  EXPECT_TRUE(set->IsModified());
  // Ticked again: the box, the time difference or a volume difference.
  for (QAbstractButton* on : {static_cast<QAbstractButton*>(window->chkPlayBalance),
                              static_cast<QAbstractButton*>(window->chkPlayBalTimeDiff),
                              window->rgrPlayBalVolDiffItems->button(2)}) {
    SCOPED_TRACE(on->text().toStdString());
    on->click();
    shows(true);
    EXPECT_EQ(Text(window->editPlayBalance), shown);
    EXPECT_FALSE(set->IsModified());
    // Balance is switched off again so that the next of the three buttons also starts from the off
    // state.
    window->chkPlayBalance->click();
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PlayersWindowTest, StructureButtonsShowTheListTheirCommandsLeave) {
  // A case walks to a player, presses one button and tells the count, the cursor and the current
  // name that must follow.
  struct Case {
    int walkTo;  // 1-based player made current first
    QPushButton* TMDIChildDlgPlayers::*button;
    const char* count;
    const char* cursor;
    std::string current;
  };
  // Three players A, B, C; "Player n" is the new default one.
  const Case cases[] = {
      {1, &TMDIChildDlgPlayers::btnPlayInsert, "4", "1", "Player 1"},
      {2, &TMDIChildDlgPlayers::btnPlayInsert, "4", "2", "Player 1"},
      {2, &TMDIChildDlgPlayers::btnPlayAppend, "4", "3", "Player 1"},
      {1, &TMDIChildDlgPlayers::btnPlayDelete, "2", "1", "B"},
      {3, &TMDIChildDlgPlayers::btnPlayDelete, "2", "2", "B"},
      {2, &TMDIChildDlgPlayers::btnPlayMovePrev, "3", "1", "B"},
      {2, &TMDIChildDlgPlayers::btnPlayMoveNext, "3", "3", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    TMDIChildDlgPlayers* window = NewSet();
    TUnitPlayers* set = window->GetUnitPlayers();
    // The names are set on the records directly, past the checks of the name field. Append makes
    // the new player current, so GetCurrentPlayer is the one to rename. As no player is called
    // "Player 1" any more, the one a case adds gets that name.
    set->GetFirstPlayer()->SetNamePlayer("A");
    window->btnPlayAppend->click();
    set->GetCurrentPlayer()->SetNamePlayer("B");
    window->btnPlayAppend->click();
    set->GetCurrentPlayer()->SetNamePlayer("C");
    window->btnPlayFirst->click();
    // The walk starts at the first player, so walkTo 3 means two clicks and walkTo 1 means none.
    for (int i = 1; i < c.walkTo; ++i) window->btnPlayNext->click();
    (window->*c.button)->click();
    // At B, Insert puts the new player in B's place (cursor 2) and Append behind it (cursor 3).
    // Deleting A makes B current at 1; deleting C, the last, falls back to B at 2. A moved player
    // stays current at its new place.
    EXPECT_EQ(Text(window->editNamePlayer), c.current);
    EXPECT_EQ(Text(window->editPlayCount), c.count);
    EXPECT_EQ(Text(window->editPlayCursor), c.cursor);
    window->CloseWithoutQuestion = 1;
    form.MdiArea->closeAllSubWindows();
    Spin(5);
  }
}

// The steps build on one another in a single window, so their order matters. From 2 one-players
// with the cursor at 1, Append gives 3 with the cursor at 2. Deleting at the end moves the cursor
// back, from 3 of 3 to 2 of 2, while deleting at the front leaves it at 1.
TEST_F(PlayersWindowTest, OnePlayerButtonsShowTheListTheirCommandsLeave) {
  TMDIChildDlgPlayers* window = NewSet();
  // A new player holds a sampler and a MIDI one-player; the sampler is current.
  struct Step {
    QPushButton* TMDIChildDlgPlayers::*button;
    const char* count;
    const char* cursor;
  };
  const Step steps[] = {
      {&TMDIChildDlgPlayers::btnSubAppend, "3", "2"},  {&TMDIChildDlgPlayers::btnSubMovePrev, "3", "1"},
      {&TMDIChildDlgPlayers::btnSubMoveNext, "3", "2"}, {&TMDIChildDlgPlayers::btnSubLast, "3", "3"},
      {&TMDIChildDlgPlayers::btnSubDelete, "2", "2"},   {&TMDIChildDlgPlayers::btnSubInsert, "3", "2"},
      {&TMDIChildDlgPlayers::btnSubFirst, "3", "1"},    {&TMDIChildDlgPlayers::btnSubDelete, "2", "1"},
      {&TMDIChildDlgPlayers::btnSubDelete, "1", "1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(&step - steps);
    (window->*step.button)->click();
    EXPECT_EQ(Text(window->editSubCount), step.count);
    EXPECT_EQ(Text(window->editSubCursor), step.cursor);
  }
  // One one-player is left, and a player must keep at least that one.
  EXPECT_FALSE(window->btnSubDelete->isEnabled());
  EXPECT_TRUE(window->GetUnitPlayers()->IsModified());
}

// Each box of a name takes its text as the players file reads it back,
// where it is typed: a Sample Wave without what stands at its ends of
// blanks and control characters, the name of a player, a factory, a player
// set or a player in it as typed, blanks and all; a text the file would not
// keep so (empty, of nothing but blanks for a wave, of control characters
// alone, with one at an end of a name) is refused with the box that names
// the field, and the name stays. The box shows the name kept; saved, the set
// opens with it, and saved with File Save As, the window shows it again.
TEST_F(PlayersWindowTest, NameBoxesTakeTheTextTheirFileReadsBack) {
  // Each row tells how to reach a name in two ways: box finds the control in a window, and name
  // reads the record from a set. Because name takes a set and not a window, it also works on a set
  // read back from the file without any window.
  const struct {
    const char* field;  // as its box names it
    std::uint8_t kind;  // the page it stands on
    bool wave;
    QWidget* (*box)(TMDIChildDlgPlayers&);
    const std::string& (*name)(const TUnitPlayers&);
  } fields[] = {
      {"Sample Wave", notePlayerSimpleSampler, true, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlaySOSSampleWave; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().SimpleSamplerProps.SampleWave.Name;
       }},
      {"Sample Wave", notePlayerResonantSampler, true, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayRSSampleWave; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ResonantSamplerProps.SampleWave.Name;
       }},
      {"Sample Wave", notePlayerRepeatWaveForm, true, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayRWFSampleWave; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().RepeatWaveFormProps.SampleWave.Name;
       }},
      {"Sample Wave", notePlayerRollOutSampler, true, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayROSSampleWave; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().RollOutSamplerProps.SampleWave.Name;
       }},
      {"Sample Wave", notePlayerRollOutWaveForm, true,
       [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayROWFSampleWave; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().RollOutWaveFormProps.SampleWave.Name;
       }},
      {"Name Player", notePlayerMidi, false, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.editNamePlayer; },
       [](const TUnitPlayers& set) -> const std::string& { return set.GetCurrentPlayer()->GetNamePlayer(); }},
      {"Name Factory", notePlayerFactory, false, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboFactory; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().FactoryPlayerProps.Factory;
       }},
      {"Name Player Set", notePlayerReference, false, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayerSet; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ReferencePlayerProps.PlayerSet;
       }},
      {"Name Player", notePlayerReference, false, [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayer; },
       [](const TUnitPlayers& set) -> const std::string& {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ReferencePlayerProps.Player;
       }},
  };
  const std::string empty = "Field should not be empty.";
  const std::string alone = "The text cannot be saved: it holds only control characters, which a file cannot keep.";
  const std::string atAnEnd =
      "The text cannot be saved: it begins or ends with a control character, which a file cannot keep.";
  const std::string latin1 =
      "The text holds the character U+20AC, which a document cannot store: documents hold only the characters of "
      "ISO-8859-1 (Latin-1).";
  // What a Sample Wave and what a name keep of the text typed (null: refused, with that box).
  const struct {
    const char* typed;
    const char* wave;
    const std::string* waveRefusal;
    const char* name;
    const std::string* nameRefusal;
  } texts[] = {
      {" piano", "piano", nullptr, " piano", nullptr},
      {"piano ", "piano", nullptr, "piano ", nullptr},
      {"\tflute\t", "flute", nullptr, "\tflute\t", nullptr},
      {"   ", nullptr, &empty, "   ", nullptr},
      {"", nullptr, &empty, nullptr, &empty},
      {"\x1b", nullptr, &empty, nullptr, &alone},
      {"\x01\x02", nullptr, &empty, nullptr, &alone},
      {"\x01x", "x", nullptr, nullptr, &atAnEnd},
      {"x\x7f\x1f", "x\x7f", nullptr, nullptr, &atAnEnd},
      {"a\x01" "b", "a\x01" "b", nullptr, "a\x01" "b", nullptr},
      {"x\u20ac", nullptr, &latin1, nullptr, &latin1},
      {"a  b", "a  b", nullptr, "a  b", nullptr},
  };
  int saved = 0;
  for (const auto& f : fields) {
    SCOPED_TRACE(std::string(f.field) + " of kind " + std::to_string(f.kind));
    TMDIChildDlgPlayers* window = NewSet();
    TUnitPlayers* set = window->GetUnitPlayers();
    window->pcPlayTabs->button(f.kind)->click();
    // A reference names its player, as its file needs.
    if (f.kind == notePlayerReference) TypeAndLeave(window->cboPlayer, "Lead", window->editPlayFreqFactor);
    QWidget* box = f.box(*window);
    for (const auto& t : texts) {
      SCOPED_TRACE(::testing::PrintToString(std::string(t.typed)));
      // A wave name and the other names follow different rules, so the row's flag picks the
      // column. " piano" becomes "piano" as a wave but keeps its blank as a player name.
      const char* kept = f.wave ? t.wave : t.name;
      const std::string before = f.name(*set);
      boxes.boxes.clear();
      TypeAndLeave(box, t.typed, window->editPlayFreqFactor);
      if (kept == nullptr) {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Input Error");
        // The message is the field's name followed by the reason, so for an empty wave it reads
        // "In Sample Wave: Field should not be empty."
        EXPECT_EQ(boxes.boxes[0].text, "In " + std::string(f.field) + ": " + *(f.wave ? t.waveRefusal : t.nameRefusal));
        EXPECT_EQ(f.name(*set), before);
        EXPECT_EQ(TypedText(box).toStdString(), QString::fromUtf8(t.typed).toStdString()) << "the text as typed";
        // The last accepted name is typed back so that the next text starts from a field in order.
        // It is not empty at this point, because the table begins with texts that both columns
        // accept.
        TypeAndLeave(box, before, window->editPlayFreqFactor);
        continue;
      }
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
      EXPECT_EQ(f.name(*set), kept);
      EXPECT_EQ(TypedText(box).toLatin1().toStdString(), kept);
      // Saved, the set opens with the name.
      const std::string path = folder + "kept" + std::to_string(++saved) + ".bqy";
      ASSERT_TRUE(set->SaveToFile(path));
      // A separate set reads the file, so the comparison is with the written bytes and not with
      // what the open window still has in memory.
      TUnitPlayers again("", path);
      std::string error;
      ASSERT_TRUE(again.LoadFromFile(error)) << error;
      // The name readers go through the current player, so one has to be chosen before they can be
      // used on the loaded set.
      again.SetCurrentPlayer(again.GetFirstPlayer());
      EXPECT_EQ(f.name(again), kept);
    }
    // The last text of the table is taken by both columns, so the name that goes through Save As
    // is "a  b" with its two inner blanks.
    const std::string name = f.name(*set);
    const std::string path = folder + "names" + std::to_string(++saved) + ".bqy";
    Choose({path});
    ASSERT_TRUE(form.SavePlayersDocumentAs(set));
    // The window is closed so that the name checked below comes from the file. After this, window
    // and set are no longer valid, which is why the window is looked up again.
    window->CloseWithoutQuestion = 1;
    form.MdiArea->closeAllSubWindows();
    Spin(5);
    ASSERT_NE(form.OpenPlayersFile(path), nullptr);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f.name(*window->GetUnitPlayers()), name);
    EXPECT_EQ(TypedText(f.box(*window)).toLatin1().toStdString(), name);
    window->CloseWithoutQuestion = 1;
    form.MdiArea->closeAllSubWindows();
    Spin(5);
  }
}

// A value's box takes its text by the rule its file reads the value by:
// a text just outside the value's domain is refused where it is typed,
// with the box that names the field, and the value stays; one at its edge
// is taken, and the set saved opens with it.
TEST_F(PlayersWindowTest, ValuesTakeTheDomainTheirFileReadsThemBy) {
  // Each row pairs a value at the edge of the domain with one just outside. The resonant factor
  // has two rows, one for each end: 100 % against 1.01 and 0 against -1 %. The basic frequency is
  // given as a time here, where 0 s is refused.
  const struct {
    const char* field;
    std::uint8_t kind;
    QLineEdit* TMDIChildDlgPlayers::*edit;
    const char* inside;
    const char* outside;
    std::string (*stored)(const TUnitPlayers&);
  } fields[] = {
      {"Input / Midi Volume", notePlayerMidi, &TMDIChildDlgPlayers::editInputVolume, "0 %", "-1 %",
       [](const TUnitPlayers& set) { return set.GetCurrentPlayer()->GetInputVolumeFactor().StoredText(); }},
      {"Input Volume Factor", notePlayerFactory, &TMDIChildDlgPlayers::editPlayFactInputVolumeFactor, "0", "-0.5",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().FactoryPlayerProps.InputVolumeFactor.StoredText();
       }},
      {"Input Volume Factor", notePlayerReference, &TMDIChildDlgPlayers::editPlayRefInputVolumeFactor, "0 %", "-1",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ReferencePlayerProps.InputVolumeFactor.StoredText();
       }},
      {"Resonant Factor", notePlayerResonantSampler, &TMDIChildDlgPlayers::editPlayRSResonantFactor, "100 %", "1.01",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ResonantSamplerProps.ResFactor.StoredText();
       }},
      {"Resonant Factor", notePlayerResonantSampler, &TMDIChildDlgPlayers::editPlayRSResonantFactor, "0", "-1 %",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().ResonantSamplerProps.ResFactor.StoredText();
       }},
      {"Basic Frequency", notePlayerRollOutSampler, &TMDIChildDlgPlayers::editPlayROSBasicFreq, "0.001 s", "0 s",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().RollOutSamplerProps.BasicFreq.StoredText();
       }},
      {"Midi Program Number", notePlayerMidi, &TMDIChildDlgPlayers::editMidiProgramNumber, "0", "-1",
       [](const TUnitPlayers& set) {
         return set.GetCurrentOnePlayer()->GetOnePlayerProps().MidiPlayerProps.MidiProgram.StoredText();
       }},
  };
  int saved = 0;
  for (const auto& f : fields) {
    SCOPED_TRACE(std::string(f.field) + " of kind " + std::to_string(f.kind));
    TMDIChildDlgPlayers* window = NewSet();
    TUnitPlayers* set = window->GetUnitPlayers();
    window->pcPlayTabs->button(f.kind)->click();
    if (f.kind == notePlayerReference) TypeAndLeave(window->cboPlayer, "Lead", window->editPlayFreqFactor);
    QLineEdit* edit = window->*f.edit;
    const std::string before = f.stored(*set);
    boxes.boxes.clear();
    TypeAndLeave(edit, f.outside, window->editPlayFreqFactor);
    // One refusal must show one box. Only the start of its text is compared below, since the
    // reason differs from field to field.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Input Error");
    EXPECT_EQ(boxes.boxes[0].text.rfind("In " + std::string(f.field) + ": ", 0), 0u) << boxes.boxes[0].text;
    EXPECT_EQ(f.stored(*set), before);
    EXPECT_EQ(Text(edit), f.outside);

    boxes.boxes.clear();
    TypeAndLeave(edit, f.inside, window->editPlayFreqFactor);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    // The loaded value is compared with what the set stored and not with the typed text, because
    // the two may be written differently.
    const std::string kept = f.stored(*set);
    const std::string path = folder + "values" + std::to_string(++saved) + ".bqy";
    ASSERT_TRUE(set->SaveToFile(path));
    TUnitPlayers again("", path);
    std::string error;
    ASSERT_TRUE(again.LoadFromFile(error)) << error;
    EXPECT_EQ(f.stored(again), kept);
    window->CloseWithoutQuestion = 1;
    form.MdiArea->closeAllSubWindows();
    Spin(5);
  }
}

// A players window opened while a wave window is active takes the area the
// players' own toolbars leave, and shows its whole form; in a main window
// too low for it, it stays inside the area and its form scrolls to every
// control.
TEST_F(PlayersWindowTest, TheWindowFitsItsAreaOrItsFormScrolls) {
  // The wave window comes first and is active when the players window opens, so the area changes
  // with the toolbars at that very moment.
  ASSERT_NE(form.OpenWaveDocument(0, WriteWave("a.wav", 1, 1000), ""), nullptr);
  Spin(20);
  TMDIChildDlgPlayers* window = NewSet();
  ASSERT_NE(window, nullptr);
  Spin(20);
  auto* scroll = window->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GE(window->height(), 510);
  // A scroll bar with a maximum of 0 has nowhere to go, so nothing of the form is cut off in
  // height.
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the whole form shows";
  EXPECT_LE(window->parentWidget()->geometry().bottom(), form.MdiArea->viewport()->height());
  window->CloseWithoutQuestion = 1;
  form.MdiArea->closeAllSubWindows();
  Spin(5);

  // A main window of 450 is lower than the 510 the form asks for, so the form cannot fit even
  // without toolbars.
  form.resize(1000, 450);
  Spin(20);
  window = NewSet();
  ASSERT_NE(window, nullptr);
  Spin(20);
  scroll = window->findChild<QScrollArea*>();
  EXPECT_LE(window->parentWidget()->geometry().bottom(), form.MdiArea->viewport()->height());
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  for (QWidget* last : {static_cast<QWidget*>(window->btnPlayMoveNext), static_cast<QWidget*>(window->editInputVolume)}) {
    scroll->ensureWidgetVisible(last);
    Spin(5);
    // It is enough here that some part of the control shows. The check on the restored window
    // further down is stricter and wants the whole control.
    EXPECT_FALSE(last->visibleRegion().isEmpty());
  }
  window->grab().save(QString::fromStdString(ScreenshotPath("players_low_main_window.png")));
  window->CloseWithoutQuestion = 1;
  form.MdiArea->closeAllSubWindows();
  Spin(5);

  // Stored by a project at 300 by 200 pixels and restored so: its form
  // scrolls both ways, and every control can be scrolled into view.
  form.resize(1000, 700);
  Choose({folder + "small.bqp"});
  Trigger(act_ProjectNew);
  window = NewSet();
  ASSERT_NE(window, nullptr);
  // The size is set by hand so that the project stores it. It is far below the form's 620 by 510,
  // so scrolling is needed in both directions.
  window->parentWidget()->setGeometry(10, 10, 300, 200);
  Spin(10);
  Trigger(act_ProjectSave);
  Trigger(act_ProjectClose);
  Spin(10);
  // The old window must really be gone, or the lookup after opening the project could find it
  // instead of the restored one.
  ASSERT_EQ(Window(), nullptr);
  Choose({folder + "small.bqp"});
  Trigger(act_ProjectOpen);
  Spin(20);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parentWidget()->size(), QSize(300, 200));
  scroll = window->findChild<QScrollArea*>();
  EXPECT_LE(window->geometry().right(), window->parentWidget()->rect().right()) << "the form lies inside its window";
  EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  for (QWidget* far : {static_cast<QWidget*>(window->btnPlayMoveNext), static_cast<QWidget*>(window->btnSubMoveNext),
                       static_cast<QWidget*>(window->chkPlayBalTimeDiff)}) {
    scroll->ensureWidgetVisible(far);
    Spin(5);
    const QRect shown = far->visibleRegion().boundingRect();
    // The visible part has the full size of the control only if no edge of it is cut off.
    EXPECT_EQ(shown.size(), far->size()) << far->objectName().toStdString();
  }
  window->parentWidget()->grab().save(QString::fromStdString(ScreenshotPath("players_restored_small.png")));
  Trigger(act_ProjectClose);
}

TEST_F(PlayersWindowTest, SaveReopenAndRevert) {
  TMDIChildDlgPlayers* window = NewSet();
  TypeAndLeave(window->editNamePlayer, "Lead", window->editInputVolume);
  // The set has no file yet, so saving asks for one. The answer has to be ready before the call,
  // because the file dialog is answered from what Choose was given.
  Choose({folder + "lead.bqy"});
  EXPECT_TRUE(form.SavePlayersDocument(window->GetUnitPlayers()));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].spec.Title, "Save Players");
  EXPECT_EQ(fileDialogs[0].spec.DefaultExt, "bqy");
  EXPECT_FALSE(window->GetUnitPlayers()->IsModified());
  EXPECT_NE(ReadFile(folder + "lead.bqy").find("<NamePlayer>Lead</NamePlayer>"), std::string::npos);

  TypeAndLeave(window->editNamePlayer, "Changed", window->editInputVolume);
  // Reverting reads the file again, so the typed name is replaced by the saved Lead and the mark
  // goes.
  EXPECT_TRUE(form.RevertPlayersDocument(window->GetUnitPlayers()));
  EXPECT_EQ(Text(window->editNamePlayer), "Lead");
  EXPECT_FALSE(window->GetUnitPlayers()->IsModified());

  // A file that went bad: the window keeps the set it shows.
  WriteText(folder + "lead.bqy", "<UnitPlay>");
  TypeAndLeave(window->editNamePlayer, "Kept", window->editInputVolume);
  // The set is asked for again after the first revert, so that the comparison below starts from
  // the one the window holds now. The failed revert must leave this very object in place, with the
  // unsaved name Kept.
  TUnitPlayers* before = window->GetUnitPlayers();
  EXPECT_FALSE(form.RevertPlayersDocument(before));
  EXPECT_EQ(window->GetUnitPlayers(), before);
  EXPECT_EQ(before->GetCurrentPlayer()->GetNamePlayer(), "Kept");
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().caption, "File Error");
}

TEST_F(PlayersWindowTest, ABadFileOpensNothingAndShowsItsBox) {
  // The root element is not closed, so reading fails. No window may appear for it, not even an
  // empty one.
  WriteText(folder + "bad.bqy", "<UnitPlay>\r\n");
  EXPECT_EQ(form.OpenPlayersFile(folder + "bad.bqy"), nullptr);
  EXPECT_EQ(Window(), nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");
  EXPECT_EQ(boxes.boxes[0].text.rfind("Cannot read file \"" + folder + "bad.bqy\": ", 0), 0u) << boxes.boxes[0].text;
}

TEST_F(PlayersWindowTest, DuplicateCopiesThePlayersUnderACopyName) {
  TMDIChildDlgPlayers* window = OpenOld();
  ASSERT_NE(window, nullptr);
  Trigger(act_DuplicatePlay);  // the action rules offer it for an active players window
  Spin(10);
  // Window() would give just one of the two sets, so the registry is walked. The original comes
  // first and its copy second.
  std::vector<TUnitPlayers*> sets;
  for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children()) {
    if (auto* w = dynamic_cast<TMDIChildDlgPlayers*>(child)) sets.push_back(w->GetUnitPlayers());
  }
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[1]->GetName(), "Copy 1 of " + sets[0]->GetName());
  EXPECT_EQ(PlayerNames(sets[1]), (std::vector<std::string>{"Strings", "Brass"}));
}

TEST_F(PlayersWindowTest, CloseAsksAndYesClosesOnlyAfterARealSave) {
  TMDIChildDlgPlayers* window = NewSet();
  // Yes, and the save dialog cancelled: the window stays.
  questions.Answer({TQuestionAnswer::yes});
  // The close query says whether the window may close. Yes alone is not enough: a save that did
  // not happen has to count as a refusal.
  EXPECT_FALSE(window->FormCloseQuery());
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  // Yes, and a write into a folder that is not there fails: it stays too.
  std::filesystem::create_directories(folder + "taken.bqy");  // a folder where the file should go
  window->GetUnitPlayers()->SetFileName(folder + "taken.bqy");
  window->GetUnitPlayers()->SetModified();
  EXPECT_FALSE(window->FormCloseQuery());
  // The mark must survive the failed write, otherwise the next attempt to close would lose the
  // changes without asking.
  EXPECT_TRUE(window->GetUnitPlayers()->IsModified());
  EXPECT_EQ(questions.questions.size(), 2u);
  // No closes.
  questions.Answer({TQuestionAnswer::no});
  EXPECT_TRUE(window->FormCloseQuery());
  // The query was answered but the window itself is still open, so the flag keeps the question
  // from coming up again when the test is torn down.
  window->CloseWithoutQuestion = 1;
}

namespace {

// A job that runs until the test lets it end.
class HeldJob : public TWaveJobDocument {
 public:
  // Runs on the worker thread and reports through running that it has begun, then waits in short
  // sleeps for released. The test has to set released, or the worker would not end. Both flags are
  // atomic because two threads use them.
  void RunJobWorker(ThreadJobKind) override {
    running = true;
    while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void InstallJobResult() override {}
  std::atomic<bool> running{false}, released{false};
};

void SpinWhile(const std::function<bool()>& condition) {
  SpinUntil([&] { return !condition(); });
}

}  // namespace

TEST_F(PlayersWindowTest, ARunningJobDisablesEditingButNotWalkingAndTheWindowStays) {
  TMDIChildDlgPlayers* window = OpenOld();
  HeldJob job;
  ASSERT_TRUE(RuntimeEngine().RunWaveJob(&job, waveJobVolume));
  // Two things are awaited: that the worker has begun, and that the window has taken notice and
  // switched its fields off. Checking earlier could catch the window still in its old state.
  SpinWhile([&] { return !job.running || window->editNamePlayer->isEnabled(); });
  for (QWidget* off : std::initializer_list<QWidget*>{window->editNamePlayer, window->editInputVolume,
                                                      window->editPlayFreqFactor, window->btnPlayInsert,
                                                      window->btnPlayAppend, window->btnSubDelete, window->pcPlay}) {
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
  }
  EXPECT_EQ(Text(window->editNamePlayer), "Strings");  // texts kept
  EXPECT_TRUE(window->btnPlayNext->isEnabled());
  // Walking changes no data, so it stays possible during the job and must still fill the fields
  // with the next player.
  window->btnPlayNext->click();
  EXPECT_EQ(Text(window->editNamePlayer), "Brass");
  window->grab().save(QString::fromStdString(ScreenshotPath("players_job_running.png")));
  EXPECT_FALSE(window->FormCloseQuery());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().caption, "Unable to close Players Window.");
  EXPECT_EQ(boxes.boxes.back().text, "You cannot close this Window, because a proces is now running.");

  job.released = true;
  // The job is a local object, so the test must not go on to its end before the engine is done
  // with it. The second condition waits for the window to switch its fields on again.
  SpinWhile([&] { return form.GetRuntimeEngine()->JobPending() || !window->editNamePlayer->isEnabled(); });
  EXPECT_TRUE(window->editNamePlayer->isEnabled());
  EXPECT_TRUE(window->btnPlayInsert->isEnabled());
  RuntimeEngine().ResetFinished();
}

TEST_F(PlayersWindowTest, EveryKindPageShowsItsFieldsAndLabels) {
  TMDIChildDlgPlayers* window = NewSet();
  // The names stand in the order of the kinds and are used for the picture files.
  const char* names[8] = {"factory", "midi", "reference", "simple_one_sampler",
                          "resonant_sampler", "repeat_wave_form", "roll_out_sampler", "roll_out_wave_form"};
  for (int kind = 0; kind < 8; ++kind) {
    SCOPED_TRACE(kind);
    window->pcPlayTabs->button(kind)->click();
    Spin(5);
    EXPECT_EQ(window->pcPlay->currentIndex(), kind);
    EXPECT_EQ(window->GetUnitPlayers()->GetCurrentOnePlayer()->GetOnePlayerProps().NotePlayerKind, kind);
    // These two kinds have an input volume factor of their own on their pages, so the common field
    // is told apart as the output one.
    const bool output = kind == notePlayerFactory || kind == notePlayerReference;
    EXPECT_EQ(window->lblPlayOutputVolumeFactor->text().toStdString(),
              output ? "Output Volume Factor" : "Volume Factor");
    EXPECT_EQ(window->editPlayFreqUp->isVisibleTo(window), kind != notePlayerMidi);
    // Every label, button and field holds its text whole at the font in use.
    EXPECT_TRUE(TextsWiderThanTheirRoom(window).empty()) << Describe(TextsWiderThanTheirRoom(window));
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.width(), 620);
    ASSERT_TRUE(shot.save(QString::fromStdString(ScreenshotPath(std::string("players_page_") + names[kind] + ".png"))));
  }
  // The one-player row with its buttons, to look at.
  const QRect row = window->btnSubFirst->geometry().united(window->btnSubMoveNext->geometry()).adjusted(-4, -4, 4, 4);
  // The row's rectangle is in the coordinates of the buttons' parent, while grab counts from the
  // window's corner. The parent's origin, mapped to the window, is the shift between them.
  const QPoint at = window->btnSubFirst->parentWidget()->mapTo(window, QPoint(0, 0));
  ASSERT_TRUE(window->grab(row.translated(at)).save(QString::fromStdString(ScreenshotPath("players_row.png"))));
  // The reference page names this set, which the new player's reference record holds.
  window->pcPlayTabs->button(notePlayerReference)->click();
  EXPECT_EQ(window->cboPlayerSet->currentText().toStdString(), "Players 1");
}

TEST_F(PlayersWindowTest, GoToSelectsThePlayerAndBringsItsWindowToTheFront) {
  TMDIChildDlgPlayers* window = OpenOld();
  TUnitPlayers* set = window->GetUnitPlayers();
  // A second set is opened to cover the first. The expectation below makes sure of that, since
  // otherwise bringing the player to the front would prove nothing.
  form.FileNewPlayExecute();
  Spin(10);
  EXPECT_NE(form.MdiArea->activeSubWindow()->widget(), window);
  TCompoundPlayer* brass = form.FindPlayer(set->GetName(), "Brass");
  ASSERT_NE(brass, nullptr);
  EXPECT_TRUE(form.BringPlayerToFront(set, brass));
  Spin(10);
  EXPECT_EQ(form.MdiArea->activeSubWindow()->widget(), window);
  // Going to a player does two things: it raises the window and makes the player current, so the
  // fields change from Strings to Brass.
  EXPECT_EQ(set->GetCurrentPlayer(), brass);
  EXPECT_EQ(Text(window->editNamePlayer), "Brass");
}

TEST_F(PlayersWindowTest, SaveAllSavesAChangedSetAndExitAsksAboutOneStillChanged) {
  TMDIChildDlgPlayers* window = OpenOld();
  TypeAndLeave(window->editNamePlayer, "Cellos", window->editInputVolume);
  // The set was opened from a file, so it is written back there without asking for a name.
  form.FileSaveAllExecute();
  EXPECT_FALSE(window->GetUnitPlayers()->IsModified());
  EXPECT_NE(ReadFile(folder + "set.bqy").find("<NamePlayer>Cellos</NamePlayer>"), std::string::npos);

  TypeAndLeave(window->editNamePlayer, "Basses", window->editInputVolume);
  questions.Answer({TQuestionAnswer::cancel});
  // Cancel stops the closing as a whole, so the call gives false and the window stays with its
  // change.
  EXPECT_FALSE(form.CloseAllDocuments());
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  EXPECT_NE(Window(), nullptr);
  questions.Answer({TQuestionAnswer::no});
  EXPECT_TRUE(form.CloseAllDocuments());
  Spin(10);
  EXPECT_EQ(Window(), nullptr);
  // After No the window closes without writing, so the second name must not be found in the file.
  EXPECT_EQ(ReadFile(folder + "set.bqy").find("Basses"), std::string::npos);
}

TEST_F(PlayersWindowTest, ReferencePageListsOtherPlayersAndLeavingTheSetKeepsThePlayer) {
  WriteText(folder + "set.bqy", oldSet);
  form.OpenFileByExtension(folder + "set.bqy");  // the command line's way
  Spin(10);
  TMDIChildDlgPlayers* window = Window();
  ASSERT_NE(window, nullptr);
  TUnitPlayers* set = window->GetUnitPlayers();
  window->pcPlayTabs->button(notePlayerReference)->click();
  // The set is pointed at itself, which is the case where the current player has to be left out of
  // the list.
  TypeAndLeave(window->cboPlayerSet, set->GetName(), window->cboPlayer);
  // A player cannot refer to itself: only the other one is offered.
  ASSERT_EQ(window->cboPlayer->count(), 1);
  EXPECT_EQ(window->cboPlayer->itemText(0).toStdString(), "Brass");
  TypeAndLeave(window->cboPlayer, "Brass", window->editPlayFreqFactor);
  TOnePlayer* one = set->GetCurrentOnePlayer();
  EXPECT_EQ(one->GetReferencePlayerProps().Player, "Brass");

  // Leaving the set box alone stores the set; the player stays and shows again.
  TypeAndLeave(window->cboPlayerSet, "Other", window->editPlayFreqFactor);
  // The name of a set is stored even though no open set has it, and the player beside it is not
  // cleared.
  EXPECT_EQ(one->GetReferencePlayerProps().PlayerSet, "Other");
  EXPECT_EQ(one->GetReferencePlayerProps().Player, "Brass");
  window->Refresh();
  // The name shows as the text of the combo box although its list is empty, so a refresh must not
  // tie the text to the entries on offer.
  EXPECT_EQ(window->cboPlayer->currentText().toStdString(), "Brass");
  EXPECT_EQ(window->cboPlayer->count(), 0);  // no open set of that name
}
