// The action rules as a function of the situation: menus and toolbars on a
// change of kind, the music rules against a fake music document.
#include <gtest/gtest.h>

#include "frame/ActionRules.h"

namespace {

// In these tests kind 0 means no document, 1 a wave and 2 music. Engine state 0 is idle, 1 and 2
// mean a running job, and 3 a finished one. The remaining members keep their defaults.
TActionSituation Of(std::uint8_t kind, std::uint8_t engine = 0) {
  TActionSituation s;
  s.activeKind = kind;
  s.engineState = engine;
  return s;
}

}  // namespace

TEST(ActionRules, StartStatesAndTheFirstUpdateWithoutDocument) {
  TActionStates st;
  // The start value 6 differs from the kinds of open documents and from 0, so the first update
  // counts as a change of kind even when no document is open.
  EXPECT_EQ(st.ActionSetKind, 6);
  EXPECT_FALSE(st[act_FileStop].enabled);
  EXPECT_TRUE(st.toolBarVisible[ToolBarBasic]);
  EXPECT_FALSE(st.toolBarVisible[ToolBarWave1]);
  EXPECT_TRUE(st.menuVisible[menuWindow]);
  EXPECT_FALSE(st.menuVisible[menuEdit]);
  EXPECT_FALSE(st[act_FileImportMidi].enabled);  // stored disabled and hidden for good
  EXPECT_FALSE(st[act_FileImportMidi].visible);
  // Without a document the Window menu, visible until now, goes away, while File, Project and Help
  // are shown.
  UpdateActions(Of(0), st);
  EXPECT_EQ(st.ActionSetKind, 0);
  EXPECT_FALSE(st.menuVisible[menuWindow]);
  EXPECT_TRUE(st.menuVisible[menuFile]);
  EXPECT_TRUE(st.menuVisible[menuProject]);
  EXPECT_TRUE(st.menuVisible[menuHelp]);
  EXPECT_FALSE(st[act_DuplicateWave].visible);
  EXPECT_FALSE(st[act_Volume].enabled);
  // The Window and Help actions stay enabled though their menu is hidden.
  EXPECT_TRUE(st[act_WindowCascade].enabled);
  EXPECT_TRUE(st[act_HelpAbout].enabled);
}

TEST(ActionRules, NoDocumentRulesRunOnlyWhenTheKindChanges) {
  TActionStates st;
  // This call takes ActionSetKind from 6 to 0 and so runs the rules. The call further down finds 0
  // already there and leaves the states as they are.
  UpdateActions(Of(0), st);
  // Something else enables an action; the next update without document keeps it.
  st[act_FileSave].enabled = true;
  UpdateActions(Of(0), st);
  EXPECT_TRUE(st[act_FileSave].enabled);
}

