/*
 * Compares, fades, saves and loads the view settings of a wave window. ToXML and ReadXML are two
 * halves of one format: the reader walks the children of ViewWave with a single forward pointer,
 * so it relies on the order in which the writer adds them. The reader also takes some older
 * element names and lets certain parts be absent, and the settings concerned then keep the values
 * they had before the call.
 */
#include "wave/WaveViewProps.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ColorAlg.h"
#include "foundation/guialg.h"
#include "wave/WaveXML.h"

// Covers each setting that ToXML writes, so a new setting has to be added here, in ToXML and in
// ReadXML. The envelope name and strength count even while DrawEnvelope is off, so two sets that
// would write the same XML can still compare as different.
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

// Changes the colours in place, so a second call fades the already faded values again.
// SlopeLineColor and SlopeGridColor are not in the list and keep their values.
void TWaveViewProps::FadeColors(TColor toward, double factor) {
  for (TColor* colour :
       {&BackgroundColor, &SingleColor, &LeftColor, &RightColor, &CursorColor, &GridHorLinesColor, &GridVertLinesColor})
    *colour = BlendColors(toward, *colour, factor);
}

// Builds the tree with new and returns its root to the caller; nested elements are handed to their
// parent with Add. Children must be added in the order ReadXML steps through them.
TXMLComplexElement* TWaveViewProps::ToXML() const {
  auto* xml = new TXMLComplexElement("ViewWave");
  // The value picks a name by its place in the list, counted from 0, so DrawLinePixel 1 writes
  // DrawPixels. ReadXML must list the names in the same order.
  AddWaveXMLFlag(xml, WaveXMLChoiceName(DrawLinePixel, {"DrawLines", "DrawPixels"}, "xmlDrawKind != NULL"));
  AddWaveXMLFlag(xml, WaveXMLChoiceName(DrawDist, {"DistPeriod", "DistRandom"}, "xmlDistKind != NULL"));
  ValuesPerPixel.WriteXMLElement("ValuesPerPixel", xml);
  // A switch is stored by the presence of its element: when it is off nothing is written, and the
  // reader takes the absence as false.
  if (UseGridHorLines) AddWaveXMLFlag(xml, "UseGridHorLines");
  if (UseGridVertLines) AddWaveXMLFlag(xml, "UseGridVertLines");
  AddWaveXMLColor(xml, "GridHorLinesColor", GridHorLinesColor);
  AddWaveXMLColor(xml, "GridVertLinesColor", GridVertLinesColor);
  AddWaveXMLColor(xml, "CursorColor", CursorColor);
  Strength.WriteXMLElement("Strength", xml);
  AddWaveXMLColor(xml, "SingleColor", SingleColor);
  AddWaveXMLColor(xml, "BackgroundColor", BackgroundColor);
  AddWaveXMLColor(xml, "LeftColor", LeftColor);
  AddWaveXMLColor(xml, "RightColor", RightColor);
  AddWaveXMLFlag(xml, WaveXMLChoiceName(Front, {"FrontNone", "FrontLeft", "FrontRight"}, "xmlFrontKind != NULL"));
  AddWaveXMLFlag(xml, DrawSingle ? "DrawSingle" : "DrawJoined");
  // The name and strength are saved only while the envelope is drawn; with it off, a save drops
  // them.
  if (DrawEnvelope) {
    auto* xmlEnvelope = new TXMLComplexElement("DrawEnvelope");
    xmlEnvelope->Add(new TXMLStringElement("EnvelopeName", EnvelopeName.GetText()));
    EnvelopeStrength.WriteXMLElement("Strength", xmlEnvelope);
    xml->Add(xmlEnvelope);
  }
  // UserDraw is written even with all four slope switches off, because it also carries the two
  // slope colours.
  auto* xmlUserDraw = new TXMLComplexElement("UserDraw");
  if (SlopeLine) AddWaveXMLFlag(xmlUserDraw, "SlopeLine");
  AddWaveXMLColor(xmlUserDraw, "SlopeLineColor", SlopeLineColor);
  if (SlopeGrid) AddWaveXMLFlag(xmlUserDraw, "SlopeGrid");
  AddWaveXMLColor(xmlUserDraw, "SlopeGridColor", SlopeGridColor);
  if (SlopeNodes) AddWaveXMLFlag(xmlUserDraw, "SlopeNodes");
  if (SlopeAnchors) AddWaveXMLFlag(xmlUserDraw, "SlopeAnchors");
  xml->Add(xmlUserDraw);
  return xml;
}

