// The colour palette as XML: its "ColorPalette1D" element in both forms and
// the colour palette file.
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/Grafisch/ColorPalette1D.h"
#include "foundation/guialg.h"

namespace {

// A chain read aside; deleted unless it is taken over.
struct ChainDeleter {
  // A plain delete would free the begin item alone, since an item's destructor does not follow its
  // next pointer.
  void operator()(TColorPalette1DItem* begin) const { begin->DeleteChain(); }
};
using TChain = std::unique_ptr<TColorPalette1DItem, ChainDeleter>;

TXMLComplexElement* Wrap(const char* name, TXMLItem* child) {
  auto* element = new TXMLComplexElement(name);
  element->Add(child);
  return element;
}

// A middle item's position: a Factor strictly between 0 and 1 and above the
// position of the item before it.
bool ReadPosition(TXMLItem* xmlPosition, const TColorPalette1DItem* last, unitValue& position, std::string& error,
                  std::int32_t& line, std::int32_t& column) {
  // The value arrives without a palette domain; starting from PalettePosition gives it the one
  // that excludes 0 and 1 before the text is read.
  position = PalettePosition(0);
  if (!position.FromXMLElement(xmlPosition, error, line, column)) return false;
  // The comparison is strict, so a second stop at 0.3 after one at 0.3 is refused and no interval
  // of a read chain has zero width. For the first middle item, last is the begin item.
  if (!(position.GetValue() > last->GetDPosition())) {
    error = "In Position: Value must be more than the position before it.";
    return false;
  }
  return true;
}

// Taking last by reference moves the caller's tail along, so items are added in file order without
// walking the chain. The chain owns the item from here on.
void AppendAfter(TColorPalette1DItem*& last, TColorPalette1DItem* item) {
  last->NextColorPalette1DItem = item;
  last = item;
}

// The end item at position 1 with its colour (and values) before.
TColorPalette1DItem* NewEndItem(TColor colour, const unitValue& transFactor) {
  return new TColorPalette1DItem(PalettePosition(1), colour, transFactor);
}

// The text of a middle item's position, which must read back above what the
// item before reads back as and below the next item's position, so that the
// positions still rise when the palette is read: the stored text where it
// does, else the fewest digits that give the position itself, in its own
// unit or else without one. readBack gets the position the text gives.
std::string PositionText(const unitValue& position, double below, double above, double& readBack) {
  // Parses a candidate exactly as a reader would and accepts it when it lies strictly between the
  // two bounds. readBack is set on success alone, so a refused candidate leaves it untouched.
  auto inside = [&](const std::string& text) {
    unitValue back = PalettePosition(0);
    std::string error;
    if (text.empty() || !back.FromText(text, "Position", error)) return false;
    if (!(back.GetValue() > below && back.GetValue() < above)) return false;
    readBack = back.GetValue();
    return true;
  };
  // The stored text may be rounded. If the item before reads back as 0.33 and this text gives 0.33
  // too, although the position is 0.334, inside refuses it and the exact digits are tried next.
  std::string text = position.StoredText();
  if (inside(text)) return text;
  // The first round keeps the position's own unit; the second writes the same value as a plain
  // number.
  for (const unitValue& exact : {position, PalettePosition(position.GetValue(), EHNone)}) {
    std::string digits = exact.ExactText();
    if (inside(digits)) return digits;
  }
  // No candidate fits, for example when the position itself does not lie strictly between the
  // bounds. The stored text is returned all the same, and the next item is measured against the
  // true position.
  readBack = position.GetValue();
  return text;
}

}  // namespace

// ---- Writing ------------------------------------------------------------------

TXMLComplexElement* WriteSuperColorItem(TColor colour, const unitValue& transFactor, const unitValue& superFactor,
                                        TColor anchorColour) {
  // The children must be added in this order, because ReadSuperColorItem walks them as siblings
  // and the grammar fixes the same sequence.
  auto* xmlSuperColorItem = new TXMLComplexElement("SuperColorItem");
  xmlSuperColorItem->Add(new TXMLStringElement("Color", HexOfColor(colour)));
  transFactor.WriteXMLElement("TransFactor", xmlSuperColorItem);
  xmlSuperColorItem->Add(new TXMLStringElement("SuperFactor", superFactor.StoredText()));
  xmlSuperColorItem->Add(new TXMLStringElement("SuperAnchorColor", HexOfColor(anchorColour)));
  return xmlSuperColorItem;
}

