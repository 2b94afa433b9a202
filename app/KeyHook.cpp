#include "app/KeyHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "platform/menuletters.h"
#include "widgets/OpenEdit.h"

int VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    default: return 0;
  }
}

bool KeyPassesWhileTextEditing(int vk) { return vk == 9 || vk == 13 || (vk >= 35 && vk <= 40) || vk == 45; }

TTextEditKeyHook::TTextEditKeyHook(std::function<bool()> isEditing,
                                   std::function<bool(const std::string& key)> heldByWindow, QObject* parent)
    : QObject(parent), isEditing_(std::move(isEditing)), heldByWindow_(std::move(heldByWindow)) {}

bool TTextEditKeyHook::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (!isEditing_ || !isEditing_()) return false;
  // The window system hands a key to the top-level window, which passes it on
  // to the focus widget: the hook acts there, where the edit gets the characters.
  if (!watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (KeyPassesWhileTextEditing(VirtualKeyOf(key->key()))) return false;
  // The window's own key: its shortcut, or what its text box makes of it.
  if (heldByWindow_ && heldByWindow_(KeyText(QKeySequence(key->keyCombination())))) return false;
  if (type == QEvent::ShortcutOverride) {
    // Claimed for the focus widget: no action shortcut fires.
    event->accept();
    return true;
  }
  // A key typed with Alt makes a system character, which edits do not take.
  const bool withAlt = (key->modifiers() & Qt::AltModifier) != 0;
  QWidget* focus = QApplication::focusWidget();
  if (IsTextBox(focus)) {
    // The text box takes the key itself, as any text box does: every
    // character, Backspace and Delete, Ctrl+C, Ctrl+V and Ctrl+X. A key it
    // leaves goes no further: the window's own keys never see it.
    auto* widget = static_cast<QWidget*>(watched);
    const bool inBox = widget == focus || focus->isAncestorOf(widget);
    return !inBox || (withAlt && type == QEvent::KeyPress);
  }
  if (type == QEvent::KeyRelease) return event->spontaneous();
  // Our own character events pass through.
  if (!event->spontaneous()) return false;
  const QString text = key->text();
  if (!text.isEmpty() && !withAlt) {
    const int code = key->key() == Qt::Key_Backspace ? Qt::Key_Backspace : Qt::Key_unknown;
    // The modifiers stay: an edit takes no character typed with Ctrl or Alt.
    QKeyEvent character(QEvent::KeyPress, code, key->modifiers(), text, key->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &character);
  }
  return true;
}
