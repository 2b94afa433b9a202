// Music windows in the real main window: "New music..." and its window,
// activation, the close query, the music actions (their enabled and checked
// states after a real idle moment, and handler and rule making the same
// call), the note-group box, the Alt letter keys, merging through the
// "Merge Single Parts" dialog, and opened, reverted and duplicated music.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/ChildMuz.h"
#include "app/DEditName.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "frame/ActionIds.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusMergeSingleParts.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "platform/questionbox.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "tests/app/testdocs.h"
#include "tests/support/engine_state.h"
#include "tests/support/muz_builder.h"

namespace {

// Fixture that gives a test its own shown TMainForm, with the message sink and question box
// replaced so that nothing waits for a user. The constructor saves the previous global handlers
// and the destructor puts them back, so one test does not leak into the next.
class MusicWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not in the order written here: form already exists
  // when the body stores its address in MainForm, and folder is made after form.
  MusicWindowTest() : folder(FreshFolder("music_windows")) {
    MainForm = &form;
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    // Questions are recorded as "caption: text" and get whatever answer holds at that moment, so a
    // test can change its reply between two closes. The lambda captures the fixture, so it has to
    // be uninstalled before the fixture goes.
    previousQuestions = SetQuestionAnswerHook([this](const std::string& text, const std::string& caption,
                                                     TQuestionButtons) {
      questions.push_back(caption + ": " + text);
      return answer;
    });
    form.resize(1000, 700);
    form.show();
    Spin(20);
  }
  ~MusicWindowTest() override {
    // New music counts as unsaved, and the default answer, cancel, would keep its window open. The
    // answer must become no before the windows are closed, and the question hook must still be
    // installed then.
    answer = TQuestionAnswer::no;
    form.MdiArea->closeAllSubWindows();
    SetQuestionAnswerHook(previousQuestions);
    // The merge tests install a dialog hook that captures their fixture; it is cleared here
    // whether or not a test set one.
    SetModalDialogHook(nullptr);
    SetMessageSink(previousSink);
    std::filesystem::remove_all(folder);
    // The form member is destroyed after this body, so MainForm is already null while the form's
    // own destructor runs.
    MainForm = nullptr;
  }

  // Gives null when the active window is not a TMDIChildMuz, so callers assert on the result
  // before using it.
  TMDIChildMuz* ActiveMusicWindow() { return dynamic_cast<TMDIChildMuz*>(form.ActionSet->GetActiveMusicWindow()); }
  TMDIChildMuz* NewMusic() {
    // Calls the handler directly instead of triggering the action, then returns the active music
    // window. That is the new one as long as new music activates its window.
    form.FileNewMuzExecute();
    Idle();
    return ActiveMusicWindow();
  }
  // A real idle moment: the actions are updated.
  static void Idle() { Spin(30); }
  QAction* Action(TActionId a) const { return form.ActionSet->Action(a); }
  std::string Panel(int i) const { return form.ActionSet->Actions().StatusBarMuz->PanelText(i); }
  // An MDI child sits inside a QMdiSubWindow as its parent widget. Closing and activating go
  // through that sub-window, not through the child itself.
  static QMdiSubWindow* SubOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

  // Declared before form, so it is built first and destroyed last, and outlives the form.
  BoxRecorder boxes;
  TMainForm form{nullptr, ProgramBinFolder()};
  // Supplies the path for a file dialog through files.answer. With no path set the save counts as
  // cancelled, which the close query test relies on.
  FileDialogAnswerer files;
  std::string folder;
  TMessageSink* previousSink = nullptr;
  TQuestionAnswerHook previousQuestions;
  std::vector<std::string> questions;
  // Cancel by default: a test that closes unsaved music without choosing an answer finds the
  // window still open.
  TQuestionAnswer answer = TQuestionAnswer::cancel;
};

TEST_F(MusicWindowTest, NewMusicComesInAMusicWindowWithItsStatusBar) {
  EXPECT_EQ(Action(act_FileNewMuz)->shortcut().toString().toStdString(), "Ctrl+Shift+N");
  EXPECT_EQ(Action(act_FileNewMuz)->text().toStdString(), "New music...");
  // Goes through the action, so the link from menu entry to handler is tested too; the other tests
  // use NewMusic, which skips it.
  Action(act_FileNewMuz)->trigger();
  Idle();
  TMDIChildMuz* window = ActiveMusicWindow();
  ASSERT_NE(window, nullptr);
  TUnitMuz* music = window->GetUnitMuz();
  ASSERT_NE(music, nullptr);
  // Window and document refer to each other, so both directions are checked.
  EXPECT_EQ(music->GetWindow(), window);
  EXPECT_EQ(window->Document, music);
  EXPECT_EQ(window->windowTitle().toStdString(), "Music 1");
  EXPECT_EQ(window->GetDocumentKind(), DocumentKindMusic);
  // The clef of the new staff is selected; the status bar says so.
  EXPECT_TRUE(form.ActionSet->Actions().StatusBarMuz->isVisible());
  // Panel 1 names the kind of the selected symbol: "Key" for the clef here, "Rest" after a rest is
  // added in the session test below.
  EXPECT_EQ(Panel(1), "Key");
  EXPECT_EQ(Panel(7), "New");
  EXPECT_TRUE(Action(act_MusicModeAdd)->isChecked());
  form.grab().save(QString::fromStdString(ScreenshotPath("music_window_new.png")));

  // The number in the title goes up with the next new music, and the first window stays open,
  // hence two children in the registry.
  EXPECT_EQ(NewMusic()->windowTitle().toStdString(), "Music 2");
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 2);
}