void TColorPalette1D::WriteXMLElement(TXMLComplexElement* parent) const {
  // The marker has no content; a reader takes its absence as not cyclic.
  if (Cyclic) parent->Add(new TXMLComplexElement("Cyclic"));
  double below = 0;  // the position the item before reads back as
  for (const TColorPalette1DItem* item = FirstItem.get(); item; item = item->NextColorPalette1DItem) {
    // The before side is built ahead of the branches because a stop of any kind writes it.
    TXMLComplexElement* before = WriteSuperColorItem(item->ColorBefore, item->TransFactorBefore,
                                                     item->SuperFactorBefore, item->SuperAnchorColorBefore);
    const double position = item->GetDPosition();
    // The ends are recognised by the exact values 0 and 1 and written without a Position. Their
    // after side is not written either, so what an end item holds there does not reach the file.
    if (position == 0) {
      parent->Add(Wrap("SuperColorItemBefore", before));
    } else if (position == 1) {
      parent->Add(Wrap("SuperColorItemAfter", before));
    } else {
      auto* xmlItem = new TXMLComplexElement("ColorPalette1DItem");
      // The upper bound is the next stop's true position, while the lower one is what the previous
      // text reads back as. The call takes below by value and also by reference as readBack, so it
      // is updated for the next round. With stops at 0, 0.25, 0.5 and 1 whose texts are exact, the
      // first middle item gets the bounds 0 and 0.5, the second 0.25 and 1.
      const double above = item->NextColorPalette1DItem ? item->NextColorPalette1DItem->GetDPosition() : 1;
      xmlItem->Add(new TXMLStringElement("Position", PositionText(item->Position, below, above, below)));
      xmlItem->Add(Wrap("SuperColorItemBefore", before));
      // The after side is written from the raw fields even when it is not in use, because the
      // grammar requires the element. The marker alone tells whether it counts, so switching it on
      // after a reload finds the old after values again.
      if (item->UseColorAfter) xmlItem->Add(new TXMLComplexElement("UseColorAfter"));
      xmlItem->Add(Wrap("SuperColorItemAfter",
                        WriteSuperColorItem(item->ColorAfter, item->TransFactorAfter, item->SuperFactorAfter,
                                            item->SuperAnchorColorAfter)));
      parent->Add(xmlItem);
    }
  }
}

bool TColorPalette1D::SaveToFile(const std::string& fileName) const {
  std::unique_ptr<TXMLComplexElement> root(new TXMLComplexElement("UnitColorPalette1D"));
  // The version has to agree with the grammar passed to WriteXMLFile below: ReadTokens picks the
  // 2.0 grammar for every version but 1.0.
  root->Add(new TXMLStringElement("Version", "2.0"));
  auto* xmlPalette = new TXMLComplexElement("ColorPalette1D");
  root->Add(xmlPalette);
  // The element is filled after it was added to root, so root already holds whatever has been
  // written if something stops the work halfway.
  WriteXMLElement(xmlPalette);
  std::string error;
  // The size limit is the one LoadFromFile passes to its reader, and the last argument runs the
  // text through the same ReadTokens that loading uses.
  if (WriteXMLFile(std::move(root), fileName, error, xmlSuffixUnitColorPalette1D, paletteFileMaxBytes,
                   BuildColorPalette1DFileDTD20(), ColorPaletteFileTextReads))
    return true;
  const std::string text = "Cannot save Color Palette File: " + error + ".";
  // Without a message sink, as in a run with no user interface, the message goes to stderr
  // instead.
  if (TMessageSink* sink = GetMessageSink())
    sink->ShowMessage(text, "FileError", TMessageIcon::information);
  else
    std::fprintf(stderr, "FileError: %s\n", text.c_str());
  return false;
}

// ---- Reading ------------------------------------------------------------------

