// The shortcuts of the main window's actions and the sets that change them:
// single keys mean different commands in wave and music windows, so each
// activation of a document window gives the actions of its kind their set and
// takes the other sets away. Shortcuts are key texts as a key sequence reads
// them ("Ctrl+Shift+N", "Del", "Shift+."); "" is none.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/model/ActionIds.h"

using TShortcutTable = std::vector<std::pair<TActionId, const char*>>;

const TShortcutTable& DesignTimeShortcuts();
const TShortcutTable& WaveShortcutSet();
const TShortcutTable& MusicShortcutSet();
const TShortcutTable& PlayersShortcutSet();
const TShortcutTable& TableShortcutSet();

// The shortcut of every action and the visibility of the two status bars.
class TShortcutSets {
 public:
  TShortcutSets();  // the design-time shortcuts, both status bars hidden

  const std::string& Shortcut(TActionId a) const { return shortcuts[a]; }
  void SetShortcut(TActionId a, const std::string& key) {
    shortcuts[a] = key;
    givenBySet[a] = false;
  }
  // True when the action's key was given by a set (not the design-time key):
  // where two enabled actions share a key, the one a set gave it takes it.
  bool GivenBySet(TActionId a) const { return givenBySet[a]; }
  bool StatusBarWaveVisible() const { return statusBarWave; }
  bool StatusBarMuzVisible() const { return statusBarMuz; }

  // The clearing routines.
  void ClearWaveShortcuts();
  void ClearMusicShortcutsAndStatusBar();
  void ClearMusicShortcuts();
  void ClearPlayShortcuts();
  void ClearPlayersShortcuts();
  void ClearTableShortcuts();

  void SetWaveShortcuts();
  void SetMusicShortcuts();
  void SetPlayersShortcuts();
  void SetTableShortcuts();

  // The shortcut side of the activation routines of the main window.
  void ActivateWave();
  void ActivateMusic();
  void ActivatePlayers();
  void ActivateTable();
  void DeactivateDocumentWindow();

  // Alt with the letters A to G for note names while a note name is typed.
  void EnableAltNoteShortcuts();
  void DisableAltNoteShortcuts();
  // While a text is edited in a music window Del does not delete the symbol.
  void SetTextEditing(bool editing);

 private:
  void Give(const TShortcutTable& set);
  void ClearAllOf(const TShortcutTable& set, std::initializer_list<TActionId> except);
  void Set(TActionId a, const std::string& key, bool bySet) {
    shortcuts[a] = key;
    givenBySet[a] = bySet && !key.empty();
  }
  std::array<std::string, ActionCount> shortcuts;
  std::array<bool, ActionCount> givenBySet{};
  bool statusBarWave = false;
  bool statusBarMuz = false;
};
