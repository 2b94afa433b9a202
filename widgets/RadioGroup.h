// A radio group: a frame with an optional caption around radio buttons in
// one column, of which at most one is chosen. Items count from 0; -1 is no
// choice. The dialogs offer small fixed choices (8 or 16 bits, mono or
// stereo, ...) through it and read the choice back as an index.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <initializer_list>

class TRadioGroup : public QGroupBox {
 public:
  // The items spread evenly over the height below the caption.
  TRadioGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int width, int height,
              std::initializer_list<const char*> items);

  int Count() const;
  // The chosen item, or -1.
  int ItemIndex() const;
  // Chooses that item; -1 (or an index out of range) chooses none.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;

 private:
  QButtonGroup* buttons;
};
