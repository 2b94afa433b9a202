// The value a dialog showed in a field, kept with the field: while the user
// has not typed over the text it was shown with, reading the field back
// gives that very value (its number, unit and text), not what its rounded
// text reads as, so that OK with nothing changed changes nothing.
#pragma once

#include "foundation/Values/ValuesAlg.h"

class QWidget;

// Call after the control (a line edit or combo box) shows the value's text.
void RememberShownValue(QWidget* control, const unitValue& value);
// When the control still holds the text the value of value's kind was shown
// with: value takes the shown number, unit and text, and true. Else false,
// value untouched: the caller reads the text.
bool TakeShownValue(const QWidget* control, unitValue& value);
// Whether the control still holds the text a value was shown with.
bool TextAsShown(const QWidget* control);
