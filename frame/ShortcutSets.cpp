/*
 * Keeps the key of each action while document windows of different kinds come and go, and settles
 * which action holds a key that several claim. Each Activate method first empties the keys of the
 * other kinds and then gives its own set, an order that matters because the sets share actions
 * such as act_FilePlay. The key texts may clash in between: HeldKeys compares all claims, prefers
 * keys given by a set to design-time ones, and leaves one holder for each key.
 */
#include "frame/ShortcutSets.h"

#include <algorithm>

// The written rows come first, then the actions of the four sets that have no row yet. An action
// found in several sets keeps the key of the first: act_FileProperties gets "Ctrl+P" from the wave
// set, not the empty key of the players set. The row order is also the priority in HeldKeys, so
// moving a row can change who holds a disputed key.
const TShortcutTable& DesignTimeShortcuts() {
  static const TShortcutTable table = [] {
    TShortcutTable t = {
        {act_FileNewWave, "Ctrl+N"},          {act_FileOpenWave, "Ctrl+O"},
        {act_FileNewMuz, "Ctrl+Shift+N"},     {act_FileOpenMuz, "Ctrl+Shift+O"},
        {act_FileNewFactory, "Ctrl+Shift+F"}, {act_FileOpenFactory, "Ctrl+F"},
        {act_FileNewPlay, "Ctrl+Shift+Y"},    {act_FileOpenPlay, "Ctrl+Y"},
        {act_FileNewTab, "Ctrl+Shift+T"},     {act_FileOpenTab, "Ctrl+T"},
        {act_FileSave, "Ctrl+S"},             {act_FileSaveAs, "Ctrl+A"},
        {act_FileSaveAll, "Ctrl+Shift+A"},    {act_FileRevert, "Ctrl+Shift+R"},
        {act_FileRecord, "Alt+R"},            {act_Undo, "Ctrl+Z"},
        {act_FileImportMidi, "Alt+I"},        {act_FileExportMidi, "Alt+E"},
        {act_actPref, "Alt+P"},               {act_actStopRun, "Ctrl+Backspace"},
        {act_MemoryAction, "Alt+M"},          {act_ProjectNew, "Alt+Shift+N"},
        {act_ProjectOpen, "Alt+Shift+O"},     {act_ProjectClose, "Alt+Shift+C"},
        {act_ProjectSave, "Alt+Shift+S"},     {act_ProjectSettings, "Alt+Shift+P"},
        {act_ProjectRun, "Alt+Shift+R"},      {act_WindowCascade, "Shift+F5"},
        {act_WindowTileHorizontal, "F4"},     {act_WindowTileVertical, "Shift+F4"},
        {act_HelpContents, "F1"},             {act_HelpTopicSearch, "Shift+F1"},
        {act_HelpOnHelp, "Ctrl+F1"},          {act_HelpAbout, "Alt+F1"},
    };
    // The actions of the sets start with their set's key, the music set
    // after the wave set, players and table last; then the exceptions.
    auto add = [&t](const TShortcutTable& set) {
      for (const auto& [a, key] : set) {
        // The init capture a = a is needed because a structured binding cannot be captured by its
        // plain name before C++20.
        auto it = std::find_if(t.begin(), t.end(), [a = a](const auto& e) { return e.first == a; });
        if (it == t.end()) t.push_back({a, key});
      }
    };
    add(WaveShortcutSet());
    add(MusicShortcutSet());
    add(PlayersShortcutSet());
    add(TableShortcutSet());
    // Runs after the sets were added, as it replaces keys that came from them: act_DrawWaveBP
    // arrives with "Ctrl+Shift+D" and leaves with "Ctrl+Alt+D". An action with an empty key keeps
    // its row, and so its priority once a set gives it a key.
    for (auto& [a, key] : t) {
      if (a == act_EditDelete) key = "Ctrl+Del";
      if (a == act_DrawWaveBP) key = "Ctrl+Alt+D";
      if (a == act_EditNameAction) key = "N";
      if (a == act_DuplicateWave || a == act_DuplicateMuz || (a >= act_AltKeyA && a <= act_AltKeyS)) key = "";
    }
    return t;
  }();
  return table;
}

