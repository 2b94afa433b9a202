/*
 * Keeps the main window's actions, shortcut keys, status bars and modeless dialogs in step with
 * the document window the user is in. Qt signals drive it: an activation picks the shortcut set
 * and tells the dialogs which window to serve, and a focus change hands keys to the window that
 * holds them. The idle handler gathers a situation from the active window and the hooks, runs the
 * rules over the shared action states and applies the result. The active window is looked up anew
 * each time, leaving out the one the main window marks as closing; an activation clears that mark
 * as its last step.
 */
#include "app/MainActionSet.h"

#include <QApplication>
#include <cmath>

#include "app/Child.h"
#include "app/DEditName.h"
#include "app/MdiPlacement.h"
#include "app/MusicDialogs.h"
#include "app/SelZoomForm.h"
#include "app/WindowKeys.h"
#include "platform/help.h"
#include "widgets/OpenEdit.h"
#include "widgets/TextWindow.h"
#include "widgets/TypedTexts.h"

namespace {

// Calling an empty std::function throws, so a hook that was not set is answered here without a
// call.
bool Ask(const std::function<bool()>& hook) { return hook ? hook() : false; }
std::uint8_t EngineStateOf(const TActionSetHooks& hooks) { return hooks.EngineState ? hooks.EngineState() : 0; }

// The window itself is asked first, then its document, so either of them can implement the
// interface. A missing document needs no test of its own, since dynamic_cast of a null pointer
// gives null; callers must be ready for a null result.
template <class T>
T* SourceOf(TMDIChildBrumaphon* child) {
  if (child == nullptr) return nullptr;
  if (auto* source = dynamic_cast<T*>(child)) return source;
  return dynamic_cast<T*>(child->Document);
}

// Tiles the visible document windows in rows (horizontal) or columns.
void TileWindows(QMdiArea* area, bool horizontal) {
  // The windows are gathered before the first one is moved, because the share of each depends on
  // how many take part. Minimized and hidden windows take no share.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized() && sub->isVisible()) windows.push_back(sub);
  }
  // This also keeps the divisions by n below from dividing by zero.
  if (windows.isEmpty()) return;
  const QSize size = area->viewport()->size();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    // A maximized window has to leave that state first, or the geometry set next would not be the
    // one it is shown with.
    windows[i]->showNormal();
    if (horizontal) {
      // The division rounds down: three windows in a height of 500 get 166 each, at the tops 0,
      // 166 and 332, and two pixels stay free at the bottom.
      const int h = size.height() / n;
      windows[i]->setGeometry(0, i * h, size.width(), h);
    } else {
      const int w = size.width() / n;
      windows[i]->setGeometry(i * w, 0, w, size.height());
    }
  }
}

// Lines the minimized document windows up along the bottom of the area.
void ArrangeMinimized(QMdiArea* area) {
  // x is the left edge for the next minimized window: widths of 160 and 200 give the places 0 and
  // 160, and the third window starts at 360. Each top is worked out from the window's own height,
  // so the lower edges line up even when the heights differ.
  int x = 0;
  const int bottom = area->viewport()->height();
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    const QSize s = sub->size();
    sub->move(x, bottom - s.height());
    x += s.width();
  }
}

}  // namespace

