#include "widgets/OpenEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "foundation/inputerrors.h"

QLineEdit* LineOf(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line;
  if (qobject_cast<QAbstractSpinBox*>(box) == nullptr && qobject_cast<QComboBox*>(box) == nullptr) return nullptr;
  return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

bool IsTextBox(const QObject* object) {
  if (qobject_cast<const QLineEdit*>(object) != nullptr || qobject_cast<const QTextEdit*>(object) != nullptr ||
      qobject_cast<const QPlainTextEdit*>(object) != nullptr || qobject_cast<const QAbstractSpinBox*>(object) != nullptr) {
    return true;
  }
  const auto* combo = qobject_cast<const QComboBox*>(object);
  return combo != nullptr && combo->isEditable();
}

void KeepRefusedText(QLineEdit* line, const QString& typed, int caret) {
  // Setting the text, even the same one, is what makes a line count as
  // edited when it is left again.
  line->setText(typed);
  line->setCursorPosition(caret);
  line->setModified(true);
  emit line->textEdited(typed);
}

void KeepRefusedTextAfterLeaving(QLineEdit* line) {
  // A line counts as not edited once it has told of its leaving, whatever
  // happened to its text meanwhile.
  QMetaObject::invokeMethod(
      line, [line] { KeepRefusedText(line, line->text(), line->cursorPosition()); }, Qt::QueuedConnection);
}

bool SettleOpenEdit() {
  // A store may show a box, and a command started from its loop settles
  // nothing of its own.
  static bool settling = false;
  QPointer<QWidget> box = QApplication::focusWidget();
  if (settling || box == nullptr || !IsTextBox(box)) return true;
  settling = true;
  // The text as typed and the caret, for a refusal to give back.
  QPointer<QLineEdit> line = LineOf(box);
  const QString typed = line != nullptr ? line->text() : QString();
  const int caret = line != nullptr ? line->cursorPosition() : 0;
  const unsigned refusedBefore = InputErrorCount();
  // The box's handlers of its focus leaving store the text, each as it does
  // when the user leaves the box.
  box->clearFocus();
  const bool refused = InputErrorCount() != refusedBefore;
  // Its store may have put the stored value back; the user mends what was typed.
  if (refused && line != nullptr) KeepRefusedText(line, typed, caret);
  // A box that is still there takes the keys back: after a refusal always,
  // otherwise unless its store gave them to another control already.
  if (box != nullptr && box->isVisible() && box->isEnabled() && (refused || QApplication::focusWidget() == nullptr))
    box->setFocus(Qt::OtherFocusReason);
  settling = false;
  return !refused;
}
