/*
 * Derives the state of the main window's actions, menus and tool bars from a snapshot of the
 * program's situation. UpdateActions picks the rules for the kind of the active document, records
 * that kind in ActionSetKind, and then applies the rules shared by all kinds. The kind rules
 * compare ActionSetKind with their own number, so menus and tool bars are switched on a change of
 * kind, while the wave, music and list rules work out their enabled states again on each pass.
 * Nothing is drawn here: the results are left in TActionStates.
 */
#include "frame/ActionRules.h"

#include <initializer_list>

namespace {

void Enable(TActionStates& st, std::initializer_list<TActionId> actions, bool enabled) {
  for (TActionId a : actions) st[a].enabled = enabled;
}

// Used for the Duplicate actions, which disappear from view when they do not fit the active
// document instead of just being greyed.
void EnableAndShow(TActionStates& st, TActionId a, bool on) {
  st[a].enabled = on;
  st[a].visible = on;
}

void ShowMenus(TActionStates& st, std::initializer_list<TMainMenu> menus, bool visible) {
  for (TMainMenu m : menus) st.menuVisible[m] = visible;
}

void ShowToolBars(TActionStates& st, std::initializer_list<TMainToolBar> bars, bool visible) {
  for (TMainToolBar b : bars) st.toolBarVisible[b] = visible;
}

// ToolBarBasic is left out on purpose of this list: it belongs to no document kind and stays as it
// was.
void HideDocumentToolBars(TActionStates& st) {
  ShowToolBars(st, {ToolBarWave1, ToolBarWave2, ToolBarWave3, ToolBarMusic1, ToolBarMusic2, ToolBarMusic3}, false);
}

}  // namespace

TActionStates::TActionStates() {
  actions[act_FileStop].enabled = false;
  // The MIDI import is stored disabled and hidden, and nothing changes that.
  actions[act_FileImportMidi].enabled = false;
  actions[act_FileImportMidi].visible = false;
  // Everything starts visible and the menus tied to a document are then taken away; the tool bars
  // go the other way, from all hidden to the basic one.
  menuVisible.fill(true);
  for (TMainMenu m : {menuEdit, menuView, menuMake, menuEffects, menuMusic}) menuVisible[m] = false;
  toolBarVisible.fill(false);
  toolBarVisible[ToolBarBasic] = true;
}

// A kind without a case, such as 3, changes no document menus or commands here, but it is still
// recorded, so going back to a known kind sets that kind's menus again.
void UpdateActions(const TActionSituation& s, TActionStates& st) {
  switch (s.activeKind) {
    case 0:
      UpdateActionsNoChild(s, st);
      break;
    case 1:
      UpdateActionsWave(s, st);
      break;
    case 2:
      UpdateActionsMusic(s, st);
      break;
    case 4:
      UpdateActionsPlayers(s, st);
      break;
    case 5:
      UpdateActionsTable(s, st);
      break;
    default:
      break;
  }
  // Must follow the switch: the kind rules need the previous kind to notice a change, and storing
  // the new one earlier would make them skip their menus and tool bars.
  st.ActionSetKind = s.activeKind;
  UpdateActionsAnyKind(s, st);
}

void UpdateActionsAnyKind(const TActionSituation& s, TActionStates& st) {
  const bool J = s.J();
  const bool P = s.playerUsable;
  st[act_FileStop].enabled = P && (s.playChecked || s.playMaxChecked || s.recordChecked);
  // A checked recording blocks Pause unless it is waiting for it: recordChecked true with
  // recordWaitsForPause false disables the action, while with no recording checked a usable player
  // is enough.
  st[act_FilePause].enabled = P && !(s.recordChecked && !s.recordWaitsForPause);
  const bool undo = !J && s.undoHasSnapshot && !s.undoWaveDrawMode;
  Enable(st, {act_Undo, act_DeleteUndo}, undo);
  // The dialogShown slots are fixed by use: 0 is SelectWave, 1 MusicDialogStaves, 2
  // MusicDialogParts and 3 EditNameAction.
  st[act_EditNameAction].checked = s.dialogShown[3];
  // While a job runs nothing is saved: a save would write what the job is
  // about to replace, and clear the marks that keep its result.
  st[act_FileSaveAll].enabled = !J && (s.anyDocumentNeedsSave || s.typedTextHeld);
  st[act_actStopRun].enabled = J;
  // The cassette decoder reads the active wave; a job's allocations could
  // move the samples it reads.
  Enable(st, {act_MsxWaveToFile, act_MsxWaveToFileBytes, act_MsxWaveToCasFile}, !J && s.activeKind == 1);
  // Close closes the active window; without one there is nothing to close.
  st[act_FileClose].enabled = s.activeKind != 0;
  st[act_actStopRun].checked = s.Stop();
  st[act_ProjectClose].enabled = !J && s.projectOpen;
  Enable(st, {act_ProjectSave, act_ProjectExport}, !J && s.projectOpen);
  Enable(st, {act_ProjectOpen, act_ProjectNew}, !J);
  st[act_ProjectSettings].enabled = !J && s.projectOpen;
  st[act_ProjectRun].enabled = s.Idle() && !J && s.projectHasMainRun;
  // These do not depend on J or on an open document, so they remain available while a job runs.
  Enable(st,
         {act_WindowCascade, act_WindowTileHorizontal, act_WindowTileVertical, act_WindowMinimizeAll,
          act_WindowArrangeAll, act_HelpContents, act_HelpTopicSearch, act_HelpOnHelp, act_HelpAbout},
         true);
}

