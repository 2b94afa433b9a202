/*
 * Holds the table of named colours, the combo box built from it and the colour dialog behind the
 * custom entry. List entry 0 is the custom colour and entry i + 1 is table colour i, a shift that
 * Selected and SetSelected both rely on. A user's choice runs from the activated signal through
 * Chosen to OnChange. shownIndex remembers the last accepted entry, because the combo box has
 * already moved on when Chosen runs.
 */
#include "platform/colorbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
TColorDialogHook hook;

QIcon Swatch(TColor colour) {
  QPixmap pixmap(16, 12);
  pixmap.fill(ToQColor(colour));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}
}  // namespace

const std::vector<TNamedColor>& NamedColors() {
  static const std::vector<TNamedColor> colors = {
      {"Black", RGBColor(0, 0, 0)},
      {"Maroon", RGBColor(128, 0, 0)},
      {"Green", RGBColor(0, 128, 0)},
      {"Olive", RGBColor(128, 128, 0)},
      {"Navy", RGBColor(0, 0, 128)},
      {"Purple", RGBColor(128, 0, 128)},
      {"Teal", RGBColor(0, 128, 128)},
      {"Gray", RGBColor(128, 128, 128)},
      {"Silver", RGBColor(192, 192, 192)},
      {"Red", RGBColor(255, 0, 0)},
      {"Lime", RGBColor(0, 255, 0)},
      {"Yellow", RGBColor(255, 255, 0)},
      {"Blue", RGBColor(0, 0, 255)},
      {"Fuchsia", RGBColor(255, 0, 255)},
      {"Aqua", RGBColor(0, 255, 255)},
      {"White", RGBColor(255, 255, 255)},
      {"Money Green", RGBColor(192, 220, 192)},
      {"Sky Blue", RGBColor(166, 202, 240)},
      {"Cream", RGBColor(255, 251, 240)},
      {"Medium Gray", RGBColor(160, 160, 164)},
  };
  return colors;
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  addItem(Swatch(customColor), "Custom...");
  for (const TNamedColor& named : NamedColors()) addItem(Swatch(named.Color), named.Name);
  SetSelected(clBlack);
  // Qt emits activated for the user's choices only, not for setCurrentIndex, so SetSelected never
  // gets into Chosen.
  connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

TColor TColorBox::Selected() const {
  const int index = currentIndex();
  // This also covers -1, the index of a combo box with no current entry.
  if (index <= customIndex) return customColor;
  return NamedColors()[static_cast<std::size_t>(index - 1)].Color;
}

void TColorBox::SetSelected(TColor colour) {
  // The top byte is dropped so that it cannot spoil the comparison: 0xFF0000FF becomes 0x0000FF
  // and matches Red.
  colour &= 0xFFFFFF;
  const std::vector<TNamedColor>& named = NamedColors();
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (named[i].Color == colour) {
      shownIndex = static_cast<int>(i) + 1;
      setCurrentIndex(shownIndex);
      return;
    }
  }
  SetCustomColor(colour);
  shownIndex = customIndex;
  setCurrentIndex(customIndex);
}

void TColorBox::SetCustomColor(TColor colour) {
  customColor = colour;
  setItemIcon(customIndex, Swatch(colour));
}

void TColorBox::Chosen(int index) {
  if (index == customIndex) {
    TColor colour = customColor;
    if (!RunColorDialog(colour, this)) {
      // A cancelled dialog keeps the colour shown before.
      setCurrentIndex(shownIndex);
      return;
    }
    SetCustomColor(colour & 0xFFFFFF);
  }
  shownIndex = index;
  if (OnChange) OnChange();
}

bool RunColorDialog(TColor& colour, QWidget* owner) {
  if (hook) return hook(colour);
  const QColor chosen = QColorDialog::getColor(ToQColor(colour), owner);
  // A cancelled dialog returns an invalid colour; the caller's value then stays as it was.
  if (!chosen.isValid()) return false;
  colour = FromQColor(chosen);
  return true;
}

TColorDialogHook SetColorDialogHook(TColorDialogHook newHook) {
  TColorDialogHook old = std::move(hook);
  hook = std::move(newHook);
  return old;
}