// Some keys here also belong to design-time actions outside the set. "Alt+E" is that of
// act_FileExportMidi too; while this set is given, HeldKeys lets act_RndEcho have it, and after
// the set is cleared the key falls back to act_FileExportMidi.
const TShortcutTable& WaveShortcutSet() {
  static const TShortcutTable table = {
      {act_FilePlay, "P"},                  {act_FilePlayMax, "Shift+P"},
      {act_FilePause, "W"},                 {act_FileStop, "S"},
      {act_MoveH, "H"},                     {act_Length, "L"},
      {act_Block, "Shift+B"},               {act_Balance, "B"},
      {act_MixLeftRight, "Shift+M"},        {act_PerEcho, "Ctrl+E"},
      {act_RndEcho, "Alt+E"},               {act_TempoPitch, "T"},
      {act_MaxVolume, "Shift+V"},           {act_Volume, "V"},
      {act_Reverse, "R"},                   {act_MoveV, "U"},
      {act_RollOut, "O"},                   {act_Rotate, "Ctrl+R"},
      {act_RollIn, "I"},                    {act_Distort, "Shift+D"},
      {act_NormalizeVertically, "Shift+N"}, {act_WaveRunSountory, "F"},
      {act_SplitH, "Ctrl+I"},               {act_SplitV, "Ctrl+Shift+I"},
      {act_MergeH, "Ctrl+M"},               {act_MergeV, "Ctrl+Shift+M"},
      {act_ViewWave, "Alt+W"},              {act_ViewVold, "Alt+V"},
      {act_ZoomIn, "Z"},                    {act_NoZoom, "Shift+Z"},
      {act_SelectWave, "Q"},                {act_MakeLine, "Alt+L"},
      {act_MakeSilence, "Alt+S"},           {act_MakeNoise, "Alt+N"},
      {act_MakeBlock, "Alt+B"},             {act_MakeTriangle, "Alt+T"},
      {act_MakeSinus, "Shift+S"},           {act_MakeMFreq, "Alt+F"},
      {act_DrawWaveLin, "Alt+D"},           {act_DrawWaveMM, "Alt+Shift+D"},
      {act_DrawWaveBP, "Ctrl+Shift+D"},     {act_DeleteUndo, "Alt+Del"},
      {act_EditDelete, "Del"},              {act_EditTrim, "Ctrl+Shift+Del"},
      {act_EditClearClipboard, "Alt+Shift+Del"}, {act_EditSwap, "X"},
      {act_EditExtract, "Shift+X"},         {act_EditMix, "M"},
      {act_EditCut, "Ctrl+X"},              {act_EditCopy, "Ctrl+C"},
      {act_EditPaste, "Ctrl+V"},            {act_FilterBlock, "Ctrl+Alt+B"},
      {act_FilterLow, "Ctrl+Alt+L"},        {act_FilterHigh, "Ctrl+Alt+H"},
      {act_FilterRes, "Ctrl+Alt+R"},        {act_FilterNotch, "Ctrl+Alt+N"},
      {act_DuplicateWave, "D"},             {act_EnvProps, "E"},
      {act_FileProperties, "Ctrl+P"},       {act_ProjectExport, "Alt+Shift+E"},
      {act_FileOpenFactory, "Ctrl+F"},      {act_EditNameAction, "Alt+M"},
  };
  return table;
}

