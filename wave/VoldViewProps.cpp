#include "wave/VoldViewProps.h"

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ColorAlg.h"
#include "foundation/guialg.h"
#include "wave/WaveXMLRead.h"

bool TVoldViewProps::operator==(const TVoldViewProps& o) const {
  return XResolution.GetValue() == o.XResolution.GetValue() && YResolution.GetValue() == o.YResolution.GetValue() &&
         TimeTop.GetValue() == o.TimeTop.GetValue() && TimeBottom.GetValue() == o.TimeBottom.GetValue() &&
         YWidth.GetValue() == o.YWidth.GetValue() && YScale == o.YScale && DrawSingle == o.DrawSingle &&
         Sensitivity == o.Sensitivity && Strength.GetValue() == o.Strength.GetValue() &&
         BackgroundColor == o.BackgroundColor && SingleColor == o.SingleColor && LeftColor == o.LeftColor &&
         RightColor == o.RightColor && CursorColor == o.CursorColor && UseColorPalette1D == o.UseColorPalette1D &&
         ColorPalette1D == o.ColorPalette1D;
}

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

namespace {

void AddEmpty(TXMLComplexElement* parent, const char* name) { parent->Add(new TXMLComplexElement(name)); }

void AddColor(TXMLComplexElement* parent, const char* name, TColor colour) {
  parent->Add(new TXMLStringElement(name, HexOfColor(colour)));
}

const char* ChoiceName(std::uint8_t member, std::initializer_list<const char*> names, const char* condition) {
  if (member < names.size()) return names.begin()[member];
  TGuiAlg().AssertionFailed(condition, __FILE__, __LINE__);
  return names.begin()[0];
}

bool ReadValueAt(TXMLItem*& item, const char* name, const char* field, unitValue& value, std::string& error,
                 std::int32_t& line, std::int32_t& column) {
  if (!ExpectWaveXMLElement(item, name, "xmlUnitProps != NULL", "xmlUnitProps != NULL", error, __FILE__, __LINE__))
    return false;
  if (!ReadWaveXMLValue(item, value, field, error, line, column)) return false;
  item = item->next;
  return true;
}

bool ReadColorAt(TXMLItem*& item, const char* name, TColor& colour, std::string& error, std::int32_t& line,
                 std::int32_t& column) {
  if (!ExpectWaveXMLElement(item, name, "xmlColor != NULL", "xmlColor != NULL", error, __FILE__, __LINE__))
    return false;
  if (!ReadWaveXMLColor(item, colour, error, line, column)) return false;
  item = item->next;
  return true;
}

void StorePosition(TXMLItem* item, std::int32_t& line, std::int32_t& column) {
  if (item == nullptr) return;
  line = item->GetLine();
  column = item->GetColumn();
}

}  // namespace

TXMLComplexElement* TVoldViewProps::ToXML() const {
  auto* xml = new TXMLComplexElement("ViewVolume");
  TimeTop.WriteXMLElement("TimeTop", xml);
  TimeBottom.WriteXMLElement("TimeBottom", xml);
  XResolution.WriteXMLElement("XResolution", xml);
  YResolution.WriteXMLElement("YResolution", xml);
  YWidth.WriteXMLElement("YWidth", xml);
  AddEmpty(xml, ChoiceName(YScale, {"YLinFreq", "YLog", "YLinTime"}, "xmlFreqAxisKind != NULL"));
  AddEmpty(xml, ChoiceName(Sensitivity, {"SensLow", "SensNormal", "SensHigh", "SensVeryHigh"}, "xmlSensKind != NULL"));
  Strength.WriteXMLElement("Strength", xml);
  AddColor(xml, "SingleColor", SingleColor);
  AddColor(xml, "BackgroundColor", BackgroundColor);
  AddColor(xml, "LeftColor", LeftColor);
  AddColor(xml, "RightColor", RightColor);
  AddColor(xml, "CursorColor", CursorColor);
  if (UseColorPalette1D) AddEmpty(xml, "UseColorPalette1D");
  auto* xmlPalette = new TXMLComplexElement("ColorPalette1D");
  ColorPalette1D.WriteXMLElement(xmlPalette);
  xml->Add(xmlPalette);
  AddEmpty(xml, DrawSingle ? "DrawSingle" : "DrawJoined");
  return xml;
}

