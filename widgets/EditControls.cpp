/*
 * Switches edit controls on and off and keeps their background in step. The colours come from the
 * application's palette and are written into the control's own, where ControlColor reads the state
 * back. The EditControl functions recolour whatever widget they are given and need one that is not
 * null; the ByClass functions accept null and recolour only the classes that ClassTakesEditColor
 * names.
 */
#include "widgets/EditControls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <typeinfo>

std::string ControlClassName(const QWidget* control) {
  // typeid compares the exact class of the object, where a qobject_cast would also match classes
  // derived from QLineEdit.
  if (typeid(*control) == typeid(QLineEdit)) return "TEdit";
  if (typeid(*control) == typeid(QComboBox)) return "TComboBox";
  return control->metaObject()->className();
}

QColor WindowColor() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor BtnFaceColor() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

void SetControlColor(QWidget* control, TEditColor color) {
  const QColor c = color == TEditColor::window ? WindowColor() : BtnFaceColor();
  QPalette palette = control->palette();
  // A disabled control is painted from the Disabled group, so setting the Active one alone would
  // not show the button-face colour.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, c);
  }
  control->setPalette(palette);
}

TEditColor ControlColor(const QWidget* control) {
  // Any colour other than the window's counts as btnFace; if the theme gives both the same colour,
  // the answer is window.
  return control->palette().color(QPalette::Active, QPalette::Base) == WindowColor() ? TEditColor::window
                                                                                       : TEditColor::btnFace;
}

namespace {
void ClearText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->clear();
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (combo->isEditable()) {
      combo->setEditText(QString());
    } else {
      // A list that cannot be edited only shows its current item, so the selection is dropped and
      // the items stay.
      combo->setCurrentIndex(-1);
    }
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
    spin->clear();
  } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
    text->clear();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->clear();
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->clear();
  }
}
}  // namespace

void EnableEditControl(QWidget* control) {
  control->setEnabled(true);
  SetControlColor(control, TEditColor::window);
}

void DisableEditControl(QWidget* control) { DisableEditControl(control, false); }

void DisableEditControl(QWidget* control, bool clearText) {
  if (clearText) ClearText(control);
  SetControlColor(control, TEditColor::btnFace);
  control->setEnabled(false);
}

void SetEditControlEnabled(QWidget* control, bool enabled) { SetEditControlEnabled(control, enabled, false); }

void SetEditControlEnabled(QWidget* control, bool enabled, bool clearText) {
  if (enabled) {
    EnableEditControl(control);
  } else {
    DisableEditControl(control, clearText);
  }
}

void SetEnabledByClass(QWidget* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) control->setEnabled(true);
  SetColorByClass(control, enabled);
  if (!enabled) control->setEnabled(false);
}

void SetColorByClass(QWidget* control, bool enabled) {
  if (control == nullptr) return;
  if (ClassTakesEditColor(ControlClassName(control))) SetControlColor(control, EditColorFor(enabled));
}