// closing points to the main window's own pointer, so the set sees its present value at each look
// and can clear it. The callbacks given out below capture this set; the destructor has to cut them
// off before the members go.
TMainActionSet::TMainActionSet(QMainWindow* mainForm, QMdiArea* mdiArea, TMDIChildBrumaphon** closing)
    : form(mainForm), area(mdiArea), closingChild(closing) {
  actions = std::make_unique<TMainActions>(form);
  registry = std::make_unique<TDocumentRegistry>(area, closingChild);
  registry->ActiveWaveDocument = [this] { return GetActiveUnitWave(); };
  dialogs = std::make_unique<TModelessDialogs>(form);
  // This runs when the manager needs the dialog, not now. The callbacks read Hooks and the
  // registry when they are called, so hooks filled in after construction are honoured.
  dialogs->CreateEditName = [this](QWidget* owner) {
    auto* dialog = new TDlgEditName(owner);
    dialog->CheckDocumentNameFree = [this](const std::string& name, TFileUnit* document) {
      return registry->CheckDocumentNameFree(name, document);
    };
    dialog->IsJobRunning = [this] {
      // States 1 and 2 both count as a running job. Without an EngineState hook the state is 0,
      // and the answer is no.
      const std::uint8_t state = EngineStateOf(Hooks);
      return state == 1 || state == 2;
    };
    dialog->UncheckEditNameAction = [this] { UncheckEditNameAction(); };
    dialog->CurrentFactory = [this] { return registry->CurrentFactory ? registry->CurrentFactory() : nullptr; };
    // A dialog made now serves the window that is active now.
    dialog->SetWindow(GetActiveChild());
    return dialog;
  };
  // The wave windows' "Select and Zoom" in place of the manager's stand-in.
  dialogs->CreateSelZoom = [this](QWidget* owner) { return new TSelZoomForm(owner, *this); };
  // The music windows' "Music Staves" and "Music Parts".
  dialogs->CreateStaves = [this](QWidget* owner) { return new TStavesForm(owner, *this); };
  dialogs->CreateParts = [this](QWidget* owner) { return new TPartsForm(owner, *this); };
  ConnectCommands();
  // The window with the focus keeps its own keys: the actions here leave
  // them. Looked at once the change is done (a window may be going).
  QObject::connect(qApp, &QApplication::focusChanged, context.get(), [this] { FocusWindowChanged(); },
                   Qt::QueuedConnection);
  // One change of window can raise both signals. The second call finds the keys already as wanted
  // and applies nothing, because KeysFollowFocus compares before it acts.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, context.get(), [this] { FocusWindowChanged(); },
                   Qt::QueuedConnection);
  // This connection is not queued like the two above: the shortcuts and dialogs change while the
  // activation is being reported.
  QObject::connect(area, &QMdiArea::subWindowActivated, context.get(),
                   [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
  // The idle handler comes last, since its update uses the actions, the registry and the dialogs
  // made above.
  idle = std::make_unique<TIdleHandler>([this] { ActionListUpdate(); });
}

// The connections end with the context object, before the rest goes.
TMainActionSet::~TMainActionSet() {
  if (TDlgEditName* editName = dialogs->EditName()) {
    editName->CheckDocumentNameFree = nullptr;
    editName->IsJobRunning = nullptr;
    editName->UncheckEditNameAction = nullptr;
    editName->CurrentFactory = nullptr;
  }
  // The select-and-zoom and music windows ask this set until they go.
  if (TSelZoomDialog* selZoom = dialogs->SelZoom()) delete selZoom->Form();
  if (TStavesDialog* staves = dialogs->Staves()) delete staves->Form();
  if (TPartsDialog* parts = dialogs->Parts()) delete parts->Form();
  // With the idle handler gone no further update can start. Deleting the context then ends the
  // connections and drops focus calls that are queued but not yet delivered, which would otherwise
  // reach a set that is half gone.
  idle.reset();
  context.reset();
}

int TMainActionSet::IdleUpdates() const { return idle->Calls(); }

// Ties the commands that the set carries out itself to their actions. The handlers look up the
// active window when they run, so nothing here has to be connected again when another document
// becomes active.
void TMainActionSet::ConnectCommands() {
  auto on = [this](TActionId a, auto fn) {
    ConnectCommand(actions->Action(a), context.get(), fn);
  };
  on(act_SelectWave, [this] { dialogs->ToggleDialog(dlgSelZoom); });
  on(act_MusicDialogStaves, [this] { dialogs->ToggleDialog(dlgMusStave); });
  on(act_MusicDialogParts, [this] { dialogs->ToggleDialog(dlgMusTree); });
  on(act_EditNameAction, [this] { dialogs->ToggleDialog(dlgEditName); });
  on(act_WindowCascade, [this] { CascadeSubWindows(area); });
  on(act_WindowTileHorizontal, [this] { TileWindows(area, true); });
  on(act_WindowTileVertical, [this] { TileWindows(area, false); });
  on(act_WindowMinimizeAll, [this] {
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) sub->showMinimized();
  });
  on(act_WindowArrangeAll, [this] { ArrangeMinimized(area); });
  // The area closes the window it holds as active and does nothing when there is none.
  on(act_FileClose, [this] { area->closeActiveSubWindow(); });
  on(act_FileExit, [this] { form->close(); });
  on(act_HelpContents, [] { ShowHelpCommand(helpContents); });
  on(act_HelpTopicSearch, [] { ShowHelpCommand(helpFinder); });
  on(act_HelpOnHelp, [] { ShowHelpCommand(helpOnHelp); });
  const std::pair<TActionId, char> altKeys[] = {{act_AltKeyA, 'A'}, {act_AltKeyB, 'B'}, {act_AltKeyC, 'C'},
                                                {act_AltKeyD, 'D'}, {act_AltKeyE, 'E'}, {act_AltKeyF, 'F'},
                                                {act_AltKeyG, 'G'}, {act_AltKeyL, 'L'}, {act_AltShiftKeyL, 'L'},
                                                {act_AltKeyN, 'N'}, {act_AltKeyS, 'S'}};
  for (auto [a, key] : altKeys) {
    // The letter L stands in the table twice, and only this flag tells the two apart: act_AltKeyL
    // passes ('L', false, true) and act_AltShiftKeyL passes ('L', true, true).
    const bool shift = a == act_AltShiftKeyL;
    on(a, [this, key = key, shift] {
      // Without an active music window the cast gives null and the key is dropped.
      if (auto* target = dynamic_cast<TMusicKeyTarget*>(GetActiveMusicWindow())) target->MusicKeyDown(key, shift, true);
    });
  }
  // The Window menu ends in the list of the document windows.
  QObject::connect(actions->Menu(menuWindow), &QMenu::aboutToShow, context.get(), [this] { FillWindowList(); });
}

