/*
 * Converts colours between their number and the hexadecimal text in files.
 */
#include "foundation/Values/unitColor.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/guialg.h"

bool unitColor::FromXMLElement(TXMLItem* xmlElement, std::string& error, std::int32_t& line, std::int32_t& column) {
  if (!xmlElement) {
    GUI_ASSERT(xmlElement != NULL);
    error = "Colour element expected.";
    return false;
  }
  std::uint32_t value = 0;
  // Parsing fills a local, so Color keeps its old value on failure.
  if (!HexOfXMLElement(xmlElement, xmlElement->GetElement(), value, error, line, column)) return false;
  Color = value;
  return true;
}

std::string HexOfColor(TColor colour) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  // Runs at least once, so 0 yields a digit; 0xFF gives "FF", then padded to "0000FF".
  do {
    text.insert(text.begin(), digits[colour & 0xF]);
    colour >>= 4;
  } while (colour != 0);
  if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
  return text;
}
