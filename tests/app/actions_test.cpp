// The main window's actions through real idle moments: test documents of each
// kind become active in turn, the job engine changes state, and a table of
// (situation, action, enabled, checked, shortcut) rows is checked.
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "app/MainActionSet.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"

namespace {

// A main window whose engine, player, clipboard, undo and project hooks read the fields below. A
// test creates a situation by assigning fields. The lambdas hold this, so the object must stay in
// place as long as the set may call them.
struct ActionsFixture {
  ActionsFixture() {
    form.resize(1100, 700);
    area = new QMdiArea(&form);
    form.setCentralWidget(area);
    set = std::make_unique<TMainActionSet>(&form, area, &closing);
    // Nothing tells the set that a field has changed; it learns of it when it next asks the hook,
    // so a test has to let an idle update pass before it looks at an action.
    set->Hooks.EngineState = [this] { return engine; };
    set->Hooks.PlayerUsable = [this] { return player; };
    set->Hooks.ClipboardHasSound = [this] { return clipboard; };
    set->Hooks.UndoHasSnapshot = [this] { return undo; };
    set->Hooks.ProjectOpen = [this] { return project; };
    form.show();
  }
  QAction* A(TActionId a) const { return set->Action(a); }

  QMainWindow form;
  QMdiArea* area;
  TMDIChildBrumaphon* closing = nullptr;
  std::unique_ptr<TMainActionSet> set;
  // The job states as the steps use them: 0 idle, 1 running, 2 stopping, 3 finished. State 3 is
  // not treated like 0: act_Volume is enabled again, but act_WaveRunSountory stays disabled.
  std::uint8_t engine = 0;
  bool player = true, clipboard = false, undo = false, project = false;
};

// Expected state of one action; shortcut nullptr: not checked.
struct Row {
  // Must be spelled exactly like the name of a step in the test below, because rows are picked by
  // comparing the two texts.
  const char* situation;
  TActionId action;
  bool enabled;
  bool checked;
  // An empty text is not the same as nullptr: it demands that the action has no key at all in this
  // situation.
  const char* shortcut;
};

// Enabled state and key are expected separately, since they change independently. act_Volume, for
// example, is disabled with key "V" in "none", enabled with "V" in "wave", and in "music" still
// enabled but without a key. The order of rows within a situation does not matter, but a row's
// values may depend on the situations before it.
const Row rows[] = {
    // No document window.
    {"none", act_FileSave, false, false, "Ctrl+S"},
    {"none", act_Volume, false, false, "V"},
    {"none", act_HelpAbout, true, false, "Alt+F1"},
    {"none", act_WindowCascade, true, false, "Shift+F5"},
    {"none", act_actStopRun, false, false, "Ctrl+Backspace"},
    {"none", act_ProjectNew, true, false, "Alt+Shift+N"},
    {"none", act_ProjectClose, false, false, "Alt+Shift+C"},
    // The commands of a document's own kind do nothing without one: disabled.
    {"none", act_FileClose, false, false, nullptr},
    {"none", act_MoveH, false, false, nullptr},
    {"none", act_WaveRunSountory, false, false, nullptr},
    {"none", act_MsxWaveToFile, false, false, nullptr},
    {"none", act_MsxWaveToCasFile, false, false, nullptr},
    {"none", act_MusicNote4, false, false, nullptr},
    {"none", act_MusicDelete, false, false, nullptr},
    {"none", act_MusicModeAdd, false, false, nullptr},
    {"none", act_MusicGenerate, false, false, nullptr},
    {"none", act_MusicDialogParts, false, false, nullptr},
    {"none", act_FileStop, false, false, "S"},
    {"none", act_FileImportMidi, false, false, "Alt+I"},
    // An empty wave: record, do not play.
    {"wave empty", act_FileRecord, true, false, "Alt+R"},
    {"wave empty", act_FilePlay, false, false, "P"},
    {"wave empty", act_Volume, false, false, "V"},
    {"wave empty", act_Length, false, false, "L"},
    {"wave empty", act_MakeSinus, true, false, "Shift+S"},
    {"wave empty", act_ViewWave, true, true, "Alt+W"},
    {"wave empty", act_ViewVold, true, false, "Alt+V"},
    {"wave empty", act_EditPaste, false, false, "Ctrl+V"},
    {"wave empty", act_MergeH, true, false, "Ctrl+M"},
    {"wave empty", act_DuplicateWave, true, false, "D"},
    {"wave empty", act_EditNameAction, true, false, "Alt+M"},
    // A mono wave with samples and a selection 100..200, clipboard full.
    {"wave", act_FilePlay, true, false, "P"},
    {"wave", act_FileRecord, false, false, "Alt+R"},
    {"wave", act_Volume, true, false, "V"},
    {"wave", act_Balance, true, false, "B"},
    {"wave", act_MixLeftRight, false, false, "Shift+M"},
    {"wave", act_SplitV, false, false, "Ctrl+Shift+I"},
    {"wave", act_SplitH, true, false, "Ctrl+I"},
    {"wave", act_EditTrim, true, false, "Ctrl+Shift+Del"},
    {"wave", act_EditDelete, true, false, "Del"},
    {"wave", act_EditSwap, true, false, "X"},
    {"wave", act_EditClearClipboard, true, false, "Alt+Shift+Del"},
    {"wave", act_ZoomIn, true, true, "Z"},
    {"wave", act_WaveRunSountory, true, false, "F"},
    {"wave", act_Undo, true, false, "Ctrl+Z"},
    {"wave", act_FileSave, true, false, "Ctrl+S"},
    {"wave", act_FileSaveAll, true, false, "Ctrl+Shift+A"},
    {"wave", act_FileImportMidi, false, false, "Alt+I"},
    // Music actions keep the state they had without a document.
    {"wave", act_MusicNSMol, false, false, ""},
    {"wave", act_MusicDelete, false, false, ""},
    {"wave", act_FileClose, true, false, nullptr},
    {"wave", act_MsxWaveToFileBytes, true, false, nullptr},
    {"wave", act_MoveH, true, false, "H"},
    // The same wave while a job runs.
    {"wave job", act_actStopRun, true, false, "Ctrl+Backspace"},
    {"wave job", act_Volume, false, false, "V"},
    {"wave job", act_EditCut, false, false, "Ctrl+X"},
    {"wave job", act_EditCopy, true, false, "Ctrl+C"},
    {"wave job", act_FilePlay, false, false, "P"},
    {"wave job", act_WaveRunSountory, false, false, "F"},
    {"wave job", act_MemoryAction, false, false, ""},  // the wave set gives Alt+M to Edit Name
    {"wave job", act_Undo, false, false, "Ctrl+Z"},
    {"wave job", act_ProjectOpen, false, false, "Alt+Shift+O"},
    // Nothing is saved while a job runs.
    {"wave job", act_ProjectSave, false, false, "Alt+Shift+S"},
    {"wave job", act_ProjectExport, false, false, nullptr},
    {"wave job", act_FileSaveAs, false, false, "Ctrl+A"},
    {"wave job", act_FileSaveAll, false, false, "Ctrl+Shift+A"},
    {"wave job", act_ProjectClose, false, false, "Alt+Shift+C"},
    {"wave job", act_FileSave, false, false, "Ctrl+S"},
    {"wave stop", act_actStopRun, true, true, "Ctrl+Backspace"},
    {"wave stop", act_Reverse, false, false, "R"},
    // The job has ended: finished is not idle.
    {"wave finished", act_actStopRun, false, false, "Ctrl+Backspace"},
    {"wave finished", act_Volume, true, false, "V"},
    {"wave finished", act_WaveRunSountory, false, false, "F"},
    // Hand drawing with nodes: level edits yes, range edits no.
    {"wave drawing", act_Volume, true, false, "V"},
    {"wave drawing", act_Reverse, true, false, "R"},
    {"wave drawing", act_EditDelete, false, false, "Del"},
    {"wave drawing", act_EditCut, false, false, "Ctrl+X"},
    {"wave drawing", act_EditTrim, false, false, "Ctrl+Shift+Del"},
    {"wave drawing", act_ViewVold, false, false, "Alt+V"},
    {"wave drawing", act_DrawWaveMM, true, true, "Alt+Shift+D"},
    {"wave drawing", act_DrawWaveLin, false, false, "Alt+D"},
    {"wave drawing", act_FileProperties, false, false, "Ctrl+P"},
    {"wave drawing", act_Undo, true, false, "Ctrl+Z"},
    // A stereo wave with its cursor at sample 0.
    {"wave stereo", act_SplitH, false, false, "Ctrl+I"},
    {"wave stereo", act_SplitV, true, false, "Ctrl+Shift+I"},
    {"wave stereo", act_MixLeftRight, true, false, "Shift+M"},
    {"wave stereo", act_Balance, false, false, "B"},
    {"wave stereo", act_EditTrim, false, false, "Ctrl+Shift+Del"},
    {"wave stereo", act_ViewVold, true, true, "Alt+V"},
    {"wave stereo", act_ViewWave, true, false, "Alt+W"},
    // Music.
    {"music", act_MusicNSMol, true, false, "B"},
    {"music", act_Balance, false, false, ""},
    // Wave actions keep their state but lose their keys, menus and toolbars.
    {"music", act_Volume, true, false, ""},
    {"music", act_MusicNote4, true, true, ""},
    {"music", act_MusicNote8, true, false, ""},
    {"music", act_MusicClefG, true, true, "G"},
    {"music", act_MusicNSNormal, true, true, "E"},
    {"music", act_MusicPointDelete, false, false, "Shift+."},
    {"music", act_MusicModeEdit, true, true, "Alt+Home"},
    {"music", act_MusicModeSplit, true, false, "Alt+End"},
    {"music", act_MsxWaveToFile, false, false, nullptr},
    {"music", act_MusicDelete, true, false, "Del"},
    {"music", act_EditDelete, true, false, ""},
    {"music", act_FileExportMidi, true, false, "Alt+E"},
    {"music", act_FileImportMidi, false, false, "Alt+I"},
    {"music", act_FilePlay, true, false, "P"},
    {"music", act_FileSave, true, false, "Ctrl+S"},
    {"music", act_DuplicateMuz, true, false, "D"},
    {"music", act_MusicDialogStaves, true, false, "Ctrl+D"},
    {"music", act_EditNameAction, true, false, "N"},
    {"music job", act_MusicNote4, false, true, ""},
    {"music job", act_MusicGenerate, false, false, "Alt+M"},
    {"music job", act_MusicSelectNext, true, false, ""},
    {"music job", act_FilePlay, false, false, "P"},
    {"music job", act_actStopRun, true, false, "Ctrl+Backspace"},
    {"music job", act_FileSave, false, false, nullptr},
    {"music job", act_FileSaveAs, false, false, nullptr},
    // Players and table.
    {"players", act_DuplicatePlay, true, false, "Ctrl+D"},
    {"players", act_FilePlay, false, false, ""},
    {"players", act_FileProperties, true, false, ""},
    {"players", act_FileSave, true, false, "Ctrl+S"},
    {"players", act_FileRevert, false, false, "Ctrl+Shift+R"},
    {"players", act_EditNameAction, true, false, "Alt+N"},
    {"players", act_MusicDialogStaves, false, false, ""},  // as the music job left it
    {"table", act_DuplicatePlay, false, false, ""},
    {"table", act_FileProperties, true, false, ""},
    {"table", act_FileSave, false, false, "Ctrl+S"},
    {"table", act_FileSaveAs, true, false, "Ctrl+A"},
    {"table", act_EditNameAction, true, false, "Alt+N"},
    {"table job", act_FileProperties, false, false, ""},
    {"table job", act_FileSaveAs, false, false, "Ctrl+A"},
    // A window without document: only the kind-independent rules; keys stay as they were.
    {"no document", act_actStopRun, true, true, "Ctrl+Backspace"},
    {"no document", act_ProjectNew, false, false, "Alt+Shift+N"},
    {"no document", act_HelpAbout, true, false, "Alt+F1"},
    {"no document", act_FileProperties, false, false, ""},
    {"no document", act_EditNameAction, true, false, "Alt+N"},
};

}  // namespace