bool ReadSuperColorItem(TXMLItem* xmlSuperColorItem, TColor& colour, unitValue& transFactor, unitValue& superFactor,
                        TColor& anchorColour, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (!EXPECT_XML_ELEMENT(xmlSuperColorItem, "SuperColorItem", "xmlSuperColorItem != NULL")) return false;
  TXMLItem* xmlColor = xmlSuperColorItem->GetFirstChild();
  if (!EXPECT_XML_ELEMENT(xmlColor, "Color", "xmlColor != NULL")) return false;
  unitColor readColour;
  if (!readColour.FromXMLElement(xmlColor, error, line, column)) return false;

  // Two element names are allowed at this place, so the check for one expected name does not fit
  // and both cases are tested by hand. The messages name SuperFactor because that is the one that
  // must be there.
  TXMLItem* xmlTransFactor = xmlColor->next;
  if (!xmlTransFactor) {
    GUI_ASSERT(xmlTransFactor != NULL);
    error = "Element \"SuperFactor\" is missing.";
    return false;
  }
  if (xmlTransFactor->GetElement() != "SuperFactor" && xmlTransFactor->GetElement() != "TransFactor") {
    GUI_ASSERT(xmlTransFactor->GetElement() == "SuperFactor" || xmlTransFactor->GetElement() == "TransFactor");
    error = "Element \"SuperFactor\" expected instead of \"" + xmlTransFactor->GetElement() + "\".";
    return false;
  }
  // An absent TransFactor means factor 1. In that case xmlSuperFactor stays on the element just
  // examined; otherwise it moves one sibling on.
  unitValue readTrans = PaletteTransFactor(1, EHNone);
  TXMLItem* xmlSuperFactor = xmlTransFactor;
  if (xmlTransFactor->GetElement() == "TransFactor") {
    if (!readTrans.FromXMLElement(xmlTransFactor, error, line, column)) return false;
    xmlSuperFactor = xmlTransFactor->next;
  }
  if (!EXPECT_XML_ELEMENT(xmlSuperFactor, "SuperFactor", "xmlSuperFactor != NULL")) return false;
  unitValue readSuper = PaletteSuperFactor(1);
  if (!readSuper.FromXMLElement(xmlSuperFactor, error, line, column)) return false;

  TXMLItem* xmlSuperAnchorColor = xmlSuperFactor->next;
  if (!EXPECT_XML_ELEMENT(xmlSuperAnchorColor, "SuperAnchorColor", "xmlSuperAnchorColor != NULL")) return false;
  unitColor readAnchor;
  if (!readAnchor.FromXMLElement(xmlSuperAnchorColor, error, line, column)) return false;

  // The results are handed over after the last check has passed, so a failure leaves all four of
  // the caller's values as they were.
  colour = readColour.Color;
  transFactor = readTrans;
  superFactor = readSuper;
  anchorColour = readAnchor.Color;
  return true;
}

namespace {

// The "SuperColorItem" inside a "SuperColorItemBefore" or "SuperColorItemAfter".
bool ReadWrappedSide(TXMLItem* xmlSide, TColor& colour, unitValue& transFactor, unitValue& superFactor,
                     TColor& anchorColour, std::string& error, std::int32_t& line, std::int32_t& column) {
  return ReadSuperColorItem(xmlSide->GetFirstChild(), colour, transFactor, superFactor, anchorColour, error, line,
                            column);
}

}  // namespace

