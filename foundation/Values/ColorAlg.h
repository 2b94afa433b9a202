// Colour helpers of the value library. Colours are 0x00BBGGRR: red in bits
// 0-7, green in 8-15, blue in 16-23.
#pragma once

#include <cstdint>

// Per byte trunc((1 - f) * byte1 + f * byte2); the top byte is 0.
std::uint32_t BlendColors(std::uint32_t colour1, std::uint32_t colour2, double f);
