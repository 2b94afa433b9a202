// Reads and sets the text of a field that is a line edit or a combo box.
#pragma once

#include <QString>
#include <string>

class QWidget;

// The text of a line edit or combo box as it shows it (a drop-down list: its
// selected item's).
QString TypedText(const QWidget* control);
// Its document text (widgets/DocumentText.h), for a window that reads its
// fields one after another up to the first box: nothing is read once ok is
// false; a character outside Latin-1 is refused with its box, in fieldName,
// and makes ok false.
std::string ControlText(bool& ok, const QWidget* control, const std::string& fieldName);
// Sets the text of a line edit or editable combo box; a drop-down list
// selects its item of that text, or none.
void SetControlText(QWidget* control, const std::string& text);
// The same with the text as the field shows it (a file name's, say).
void SetControlShownText(QWidget* control, const QString& shown);
