/*
 * Turns a factory value into its XML element and back, and tells whether two values come out the
 * same once written. Writing and both comparisons start from one reduction of a value to the
 * strings of its element, so a change there affects files and table keys alike. Creating an
 * element does not test the number, so the check for writable values has to run before it. Reading
 * settles the kind first, because the kind decides how the first child is read, and sets the unit
 * last.
 */
#include "foundation/Values/SountoryValueXML.h"

#include <cmath>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/SountoryValueDTD.h"
#include "foundation/guialg.h"

std::string SountoryDoubleText(double x) { return FormatGeneral(x, 15); }

bool IsWritableSountoryValue(const TSountoryValue& value) {
  // Only the numbers of number kinds are read back (an Empty value's is not).
  return InternalStoreOfValueKind(value.GetValueKind()) != internalStoreDouble || std::isfinite(value.GetValue());
}

const char* const UnwritableNumberText = " holds a number that is infinite or not a number.";

namespace {

// What the element of a value holds: a text ("String") or a number's digits
// ("Double"), then the XML names of its kind and unit.
struct TWrittenValue {
  bool isText = false;
  std::string content;
  std::string kind;
  std::string unit;
  // Compares all four members, which is the whole test behind WrittenAlike.
  bool operator==(const TWrittenValue&) const = default;
};

TWrittenValue WrittenValue(const TSountoryValue& value) {
  const TInternalStore store = InternalStoreOfValueKind(value.GetValueKind());
  // A wave name is written in a "String" element like a text, and only the kind name tells them
  // apart. An Empty value takes the other branch and is written with a "Double".
  const bool isText = store == internalStoreString || store == internalStoreWave;
  return {isText, isText ? value.GetText() : SountoryDoubleText(value.GetValue()),
          ValueKindXMLName(value.GetValueKind()), UnitXMLName(value.GetUnit())};
}

}  // namespace

TXMLComplexElement* CreateSountoryValueElement(const TSountoryValue& value, const std::string& elementName,
                                               TXMLComplexElement* tree) {
  // The element and its children must come from the same source: all from the tree's memory, or
  // all from new. The add helper below therefore makes the same choice again.
  auto* element = tree ? tree->NewComplex(elementName) : new TXMLComplexElement(elementName);
  auto add = [element, tree](const char* name, std::string text, TXMLTextForm form = TXMLTextForm::lines) {
    element->Add(tree ? element->NewText(name, std::move(text), form)
                      : new TXMLStringElement(name, std::move(text), form));
  };
  TWrittenValue written = WrittenValue(value);
  // A text keeps its bytes: line breaks of either form and control characters.
  if (written.isText)
    add("String", std::move(written.content), valueStringTextForm);
  else
    add("Double", std::move(written.content));
  add("ValueType", std::move(written.kind));
  add("UnitKind", std::move(written.unit));
  return element;
}

bool WrittenAlike(const TSountoryValue& a, const TSountoryValue& b) { return WrittenValue(a) == WrittenValue(b); }

bool WrittenAsOneKey(const TSountoryValue& a, const TSountoryValue& b) {
  // Testing a is enough: if only b is a wave, the kinds differ and the test below fails.
  if (InternalStoreOfValueKind(a.GetValueKind()) == internalStoreWave) return false;
  const TWrittenValue x = WrittenValue(a);
  const TWrittenValue y = WrittenValue(b);
  if (x.kind != y.kind) return false;
  // A zero is one key whatever its sign: every field shows both as "0", and
  // values compare them equal.
  if (!x.isText && a.GetValue() == 0 && b.GetValue() == 0) return true;
  // The digits decide, not the stored numbers: 0.1 + 0.2 and 0.3 differ in memory, but both give
  // "0.3" at 15 digits and are one key.
  return x.content == y.content;
}

bool ReadValueTypeXml(const std::string& version, TXMLItem* xmlValueType, int& kind, std::int32_t& line,
                      std::int32_t& column, std::string& error) {
  const std::string text = xmlValueType->GetText();
  // Handled before the name lookup. Line and column are not set here, so they keep the position
  // the caller put in them.
  if (version == "9.0" && (text == "PlaceInWindow" || text == "Angle")) {
    kind = GHDFactor;
    return true;
  }
  // Set before the lookup, so that a failure points at this element and not at the one around it.
  line = xmlValueType->GetLine();
  column = xmlValueType->GetColumn();
  kind = IndexOfValueKindXMLName(text);
  if (kind < 0) {
    error = "ValueType \"" + text + "\" does not exists.";
    return false;
  }
  return true;
}

