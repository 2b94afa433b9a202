// The actions of the main window with their captions, pictures and shortcuts,
// the menus and toolbars that hold them in their order, and the two status
// bars. It shows the states that the action rules and the shortcut sets
// computed; it decides nothing itself.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <array>

#include "app/StatusBarPanels.h"
#include "frame/ActionRules.h"
#include "frame/ShortcutSets.h"

class TMainActions {
 public:
  // Builds everything on the main window (which owns the widgets).
  explicit TMainActions(QMainWindow* form);
  TMainActions(const TMainActions&) = delete;
  TMainActions& operator=(const TMainActions&) = delete;

  QAction* Action(TActionId a) const { return actions[a]; }
  QMenu* Menu(TMainMenu m) const { return menus[m]; }
  QToolBar* ToolBar(TMainToolBar t) const { return toolBars[t]; }

  // Shows the enabled, checked and visible states, the menus, the toolbars
  // and, when asked, places the toolbars of the new kind; clears that request.
  void Apply(TActionStates& states);
  // Gives every action its shortcut and shows the status bar of the kind.
  void ApplyShortcuts(const TShortcutSets& sets);

  QMenu* NewMenu = nullptr;
  QMenu* OpenMenu = nullptr;
  QMenu* FilterMenu = nullptr;
  QMenu* EchoMenu = nullptr;
  QAction* AutoPlayNote = nullptr;  // "&Auto Play Note", checked at start
  QComboBox* cboNoteGroups = nullptr;
  std::array<QAction*, 5> WaveViewItems{};  // the View items of ViewWave .. SelectWave
  QAction* MusicDialogItem = nullptr;       // the View item of MusicDialogStaves
  QAction* Randomize1 = nullptr;            // "&Randomize...", a File item that is not shown
  TStatusBarPanels* StatusBarWave = nullptr;
  TStatusBarPanels* StatusBarMuz = nullptr;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void CreateStatusBars();
  void PlaceToolBars(std::uint8_t kind);

  QMainWindow* form;
  std::array<QAction*, ActionCount> actions{};
  std::array<QMenu*, MainMenuCount> menus{};
  std::array<QToolBar*, MainToolBarCount> toolBars{};
  // The toolbar states last applied: a toolbar the user closed stays closed
  // until the rules change its state (a change of kind).
  std::array<bool, MainToolBarCount> appliedToolBarVisible{};
  bool toolBarsApplied = false;
};

// The status bar panel widths.
inline const std::vector<int> StatusBarWaveWidths{300, 240, 75, 70, 45, 24, 65, 60};
inline const std::vector<int> StatusBarMuzWidths{300, 100, 70, 80, 50, 70, 80, 60};
