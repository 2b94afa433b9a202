// The actions of the main window: one number per action, in the order of the
// action list, and the name each action carries (its object name).
#pragma once

#include <cstdint>
#include <string>

// The argument X is a macro that is applied to each name in turn. The list is expanded once for
// the enumerators below and once for the name table in ActionIds.cpp, so one edit here changes
// both and their order cannot drift apart. MusicNote1 to MusicNote64 and MusicRest1 to MusicRest64
// must stay adjacent and in rising order, because UpdateActionsMusic reaches them by adding 0 to 6
// to the first of each run. A line comment inside the list would swallow the lines that follow it,
// as the backslashes join them.
#define BRUMAPHON_ACTIONS(X)                                                                              \
  X(FileNewWave) X(FileNewMuz) X(FileNewFactory) X(FileNewPlay) X(FileNewTab)                             \
  X(FileOpenWave) X(FileOpenMuz) X(FileOpenFactory) X(FileOpenPlay) X(FileOpenTab)                        \
  X(FileImportMidi) X(FileExportMidi) X(DuplicateWave) X(DuplicateMuz) X(DuplicatePlay) X(FileRevert)     \
  X(FileClose) X(FileSave) X(FileSaveAs) X(FileSaveAll)                                                   \
  X(FilePlay) X(FilePlayMax) X(FileStop) X(FilePause) X(FileRecord)                                       \
  X(Undo) X(DeleteUndo) X(FileProperties) X(actPref) X(FileExit) X(actStopRun) X(MemoryAction)            \
  X(MsxWaveToFile) X(MsxWaveToFileBytes) X(MsxWaveToCasFile)                                              \
  X(ProjectNew) X(ProjectOpen) X(ProjectClose) X(ProjectSave) X(ProjectExport) X(ProjectSettings)         \
  X(ProjectRun)                                                                                           \
  X(EditDelete) X(EditTrim) X(EditCut) X(EditCopy) X(EditPaste) X(EditSwap) X(EditExtract) X(EditMix)     \
  X(WaveRunSountory) X(EditClearClipboard)                                                                \
  X(ViewWave) X(ViewVold) X(ZoomIn) X(NoZoom) X(SelectWave) X(EnvProps)                                   \
  X(MusicDialogStaves) X(MusicDialogParts) X(EditNameAction)                                              \
  X(MakeSilence) X(MakeLine) X(MakeBlock) X(MakeTriangle) X(MakeSinus) X(MakeNoise) X(MakeMFreq)          \
  X(DrawWaveLin) X(DrawWaveMM) X(DrawWaveBP)                                                              \
  X(Volume) X(MaxVolume) X(MoveV) X(NormalizeVertically) X(Distort) X(Block)                              \
  X(Reverse) X(Length) X(Rotate) X(MoveH) X(RollOut) X(RollIn)                                            \
  X(Balance) X(MixLeftRight) X(TempoPitch)                                                                \
  X(FilterHigh) X(FilterLow) X(FilterRes) X(FilterNotch) X(FilterBlock) X(PerEcho) X(RndEcho)             \
  X(MusicNote1) X(MusicNote2) X(MusicNote4) X(MusicNote8) X(MusicNote16) X(MusicNote32) X(MusicNote64)    \
  X(MusicRest1) X(MusicRest2) X(MusicRest4) X(MusicRest8) X(MusicRest16) X(MusicRest32) X(MusicRest64)    \
  X(MusicClefG) X(MusicClefC) X(MusicClefF)                                                               \
  X(MusicNSDCross) X(MusicNSCross) X(MusicNSNormal) X(MusicNSMol) X(MusicNSDMol)                          \
  X(MusicPointAdd) X(MusicPointDelete)                                                                    \
  X(MusicStaccatissimo) X(MusicStaccato) X(MusicArtNormal) X(MusicPortato) X(MusicLegato)                 \
  X(MusicTwin) X(MusicTriplet) X(MusicQuadruplet) X(MusicQuintuplet)                                      \
  X(MusicAccordNormal) X(MusicAccordMineur) X(MusicAccordMajeur) X(MusicAccord4Low) X(MusicAccord4High)   \
  X(MusicAccordJumpDown) X(MusicAccordJumpUp)                                                             \
  X(MusicSelectNext) X(MusicSelectPrev) X(MusicSelectUp) X(MusicSelectDown)                               \
  X(MusicMoveNext) X(MusicMovePrev) X(MusicMoveUp) X(MusicMoveDown) X(MusicMoveOctUp) X(MusicMoveOctDown)  \
  X(MusicModeAdd) X(MusicModeEdit) X(MusicModeChange) X(MusicModeSplit)                                   \
  X(MusicDelete) X(MusicNoteStickUp) X(MusicNoteStickDown) X(MusicNoteGroupPrev) X(MusicNoteGroupNext)    \
  X(MusicGenerate) X(MusicPlayNote)                                                                       \
  X(WindowCascade) X(WindowTileHorizontal) X(WindowTileVertical) X(WindowMinimizeAll) X(WindowArrangeAll) \
  X(SplitH) X(MergeH) X(SplitV) X(MergeV)                                                                 \
  X(HelpAbout) X(HelpContents) X(HelpTopicSearch) X(HelpOnHelp)                                           \
  X(AltKeyA) X(AltKeyB) X(AltKeyC) X(AltKeyD) X(AltKeyE) X(AltKeyF) X(AltKeyG)                            \
  X(AltKeyL) X(AltShiftKeyL) X(AltKeyN) X(AltKeyS)

// The numbers run from 0 without gaps, and ActionCount, coming last, equals the number of actions;
// it is a bound for loops and range checks, not an action itself. The enum is unscoped, so an
// action converts to int by itself, while the way back from a computed number needs a cast.
enum TActionId : std::uint16_t {
// The act_ prefix keeps plain names such as Block, Length or Undo out of the enclosing scope. It
// is added even to names that begin with act, so actPref becomes act_actPref. The comma after each
// enumerator also separates the last one from ActionCount.
#define BRUMAPHON_ACTION_ENUM(name) act_##name,
  // FileNewWave becomes 0 and FileOpenWave, the sixth name, becomes 5, for which ActionName
  // returns "FileOpenWave". A name inserted in the middle raises every later number by one.
  BRUMAPHON_ACTIONS(BRUMAPHON_ACTION_ENUM)
#undef BRUMAPHON_ACTION_ENUM
      ActionCount
};

// "FilePlay" for act_FilePlay; "" for a number out of range.
std::string ActionName(int action);
// The action of that name, or -1.
int ActionOfName(const std::string& name);
