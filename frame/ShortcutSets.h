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

#include "frame/ActionIds.h"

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

  // The key the action has now ("" while a text is edited, for MusicDelete).
  const std::string& Shortcut(TActionId a) const;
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
  // While a text is edited in a tool window Del does not delete the symbol:
  // MusicDelete has no key, and has the key of its set again afterwards.
  void SetTextEditing(bool editing) { textEditing = editing; }
  bool TextEditing() const { return textEditing; }

  // The keys that the window with the focus holds itself (its own actions and
  // mnemonics), when that is not the main window: the main window's actions
  // leave them to it. Key texts as a key sequence writes them.
  void SetWindowKeys(std::vector<std::string> keys) { windowKeys = std::move(keys); }
  const std::vector<std::string>& WindowKeys() const { return windowKeys; }

  // The key each action really holds, so that no key is held twice: a key a
  // set gave wins over a design-time key, of two design-time keys the earlier
  // row of the design-time table wins, and a key of the focused window is
  // held by none of the main window's actions.
  struct THeldKeys {
    std::array<std::string, ActionCount> action;
    std::string autoPlayNote;  // the Music menu's "&Auto Play Note"
  };
  THeldKeys HeldKeys() const;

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
  bool textEditing = false;
  std::vector<std::string> windowKeys;
};

// Whether the action's key works from every window of the program: the
// program's file, project, window and help commands. The keys of the other
// commands, which edit, play or show what the active document window holds
// (the Edit, View, Make, Effects and Music commands, Undo, the wave's split and
// merge, play, pause and stop, duplicate, properties, the note-name keys), act
// only while the main window is the window the user is in.
bool ActsFromEveryWindow(TActionId a);

// The key of the Music menu's "&Auto Play Note" item.
inline constexpr const char* autoPlayNoteKey = "Alt+Shift+P";