TEST_F(MusicWindowTest, AClickMakesTheWindowTheActiveMusicWindowAndEndsTextEditing) {
  TMDIChildMuz* first = NewMusic();
  TMDIChildMuz* second = NewMusic();
  ASSERT_EQ(ActiveMusicWindow(), second);
  // From the text of the Edit-name dialog back to the other music window.
  const auto editText = [this] {
    // Showing the dialog is not enough for the text editing state; the dialog must also become the
    // active window, and the short spin lets the activation events arrive.
    form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
    QApplication::setActiveWindow(form.ActionSet->Dialogs().EditName());
    Spin(10);
  };
  editText();
  EXPECT_TRUE(form.IsTextEditing());
  // While text is edited the music shortcuts are taken away, so that Del and single letters reach
  // the text field instead of changing the music.
  EXPECT_TRUE(Action(act_MusicDelete)->shortcut().isEmpty());
  QApplication::setActiveWindow(&form);
  // The sub-window is switched as well as the top-level window, so this part covers activation
  // without a click.
  form.MdiArea->setActiveSubWindow(SubOf(first));
  Spin(10);
  EXPECT_FALSE(form.IsTextEditing());
  EXPECT_EQ(ActiveMusicWindow(), first);
  EXPECT_EQ(Action(act_MusicDelete)->shortcut().toString().toStdString(), "Del");
  // A click repeats it.
  editText();
  QApplication::setActiveWindow(&form);
  // first is already the active sub-window here, so no sub-window change takes place; this covers
  // the way back by a click in the music itself.
  QTest::mouseClick(first->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 250));
  Spin(10);
  EXPECT_FALSE(form.IsTextEditing());
  EXPECT_EQ(Action(act_MusicClefG)->shortcut().toString().toStdString(), "G");
}

TEST_F(MusicWindowTest, TheCloseQueryDuringAJobAndWithUnsavedChanges) {
  TMDIChildMuz* window = NewMusic();
  QMdiSubWindow* sub = SubOf(window);
  {
    // The engine counts as running inside this block only, so the closes further down get past the
    // job check and reach the unsaved question.
    ScopedEngineState job(engineRunning);
    EXPECT_FALSE(sub->close());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "You cannot close this Window, because a proces is now running.");
    EXPECT_EQ(boxes.boxes[0].caption, "Unable to close Music Window.");
    EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::none);
    // The job check comes before the unsaved question: the close is refused with a message box and
    // the user is not asked about saving.
    EXPECT_TRUE(questions.empty());
  }
  // New music is unsaved: Cancel keeps the window.
  answer = TQuestionAnswer::cancel;
  EXPECT_FALSE(sub->close());
  ASSERT_EQ(questions.size(), 1u);
  // The hook joined the two parts: the caption is "You have unsaved changes", the rest is the
  // question's text.
  EXPECT_EQ(questions[0], "You have unsaved changes: Do you want to save the Music with name \"Music 1\" to a new file?");
  // Yes, and the save is cancelled: the window stays.
  answer = TQuestionAnswer::yes;
  EXPECT_FALSE(sub->close());
  // Yes, and the music is saved: it closes; the last window takes the music
  // status bar and keys with it.
  files.answer = folder + "saved.bqm";
  // The answer is still yes from the step before; now the file dialog has a path, so the same
  // close saves and goes through.
  EXPECT_TRUE(sub->close());
  Idle();
  EXPECT_TRUE(std::filesystem::exists(folder + "saved.bqm"));
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 0);
  EXPECT_FALSE(form.ActionSet->Shortcuts().StatusBarMuzVisible());
  EXPECT_TRUE(Action(act_MusicClefG)->shortcut().isEmpty());

  // No closes without saving.
  answer = TQuestionAnswer::no;
  // With no path a save would be cancelled and the window would stay, so a close that succeeds
  // shows that No did not try to save.
  files.answer.clear();
  EXPECT_TRUE(SubOf(NewMusic())->close());
  Idle();
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 0);
}

// The music of the states table: a staff with two note groups, a quarter
// note at 0 and a quarter rest at 0.25.
struct StatesMusic {
  // The pointers refer to symbols inside the music's data, so they are useful only while that
  // music is open.
  TMuzNote* note = nullptr;
  TRest* rest = nullptr;
  TClef* clef = nullptr;
};

// Adds to new music, which already has a staff, a first part and a clef. The order along the staff
// becomes clef, note, rest, so the note has a neighbour on both sides, the clef only after it and
// the rest only before it.
StatesMusic MakeStatesMusic(TUnitMuz& music) {
  TMuzData& data = music.GetMuzData();
  TNoteStave* staff = data.GetStartStave();
  TSinglePartMuz* part = data.GetFirstSinglePart();
  // The second group makes the group actions and the group box meaningful. The note below goes
  // into the staff's selected group, which is still the first one.
  staff->InsertNoteGroupAfter(staff->LastNoteGroup(), new TNoteGroup(staff));
  StatesMusic m;
  m.clef = MuzBuilder::InitialClef(part, staff);
  m.note = data.CreateNote(staff, 0.0, 4, 0, 6, staff->GetSelectedNoteGroup(), noteShiftNone, 1, 0, noteArtNormal, part,
                           drawStickUp, accordNone, accord4None, 0);
  // Times count in whole notes: the quarter note at 0 lasts 0.25, so the rest starts exactly where
  // the note ends.
  m.rest = data.CreateRest(staff, 0.25, 4, 0, 1, 0, part);
  return m;
}

