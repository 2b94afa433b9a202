// One field of a dialog that holds a typed value: an optional check box that
// says whether the field has a value, an optional combo box of the value
// kinds the field allows, and the control holding the value itself (a line
// edit for numbers, texts and names, a combo box for the enumerated kinds and
// sample rates, a check box for Boolean). ValueToControl shows a value in
// such a group; ValueFromControl reads it back with its checks, showing one
// "Input Error" box when something is wrong.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/ValuesAlg.h"
#include "widgets/ControlText.h"

class QCheckBox;
class QComboBox;
class QString;
class QWidget;

// The text of a value of the kind as its field shows it: a file's or
// folder's name as the system's, any other as a document's text.
QString ShownValueText(int kind, const std::string& text);

// Replaces the items of a combo box by the texts (no selection).
void FillComboBox(QComboBox* combo, const std::vector<std::string>& texts);
// The kinds 0..21 a field of the declared kind allows, by their names.
void FillValueKindCombo(QComboBox* combo, int declaredKind, bool mandatory);
// The choices of an enumerated kind or the sample rates.
void FillEnumValueCombo(QComboBox* combo, int kind);
// Selects the value's kind in a combo filled by FillValueKindCombo with the
// same declared kind and flag; no selection when it is not listed.
void SelectValueKindInCombo(const unitValue& value, QComboBox* kindCombo, int declaredKind, bool mandatory);

void ValueToControl(const unitValue& value, QWidget* valueControl, QComboBox* kindCombo, QCheckBox* hasValue,
                    TValueDomain domain, TValueKind declaredKind, bool mandatory, bool valueControlIsComboBox);
// Reads the number typed into a line edit or combo box into value, for a
// window that reads its fields one after another up to the first box: nothing
// is read once ok is false; one "Input Error" box (a character outside
// Latin-1, or what the value's reader refuses) makes it false, and the keys
// go back to the control (widgets/KeysBack.h).
void ReadTypedValue(bool& ok, unitValue& value, const QWidget* control, const std::string& fieldName);
// A number typed into a line edit or combo box, checked against the domain:
// false after one "Input Error" box, with the value as it was and the keys
// back in the control.
bool ReadTypedNumber(unitValue& value, const QWidget* control, const std::string& fieldName, TValueDomain domain);
// True when the field was read into value; false after one "Input Error" box,
// with the value's double and unit as they were and the keys back in the
// value control (in the check box, for a mandatory value left unticked).
bool ValueFromControl(unitValue& value, QWidget* valueControl, QComboBox* kindCombo, QCheckBox* hasValue,
                      TValueDomain domain, TValueKind declaredKind, bool mandatory, const std::string& fieldName);
