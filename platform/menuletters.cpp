#include "platform/menuletters.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {

// The caption a title was given, before any letter was taken from it.
const char* const givenCaption = "givenCaption";

// The bar the menu was opened from, directly or through the menus above it,
// and the bar's title that leads to it.
QMenuBar* MenuBarOf(QMenu* menu, QAction*& title) {
  for (int depth = 0; menu != nullptr && depth < 32; ++depth) {
    QAction* action = menu->menuAction();
    QMenu* above = nullptr;
    for (QObject* holder : action->associatedObjects()) {
      if (auto* bar = qobject_cast<QMenuBar*>(holder)) {
        title = action;
        return bar;
      }
      if (auto* parent = qobject_cast<QMenu*>(holder)) above = parent;
    }
    menu = above;
  }
  return nullptr;
}

}  // namespace

std::string KeyText(const QKeySequence& key) { return key.toString(QKeySequence::PortableText).toStdString(); }

std::string MnemonicKey(const QString& caption) { return KeyText(QKeySequence::mnemonic(caption)); }

void YieldMenuLetters(QMenuBar* bar, const std::vector<std::string>& heldKeys) {
  if (bar == nullptr) return;
  for (QAction* title : bar->actions()) {
    if (!title->property(givenCaption).isValid()) title->setProperty(givenCaption, title->text());
    QString caption = title->property(givenCaption).toString();
    const std::string letter = MnemonicKey(caption);
    if (!letter.empty() && std::find(heldKeys.begin(), heldKeys.end(), letter) != heldKeys.end()) caption.remove('&');
    if (title->text() != caption) title->setText(caption);
  }
}

bool TakeAltKeyInOpenMenu(QMenu* open, const QKeyEvent& key) {
  // Alt alone would close the menu, and the letter after it would run the command of that key.
  if (key.key() == Qt::Key_Alt || key.key() == Qt::Key_AltGr) return true;
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  QAction* current = nullptr;
  QMenuBar* bar = open != nullptr ? MenuBarOf(open, current) : nullptr;
  if (bar == nullptr) return true;
  const std::string letter = KeyText(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.key()))));
  const QList<QAction*> titles = bar->actions();
  const qsizetype from = titles.indexOf(current);
  for (qsizetype step = 1; step <= titles.size(); ++step) {
    QAction* title = titles[(from + step) % titles.size()];
    if (!title->isVisible() || !title->isEnabled() || MnemonicKey(title->text()) != letter) continue;
    if (title != current) bar->setActiveAction(title);
    break;
  }
  return true;
}