// Builds the window list anew each time the menu is about to open, so titles and the check mark
// are current. The property marks the items made here, which lets the next call remove them and
// leave the fixed commands alone.
void TMainActionSet::FillWindowList() {
  QMenu* menu = actions->Menu(menuWindow);
  // actions() returns a copy of the list, so items can be removed from the menu during the loop.
  for (QAction* item : menu->actions()) {
    if (item->property("windowListItem").toBool()) {
      menu->removeAction(item);
      delete item;
    }
  }
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  QAction* separator = menu->addSeparator();
  // The separator carries the mark too; otherwise one more would stay behind at each opening.
  separator->setProperty("windowListItem", true);
  int number = 1;
  for (QMdiSubWindow* sub : windows) {
    QString caption = sub->windowTitle();
    // Qt takes a single ampersand as the mark of a menu letter, so a title "A&B" must be written
    // "A&&B" to show as it is.
    caption.replace("&", "&&");
    // The number gives the item its menu letter: "&1" for the first window, while the tenth,
    // "&10", answers to 1 again. The caption is put in last, so that a "%1" or "%2" within a title
    // is not taken for a place to fill.
    QAction* item = menu->addAction(QString("&%1 %2").arg(number++).arg(caption));
    item->setProperty("windowListItem", true);
    item->setCheckable(true);
    item->setChecked(sub == area->currentSubWindow());
    QObject::connect(item, &QAction::triggered, context.get(), [this, sub] { area->setActiveSubWindow(sub); });
  }
}

// Zero stands for no window; SubWindowActivated uses the same value in lastActivatedKind.
std::uint8_t TMainActionSet::KindOf(TMDIChildBrumaphon* child) {
  return child != nullptr ? child->GetDocumentKind() : 0;
}

