// A colour read from and written to the program's files: 0x00BBGGRR (red in
// the lowest byte), as upper-case hexadecimal of at least six digits.
#pragma once

#include <cstdint>
#include <string>

class TXMLItem;

using TColor = std::uint32_t;

class unitColor {
 public:
  explicit unitColor(TColor colour = 0) : Color(colour) {}
  virtual ~unitColor() = default;

  // The element's text as a hexadecimal number; false with "In <name>:
  // Invalid Hexdecimal value: ..." when it is none. line and column become
  // the element's.
  bool FromXMLElement(TXMLItem* xmlElement, std::string& error, std::int32_t& line, std::int32_t& column);

  TColor Color;
};

// The text of a colour in files: upper-case hexadecimal, at least six digits
// (pure red is "0000FF").
std::string HexOfColor(TColor colour);