bool TColorPalette1D::ReadXMLElement(TXMLItem* xmlColorPalette1D, std::string& error, std::int32_t& line,
                                     std::int32_t& column) {
  TXMLItem* xmlFirst = xmlColorPalette1D ? xmlColorPalette1D->GetFirstChild() : nullptr;
  // The first child may be either Cyclic or SuperColorItemBefore, so here it is tested for being
  // there at all and its name is looked at afterwards.
  if (!xmlFirst) {
    GUI_ASSERT(xmlFirst != NULL);
    error = "Element \"SuperColorItemBefore\" is missing.";
    return false;
  }
  const bool cyclic = xmlFirst->GetElement() == "Cyclic";

  // The begin item keeps its other fields: the new one starts as a copy.
  TChain chain(new TColorPalette1DItem(*FirstItem));
  // chain owns the items while last merely points at the tail. A copied item has no next, so the
  // new chain starts with one item, and each early return below frees what has been linked so far.
  TColorPalette1DItem* last = chain.get();

  TXMLItem* xmlSuperColorItemBefore = cyclic ? xmlFirst->next : xmlFirst;
  if (!EXPECT_XML_ELEMENT(xmlSuperColorItemBefore, "SuperColorItemBefore", "xmlSuperColorItemBefore != NULL"))
    return false;
  if (!ReadWrappedSide(xmlSuperColorItemBefore, last->ColorBefore, last->TransFactorBefore, last->SuperFactorBefore,
                       last->SuperAnchorColorBefore, error, line, column))
    return false;

  TXMLItem* xmlNext = xmlSuperColorItemBefore->next;
  // The loop stops at the first sibling with another name. xmlNext keeps that element, which then
  // has to be the SuperColorItemAfter of the end stop; with no middle items it is reached at once.
  for (; xmlNext && xmlNext->GetElement() == "ColorPalette1DItem"; xmlNext = xmlNext->next) {
    TXMLItem* xmlPosition = xmlNext->GetFirstChild();
    if (!EXPECT_XML_ELEMENT(xmlPosition, "Position", "xmlPosition")) return false;
    unitValue position;
    if (!ReadPosition(xmlPosition, last, position, error, line, column)) return false;
    // The item has its own owner until AppendAfter takes it, so a failure in one of its later
    // elements frees it along with the chain. The colour 0 is a placeholder that the before side
    // overwrites.
    auto item = std::make_unique<TColorPalette1DItem>(position, 0, PaletteTransFactor(1, EHNone));

    TXMLItem* xmlBefore = xmlPosition->next;
    if (!EXPECT_XML_ELEMENT(xmlBefore, "SuperColorItemBefore", "xmlSuperColorItemBefore != NULL")) return false;
    if (!ReadWrappedSide(xmlBefore, item->ColorBefore, item->TransFactorBefore, item->SuperFactorBefore,
                         item->SuperAnchorColorBefore, error, line, column))
      return false;
    TXMLItem* xmlAfter = xmlBefore->next;
    // When the marker is there, xmlAfter is moved on to the element behind it, so the next check
    // meets SuperColorItemAfter in both cases.
    item->UseColorAfter = IsXMLElement(xmlAfter, "UseColorAfter", xmlAfter);
    if (!EXPECT_XML_ELEMENT(xmlAfter, "SuperColorItemAfter", "xmlSuperColorItemAfter != NULL")) return false;
    item->TransFactorAfter = PaletteTransFactor(1, EHNone);
    if (!ReadWrappedSide(xmlAfter, item->ColorAfter, item->TransFactorAfter, item->SuperFactorAfter,
                         item->SuperAnchorColorAfter, error, line, column))
      return false;
    TXMLItem* xmlNone = xmlAfter->next;
    GUI_ASSERT(xmlNone == NULL);
    AppendAfter(last, item.release());
  }

  TXMLItem* xmlSuperColorItemAfter = xmlNext;
  if (!EXPECT_XML_ELEMENT(xmlSuperColorItemAfter, "SuperColorItemAfter", "xmlSuperColorItemAfter != NULL"))
    return false;
  // The end position is set here and not read. It needs no comparison with last, since the domain
  // of middle positions already keeps them below 1.
  auto end = std::unique_ptr<TColorPalette1DItem>(NewEndItem(0, PaletteTransFactor(1, EHNone)));
  if (!ReadWrappedSide(xmlSuperColorItemAfter, end->ColorBefore, end->TransFactorBefore, end->SuperFactorBefore,
                       end->SuperAnchorColorBefore, error, line, column))
    return false;
  AppendAfter(last, end.release());

  // The palette is touched from here on, when nothing can be refused any more. Releasing the chain
  // hands its items to ReplaceChain, so ChainDeleter does not free them.
  ReplaceChain(chain.release());
  Cyclic = cyclic;
  return true;
}