const TShortcutTable& MusicShortcutSet() {
  static const TShortcutTable table = {
      {act_FilePlay, "P"},                  {act_FilePlayMax, "Shift+P"},
      {act_FilePause, "W"},                 {act_FileStop, "S"},
      {act_MusicTwin, "Ctrl+2"},            {act_MusicTriplet, "Ctrl+3"},
      {act_MusicQuadruplet, "Ctrl+4"},      {act_MusicQuintuplet, "Ctrl+5"},
      {act_MusicPointAdd, "."},             {act_MusicPointDelete, "Shift+."},
      {act_MusicPlayNote, "Alt+P"},         {act_MusicNSDMol, "Shift+B"},
      {act_MusicNSMol, "B"},                {act_MusicNSNormal, "E"},
      {act_MusicNSCross, "H"},              {act_MusicNSDCross, "Shift+H"},
      {act_MusicGenerate, "Alt+M"},         {act_MusicDelete, "Del"},
      {act_MusicDialogStaves, "Ctrl+D"},    {act_MusicDialogParts, "Ctrl+Shift+D"},
      {act_MusicClefG, "G"},                {act_MusicClefC, "C"},
      {act_MusicClefF, "F"},                {act_MusicModeEdit, "Alt+Home"},
      {act_MusicModeAdd, "Alt+Ins"},        {act_MusicModeSplit, "Alt+End"},
      {act_MusicModeChange, "Alt+C"},       {act_MusicNoteGroupPrev, "Alt+Shift+G"},
      {act_MusicNoteGroupNext, "Alt+G"},    {act_MusicNoteStickUp, "Alt+U"},
      {act_MusicNoteStickDown, "Alt+D"},    {act_FileProperties, "Ctrl+P"},
      {act_DuplicateMuz, "D"},              {act_ProjectExport, "Alt+Shift+E"},
      {act_FileOpenFactory, "Ctrl+F"},      {act_EditNameAction, "N"},
      {act_AltKeyL, "Alt+L"},               {act_AltShiftKeyL, "Alt+Shift+L"},
      {act_AltKeyN, "Alt+N"},               {act_AltKeyS, "Alt+S"},
  };
  return table;
}

// The row with the empty key does work: ClearWaveShortcuts and ClearMusicShortcuts spare
// act_FileProperties, so without this row its "Ctrl+P" would stay after a change from a wave or
// music window.
const TShortcutTable& PlayersShortcutSet() {
  static const TShortcutTable table = {
      {act_FileProperties, ""},
      {act_DuplicatePlay, "Ctrl+D"},
      {act_ProjectExport, "Alt+Shift+E"},
      {act_FileOpenFactory, "Ctrl+F"},
      {act_EditNameAction, "Alt+N"},
  };
  return table;
}

const TShortcutTable& TableShortcutSet() {
  static const TShortcutTable table = {
      {act_FileProperties, ""},
      {act_ProjectExport, "Alt+Shift+E"},
      {act_FileOpenFactory, "Ctrl+F"},
      {act_EditNameAction, "Alt+N"},
  };
  return table;
}

// Only the start takes the design-time keys. The Clear methods later write empty keys and do not
// bring these back.
TShortcutSets::TShortcutSets() {
  for (const auto& [a, key] : DesignTimeShortcuts()) shortcuts[a] = key;
}

void TShortcutSets::Give(const TShortcutTable& set) {
  for (const auto& [a, key] : set) Set(a, key, true);
}

// Uses the set only as a list of actions; the keys in it are ignored. An action loses whatever key
// it has now, even one that another set gave, so clearing has to come before giving.
void TShortcutSets::ClearAllOf(const TShortcutTable& set, std::initializer_list<TActionId> except) {
  for (const auto& [a, key] : set) {
    if (std::find(except.begin(), except.end(), a) == except.end()) Set(a, "", false);
  }
}

// The three spared actions have a row in each of the four sets, so the next set given overwrites
// them.
void TShortcutSets::ClearWaveShortcuts() {
  ClearAllOf(WaveShortcutSet(), {act_FileProperties, act_ProjectExport, act_FileOpenFactory});
  statusBarWave = false;
}

void TShortcutSets::ClearMusicShortcutsAndStatusBar() {
  ClearMusicShortcuts();
  statusBarMuz = false;
}

