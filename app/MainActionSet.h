// The character of the main window: its actions, menus, toolbars and status
// bars, the rules that update them at every idle moment, the shortcut sets
// given when a document window becomes active, the registry of documents and
// the modeless dialogs. The main window owns one and feeds it the states of
// the services it does not own itself through the hooks.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/idlehandler.h"

#include "app/DocumentRegistry.h"
#include "app/MainActions.h"
#include "app/ModelessDials.h"
#include "frame/ActionRules.h"
#include "frame/ShortcutSets.h"

class TFileUnit;
class TMDIChildBrumaphon;

// The key handler of a music window: the Alt-letter actions pass their key
// (an upper-case letter) to it, so that Alt with a letter reaches the music
// window instead of opening a menu.
class TMusicKeyTarget {
 public:
  virtual ~TMusicKeyTarget() = default;
  virtual void MusicKeyDown(char key, bool shift, bool alt) = 0;
};

// The states of services that live elsewhere; an unset hook answers false (engine: idle).
struct TActionSetHooks {
  std::function<std::uint8_t()> EngineState;
  std::function<bool()> PlayerUsable;
  std::function<bool()> RecordWaitsForPause;
  std::function<bool()> UndoHasSnapshot;
  std::function<bool()> UndoWaveDrawMode;
  std::function<bool()> ClipboardHasSound;
  std::function<bool()> ProjectOpen;
  std::function<bool()> ProjectHasMainRun;
  // The factories window exists, is visible and one of its factories needs saving.
  std::function<bool()> FactoriesNeedSave;
  // The music document refills the note-group combo box; it leaves the box
  // alone when it already shows the groups, as every change wakes the loop
  // for another idle moment.
  std::function<void(TFileUnit* music, QComboBox* combo)> FillNoteGroupCombo;
  // Whether the action's command can run at all (a command whose dialog is
  // not there stays disabled whatever the rules say); unset: every command.
  std::function<bool(TActionId)> CommandAvailable;
};

class TMainActionSet {
 public:
  // closingChild: the main window's closing-window member.
  TMainActionSet(QMainWindow* form, QMdiArea* area, TMDIChildBrumaphon** closingChild);
  ~TMainActionSet();
  TMainActionSet(const TMainActionSet&) = delete;
  TMainActionSet& operator=(const TMainActionSet&) = delete;

  TActionSetHooks Hooks;
  TMainActions& Actions() { return *actions; }
  QAction* Action(TActionId a) const { return actions->Action(a); }
  TDocumentRegistry& Registry() { return *registry; }
  QMainWindow* MainWindow() const { return form; }
  TModelessDialogs& Dialogs() { return *dialogs; }
  const TActionStates& States() const { return states; }
  const TShortcutSets& Shortcuts() const { return shortcuts; }
  int IdleUpdates() const;

  // ---- The active document window ----
  TMDIChildBrumaphon* GetActiveChild() const;
  TMDIChildBrumaphon* GetActiveWaveWindow() const { return ActiveOfKind(1); }
  TMDIChildBrumaphon* GetActiveMusicWindow() const { return ActiveOfKind(2); }
  TMDIChildBrumaphon* GetActivePlayersWindow() const { return ActiveOfKind(4); }
  TMDIChildBrumaphon* GetActiveTableWindow() const { return ActiveOfKind(5); }
  TFileUnit* GetActiveUnitWave() const;
  TFileUnit* GetActiveUnitMuz() const;
  TFileUnit* GetActiveUnitPlayers() const;
  TFileUnit* GetActiveUnitTable() const;

  // ---- The update at idle moments ----
  void ActionListUpdate();
  TActionSituation Situation() const;
  bool AnyDocumentNeedsSave() const;

