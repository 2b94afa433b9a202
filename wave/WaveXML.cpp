#include "wave/WaveXMLRead.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

bool ExpectWaveXMLElement(TXMLItem* item, const char* name, const char* missingCondition, const char* nameCondition,
                          std::string& error, const char* file, int line) {
  if (item == nullptr) {
    TGuiAlg().AssertionFailed(missingCondition, file, line);
    error = std::string("Element \"") + name + "\" is missing.";
    return false;
  }
  if (item->GetElement() != name) {
    TGuiAlg().AssertionFailed(nameCondition, file, line);
    error = std::string("Element \"") + name + "\" expected instead of \"" + item->GetElement() + "\".";
    return false;
  }
  return true;
}

int WaveXMLChoice(TXMLItem* item, std::initializer_list<const char*> names, const char* condition,
                  std::string& error, const char* file, int line) {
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
  line = element->GetLine();
  column = element->GetColumn();
  // A complex element where a text belongs reads as an empty text.
  const std::string text = element->GetKind() == TXMLItem::stringElement ? element->GetText() : std::string();
  return value.FromText(text, fieldName, error);
}

bool ReadWaveXMLColor(TXMLItem* element, TColor& colour, std::string& error, std::int32_t& line,
                      std::int32_t& column) {
  std::uint32_t value = 0;
  if (!HexOfXMLElement(element, element->GetElement(), value, error, line, column)) return false;
  colour = value;
  return true;
}

bool SkipWaveXMLElement(TXMLItem*& item, const char* name) {
  if (item == nullptr || item->GetElement() != name) return false;
  item = item->next;
  return true;
}

int WavePositionOfNumber(double number) {
  const int position = TruncToInt(number);
  return position < 0 ? 0 : position;
}
