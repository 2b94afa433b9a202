/*
 * Numbers are cut into bytes by shifts and sent through Byte, highest first; bits above the
 * written width are dropped without an error.
 */
#include "music/MidiByteOutput.h"

#include <algorithm>

int VariableLengthSize(std::uint32_t value) {
  // Starting at 1 gives the value 0 its one byte.
  int groups = 1;
  while (groups < 4 && (value >> (7 * groups)) != 0) ++groups;
  return groups;
}

void TMidiByteOutput::Bits16(std::uint32_t v) {
  Byte(static_cast<std::uint8_t>(v >> 8));
  Byte(static_cast<std::uint8_t>(v));
}

void TMidiByteOutput::Bits24(std::uint32_t v) {
  Byte(static_cast<std::uint8_t>(v >> 16));
  Bits16(v);
}

void TMidiByteOutput::Bits32(std::uint32_t v) {
  Bits16(v >> 16);
  Bits16(v);
}

void TMidiByteOutput::VariableLength(std::uint32_t v) {
  // 200 has two groups: 1 goes out as 0x81, then 72 as 0x48.
  for (int group = VariableLengthSize(v) - 1; group >= 0; --group) {
    const auto bits = static_cast<std::uint8_t>((v >> (7 * group)) & 0x7F);
    Byte(group > 0 ? static_cast<std::uint8_t>(bits | 0x80) : bits);
  }
}

void TMidiByteOutput::Text(const std::string& text) {
  // The length must fit its single byte, so longer text is cut.
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  Byte(static_cast<std::uint8_t>(n));
  Bytes.append(text, 0, n);
}