bool TVoldViewProps::ReadXML(TXMLItem* xmlViewVolume, std::string& error, std::int32_t& line,
                             std::int32_t& column) {
  if (!EXPECT_WAVE_ELEMENT(xmlViewVolume, "ViewVolume", "xmlUnitProps != NULL")) return false;
  StorePosition(xmlViewVolume, line, column);
  TXMLItem* item = xmlViewVolume->GetFirstChild();
  if (!ReadValueAt(item, "TimeTop", "TimeTop", TimeTop, error, line, column)) return false;
  if (!ReadValueAt(item, "TimeBottom", "Timebottom", TimeBottom, error, line, column)) return false;
  if (!ReadValueAt(item, "XResolution", "XResolution", XResolution, error, line, column)) return false;
  if (!ReadValueAt(item, "YResolution", "YResolution", YResolution, error, line, column)) return false;
  if (!ReadValueAt(item, "YWidth", "YWidth", YWidth, error, line, column)) return false;

  StorePosition(item, line, column);
  const int scale = WAVE_XML_CHOICE(item, "xmlFreqAxisKind != NULL", "YLinFreq", "YLog", "YLinTime");
  if (scale < 0) return false;
  YScale = static_cast<std::uint8_t>(scale);
  item = item->next;

  StorePosition(item, line, column);
  const int sensitivity =
      WAVE_XML_CHOICE(item, "xmlSensKind != NULL", "SensLow", "SensNormal", "SensHigh", "SensVeryHigh");
  if (sensitivity < 0) return false;
  Sensitivity = static_cast<std::uint8_t>(sensitivity);
  item = item->next;

  if (!ReadValueAt(item, "Strength", "Strength", Strength, error, line, column)) return false;
  if (!ReadColorAt(item, "SingleColor", SingleColor, error, line, column)) return false;
  if (!ReadColorAt(item, "BackgroundColor", BackgroundColor, error, line, column)) return false;
  if (!ReadColorAt(item, "LeftColor", LeftColor, error, line, column)) return false;
  if (!ReadColorAt(item, "RightColor", RightColor, error, line, column)) return false;
  if (!ReadColorAt(item, "CursorColor", CursorColor, error, line, column)) return false;

  StorePosition(item, line, column);
  UseColorPalette1D = SkipWaveXMLElement(item, "UseColorPalette1D");

  if (!EXPECT_WAVE_ELEMENT(item, "ColorPalette1D", "xmlColorPalette1D != NULL")) return false;
  StorePosition(item, line, column);
  // The palette is read into items of its own: a palette shared by
  // assignment with other settings (the main window's default) stays as it
  // was. Files of version 8.0 hold the palette's first form, which begins
  // with its begin colour.
  TColorPalette1D palette(ColorPalette1D);
  TXMLItem* first = item->GetFirstChild();
  const bool firstForm = first != nullptr && first->GetElement() == "BeginColor";
  const bool paletteRead = firstForm ? palette.ReadXMLElementV10(item, error, line, column)
                                     : palette.ReadXMLElement(item, error, line, column);
  if (!paletteRead) return false;
  ColorPalette1D = palette;
  item = item->next;

  StorePosition(item, line, column);
  const int single = WAVE_XML_CHOICE(item, "xmlDrawSingle != NULL", "DrawJoined", "DrawSingle");
  if (single < 0) return false;
  DrawSingle = single == 1;
  item = item->next;
  if (item != nullptr) {
    TGuiAlg().AssertionFailed("xmlFinish == NULL", __FILE__, __LINE__);
    error = "Element \"" + item->GetElement() + "\" was not expected.";
    return false;
  }
  return true;
}

// ---- grammars ---------------------------------------------------------------------------------

namespace {
TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
}  // namespace

TDTDCompound* BuildViewVolumeDTD(TDTDCompound* palette) {
  TDTDItem* scale = new TDTDChoice(new TDTDChoice(Flag("YLinFreq"), Flag("YLinTime")), Flag("YLog"));
  TDTDItem* sensitivity = new TDTDChoice(
      new TDTDChoice(new TDTDChoice(Flag("SensLow"), Flag("SensNormal")), Flag("SensHigh")), Flag("SensVeryHigh"));
  return new TDTDCompound(
      "ViewVolume",
      ConcatOfDTDItems(Text("TimeTop"), Text("TimeBottom"), Text("XResolution"), Text("YResolution"), Text("YWidth"),
                       scale, sensitivity, Text("Strength"), Text("SingleColor"), Text("BackgroundColor"),
                       Text("LeftColor"), Text("RightColor"), Text("CursorColor"),
                       new TDTDOptional(Flag("UseColorPalette1D")), palette,
                       new TDTDChoice(Flag("DrawSingle"), Flag("DrawJoined"))));
}

TDTDCompound* BuildViewVolumeDTDOld() { return BuildViewVolumeDTD(BuildColorPalette1DDTD10()); }

TDTDCompound* BuildViewVolumeDTDNew(TDTDContentText* position) {
  return BuildViewVolumeDTD(BuildColorPalette1DDTD20(position));
}
