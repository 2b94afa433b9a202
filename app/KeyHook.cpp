#include "app/KeyHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

#include "platform/menuletters.h"
#include "widgets/OpenEdit.h"
#include "widgets/TextWindow.h"

namespace {

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// Whether a text box would take the key as a character it types.
bool MakesACharacter(const QKeyEvent& key) {
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

TKeyPlace KeyPlaceNow(const QWidget* mainWindow) {
  if (QApplication::activePopupWidget() != nullptr) return TKeyPlace::openMenu;
  const QWidget* window = QApplication::activeWindow();
  if (window == nullptr || window == mainWindow) return TKeyPlace::mainWindow;
  if (qobject_cast<const QToolBar*>(window) != nullptr && window->parentWidget() == mainWindow)
    return TKeyPlace::mainWindow;
  return IsTextWindow(window) ? TKeyPlace::textWindow : TKeyPlace::toolWindow;
}

TKeyHook::TKeyHook(const QWidget* mainWindow, std::function<std::vector<std::string>()> followFocus,
                   QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), followFocus_(std::move(followFocus)) {}

bool TKeyHook::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  if (!watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    const TKeyPlace place = KeyPlaceNow(mainWindow_);
    // Asked before Qt matches the key with the shortcuts: the keys of the
    // window the user is in are its own by then.
    const std::vector<std::string> windowKeys = followFocus_ ? followFocus_() : std::vector<std::string>{};
    switch (place) {
      case TKeyPlace::openMenu:
        // The menu takes the key as a key; no shortcut of any window runs.
        event->accept();
        return true;
      case TKeyPlace::mainWindow:
      case TKeyPlace::toolWindow:
        return false;
      case TKeyPlace::textWindow: {
        // A modifier alone is no key of any shortcut (Alt alone still leads to the menu bar).
        if (IsModifierKey(key->key())) return false;
        const std::string text = KeyText(QKeySequence(key->keyCombination()));
        if (std::find(windowKeys.begin(), windowKeys.end(), text) != windowKeys.end()) return false;
        // Claimed for the focused control, which gets the key itself.
        event->accept();
        return true;
      }
    }
    return false;
  }
  // An open menu's Alt keys lead to its bar's titles only.
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      menu != nullptr && (watched == menu || menu->isAncestorOf(static_cast<QWidget*>(watched))))
    return TakeAltKeyInOpenMenu(menu, *key);
  // A key typed with Alt makes no character: a text box of a text window
  // does not take it as one (its window's letters are shortcuts, matched
  // before), nor does any other text box take it as a letter, as in a modal
  // dialog, where no window's shortcuts but the dialog's own reach.
  if ((key->modifiers() & Qt::AltModifier) == 0 || !IsTextBox(watched)) return false;
  return KeyPlaceNow(mainWindow_) == TKeyPlace::textWindow || MakesACharacter(*key);
}