void UpdateActionsNoChild(const TActionSituation&, TActionStates& st) {
  // All that follows sets constants, so one pass on entering this state is enough and repeated
  // calls return at once.
  if (st.ActionSetKind == 0) return;
  ShowMenus(st, {menuMusic, menuEdit, menuView, menuMake, menuEffects, menuWindow}, false);
  HideDocumentToolBars(st);
  Enable(st,
         {act_FileProperties, act_FileSave, act_FileSaveAs, act_FileRevert, act_FileExportMidi, act_FilePlay,
          act_FilePlayMax, act_FileRecord},
         false);
  for (TActionId a : {act_DuplicateWave, act_DuplicateMuz, act_DuplicatePlay}) EnableAndShow(st, a, false);
  Enable(st,
         {act_EditDelete,  act_EditCut,     act_EditCopy,        act_EditTrim,    act_EditPaste,
          act_EditSwap,    act_EditExtract, act_EditMix,         act_EditClearClipboard,
          act_NoZoom,      act_ZoomIn,      act_ViewWave,        act_ViewVold,    act_EnvProps,
          act_MergeH,      act_MergeV,      act_SplitV,          act_SplitH,      act_MakeSilence,
          act_MakeLine,    act_MakeBlock,   act_MakeTriangle,    act_MakeSinus,   act_MakeNoise,
          act_MakeMFreq,   act_DrawWaveLin, act_DrawWaveMM,      act_DrawWaveBP,  act_Block,
          act_MoveV,       act_NormalizeVertically, act_RollIn,  act_RollOut,     act_Distort,
          act_Length,      act_Rotate,      act_Reverse,         act_Volume,      act_MaxVolume,
          act_MixLeftRight, act_Balance,    act_RndEcho,         act_PerEcho,     act_TempoPitch,
          act_FilterBlock, act_FilterHigh,  act_FilterLow,       act_FilterRes,   act_FilterNotch},
         false);
  // The other commands of a wave or a music document: each works on the
  // active document of its kind, so without one there is nothing to do.
  Enable(st, {act_MoveH, act_WaveRunSountory, act_MusicGenerate, act_MusicDialogStaves, act_MusicDialogParts}, false);
  // The mode actions are disabled separately below, as UpdateActionsMusic also handles them apart
  // from this list.
  for (TActionId a : MusicCommandActions()) st[a].enabled = false;
  Enable(st, {act_MusicModeAdd, act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit}, false);
}