  // ---- Activation and shortcut sets ----
  void ActivateWaveWindow(TMDIChildBrumaphon* window);
  void ActivateMusicWindow(TMDIChildBrumaphon* window);
  void ActivatePlayersWindow(TMDIChildBrumaphon* window);
  void ActivateTableWindow(TMDIChildBrumaphon* window);
  // The factories window became the window the user is in.
  void ActivateFactoriesWindow();
  // The factories window shows another factory: while the user is in that
  // window, the dialogs follow it.
  void FactoriesCurrentChanged();
  void DeactivateDocumentWindow();
  void SetMusicShortcuts();
  void EnableAltNoteShortcuts();
  void DisableAltNoteShortcuts();
  // The keys follow the window the user is in now (the active window): the
  // main window's actions leave the keys that window holds itself to it, and
  // MusicDelete has no key while that window is one whose texts take the
  // keys. Gives the keys the window holds (none for the main window). The
  // key hook calls it at each key, before the shortcuts are matched.
  std::vector<std::string> KeysFollowFocus();

  // ---- Modeless dialogs ----
  void UncheckSelectWave();
  void UncheckMusicDialogStaves();
  void UncheckMusicDialogParts();
  void UncheckEditNameAction();
  // Shows the action checked or not until the next update decides again.
  void SetChecked(TActionId a, bool checked);
  void SetEditNameDialogText(const std::string& name) { dialogs->SetEditNameText(name); }
  void ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group);
  // 1 when a job starts, 0 when it ends: the music staves and parts dialogs
  // close while a job runs and those that were shown show again at its end;
  // the other dialogs stop or resume editing.
  void SetRunState(int state);
  // Notifications that reach the modeless dialogs while they are shown.
  void WaveSelectionChanged(TMDIChildBrumaphon* waveWindow);
  void WaveViewZoomChanged(TMDIChildBrumaphon* waveWindow, int view);
  void NotifyStavesDialogStave(TNoteStave* staff) { dialogs->StavesDialogStaveChanged(staff); }
  void NotifyPartsDialogDocument(TFileUnit* music) { dialogs->PartsDialogMusicChanged(music); }
  void NotifyPartsDialogParts(TFileUnit* music) { dialogs->PartsDialogPartsChanged(music); }
  void NotifyPartsDialogNoteGroups(TFileUnit* music) { dialogs->PartsDialogNoteGroupsChanged(music); }
  void NotifyPartsDialogNoteGroup(TNoteGroup* group, TFileUnit* music) {
    dialogs->PartsDialogNoteGroupChanged(group, music);
  }
  void NotifyPartsDialogStave(TNoteStave* staff, TFileUnit* music) { dialogs->PartsDialogStaveChanged(staff, music); }
  // Set by the wave windows: repaints the windows that draw the envelope of this one.
  std::function<void(TMDIChildBrumaphon* waveWindow)> RefreshWaveWindowsReferencing;

  // Repaints every music window but the closing one.
  void RepaintMusicWindows();

 private:
  TMDIChildBrumaphon* ActiveOfKind(int kind) const;
  void SubWindowActivated(QMdiSubWindow* sub);
  void ApplyShortcuts();
  // The active window changed: the dialogs follow, and the keys it holds itself go to it.
  void FocusWindowChanged();
  // After an activation: applies the shortcut sets and clears the closing window.
  void ShortcutsChangedByActivation();
  // The main window became active again: when the user comes from the
  // factories window, the dialogs serve the active document window again
  // (it is active still, so the area tells nothing).
  void MainWindowActivated();
  void ConnectCommands();
  void FillWindowList();
  void Uncheck(TActionId a);
  static std::uint8_t KindOf(TMDIChildBrumaphon* child);

  QMainWindow* form;
  QMdiArea* area;
  TMDIChildBrumaphon** closingChild;
  std::unique_ptr<TMainActions> actions;
  std::unique_ptr<TDocumentRegistry> registry;
  std::unique_ptr<TModelessDialogs> dialogs;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();  // receiver of the connections
  std::unique_ptr<TIdleHandler> idle;
  TActionStates states;
  TShortcutSets shortcuts;
  std::uint8_t lastActivatedKind = 0;
  // The factories window is the one the dialogs serve now.
  bool factoriesActive = false;
  // The window whose activation was told last (it hears of its deactivation).
  QPointer<QMdiSubWindow> activeSub;
  // The document window whose texts the status bars show, if any.
  QPointer<QWidget> statusBarWindow;
  bool statusBarFilled = false;
  bool noteGroupRefill = false;
  // The music dialogs that the running job closed.
  bool stavesClosedByJob = false;
  bool partsClosedByJob = false;
};