// Leaves statusBarMuz alone, because EnableAltNoteShortcuts calls this while the music set's
// status bar and menu key stay in use. Sparing act_EditNameAction lets it keep its "N" meanwhile.
void TShortcutSets::ClearMusicShortcuts() {
  ClearAllOf(MusicShortcutSet(), {act_FileProperties, act_ProjectExport, act_FileOpenFactory, act_EditNameAction});
}

void TShortcutSets::ClearPlayShortcuts() {
  for (TActionId a : {act_FilePlay, act_FilePlayMax, act_FilePause, act_FileStop}) Set(a, "", false);
}

void TShortcutSets::ClearPlayersShortcuts() { Set(act_DuplicatePlay, "", false); }
void TShortcutSets::ClearTableShortcuts() { Set(act_DuplicatePlay, "", false); }

void TShortcutSets::SetWaveShortcuts() { Give(WaveShortcutSet()); }
void TShortcutSets::SetMusicShortcuts() { Give(MusicShortcutSet()); }
void TShortcutSets::SetPlayersShortcuts() { Give(PlayersShortcutSet()); }
void TShortcutSets::SetTableShortcuts() { Give(TableShortcutSet()); }

void TShortcutSets::ActivateWave() {
  ClearMusicShortcutsAndStatusBar();
  ClearPlayShortcuts();
  ClearPlayersShortcuts();
  ClearTableShortcuts();
  statusBarWave = true;
  // Must come last: ClearMusicShortcuts and ClearPlayShortcuts both empty the play actions, which
  // this set gives again.
  SetWaveShortcuts();
}

void TShortcutSets::ActivateMusic() {
  ClearWaveShortcuts();
  ClearPlayShortcuts();
  ClearPlayersShortcuts();
  ClearTableShortcuts();
  statusBarMuz = true;
  SetMusicShortcuts();
}

// The players set has no rows for the play actions, so Play, Play Maximal, Pause and Stop end
// without keys here, as they do in ActivateTable.
void TShortcutSets::ActivatePlayers() {
  ClearWaveShortcuts();
  ClearMusicShortcutsAndStatusBar();
  ClearPlayShortcuts();
  ClearTableShortcuts();
  SetPlayersShortcuts();
}

void TShortcutSets::ActivateTable() {
  ClearWaveShortcuts();
  ClearMusicShortcutsAndStatusBar();
  ClearPlayShortcuts();
  ClearPlayersShortcuts();
  SetTableShortcuts();
}

// No set follows, so the three actions spared by both clears keep the keys of the last window.
// act_EditNameAction, spared by the music clear, is emptied by the wave clear.
void TShortcutSets::DeactivateDocumentWindow() {
  ClearWaveShortcuts();
  ClearMusicShortcutsAndStatusBar();
  ClearPlayShortcuts();
  ClearPlayersShortcuts();
}

// The music keys must go first, since "Alt+C", "Alt+D" and "Alt+G" belong to music actions too.
// Both claims would count as given by a set, and the music actions would win by their earlier
// rows. The two actions cleared singly are those that ClearMusicShortcuts spares.
void TShortcutSets::EnableAltNoteShortcuts() {
  ClearMusicShortcuts();
  Set(act_ProjectExport, "", false);
  Set(act_FileOpenFactory, "", false);
  const char* keys[] = {"Alt+A", "Alt+B", "Alt+C", "Alt+D", "Alt+E", "Alt+F", "Alt+G"};
  // Relies on seven ids in a row from act_AltKeyA, in the order of the keys.
  for (int i = 0; i < 7; ++i) Set(static_cast<TActionId>(act_AltKeyA + i), keys[i], true);
}

// Gives the whole music set again, so it belongs before a change to another kind of window: called
// after ActivateWave, it would put music keys beside the wave keys.
void TShortcutSets::DisableAltNoteShortcuts() {
  SetMusicShortcuts();
  Set(act_FileOpenFactory, "Ctrl+F", true);
  for (int i = 0; i < 7; ++i) Set(static_cast<TActionId>(act_AltKeyA + i), "", false);
}