TEST(ActionRules, MenusAndToolbarsFollowTheKindAndTopsOnlyOnAChange) {
  TActionStates st;
  TActionSituation wave = Of(1);
  UpdateActions(wave, st);
  // This member is a request to the window side, not a state: an update sets it to the new kind,
  // and whoever places the toolbars puts it back to 0. The next update for the same kind must
  // leave it at 0, or toolbars would be placed again each time.
  EXPECT_EQ(st.placeToolBarsOfKind, 1);
  EXPECT_TRUE(st.toolBarVisible[ToolBarWave3]);
  EXPECT_FALSE(st.toolBarVisible[ToolBarMusic1]);
  EXPECT_TRUE(st.menuVisible[menuEffects]);
  EXPECT_FALSE(st.menuVisible[menuMusic]);
  EXPECT_TRUE(st.waveViewItemsVisible);
  EXPECT_FALSE(st.musicDialogItemVisible);
  st.placeToolBarsOfKind = 0;  // applied by the window side
  UpdateActions(wave, st);     // another wave window: no new placement
  EXPECT_EQ(st.placeToolBarsOfKind, 0);

  // The same states go from wave to music, so what the wave kind showed must be hidden again as
  // well as the music items shown.
  UpdateActions(Of(2), st);
  EXPECT_EQ(st.placeToolBarsOfKind, 2);
  EXPECT_TRUE(st.toolBarVisible[ToolBarMusic2]);
  EXPECT_FALSE(st.toolBarVisible[ToolBarWave2]);
  EXPECT_FALSE(st.menuVisible[menuEdit]);
  EXPECT_TRUE(st.menuVisible[menuMusic]);
  EXPECT_FALSE(st.waveViewItemsVisible);
  EXPECT_TRUE(st.musicDialogItemVisible);

  st.placeToolBarsOfKind = 0;
  // These kinds ask for no placement. The first of them follows directly on music, so the music
  // menu, toolbars and dialog item really have to be switched off.
  for (std::uint8_t kind : {4, 5}) {
    UpdateActions(Of(kind), st);
    EXPECT_EQ(st.placeToolBarsOfKind, 0);
    // The loop relies on the order of the toolbar constants: it covers those from ToolBarWave1 to
    // the end.
    for (int t = ToolBarWave1; t < MainToolBarCount; ++t) EXPECT_FALSE(st.toolBarVisible[t]);
    EXPECT_TRUE(st.menuVisible[menuView]);
    EXPECT_FALSE(st.menuVisible[menuMusic]);
    EXPECT_FALSE(st.waveViewItemsVisible);
    EXPECT_FALSE(st.musicDialogItemVisible);
    EXPECT_EQ(st.ActionSetKind, kind);
  }
  // A window without document and the factory kind have no rules of their own.
  TActionStates other;
  // Kind 6 equals the start value, so this update is no change of kind, and the Edit menu stays
  // hidden.
  UpdateActions(Of(6), other);
  EXPECT_EQ(other.ActionSetKind, 6);
  EXPECT_FALSE(other.menuVisible[menuEdit]);
}

TEST(ActionRules, AFinishedJobIsNotIdle) {
  TActionStates st;
  TActionSituation s = Of(1, 3);
  // With a main run in the project, the engine state is what keeps act_ProjectRun off here.
  s.projectHasMainRun = true;
  UpdateActions(s, st);
  EXPECT_FALSE(st[act_WaveRunSountory].enabled);
  EXPECT_FALSE(st[act_ProjectRun].enabled);
  EXPECT_FALSE(st[act_actStopRun].enabled);
  // The kind stays 1, yet the run actions must come back: for a wave, the engine state is looked
  // at on each update and not just on a change of kind.
  s.engineState = 0;
  UpdateActions(s, st);
  EXPECT_TRUE(st[act_WaveRunSountory].enabled);
  EXPECT_TRUE(st[act_ProjectRun].enabled);
}

TEST(ActionRules, TheCassetteDecoderWaitsForARunningJobAndNeedsAWave) {
  // Only a wave window has a recording to decode, and a job's allocations
  // could move the samples being decoded.
  for (std::uint8_t kind : {0, 1, 2, 4, 5}) {
    for (std::uint8_t engine : {0, 1, 2, 3}) {
      // Fresh states for each pair of kind and engine state, so no result can be a leftover of the
      // pair before.
      TActionStates st;
      UpdateActions(Of(kind, engine), st);
      const bool running = engine == 1 || engine == 2;
      for (TActionId a : {act_MsxWaveToFile, act_MsxWaveToFileBytes, act_MsxWaveToCasFile}) {
        // Of the twenty situations just two enable the decoder: a wave with the engine idle or
        // with a finished job. A finished job thus blocks starting a run, as tested above, but not
        // decoding.
        EXPECT_EQ(st[a].enabled, kind == 1 && !running) << int(kind) << " " << int(engine) << " " << ActionName(a);
      }
    }
  }
}

