// The rules that decide which actions of the main window are enabled, checked
// and visible, and which menus and toolbars show, from a plain record of the
// situation: the kind of the active document window, the job engine, the audio
// player, the undo slot, the clipboard, the modeless dialogs, the project and
// the active document. The window side fills the record and applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/model/ActionIds.h"

// What the music rules and the music actions ask the active music document.
// Each Cmd... and Select... takes a check-only flag: the rules call it with
// the flag set to learn whether the action is enabled (it then changes
// nothing), the action's handler makes the same call with the flag cleared
// (CallMusicCommand holds the one call of each action). Each Is... answers
// whether the setting is current. The music document implements it.
class TMusicActionQueries {
 public:
  virtual ~TMusicActionQueries() = default;
  virtual int GetMode() = 0;           // 0 add, 1 edit (select), 2 change, 3 split
  virtual int GetPendingChange() = 0;  // the pending change number (change mode; the jumps also in add mode)
  virtual bool IsChanged() = 0;
  virtual bool HasFileName() = 0;
  // The mode actions (always possible).
  virtual void SetModeAdd() = 0;
  virtual void SetModeSelect() = 0;
  virtual void SetModeChange() = 0;
  virtual void SetModeSplit() = 0;
  virtual bool CmdPlayNote(bool checkOnly) = 0;
  // step 0 the previous group, 1 the next one.
  virtual bool CmdNoteGroupStep(bool checkOnly, int step) = 0;
  virtual bool CmdStemUp(bool checkOnly) = 0;
  virtual bool CmdStemDown(bool checkOnly) = 0;
  virtual bool IsStemUp() = 0;
  virtual bool IsStemDown() = 0;
  virtual bool CmdNoteLength(int length, bool checkOnly) = 0;
  virtual bool IsNoteLength(int length) = 0;
  virtual bool CmdRestLength(int length, bool checkOnly) = 0;
  virtual bool IsRestLength(int length) = 0;
  virtual bool CmdArticulation(int kind, bool checkOnly) = 0;
  virtual bool IsArticulation(int kind) = 0;
  virtual bool CmdClef(int kind, bool checkOnly) = 0;
  virtual bool IsClef(int kind) = 0;
  virtual bool CmdNoteShift(int kind, bool checkOnly) = 0;
  virtual bool IsNoteShift(int kind) = 0;
  virtual bool CmdPointAdd(bool checkOnly) = 0;
  virtual bool CmdPointDelete(bool checkOnly) = 0;
  virtual bool CmdDelete(bool checkOnly) = 0;
  virtual bool SelectDown(bool checkOnly) = 0;
  virtual bool SelectNext(bool checkOnly) = 0;
  virtual bool SelectPrev(bool checkOnly) = 0;
  virtual bool SelectUp(bool checkOnly) = 0;
  virtual bool CmdMoveDown(bool checkOnly) = 0;
  virtual bool CmdMoveNext(bool checkOnly) = 0;
  virtual bool CmdMovePrev(bool checkOnly) = 0;
  virtual bool CmdMoveUp(bool checkOnly) = 0;
  virtual bool CmdMoveOctDown(bool checkOnly) = 0;
  virtual bool CmdMoveOctUp(bool checkOnly) = 0;
  virtual bool CmdTuplet(int kind, bool checkOnly) = 0;
  virtual bool IsTuplet(int kind) = 0;
  virtual bool CmdAccord(int kind, bool checkOnly) = 0;
  virtual bool IsAccord(int kind) = 0;
  virtual bool CmdAccord4(int variant, bool checkOnly) = 0;
  virtual bool IsAccord4(int variant) = 0;
  virtual bool CmdAccordJumpUp(bool checkOnly) = 0;
  virtual bool CmdAccordJumpDown(bool checkOnly) = 0;
};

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

// The active wave document as the rules see it.
struct TWaveSituation {
  bool drawMode = false;        // D: hand-drawing mode
  std::int64_t values = 0;      // sample count (V: above 0)
  int drawNodeCount = 0;        // N: D and at least one node
  bool needsSave = false;       // TUnitWave::NeedsSave
  bool canSaveFile = true;      // TUnitWave::CanSaveFile
  bool hasFileName = false;
  bool stereo = false;          // GetMonoStereo 2
  std::int64_t selMin = 0;      // TUnitWave::GetSelMin
  std::int64_t selMax = 0;      // TUnitWave::GetSelMax
  int zoomMode = 0;             // the window's zoom mode
  bool showsWave = true;        // the window shows the wave (else the volume diagram)
  bool canDrawLinear = false;
  bool canDrawParabola = false;
  bool canDrawBendingPoint = false;
  int drawKind = 0;             // 0 linear, 1 parabola, 2 bending point
};

// A table or players document.
struct TListDocSituation {
  bool needsSave = false;  // TUnitTable::NeedsSaving, TUnitPlayers::IsModified
  bool hasFileName = false;
};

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

// What the rules ask a wave window or its document; the wave window (or
// document) implements it.
class TWaveActionSource {
 public:
  virtual ~TWaveActionSource() = default;
  virtual void GetWaveSituation(TWaveSituation& wave) = 0;
};

// What the rules ask a table or players document.
class TListDocActionSource {
 public:
  virtual ~TListDocActionSource() = default;
  virtual TListDocSituation GetListDocSituation() = 0;
};