// One long run instead of a test per situation: the documents are prepared first, the steps then
// open windows or change the hooks' fields one after another, and after each step the rows of that
// name are compared. Splitting it up would lose the state that actions of an inactive kind carry
// over, which several rows expect.
TEST(MainActionSet, RulesAndShortcutsFollowTheActiveWindowAndTheJobState) {
  ActionsFixture f;
  auto* empty = new TestWaveDoc("Empty");
  empty->wave.canSaveFile = true;
  auto* mono = new TestWaveDoc("Mono");
  mono->wave.values = 1000;
  // The selection 100..200 is what makes the range commands available in "wave": act_EditTrim and
  // act_EditDelete are expected enabled there.
  mono->wave.selMin = 100;
  mono->wave.selMax = 200;
  // Matches the "wave" row in which act_ZoomIn is checked as well as enabled.
  mono->wave.zoomMode = 1;
  mono->wave.needsSave = true;
  // The second argument makes the wave stereo, which reverses several rules of the mono one:
  // act_SplitV and act_MixLeftRight become enabled, act_Balance disabled.
  auto* stereo = new TestWaveDoc("Stereo", 2);
  stereo->wave.values = 500;
  // Moves the check mark in the View commands: act_ViewVold is expected checked for this wave and
  // act_ViewWave not, the reverse of the empty wave.
  stereo->wave.showsWave = false;
  auto* music = new TestMusicDoc("Music 1");
  // With this mode act_MusicModeEdit is the checked one of the mode actions in the "music" rows.
  music->mode = 1;
  music->changed = true;
  auto* players = new TestListDoc(DocumentKindPlayerSet, "Players 1");
  // Makes act_FileSave enabled for the players. The table below gets no such flag, so there
  // act_FileSave is disabled while act_FileSaveAs remains available.
  players->needsSave = true;
  auto* table = new TestListDoc(DocumentKindTable, "Table 1");

  std::map<std::string, std::function<void()>> situations;
  // The window pointers are declared ahead of the steps because the lambdas capture them by
  // reference and fill them only when their step runs.
  TestDocChild* emptyWindow = nullptr;
  TestDocChild* monoWindow = nullptr;
  TestDocChild* stereoWindow = nullptr;
  TestDocChild* musicWindow = nullptr;
  TestDocChild* playersWindow = nullptr;
  TestDocChild* tableWindow = nullptr;
  // QMdiArea activates sub-windows, not the widgets inside them, so the sub-window that wraps the
  // given child has to be looked up first. If none wraps it, the active window stays as it is.
  auto activate = [&f](TMDIChildBrumaphon* w) {
    for (QMdiSubWindow* sub : f.area->subWindowList()) {
      if (sub->widget() == w) f.area->setActiveSubWindow(sub);
    }
  };
  // The order is part of the test, as each step starts from what the previous ones left. "no
  // document", for instance, sets no engine state and still has the 2 from "table job"; hence its
  // rows expect act_actStopRun enabled and checked, and act_ProjectNew disabled. Inserting or
  // moving a step can change the expected values of later rows.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"none", [] {}},
      {"wave empty",
       [&] {
         // Both wave windows are opened now although only the empty one is looked at: act_MergeH
         // is expected enabled here, and with a single document window it would be disabled. The
         // mono window, opened last, would otherwise stay active.
         emptyWindow = OpenTestWindow(f.area, empty);
         monoWindow = OpenTestWindow(f.area, mono);
         activate(emptyWindow);
       }},
      {"wave",
       [&] {
         // Up to here the clipboard hook answered false, which the disabled act_EditPaste of "wave
         // empty" relies on. From now on both fields stay true, so act_EditClearClipboard and
         // act_Undo can be enabled.
         f.clipboard = true;
         f.undo = true;
         activate(monoWindow);
       }},
      {"wave job", [&] { f.engine = 1; f.project = true; }},
      {"wave stop", [&] { f.engine = 2; }},
      {"wave finished", [&] { f.engine = 3; }},
      {"wave drawing",
       [&] {
         // The job state has to return to idle first; with the 3 of "wave finished" still in
         // place, the rows would mix the effects of the job with those of drawing.
         f.engine = 0;
         // The selection 100..200 is still set, so the disabled act_EditDelete, act_EditCut and
         // act_EditTrim of this situation come from the drawing with nodes and not from a missing
         // range.
         mono->wave.drawMode = true;
         mono->wave.drawNodeCount = 2;
         mono->wave.canDrawParabola = true;
         mono->wave.drawKind = 1;
       }},
      {"wave stereo", [&] { stereoWindow = OpenTestWindow(f.area, stereo); }},
      {"music", [&] { musicWindow = OpenTestWindow(f.area, music); }},
      {"music job", [&] { f.engine = 1; }},
      {"players", [&] { f.engine = 0; playersWindow = OpenTestWindow(f.area, players); }},
      {"table", [&] { tableWindow = OpenTestWindow(f.area, table); }},
      {"table job", [&] { f.engine = 2; }},
      {"no document", [&] { OpenTestWindow(f.area, nullptr); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    // Taken after the step, so updates that ran while the step opened its window do not count as
    // the one awaited below.
    const int before = f.set->IdleUpdates();
    Spin(30);
    // Without a new update the actions would still show the previous situation and each mismatch
    // would mislead, so the whole test ends here.
    ASSERT_GT(f.set->IdleUpdates(), before) << "no idle update in " << name;
    int checkedRows = 0;
    for (const Row& r : rows) {
      if (name != r.situation) continue;
      ++checkedRows;
      QAction* a = f.A(r.action);
      // Goes into each failure message. The checks do not stop the test, so a single run can
      // report all differing rows, and each needs its situation and action named.
      const std::string what = name + ": " + ActionName(r.action);
      EXPECT_EQ(a->isEnabled(), r.enabled) << what;
      EXPECT_EQ(a->isChecked(), r.checked) << what;
      if (r.shortcut != nullptr) EXPECT_EQ(a->shortcut().toString().toStdString(), r.shortcut) << what;
    }
    // A step that finds no row would otherwise pass without having compared anything, for example
    // after it was renamed here but not in the table.
    EXPECT_GT(checkedRows, 0) << name;
  }
  // Checked once, after the last step, so it tells which set is in force while the window without
  // a document is active.
  EXPECT_EQ(f.set->States().ActionSetKind, 6);
}