bool ReadUnitKindXml(TXMLItem* xmlUnitKind, int& unit, std::int32_t& line, std::int32_t& column,
                     std::string& error) {
  const std::string text = xmlUnitKind->GetText();
  line = xmlUnitKind->GetLine();
  column = xmlUnitKind->GetColumn();
  unit = IndexOfUnitXMLName(text);
  if (unit < 0) {
    error = "UnitKind \"" + text + "\" does not exists.";
    return false;
  }
  return true;
}

namespace {

// A text element read as a text: elements of the wrong class (which a tree
// that its grammar validated never holds) read as the empty text.
std::string TextOf(TXMLItem* item) {
  return item && item->GetKind() == TXMLItem::stringElement ? item->GetText() : std::string();
}

}  // namespace

std::unique_ptr<TSountoryValue> ReadSountoryValueElement(TXMLItem* element, const std::string& version,
                                                         std::int32_t& line, std::int32_t& column,
                                                         std::string& errorText) {
  if (!element || element->GetKind() != TXMLItem::complexElement) {
    GUI_ASSERT(element != NULL);
    errorText = "Value element expected.";
    return nullptr;
  }
  line = element->GetLine();
  column = element->GetColumn();
  TXMLItem* xmlFirst = element->GetFirstChild();
  // A wave name stands alone without ValueType and UnitKind, so this form must be recognised
  // before those two are demanded. The kind is fixed as GHDWave.
  if (xmlFirst && xmlFirst->GetElement() == "NameSound")
    return std::make_unique<TSountoryValue>(TextOf(xmlFirst), GHDWave);

  // The children are taken by position, and the names and classes of the second and third are
  // checked below. The first is judged later, once the kind is known.
  TXMLItem* xmlValueType = xmlFirst ? xmlFirst->next : nullptr;
  TXMLItem* xmlUnitKind = xmlValueType ? xmlValueType->next : nullptr;
  if (!xmlFirst || !xmlValueType || !xmlUnitKind || xmlValueType->GetElement() != "ValueType" ||
      xmlUnitKind->GetElement() != "UnitKind" || xmlValueType->GetKind() != TXMLItem::stringElement ||
      xmlUnitKind->GetKind() != TXMLItem::stringElement) {
    GUI_ASSERT(xmlUnitKind);
    errorText = "In " + element->GetElement() + ": expected a Double or String, ValueType and UnitKind.";
    return nullptr;
  }

  int kind = 0;
  if (!ReadValueTypeXml(version, xmlValueType, kind, line, column, errorText)) return nullptr;

  std::unique_ptr<TSountoryValue> value;
  switch (InternalStoreOfValueKind(kind)) {
    case internalStoreDouble: {
      if (xmlFirst->GetElement() != "Double" || xmlFirst->GetKind() != TXMLItem::stringElement) {
        line = xmlFirst->GetLine();
        column = xmlFirst->GetColumn();
        errorText = "In " + element->GetElement() + ": a value of type " + ValueKindXMLName(kind) +
                    " needs a Double element.";
        return nullptr;
      }
      // Serves only to parse the digits: its number is taken over, while its Factor kind gives way
      // to the kind read from the file.
      unitValue number(GHDFactor);
      if (!number.FromXMLElement(xmlFirst, errorText, line, column)) return nullptr;
      value = std::make_unique<TSountoryValue>(number.GetValue(), static_cast<TValueKind>(kind));
      break;
    }
    case internalStoreString:
    case internalStoreWave:
      // Only a "String" child supplies text here; a first child of another name gives an empty
      // text, whereas a number kind insists on its "Double".
      value = std::make_unique<TSountoryValue>(
          xmlFirst->GetElement() == "String" ? TextOf(xmlFirst) : std::string(), static_cast<TValueKind>(kind));
      break;
    case internalStoreNone:
      // The number written with an Empty value is not read.
      value = std::make_unique<TSountoryValue>();
      break;
  }

  int unit = 0;
  if (!ReadUnitKindXml(xmlUnitKind, unit, line, column, errorText)) return nullptr;
  // The unit can be set only now, since the switch above creates the value. If the unit cannot be
  // read, the value is freed on return.
  value->SetUnit(static_cast<TUnitKind>(unit));
  return value;
}
