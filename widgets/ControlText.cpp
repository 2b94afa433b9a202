#include "widgets/ControlText.h"

#include <QComboBox>
#include <QLineEdit>

#include "widgets/DocumentText.h"

QString TypedText(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  return {};
}

std::string ControlText(bool& ok, const QWidget* control, const std::string& fieldName) {
  return TakeDocumentText(ok, TypedText(control), fieldName);
}

void SetControlText(QWidget* control, const std::string& text) { SetControlShownText(control, ShownText(text)); }

void SetControlShownText(QWidget* control, const QString& shown) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->isEditable()) {
      combo->setEditText(shown);
    } else {
      combo->setCurrentIndex(combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
  }
}
