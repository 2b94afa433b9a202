/*
 * Keeps a shown value in dynamic properties of its control, beside the text the control had then.
 * Reading back first compares that text with the present one, then the value's kind, and only then
 * fills the value.
 */
#include "widgets/ShownValue.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "widgets/ControlText.h"

namespace {
const char* const shownText = "shownValueText";
const char* const shownNumber = "shownValueNumber";
const char* const shownUnit = "shownValueUnit";
const char* const shownKind = "shownValueKind";
const char* const shownValueText = "shownValueOwnText";
}  // namespace

void RememberShownValue(QWidget* control, const unitValue& value) {
  control->setProperty(shownText, TypedText(control));
  control->setProperty(shownNumber, value.GetValue());
  control->setProperty(shownUnit, static_cast<int>(value.GetUnit()));
  control->setProperty(shownKind, static_cast<int>(value.GetValueKind()));
  // Kept as bytes, so the string comes back unchanged, with no conversion through QString.
  control->setProperty(shownValueText, QByteArray::fromStdString(value.GetText()));
}

bool TextAsShown(const QWidget* control) {
  const QVariant text = control->property(shownText);
  // An invalid property means no value was remembered; without this check an empty field would
  // match it.
  return text.isValid() && text.toString() == TypedText(control);
}

bool TakeShownValue(const QWidget* control, unitValue& value) {
  if (!TextAsShown(control)) return false;
  // Checked before the first setter, so a mismatch leaves value untouched.
  if (control->property(shownKind).toInt() != static_cast<int>(value.GetValueKind())) return false;
  value.SetValue(control->property(shownNumber).toDouble());
  value.SetUnit(static_cast<TUnitKind>(control->property(shownUnit).toInt()));
  value.SetText(control->property(shownValueText).toByteArray().toStdString());
  return true;
}
