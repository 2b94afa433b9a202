/*
 * Makes the controls as children of the given parent, which then owns and deletes them, at fixed
 * pixel places. The pointers returned are for use, not for deleting.
 */
#include "widgets/FormControls.h"

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 21);
  return edit;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(name);
  check->move(x, y);
  check->adjustSize();
  return check;
}

QComboBox* MakeDropDownList(QWidget* parent, const char* name, int x, int y, int width,
                            std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  // Adding to an empty combo box selects the first item, so a list made with items starts at index
  // 0 and one without at -1.
  for (const char* item : items) combo->addItem(item);
  combo->setGeometry(x, y, width, 21);
  return combo;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, 75, 25);
  // In a dialog a push button is otherwise auto-default, and Enter would press it while it has the
  // focus.
  button->setAutoDefault(false);
  return button;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* const* at = order.begin();
  // Links neighbours in pairs: a, b, c gives a to b, then b to c. Fewer than two controls link
  // nothing.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(at[i - 1], at[i]);
}
