// Reads and sets the text of a field that is a line edit or a combo box (and
// reads a plain text edit's).
#pragma once

#include <QString>
#include <string>

class QWidget;

// The text of a line edit, combo box or plain text edit as it shows it (a
// drop-down list: its selected item's).
QString TypedText(const QWidget* control);
// Its document text (widgets/DocumentText.h): false when a character outside
// Latin-1 was refused with its box, in fieldName, and the keys went back to
// the control (widgets/KeysBack.h).
bool TakeControlText(const QWidget* control, const std::string& fieldName, std::string& text);
// The same for a window that reads its fields one after another up to the
// first box: nothing is read once ok is false, and a refusal makes it false.
std::string ControlText(bool& ok, const QWidget* control, const std::string& fieldName);
// Sets the text of a line edit or editable combo box; a drop-down list
// selects its item of that text, or none.
void SetControlText(QWidget* control, const std::string& text);
// The same with the text as the field shows it (a file name's, say).
void SetControlShownText(QWidget* control, const QString& shown);
