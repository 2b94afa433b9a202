#include "widgets/OpenEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

bool IsTextBox(const QObject* object) {
  if (qobject_cast<const QLineEdit*>(object) != nullptr || qobject_cast<const QTextEdit*>(object) != nullptr ||
      qobject_cast<const QPlainTextEdit*>(object) != nullptr || qobject_cast<const QAbstractSpinBox*>(object) != nullptr) {
    return true;
  }
  const auto* combo = qobject_cast<const QComboBox*>(object);
  return combo != nullptr && combo->isEditable();
}

void SettleOpenEdit() {
  // A store may show a box, and a command started from its loop settles
  // nothing of its own.
  static bool settling = false;
  QPointer<QWidget> box = QApplication::focusWidget();
  if (settling || box == nullptr || !IsTextBox(box)) return;
  settling = true;
  // The box's handlers of its focus leaving store the text, each as it does
  // when the user leaves the box. A box that is still there takes the keys
  // back, unless a refusal has given them to another control already.
  box->clearFocus();
  if (box != nullptr && box->isVisible() && box->isEnabled() && QApplication::focusWidget() == nullptr)
    box->setFocus(Qt::OtherFocusReason);
  settling = false;
}
