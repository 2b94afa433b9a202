/*
 * Mixes two packed colours one byte at a time, for the three low bytes.
 */
#include "foundation/Values/ColorAlg.h"

std::uint32_t BlendColors(std::uint32_t colour1, std::uint32_t colour2, double f) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double b1 = (colour1 >> shift) & 0xFF;
    const double b2 = (colour2 >> shift) & 0xFF;
    // A NaN factor gives NaN here, which the negated test below turns into 0.
    double mixed = (1 - f) * b1 + f * b2;
    // A factor outside [0, 1] must not spill into the neighbouring byte.
    if (!(mixed >= 0)) mixed = 0;
    if (mixed > 255) mixed = 255;
    result |= (static_cast<std::uint32_t>(mixed) & 0xFF) << shift;
  }
  return result;
}
