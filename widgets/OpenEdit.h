// The text still being typed into a text box: the box stores it only when
// editing finishes (Enter, or the box losing the keys). A command that saves,
// closes, exports, runs or reads a document settles it first, so that what
// the user typed is part of the document the command works on; a text the
// box refuses stops the command, and stays in the box to be mended.
#pragma once

#include <QAction>
#include <QObject>
#include <type_traits>
#include <utility>

class QLineEdit;
class QWidget;

// Whether the object is a text box: a line or text edit, a spin box or an
// editable combo box.
bool IsTextBox(const QObject* object);
// The line the box types into: the box itself, or the line of a spin box or
// an editable combo box; null for other controls.
QLineEdit* LineOf(QWidget* box);

// The text box that has the keys finishes its edit as leaving it does: it
// lets go of the keys, which stores its text (or shows why it cannot), and
// takes them back. Text boxes of windows that are not active finished their
// edits when their window lost the keys. Then every text box, in any window,
// that holds a text its store refused tries it again (widgets/RefusedText.h).
// Nothing is settled while a settle is under way.
// False when a text was refused: its store showed one "Input Error" box. The
// box then shows the text as it was typed, with the caret where it stood, and
// has the keys, whatever its store showed meanwhile.
bool SettleOpenEdit();
// The same for a road of one window (its close, hide, Return or Escape): the
// text box with the keys when it stands in the window, then the window's
// boxes that hold a refused text.
bool SettleEditsOf(const QWidget* window);

// Connects a command to the action: each trigger settles the open edit and
// runs the command only when nothing was refused; a refused trigger leaves
// a checkable action's mark as it was. The command takes the checked state
// or nothing.
template <class Command>
QMetaObject::Connection ConnectCommand(QAction* action, const QObject* context, Command command) {
  return QObject::connect(action, &QAction::triggered, context,
                          [action, command = std::move(command)](bool checked) mutable {
                            if (!SettleOpenEdit()) {
                              if (action->isCheckable()) action->setChecked(!checked);
                              return;
                            }
                            if constexpr (std::is_invocable_v<Command&, bool>) {
                              command(checked);
                            } else {
                              command();
                            }
                          });
}
