// The rules that decide which actions of the main window are enabled, checked
// and visible, and which menus and toolbars show, from a plain record of the
// situation: the kind of the active document window, the job engine, the audio
// player, the undo slot, the clipboard, the modeless dialogs, the project and
// the active document. The window side fills the record and applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/ActionSources.h"
#include "frame/ActionIds.h"

// The music actions that call one command of the music document, in the
// order of the action list (the mode actions are not among them).
const std::vector<TActionId>& MusicCommandActions();
// The four selection moves, which stay enabled while a job runs.
bool IsMusicSelectAction(TActionId a);
// The one command of a music action, check-only or for real; false for any
// other action.
bool CallMusicCommand(TMusicActionQueries& music, TActionId a, bool checkOnly);
// The mode action sets its mode; false for any other action.
bool SetMusicModeOfAction(TMusicActionQueries& music, TActionId a);

struct TActionSituation {
  std::uint8_t activeKind = 0;   // 0 no document window, 1..6 as GetDocumentKind
  std::uint8_t engineState = 0;  // 0 idle, 1 running, 2 stop requested, 3 finished
  bool playerUsable = false;     // P
  bool playChecked = false;      // FilePlay checked
  bool playMaxChecked = false;   // FilePlayMax checked
  bool recordChecked = false;    // FileRecord checked
  bool recordWaitsForPause = false;  // a recording waits for the pause to end
  bool undoHasSnapshot = false;
  bool undoWaveDrawMode = false;  // the snapshot's wave document is in hand-drawing mode
  bool clipboardHasSound = false;  // C
  std::array<bool, 4> dialogShown{};  // modeless dialogs 0..3
  bool anyDocumentNeedsSave = false;
  // A window holds a typed text no store has taken yet (refused, or typed and
  // not left): a save has something to store first, or to say why it stops.
  bool typedTextHeld = false;
  bool projectOpen = false;
  bool projectHasMainRun = false;
  int documentWindowCount = 0;
  TWaveSituation wave;              // when activeKind is 1
  TMusicActionQueries* music = nullptr;  // when activeKind is 2 (none: music rules skipped)
  TListDocSituation listDoc;        // when activeKind is 4 or 5

  bool J() const { return engineState == 1 || engineState == 2; }
  bool Stop() const { return engineState == 2; }
  bool Idle() const { return engineState == 0; }
};

struct TActionFlags {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

enum TMainMenu : std::uint8_t {
  menuFile, menuProject, menuEdit, menuView, menuMake, menuEffects, menuMusic, menuWindow, menuHelp, MainMenuCount
};
enum TMainToolBar : std::uint8_t {
  ToolBarBasic, ToolBarWave1, ToolBarWave2, ToolBarWave3, ToolBarMusic1, ToolBarMusic2, ToolBarMusic3,
  MainToolBarCount
};

// Everything the rules keep from one update to the next.
struct TActionStates {
  TActionStates();  // the design-time states
  std::array<TActionFlags, ActionCount> actions;
  std::array<bool, MainMenuCount> menuVisible;
  std::array<bool, MainToolBarCount> toolBarVisible;
  bool waveViewItemsVisible = true;      // the View items of ViewWave..SelectWave
  bool musicDialogItemVisible = true;    // the View item of MusicDialogStaves
  std::uint8_t ActionSetKind = 6;        // kind of the menus and toolbars applied
  // Set when the kind changed to wave (1) or music (2): the window side places
  // that kind's toolbars at the tops ToolBarTops and clears the request.
  std::uint8_t placeToolBarsOfKind = 0;

  TActionFlags& operator[](TActionId a) { return actions[a]; }
  const TActionFlags& operator[](TActionId a) const { return actions[a]; }
};

// Tops of the three document toolbars of a kind, when the kind changes.
inline constexpr std::array<int, 3> ToolBarTops{34, 68, 102};

// TMainForm::UpdateActions: the rules of the active kind, then the
// kind-independent rules; ActionSetKind follows the active kind.
void UpdateActions(const TActionSituation& s, TActionStates& st);
void UpdateActionsNoChild(const TActionSituation& s, TActionStates& st);
void UpdateActionsWave(const TActionSituation& s, TActionStates& st);
void UpdateActionsMusic(const TActionSituation& s, TActionStates& st);
void UpdateActionsTable(const TActionSituation& s, TActionStates& st);
void UpdateActionsPlayers(const TActionSituation& s, TActionStates& st);
void UpdateActionsAnyKind(const TActionSituation& s, TActionStates& st);
