// Reads and sets the text of a field that is a line edit or a combo box.
#pragma once

#include <string>

class QWidget;

// The text of a line edit or combo box (a drop-down list: its selected item's).
std::string ControlText(const QWidget* control);
// Sets the text of a line edit or editable combo box; a drop-down list
// selects its item of that text, or none.
void SetControlText(QWidget* control, const std::string& text);
