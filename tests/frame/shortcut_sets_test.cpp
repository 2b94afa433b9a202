// The shortcut sets: design-time keys, activation by kind, the clearing
// routines, the note-name keys and the text-editing switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "frame/ShortcutSets.h"

// Drives one TShortcutSets object per test through window activations and switches, then reads
// back which key each action has. Shortcut gives the key set on an action, while HeldKeys gives
// the keys after clashes are settled, so two actions may show the same key in the first but not in
// the second. State carries over from step to step within a test, so the order of the calls is
// part of what is tested.
TEST(ShortcutSets, DesignTimeKeys) {
  TShortcutSets sets;
  const std::pair<TActionId, const char*> rows[] = {
      {act_FileNewWave, "Ctrl+N"},  {act_FileOpenFactory, "Ctrl+F"}, {act_actStopRun, "Ctrl+Backspace"},
      {act_HelpAbout, "Alt+F1"},    {act_WindowCascade, "Shift+F5"}, {act_EditDelete, "Ctrl+Del"},
      {act_DrawWaveBP, "Ctrl+Alt+D"}, {act_EditNameAction, "N"},     {act_DuplicateWave, ""},
      {act_DuplicateMuz, ""},       {act_AltKeyA, ""},               {act_AltKeyL, ""},
      {act_Volume, "V"},            {act_MusicNSMol, "B"},           {act_FilePlay, "P"},
      {act_MusicDelete, "Del"},     {act_DuplicatePlay, "Ctrl+D"},   {act_MemoryAction, "Alt+M"}};
  for (auto [a, key] : rows) EXPECT_EQ(sets.Shortcut(a), key) << ActionName(a);
  EXPECT_FALSE(sets.StatusBarWaveVisible());
  EXPECT_FALSE(sets.StatusBarMuzVisible());
}

// One object goes through all the kinds without a deactivation in between, so each activation has
// to clear what the one before it set.
TEST(ShortcutSets, ActivationGivesTheSetOfTheKindAndTakesTheOthers) {
  TShortcutSets sets;
  auto check = [&sets](const char* kind, std::initializer_list<std::pair<TActionId, const char*>> rows) {
    for (auto [a, key] : rows) EXPECT_EQ(sets.Shortcut(a), key) << kind << " " << ActionName(a);
  };
  sets.ActivateWave();
  EXPECT_TRUE(sets.StatusBarWaveVisible());
  // Keys move between actions here: Del goes from MusicDelete to EditDelete, which had Ctrl+Del at
  // design time, and B goes from MusicNSMol to Balance.
  check("wave", {{act_Volume, "V"}, {act_Balance, "B"}, {act_MusicNSMol, ""}, {act_EditDelete, "Del"},
                 {act_MusicDelete, ""}, {act_EditNameAction, "Alt+M"}, {act_MusicGenerate, ""},
                 {act_FilePlay, "P"}, {act_DuplicatePlay, ""}, {act_MusicDialogStaves, ""}});
  sets.ActivateMusic();
  EXPECT_FALSE(sets.StatusBarWaveVisible());
  EXPECT_TRUE(sets.StatusBarMuzVisible());
  check("music", {{act_Volume, ""}, {act_Balance, ""}, {act_MusicNSMol, "B"}, {act_EditDelete, ""},
                  {act_MusicDelete, "Del"}, {act_EditNameAction, "N"}, {act_MusicGenerate, "Alt+M"},
                  {act_FilePlay, "P"}, {act_MusicDialogStaves, "Ctrl+D"}, {act_DuplicateMuz, "D"},
                  {act_DuplicateWave, ""}, {act_MusicPointDelete, "Shift+."}});
  sets.ActivatePlayers();
  EXPECT_FALSE(sets.StatusBarMuzVisible());
  check("players", {{act_DuplicatePlay, "Ctrl+D"}, {act_MusicDialogStaves, ""}, {act_FilePlay, ""},
                    {act_FileProperties, ""}, {act_EditNameAction, "Alt+N"}, {act_ProjectExport, "Alt+Shift+E"}});
  sets.ActivateTable();
  check("table", {{act_DuplicatePlay, ""}, {act_FilePlay, ""}, {act_FileProperties, ""},
                  {act_EditNameAction, "Alt+N"}, {act_FileOpenFactory, "Ctrl+F"}});
  // The table step above came after players, which had already emptied FilePlay. Going from wave
  // straight to table shows that activating a table itself clears the wave keys and hides the wave
  // status bar.
  sets.ActivateWave();
  sets.ActivateTable();
  check("wave then table", {{act_FilePlay, ""}, {act_Volume, ""}, {act_FileProperties, ""}});
  EXPECT_FALSE(sets.StatusBarWaveVisible());
}

TEST(ShortcutSets, DeactivationAndTheLastWaveWindow) {
  TShortcutSets sets;
  sets.ActivateMusic();
  sets.DeactivateDocumentWindow();
  EXPECT_EQ(sets.Shortcut(act_FilePlay), "");
  EXPECT_EQ(sets.Shortcut(act_MusicNSMol), "");
  EXPECT_FALSE(sets.StatusBarMuzVisible());
  // The last wave window activates the wave set again with no window: it stays.
  sets.ActivateWave();
  // A repeated activation must end with the set in place; clearing the wave keys after setting
  // them would leave P empty here.
  sets.ActivateWave();
  EXPECT_EQ(sets.Shortcut(act_FilePlay), "P");
  EXPECT_TRUE(sets.StatusBarWaveVisible());
}

