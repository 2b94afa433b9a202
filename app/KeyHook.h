// The key hook: at each key it decides where the key goes, from the window
// the user is in at that moment (an open menu, the active window and its
// focused control), never from a flag that activations set in turn.
// - An open menu takes every key (Escape closes it, Alt with a letter goes on
//   to the next title with that letter, or nowhere, and Alt alone leaves it
//   open); no shortcut runs meanwhile, nor an item for an Alt key.
// - In the main window the main window's actions take their keys.
// - In a tool window whose texts take the keys (Edit Name, Select and Zoom,
//   Music Staves, Music Parts) the keys go to its focused control: a text box
//   takes the characters (Tab, Enter, End, Home, the arrows and Insert work in
//   it as in any box), and a key it does not take goes on as a key in its
//   window, as any key there does. The keys the window holds itself (its
//   menus' letters, its own actions) are its own; the main window's actions
//   and menu titles take none (they give up the window's keys meanwhile, so
//   that no key has two holders).
// - In any other window of the program (the Factories window, the Memory
//   window) the keys of the program's file, project, window and help commands
//   still act; the keys that edit, play or show the active document do not:
//   those actions are shortcuts of the main window alone
//   (ActsFromEveryWindow), which Qt, matching them at the key, leaves out there.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// Where the user is when a key is pressed.
enum class TKeyPlace { mainWindow, openMenu, textWindow, toolWindow };
// From the open menu, else the active window: the main window (its own
// floating toolbars included), a tool window whose texts take the keys, or
// another window of the program.
TKeyPlace KeyPlaceNow(const QWidget* mainWindow);

class TKeyHook : public QObject {
 public:
  // followFocus makes the main window's actions leave the keys the active
  // window holds itself to it, and gives those keys (key texts as a key
  // sequence writes them).
  TKeyHook(const QWidget* mainWindow, std::function<std::vector<std::string>()> followFocus,
           QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget* mainWindow_;
  std::function<std::vector<std::string>()> followFocus_;
};
