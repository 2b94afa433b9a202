// Widths of controls taken from the measures of their font, so that a
// caption or a value shows whole whatever font the desktop gives: the width
// a push button needs for its caption, the width a field needs for a text.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// The least width at which the button shows its caption whole.
int ButtonWidthForCaption(const QAbstractButton* button);
// The least width of a line edit or label of the control's font that shows
// the text whole, frame and margins included.
int FieldWidthForText(const QWidget* field, const QString& text);
