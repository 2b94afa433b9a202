#include "wave/WaveViewProps.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ColorAlg.h"
#include "foundation/guialg.h"
#include "wave/WaveXMLRead.h"

bool TWaveViewProps::operator==(const TWaveViewProps& o) const {
  return DrawLinePixel == o.DrawLinePixel && DrawDist == o.DrawDist &&
         ValuesPerPixel.GetValue() == o.ValuesPerPixel.GetValue() && UseGridHorLines == o.UseGridHorLines &&
         UseGridVertLines == o.UseGridVertLines && GridHorLinesColor == o.GridHorLinesColor &&
         GridVertLinesColor == o.GridVertLinesColor && CursorColor == o.CursorColor &&
         Strength.GetValue() == o.Strength.GetValue() && BackgroundColor == o.BackgroundColor &&
         SingleColor == o.SingleColor && DrawSingle == o.DrawSingle && LeftColor == o.LeftColor &&
         RightColor == o.RightColor && Front == o.Front && DrawEnvelope == o.DrawEnvelope &&
         EnvelopeStrength.GetValue() == o.EnvelopeStrength.GetValue() && EnvelopeName == o.EnvelopeName &&
         SlopeLine == o.SlopeLine && SlopeLineColor == o.SlopeLineColor && SlopeGrid == o.SlopeGrid &&
         SlopeGridColor == o.SlopeGridColor && SlopeNodes == o.SlopeNodes && SlopeAnchors == o.SlopeAnchors;
}

void TWaveViewProps::FadeColors(TColor toward, double factor) {
  for (TColor* colour : {&BackgroundColor, &SingleColor, &LeftColor, &RightColor, &CursorColor, &GridHorLinesColor,
                         &GridVertLinesColor})
    *colour = BlendColors(toward, *colour, factor);
}

namespace {

void AddEmpty(TXMLComplexElement* parent, const char* name) { parent->Add(new TXMLComplexElement(name)); }

void AddColor(TXMLComplexElement* parent, const char* name, TColor colour) {
  parent->Add(new TXMLStringElement(name, HexOfColor(colour)));
}

// The element of a choice member; a member outside its range is a
// programming error that keeps the file readable with the first element.
const char* ChoiceName(std::uint8_t member, std::initializer_list<const char*> names, const char* condition) {
  if (member < names.size()) return names.begin()[member];
  TGuiAlg().AssertionFailed(condition, __FILE__, __LINE__);
  return names.begin()[0];
}

}  // namespace

TXMLComplexElement* TWaveViewProps::ToXML() const {
  auto* xml = new TXMLComplexElement("ViewWave");
  AddEmpty(xml, ChoiceName(DrawLinePixel, {"DrawLines", "DrawPixels"}, "xmlDrawKind != NULL"));
  AddEmpty(xml, ChoiceName(DrawDist, {"DistPeriod", "DistRandom"}, "xmlDistKind != NULL"));
  ValuesPerPixel.WriteXMLElement("ValuesPerPixel", xml);
  if (UseGridHorLines) AddEmpty(xml, "UseGridHorLines");
  if (UseGridVertLines) AddEmpty(xml, "UseGridVertLines");
  AddColor(xml, "GridHorLinesColor", GridHorLinesColor);
  AddColor(xml, "GridVertLinesColor", GridVertLinesColor);
  AddColor(xml, "CursorColor", CursorColor);
  Strength.WriteXMLElement("Strength", xml);
  AddColor(xml, "SingleColor", SingleColor);
  AddColor(xml, "BackgroundColor", BackgroundColor);
  AddColor(xml, "LeftColor", LeftColor);
  AddColor(xml, "RightColor", RightColor);
  AddEmpty(xml, ChoiceName(Front, {"FrontNone", "FrontLeft", "FrontRight"}, "xmlFrontKind != NULL"));
  AddEmpty(xml, DrawSingle ? "DrawSingle" : "DrawJoined");
  if (DrawEnvelope) {
    auto* xmlEnvelope = new TXMLComplexElement("DrawEnvelope");
    xmlEnvelope->Add(new TXMLStringElement("EnvelopeName", EnvelopeName.GetText()));
    EnvelopeStrength.WriteXMLElement("Strength", xmlEnvelope);
    xml->Add(xmlEnvelope);
  }
  auto* xmlUserDraw = new TXMLComplexElement("UserDraw");
  if (SlopeLine) AddEmpty(xmlUserDraw, "SlopeLine");
  AddColor(xmlUserDraw, "SlopeLineColor", SlopeLineColor);
  if (SlopeGrid) AddEmpty(xmlUserDraw, "SlopeGrid");
  AddColor(xmlUserDraw, "SlopeGridColor", SlopeGridColor);
  if (SlopeNodes) AddEmpty(xmlUserDraw, "SlopeNodes");
  if (SlopeAnchors) AddEmpty(xmlUserDraw, "SlopeAnchors");
  xml->Add(xmlUserDraw);
  return xml;
}