TEST_F(MusicWindowTest, EveryMusicActionsStatesPerModeAndSelectionAfterAnIdleMoment) {
  TMDIChildMuz* window = NewMusic();
  TUnitMuz& music = *window->GetUnitMuz();
  const StatesMusic m = MakeStatesMusic(music);
  // Columns: Add, Select, Change, Split, each with nothing, the clef, the note, the rest selected.
  TXTouchMuzSymbol* const selections[4] = {nullptr, m.clef, m.note, m.rest};
  // One string per action, growing by a character for each selection and a space after each mode:
  // 4 modes times 5 characters gives 20, the length of the strings in the table.
  std::map<TActionId, std::string> enabled, checked;
  // The mode is added to act_MusicModeAdd, so the four mode ids must stay consecutive and in the
  // order Add, Select, Change, Split.
  for (int mode = 0; mode < 4; ++mode) {
    for (TXTouchMuzSymbol* selection : selections) {
      // The old selection is dropped before the mode changes and the new one set after it, so each
      // mode starts with nothing selected and no symbol carries over from the previous round.
      music.SelectSymbol(nullptr);
      Action(static_cast<TActionId>(act_MusicModeAdd + mode))->trigger();
      music.SelectSymbol(selection);
      // The states are set at idle, not by the trigger or the selection, so reading them before
      // this would give those of the previous round.
      Idle();
      for (int a = act_MusicNote1; a <= act_MusicPlayNote; ++a) {
        // This id lies within the range but has no row in the table, so it must be left out or the
        // size check below fails.
        if (a == act_MusicGenerate) continue;
        const auto id = static_cast<TActionId>(a);
        enabled[id] += Action(id)->isEnabled() ? '1' : '0';
        checked[id] += Action(id)->isChecked() ? '1' : '0';
      }
    }
    for (auto& [id, text] : enabled) text += ' ';
    for (auto& [id, text] : checked) text += ' ';
  }
  // Expected states as four groups of four digits. act_MusicSelectNext has "0110 0110 0000 0000 "
  // enabled: in Add and Select it works from the clef and the note, which have a symbol after
  // them, but not from nothing or from the rest, which is last.
  struct Row {
    TActionId action;
    const char* enabled;
    const char* checked;
  };
  // Add: the next symbol's settings (a quarter note, natural, normal, stem
  // up) are checked; Select: what the selected symbol is; Change: every
  // command records, the pending accidental (flat) is checked; Split: nothing.
  const Row rows[] = {
      {act_MusicNote1, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNote2, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNote4, "1111 0011 1111 0000 ", "1111 0010 0000 0000 "},
      {act_MusicNote8, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNote16, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNote32, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNote64, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest1, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest2, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest4, "1111 0011 1111 0000 ", "0000 0001 0000 0000 "},
      {act_MusicRest8, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest16, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest32, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicRest64, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicClefG, "1111 0100 1111 0000 ", "0000 0100 0000 0000 "},
      {act_MusicClefC, "1111 0100 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicClefF, "1111 0100 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNSDCross, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNSCross, "1111 0110 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNSNormal, "1111 0010 1111 0000 ", "1111 0000 0000 0000 "},
      {act_MusicNSMol, "1111 0110 1111 0000 ", "0000 0000 1111 0000 "},
      {act_MusicNSDMol, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicPointAdd, "1111 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicPointDelete, "0000 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicStaccatissimo, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicStaccato, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicArtNormal, "1111 0010 1111 0000 ", "1111 0010 0000 0000 "},
      {act_MusicPortato, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicLegato, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicTwin, "0000 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicTriplet, "0000 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicQuadruplet, "0000 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicQuintuplet, "0000 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccordNormal, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccordMineur, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccordMajeur, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccord4Low, "1111 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccord4High, "1111 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccordJumpDown, "1111 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicAccordJumpUp, "1111 0000 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicSelectNext, "0110 0110 0000 0000 ", "0000 0000 0000 0000 "},
      {act_MusicSelectPrev, "0011 0011 0000 0000 ", "0000 0000 0000 0000 "},
      {act_MusicSelectUp, "0000 0000 0000 0000 ", "0000 0000 0000 0000 "},
      {act_MusicSelectDown, "0000 0000 0000 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMoveNext, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMovePrev, "0001 0001 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMoveUp, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMoveDown, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMoveOctUp, "0110 0110 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicMoveOctDown, "0110 0110 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicModeAdd, "1111 1111 1111 1111 ", "1111 0000 0000 0000 "},
      {act_MusicModeEdit, "1111 1111 1111 1111 ", "0000 1111 0000 0000 "},
      {act_MusicModeChange, "1111 1111 1111 1111 ", "0000 0000 1111 0000 "},
      {act_MusicModeSplit, "1111 1111 1111 1111 ", "0000 0000 0000 1111 "},
      {act_MusicDelete, "0011 0011 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNoteStickUp, "1111 0010 1111 0000 ", "1111 0010 0000 0000 "},
      {act_MusicNoteStickDown, "1111 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNoteGroupPrev, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicNoteGroupNext, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
      {act_MusicPlayNote, "0010 0010 1111 0000 ", "0000 0000 0000 0000 "},
  };
  // Ties the table to the id range: an action added between act_MusicNote1 and act_MusicPlayNote
  // makes this fail until it gets a row.
  ASSERT_EQ(std::size(rows), enabled.size());
  for (const Row& row : rows) {
    // The action's name is printed on failure, since two digit strings alone would not tell which
    // row differs.
    EXPECT_EQ(enabled[row.action], row.enabled) << ActionName(row.action) << " enabled";
    EXPECT_EQ(checked[row.action], row.checked) << ActionName(row.action) << " checked";
  }
  // A change recorded in change mode is checked at the next idle moment.
  Action(act_MusicModeChange)->trigger();
  Idle();
  // In change mode Delete does not remove a symbol at once; it becomes the pending change, to be
  // applied by a later click.
  Action(act_MusicDelete)->trigger();
  Idle();
  EXPECT_TRUE(Action(act_MusicDelete)->isChecked());
  // The new pending change takes the place of the flat that was checked before.
  EXPECT_FALSE(Action(act_MusicNSMol)->isChecked());
  // While a job runs only the selection moves stay enabled.
  Action(act_MusicModeEdit)->trigger();
  // The note has the clef before it and the rest after it, so both selection moves are possible
  // and a disabled one could come only from the job.
  music.SelectSymbol(m.note);
  // Lasts to the end of the test body. It is undone before the fixture's destructor closes the
  // windows, which a running job would refuse.
  ScopedEngineState job(engineRunning);
  Idle();
  EXPECT_TRUE(Action(act_MusicSelectNext)->isEnabled());
  EXPECT_TRUE(Action(act_MusicSelectPrev)->isEnabled());
  EXPECT_FALSE(Action(act_MusicNote8)->isEnabled());
  EXPECT_FALSE(Action(act_MusicDelete)->isEnabled());
  // Switching the mode also remains possible during the job.
  EXPECT_TRUE(Action(act_MusicModeSplit)->isEnabled());
}

// A music document that answers yes to every command and records each call
// with its arguments and whether it was check-only.
class RecordingMusicDoc : public TSoundUnit, public TMusicActionQueries {
 public:
  // Name comes from the base class and is set here; the test needs no real music data behind it.
  explicit RecordingMusicDoc(const std::string& name) : TSoundUnit(DocumentKindMusic) { Name = name; }
  int GetSampleFreq() override { return 44100; }
  int GetMonoStereo() override { return 1; }
  int GetBytesPerSample() override { return 2; }
  void SetWaveFileProps(const TWaveFileProps&, const TWaveFileProps&) override {}
  // Stays at 0, the mode of "Mode 0": the setters below only log and do not change it.
  int GetMode() override { return mode; }
  int GetPendingChange() override { return 0; }
  bool IsChanged() override { return false; }
  bool HasFileName() override { return false; }
  // Setting a mode has no check-only form, so these are logged as real calls.
  void SetModeAdd() override { Log("Mode 0", false); }
  void SetModeSelect() override { Log("Mode 1", false); }
  void SetModeChange() override { Log("Mode 2", false); }
  void SetModeSplit() override { Log("Mode 3", false); }
  // Log returns true, so the command counts as possible at idle and its action is enabled; a
  // disabled action would not fire when the test triggers it.
  bool CmdPlayNote(bool c) override { return Log("PlayNote", c); }
  // The argument is part of the logged text, so two actions that share a method but differ in
  // argument count as two calls.
  bool CmdNoteGroupStep(bool c, int step) override { return Log("NoteGroupStep " + std::to_string(step), c); }
  bool CmdStemUp(bool c) override { return Log("StemUp", c); }
  bool CmdStemDown(bool c) override { return Log("StemDown", c); }
  // The queries for the checked state answer without logging, so that the checks list holds
  // commands only.
  bool IsStemUp() override { return false; }
  bool IsStemDown() override { return false; }
  bool CmdNoteLength(int l, bool c) override { return Log("NoteLength " + std::to_string(l), c); }
  bool IsNoteLength(int) override { return false; }
  bool CmdRestLength(int l, bool c) override { return Log("RestLength " + std::to_string(l), c); }
  bool IsRestLength(int) override { return false; }
  bool CmdArticulation(int k, bool c) override { return Log("Articulation " + std::to_string(k), c); }
  bool IsArticulation(int) override { return false; }
  bool CmdClef(int k, bool c) override { return Log("Clef " + std::to_string(k), c); }
  bool IsClef(int) override { return false; }
  bool CmdNoteShift(int k, bool c) override { return Log("NoteShift " + std::to_string(k), c); }
  bool IsNoteShift(int) override { return false; }
  bool CmdPointAdd(bool c) override { return Log("PointAdd", c); }
  bool CmdPointDelete(bool c) override { return Log("PointDelete", c); }
  bool CmdDelete(bool c) override { return Log("Delete", c); }
  bool SelectDown(bool c) override { return Log("SelectDown", c); }
  bool SelectNext(bool c) override { return Log("SelectNext", c); }
  bool SelectPrev(bool c) override { return Log("SelectPrev", c); }
  bool SelectUp(bool c) override { return Log("SelectUp", c); }
  bool CmdMoveDown(bool c) override { return Log("MoveDown", c); }
  bool CmdMoveNext(bool c) override { return Log("MoveNext", c); }
  bool CmdMovePrev(bool c) override { return Log("MovePrev", c); }
  bool CmdMoveUp(bool c) override { return Log("MoveUp", c); }
  bool CmdMoveOctDown(bool c) override { return Log("MoveOctDown", c); }
  bool CmdMoveOctUp(bool c) override { return Log("MoveOctUp", c); }
  bool CmdTuplet(int k, bool c) override { return Log("Tuplet " + std::to_string(k), c); }
  bool IsTuplet(int) override { return false; }
  bool CmdAccord(int k, bool c) override { return Log("Accord " + std::to_string(k), c); }
  bool IsAccord(int) override { return false; }
  bool CmdAccord4(int v, bool c) override { return Log("Accord4 " + std::to_string(v), c); }
  bool IsAccord4(int) override { return false; }
  bool CmdAccordJumpUp(bool c) override { return Log("AccordJumpUp", c); }
  bool CmdAccordJumpDown(bool c) override { return Log("AccordJumpDown", c); }

  // Sorts the call by its flag: check-only calls go to checks, real ones to runs. Logging both
  // with the same text lets the test compare the two lists directly.
  bool Log(const std::string& call, bool checkOnly) {
    (checkOnly ? checks : runs).push_back(call);
    return true;
  }
  int mode = 0;
  std::vector<std::string> checks, runs;
};

TEST_F(MusicWindowTest, EachHandlerMakesTheCallOfItsRuleForRealAndNothingWithoutAMusicWindow) {
  auto* music = new RecordingMusicDoc("Music 7");
  TestDocChild* window = OpenTestWindow(form.MdiArea, music);
  Idle();
  // Each idle moment asks every command once: 56 different calls.
  const std::set<std::string> ruleCalls(music->checks.begin(), music->checks.end());
  // Equal sizes mean that no two command actions make the same call: a rule with a wrong argument
  // would repeat another one and leave the set too small.
  ASSERT_EQ(ruleCalls.size(), MusicCommandActions().size());
  // The log must consist of whole rounds. With 56 commands and three idle moments it holds 168
  // calls; a command asked twice in one round would break the multiple.
  EXPECT_EQ(music->checks.size() % ruleCalls.size(), 0u);
  EXPECT_TRUE(music->runs.empty());
  std::set<std::string> handlerCalls;
  for (TActionId a : MusicCommandActions()) {
    // Both lists are emptied before each trigger, and no idle moment runs in between, so whatever
    // is logged comes from the handler alone.
    music->runs.clear();
    music->checks.clear();
    Action(a)->trigger();
    ASSERT_EQ(music->runs.size(), 1u) << ActionName(a);
    EXPECT_TRUE(music->checks.empty()) << ActionName(a);
    handlerCalls.insert(music->runs[0]);
  }
  // Handler and rule must agree on method and argument, and no command may be left without a
  // handler.
  EXPECT_EQ(handlerCalls, ruleCalls);
  // The previous group is step 0, with the flag first.
  EXPECT_EQ(ruleCalls.count("NoteGroupStep 0"), 1u);
  music->runs.clear();
  // The mode actions have no check-only call and so cannot appear in ruleCalls; they are tested
  // separately, in order.
  for (TActionId a : {act_MusicModeAdd, act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit}) Action(a)->trigger();
  EXPECT_EQ(music->runs, (std::vector<std::string>{"Mode 0", "Mode 1", "Mode 2", "Mode 3"}));

  // Another window active, a shortcut still firing: no call.
  OpenTestWindow(form.MdiArea, nullptr);
  // A window without a document is active now, so the idle update no longer concerns the recording
  // document.
  Idle();
  music->runs.clear();
  for (int a = act_MusicNote1; a <= act_MusicPlayNote; ++a) {
    // A disabled QAction ignores trigger, which would make the test pass without reaching the
    // handler. Enabling it first makes the handler itself decide to do nothing.
    Action(static_cast<TActionId>(a))->setEnabled(true);
    Action(static_cast<TActionId>(a))->trigger();
  }
  EXPECT_TRUE(music->runs.empty());
  // Closes the window with the recording document; the empty one is left to the fixture's
  // destructor.
  CloseTestWindow(form.MdiArea, window);
}

TEST_F(MusicWindowTest, TheNoteGroupBoxListsTheSelectedNotesGroupsAndChangesItsGroup) {
  TMDIChildMuz* window = NewMusic();
  TUnitMuz& music = *window->GetUnitMuz();
  const StatesMusic m = MakeStatesMusic(music);
  TNoteStave* staff = music.GetMuzData().GetStartStave();
  staff->GetStartNoteGroup()->SetName("Melody");
  staff->LastNoteGroup()->SetName("Bass");
  QComboBox* box = form.ActionSet->Actions().cboNoteGroups;
  Idle();
  // The music is still in Add mode here, with no note chosen for editing, so there are no groups
  // to offer.
  EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(box->count(), 0);

  Action(act_MusicModeEdit)->trigger();
  music.SelectSymbol(m.note);
  Idle();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0).toStdString(), "Melody");
  EXPECT_EQ(box->itemText(1).toStdString(), "Bass");
  // The note was created in the staff's selected group, the first one, so "Melody" is current.
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_TRUE(box->isEnabled());
  // The same groups stay as they are at the next idle moments.
  QSignalSpy refills(box->model(), &QAbstractItemModel::rowsRemoved);
  Idle();
  Idle();
  // Clearing a filled box removes rows from its model, so a count of 0 shows that the list was not
  // rebuilt. Needless refills would disturb a user who has the list open.
  EXPECT_EQ(refills.count(), 0);

  // Choosing "Bass" moves the note (and the staff's new notes) to it.
  emit box->activated(1);
  // Qt sends activated only when a user picks an entry, not when code sets the index, so the test
  // emits it by hand to stand for the choice.
  EXPECT_EQ(m.note->GetNoteGroup(), staff->LastNoteGroup());
  EXPECT_EQ(staff->GetSelectedNoteGroup(), staff->LastNoteGroup());
  Idle();
  EXPECT_EQ(box->currentIndex(), 1);
  // The spy still counts from before the choice: the two quiet idle moments added nothing and the
  // one after the choice added a single refill.
  EXPECT_EQ(refills.count(), 1);
  // A rest selected: empty and disabled.
  music.SelectSymbol(m.rest);
  Idle();
  EXPECT_EQ(box->count(), 0);
  EXPECT_FALSE(box->isEnabled());
}

TEST_F(MusicWindowTest, TheAltLetterActionsAndKeysReachTheWindow) {
  TMDIChildMuz* window = NewMusic();
  TUnitMuz& music = *window->GetUnitMuz();
  const StatesMusic m = MakeStatesMusic(music);
  Action(act_MusicModeEdit)->trigger();
  music.SelectSymbol(m.note);
  Idle();
  EXPECT_EQ(Action(act_AltKeyL)->shortcut().toString().toStdString(), "Alt+L");
  Action(act_AltKeyL)->trigger();
  EXPECT_EQ(m.note->GetNoteArt(), noteArtPortato);
  // Alt+Shift+L undoes what Alt+L did and brings back the normal articulation.
  Action(act_AltShiftKeyL)->trigger();
  EXPECT_EQ(m.note->GetNoteArt(), noteArtNormal);

  // While an entry waits Alt with A to G are note names.
  form.activateWindow();
  // Typed keys are handled by the music view, so it gets the focus first.
  window->View()->setFocus();
  // A starts an entry that waits for a note name. Until it ends the shortcuts change places: Alt+F
  // becomes active and plain F gives up the F clef.
  QTest::keyClick(window->View(), Qt::Key_A);
  EXPECT_EQ(Action(act_AltKeyF)->shortcut().toString().toStdString(), "Alt+F");
  EXPECT_TRUE(Action(act_MusicClefF)->shortcut().isEmpty());
  Action(act_AltKeyC)->trigger();
  // The note that was added becomes the selection, so it can be read back from there.
  auto* added = AsNote(AsStaveSymbol(music.GetSelectedSymbol()));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetPitch(), 0);  // c an octave below c5
  // The finished entry restores the earlier shortcuts, so F sets the clef again.
  EXPECT_TRUE(Action(act_AltKeyF)->shortcut().isEmpty());
  EXPECT_EQ(Action(act_MusicClefF)->shortcut().toString().toStdString(), "F");
  // Typed: Alt+F is the note f, not the File menu.
  QTest::keyClick(window->View(), Qt::Key_A);
  QTest::keyClick(window->View(), Qt::Key_F, Qt::AltModifier);
  EXPECT_FALSE(form.ActionSet->Actions().Menu(menuFile)->isVisible());
  // Pitches count note names up from c: c is 0, d 1, e 2, so f is 3.
  EXPECT_EQ(AsNote(AsStaveSymbol(music.GetSelectedSymbol()))->GetPitch(), 3);
  // Back at 0, so no entry is left waiting and the next key starts fresh.
  EXPECT_EQ(window->View()->KeyPrefix, 0);
}