void UpdateActionsWave(const TActionSituation& s, TActionStates& st) {
  // Runs on a change of kind, not on each update, so repeated updates leave the menu and tool bar
  // visibility as it stands.
  if (st.ActionSetKind != 1) {
    st.waveViewItemsVisible = true;
    st.musicDialogItemVisible = false;
    ShowMenus(st, {menuMusic}, false);
    ShowMenus(st, {menuEdit, menuView, menuMake, menuEffects, menuWindow}, true);
    ShowToolBars(st, {ToolBarMusic1, ToolBarMusic2, ToolBarMusic3}, false);
    ShowToolBars(st, {ToolBarWave1, ToolBarWave2, ToolBarWave3}, true);
    st.placeToolBarsOfKind = 1;
  }
  const TWaveSituation& w = s.wave;
  const bool J = s.J();
  const bool D = w.drawMode;
  const bool V = w.values > 0;
  const bool N = D && w.drawNodeCount > 0;
  const bool C = s.clipboardHasSound;
  const bool P = s.playerUsable;
  // S is the common condition for editing samples: J is false, draw mode is off and the wave has
  // values. N, above, means draw mode with at least one node placed.
  const bool S = !J && !D && V;

  st[act_SelectWave].checked = s.dialogShown[0];
  st[act_FileProperties].enabled = !J && !D;
  // Typed text still held enables Save even when the wave itself is unchanged; Revert ignores it
  // and asks for a file name and a changed wave.
  st[act_FileSave].enabled = !J && (w.needsSave || s.typedTextHeld);
  st[act_FileSaveAs].enabled = !J && w.canSaveFile;
  st[act_FileRevert].enabled = !J && w.hasFileName && w.needsSave;
  st[act_FileExportMidi].enabled = false;
  Enable(st, {act_FilePlay, act_FilePlayMax}, !J && P && V);
  // Recording needs an empty wave and playing a filled one, so for a given wave at most one of the
  // two is enabled.
  st[act_FileRecord].enabled = !J && P && !V;
  Enable(st, {act_EditDelete, act_EditCut, act_EditExtract}, S);
  // Copy leaves out the J test that Cut and Delete get through S, so it stays available during a
  // job.
  st[act_EditCopy].enabled = !D && V;
  // Equal selection ends, such as 10 and 10, disable Trim but not Cut or Delete.
  st[act_EditTrim].enabled = S && w.selMin != w.selMax;
  // V is not required, so a clipboard sound can go into an empty wave; Swap needs both sides
  // filled.
  Enable(st, {act_EditPaste, act_EditMix}, !J && !D && C);
  st[act_EditSwap].enabled = S && C;
  st[act_EditClearClipboard].enabled = C;
  st[act_NoZoom].enabled = !D && V;
  st[act_ZoomIn].enabled = !D && V;
  st[act_ZoomIn].checked = w.zoomMode != 0;
  st[act_ViewWave].enabled = true;
  st[act_ViewWave].checked = w.showsWave;
  st[act_ViewVold].enabled = !D;
  st[act_ViewVold].checked = !w.showsWave;
  st[act_EnvProps].enabled = true;
  Enable(st, {act_MergeH, act_MergeV}, !J && s.documentWindowCount > 1);
  st[act_SplitV].enabled = !J && w.stereo;
  // At least one value must remain on each side of the selection. With 100 values, selMin 1 and
  // selMax 98 pass, while selMin 0 or selMax 99 fails.
  st[act_SplitH].enabled = !J && w.selMin > 0 && w.selMax < w.values - 1;
  Enable(st,
         {act_MakeSilence, act_MakeLine, act_MakeBlock, act_MakeTriangle, act_MakeSinus, act_MakeNoise,
          act_MakeMFreq},
         !J && !D);
  st[act_DrawWaveLin].enabled = !J && w.canDrawLinear;
  st[act_DrawWaveMM].enabled = !J && w.canDrawParabola;
  st[act_DrawWaveBP].enabled = !J && w.canDrawBendingPoint;
  // The drawKind counts in draw mode alone, so outside it none of the three is checked.
  st[act_DrawWaveLin].checked = D && w.drawKind == 0;
  st[act_DrawWaveMM].checked = D && w.drawKind == 1;
  st[act_DrawWaveBP].checked = D && w.drawKind == 2;
  EnableAndShow(st, act_DuplicateWave, true);
  EnableAndShow(st, act_DuplicateMuz, false);
  EnableAndShow(st, act_DuplicatePlay, false);
  Enable(st, {act_Block, act_MoveH, act_RollIn, act_RollOut, act_Distort, act_Rotate}, S);
  // These also work on drawn nodes: in draw mode with three nodes and no values they are enabled,
  // while Rotate, which needs S, is not.
  Enable(st, {act_MoveV, act_NormalizeVertically, act_Reverse, act_Volume, act_MaxVolume}, !J && (N || V));
  // Draw mode alone is enough here, even before the first node is placed.
  st[act_Length].enabled = !J && (D || V);
  st[act_MixLeftRight].enabled = S && w.stereo;
  // The opposite of MixLeftRight in its stereo test, so the two are never enabled together.
  st[act_Balance].enabled = S && !w.stereo;
  Enable(st,
         {act_RndEcho, act_PerEcho, act_TempoPitch, act_FilterBlock, act_FilterHigh, act_FilterLow, act_FilterRes,
          act_FilterNotch},
         S);
  st[act_WaveRunSountory].enabled = s.Idle();
  st[act_MemoryAction].enabled = !J;
}

