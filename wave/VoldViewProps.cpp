/*
 * Compares the volume-diagram settings, fades their colours, keeps their resolutions within what
 * TVolumeArray can hold, and carries them to and from XML. ToXML, ReadXML and BuildViewVolumeDTD
 * each spell out the same sequence of elements, so an element added to one belongs at the same
 * place in the others. Settings with a few fixed choices are stored as a number that is the
 * position of a name in a list; the lists in ToXML and ReadXML must therefore keep the same order.
 */
#include "wave/VoldViewProps.h"

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "wave/VolumeArray.h"
#include "wave/WaveXML.h"

// Numbers are compared exactly and units not at all, so two periods that differ only in the unit
// they are shown in are equal. A new member has to be added here too, or a change to it goes
// unnoticed.
bool TVoldViewProps::operator==(const TVoldViewProps& o) const {
  return XResolution.GetValue() == o.XResolution.GetValue() && YResolution.GetValue() == o.YResolution.GetValue() &&
         TimeTop.GetValue() == o.TimeTop.GetValue() && TimeBottom.GetValue() == o.TimeBottom.GetValue() &&
         YWidth.GetValue() == o.YWidth.GetValue() && YScale == o.YScale && DrawSingle == o.DrawSingle &&
         Sensitivity == o.Sensitivity && Strength.GetValue() == o.Strength.GetValue() &&
         BackgroundColor == o.BackgroundColor && SingleColor == o.SingleColor && LeftColor == o.LeftColor &&
         RightColor == o.RightColor && CursorColor == o.CursorColor && UseColorPalette1D == o.UseColorPalette1D &&
         ColorPalette1D == o.ColorPalette1D;
}

int TVoldViewProps::DiagramColumns() const { return TruncToInt(XResolution.GetValue()); }
int TVoldViewProps::DiagramRows() const { return TruncToInt(YResolution.GetValue()); }
bool TVoldViewProps::DiagramHolds() const { return TVolumeArray::Holds(DiagramColumns(), DiagramRows()); }

namespace {
// Works on whole cells: a resolution of 0.5 truncates to 0 and is raised to 1. With 100000 columns
// and 1000 rows the product exceeds the 67108864 cells allowed, so the columns drop to 67108 and
// the rows stay. A size that fits returns early and keeps its fraction, so 500.7 is not rewritten
// as 500.
void HoldResolutionsToDiagram(TVoldViewProps& props) {
  if (props.DiagramHolds()) return;
  int columns = props.DiagramColumns();
  int rows = props.DiagramRows();
  TVolumeArray::HoldSize(columns, rows);
  props.XResolution = columns;
  props.YResolution = rows;
}
}  // namespace

// Compares the values, not the cells they lead to: going from 500.2 to 500.7 columns asks for a
// new computation although both give 500.
bool TVoldViewProps::NeedsRecompute(const TVoldViewProps& n, const TVoldViewProps& o) {
  return n.YScale != o.YScale || n.TimeTop.GetValue() != o.TimeTop.GetValue() ||
         n.TimeBottom.GetValue() != o.TimeBottom.GetValue() || n.XResolution.GetValue() != o.XResolution.GetValue() ||
         n.YResolution.GetValue() != o.YResolution.GetValue() || n.YWidth.GetValue() != o.YWidth.GetValue();
}

void TVoldViewProps::FadeColors(TColor toward, double factor) {
  for (TColor* colour : {&BackgroundColor, &SingleColor, &LeftColor, &RightColor, &CursorColor})
    *colour = BlendColors(toward, *colour, factor);
  // An assigned copy shares its palette's items with the original: fade items of its own.
  ColorPalette1D = TColorPalette1D(ColorPalette1D);
  ColorPalette1D.BlendAllColors(toward, factor);
}

TXMLComplexElement* TVoldViewProps::ToXML() const {
  auto* xml = new TXMLComplexElement("ViewVolume");
  TimeTop.WriteXMLElement("TimeTop", xml);
  TimeBottom.WriteXMLElement("TimeBottom", xml);
  XResolution.WriteXMLElement("XResolution", xml);
  YResolution.WriteXMLElement("YResolution", xml);
  YWidth.WriteXMLElement("YWidth", xml);
  // YScale indexes the list, so the default 1 is written as YLog; Sensitivity works the same way
  // below.
  AddWaveXMLFlag(xml, WaveXMLChoiceName(YScale, {"YLinFreq", "YLog", "YLinTime"}, "xmlFreqAxisKind != NULL"));
  AddWaveXMLFlag(xml, WaveXMLChoiceName(Sensitivity, {"SensLow", "SensNormal", "SensHigh", "SensVeryHigh"},
                                        "xmlSensKind != NULL"));
  Strength.WriteXMLElement("Strength", xml);
  AddWaveXMLColor(xml, "SingleColor", SingleColor);
  AddWaveXMLColor(xml, "BackgroundColor", BackgroundColor);
  AddWaveXMLColor(xml, "LeftColor", LeftColor);
  AddWaveXMLColor(xml, "RightColor", RightColor);
  AddWaveXMLColor(xml, "CursorColor", CursorColor);
  // The presence of the element is the value: nothing is written for false, and ReadXML takes its
  // absence as false.
  if (UseColorPalette1D) AddWaveXMLFlag(xml, "UseColorPalette1D");
  auto* xmlPalette = new TXMLComplexElement("ColorPalette1D");
  ColorPalette1D.WriteXMLElement(xmlPalette);
  xml->Add(xmlPalette);
  AddWaveXMLFlag(xml, DrawSingle ? "DrawSingle" : "DrawJoined");
  return xml;
}