// currentSubWindow still answers while another program window is active, where activeSubWindow
// would give null. That lets a dialog in front go on serving the document behind it.
TMDIChildBrumaphon* TMainActionSet::GetActiveChild() const {
  QMdiSubWindow* sub = area->currentSubWindow();
  if (sub == nullptr) return nullptr;
  auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
  // A window on its way out may still be the current one in the area. It counts as no window here,
  // so that commands and dialogs do not take hold of it again.
  if (child != nullptr && closingChild != nullptr && child == *closingChild) return nullptr;
  return child;
}

// Null means either no window or a window of another kind, so callers need a single test.
TMDIChildBrumaphon* TMainActionSet::ActiveOfKind(int kind) const {
  TMDIChildBrumaphon* child = GetActiveChild();
  return child != nullptr && child->GetDocumentKind() == kind ? child : nullptr;
}

// The result is null as well when the window is there but has no document yet or any more.
TFileUnit* TMainActionSet::GetActiveUnitWave() const {
  TMDIChildBrumaphon* w = GetActiveWaveWindow();
  return w ? w->Document : nullptr;
}
TFileUnit* TMainActionSet::GetActiveUnitMuz() const {
  TMDIChildBrumaphon* w = GetActiveMusicWindow();
  return w ? w->Document : nullptr;
}
TFileUnit* TMainActionSet::GetActiveUnitPlayers() const {
  TMDIChildBrumaphon* w = GetActivePlayersWindow();
  return w ? w->Document : nullptr;
}
TFileUnit* TMainActionSet::GetActiveUnitTable() const {
  TMDIChildBrumaphon* w = GetActiveTableWindow();
  return w ? w->Document : nullptr;
}

