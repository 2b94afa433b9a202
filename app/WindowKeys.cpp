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

void Add(std::vector<std::string>& keys, const std::string& key) {
  if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

std::string KeyText(const QKeySequence& key) { return key.toString(QKeySequence::PortableText).toStdString(); }

}  // namespace

std::string MnemonicKey(const QString& caption) { return KeyText(QKeySequence::mnemonic(caption)); }

std::vector<std::string> KeysHeldByWindow(const QWidget* window) {
  std::vector<std::string> keys;
  if (window == nullptr) return keys;
  for (const QAction* action : window->findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) Add(keys, KeyText(key));
  }
  for (const QAction* action : window->actions()) {
    for (const QKeySequence& key : action->shortcuts()) Add(keys, KeyText(key));
  }
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) Add(keys, MnemonicKey(button->text()));
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) Add(keys, MnemonicKey(label->text()));
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) Add(keys, MnemonicKey(box->title()));
  for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
    for (int i = 0; i < bar->count(); ++i) Add(keys, MnemonicKey(bar->tabText(i)));
  }
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    for (const QAction* menu : bar->actions()) Add(keys, MnemonicKey(menu->text()));
  }
  return keys;
}
