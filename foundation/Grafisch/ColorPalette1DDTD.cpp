// The grammars of colour palettes: the "ColorPalette1D" element of form 1.0
// and of forms 2.0/3.0, and the palette file that wraps them.
#include "foundation/Files/dtditem.h"
#include "foundation/Grafisch/ColorPalette1D.h"

// Both stay null until the matching Build function is first called, so readers go through that
// function and not through the pointer.
TDTDCompound* ColorPalette1DFileDTD10 = nullptr;
TDTDCompound* ColorPalette1DFileDTD20 = nullptr;

// The order inside each ConcatOfDTDItems is the order in which ReadXMLElementV10 steps from
// sibling to sibling, so the two must change together.
TDTDCompound* BuildColorPalette1DDTD10() {
  auto* empty = new TDTDEmpty();
  auto* xmlPosition = new TDTDContentText("Position", false);
  auto* xmlColorBefore = new TDTDContentText("ColorBefore", false);
  auto* xmlUseColorAfter = new TDTDCompound("UseColorAfter", empty);
  auto* xmlColorAfter = new TDTDContentText("ColorAfter", false);
  auto* xmlItem = new TDTDCompound(
      "ColorPalette1DItem",
      ConcatOfDTDItems(xmlPosition, xmlColorBefore, new TDTDOptional(xmlUseColorAfter), xmlColorAfter));
  return new TDTDCompound("ColorPalette1D", ConcatOfDTDItems(new TDTDContentText("BeginColor", false),
                                                             new TDTDRepeatMin0(xmlItem),
                                                             new TDTDContentText("EndColor", false)));
}

// The node passed in becomes part of this tree itself, not a copy of it.
TDTDCompound* BuildColorPalette1DDTD20(TDTDContentText* position) {
  if (!position) position = new TDTDContentText("Position", false);
  auto* empty = new TDTDEmpty();
  // One node serves both wrappers below, and each wrapper is used twice: inside a middle item and
  // as an end of the palette. A change here therefore alters all four places. TransFactor is
  // optional; ReadSuperColorItem takes 1 when it is absent.
  auto* xmlSuperColorItem = new TDTDCompound(
      "SuperColorItem",
      ConcatOfDTDItems(new TDTDContentText("Color", false), new TDTDOptional(new TDTDContentText("TransFactor", false)),
                       new TDTDContentText("SuperFactor", false), new TDTDContentText("SuperAnchorColor", false)));
  auto* xmlBefore = new TDTDCompound("SuperColorItemBefore", xmlSuperColorItem);
  auto* xmlAfter = new TDTDCompound("SuperColorItemAfter", xmlSuperColorItem);
  auto* xmlItem = new TDTDCompound(
      "ColorPalette1DItem", ConcatOfDTDItems(position, xmlBefore,
                                             new TDTDOptional(new TDTDCompound("UseColorAfter", empty)), xmlAfter));
  // The begin and end stops are bare wrappers without a Position, because their positions 0 and 1
  // are implied by their place.
  return new TDTDCompound("ColorPalette1D",
                          ConcatOfDTDItems(new TDTDOptional(new TDTDCompound("Cyclic", empty)), xmlBefore,
                                           new TDTDRepeatMin0(xmlItem), xmlAfter));
}

namespace {

// Version comes first because ReadTokens takes it as the root's first child and the palette as its
// next sibling.
TDTDCompound* FileDTD(TDTDCompound* palette) {
  return new TDTDCompound("UnitColorPalette1D",
                          new TDTDConcat(new TDTDContentText("Version", false), palette));
}

}  // namespace

TDTDCompound* BuildColorPalette1DFileDTD10() {
  if (!ColorPalette1DFileDTD10) ColorPalette1DFileDTD10 = FileDTD(BuildColorPalette1DDTD10());
  return ColorPalette1DFileDTD10;
}

TDTDCompound* BuildColorPalette1DFileDTD20() {
  if (!ColorPalette1DFileDTD20) ColorPalette1DFileDTD20 = FileDTD(BuildColorPalette1DDTD20());
  return ColorPalette1DFileDTD20;
}

std::vector<std::pair<std::string, std::string>> ColorPalette1DDTDFiles() {
  TDTDCompound* g10 = BuildColorPalette1DFileDTD10();
  TDTDCompound* g20 = BuildColorPalette1DFileDTD20();
  // The grammar objects outlive this call, so their written state is cleared before the text is
  // taken; otherwise a second call would start from what the first one left behind.
  g10->ClearWritten();
  g20->ClearWritten();
  return {{"colorPalette1D10.dtd", g10->GetDTDText()}, {"colorPalette1D20.dtd", g20->GetDTDText()}};
}