namespace {

// Mode 2 is the change mode; a pending number held in another mode does not count here.
bool Pending(TMusicActionQueries& m, int change) { return m.GetMode() == 2 && m.GetPendingChange() == change; }

}  // namespace

void UpdateActionsMusic(const TActionSituation& s, TActionStates& st) {
  if (st.ActionSetKind != 2) {
    ShowMenus(st, {menuEdit, menuMake, menuEffects}, false);
    st.waveViewItemsVisible = false;
    st.musicDialogItemVisible = true;
    ShowMenus(st, {menuView, menuMusic, menuWindow}, true);
    ShowToolBars(st, {ToolBarWave1, ToolBarWave2, ToolBarWave3}, false);
    ShowToolBars(st, {ToolBarMusic1, ToolBarMusic2, ToolBarMusic3}, true);
    st.placeToolBarsOfKind = 2;
  }
  const bool J = s.J();
  Enable(st, {act_FileProperties, act_FileExportMidi}, true);
  st[act_FileSaveAs].enabled = !J;
  EnableAndShow(st, act_DuplicateMuz, true);
  EnableAndShow(st, act_DuplicateWave, false);
  EnableAndShow(st, act_DuplicatePlay, false);
  Enable(st, {act_FilePlay, act_FilePlayMax, act_MusicGenerate}, !J);
  st[act_MusicDialogStaves].checked = s.dialogShown[1];
  st[act_MusicDialogParts].checked = s.dialogShown[2];
  Enable(st, {act_MusicDialogStaves, act_MusicDialogParts}, !J);
  // Without a music object the states below keep their earlier values; those above need none.
  if (s.music == nullptr) return;
  TMusicActionQueries& m = *s.music;
  st[act_FileSave].enabled = !J && (m.IsChanged() || s.typedTextHeld);
  st[act_FileRevert].enabled = !J && m.HasFileName() && m.IsChanged();
  const int mode = m.GetMode();
  st[act_MusicModeAdd].checked = mode == 0;
  st[act_MusicModeEdit].checked = mode == 1;
  st[act_MusicModeChange].checked = mode == 2;
  st[act_MusicModeSplit].checked = mode == 3;
  Enable(st, {act_MusicModeAdd, act_MusicModeEdit, act_MusicModeChange, act_MusicModeSplit}, true);

  // Enabled: the action's own command, check-only; the selection moves also during a job.
  for (TActionId a : MusicCommandActions()) st[a].enabled = (!J || IsMusicSelectAction(a)) && CallMusicCommand(m, a, true);
  // Checked: the current setting, or the pending change in change mode.
  const std::pair<TActionId, int> pendings[] = {
      {act_MusicPlayNote, 15}, {act_MusicNoteGroupPrev, 17}, {act_MusicNoteGroupNext, 16}, {act_MusicPointAdd, 5},
      {act_MusicPointDelete, 6}, {act_MusicDelete, 14},     {act_MusicMoveDown, 10},      {act_MusicMoveNext, 8},
      {act_MusicMovePrev, 7},    {act_MusicMoveUp, 9},       {act_MusicMoveOctDown, 12},   {act_MusicMoveOctUp, 11}};
  // The change numbers in the table all differ, so at most one of these actions is checked, and
  // none outside change mode.
  for (auto [a, change] : pendings) st[a].checked = Pending(m, change);
  st[act_MusicNoteStickUp].checked = m.IsStemUp();
  st[act_MusicNoteStickDown].checked = m.IsStemDown();
  const int lengths[7] = {1, 2, 4, 8, 16, 32, 64};
  for (int i = 0; i < 7; ++i) {
    // Relies on the order of the action list: i = 3 gives length 8 and lands on act_MusicNote8
    // and, in the next line, act_MusicRest8.
    st[static_cast<TActionId>(act_MusicNote1 + i)].checked = m.IsNoteLength(lengths[i]);
    st[static_cast<TActionId>(act_MusicRest1 + i)].checked = m.IsRestLength(lengths[i]);
  }
  const std::pair<TActionId, int> articulations[] = {
      {act_MusicStaccatissimo, 2}, {act_MusicStaccato, 1}, {act_MusicArtNormal, 0}, {act_MusicPortato, 3},
      {act_MusicLegato, 4}};
  // The table carries the setting numbers because they do not follow the order of the actions:
  // staccatissimo is 2, staccato 1 and normal 0.
  for (auto [a, k] : articulations) st[a].checked = m.IsArticulation(k);
  const std::pair<TActionId, int> clefs[] = {{act_MusicClefG, 6}, {act_MusicClefC, 0}, {act_MusicClefF, -6}};
  for (auto [a, k] : clefs) st[a].checked = m.IsClef(k);
  const std::pair<TActionId, int> shifts[] = {
      {act_MusicNSDCross, 0}, {act_MusicNSCross, 1}, {act_MusicNSNormal, 2}, {act_MusicNSMol, 3}, {act_MusicNSDMol, 4}};
  for (auto [a, k] : shifts) st[a].checked = m.IsNoteShift(k);
  const std::pair<TActionId, int> tuplets[] = {
      {act_MusicTwin, 2}, {act_MusicTriplet, 3}, {act_MusicQuadruplet, 4}, {act_MusicQuintuplet, 5}};
  for (auto [a, k] : tuplets) st[a].checked = m.IsTuplet(k);
  const std::pair<TActionId, int> accords[] = {
      {act_MusicAccordNormal, 1}, {act_MusicAccordMineur, 2}, {act_MusicAccordMajeur, 3}};
  for (auto [a, k] : accords) st[a].checked = m.IsAccord(k);
  st[act_MusicAccord4Low].checked = m.IsAccord4(1);
  st[act_MusicAccord4High].checked = m.IsAccord4(2);
  // The jumps can also wait for the next note in add mode.
  const bool addOrChange = mode == 0 || mode == 2;
  // Pending() is not used for the jumps because it accepts mode 2 alone, and these also count in
  // mode 0.
  st[act_MusicAccordJumpUp].checked = addOrChange && m.GetPendingChange() == 19;
  st[act_MusicAccordJumpDown].checked = addOrChange && m.GetPendingChange() == 20;
}

