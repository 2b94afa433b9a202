// What the main window shows around its documents: toolbars placed by kind,
// menus, the status bar of the active kind, single keys that change meaning
// with the active window, the closing of the last window, and screenshots.
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "app/MainActionSet.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"
#include "tests/support/shown.h"
#include "widgets/TextWindow.h"

namespace {

// A main window with an MDI area and the action set under test. Members are destroyed in reverse
// order of declaration, so the set, declared last, goes first, while the form, the area and the
// closing pointer whose addresses it was given still exist. Keep it last.
struct Frame {
  Frame() {
    form.resize(1100, 700);
    area = new QMdiArea(&form);
    form.setCentralWidget(area);
    // The set receives the address of closing, not its value, so a test that later assigns
    // f.closing changes what the set finds there without any call.
    set = std::make_unique<TMainActionSet>(&form, area, &closing);
    set->Hooks.PlayerUsable = [] { return true; };
    form.show();
  }
  // The top is relative to the main window and depends on what lies above the toolbars, so the
  // tests compare differences between two tops, not the values themselves.
  int TopOf(TMainToolBar t) { return set->Actions().ToolBar(t)->geometry().top(); }
  QMainWindow form;
  QMdiArea* area;
  TMDIChildBrumaphon* closing = nullptr;
  std::unique_ptr<TMainActionSet> set;
};

}  // namespace

