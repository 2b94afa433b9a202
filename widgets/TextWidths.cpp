#include "widgets/TextWidths.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QStyle>

namespace {
// What the caption needs, without its mnemonic's marker.
int Advance(const QWidget* control, QString text) {
  text.remove(QRegularExpression("&(?!&)"));
  return control->fontMetrics().horizontalAdvance(text);
}
}  // namespace

int ButtonWidthForCaption(const QAbstractButton* button) {
  const QStyle* style = button->style();
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  return Advance(button, button->text()) + 2 * (margin + frame);
}

int FieldWidthForText(const QWidget* field, const QString& text) {
  const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
  // A line edit keeps 2 pixels beside its text, and a pixel for the caret.
  return field->fontMetrics().horizontalAdvance(text) + 2 * (frame + 2) + 1;
}
