// The controls of the dialogs, made at the places the forms give: labels,
// line edits, check boxes, drop-down lists and buttons, each named as in its
// form so that code and tests find it by name.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

// A label with its top-left corner at (x, y), as wide as its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y);
// A line edit of the usual height, 21.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int width);
// A check box as wide as its text.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int x, int y);
// A drop-down list (the user can only choose its items), 21 high.
QComboBox* MakeDropDownList(QWidget* parent, const char* name, int x, int y, int width,
                            std::initializer_list<const char*> items = {});
// A push button of 75 x 25 that Enter does not press.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y);

// Tab from each control to the next, in the order given.
void SetTabOrder(std::initializer_list<QWidget*> order);