// Works like ReadXMLElement, with a chain built aside and swapped in at the end, but the stops
// carry bare colours. Transparency therefore gets the factor 1 for middle and end items, and the
// super values keep what the item constructor gives them.
bool TColorPalette1D::ReadXMLElementV10(TXMLItem* xmlColorPalette1D, std::string& error, std::int32_t& line,
                                        std::int32_t& column) {
  TXMLItem* xmlBeginColor = xmlColorPalette1D ? xmlColorPalette1D->GetFirstChild() : nullptr;
  if (!EXPECT_XML_ELEMENT(xmlBeginColor, "BeginColor", "xmlBeginColor != NULL")) return false;
  TChain chain(new TColorPalette1DItem(*FirstItem));
  TColorPalette1DItem* last = chain.get();
  unitColor colour;
  if (!colour.FromXMLElement(xmlBeginColor, error, line, column)) return false;
  // Just this field of the begin item's copy is replaced; its transparency and super values are
  // carried over from the current palette.
  last->ColorBefore = colour.Color;

  TXMLItem* xmlNext = xmlBeginColor->next;
  for (; xmlNext && xmlNext->GetElement() == "ColorPalette1DItem"; xmlNext = xmlNext->next) {
    TXMLItem* xmlPosition = xmlNext->GetFirstChild();
    if (!EXPECT_XML_ELEMENT(xmlPosition, "Position", "xmlPosition")) return false;
    unitValue position;
    if (!ReadPosition(xmlPosition, last, position, error, line, column)) return false;
    TXMLItem* xmlColorBefore = xmlPosition->next;
    if (!EXPECT_XML_ELEMENT(xmlColorBefore, "ColorBefore", "xmlColorBefore")) return false;
    if (!colour.FromXMLElement(xmlColorBefore, error, line, column)) return false;
    // colour is one variable reused for each element, so the before colour must go into the item
    // before ColorAfter is read into it.
    auto item = std::make_unique<TColorPalette1DItem>(position, colour.Color, PaletteTransFactor(1, EHPerc));
    TXMLItem* xmlColorAfter = xmlColorBefore->next;
    item->UseColorAfter = IsXMLElement(xmlColorAfter, "UseColorAfter", xmlColorAfter);
    if (!EXPECT_XML_ELEMENT(xmlColorAfter, "ColorAfter", "xmlColorAfter")) return false;
    if (!colour.FromXMLElement(xmlColorAfter, error, line, column)) return false;
    // The after colour is kept even without UseColorAfter; the getters then return the before side
    // instead.
    item->ColorAfter = colour.Color;
    AppendAfter(last, item.release());
  }

  TXMLItem* xmlEndColor = xmlNext;
  if (!EXPECT_XML_ELEMENT(xmlEndColor, "EndColor", "xmlEndColor")) return false;
  if (!colour.FromXMLElement(xmlEndColor, error, line, column)) return false;
  // A bare pointer is enough here because no check stands between creating the end item and
  // linking it into the chain.
  TColorPalette1DItem* end = NewEndItem(colour.Color, PaletteTransFactor(1, EHPerc));
  AppendAfter(last, end);

  ReplaceChain(chain.release());
  // Form 1.0 has no Cyclic element, so a palette that was cyclic before loses the flag.
  Cyclic = false;
  return true;
}

bool TColorPalette1D::LoadFromFile(const std::string& fileName, std::string& error) {
  std::string version;
  // The constructor fills version while it reads the head, so head has to be built before version
  // is passed on.
  TXMLToken head(fileName, version, paletteFileMaxBytes);
  return ReadTokens(head, version, error);
}

bool ColorPaletteFileTextReads(const std::string& bytes, std::string& error) {
  std::string version;
  TXMLToken head(std::string_view(bytes), version);
  // The scratch palette takes whatever the reader builds, so trying a text out changes no palette
  // in use. Its two colours are placeholders.
  TColorPalette1D scratch(false, 0, 0);
  return scratch.ReadTokens(head, version, error);
}

// version is a copy because it is overwritten further down with the text of the Version element.
bool TColorPalette1D::ReadTokens(TXMLToken& head, std::string version, std::string& error) {
  // A failure while the file or its head was read arrives here as an error token, before a grammar
  // is chosen.
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  GUI_ASSERT(version == "1.0" || version == "2.0" || version == "3.0");
  // The form is settled by the head's version before the tree is read, and both the grammar and
  // the element reader follow from it. Version 3.0 shares the path of 2.0.
  const bool form10 = version == "1.0";
  TDTDCompound* grammar = form10 ? BuildColorPalette1DFileDTD10() : BuildColorPalette1DFileDTD20();

  TXMLComplexElement container("Root");
  // The grammar checks names and order first; the element readers then walk the finished tree and
  // check the values, such as rising positions.
  if (!grammar->ReadTree(head, container, error)) return false;

  TXMLItem* root = container.GetFirstChild();
  TXMLItem* xmlVersion = root ? root->GetFirstChild() : nullptr;
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (!EXPECT_XML_ELEMENT(xmlVersion, "Version", "xmlVersion != NULL")) return false;
  // The element's own text is checked as well.
  version = xmlVersion->GetText();
  GUI_ASSERT(version == "1.0" || version == "2.0" || version == "3.0");
  TXMLItem* xmlColorPalette1D = xmlVersion->next;
  if (!EXPECT_XML_ELEMENT(xmlColorPalette1D, "ColorPalette1D", "xmlColorPalette1D != NULL")) return false;
  const bool ok = form10 ? ReadXMLElementV10(xmlColorPalette1D, error, line, column)
                         : ReadXMLElement(xmlColorPalette1D, error, line, column);
  // Columns are counted from 0 inside and shown from 1, so column 4 is reported as 5.
  if (!ok) error += " At line " + std::to_string(line) + ", column " + std::to_string(column + 1) + ".";
  return ok;
}