// Adds two neighbouring parts and a way to answer the merge dialog from code. A test calls
// TwoParts first, adjusts bars or tempos through first and last, and then calls Merge.
class MusicMergeTest : public MusicWindowTest {
 protected:
  // New music with a second single part after the first.
  void TwoParts() {
    window = NewMusic();
    music = window->GetUnitMuz();
    first = music->GetMuzData().GetFirstSinglePart();
    last = music->InsertSinglePart(first, true);
    // ASSERT needs a void function and leaves only this helper on failure; the calling test would
    // go on.
    ASSERT_NE(last, nullptr);
  }
  // Runs the merge; step answers the dialog when one shows.
  bool Merge(std::function<void(TDlgMusMergeSingleParts&)> step) {
    // The hook receives the dialog in place of a user, so step has to end it with OK or Cancel. It
    // stays installed until the next Merge or the fixture's destructor replaces it.
    SetModalDialogHook([this, step](QDialog* dialog) {
      ++dialogs;
      auto* merge = dynamic_cast<TDlgMusMergeSingleParts*>(dialog);
      ASSERT_NE(merge, nullptr);
      EXPECT_EQ(merge->parentWidget(), window);
      step(*merge);
    });
    return music->MergeSingleParts(first, last);
  }
  // After a merge the first part has no next single part, so a missing successor is the sign that
  // the two became one.
  bool Merged() const { return music->GetMuzData().GetFirstSinglePart()->NextSingleViaParent() == nullptr; }

