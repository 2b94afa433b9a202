/*
 * Gathers the keys a window takes by asking Qt for the objects below it, kind by kind, from
 * actions to menu bars. Add turns each key found into one entry. KeysHeldByWindow then reduces
 * that list to the distinct keys, in the order they were found.
 */
#include "app/WindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <algorithm>

namespace {

// Drops an empty key, so the loops below need no check of their own.
void Add(std::vector<TKeyHolder>& holders, const std::string& key, const std::string& kind, const QString& caption,
         const QObject* owner) {
  if (!key.empty()) holders.push_back({key, kind + " " + caption.toStdString(), owner});
}

}  // namespace

std::vector<TKeyHolder> KeyHoldersOfWindow(const QWidget* window) {
  std::vector<TKeyHolder> holders;
  if (window == nullptr) return holders;
  std::vector<const QAction*> actions;
  for (const QAction* action : window->findChildren<QAction*>()) actions.push_back(action);
  // An action added to the window may have its parent elsewhere, so the search below the window
  // can miss it. One that turns up both ways must count once, or it would look like two holders of
  // its key.
  for (const QAction* action : window->actions()) {
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
  }
  for (const QAction* action : actions) {
    for (const QKeySequence& key : action->shortcuts()) Add(holders, KeyText(key), "action", action->text(), action);
  }
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
    Add(holders, MnemonicKey(button->text()), "button", button->text(), button);
  // Qt gives a label's mnemonic to its buddy, so a label without one holds no key.
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) Add(holders, MnemonicKey(label->text()), "label", label->text(), label);
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>())
    Add(holders, MnemonicKey(box->title()), "group", box->title(), box);
  for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
    for (int i = 0; i < bar->count(); ++i) Add(holders, MnemonicKey(bar->tabText(i)), "tab", bar->tabText(i), bar);
  }
  // The owner is the bar and not the menu's action, which shows that titles share a bar.
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    for (const QAction* menu : bar->actions()) Add(holders, MnemonicKey(menu->text()), "menu", menu->text(), bar);
  }
  return holders;
}

std::vector<std::string> KeysHeldByWindow(const QWidget* window) {
  std::vector<std::string> keys;
  for (const TKeyHolder& holder : KeyHoldersOfWindow(window)) {
    if (std::find(keys.begin(), keys.end(), holder.key) == keys.end()) keys.push_back(holder.key);
  }
  return keys;
}
