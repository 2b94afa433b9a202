// What the main window's action rules ask the active document: the music
// document's commands and settings, the wave document's situation and that of
// a table or players document. The documents implement these; the rules and
// the action handlers of the frame call them.
#pragma once

#include <cstdint>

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