namespace {

// Common part of the table (kind 5) and players (kind 4) rules. The kind passed in must be the
// number UpdateActions stores for that document; with another one the menus would be set again on
// each pass. The Duplicate actions differ between the two and are left to the callers.
void UpdateActionsListDocument(const TActionSituation& s, TActionStates& st, std::uint8_t kind) {
  if (st.ActionSetKind != kind) {
    ShowMenus(st, {menuEdit, menuMake, menuEffects}, false);
    st.waveViewItemsVisible = false;
    st.musicDialogItemVisible = false;
    ShowMenus(st, {menuView}, true);
    ShowMenus(st, {menuMusic}, false);
    ShowMenus(st, {menuWindow}, true);
    HideDocumentToolBars(st);
  }
  const bool J = s.J();
  st[act_FileProperties].enabled = !J;
  st[act_FileSave].enabled = !J && (s.listDoc.needsSave || s.typedTextHeld);
  st[act_FileSaveAs].enabled = !J;
  st[act_FileRevert].enabled = !J && s.listDoc.hasFileName && s.listDoc.needsSave;
  // Disabled outright, whatever the player state, since neither list kind offers playing or MIDI
  // export.
  Enable(st, {act_FileExportMidi, act_FilePlay, act_FilePlayMax}, false);
}

}  // namespace

void UpdateActionsTable(const TActionSituation& s, TActionStates& st) {
  UpdateActionsListDocument(s, st, 5);
  // A table has no Duplicate action of its own, so all three are hidden.
  for (TActionId a : {act_DuplicateWave, act_DuplicateMuz, act_DuplicatePlay}) EnableAndShow(st, a, false);
}

void UpdateActionsPlayers(const TActionSituation& s, TActionStates& st) {
  UpdateActionsListDocument(s, st, 4);
  // Showing one Duplicate action and hiding the other two keeps a single one in view, whichever
  // kind was active before.
  EnableAndShow(st, act_DuplicatePlay, true);
  EnableAndShow(st, act_DuplicateWave, false);
  EnableAndShow(st, act_DuplicateMuz, false);
}