TEST(MainWindowLayout, ToolbarsMenusAndStatusBarsFollowTheKind) {
  Frame f;
  TMainActions& ui = f.set->Actions();
  Spin(20);
  EXPECT_TRUE(ui.ToolBar(ToolBarBasic)->isVisible());
  // The loop takes the enumeration as contiguous, from ToolBarWave1 up to MainToolBarCount, so a
  // toolbar added in that range must be hidden too while no document is open.
  for (int t = ToolBarWave1; t < MainToolBarCount; ++t) EXPECT_FALSE(ui.ToolBar(TMainToolBar(t))->isVisible());
  EXPECT_FALSE(ui.Menu(menuWindow)->menuAction()->isVisible());
  EXPECT_FALSE(ui.StatusBarWave->isVisible());
  EXPECT_FALSE(ui.StatusBarMuz->isVisible());
  EXPECT_FALSE(f.form.statusBar()->isVisible());
  EXPECT_EQ(ui.ToolBar(ToolBarWave3)->windowTitle(), "Complex Manipulations");
  EXPECT_EQ(ui.ToolBar(ToolBarMusic1)->windowTitle(), "ToolBarMusic2");
  // A wrong count ends the test here, before the loop asks for the width of a panel that does not
  // exist.
  ASSERT_EQ(ui.StatusBarWave->PanelCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ui.StatusBarWave->PanelWidth(i), StatusBarWaveWidths[i]);
    EXPECT_EQ(ui.StatusBarMuz->PanelWidth(i), StatusBarMuzWidths[i]);
  }

  auto* wave = new TestWaveDoc("Wave 1");
  OpenTestWindow(f.area, wave);
  Spin(30);
  // The basic toolbar stays on screen for every kind, which makes its top a fixed reference: the
  // rows are 34 pixels apart, so the three toolbars of a kind sit 34, 68 and 102 below it.
  const int base = f.TopOf(ToolBarBasic);
  EXPECT_EQ(f.TopOf(ToolBarWave1) - base, 34);
  EXPECT_EQ(f.TopOf(ToolBarWave2) - base, 68);
  EXPECT_EQ(f.TopOf(ToolBarWave3) - base, 102);
  EXPECT_FALSE(ui.ToolBar(ToolBarMusic1)->isVisible());
  EXPECT_TRUE(ui.Menu(menuEffects)->menuAction()->isVisible());
  EXPECT_FALSE(ui.Menu(menuMusic)->menuAction()->isVisible());
  EXPECT_TRUE(ui.WaveViewItems[0]->isVisible());
  EXPECT_EQ(ui.WaveViewItems[0]->text(), "&Wave...\tAlt+W");  // the View item shows the action's key
  EXPECT_FALSE(ui.MusicDialogItem->isVisible());
  EXPECT_TRUE(ui.StatusBarWave->isVisible());
  EXPECT_EQ(ui.StatusBarWave->PanelText(0), "Wave Wave 1");

  // The user docks a toolbar elsewhere and closes another; another wave
  // window keeps them so.
  f.form.addToolBar(Qt::LeftToolBarArea, ui.ToolBar(ToolBarWave2));
  // Triggering Qt's own toggle action hides the toolbar the way a user does through the toolbar's
  // context menu, not through the code that places toolbars by kind.
  ui.ToolBar(ToolBarWave3)->toggleViewAction()->trigger();
  Spin(30);
  EXPECT_FALSE(ui.ToolBar(ToolBarWave3)->isVisible());
  OpenTestWindow(f.area, new TestWaveDoc("Wave 2"));
  Spin(30);
  EXPECT_EQ(f.form.toolBarArea(ui.ToolBar(ToolBarWave2)), Qt::LeftToolBarArea);
  EXPECT_FALSE(ui.ToolBar(ToolBarWave3)->isVisible());
  // The kind is the same as before, so the toolbars are left alone, yet the panel text must still
  // follow the newly active document.
  EXPECT_EQ(ui.StatusBarWave->PanelText(0), "Wave Wave 2");

  // A music window: its toolbars at the tops, its status bar.
  OpenTestWindow(f.area, new TestMusicDoc("Music 1"));
  Spin(30);
  EXPECT_EQ(f.TopOf(ToolBarMusic1) - base, 34);
  EXPECT_EQ(f.TopOf(ToolBarMusic2) - base, 68);
  EXPECT_EQ(f.TopOf(ToolBarMusic3) - base, 102);
  EXPECT_FALSE(ui.ToolBar(ToolBarWave1)->isVisible());
  EXPECT_FALSE(ui.StatusBarWave->isVisible());
  EXPECT_TRUE(ui.StatusBarMuz->isVisible());
  EXPECT_FALSE(ui.WaveViewItems[0]->isVisible());
  EXPECT_TRUE(ui.MusicDialogItem->isVisible());
  EXPECT_FALSE(ui.Menu(menuEdit)->menuAction()->isVisible());

  // Back to a wave window: the wave toolbars go back to their tops.
  f.area->setActiveSubWindow(f.area->subWindowList(QMdiArea::CreationOrder)[0]);
  Spin(30);
  // The kind has changed from music to wave, so both of the user's changes are gone: the toolbar
  // docked on the left is at the top again and the closed one is visible. The arrangement made by
  // hand lasts only while windows of one kind follow each other.
  EXPECT_EQ(f.form.toolBarArea(ui.ToolBar(ToolBarWave2)), Qt::TopToolBarArea);
  EXPECT_EQ(f.TopOf(ToolBarWave2) - base, 68);
  EXPECT_TRUE(ui.ToolBar(ToolBarWave3)->isVisible());

  // A table window: no document toolbars, no status bar.
  OpenTestWindow(f.area, new TestListDoc(DocumentKindTable, "Table 1"));
  Spin(30);
  // The same sweep as at the start: with a table active, the wave toolbars that were just visible
  // must be hidden again as well.
  for (int t = ToolBarWave1; t < MainToolBarCount; ++t) EXPECT_FALSE(ui.ToolBar(TMainToolBar(t))->isVisible());
  EXPECT_FALSE(f.form.statusBar()->isVisible());
  EXPECT_TRUE(ui.Menu(menuView)->menuAction()->isVisible());
  EXPECT_TRUE(ui.Menu(menuWindow)->menuAction()->isVisible());
}

