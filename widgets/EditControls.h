// Enabling and disabling edit controls together with their background colour:
// an editable control has the window colour, a disabled one the button-face
// colour. The ...ByClass functions recolour only plain line edits ("TEdit")
// and combo boxes ("TComboBox"), not classes derived from them.
#pragma once

#include <QColor>
#include <QWidget>
#include <string>

#include "foundation/guialg.h"

// "TEdit" for a QLineEdit, "TComboBox" for a QComboBox (exact classes), else
// the Qt class name of the object.
std::string ControlClassName(const QWidget* control);

QColor WindowColor();   // clWindow
QColor BtnFaceColor();  // clBtnFace
void SetControlColor(QWidget* control, TEditColor color);
TEditColor ControlColor(const QWidget* control);

void EnableEditControl(QWidget* control);
void DisableEditControl(QWidget* control);
void DisableEditControl(QWidget* control, bool clearText);
void SetEditControlEnabled(QWidget* control, bool enabled);
void SetEditControlEnabled(QWidget* control, bool enabled, bool clearText);
void SetEnabledByClass(QWidget* control, bool enabled);
void SetColorByClass(QWidget* control, bool enabled);