TEST(ActionRules, CommandsOfADocumentAreDisabledWithoutOne) {
  // Each of these works on the active document of its kind, or the active
  // window: without a document window none does anything.
  std::vector<TActionId> commands = {act_FileClose, act_MoveH, act_WaveRunSountory, act_MusicGenerate,
                                     act_MusicDialogStaves, act_MusicDialogParts, act_MusicModeAdd,
                                     act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit};
  // Taking the list from the rules' side means that a command added there is tested here without a
  // change to this test.
  for (TActionId a : MusicCommandActions()) commands.push_back(a);
  // From the start, and after each kind's window closed again.
  for (std::uint8_t before : {6, 1, 2, 4, 5}) {
    TActionStates st;
    // Value 6 stands for the fresh start, where no window was open before; the others first enable
    // the commands of their kind, which the update to 0 must then take away.
    if (before != 6) UpdateActions(Of(before), st);
    UpdateActions(Of(0), st);
    for (TActionId a : commands) EXPECT_FALSE(st[a].enabled) << int(before) << " " << ActionName(a);
    // What works without a document stays.
    for (TActionId a : {act_FileNewWave, act_FileOpenMuz, act_ProjectOpen, act_actPref, act_FileExit, act_HelpAbout})
      EXPECT_TRUE(st[a].enabled) << int(before) << " " << ActionName(a);
  }
  // A window of a kind gives its commands back.
  TActionStates st;
  UpdateActions(Of(0), st);
  // Commands disabled without a document must not stay off: the change from 0 to 1 enables those
  // that an empty wave allows.
  UpdateActions(Of(1), st);
  EXPECT_TRUE(st[act_FileClose].enabled);
  EXPECT_TRUE(st[act_WaveRunSountory].enabled);
  EXPECT_FALSE(st[act_MoveH].enabled);  // an empty wave: nothing to move
}

namespace {

// A music document whose answers the test sets.
class FakeMusic : public TMusicActionQueries {
 public:
  // The modes are numbered as the setters below assign them: 0 add, 1 select, 2 change, 3 split. A
  // pending change is a number whose action the test table further down gives.
  int mode = 0, pending = 0;
  // One flag answers nearly all commands, so a test can see that an action asks the document at
  // all; the methods with fixed answers show which question was asked.
  bool changed = false, fileName = false, can = true;
  int noteLength = 4, clef = 6, shift = 2, articulation = 0, tuplet = 3, accord = 2, accord4 = 1;
  int GetMode() override { return mode; }
  void SetModeAdd() override { mode = 0; }
  void SetModeSelect() override { mode = 1; }
  void SetModeChange() override { mode = 2; }
  void SetModeSplit() override { mode = 3; }
  int GetPendingChange() override { return pending; }
  bool IsChanged() override { return changed; }
  bool HasFileName() override { return fileName; }
  bool CmdPlayNote(bool) override { return can; }
  // Only a step of 1 succeeds, which separates the next action from the previous one: both use
  // this method and differ in the argument.
  bool CmdNoteGroupStep(bool, int step) override { return can && step == 1; }
  bool CmdStemUp(bool) override { return can; }
  bool CmdStemDown(bool) override { return false; }
  bool IsStemUp() override { return true; }
  bool IsStemDown() override { return false; }
  bool CmdNoteLength(int, bool) override { return can; }
  // This and the similar queries compare the argument with a field, so a mark appears just for the
  // action that passes the matching number.
  bool IsNoteLength(int l) override { return l == noteLength; }
  bool CmdRestLength(int, bool) override { return can; }
  bool IsRestLength(int) override { return false; }
  bool CmdArticulation(int, bool) override { return can; }
  bool IsArticulation(int k) override { return k == articulation; }
  bool CmdClef(int, bool) override { return can; }
  bool IsClef(int k) override { return k == clef; }
  bool CmdNoteShift(int, bool) override { return can; }
  bool IsNoteShift(int k) override { return k == shift; }
  bool CmdPointAdd(bool) override { return can; }
  bool CmdPointDelete(bool) override { return can; }
  bool CmdDelete(bool) override { return can; }
  bool SelectDown(bool) override { return true; }
  bool SelectNext(bool) override { return true; }
  // The one selection step that fails; it gives the test a disabled action next to enabled ones.
  bool SelectPrev(bool) override { return false; }
  bool SelectUp(bool) override { return true; }
  bool CmdMoveDown(bool) override { return can; }
  bool CmdMoveNext(bool) override { return can; }
  bool CmdMovePrev(bool) override { return can; }
  bool CmdMoveUp(bool) override { return can; }
  bool CmdMoveOctDown(bool) override { return can; }
  bool CmdMoveOctUp(bool) override { return can; }
  bool CmdTuplet(int, bool) override { return can; }
  bool IsTuplet(int k) override { return k == tuplet; }
  bool CmdAccord(int, bool) override { return can; }
  bool IsAccord(int k) override { return k == accord; }
  bool CmdAccord4(int, bool) override { return can; }
  bool IsAccord4(int v) override { return v == accord4; }
  bool CmdAccordJumpUp(bool) override { return can; }
  bool CmdAccordJumpDown(bool) override { return can; }
};

}  // namespace

