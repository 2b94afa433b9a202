#include "widgets/ControlText.h"

#include <QComboBox>
#include <QLineEdit>

std::string ControlText(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toLatin1().toStdString();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText().toLatin1().toStdString();
  return std::string();
}

void SetControlText(QWidget* control, const std::string& text) {
  const QString shown = QString::fromLatin1(text.c_str());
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