TEST(MainWindowLayout, SingleKeysChangeMeaningWithTheActiveWindow) {
  Frame f;
  auto* wave = new TestWaveDoc("Wave 1");
  // The wave needs samples: left empty it would have act_Volume disabled, and a disabled action
  // does not react to its key.
  wave->wave.values = 100;
  TMDIChildBrumaphon* waveWindow = OpenTestWindow(f.area, wave);
  f.form.activateWindow();
  // Qt delivers shortcuts only in the active window. If activation fails, the test stops here
  // instead of reporting key counts that say nothing about the action set.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, hangGuardMs));
  Spin(30);
  // The spies count from here to the end of the test, so both halves share them. In the music half
  // a count that stays at 1 shows that the wave action was not triggered a second time.
  QSignalSpy volume(f.set->Action(act_Volume), &QAction::triggered);
  QSignalSpy balance(f.set->Action(act_Balance), &QAction::triggered);
  QSignalSpy flat(f.set->Action(act_MusicNSMol), &QAction::triggered);
  QSignalSpy editDelete(f.set->Action(act_EditDelete), &QAction::triggered);
  QSignalSpy musicDelete(f.set->Action(act_MusicDelete), &QAction::triggered);
  QTest::keyClick(waveWindow, Qt::Key_V);
  QTest::keyClick(waveWindow, Qt::Key_B);
  QTest::keyClick(waveWindow, Qt::Key_Delete);
  EXPECT_EQ(volume.count(), 1);
  EXPECT_EQ(balance.count(), 1);
  EXPECT_EQ(editDelete.count(), 1);

  TMDIChildBrumaphon* musicWindow = OpenTestWindow(f.area, new TestMusicDoc("Music 1"));
  Spin(30);
  // The same three keys again: B must now reach act_MusicNSMol and Del act_MusicDelete, while V
  // must no longer raise the count of act_Volume.
  QTest::keyClick(musicWindow, Qt::Key_V);
  QTest::keyClick(musicWindow, Qt::Key_B);
  QTest::keyClick(musicWindow, Qt::Key_Delete);
  EXPECT_EQ(volume.count(), 1);
  EXPECT_EQ(balance.count(), 1);
  EXPECT_EQ(flat.count(), 1);
  EXPECT_EQ(musicDelete.count(), 1);
  EXPECT_EQ(editDelete.count(), 1);
  // A text edited in a tool window: Del there deletes in its box, and the
  // music delete has no key until the user is back in the main window.
  QWidget tool(&f.form, Qt::Tool);
  MarkTextWindow(&tool);
  auto* box = new QLineEdit("ab", &tool);
  tool.show();
  ASSERT_TRUE(Activate(&tool));
  box->setFocus();
  // The cursor goes in front of the "a", so Del turns "ab" into "b"; at the end of the text Del
  // would have nothing to remove and the check below could not tell where the key went.
  box->setCursorPosition(0);
  Spin(10);
  EXPECT_TRUE(f.set->Action(act_MusicDelete)->shortcut().isEmpty());
  QTest::keyClick(box, Qt::Key_Delete);
  // Still 1 from the key press in the music window: the Del sent to the box did not also delete in
  // the music.
  EXPECT_EQ(musicDelete.count(), 1);
  EXPECT_EQ(box->text(), "b");
  ASSERT_TRUE(Activate(&f.form));
  Spin(10);
  // The key returns through an update after the main window has become active again, so the Spin
  // before this check is needed.
  EXPECT_EQ(f.set->Action(act_MusicDelete)->shortcut().toString(), "Del");
}

TEST(MainWindowLayout, ClosingTheLastWindow) {
  Frame f;
  // The last music window takes its keys and status bar with it.
  TMDIChildBrumaphon* music = OpenTestWindow(f.area, new TestMusicDoc("Music 1"));
  Spin(30);
  EXPECT_EQ(f.set->Action(act_FilePlay)->shortcut().toString(), "P");
  f.closing = music;  // a closing window is no longer found or counted
  // The window is still open in the area at this point; setting f.closing alone is enough to make
  // the registry pass over its document.
  EXPECT_EQ(f.set->Registry().FindDocumentByName("Music 1"), nullptr);
  CloseTestWindow(f.area, music);
  Spin(30);
  // The pointer has to be null again once the window is closed; left set, it would refer to a
  // window that is gone.
  EXPECT_EQ(f.closing, nullptr);
  EXPECT_EQ(f.set->Action(act_FilePlay)->shortcut().toString(), "");
  EXPECT_FALSE(f.set->Actions().StatusBarMuz->isVisible());
  EXPECT_EQ(f.set->States().ActionSetKind, 0);
  EXPECT_FALSE(f.set->Actions().Menu(menuMusic)->menuAction()->isVisible());

  // After the last wave window the wave set and its status bar stay.
  TMDIChildBrumaphon* wave = OpenTestWindow(f.area, new TestWaveDoc("Wave 1"));
  Spin(30);
  EXPECT_FALSE(f.set->Action(act_MergeH)->isEnabled());  // one document window only
  EXPECT_FALSE(f.set->Action(act_MergeV)->isEnabled());
  CloseTestWindow(f.area, wave);
  Spin(30);
  // Unlike after the music window, P and the status bar remain. Keys and enabled state are
  // separate: the wave set is still in force, but act_Volume is disabled because there is no wave
  // to work on.
  EXPECT_EQ(f.set->Action(act_FilePlay)->shortcut().toString(), "P");
  EXPECT_TRUE(f.set->Actions().StatusBarWave->isVisible());
  EXPECT_FALSE(f.set->Action(act_Volume)->isEnabled());
}

