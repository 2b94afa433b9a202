/*
 * Creates the main window's actions once and places the same objects in menus and toolbars, so
 * that one change of state shows wherever the action appears. The constructor builds the actions
 * first, then the menus, toolbars and status bars that use them, and ends with a first pass of
 * default keys and states. From then on Apply carries a table of states to the widgets, and
 * ApplyShortcuts hands out the keys, settles clashes with menu letters and shows the fitting
 * status bar. Where a menu needs a caption or visibility of its own, a mirror item follows the
 * action and triggers it.
 */
#include "app/MainActions.h"

#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/ActionCaptions.h"
#include "app/ActionIcons.h"
#include "platform/menuletters.h"

namespace {

// A separator in the lists below.
constexpr int sep = -1;

// Actions whose checked state the rules or the audio player set.
bool IsCheckable(TActionId a) {
  // The cases are the checkable actions outside the range of music ids that is tested after the
  // switch.
  switch (a) {
    case act_FilePlay: case act_FilePlayMax: case act_FilePause: case act_FileRecord: case act_actStopRun:
    case act_SelectWave: case act_EditNameAction: case act_ZoomIn: case act_ViewWave: case act_ViewVold:
    case act_DrawWaveLin: case act_DrawWaveMM: case act_DrawWaveBP:
    case act_MusicDialogStaves: case act_MusicDialogParts:
    case act_MusicModeAdd: case act_MusicModeEdit: case act_MusicModeChange: case act_MusicModeSplit:
      return true;
    default:
      break;
  }
  // This relies on the order of the ids: everything from act_MusicNote1 to act_MusicPlayNote is
  // checkable except the five commands named here. A new id placed inside that range becomes
  // checkable unless it is excluded too.
  return a >= act_MusicNote1 && a <= act_MusicPlayNote && a != act_MusicGenerate && a != act_MusicSelectNext &&
         a != act_MusicSelectPrev && a != act_MusicSelectUp && a != act_MusicSelectDown;
}

void AddAll(QMenu* menu, QToolBar* bar, const std::array<QAction*, ActionCount>& actions,
            std::initializer_list<int> list) {
  // The list holds plain integers so that separators can stand among the action ids. sep is
  // negative and so never equals an index into actions; it has to be tested before the lookup.
  // Menu and bar may each be null, which lets one list serve either place.
  for (int a : list) {
    if (a == sep) {
      if (menu) menu->addSeparator();
      if (bar) bar->addSeparator();
    } else {
      if (menu) menu->addAction(actions[a]);
      if (bar) bar->addAction(actions[a]);
    }
  }
}

// The caption with the key in the menu's shortcut column.
QString MenuTextOf(const QString& caption, const QAction* action) {
  // Qt shows what follows a tab in the shortcut column. The key is therefore only text on the
  // item: "&Save" with the key Ctrl+S becomes "&Save", a tab and "Ctrl+S". A real shortcut on the
  // item would compete with the action's own, and Qt would run neither.
  const QKeySequence key = action->shortcut();
  if (key.isEmpty()) return caption;
  return caption + "\t" + key.toString(QKeySequence::NativeText);
}

// A menu item of its own in the place of an action: it shows the action's
// state under the action's caption or a caption of its own, and triggers the
// action. The menu can then hide it, or name it, apart from the action.
QAction* MirrorItem(QWidget* form, QMenu* menu, QAction* source, const QString& caption = QString()) {
  auto* item = new QAction(form);
  item->setObjectName(source->objectName() + "Item");
  // The source marks the place for the new item, so it must already be in this menu and may be
  // removed only after the insertion.
  menu->insertAction(source, item);
  menu->removeAction(source);
  // The caption is captured by value because the lambda outlives this call. An empty one means
  // that the item follows the source's text, including later changes to it.
  auto mirror = [item, source, caption] {
    item->setText(MenuTextOf(caption.isEmpty() ? source->text() : caption, source));
    item->setIcon(source->icon());
    item->setCheckable(source->isCheckable());
    item->setChecked(source->isChecked());
    item->setEnabled(source->isEnabled());
  };
  mirror();
  // The changed signal also comes for a new shortcut, so the key text in the menu follows
  // ApplyShortcuts. Visibility is left out of the mirror on purpose, since Apply sets it on the
  // item separately.
  QObject::connect(source, &QAction::changed, item, mirror);
  // A click on a checkable item flips the item and then, through trigger, the source; the mirror
  // run that follows makes the two agree again. The setChecked call in the mirror does not emit
  // triggered, so the pair cannot call each other in a circle.
  QObject::connect(item, &QAction::triggered, source, [source] { source->trigger(); });
  return item;
}

QAction* AddHiddenItem(QMenu* menu, const char* caption) {
  QAction* item = menu->addAction(caption);
  item->setVisible(false);
  return item;
}

// The entries stand in the order of the menu ids, because CreateMenus uses the same index for the
// captions, the object names and the menus array.
const char* const menuCaptions[MainMenuCount] = {"&File", "&Project", "&Edit", "&View", "&Make",
                                                 "&Effects", "M&usic", "&Window", "&Help"};

}  // namespace