namespace {

// Reads the colour element that must stand at item and steps past it.
bool ReadColorAt(TXMLItem*& item, const char* name, const char* condition, TColor& colour, std::string& error,
                 std::int32_t& line, std::int32_t& column) {
  if (!ExpectWaveXMLElement(item, name, condition, condition, error, __FILE__, __LINE__)) return false;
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

bool TWaveViewProps::ReadXML(TXMLItem* xmlViewWave, std::string& error, std::int32_t& line,
                             std::int32_t& column) {
  if (!EXPECT_WAVE_ELEMENT(xmlViewWave, "ViewWave", "xmlUnitProps != NULL")) return false;
  StorePosition(xmlViewWave, line, column);
  TXMLItem* item = xmlViewWave->GetFirstChild();

  StorePosition(item, line, column);
  const int drawKind = WAVE_XML_CHOICE(item, "xmlDrawLinePixel != NULL", "DrawLines", "DrawPixels");
  if (drawKind < 0) return false;
  DrawLinePixel = static_cast<std::uint8_t>(drawKind);
  item = item->next;

  StorePosition(item, line, column);
  const int distKind = WAVE_XML_CHOICE(item, "xmlDrawDist != NULL", "DistPeriod", "DistRandom");
  if (distKind < 0) return false;
  DrawDist = static_cast<std::uint8_t>(distKind);
  item = item->next;

  if (!EXPECT_WAVE_ELEMENT(item, "ValuesPerPixel", "xmlValuesPerPixel != NULL")) return false;
  if (!ReadWaveXMLValue(item, ValuesPerPixel, "ValuesPerPixel", error, line, column)) return false;
  item = item->next;

  StorePosition(item, line, column);
  UseGridHorLines = SkipWaveXMLElement(item, "UseGridHorLines");
  StorePosition(item, line, column);
  UseGridVertLines = SkipWaveXMLElement(item, "UseGridVertLines") || SkipWaveXMLElement(item, "UseGrid");

  // Files with one grid have no colour of horizontal lines: it stays.
  if (item != nullptr && item->GetElement() == "GridHorLinesColor") {
    if (!ReadColorAt(item, "GridHorLinesColor", "xmlGridHorLinesColor != NULL", GridHorLinesColor, error, line,
                     column))
      return false;
  }
  if (item != nullptr && item->GetElement() == "GridColor") {
    if (!ReadColorAt(item, "GridColor", "xmlGridColor != NULL", GridVertLinesColor, error, line, column))
      return false;
  } else if (item != nullptr && item->GetElement() == "GridVertLinesColor") {
    if (!ReadColorAt(item, "GridVertLinesColor", "xmlGridVertLinesColor != NULL", GridVertLinesColor, error, line,
                     column))
      return false;
  }

  if (!ReadColorAt(item, "CursorColor", "xmlCursorColor != NULL", CursorColor, error, line, column)) return false;
  if (!EXPECT_WAVE_ELEMENT(item, "Strength", "xmlStrength != NULL")) return false;
  if (!ReadWaveXMLValue(item, Strength, "Strength", error, line, column)) return false;
  item = item->next;
  if (!ReadColorAt(item, "SingleColor", "xmlSingleColor != NULL", SingleColor, error, line, column)) return false;
  if (!ReadColorAt(item, "BackgroundColor", "xmlBackgroundColor != NULL", BackgroundColor, error, line, column))
    return false;
  if (!ReadColorAt(item, "LeftColor", "xmlLeftColor != NULL", LeftColor, error, line, column)) return false;
  if (!ReadColorAt(item, "RightColor", "xmlRightColor != NULL", RightColor, error, line, column)) return false;

  StorePosition(item, line, column);
  const int front = WAVE_XML_CHOICE(item, "xmlFront != NULL", "FrontNone", "FrontLeft", "FrontRight");
  if (front < 0) return false;
  Front = static_cast<std::uint8_t>(front);
  item = item->next;

  StorePosition(item, line, column);
  const int single = WAVE_XML_CHOICE(item, "xmlDrawSingle != NULL", "DrawJoined", "DrawSingle");
  if (single < 0) return false;
  DrawSingle = single == 1;
  item = item->next;

  if (item != nullptr && item->GetElement() == "DrawEnvelope") {
    StorePosition(item, line, column);
    TXMLItem* xmlName = item->GetFirstChild();
    if (!EXPECT_WAVE_ELEMENT(xmlName, "EnvelopeName", "xmlEnvelopeName != NULL")) return false;
    TXMLItem* xmlStrength = xmlName->next;
    if (!EXPECT_WAVE_ELEMENT(xmlStrength, "Strength", "xmlEnvelopeStrength != NULL")) return false;
    StorePosition(xmlName, line, column);
    EnvelopeName = unitUnitWave(xmlName->GetText());
    if (!ReadWaveXMLValue(xmlStrength, EnvelopeStrength, "Strength of DrawEnvelope", error, line, column))
      return false;
    DrawEnvelope = true;
    item = item->next;
  } else {
    DrawEnvelope = false;
  }

  // Files of the older model end here: the slope settings stay.
  if (item != nullptr) {
    if (!EXPECT_WAVE_ELEMENT(item, "UserDraw", "xmlUserDraw != NULL")) return false;
    TXMLItem* slope = item->GetFirstChild();
    StorePosition(slope, line, column);
    SlopeLine = SkipWaveXMLElement(slope, "SlopeLine");
    if (!ReadColorAt(slope, "SlopeLineColor", "xmlSlopeLineColor != NULL", SlopeLineColor, error, line, column))
      return false;
    StorePosition(slope, line, column);
    SlopeGrid = SkipWaveXMLElement(slope, "SlopeGrid");
    if (!ReadColorAt(slope, "SlopeGridColor", "xmlSlopeGridColor != NULL", SlopeGridColor, error, line, column))
      return false;
    StorePosition(slope, line, column);
    SlopeNodes = SkipWaveXMLElement(slope, "SlopeNodes");
    StorePosition(slope, line, column);
    SlopeAnchors = SkipWaveXMLElement(slope, "SlopeAnchors");
    if (slope != nullptr) {
      GUI_ASSERT(slope == nullptr);
      error = "Element \"" + slope->GetElement() + "\" was not expected.";
      return false;
    }
    item = item->next;
  }
  if (item != nullptr) {
    TGuiAlg().AssertionFailed("xmlFinish == NULL", __FILE__, __LINE__);
    error = "Element \"" + item->GetElement() + "\" was not expected.";
    return false;
  }
  return true;
}