// The item pointer is the read position: each of the reading helpers takes the element it stands
// on and moves it to the next. Values go straight into the members, except the palette and the
// draw choice, which pass through locals first.
bool TVoldViewProps::ReadXML(TXMLItem* xmlViewVolume, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (!EXPECT_XML_ELEMENT(xmlViewVolume, "ViewVolume", "xmlUnitProps != NULL")) return false;
  StoreWaveXMLPosition(xmlViewVolume, line, column);
  TXMLItem* item = xmlViewVolume->GetFirstChild();
  if (!ReadWaveXMLValueAt(item, "TimeTop", "TimeTop", TimeTop, error, line, column)) return false;
  if (!ReadWaveXMLValueAt(item, "TimeBottom", "Timebottom", TimeBottom, error, line, column)) return false;
  // The result is kept so that the resolutions are held before any return. If XResolution reads as
  // 2000000 and YResolution then fails, the old 50 rows would make 100 million cells; the hold
  // brings the columns down to 1342177.
  const bool resolutionsRead =
      ReadWaveXMLValueAt(item, "XResolution", "XResolution", XResolution, error, line, column) &&
      ReadWaveXMLValueAt(item, "YResolution", "YResolution", YResolution, error, line, column);
  HoldResolutionsToDiagram(*this);
  if (!resolutionsRead) return false;
  if (!ReadWaveXMLValueAt(item, "YWidth", "YWidth", YWidth, error, line, column)) return false;

  if (!ReadWaveXMLChoiceAt(item, {"YLinFreq", "YLog", "YLinTime"}, "xmlFreqAxisKind != NULL", YScale, error, line,
                           column))
    return false;
  if (!ReadWaveXMLChoiceAt(item, {"SensLow", "SensNormal", "SensHigh", "SensVeryHigh"}, "xmlSensKind != NULL",
                           Sensitivity, error, line, column))
    return false;

  if (!ReadWaveXMLValueAt(item, "Strength", "Strength", Strength, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "SingleColor", "xmlColor != NULL", SingleColor, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "BackgroundColor", "xmlColor != NULL", BackgroundColor, error, line, column))
    return false;
  if (!ReadWaveXMLColorAt(item, "LeftColor", "xmlColor != NULL", LeftColor, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "RightColor", "xmlColor != NULL", RightColor, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "CursorColor", "xmlColor != NULL", CursorColor, error, line, column)) return false;

  // The flag is optional: without it the item stays where it is and should be the palette. The
  // position is stored again below because the item may have moved past the flag.
  StoreWaveXMLPosition(item, line, column);
  UseColorPalette1D = SkipWaveXMLElement(item, "UseColorPalette1D");

  if (!EXPECT_XML_ELEMENT(item, "ColorPalette1D", "xmlColorPalette1D != NULL")) return false;
  StoreWaveXMLPosition(item, line, column);
  // The palette is read into items of its own: a palette shared by
  // assignment with other settings (the main window's default) stays as it
  // was. Files of version 8.0 hold the palette's first form, which begins
  // with its begin colour.
  TColorPalette1D palette(ColorPalette1D);
  // An empty palette element has no first child and goes to the reader of the later form.
  TXMLItem* first = item->GetFirstChild();
  const bool firstForm = first != nullptr && first->GetElement() == "BeginColor";
  const bool paletteRead = firstForm ? palette.ReadXMLElementV10(item, error, line, column)
                                     : palette.ReadXMLElement(item, error, line, column);
  if (!paletteRead) return false;
  // Assigned only after a complete read, so a faulty palette leaves the old one in place.
  // Assignment shares the items, but the local palette ends with this method and leaves them to
  // this object.
  ColorPalette1D = palette;
  item = item->next;

  // DrawJoined stands first in the list, so only index 1 means two single diagrams.
  std::uint8_t single = 0;
  if (!ReadWaveXMLChoiceAt(item, {"DrawJoined", "DrawSingle"}, "xmlDrawSingle != NULL", single, error, line, column))
    return false;
  DrawSingle = single == 1;
  return ExpectWaveXMLEnd(item, error);
}

// ---- grammars ---------------------------------------------------------------------------------

namespace {
// An element without content, for settings told by the element's name or presence alone.
TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
}  // namespace

TDTDCompound* BuildViewVolumeDTD(TDTDCompound* palette) {
  // A choice takes two alternatives, so three or four names are nested. The order of names inside
  // a choice is free here, as the stored number comes from the list in ReadXML.
  TDTDItem* scale = new TDTDChoice(new TDTDChoice(Flag("YLinFreq"), Flag("YLinTime")), Flag("YLog"));
  TDTDItem* sensitivity = new TDTDChoice(
      new TDTDChoice(new TDTDChoice(Flag("SensLow"), Flag("SensNormal")), Flag("SensHigh")), Flag("SensVeryHigh"));
  return new TDTDCompound(
      "ViewVolume", ConcatOfDTDItems(Text("TimeTop"), Text("TimeBottom"), Text("XResolution"), Text("YResolution"),
                                     Text("YWidth"), scale, sensitivity, Text("Strength"), Text("SingleColor"),
                                     Text("BackgroundColor"), Text("LeftColor"), Text("RightColor"),
                                     Text("CursorColor"), new TDTDOptional(Flag("UseColorPalette1D")), palette,
                                     new TDTDChoice(Flag("DrawSingle"), Flag("DrawJoined"))));
}

// The old and new grammars differ only in the palette. ReadXML is not told the version and
// recognises the form by the palette's first child.
TDTDCompound* BuildViewVolumeDTDOld() { return BuildViewVolumeDTD(BuildColorPalette1DDTD10()); }

TDTDCompound* BuildViewVolumeDTDNew(TDTDContentText* position) {
  return BuildViewVolumeDTD(BuildColorPalette1DDTD20(position));
}
