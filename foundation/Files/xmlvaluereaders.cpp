/*
 * Turns the text of parsed elements into typed values and reports where in the file each one
 * stood. The readers for a fixed kind prepare the value's kind, and where needed its domain, and
 * then share one path that records the element's place and parses its text. Placement reading
 * walks sibling elements along that path, stopping at the first failure.
 */
#include "foundation/Files/xmlvaluereaders.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

bool ValueOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                       std::int32_t& column) {
  // A missing element fails here with line and column left as the caller had them.
  if (!element) {
    TGuiAlg().AssertionFailed("this", __FILE__, __LINE__);
    error = "Element missing.";
    return false;
  }
  // The place is stored before parsing, so a failed parse still tells where the text stood.
  line = element->GetLine();
  column = element->GetColumn();
  return value.FromText(element->GetText(), element->GetElement(), error);
}

bool FieldValueOfXMLElement(TXMLItem* element, unitValue& value, const std::string& fieldName, std::string& error,
                            std::int32_t& line, std::int32_t& column) {
  line = element->GetLine();
  column = element->GetColumn();
  static const std::string none;
  // The kind is tested first because the downcast is valid only for a string element; whether an
  // empty text is acceptable is left to the parse.
  const std::string& text =
      element->GetKind() == TXMLItem::stringElement ? static_cast<TXMLStringElement*>(element)->Text() : none;
  return value.FromText(text, fieldName, error);
}

bool IntegerOfXMLElement(TXMLItem* element, std::int32_t& value, std::string& error, std::int32_t& line,
                         std::int32_t& column) {
  unitValue number(GHDInteger, 0.0, EHNone, VDAllValues);
  // Leaving here on failure keeps the caller's number unchanged.
  if (!ValueOfXMLElement(element, number, error, line, column)) return false;
  value = TruncToInt(number.GetValue());
  return true;
}

bool PositiveIntegerOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                                 std::int32_t& column) {
  value.SetValueKind(GHDInteger);
  value.SetDomain(VDPositive);
  return ValueOfXMLElement(element, value, error, line, column);
}

bool TimeOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                      std::int32_t& column) {
  value.SetValueKind(GHDTime);
  return ValueOfXMLElement(element, value, error, line, column);
}

bool PositiveTimeOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                              std::int32_t& column) {
  value.SetValueKind(GHDTime);
  value.SetDomain(VDPositive);
  return ValueOfXMLElement(element, value, error, line, column);
}

bool FactorOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                        std::int32_t& column) {
  value.SetValueKind(GHDFactor);
  return ValueOfXMLElement(element, value, error, line, column);
}

// The values array needs room for one entry per name. Entries are stored as they are read, so a
// failure leaves the earlier ones overwritten: with names A, B, C and siblings A, B, D, the first
// two are filled, the error is "Element C expected." and the place is D's. Siblings after the last
// name are not looked at.
bool ReadPlacementElements(TXMLItem* first, std::initializer_list<const char*> names, int* values, std::string& error,
                           std::int32_t& line, std::int32_t& column) {
  TXMLItem* item = first;
  int i = 0;
  for (const char* name : names) {
    if (item == nullptr || item->GetElement() != name) {
      error = std::string("Element ") + name + " expected.";
      // When the siblings run out there is no element to point at, so the place becomes 0, 0.
      line = item != nullptr ? item->GetLine() : 0;
      column = item != nullptr ? item->GetColumn() : 0;
      return false;
    }
    std::int32_t value = 0;
    if (!IntegerOfXMLElement(item, value, error, line, column)) return false;
    values[i++] = value;
    item = item->next;
  }
  return true;
}