TEST(ActionRules, NothingIsSavedOrRevertedWhileAJobRunsWhateverTheKind) {
  FakeMusic music;
  music.changed = true;
  music.fileName = true;
  for (std::uint8_t kind : {1, 2, 4, 5}) {
    for (std::uint8_t engine : {0, 1, 2, 3}) {
      TActionSituation s = Of(kind, engine);
      // Everything that could enable saving, reverting or exporting is granted here, for each
      // kind, so a running job is the one reason left to disable them.
      s.wave.needsSave = true;
      s.wave.hasFileName = true;
      s.wave.values = 100;
      s.music = &music;
      s.listDoc = {true, true};
      s.anyDocumentNeedsSave = true;
      s.projectOpen = true;
      TActionStates st;
      UpdateActions(s, st);
      // State 3 counts as not running: once a job has finished, its document may be saved even
      // though the engine is not idle yet.
      const bool running = engine == 1 || engine == 2;
      for (TActionId a :
           {act_FileSave, act_FileSaveAs, act_FileSaveAll, act_FileRevert, act_ProjectSave, act_ProjectExport}) {
        EXPECT_EQ(st[a].enabled, !running) << int(kind) << " " << int(engine) << " " << ActionName(a);
      }
    }
  }
}

TEST(ActionRules, MusicActionsAskTheDocumentWithTheirArguments) {
  FakeMusic music;
  // These differ from the fake's defaults, and the negative clef shows that the sign of the
  // argument reaches the document.
  music.clef = -6;
  music.shift = 3;
  music.articulation = 2;
  TActionSituation s = Of(2);
  s.music = &music;
  TActionStates st;
  UpdateActions(s, st);
  struct Row {
    TActionId action;
    bool checked;
  };
  // The rows mostly pair an action whose number the document confirms with a neighbour whose
  // number it does not. With clef -6, for example, act_MusicClefF is checked and act_MusicClefG is
  // not.
  const Row rows[] = {
      {act_MusicNote4, true},         {act_MusicNote8, false},      {act_MusicClefF, true},
      {act_MusicClefG, false},        {act_MusicNSMol, true},       {act_MusicNSNormal, false},
      {act_MusicStaccatissimo, true}, {act_MusicStaccato, false},   {act_MusicTriplet, true},
      {act_MusicTwin, false},         {act_MusicAccordMineur, true}, {act_MusicAccordMajeur, false},
      {act_MusicAccord4Low, true},    {act_MusicAccord4High, false}, {act_MusicNoteStickUp, true},
      {act_MusicModeAdd, true},       {act_MusicModeChange, false},
  };
  for (const Row& r : rows) EXPECT_EQ(st[r.action].checked, r.checked) << ActionName(r.action);
  // The action passes step 1, which the fake accepts; the previous group passes another step and
  // is refused.
  EXPECT_TRUE(st[act_MusicNoteGroupNext].enabled);
  EXPECT_FALSE(st[act_MusicNoteGroupPrev].enabled);
  EXPECT_FALSE(st[act_MusicNoteStickDown].enabled);
  EXPECT_FALSE(st[act_MusicSelectPrev].enabled);
  // The document is unchanged and has no file name yet, so there is nothing to save or revert,
  // while the export does not depend on that.
  EXPECT_FALSE(st[act_FileSave].enabled);
  EXPECT_FALSE(st[act_FileRevert].enabled);
  EXPECT_TRUE(st[act_FileExportMidi].enabled);
  EXPECT_TRUE(st[act_DuplicateMuz].visible);
  EXPECT_FALSE(st[act_DuplicateWave].visible);

  // Change mode with pending changes checks the action of that change.
  music.mode = 2;
  music.changed = true;
  music.fileName = true;
  // Each pair holds the number that GetPendingChange returns and the action that must then carry
  // the mark.
  const std::pair<int, TActionId> pendings[] = {
      {15, act_MusicPlayNote},   {17, act_MusicNoteGroupPrev}, {16, act_MusicNoteGroupNext},
      {5, act_MusicPointAdd},    {6, act_MusicPointDelete},    {14, act_MusicDelete},
      {10, act_MusicMoveDown},   {8, act_MusicMoveNext},       {7, act_MusicMovePrev},
      {9, act_MusicMoveUp},      {12, act_MusicMoveOctDown},   {11, act_MusicMoveOctUp},
      {19, act_MusicAccordJumpUp}, {20, act_MusicAccordJumpDown}};
  for (auto [pending, action] : pendings) {
    music.pending = pending;
    UpdateActions(s, st);
    EXPECT_TRUE(st[action].checked) << ActionName(action);
    // The states are kept between rounds, so this also proves that the mark of the round before is
    // taken away. With 10 pending, act_MusicMoveDown is checked and the other thirteen are not.
    for (auto [other, otherAction] : pendings) {
      if (other != pending) EXPECT_FALSE(st[otherAction].checked) << ActionName(otherAction);
    }
  }
  EXPECT_TRUE(st[act_MusicModeChange].checked);
  EXPECT_TRUE(st[act_FileSave].enabled);
  EXPECT_TRUE(st[act_FileRevert].enabled);

  // Outside change mode only the chord jumps show a pending change, and only in add mode.
  struct PendingRow {
    int mode, pending;
    TActionId action;
    bool checked;
  };
  // Pending change 19 marks the upward jump in mode 0 but not in mode 1, and 15, which marks
  // act_MusicPlayNote in change mode, marks nothing in mode 0.
  const PendingRow outside[] = {
      {0, 19, act_MusicAccordJumpUp, true},    {0, 20, act_MusicAccordJumpDown, true},
      {0, 19, act_MusicAccordJumpDown, false}, {1, 19, act_MusicAccordJumpUp, false},
      {3, 20, act_MusicAccordJumpDown, false}, {0, 15, act_MusicPlayNote, false},
      {0, 14, act_MusicDelete, false},         {1, 10, act_MusicMoveDown, false}};
  for (const PendingRow& r : outside) {
    music.mode = r.mode;
    music.pending = r.pending;
    UpdateActions(s, st);
    EXPECT_EQ(st[r.action].checked, r.checked) << "mode " << r.mode << " " << ActionName(r.action);
  }
  music.mode = 2;

  // While a job runs the commands are off, but the select actions still ask the document.
  s.engineState = 1;
  UpdateActions(s, st);
  EXPECT_FALSE(st[act_MusicNote4].enabled);
  EXPECT_FALSE(st[act_MusicGenerate].enabled);
  EXPECT_FALSE(st[act_MusicDialogStaves].enabled);
  // Selecting does not alter the music, so a running job leaves it to the document's answer, which
  // is true here for the next note.
  EXPECT_TRUE(st[act_MusicSelectNext].enabled);
  EXPECT_TRUE(st[act_FileProperties].enabled);
}