// The order of the calls is fixed. Menus and toolbars take their entries from the actions array,
// and ApplyShortcuts reaches into the menu bar and both status bars, so all of them must exist
// before it runs.
TMainActions::TMainActions(QMainWindow* mainForm) : form(mainForm) {
  CreateActions();
  CreateMenus();
  CreateToolBars();
  CreateStatusBars();
  TShortcutSets designTime;
  ApplyShortcuts(designTime);
  // A local table is enough for the first pass. It cannot be a temporary, since Apply takes a
  // reference it may write to.
  TActionStates start;
  Apply(start);
}

void TMainActions::CreateActions() {
  for (int i = 0; i < ActionCount; ++i) {
    const auto id = static_cast<TActionId>(i);
    // The form is the parent and deletes the actions; the arrays here only refer to them.
    auto* action = new QAction(QString::fromLatin1(ActionCaption(id)), form);
    action->setObjectName(QString::fromLatin1(ActionName(id).c_str()));
    const QString hint = QString::fromLatin1(ActionHint(id));
    // A hint has a short and a long part with a bar between them: "Open|Open a file" gives the
    // tool tip "Open" and the status tip "Open a file". Without a bar the whole text is the tool
    // tip and no status tip is set.
    action->setToolTip(hint.section('|', 0, 0));
    if (hint.contains('|')) action->setStatusTip(hint.section('|', 1));
    action->setIcon(ActionIcon(id));
    action->setCheckable(IsCheckable(id));
    // The program's file, project, window and help commands take their keys
    // in every window of the program; the other keys are the active document
    // window's, and Qt leaves them alone while another window is active.
    action->setShortcutContext(ActsFromEveryWindow(id) ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    // Every action is on the form, so that its shortcut works while the
    // menus and toolbars that show it are hidden.
    form->addAction(action);
    actions[i] = action;
  }
}

void TMainActions::CreateMenus() {
  QMenuBar* bar = form->menuBar();
  const char* names[MainMenuCount] = {"FileMenu", "ProjectMenu", "EditMenu", "ViewMenu", "MakeMenu",
                                      "EffectsMenu", "MusicMenu", "WindowMenu", "HelpMenu"};
  // The menus appear in the bar in the order in which they are added, which is the order of their
  // ids.
  for (int m = 0; m < MainMenuCount; ++m) {
    menus[m] = bar->addMenu(QString::fromLatin1(menuCaptions[m]));
    menus[m]->setObjectName(names[m]);
  }

  QMenu* file = menus[menuFile];
  NewMenu = file->addMenu("New");
  AddAll(NewMenu, nullptr, actions,
         {act_FileNewWave, act_FileNewMuz, act_FileNewFactory, act_FileNewPlay, act_FileNewTab});
  OpenMenu = file->addMenu("Open");
  AddAll(OpenMenu, nullptr, actions,
         {act_FileOpenWave, act_FileOpenMuz, act_FileOpenFactory, act_FileOpenPlay, act_FileOpenTab});
  AddAll(file, nullptr, actions,
         {sep, act_FileImportMidi, act_FileExportMidi, sep, act_DuplicateWave, act_DuplicateMuz, act_DuplicatePlay,
          act_FileRevert, sep, act_FileClose, act_FileSave, act_FileSaveAs, act_FileSaveAll, sep, act_FilePlay,
          act_FilePlayMax, act_FileStop, act_FilePause, act_FileRecord, sep, act_Undo, act_DeleteUndo, sep,
          act_FileProperties, sep});
  // The cassette decoder and the randomizer have items that are not shown.
  for (TActionId a : {act_MsxWaveToFile, act_MsxWaveToFileBytes, act_MsxWaveToCasFile}) {
    // These items take only the caption of the action, not the action itself, so hiding them
    // leaves the action on the Basic toolbar untouched.
    AddHiddenItem(file, ActionCaption(a));
  }
  Randomize1 = AddHiddenItem(file, "&Randomize...");
  AddAll(file, nullptr, actions, {act_actPref, act_FileExit, sep, act_actStopRun, sep, act_MemoryAction});

  QMenu* project = menus[menuProject];
  AddAll(project, nullptr, actions,
         {act_ProjectNew, act_ProjectOpen, act_ProjectClose, sep, act_ProjectSave, act_ProjectExport,
          act_ProjectSettings, act_ProjectRun});
  // The first five items have short captions of their own ("&New..." for "&New Project...").
  const std::pair<TActionId, const char*> projectItems[] = {{act_ProjectNew, "&New..."},
                                                            {act_ProjectOpen, "&Open..."},
                                                            {act_ProjectClose, "&Close"},
                                                            {act_ProjectSave, "&Save"},
                                                            {act_ProjectExport, "&Export..."}};
  // AddAll has put the actions in first, so each mirror can take the exact place of its action and
  // the separators around it stay right. The toolbars keep the actions themselves, with their full
  // captions.
  for (auto [a, caption] : projectItems) MirrorItem(form, project, actions[a], caption);

  QMenu* edit = menus[menuEdit];
  AddAll(edit, nullptr, actions,
         {act_EditDelete, act_EditTrim, sep, act_EditCut, act_EditCopy, act_EditPaste, act_EditSwap,
          act_EditExtract, act_EditMix, sep, act_WaveRunSountory, sep, act_EditClearClipboard});
  AddHiddenItem(edit, "Go to &Begin");
  AddHiddenItem(edit, "Go to &End");

  QMenu* view = menus[menuView];
  AddAll(view, nullptr, actions,
         {act_ViewWave, act_ViewVold, sep, act_ZoomIn, act_NoZoom, sep, act_SelectWave, act_EnvProps, sep,
          act_MusicDialogStaves, act_MusicDialogParts, act_EditNameAction});
  // The wave-view items and the music-dialog item are menu items of their
  // own, so that the View menu can hide them while the actions stay.
  const TActionId waveItems[5] = {act_ViewWave, act_ViewVold, act_ZoomIn, act_NoZoom, act_SelectWave};
  // The five items are kept together because Apply shows or hides them with a single flag.
  for (int i = 0; i < 5; ++i) WaveViewItems[i] = MirrorItem(form, view, actions[waveItems[i]]);
  // Only the staves entry gets a mirror with a visibility of its own. The parts and Edit Name
  // entries remain the actions themselves and follow their visible state.
  MusicDialogItem = MirrorItem(form, view, actions[act_MusicDialogStaves]);

  AddAll(menus[menuMake], nullptr, actions,
         {act_MakeSilence, act_MakeLine, act_MakeBlock, act_MakeTriangle, act_MakeSinus, act_MakeNoise,
          act_MakeMFreq, sep, act_DrawWaveLin, act_DrawWaveMM, act_DrawWaveBP});

  QMenu* effects = menus[menuEffects];
  AddAll(effects, nullptr, actions,
         {act_Volume, act_MaxVolume, act_MoveV, act_NormalizeVertically, act_Distort, act_Block, sep, act_Reverse,
          act_Length, act_Rotate, act_MoveH, act_RollOut, act_RollIn, sep, act_Balance, act_MixLeftRight,
          act_TempoPitch, sep});
  FilterMenu = effects->addMenu("&Filter");
  AddAll(FilterMenu, nullptr, actions,
         {act_FilterHigh, act_FilterLow, act_FilterRes, act_FilterNotch, act_FilterBlock});
  EchoMenu = effects->addMenu("E&cho");
  AddAll(EchoMenu, nullptr, actions, {act_PerEcho, act_RndEcho});

  QMenu* music = menus[menuMusic];
  // The submenus are reached only through their parent menu, so no member keeps them.
  auto submenu = [music, this](const char* caption, std::initializer_list<int> list) {
    QMenu* sub = music->addMenu(caption);
    AddAll(sub, nullptr, actions, list);
  };
  submenu("&Note", {act_MusicNote1, act_MusicNote2, act_MusicNote4, act_MusicNote8, act_MusicNote16,
                    act_MusicNote32, act_MusicNote64});
  submenu("&Rest", {act_MusicRest1, act_MusicRest2, act_MusicRest4, act_MusicRest8, act_MusicRest16,
                    act_MusicRest32, act_MusicRest64});
  submenu("&Clef", {act_MusicClefG, act_MusicClefC, act_MusicClefF});
  submenu("&Accidental", {act_MusicNSDCross, act_MusicNSCross, act_MusicNSNormal, act_MusicNSMol, act_MusicNSDMol});
  submenu("&Dot", {act_MusicPointAdd, act_MusicPointDelete});
  submenu("&Articulation", {act_MusicStaccatissimo, act_MusicStaccato, act_MusicArtNormal, act_MusicPortato,
                            act_MusicLegato});
  submenu("&Tuplet", {act_MusicTwin, act_MusicTriplet, act_MusicQuadruplet, act_MusicQuintuplet});
  submenu("&A&ccord", {act_MusicAccordNormal, act_MusicAccordMineur, act_MusicAccordMajeur, sep,
                       act_MusicAccord4Low, act_MusicAccord4High, sep, act_MusicAccordJumpDown,
                       act_MusicAccordJumpUp});
  submenu("S&elect", {act_MusicSelectNext, act_MusicSelectPrev, act_MusicSelectUp, act_MusicSelectDown});
  submenu("&Move", {act_MusicMoveNext, act_MusicMovePrev, act_MusicMoveUp, act_MusicMoveDown, act_MusicMoveOctUp,
                    act_MusicMoveOctDown});
  submenu("Mo&de", {act_MusicModeAdd, act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit});
  music->addSeparator();
  music->addAction(actions[act_MusicDelete]);
  music->addSeparator();
  // This action has no id and is not in the actions array. Apply therefore never touches it: its
  // mark starts on and afterwards belongs to the user. ApplyShortcuts has to give it its key
  // separately, and it must be added to the form by hand for that key to work with the menu
  // closed.
  AutoPlayNote = music->addAction("&Auto Play Note");
  AutoPlayNote->setObjectName("AutoPlayNote");
  AutoPlayNote->setCheckable(true);
  AutoPlayNote->setChecked(true);
  AutoPlayNote->setShortcutContext(Qt::WindowShortcut);
  form->addAction(AutoPlayNote);
  AddAll(music, nullptr, actions,
         {sep, act_MusicNoteStickUp, act_MusicNoteStickDown, sep, act_MusicNoteGroupPrev, act_MusicNoteGroupNext, sep,
          act_MusicGenerate});

  QMenu* window = menus[menuWindow];
  AddAll(window, nullptr, actions,
         {act_WindowCascade, act_WindowTileHorizontal, act_WindowTileVertical, act_WindowMinimizeAll,
          act_WindowArrangeAll, sep, act_SplitH, act_MergeH, act_SplitV, act_MergeV});

  menus[menuHelp]->addAction(actions[act_HelpAbout]);
}

void TMainActions::CreateToolBars() {
  // Both lists follow the order of the toolbar ids. The captions are what the user sees, while the
  // object names are what QMainWindow uses to tell toolbars apart when it saves or restores a
  // layout.
  const char* captions[MainToolBarCount] = {"Basic", "View", "Make Waves", "Complex Manipulations",
                                            "ToolBarMusic2", "Music Note", "Music Silence"};
  const char* names[MainToolBarCount] = {"ToolBarBasic", "ToolBarWave1", "ToolBarWave2", "ToolBarWave3",
                                         "ToolBarMusic1", "ToolBarMusic2", "ToolBarMusic3"};
  for (int t = 0; t < MainToolBarCount; ++t) {
    toolBars[t] = new QToolBar(QString::fromLatin1(captions[t]), form);
    toolBars[t]->setObjectName(names[t]);
    toolBars[t]->setIconSize(QSize(16, 16));
    toolBars[t]->setMovable(true);
    toolBars[t]->setFloatable(true);
    // Rows of 34 pixels: the document toolbars of a kind sit at the tops 34, 68 and 102.
    toolBars[t]->setMinimumHeight(ToolBarTops[0]);
    // The break starts a new row for each toolbar after the first; without it Qt would put several
    // into one row as far as they fit.
    if (t > 0) form->addToolBarBreak(Qt::TopToolBarArea);
    form->addToolBar(Qt::TopToolBarArea, toolBars[t]);
  }
  // The Basic toolbar stays where it is put here, since PlaceToolBars moves only the bars from
  // ToolBarWave1 on.
  AddAll(nullptr, toolBars[ToolBarBasic], actions,
         {act_FileNewWave, act_FileOpenWave, act_FileNewMuz, act_FileOpenMuz, act_FileNewFactory,
          act_FileOpenFactory, act_FileNewPlay, act_FileOpenPlay, act_FileNewTab, act_FileOpenTab, sep,
          act_FileImportMidi, act_FileExportMidi, sep, act_DuplicateWave, act_DuplicateMuz, act_DuplicatePlay,
          act_FileRevert, sep, act_FileSave, act_FileSaveAll, act_FileSaveAs, act_FileProperties, act_actPref,
          act_EditNameAction, sep, act_ProjectNew, act_ProjectOpen, act_ProjectClose, act_ProjectSave,
          act_ProjectExport, act_ProjectSettings, act_ProjectRun, sep, act_Undo, act_DeleteUndo, sep, act_FilePlay,
          act_FilePlayMax, act_FileStop, act_FilePause, act_FileRecord, sep, act_actStopRun, sep, act_MsxWaveToFile,
          act_MsxWaveToFileBytes, act_MsxWaveToCasFile, sep, act_MemoryAction});
  AddAll(nullptr, toolBars[ToolBarWave1], actions,
         {act_ViewWave, act_ViewVold, sep, act_ZoomIn, act_NoZoom, sep, act_SelectWave, act_EnvProps, sep,
          act_SplitH, act_MergeH, act_SplitV, act_MergeV, sep, act_EditDelete, act_EditTrim, sep, act_EditCut,
          act_EditPaste, act_EditCopy, act_EditSwap, act_EditExtract, act_EditMix, sep, act_EditClearClipboard});
  AddAll(nullptr, toolBars[ToolBarWave2], actions,
         {act_MakeSilence, act_MakeLine, act_MakeBlock, act_MakeTriangle, act_MakeSinus, act_MakeNoise,
          act_MakeMFreq, sep, act_DrawWaveLin, act_DrawWaveMM, act_DrawWaveBP, sep, act_Volume, act_MaxVolume,
          act_MoveV, act_NormalizeVertically, act_MoveH, act_Distort, act_Block, act_Length, sep, act_Reverse,
          act_Rotate, act_RollOut, act_RollIn});
  AddAll(nullptr, toolBars[ToolBarWave3], actions,
         {act_Balance, act_MixLeftRight, act_TempoPitch, act_PerEcho, act_RndEcho, sep, act_WaveRunSountory, sep,
          act_FilterLow, act_FilterHigh, sep, act_FilterRes, act_FilterNotch, sep, act_FilterBlock});
  QToolBar* music1 = toolBars[ToolBarMusic1];
  // The toolbar is filled in two parts because entries are appended in the order of the calls: the
  // combo box has to be added between the previous and next group actions to stand between them.
  AddAll(nullptr, music1, actions,
         {act_MusicGenerate, sep, act_MusicDialogStaves, act_MusicDialogParts, sep, act_MusicModeAdd,
          act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit, sep, act_MusicDelete, sep, act_MusicPlayNote,
          sep, act_MusicNoteGroupPrev});
  cboNoteGroups = new QComboBox(music1);
  cboNoteGroups->setObjectName("cboNoteGroups");
  cboNoteGroups->setMinimumWidth(120);
  music1->addWidget(cboNoteGroups);
  AddAll(nullptr, music1, actions,
         {act_MusicNoteGroupNext, sep, act_MusicNoteStickUp, act_MusicNoteStickDown});
  AddAll(nullptr, toolBars[ToolBarMusic2], actions,
         {act_MusicSelectUp, sep, act_MusicSelectPrev, act_MusicSelectNext, sep, act_MusicMoveUp,
          act_MusicMoveOctUp, sep, act_MusicPointAdd, sep, act_MusicNote1, act_MusicNote2, act_MusicNote4,
          act_MusicNote8, act_MusicNote16, act_MusicNote32, act_MusicNote64, sep, act_MusicStaccatissimo,
          act_MusicStaccato, act_MusicArtNormal, act_MusicPortato, act_MusicLegato, sep, act_MusicTwin,
          act_MusicTriplet, act_MusicQuadruplet, act_MusicQuintuplet, sep, act_MusicAccordJumpDown,
          act_MusicAccordJumpUp});
  AddAll(nullptr, toolBars[ToolBarMusic3], actions,
         {act_MusicSelectDown, sep, act_MusicMovePrev, act_MusicMoveNext, sep, act_MusicMoveDown,
          act_MusicMoveOctDown, sep, act_MusicPointDelete, sep, act_MusicRest1, act_MusicRest2, act_MusicRest4,
          act_MusicRest8, act_MusicRest16, act_MusicRest32, act_MusicRest64, sep, act_MusicNSDCross,
          act_MusicNSCross, act_MusicNSNormal, act_MusicNSMol, act_MusicNSDMol, sep, act_MusicClefF,
          act_MusicClefC, act_MusicClefG, sep, act_MusicAccordNormal, act_MusicAccordMineur,
          act_MusicAccordMajeur, sep, act_MusicAccord4Low, act_MusicAccord4High});
}

// Both panels live in the window's single status bar with the same stretch, so whichever is
// visible takes the width. They start hidden, and so does the bar around them, which would
// otherwise show as an empty strip; ApplyShortcuts decides which of them appears.
void TMainActions::CreateStatusBars() {
  QStatusBar* holder = form->statusBar();
  holder->setSizeGripEnabled(false);
  StatusBarWave = new TStatusBarPanels(StatusBarWaveWidths, holder);
  StatusBarWave->setObjectName("StatusBarWave");
  StatusBarMuz = new TStatusBarPanels(StatusBarMuzWidths, holder);
  StatusBarMuz->setObjectName("StatusBarMuz");
  holder->addWidget(StatusBarWave, 1);
  holder->addWidget(StatusBarMuz, 1);
  StatusBarWave->hide();
  StatusBarMuz->hide();
  holder->hide();
}

void TMainActions::PlaceToolBars(std::uint8_t kind) {
  // The three toolbars of the kind each get a row of their own under Basic
  // (tops 34, 68 and 102 with rows of 34 pixels); the other three follow.
  const bool wave = kind == 1;
  // Any kind other than 1 is treated as music, so callers should ask only for a kind that has
  // toolbars. For kind 1 the three wave bars come first and the music bars are hidden in the rows
  // after them.
  const TMainToolBar first[3] = {wave ? ToolBarWave1 : ToolBarMusic1, wave ? ToolBarWave2 : ToolBarMusic2,
                                 wave ? ToolBarWave3 : ToolBarMusic3};
  const TMainToolBar rest[3] = {wave ? ToolBarMusic1 : ToolBarWave1, wave ? ToolBarMusic2 : ToolBarWave2,
                                wave ? ToolBarMusic3 : ToolBarWave3};
  // All six bars are taken out before the first is put back. addToolBar appends to the end of the
  // area, so the order of adding alone then decides the rows. The loop starts after the Basic bar,
  // which thus remains on top.
  for (int t = ToolBarWave1; t < MainToolBarCount; ++t) {
    // The break belongs to the place before the bar, so it is removed while the bar is still in
    // the layout; breaks left behind would add up with each change of kind.
    form->removeToolBarBreak(toolBars[t]);
    form->removeToolBar(toolBars[t]);
  }
  for (TMainToolBar t : first) {
    form->addToolBarBreak(Qt::TopToolBarArea);
    form->addToolBar(Qt::TopToolBarArea, toolBars[t]);
    // removeToolBar also hides the bar, so it does not come back without this call.
    toolBars[t]->show();
  }
  for (TMainToolBar t : rest) {
    form->addToolBarBreak(Qt::TopToolBarArea);
    form->addToolBar(Qt::TopToolBarArea, toolBars[t]);
    toolBars[t]->hide();
  }
}

// Runs at each idle update, so a property is set only where it differs: a needless change would
// repaint and wake the loop for another update. The table is not const because a request to place
// toolbars is used up here.
void TMainActions::Apply(TActionStates& st) {
  for (int i = 0; i < ActionCount; ++i) {
    QAction* a = actions[i];
    const TActionFlags& f = st.actions[i];
    if (a->isEnabled() != f.enabled) a->setEnabled(f.enabled);
    // The audio player owns the marks of Play, Play Maximal, Pause and Record.
    if (a->isCheckable() && a->isChecked() != f.checked && i != act_FilePlay && i != act_FilePlayMax &&
        i != act_FilePause && i != act_FileRecord) {
      // The mark is changed with setChecked, which does not emit triggered as a click would.
      a->setChecked(f.checked);
    }
    if (a->isVisible() != f.visible) a->setVisible(f.visible);
  }
  for (int m = 0; m < MainMenuCount; ++m) {
    // A menu's title in the bar is shown or hidden through its menuAction, not through the
    // visibility of the QMenu, which is the popup itself.
    QAction* menuAction = menus[m]->menuAction();
    if (menuAction->isVisible() != st.menuVisible[m]) menuAction->setVisible(st.menuVisible[m]);
  }
  for (QAction* item : WaveViewItems) {
    if (item->isVisible() != st.waveViewItemsVisible) item->setVisible(st.waveViewItemsVisible);
  }
  if (MusicDialogItem->isVisible() != st.musicDialogItemVisible) {
    MusicDialogItem->setVisible(st.musicDialogItemVisible);
  }
  if (st.placeToolBarsOfKind != 0) {
    // Zero means that no move is wanted. The request is cleared once it is served, so the toolbars
    // are not laid out again at the next update and an arrangement the user makes afterwards
    // stays. This comes before the visibility loop because placing the bars shows and hides them
    // too.
    PlaceToolBars(st.placeToolBarsOfKind);
    st.placeToolBarsOfKind = 0;
  }
  for (int t = 0; t < MainToolBarCount; ++t) {
    // The comparison is with the value this loop set last, not with the bar itself. A toolbar the
    // user has hidden therefore stays hidden until the rules want something different from before.
    if (toolBarsApplied && appliedToolBarVisible[t] == st.toolBarVisible[t]) continue;
    toolBars[t]->setVisible(st.toolBarVisible[t]);
    appliedToolBarVisible[t] = st.toolBarVisible[t];
  }
  // Until the first pass is over there are no earlier values to compare with, so that pass sets
  // each toolbar whatever the array holds.
  toolBarsApplied = true;
}

// Spreads one shortcut set over the actions, the menu titles and the status bars. It can be called
// repeatedly with the same set, as keys that already match are left alone.
void TMainActions::ApplyShortcuts(const TShortcutSets& sets) {
  // Only the keys the actions really hold: Qt runs none of two actions that
  // share a key.
  const TShortcutSets::THeldKeys held = sets.HeldKeys();
  // An empty text gives an empty key sequence, so an action without a key in the new set loses the
  // one it had. Setting a different key emits changed, which also renews the key text on the
  // mirror items.
  auto apply = [](QAction* action, const std::string& text) {
    const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(text.c_str()));
    if (action->shortcut() != key) action->setShortcut(key);
  };
  for (int i = 0; i < ActionCount; ++i) apply(actions[i], held.action[i]);
  apply(AutoPlayNote, held.autoPlayNote);
  // An action's key wins over a menu title's letter: the title then shows none.
  // So do the keys of another window the user is in (a tool window owned by
  // this one would find this window's letters too).
  std::vector<std::string> keys(held.action.begin(), held.action.end());
  // The list of taken keys must be complete before the menu letters are settled. If an action
  // holds Alt+F, for example, the title "&File" gives up its F, and the key reaches the action
  // instead of opening the menu.
  keys.push_back(held.autoPlayNote);
  keys.insert(keys.end(), sets.WindowKeys().begin(), sets.WindowKeys().end());
  YieldMenuLetters(form->menuBar(), keys);
  StatusBarWave->setVisible(sets.StatusBarWaveVisible());
  StatusBarMuz->setVisible(sets.StatusBarMuzVisible());
  // The bar around the panels is shown only when at least one of them is, so a window kind without
  // a status text leaves no empty strip.
  form->statusBar()->setVisible(sets.StatusBarWaveVisible() || sets.StatusBarMuzVisible());
}
