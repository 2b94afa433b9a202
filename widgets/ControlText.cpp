/*
 * Moves text between a widget and the program by asking the widget for its type with qobject_cast,
 * so callers can pass a plain QWidget. Reading goes from TypedText through TakeControlText to
 * ControlText; setting converts to the shown text first and then branches on the type.
 */
#include "widgets/ControlText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "widgets/DocumentText.h"
#include "widgets/KeysBack.h"

QString TypedText(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return plain->toPlainText();
  // Reached for a null control too, since qobject_cast gives null for null.
  return {};
}

bool TakeControlText(const QWidget* control, const std::string& fieldName, std::string& text) {
  if (TakeDocumentText(TypedText(control), fieldName, text)) return true;
  KeysBackTo(control);
  return false;
}

std::string ControlText(bool& ok, const QWidget* control, const std::string& fieldName) {
  std::string text;
  // The order of the test matters: once ok is false, the field is not read and no second box
  // appears.
  if (ok && !TakeControlText(control, fieldName, text)) ok = false;
  return text;
}

void SetControlText(QWidget* control, const std::string& text) { SetControlShownText(control, ShownText(text)); }

void SetControlShownText(QWidget* control, const QString& shown) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->isEditable()) {
      combo->setEditText(shown);
    } else {
      // findText gives -1 without a match, and setting index -1 clears the selection.
      combo->setCurrentIndex(combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
  }
}
