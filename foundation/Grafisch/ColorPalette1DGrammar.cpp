/*
 * Describes, as trees of grammar nodes, which elements a colour palette may hold and in which
 * order. A palette of form 1.0 has plain colours at its stops, while form 2.0 wraps a colour, its
 * factors and an anchor colour in one nested element. The two file functions put a version element
 * in front of the palette element and store the result in a global at their first call, so later
 * calls cost nothing and return the same tree.
 */
#include "foundation/Grafisch/ColorPalette1DGrammar.h"

#include "foundation/Files/dtditem.h"

TDTDCompound* ColorPalette1DFileDTD10 = nullptr;
TDTDCompound* ColorPalette1DFileDTD20 = nullptr;

namespace {
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
// A marker carries no content: its presence in the file is the whole value.
TDTDCompound* Marker(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
}  // namespace

TDTDCompound* BuildColorPalette1DDTD10() {
  TDTDCompound* item = new TDTDCompound(
      "ColorPalette1DItem",
      ConcatOfDTDItems(Text("Position"), Text("ColorBefore"), new TDTDOptional(Marker("UseColorAfter")),
                       Text("ColorAfter")));
  return new TDTDCompound("ColorPalette1D",
                          ConcatOfDTDItems(Text("BeginColor"), new TDTDRepeatMin0(item), Text("EndColor")));
}

TDTDCompound* BuildColorPalette1DDTD20() {
  TDTDCompound* superColorItem = new TDTDCompound(
      "SuperColorItem", ConcatOfDTDItems(Text("Color"), new TDTDOptional(Text("TransFactor")), Text("SuperFactor"),
                                         Text("SuperAnchorColor")));
  // Both wrappers hold the same superColorItem node, and each appears in a middle item as well as
  // at one end of the palette.
  TDTDCompound* before = new TDTDCompound("SuperColorItemBefore", superColorItem);
  TDTDCompound* after = new TDTDCompound("SuperColorItemAfter", superColorItem);
  TDTDCompound* item = new TDTDCompound(
      "ColorPalette1DItem",
      ConcatOfDTDItems(Text("Position"), before, new TDTDOptional(Marker("UseColorAfter")), after));
  return new TDTDCompound("ColorPalette1D", ConcatOfDTDItems(new TDTDOptional(Marker("Cyclic")), before,
                                                             new TDTDRepeatMin0(item), after));
}

TDTDCompound* BuildColorPalette1DFileDTD10() {
  if (ColorPalette1DFileDTD10 == nullptr) {
    ColorPalette1DFileDTD10 =
        new TDTDCompound("UnitColorPalette1D", new TDTDConcat(Text("Version"), BuildColorPalette1DDTD10()));
  }
  return ColorPalette1DFileDTD10;
}

TDTDCompound* BuildColorPalette1DFileDTD20() {
  if (ColorPalette1DFileDTD20 == nullptr) {
    ColorPalette1DFileDTD20 =
        new TDTDCompound("UnitColorPalette1D", new TDTDConcat(Text("Version"), BuildColorPalette1DDTD20()));
  }
  return ColorPalette1DFileDTD20;
}