  TMDIChildMuz* window = nullptr;
  TUnitMuz* music = nullptr;
  TSinglePartMuz* first = nullptr;
  TSinglePartMuz* last = nullptr;
  // Adds up over the Merge calls of a test; 0 means the parts were merged without asking.
  int dialogs = 0;
};

TEST_F(MusicMergeTest, PartsThatAgreeMergeWithoutTheDialog) {
  TwoParts();
  // The step does nothing because no dialog is expected; if one did show, the count checked next
  // would give it away.
  EXPECT_TRUE(Merge([](TDlgMusMergeSingleParts&) {}));
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(Merged());
  EXPECT_EQ(first->GetMuzBar()->GetBeatsPerBar(), 4);
  EXPECT_EQ(first->GetTempoStart().GetValue(), 1.0);
  EXPECT_EQ(first->GetTempoEnd().GetValue(), 1.0);
}

TEST_F(MusicMergeTest, ThreeFourThenFourFourTakesTheLastPartsBarWhenChosen) {
  TwoParts();
  // Only the first part changes; the last keeps the default four beats, so the bars differ while
  // the tempos still agree. That is why the tempo tab stays hidden.
  first->GetMuzBar()->SetBeatsPerBar(3);
  EXPECT_TRUE(Merge([](TDlgMusMergeSingleParts& d) {
    EXPECT_FALSE(d.IsTempoTabVisible());
    d.rgrMusicBarLast->setChecked(true);
    d.OKBtn->click();
  }));
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(Merged());
  // The first part is the one that remains, so it must have taken over the 4 beats of the last
  // part in place of its own 3.
  EXPECT_EQ(first->GetMuzBar()->GetBeatsPerBar(), 4);
  EXPECT_EQ(first->GetMuzBar()->GetBeatUnit(), 4);
}