// Fills the settings one by one as it goes, so a false return can leave the earlier ones already
// overwritten. A caller that needs the old settings after a failure has to read into a copy. The
// line and column follow the reading, so that an error can be placed.
bool TWaveViewProps::ReadXML(TXMLItem* xmlViewWave, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (!EXPECT_XML_ELEMENT(xmlViewWave, "ViewWave", "xmlUnitProps != NULL")) return false;
  StoreWaveXMLPosition(xmlViewWave, line, column);
  // The read helpers move this pointer past what they accept, so each step starts where the one
  // before it ended.
  TXMLItem* item = xmlViewWave->GetFirstChild();

  if (!ReadWaveXMLChoiceAt(item, {"DrawLines", "DrawPixels"}, "xmlDrawLinePixel != NULL", DrawLinePixel, error, line,
                           column))
    return false;
  if (!ReadWaveXMLChoiceAt(item, {"DistPeriod", "DistRandom"}, "xmlDrawDist != NULL", DrawDist, error, line, column))
    return false;
  if (!ReadWaveXMLValueAt(item, "ValuesPerPixel", "ValuesPerPixel", ValuesPerPixel, error, line, column)) return false;

  // SkipWaveXMLElement takes no line or column, so the position is stored separately before each
  // optional switch.
  StoreWaveXMLPosition(item, line, column);
  UseGridHorLines = SkipWaveXMLElement(item, "UseGridHorLines");
  StoreWaveXMLPosition(item, line, column);
  // The older name UseGrid switches on the vertical lines. It is tried only when UseGridVertLines
  // did not match, so one of the two is taken, not both.
  UseGridVertLines = SkipWaveXMLElement(item, "UseGridVertLines") || SkipWaveXMLElement(item, "UseGrid");

  // Files with one grid have no colour of horizontal lines: it stays.
  if (item != nullptr && item->GetElement() == "GridHorLinesColor") {
    if (!ReadWaveXMLColorAt(item, "GridHorLinesColor", "xmlGridHorLinesColor != NULL", GridHorLinesColor, error, line,
                            column))
      return false;
  }
  // GridColor is the older name and sets the colour of the vertical lines. With neither name
  // present the colour stays, and the pointer does not move.
  if (item != nullptr && item->GetElement() == "GridColor") {
    if (!ReadWaveXMLColorAt(item, "GridColor", "xmlGridColor != NULL", GridVertLinesColor, error, line, column))
      return false;
  } else if (item != nullptr && item->GetElement() == "GridVertLinesColor") {
    if (!ReadWaveXMLColorAt(item, "GridVertLinesColor", "xmlGridVertLinesColor != NULL", GridVertLinesColor, error,
                            line, column))
      return false;
  }

  if (!ReadWaveXMLColorAt(item, "CursorColor", "xmlCursorColor != NULL", CursorColor, error, line, column))
    return false;
  if (!ReadWaveXMLValueAt(item, "Strength", "Strength", Strength, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "SingleColor", "xmlSingleColor != NULL", SingleColor, error, line, column))
    return false;
  if (!ReadWaveXMLColorAt(item, "BackgroundColor", "xmlBackgroundColor != NULL", BackgroundColor, error, line, column))
    return false;
  if (!ReadWaveXMLColorAt(item, "LeftColor", "xmlLeftColor != NULL", LeftColor, error, line, column)) return false;
  if (!ReadWaveXMLColorAt(item, "RightColor", "xmlRightColor != NULL", RightColor, error, line, column)) return false;

  if (!ReadWaveXMLChoiceAt(item, {"FrontNone", "FrontLeft", "FrontRight"}, "xmlFront != NULL", Front, error, line,
                           column))
    return false;
  // The choice is read as a number and then turned into a bool: DrawJoined is 0 and DrawSingle is
  // 1. The list order therefore decides what the comparison with 1 means.
  std::uint8_t single = 0;
  if (!ReadWaveXMLChoiceAt(item, {"DrawJoined", "DrawSingle"}, "xmlDrawSingle != NULL", single, error, line, column))
    return false;
  DrawSingle = single == 1;

  if (item != nullptr && item->GetElement() == "DrawEnvelope") {
    StoreWaveXMLPosition(item, line, column);
    TXMLItem* xmlName = item->GetFirstChild();
    if (!EXPECT_XML_ELEMENT(xmlName, "EnvelopeName", "xmlEnvelopeName != NULL")) return false;
    TXMLItem* xmlStrength = xmlName->next;
    if (!EXPECT_XML_ELEMENT(xmlStrength, "Strength", "xmlEnvelopeStrength != NULL")) return false;
    StoreWaveXMLPosition(xmlName, line, column);
    // Set only after both children were found, so a missing name or strength leaves the old
    // envelope name in place.
    EnvelopeName = unitUnitWave(xmlName->GetText());
    if (!ReadWaveXMLValue(xmlStrength, EnvelopeStrength, "Strength of DrawEnvelope", error, line, column)) return false;
    DrawEnvelope = true;
    item = item->next;
  } else {
    // Only the switch is cleared; the envelope name and strength keep what they held before the
    // read.
    DrawEnvelope = false;
  }

  // Files of the older model end here: the slope settings stay.
  if (item != nullptr) {
    if (!EXPECT_XML_ELEMENT(item, "UserDraw", "xmlUserDraw != NULL")) return false;
    TXMLItem* slope = item->GetFirstChild();
    StoreWaveXMLPosition(slope, line, column);
    SlopeLine = SkipWaveXMLElement(slope, "SlopeLine");
    if (!ReadWaveXMLColorAt(slope, "SlopeLineColor", "xmlSlopeLineColor != NULL", SlopeLineColor, error, line, column))
      return false;
    StoreWaveXMLPosition(slope, line, column);
    SlopeGrid = SkipWaveXMLElement(slope, "SlopeGrid");
    if (!ReadWaveXMLColorAt(slope, "SlopeGridColor", "xmlSlopeGridColor != NULL", SlopeGridColor, error, line, column))
      return false;
    StoreWaveXMLPosition(slope, line, column);
    SlopeNodes = SkipWaveXMLElement(slope, "SlopeNodes");
    StoreWaveXMLPosition(slope, line, column);
    SlopeAnchors = SkipWaveXMLElement(slope, "SlopeAnchors");
    // Rejects whatever is left inside UserDraw. The switches are tried once each, in order: with
    // SlopeAnchors placed before SlopeNodes, the nodes step finds no match, the anchors step does,
    // and the SlopeNodes left over makes the read fail.
    if (!ExpectWaveXMLEnd(slope, error)) return false;
    item = item->next;
  }
  // The pointer must have run out here, so an unknown element after UserDraw fails the read
  // instead of being ignored.
  return ExpectWaveXMLEnd(item, error);
}
