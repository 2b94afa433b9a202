// A colour box: a drop-down list of the named colours, each with its swatch,
// below a "Custom..." entry that holds any other colour and opens the colour
// dialog when chosen. Colours are 0x00BBGGRR values as files store them.
// Tests choose in the colour dialog through a hook.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct TNamedColor {
  const char* Name;
  TColor Color;
};
// The standard and the extended named colours in list order.
const std::vector<TNamedColor>& NamedColors();

class TColorBox : public QComboBox {
 public:
  explicit TColorBox(QWidget* parent = nullptr);

  // The colour shown.
  TColor Selected() const;
  // Shows the colour: its named entry, else the custom entry holding it.
  // OnChange is not called.
  void SetSelected(TColor colour);
  // The user chose a colour (a named one, or a custom one in the dialog).
  std::function<void()> OnChange;

  // The entry of the custom colour (the first).
  static constexpr int customIndex = 0;

 private:
  void Chosen(int index);
  void SetCustomColor(TColor colour);
  TColor customColor = clBlack;
  int shownIndex = -1;
};

// Runs the colour dialog starting at colour; true with the chosen colour.
bool RunColorDialog(TColor& colour, QWidget* owner = nullptr);
// When set, the hook stands in for the colour dialog. Returns the previous hook.
using TColorDialogHook = std::function<bool(TColor& colour)>;
TColorDialogHook SetColorDialogHook(TColorDialogHook hook);
