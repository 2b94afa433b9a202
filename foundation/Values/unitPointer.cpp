/*
 * Formats an address as bracketed hexadecimal, taking digits from the lowest four bits up; address
 * zero gives "[00000000]".
 */
#include "foundation/Values/unitPointer.h"

#include <cstdint>

std::string unitPointer::ToText() const {
  static const char digits[] = "0123456789ABCDEF";
  std::uintptr_t p = reinterpret_cast<std::uintptr_t>(Pointer);
  std::string text;
  do {
    text.insert(text.begin(), digits[p & 0xF]);
    p >>= 4;
  } while (p != 0);
  if (text.size() < 8) text.insert(0, 8 - text.size(), '0');
  return "[" + text + "]";
}