// Goes through the windows from the last to the first and stops at the first one that needs
// saving. Windows without a document are passed over, and the factories are asked only when no
// document has said yes.
bool TMainActionSet::AnyDocumentNeedsSave() const {
  const std::vector<TMDIChildBrumaphon*> children = registry->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TMDIChildBrumaphon* child = *it;
    if (child->Document == nullptr) continue;
    switch (child->GetDocumentKind()) {
      case DocumentKindWave:
        if (auto* source = SourceOf<TWaveActionSource>(child)) {
          TWaveSituation wave;
          source->GetWaveSituation(wave);
          if (wave.needsSave) return true;
        }
        break;
      case DocumentKindMusic:
        if (auto* music = SourceOf<TMusicActionQueries>(child); music && music->IsChanged()) return true;
        break;
      case DocumentKindPlayerSet:
      case DocumentKindTable:
        if (auto* source = SourceOf<TListDocActionSource>(child); source && source->GetListDocSituation().needsSave) {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return Ask(Hooks.FactoriesNeedSave);
}

// Takes one picture of the state for the rules. Only the part that belongs to the active window's
// kind is filled; the others keep their defaults.
TActionSituation TMainActionSet::Situation() const {
  TActionSituation s;
  TMDIChildBrumaphon* child = GetActiveChild();
  s.activeKind = KindOf(child);
  s.engineState = EngineStateOf(Hooks);
  s.playerUsable = Ask(Hooks.PlayerUsable);
  // The play and record marks are read back from the actions, not from the stored states, because
  // Apply leaves those marks to the audio player.
  s.playChecked = actions->Action(act_FilePlay)->isChecked();
  s.playMaxChecked = actions->Action(act_FilePlayMax)->isChecked();
  s.recordChecked = actions->Action(act_FileRecord)->isChecked();
  s.recordWaitsForPause = Ask(Hooks.RecordWaitsForPause);
  s.undoHasSnapshot = Ask(Hooks.UndoHasSnapshot);
  s.undoWaveDrawMode = Ask(Hooks.UndoWaveDrawMode);
  s.clipboardHasSound = Ask(Hooks.ClipboardHasSound);
  for (int i = 0; i < 4; ++i) s.dialogShown[i] = dialogs->IsShown(i);
  s.anyDocumentNeedsSave = AnyDocumentNeedsSave();
  s.typedTextHeld = AnyTextNotStored();
  s.projectOpen = Ask(Hooks.ProjectOpen);
  s.projectHasMainRun = Ask(Hooks.ProjectHasMainRun);
  s.documentWindowCount = registry->ChildCount();
  if (s.activeKind == DocumentKindWave) {
    if (auto* source = SourceOf<TWaveActionSource>(child)) source->GetWaveSituation(s.wave);
  } else if (s.activeKind == DocumentKindMusic) {
    // Unlike the wave and list parts, this is a pointer to the live window or its document, null
    // if neither implements the queries. The situation must therefore not be kept beyond the
    // update it was made for.
    s.music = SourceOf<TMusicActionQueries>(child);
  } else if (s.activeKind == DocumentKindPlayerSet || s.activeKind == DocumentKindTable) {
    if (auto* source = SourceOf<TListDocActionSource>(child)) s.listDoc = source->GetListDocSituation();
  }
  return s;
}

// The order matters: the rules write the states, the hook may then switch commands off, and only
// the final result reaches the widgets, so a command without its dialog does not flicker on and
// off.
void TMainActionSet::ActionListUpdate() {
  const TActionSituation s = Situation();
  UpdateActions(s, states);
  if (Hooks.CommandAvailable) {
    for (int a = 0; a < ActionCount; ++a) {
      // The hook can only take a command away; a yes does not enable what the rules have disabled.
      if (!Hooks.CommandAvailable(static_cast<TActionId>(a))) states[static_cast<TActionId>(a)].enabled = false;
    }
  }
  actions->Apply(states);
  TMDIChildBrumaphon* child = GetActiveChild();
  if (s.activeKind == DocumentKindMusic && Hooks.FillNoteGroupCombo && !noteGroupRefill) {
    // The flag stops a second refill from starting inside the first, should filling the box lead
    // back into this update.
    noteGroupRefill = true;
    Hooks.FillNoteGroupCombo(child->Document, actions->cboNoteGroups);
    noteGroupRefill = false;
  }
  // The bars show what the active window gives: what another window gave
  // (its figures, the place under the mouse in its panes) goes with it, and
  // with the last window closed nothing is left to show.
  if (child != statusBarWindow.data() || (child != nullptr) != statusBarFilled) {
    actions->StatusBarWave->Clear();
    actions->StatusBarMuz->Clear();
    statusBarWindow = child;
    // The flag is needed beside the QPointer. When the shown window is destroyed the pointer turns
    // null by itself and then equals a null child; only the flag, still true, tells that old texts
    // remain to be cleared.
    statusBarFilled = child != nullptr;
  }
  if (s.activeKind == DocumentKindWave) {
    if (auto* source = SourceOf<TStatusBarSource>(child)) source->UpdateStatusBar(actions->StatusBarWave);
  } else if (s.activeKind == DocumentKindMusic) {
    if (auto* source = SourceOf<TStatusBarSource>(child)) source->UpdateStatusBar(actions->StatusBarMuz);
  }
}

// Tells the previous window and then the new one about the change, and after that switches
// shortcuts and dialogs to the new window's kind. The area passes null when no window is active,
// which does not by itself mean that the last one has closed.
void TMainActionSet::SubWindowActivated(QMdiSubWindow* sub) {
  auto* child = sub != nullptr ? dynamic_cast<TMDIChildBrumaphon*>(sub->widget()) : nullptr;
  // A document window made active: the user is in the main window.
  if (child != nullptr) factoriesActive = false;
  // A window reported twice in a row hears of its activation once, but its shortcuts and dialogs
  // are set up again below.
  if (activeSub != sub) {
    // activeSub is a QPointer, so a window destroyed in the meantime reads as null and is not
    // told.
    if (activeSub != nullptr) {
      if (auto* previous = dynamic_cast<TMDIChildBrumaphon*>(activeSub->widget())) previous->ActivationChanged(false);
    }
    activeSub = sub;
    if (child != nullptr) child->ActivationChanged(true);
  }
  if (child == nullptr) {
    // The last document window has closed (a deactivated main window keeps its children).
    if (registry->ChildCount() != 0 || lastActivatedKind == 0) return;
    // After a wave window the wave shortcut set stays in force and the dialogs are given no
    // window; after another kind the document shortcuts are withdrawn.
    if (lastActivatedKind == DocumentKindWave) {
      ActivateWaveWindow(nullptr);
    } else {
      DeactivateDocumentWindow();
    }
    // With zero stored, a further null activation returns above instead of repeating the steps.
    lastActivatedKind = 0;
    return;
  }
  const std::uint8_t kind = KindOf(child);
  switch (kind) {
    case DocumentKindWave: ActivateWaveWindow(child); break;
    case DocumentKindMusic: ActivateMusicWindow(child); break;
    case DocumentKindPlayerSet: ActivatePlayersWindow(child); break;
    case DocumentKindTable: ActivateTableWindow(child); break;
    // A kind without a shortcut set changes neither the keys nor the remembered kind.
    default: return;
  }
  lastActivatedKind = kind;
}

void TMainActionSet::ApplyShortcuts() { actions->ApplyShortcuts(shortcuts); }

void TMainActionSet::FocusWindowChanged() {
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) return;  // the program lost the focus: nothing changes in it
  if (window == form) MainWindowActivated();
  KeysFollowFocus();
}

// Since this runs at each key as well as after focus changes, it compares first and applies the
// shortcuts only when something differs.
std::vector<std::string> TMainActionSet::KeysFollowFocus() {
  QWidget* window = QApplication::activeWindow();
  // Without an active window, or while a menu is open, the keys stay as they are.
  if (window == nullptr || QApplication::activePopupWidget() != nullptr) return shortcuts.WindowKeys();
  std::vector<std::string> keys;
  // For the main window the list stays empty, which gives its actions back the keys another window
  // had held.
  if (window != form) keys = KeysHeldByWindow(window);
  const bool editing = IsTextWindow(window);
  // The two can change apart: a move between windows that hold the same keys may still change
  // whether text is being edited.
  if (keys != shortcuts.WindowKeys() || editing != shortcuts.TextEditing()) {
    shortcuts.SetWindowKeys(keys);
    shortcuts.SetTextEditing(editing);
    ApplyShortcuts();
  }
  return keys;
}

void TMainActionSet::ShortcutsChangedByActivation() {
  ApplyShortcuts();
  // Cleared last, so that GetActiveChild still leaves out the closing window while the shortcuts
  // and dialogs are being switched.
  if (closingChild) *closingChild = nullptr;
}

// The four activations share one order: choose the set, hand the window to the dialogs, then apply
// the keys. Here window may be null, which is how the closing of the last wave window arrives.
void TMainActionSet::ActivateWaveWindow(TMDIChildBrumaphon* window) {
  shortcuts.ActivateWave();
  dialogs->ActivateWave(window);
  ShortcutsChangedByActivation();
}

void TMainActionSet::ActivateMusicWindow(TMDIChildBrumaphon* window) {
  shortcuts.ActivateMusic();
  dialogs->ActivateMusic(window);
  ShortcutsChangedByActivation();
}

void TMainActionSet::ActivatePlayersWindow(TMDIChildBrumaphon* window) {
  shortcuts.ActivatePlayers();
  dialogs->ActivatePlayers(window);
  ShortcutsChangedByActivation();
}

void TMainActionSet::ActivateTableWindow(TMDIChildBrumaphon* window) {
  shortcuts.ActivateTable();
  dialogs->ActivateTable(window);
  ShortcutsChangedByActivation();
}

// The document window stays current in the area and its shortcut set stays chosen; only the
// dialogs turn to the factories. The flag holds until the user is back in the main window or
// activates a document.
void TMainActionSet::ActivateFactoriesWindow() {
  factoriesActive = true;
  dialogs->ActivateFactories();
}

void TMainActionSet::FactoriesCurrentChanged() {
  if (factoriesActive) dialogs->ActivateFactories();
}

void TMainActionSet::MainWindowActivated() {
  // Coming back from any other window needs no change, because the dialogs never left the document
  // window.
  if (!factoriesActive) return;
  factoriesActive = false;
  // Only Edit Name followed the factories window.
  dialogs->ReturnFromFactories(GetActiveChild());
}

void TMainActionSet::DeactivateDocumentWindow() {
  shortcuts.DeactivateDocumentWindow();
  dialogs->Deactivate();
  ShortcutsChangedByActivation();
}

// This and the two methods below change keys without an activation, so they apply them directly
// and leave the closing window's pointer as it is.
void TMainActionSet::SetMusicShortcuts() {
  shortcuts.SetMusicShortcuts();
  ApplyShortcuts();
}

void TMainActionSet::EnableAltNoteShortcuts() {
  shortcuts.EnableAltNoteShortcuts();
  ApplyShortcuts();
}

void TMainActionSet::DisableAltNoteShortcuts() {
  shortcuts.DisableAltNoteShortcuts();
  ApplyShortcuts();
}

void TMainActionSet::Uncheck(TActionId a) { SetChecked(a, false); }

// The stored state and the action are changed together, so that States() agrees with what is
// shown. setChecked emits toggled but not triggered.
void TMainActionSet::SetChecked(TActionId a, bool checked) {
  states[a].checked = checked;
  actions->Action(a)->setChecked(checked);
}

void TMainActionSet::UncheckSelectWave() { Uncheck(act_SelectWave); }
void TMainActionSet::UncheckMusicDialogStaves() { Uncheck(act_MusicDialogStaves); }
void TMainActionSet::UncheckMusicDialogParts() { Uncheck(act_MusicDialogParts); }
void TMainActionSet::UncheckEditNameAction() { Uncheck(act_EditNameAction); }

void TMainActionSet::ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group) {
  dialogs->ShowDialog(dlgMusTree, true);
  dialogs->BindPartsDialog(music, group);
}

