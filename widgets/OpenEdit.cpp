#include "widgets/OpenEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "foundation/inputerrors.h"
#include "widgets/RefusedText.h"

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

namespace {

// A line whose store refused its text without holding it keeps that text as
// typed, with the caret where it stood.
void KeepRefusedText(QLineEdit* line, const QString& typed, int caret) {
  // Setting the text, even the same one, is what makes a line count as
  // edited when it is left again.
  line->setText(typed);
  line->setCursorPosition(caret);
  line->setModified(true);
  emit line->textEdited(typed);
}

// A store may show a box, and a command started from its loop settles
// nothing of its own.
bool settling = false;

// The text box with the keys finishes its edit as leaving it does; false when
// its store refused the text.
bool SettleKeys() {
  QPointer<QWidget> box = QApplication::focusWidget();
  if (box == nullptr || !IsTextBox(box)) return true;
  // The text as typed and the caret, for a refusal to give back.
  QPointer<QLineEdit> line = LineOf(box);
  const QString typed = line != nullptr ? line->text() : QString();
  const int caret = line != nullptr ? line->cursorPosition() : 0;
  const unsigned refusedBefore = InputErrorCount();
  // The box's handlers of its focus leaving store the text, each as it does
  // when the user leaves the box.
  box->clearFocus();
  const bool refused = InputErrorCount() != refusedBefore;
  // Its store may have put the stored value back; the user mends what was
  // typed (a line held as refused keeps its text by itself).
  if (refused && line != nullptr && !HoldsRefusedText(line)) KeepRefusedText(line, typed, caret);
  // A box that is still there takes the keys back: after a refusal always,
  // otherwise unless its store gave them to another control already.
  if (box != nullptr && box->isVisible() && box->isEnabled() && (refused || QApplication::focusWidget() == nullptr))
    box->setFocus(Qt::OtherFocusReason);
  return !refused;
}

// Settles the box with the keys when keys says so, then the refused texts
// inside scope (everywhere for null).
bool Settle(bool keys, const QWidget* scope) {
  if (settling) return true;
  settling = true;
  const bool settled = (!keys || SettleKeys()) && SettleRefusedTexts(scope);
  settling = false;
  return settled;
}

}  // namespace

bool SettleOpenEdit() { return Settle(true, nullptr); }

bool SettleEditsOf(const QWidget* window) {
  const QWidget* keys = QApplication::focusWidget();
  return Settle(keys != nullptr && (keys == window || window->isAncestorOf(keys)), window);
}