TEST_F(MusicMergeTest, TempoFactorsAreTypedAndABadOneThenCancelMergesNothing) {
  TwoParts();
  // The tempo runs from 1.0 to 1.2 in the first part and from 1.2 to 1.5 in the last. The parts
  // meet at the same factor, yet the dialog still asks for the tempo of the merged part.
  first->SetTempoEnd(PartTempoFactor(1.2));
  last->SetTempoStart(PartTempoFactor(1.2));
  last->SetTempoEnd(PartTempoFactor(1.5));
  EXPECT_FALSE(Merge([](TDlgMusMergeSingleParts& d) {
    EXPECT_TRUE(d.IsTempoTabVisible());
    // Text that is not a number must stop OK: a message box appears, the dialog stays open and
    // nothing has been merged yet.
    d.editTempoStartNewPart->setText("many");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    d.CancelBtn->click();
  }));
  EXPECT_FALSE(Merged());
  // Exactly one box: the rejected OK showed it, and Cancel added none.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Input Error");

  EXPECT_TRUE(Merge([](TDlgMusMergeSingleParts& d) {
    // The cancelled attempt left both parts as they were, so the merge can be tried again. Only
    // the end factor is typed; the start keeps the first part's 1.0.
    d.editTempoEndNewPart->setText("1.25");
    d.OKBtn->click();
  }));
  EXPECT_TRUE(Merged());
  EXPECT_DOUBLE_EQ(first->GetTempoStart().GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(first->GetTempoEnd().GetValue(), 1.25);
}

TEST_F(MusicWindowTest, OpenedRevertedAndDuplicatedMusicShowsInMusicWindows) {
  // Music wide enough to scroll, saved while scrolled to the right.
  TMDIChildMuz* window = NewMusic();
  TUnitMuz* music = window->GetUnitMuz();
  TMuzData& data = music->GetMuzData();
  TNoteStave* staff = data.GetStartStave();
  // The 200 quarter notes run from time 0 to 49.75, far wider than the form, while i % 5 cycles
  // the height through 6 to 10.
  for (int i = 0; i < 200; ++i)
    data.CreateNote(staff, 0.25 * i, 4, 0, 6 + i % 5, staff->GetSelectedNoteGroup(), noteShiftNone, 1, 0, noteArtNormal,
                    data.GetFirstSinglePart(), drawStickUp, accordNone, accord4None, 0);
  music->Redraw();
  // The scroll range must have grown to the new width before the next step, because a scroll bar
  // limits setValue to its range.
  Idle();
  window->View()->horizontalScrollBar()->setValue(600);
  Idle();
  // Offsets are the negative of the scroll position: scrolled 600 to the right, the music's left
  // edge lies at -600.
  ASSERT_EQ(window->GetInitProps().Left, -600);
  files.answer = folder + "wide.bqm";
  ASSERT_TRUE(form.SaveMusicDocument(music));
  answer = TQuestionAnswer::no;
  ASSERT_TRUE(SubOf(window)->close());
  Idle();

  // Opened: the first paint shows it where it was.
  TUnitMuz* opened = form.OpenMusicFile(folder + "wide.bqm");
  ASSERT_NE(opened, nullptr);
  auto* openedWindow = dynamic_cast<TMDIChildMuz*>(opened->Window);
  ASSERT_NE(openedWindow, nullptr);
  EXPECT_EQ(opened->GetWindow(), openedWindow);
  // Straight after opening, the position from the file is still waiting; the idle moment below
  // brings the first paint that applies it.
  EXPECT_TRUE(openedWindow->View()->InitPropsPending);
  Idle();
  EXPECT_FALSE(openedWindow->View()->InitPropsPending);
  EXPECT_EQ(openedWindow->View()->horizontalScrollBar()->value(), 600);
  EXPECT_EQ(openedWindow->View()->LeftOffset, -600);

  // Reverted: a new document in the same window, where the file left it.
  openedWindow->View()->horizontalScrollBar()->setValue(0);
  // Marks the document as changed, so that there is something to revert.
  opened->SetChanged();
  ASSERT_TRUE(form.RevertMusicDocument(opened));
  // The window is asked for its document again, because opened points to the one that was
  // replaced.
  TUnitMuz* reverted = openedWindow->GetUnitMuz();
  ASSERT_NE(reverted, nullptr);
  EXPECT_EQ(reverted->Window, openedWindow);
  EXPECT_EQ(reverted->GetWindow(), openedWindow);
  Idle();
  // The view had been scrolled back to 0, so -600 can come only from the file.
  EXPECT_EQ(openedWindow->View()->LeftOffset, -600);
  // Still one child: the revert reused the window instead of opening a second one.
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 1);

  // Duplicated: a window of its own at the same offsets.
  form.DuplicateMuzExecute();
  Idle();
  TMDIChildMuz* copy = ActiveMusicWindow();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, openedWindow);
  // The copy is named after the document, which kept "Music 1" through saving and reopening under
  // the file name wide.bqm.
  EXPECT_EQ(copy->windowTitle().toStdString(), "Copy 1 of Music 1");
  EXPECT_EQ(copy->View()->LeftOffset, -600);
}