// The pictures are meant for people: the test fails if a file cannot be written, but compares no
// pixels.
TEST(MainWindowLayout, Screenshots) {
  Frame f;
  Spin(30);
  ASSERT_TRUE(f.form.grab().save(QString::fromStdString(ScreenshotPath("actions_no_window.png"))));
  auto* wave = new TestWaveDoc("Wave 1");
  wave->wave.values = 44100;
  wave->wave.selMin = 1000;
  wave->wave.selMax = 5000;
  OpenTestWindow(f.area, wave);
  Spin(30);
  ASSERT_TRUE(f.form.grab().save(QString::fromStdString(ScreenshotPath("actions_wave_window.png"))));
}

namespace {
// A document child that also takes music keys and records them in order, a '+' following each
// letter that came with Shift. "CL+" thus reads as C without Shift, then L with it.
class KeyMusicChild : public TestDocChild, public TMusicKeyTarget {
 public:
  void MusicKeyDown(char key, bool shift, bool alt) override {
    keys += key;
    if (shift) keys += '+';
    // Overwritten at every key, so it tells about the last one only.
    lastAlt = alt;
  }
  std::string keys;
  bool lastAlt = false;
};
}  // namespace

TEST(MainWindowLayout, WindowListAndAltLettersForTheMusicWindow) {
  Frame f;
  OpenTestWindow(f.area, new TestWaveDoc("Wave 1"));
  // OpenTestWindow is given a document, not a child, so this special child is put together by
  // hand: document and caption first, then the sub-window and its activation.
  auto* music = new KeyMusicChild();
  music->SetDocument(new TestMusicDoc("Music & Co"));
  music->UpdateCaption();
  QMdiSubWindow* sub = f.area->addSubWindow(music);
  sub->show();
  f.area->setActiveSubWindow(sub);
  Spin(30);
  QMenu* window = f.set->Actions().Menu(menuWindow);
  emit window->aboutToShow();
  emit window->aboutToShow();  // refilled, not doubled
  QStringList items;
  for (QAction* a : window->actions()) {
    // The dynamic property marks the entries of the window list; without this filter the menu's
    // other commands and the separators would end up in the comparison.
    if (a->property("windowListItem").toBool() && !a->isSeparator()) items << a->text();
  }
  // In a menu text a single & marks the access key, here the digit, so an & that belongs to a
  // document name has to be doubled to be shown: "Music & Co" becomes "Music && Co".
  EXPECT_EQ(items, (QStringList{"&1 Wave 1", "&2 Music && Co"}));
  // The list stands at the end of the menu and has two entries, so the last but one is "&1 Wave
  // 1". The index must change if this test opens more windows.
  window->actions()[window->actions().size() - 2]->trigger();
  EXPECT_EQ(f.set->GetActiveChild()->Document->Name, "Wave 1");

  // The menu entry has just made the wave window active; the letters below go to the active music
  // window, so it has to be activated again.
  f.area->setActiveSubWindow(sub);
  Spin(30);
  f.set->EnableAltNoteShortcuts();
  EXPECT_EQ(f.set->Action(act_AltKeyC)->shortcut().toString(), "Alt+C");
  f.set->Action(act_AltKeyC)->trigger();
  f.set->Action(act_AltShiftKeyL)->trigger();
  EXPECT_EQ(music->keys, "CL+");
  EXPECT_TRUE(music->lastAlt);
  f.set->DisableAltNoteShortcuts();
  EXPECT_EQ(f.set->Action(act_AltKeyC)->shortcut().toString(), "");
  // Taking the letter keys away must not cost act_FileOpenFactory its own Ctrl+F.
  EXPECT_EQ(f.set->Action(act_FileOpenFactory)->shortcut().toString(), "Ctrl+F");
}