// A value other than 1 counts as the end of the job. If the staves dialog was open and the parts
// dialog was not, the flags become true and false, and only the staves dialog comes back.
void TMainActionSet::SetRunState(int state) {
  if (state == 1) {
    // Both flags must be read before the dialogs are hidden, or they would always be false.
    stavesClosedByJob = dialogs->IsShown(dlgMusStave);
    partsClosedByJob = dialogs->IsShown(dlgMusTree);
    dialogs->ShowDialog(dlgMusStave, false);
    dialogs->ShowDialog(dlgMusTree, false);
  } else {
    if (stavesClosedByJob) dialogs->ShowDialog(dlgMusStave, true);
    if (partsClosedByJob) dialogs->ShowDialog(dlgMusTree, true);
    // Cleared so that a second end call does not bring back a dialog the user has closed since.
    stavesClosedByJob = partsClosedByJob = false;
  }
  dialogs->SetRunning(state == 1);
}

void TMainActionSet::WaveSelectionChanged(TMDIChildBrumaphon* waveWindow) {
  dialogs->SelZoomSelectionChanged(waveWindow);
  if (RefreshWaveWindowsReferencing) RefreshWaveWindowsReferencing(waveWindow);
}

void TMainActionSet::WaveViewZoomChanged(TMDIChildBrumaphon* waveWindow, int view) {
  // The null test is needed: with no active wave window, a null argument would equal the null
  // result and pass.
  if (waveWindow != nullptr && waveWindow == GetActiveWaveWindow()) dialogs->SelZoomZoomChanged(waveWindow, view);
}

void TMainActionSet::RepaintMusicWindows() {
  for (TMDIChildBrumaphon* child : registry->Children()) {
    // update() only asks for a repaint, so several calls before the next paint are merged into
    // one.
    if (child->GetDocumentKind() == DocumentKindMusic) child->update();
  }
}
