/*
 * Lays radio buttons out in a column and numbers them in a button group, whose ids serve as the
 * item indexes that the other methods look up and return.
 */
#include "widgets/RadioGroup.h"

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int width,
                         int height, std::initializer_list<const char*> items)
    : QGroupBox(caption, parent), buttons(new QButtonGroup(this)) {
  setObjectName(name);
  setGeometry(x, y, width, height);
  const int top = *caption != '\0' ? 16 : 6;
  const int count = static_cast<int>(items.size());
  // Height 60 with a caption and two items gives (60 - 16 - 4) / 2 = 20, so tops at 16 and 36;
  // below 17 the rows would overlap, so a low group runs past its frame instead.
  const int step = count > 0 ? std::max(17, (height - top - 4) / count) : 17;
  int id = 0;
  for (const char* text : items) {
    auto* button = new QRadioButton(text, this);
    button->setGeometry(8, top + id * step, width - 16, 17);
    buttons->addButton(button, id++);
  }
}

int TRadioGroup::Count() const { return static_cast<int>(buttons->buttons().size()); }

int TRadioGroup::ItemIndex() const { return buttons->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  QAbstractButton* chosen = buttons->button(index);
  if (chosen != nullptr) {
    chosen->setChecked(true);
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
  buttons->setExclusive(true);
}

// Null when no button has that id.
QRadioButton* TRadioGroup::Item(int index) const { return qobject_cast<QRadioButton*>(buttons->button(index)); }