// The note-name keys are laid over an active music set: switching them on empties music and
// general keys alike, and switching them off must bring back the music set, B included, not just
// the design-time keys.
TEST(ShortcutSets, NoteNameKeysAndTextEditing) {
  TShortcutSets sets;
  sets.ActivateMusic();
  sets.EnableAltNoteShortcuts();
  EXPECT_EQ(sets.Shortcut(act_FileOpenFactory), "");
  EXPECT_EQ(sets.Shortcut(act_ProjectExport), "");
  EXPECT_EQ(sets.Shortcut(act_MusicNSMol), "");
  EXPECT_EQ(sets.Shortcut(act_EditNameAction), "N");  // the music clearing keeps it
  EXPECT_EQ(sets.Shortcut(act_AltKeyA), "Alt+A");
  EXPECT_EQ(sets.Shortcut(act_AltKeyG), "Alt+G");
  sets.DisableAltNoteShortcuts();
  EXPECT_EQ(sets.Shortcut(act_FileOpenFactory), "Ctrl+F");
  EXPECT_EQ(sets.Shortcut(act_ProjectExport), "Alt+Shift+E");
  EXPECT_EQ(sets.Shortcut(act_MusicNSMol), "B");
  EXPECT_EQ(sets.Shortcut(act_AltKeyA), "");
  EXPECT_EQ(sets.Shortcut(act_AltKeyL), "Alt+L");
  sets.SetTextEditing(true);
  EXPECT_EQ(sets.Shortcut(act_MusicDelete), "");
  // MusicDelete gets Del back because the music set is still the active one.
  sets.SetTextEditing(false);
  EXPECT_EQ(sets.Shortcut(act_MusicDelete), "Del");
}

// The round trip also proves that names are unique: two actions sharing a name would both look up
// to one number, and one of them would fail. ActionCount itself is one past the last action and
// gives an empty name.
TEST(ShortcutSets, ActionNamesRoundTrip) {
  for (int a = 0; a < ActionCount; ++a) EXPECT_EQ(ActionOfName(ActionName(a)), a);
  EXPECT_EQ(ActionOfName("NoSuchAction"), -1);
  EXPECT_EQ(ActionName(ActionCount), "");
}

// In every context a key is held by one action at most: a set's key wins over
// a design-time key, the focused window's keys over the main window's.
TEST(ShortcutSets, EveryContextHoldsEachKeyOnceAndTheRightOneWins) {
  TShortcutSets sets;
  auto holder = [&sets](const std::string& context, const std::string& key) {
    const TShortcutSets::THeldKeys held = sets.HeldKeys();
    std::string who = held.autoPlayNote == key ? "AutoPlayNote" : "";
    // AutoPlayNote is no entry of the action array, so its key is put in first to be counted in
    // the clash check. If it is empty it does no harm, as empty keys are skipped below.
    std::vector<std::string> seen = {held.autoPlayNote};
    for (int a = 0; a < ActionCount; ++a) {
      const std::string& k = held.action[a];
      if (k.empty()) continue;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << context << ": " << k << " twice";
      seen.push_back(k);
      if (k == key) who = ActionName(static_cast<TActionId>(a));
    }
    return who.empty() ? std::string("nobody") : who;
  };
  struct Row {
    std::function<void()> step;
    const char* context;
    std::vector<std::pair<const char*, const char*>> holders;
  };
  // The rows are one sequence and cannot be reordered freely. Alt+M shows it: MemoryAction at
  // design time, EditNameAction in wave, MusicGenerate in music, MemoryAction again under the note
  // names, and nobody while a focused window claims it.
  const Row rows[] = {
      {[] {}, "design time", {{"Alt+M", "MemoryAction"}, {"Ctrl+D", "MusicDialogStaves"}, {"B", "Balance"},
                              {"Alt+Shift+P", "ProjectSettings"}, {"Alt+E", "FileExportMidi"}}},
      {[&] { sets.ActivateWave(); }, "wave", {{"Alt+M", "EditNameAction"}, {"Alt+E", "RndEcho"}}},
      {[&] { sets.ActivateMusic(); }, "music",
       {{"Alt+M", "MusicGenerate"}, {"Ctrl+D", "MusicDialogStaves"}, {"Alt+P", "MusicPlayNote"},
        {"Alt+Shift+P", "AutoPlayNote"}, {"Alt+E", "FileExportMidi"}}},
      {[&] { sets.EnableAltNoteShortcuts(); }, "note names", {{"Alt+E", "AltKeyE"}, {"Alt+M", "MemoryAction"}}},
      {[&] { sets.DisableAltNoteShortcuts(); }, "note names off", {{"Alt+M", "MusicGenerate"}, {"Ctrl+F", "FileOpenFactory"}}},
      {[&] { sets.SetWindowKeys({"Ctrl+F", "Alt+M", "D"}); }, "factories window over music",
       {{"Ctrl+F", "nobody"}, {"Alt+M", "nobody"}, {"D", "nobody"}, {"Ctrl+D", "MusicDialogStaves"}}},
      {[&] { sets.SetWindowKeys({}); }, "music again", {{"Ctrl+F", "FileOpenFactory"}, {"D", "DuplicateMuz"}}},
      {[&] { sets.ActivatePlayers(); }, "players",
       {{"Ctrl+D", "DuplicatePlay"}, {"Alt+M", "MemoryAction"}, {"Alt+Shift+P", "ProjectSettings"}}},
      {[&] { sets.ActivateTable(); }, "table", {{"Ctrl+D", "nobody"}, {"Alt+N", "EditNameAction"}}},
      {[&] { sets.DeactivateDocumentWindow(); }, "no window", {{"Alt+M", "MemoryAction"}, {"P", "nobody"}}},
  };
  for (const Row& row : rows) {
    // The step changes the shared sets only now, not when the table is built, so each row is
    // checked in the state left by all the rows before it.
    row.step();
    for (const auto& [key, expected] : row.holders) EXPECT_EQ(holder(row.context, key), expected) << row.context << " " << key;
  }
}
