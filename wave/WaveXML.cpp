/*
 * Reads and writes the small pieces from which larger XML elements are put together. Reading works
 * with a cursor on a list of siblings: the functions that take the item by reference move it to
 * the next sibling only after success, so after a failure it still points to the element that
 * stopped the read. A caller therefore chains them in document order and stops at the first false.
 * When the list is used up, the cursor is null, which the end check accepts.
 */
#include "wave/WaveXML.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

// The list of names is complete only when none matched, which is when the message needs it. With
// the names A and B and an element C it reads: One of the elements A, B expected instead of "C".
// The assertion reports the caller's file and line.
int WaveXMLChoice(TXMLItem* item, std::initializer_list<const char*> names, const char* condition, std::string& error,
                  const char* file, int line) {
  int index = 0;
  std::string list;
  for (const char* name : names) {
    if (item != nullptr && item->GetElement() == name) return index;
    list += (index == 0 ? "" : ", ") + std::string(name);
    ++index;
  }
  TGuiAlg().AssertionFailed(condition, file, line);
  error = "One of the elements " + list + " expected";
  error += item != nullptr ? " instead of \"" + item->GetElement() + "\"." : ".";
  return -1;
}

bool ReadWaveXMLValue(TXMLItem* element, unitValue& value, const std::string& fieldName, std::string& error,
                      std::int32_t& line, std::int32_t& column) {
  return FieldValueOfXMLElement(element, value, fieldName, error, line, column);
}

// The element must not be null. The number goes into a local first, so colour keeps its old value
// when the text does not parse.
bool ReadWaveXMLColor(TXMLItem* element, TColor& colour, std::string& error, std::int32_t& line, std::int32_t& column) {
  std::uint32_t value = 0;
  if (!HexOfXMLElement(element, element->GetElement(), value, error, line, column)) return false;
  colour = value;
  return true;
}

// A null item counts as no match, so an optional element may be the last of its list.
bool SkipWaveXMLElement(TXMLItem*& item, const char* name) {
  if (item == nullptr || item->GetElement() != name) return false;
  item = item->next;
  return true;
}

// Only the lower bound is enforced here; the upper one rests on TruncToInt. 41.9 gives 41, and
// -3.2 becomes -3 and then 0.
int WavePositionOfNumber(double number) {
  const int position = TruncToInt(number);
  return position < 0 ? 0 : position;
}

// The name check comes first because the colour reader dereferences item. That check is not given
// line and column, so they keep their earlier values when it fails.
bool ReadWaveXMLColorAt(TXMLItem*& item, const char* name, const char* condition, TColor& colour, std::string& error,
                        std::int32_t& line, std::int32_t& column) {
  if (!ExpectXMLElement(item, name, condition, condition, __FILE__, __LINE__, error)) return false;
  if (!ReadWaveXMLColor(item, colour, error, line, column)) return false;
  item = item->next;
  return true;
}

void StoreWaveXMLPosition(TXMLItem* item, std::int32_t& line, std::int32_t& column) {
  if (item == nullptr) return;
  line = item->GetLine();
  column = item->GetColumn();
}

void AddWaveXMLFlag(TXMLComplexElement* parent, const char* name) { parent->Add(new TXMLComplexElement(name)); }

void AddWaveXMLColor(TXMLComplexElement* parent, const char* name, TColor colour) {
  parent->Add(new TXMLStringElement(name, HexOfColor(colour)));
}

// The names must stand in the same order as in the list used for reading, and there must be at
// least one. With two names, member 1 gives the second, while member 2 asserts and gives the
// first.
const char* WaveXMLChoiceName(std::uint8_t member, std::initializer_list<const char*> names, const char* condition) {
  if (member < names.size()) return names.begin()[member];
  TGuiAlg().AssertionFailed(condition, __FILE__, __LINE__);
  return names.begin()[0];
}

bool ReadWaveXMLValueAt(TXMLItem*& item, const char* name, const std::string& fieldName, unitValue& value,
                        std::string& error, std::int32_t& line, std::int32_t& column) {
  if (!ExpectXMLElement(item, name, "xmlUnitProps != NULL", "xmlUnitProps != NULL", __FILE__, __LINE__, error))
    return false;
  if (!ReadWaveXMLValue(item, value, fieldName, error, line, column)) return false;
  item = item->next;
  return true;
}

bool ReadWaveXMLChoiceAt(TXMLItem*& item, std::initializer_list<const char*> names, const char* condition,
                         std::uint8_t& member, std::string& error, std::int32_t& line, std::int32_t& column) {
  // Stored before the choice is checked, so that a wrong element can be located too.
  StoreWaveXMLPosition(item, line, column);
  const int index = WaveXMLChoice(item, names, condition, error, __FILE__, __LINE__);
  // Both member and item are still unchanged here.
  if (index < 0) return false;
  member = static_cast<std::uint8_t>(index);
  item = item->next;
  return true;
}

bool ExpectWaveXMLEnd(TXMLItem* item, std::string& error) {
  if (item == nullptr) return true;
  TGuiAlg().AssertionFailed("xmlFinish == NULL", __FILE__, __LINE__);
  error = "Element \"" + item->GetElement() + "\" was not expected.";
  return false;
}