TEST_F(MusicWindowTest, ASessionOfClicksAndKeysInEachMode) {
  TMDIChildMuz* window = NewMusic();
  TUnitMuz& music = *window->GetUnitMuz();
  TMuzWindowView* view = window->View();
  QWidget* viewport = view->viewport();
  TNoteStave* staff = music.GetMuzData().GetStartStave();
  // The reference for the clicks below: one step of height is 5 pixels, upward from the staff's
  // middle.
  const int middle = staff->MiddleY;
  // Add: four notes climbing, each clicked behind the last.
  for (int i = 0; i < 4; ++i) {
    // The symbol just added is selected, so its right edge tells where the next click goes; in the
    // first round this is the clef.
    TStaveSymbol* last = AsStaveSymbol(music.GetSelectedSymbol());
    ASSERT_NE(last, nullptr);
    // With i from 0 to 3 the clicks lie 0, 5, 10 and 15 pixels above the middle, which gives the
    // pitches 6, 7, 8 and 9 in the dump below.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(last->XRight + 25, middle - 5 * i));
    Idle();
  }
  // A rest by keys: an eighth rest after the selection.
  Action(act_MusicRest8)->trigger();
  Idle();
  view->setFocus();
  // A opens an entry after the selected symbol, and Space completes it with the settings of the
  // next symbol, here the eighth rest.
  QTest::keyClick(view, Qt::Key_A);
  QTest::keyClick(view, Qt::Key_Space);
  Idle();
  TSinglePartMuz* part = music.GetMuzData().GetFirstSinglePart();
  // The four quarter notes fill 0 to 1, so the rest lands at time 1.
  EXPECT_EQ(DumpSymbols(part, music.GetMuzData()), "C1@0v1 N1@0p6 N1@0.25p7 N1@0.5p8 N1@0.75p9 R1@1");
  EXPECT_EQ(Panel(1), "Rest");
  EXPECT_EQ(Panel(7), "New");  // never saved
  QTest::mouseMove(viewport, QPoint(10, 10));
  form.grab().save(QString::fromStdString(ScreenshotPath("music_window_add.png")));

  // Select: the second note, made an eighth by its digit key.
  Action(act_MusicModeEdit)->trigger();
  Idle();
  // The first symbol is the clef, so two steps further is the second note.
  TMuzNote* second = AsNote(part->GetFirstSymbol()->GetNext()->GetNext());
  ASSERT_NE(second, nullptr);
  // Aims at the middle of the drawn note: halfway between its edges, and 5 pixels up for each step
  // of its drawn height.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                    QPoint((second->XLeft + second->XRight) / 2, middle - 5 * second->DrawnHeight));
  EXPECT_EQ(music.GetSelectedSymbol(), second);
  QTest::keyClick(view, Qt::Key_8);
  Idle();
  EXPECT_EQ(second->GetNoteLengthKind(), 8);
  form.grab().save(QString::fromStdString(ScreenshotPath("music_window_select.png")));

  // Change: a sharp on the third note; the mouse over it shows the hotspot.
  Action(act_MusicModeChange)->trigger();
  Idle();
  Action(act_MusicNSCross)->trigger();
  TMuzNote* third = AsNote(second->GetNext());
  ASSERT_NE(third, nullptr);
  // Worked out after the idle moment, since the edit of the second note may have moved the symbols
  // behind it.
  const QPoint onThird((third->XLeft + third->XRight) / 2, middle - 5 * third->DrawnHeight);
  // In change mode the click applies the pending change, the sharp, to the note under it.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onThird);
  EXPECT_EQ(third->GetNoteShift(), noteShiftKruis);
  Idle();
  QTest::mouseMove(viewport, onThird);
  // The move comes back from the window system's pointer.
  EXPECT_TRUE(SpinUntil([&] { return view->CursorNumber() == 8; })) << view->CursorNumber();
  Idle();
  form.grab().save(QString::fromStdString(ScreenshotPath("music_window_change.png")));

  // Split: between the third and the fourth note.
  Action(act_MusicModeSplit)->trigger();
  Idle();
  TStaveSymbol* fourth = third->GetNext();
  // Halfway in the gap between the two notes, so that the click marks a place and does not hit a
  // symbol.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint((third->XRight + fourth->XLeft) / 2, middle));
  Idle();
  // The reverse of the merge check: the first single part now has a successor, so the split made
  // two parts out of one.
  EXPECT_NE(music.GetMuzData().GetFirstSinglePart()->NextSingleViaParent(), nullptr);
  form.grab().save(QString::fromStdString(ScreenshotPath("music_window_split.png")));
}

}  // namespace