TEST(MainWindowLayout, AKeyTwoEnabledActionsShareGoesToTheOneItsSetGave) {
  Frame f;
  auto* wave = new TestWaveDoc("Wave 1");
  TMDIChildBrumaphon* waveWindow = OpenTestWindow(f.area, wave);
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, hangGuardMs));
  Spin(30);
  // Alt+M: the wave set's Edit-name key and the memory window's own key.
  QSignalSpy editName(f.set->Action(act_EditNameAction), &QAction::triggered);
  QSignalSpy memory(f.set->Action(act_MemoryAction), &QAction::triggered);
  // Without this the count of 0 for the memory action would prove nothing, since a disabled action
  // would not have reacted to Alt+M anyway.
  ASSERT_TRUE(f.set->Action(act_MemoryAction)->isEnabled());
  QTest::keyClick(waveWindow, Qt::Key_M, Qt::AltModifier);
  // Qt triggers neither of two enabled actions that share a key in the same window, so exactly one
  // of them may carry Alt+M for this count to reach 1.
  EXPECT_EQ(editName.count(), 1);
  EXPECT_EQ(memory.count(), 0);
  // Alt+E: the export is disabled in wave windows, so the random echo has it alone.
  QSignalSpy echo(f.set->Action(act_RndEcho), &QAction::triggered);
  // The document is changed in place. The Spin that follows gives an idle update the chance to
  // read the new sample count and enable the echo before the key is sent.
  wave->wave.values = 10;
  Spin(30);
  QTest::keyClick(waveWindow, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(echo.count(), 1);
  // Alt+Shift+P: the project settings and the Music menu's "&Auto Play Note";
  // outside a music window the settings hold it, also while disabled.
  QSignalSpy settings(f.set->Action(act_ProjectSettings), &QAction::triggered);
  QAction* autoPlay = f.set->Actions().AutoPlayNote;
  f.set->Hooks.ProjectOpen = [] { return true; };
  Spin(30);
  // An odd number of presses: if each of them also toggled autoPlay, the item would end in the
  // opposite state, whereas two or four toggles would cancel out unnoticed.
  for (int i = 0; i < 3; ++i) QTest::keyClick(waveWindow, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(settings.count(), 3);
  EXPECT_TRUE(autoPlay->isChecked());
  f.set->Hooks.ProjectOpen = [] { return false; };
  Spin(30);
  QTest::keyClick(waveWindow, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
  // The fourth press reaches neither action: the settings action is disabled without a project,
  // and its key does not pass to autoPlay, whose shortcut stays empty.
  EXPECT_EQ(settings.count(), 3);
  EXPECT_TRUE(autoPlay->isChecked());
  EXPECT_TRUE(autoPlay->shortcut().isEmpty());
}

TEST(MainWindowLayout, IdleUpdatesSettleWhenNothingHappens) {
  Frame f;
  auto* wave = new TestWaveDoc("Wave 1");
  wave->wave.values = 10;
  OpenTestWindow(f.area, wave);
  OpenTestWindow(f.area, new TestMusicDoc("Music 1"));
  f.set->Dialogs().ShowDialog(dlgEditName, true);
  Spin(100);
  // Read after a first Spin, so that the updates caused by opening two windows and a dialog are
  // not counted; only the difference across the next Spin matters.
  const int before = f.set->IdleUpdates();
  Spin(300);
  // A loop that woke itself at every update would count thousands here.
  EXPECT_LT(f.set->IdleUpdates() - before, 50);
}

TEST(MainWindowLayout, CaptionsOfTheActionsAndTheProjectMenu) {
  Frame f;
  // The captions are compared character by character, including the & in front of the access key,
  // so moving an access key to another letter has to be repeated here.
  const std::pair<TActionId, const char*> rows[] = {
      {act_FileNewWave, "&New wave..."},          {act_FileNewPlay, "New players..."},
      {act_FileOpenTab, "Open T&able"},           {act_FileImportMidi, "Import Midi File"},
      {act_FileExportMidi, "Export Midi File"},   {act_DuplicatePlay, "&Duplicate"},
      {act_FileRevert, "&Revert"},                {act_FilePause, "Pause"},
      {act_FileProperties, "Properties..."},      {act_actPref, "Options..."},
      {act_actStopRun, "&Stop Run"},              {act_ProjectNew, "&New Project..."},
      {act_ProjectRun, "Run"},                    {act_EditCut, "Cut"},
      {act_WaveRunSountory, "Run &Factory Change Wave"}, {act_ViewVold, "&Volume..."},
      {act_ZoomIn, "&Zoom in"},                   {act_EnvProps, "&Envelope Properties"},
      {act_MakeSinus, "S&inus..."},               {act_DrawWaveMM, "Draw Wave Smooth Min Max"},
      {act_MoveV, "Move &Vertically..."},         {act_FilterBlock, "FilterBlock"},
      {act_PerEcho, "&Period..."},                {act_MusicNote64, "Not&e 64"},
      {act_MusicRest64, "Rest 64"},               {act_MusicClefF, "Clef &F"},
      {act_MusicTwin, "T&win"},                   {act_MusicAccordMineur, "Mineur Accord"},
      {act_MusicModeEdit, "&Select"},             {act_MusicMoveOctDown, "O&ctave Down"},
      {act_MusicNoteStickDown, "Stem Facing &Down"}, {act_MusicPlayNote, "P&lay Note"},
      {act_MusicGenerate, "&Generate"},           {act_AltShiftKeyL, "AltShiftKeyL"},
      {act_MsxWaveToFile, "Msx Wave To File"},    {act_MsxWaveToFileBytes, "Msx Wave To File Bytes"},
      {act_MsxWaveToCasFile, "Msx Wave To Cas File"}, {act_MusicDialogStaves, "&Dialogbox Music Staves"},
  };
  // The action's name goes into the failure message, because a bare caption does not tell which
  // row differed.
  for (auto [a, caption] : rows) EXPECT_EQ(f.set->Action(a)->text().toStdString(), caption) << ActionName(a);
  // Captions with their hints: the tool tip before the bar, the status tip after it.
  const struct {
    TActionId action;
    const char *caption, *toolTip, *statusTip;
  } hinted[] = {
      {act_MemoryAction, "&Memory", "Memory", "View Memory"},
      {act_Undo, "&Undo", "Undo", "Undo last wave action"},
      {act_DeleteUndo, "De&lete Undo", "Delete Undo", "Forget wave before last wave action"},
      {act_SplitV, "S&plit Vertically", "Split Vertically", "Split one stereo wave into two mono waves"},
      {act_SplitH, "&Split Horizontally", "Split Horizontally", "Split window into two or three windows sequentially"},
      {act_MergeH, "&Merge Horizontally", "Merge horizontally", "Merge two windows into one window as first and last"},
      {act_MergeV, "M&erge Vertically", "Merge Vertically", "Merge two mono waves into one stereo wave"},
  };
  // The tool tip is listed separately because it is not always the caption without its &: "&Merge
  // Horizontally" goes with "Merge horizontally".
  for (const auto& h : hinted) {
    const QAction* a = f.set->Action(h.action);
    EXPECT_EQ(a->text().toStdString(), h.caption) << ActionName(h.action);
    EXPECT_EQ(a->toolTip().toStdString(), h.toolTip) << ActionName(h.action);
    EXPECT_EQ(a->statusTip().toStdString(), h.statusTip) << ActionName(h.action);
  }
  EXPECT_EQ(f.set->Action(act_ProjectExport)->toolTip(), "Export all data of the Current Project");
  EXPECT_EQ(f.set->Action(act_ZoomIn)->toolTip(), "Zoom In");
  EXPECT_EQ(f.set->Action(act_ZoomIn)->statusTip(), "Zoom the selected part in");
  // The project menu shows short captions for its first five items and the
  // action captions for the last two.
  QStringList items;
  for (QAction* a : f.set->Actions().Menu(menuProject)->actions()) {
    // An item's text may carry its key after a tab, as in "&Wave...\tAlt+W". The section before
    // the first tab is the caption, and a text without a tab is kept whole.
    if (!a->isSeparator()) items << a->text().section('\t', 0, 0);
  }
  EXPECT_EQ(items, (QStringList{"&New...", "&Open...", "&Close", "&Save", "&Export...", "Se&ttings...", "Run"}));
}
