// The byte output of the MIDI writer: big-endian numbers, variable-length
// quantities and short texts appended to a buffer in memory, which the writer
// puts into the file only once the whole file is complete.
#pragma once

#include <cstdint>
#include <string>

// Largest value a variable-length quantity of four groups holds: 2^28 - 1.
constexpr std::uint32_t midiMaxVariableLength = 0x0FFFFFFF;

// Number of 7-bit groups (1 to 4) of the value's variable-length form; a value
// above 2^28 - 1 would lose its higher bits.
int VariableLengthSize(std::uint32_t value);

class TMidiByteOutput {
 public:
  void Byte(std::uint8_t b) { Bytes.push_back(static_cast<char>(b)); }
  void Bits16(std::uint32_t v);
  void Bits24(std::uint32_t v);
  void Bits32(std::uint32_t v);
  // Most significant group first, bit 7 set on all but the last byte.
  void VariableLength(std::uint32_t v);
  // The length in one byte, then the characters.
  void Text(const std::string& text);

  std::string Bytes;
};