// While a text is edited, act_MusicDelete shows no key, though its stored one stays and returns
// afterwards. HeldKeys reads through this method, so "Del" is then not held for it either. The
// static empty string lets the result be a reference in both cases.
const std::string& TShortcutSets::Shortcut(TActionId a) const {
  static const std::string none;
  return a == act_MusicDelete && textEditing ? none : shortcuts[a];
}

// An action that is not listed answers false, so a new one has to be added here to count.
bool ActsFromEveryWindow(TActionId a) {
  switch (a) {
    case act_FileNewWave: case act_FileNewMuz: case act_FileNewFactory: case act_FileNewPlay: case act_FileNewTab:
    case act_FileOpenWave: case act_FileOpenMuz: case act_FileOpenFactory: case act_FileOpenPlay: case act_FileOpenTab:
    case act_FileImportMidi: case act_FileExportMidi: case act_FileRevert: case act_FileClose: case act_FileSave:
    case act_FileSaveAs: case act_FileSaveAll: case act_FileRecord: case act_actPref: case act_FileExit:
    case act_actStopRun: case act_MemoryAction: case act_MsxWaveToFile: case act_MsxWaveToFileBytes:
    case act_MsxWaveToCasFile:
    case act_ProjectNew: case act_ProjectOpen: case act_ProjectClose: case act_ProjectSave: case act_ProjectExport:
    case act_ProjectSettings: case act_ProjectRun:
    case act_WindowCascade: case act_WindowTileHorizontal: case act_WindowTileVertical: case act_WindowMinimizeAll:
    case act_WindowArrangeAll:
    case act_HelpAbout: case act_HelpContents: case act_HelpTopicSearch: case act_HelpOnHelp:
      return true;
    default:
      return false;
  }
}

// Collects one winner for each key text, then turns the list round into a key for each owner. An
// action that loses its key, or whose key is among windowKeys, gets no entry in the result. Keys
// are compared as text, so the parts of a key must be written in the same order everywhere.
TShortcutSets::THeldKeys TShortcutSets::HeldKeys() const {
  // Each key goes to its best claim: given by a set first, then the earlier
  // design-time row (actions of no row after every row, by number).
  static const std::array<int, ActionCount> designRow = [] {
    std::array<int, ActionCount> rows{};
    // Each action has at most one design-time row, so those numbers stay below ActionCount and the
    // ones set here lie behind them. The menu item's 2 * ActionCount is behind them all, which
    // leaves no ties.
    for (int a = 0; a < ActionCount; ++a) rows[a] = ActionCount + a;
    int row = 0;
    for (const auto& [a, key] : DesignTimeShortcuts()) rows[a] = row++;
    return rows;
  }();
  struct TClaim {
    int owner;  // an action, or ActionCount for the menu item
    bool bySet;
    int row;
  };
  // The row counts only between claims of the same sort: a set's key beats a design-time key even
  // from a later row.
  auto better = [](const TClaim& a, const TClaim& b) { return a.bySet != b.bySet ? a.bySet : a.row < b.row; };
  std::vector<std::pair<std::string, TClaim>> winners;
  auto claim = [&](const std::string& key, const TClaim& c) {
    // Without the test for an empty key, all actions without a key would compete for "" as if it
    // were one.
    if (key.empty() || std::find(windowKeys.begin(), windowKeys.end(), key) != windowKeys.end()) return;
    auto it = std::find_if(winners.begin(), winners.end(), [&key](const auto& w) { return w.first == key; });
    if (it == winners.end()) winners.push_back({key, c});
    else if (better(c, it->second)) it->second = c;
  };
  for (int a = 0; a < ActionCount; ++a) claim(Shortcut(static_cast<TActionId>(a)), {a, givenBySet[a], designRow[a]});
  // The item sits in the Music menu: it holds its key while the music set is given.
  claim(autoPlayNoteKey, {ActionCount, statusBarMuz, 2 * ActionCount});
  THeldKeys held;
  for (const auto& [key, c] : winners) {
    if (c.owner == ActionCount) held.autoPlayNote = key;
    else held.action[c.owner] = key;
  }
  return held;
}
