// The sound core's sample arithmetic: truncation toward zero with 16-bit
// wrap-around (never clipping), linear interpolation that never reads outside
// the wave, and the size of the chunks between two stop polls.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/Values/SystemPi.h"  // PI, the sound core's value of pi
#include "jobs/RuntimeState.h"

// Largest number of samples between two stop polls.
inline constexpr std::int32_t waveChunk = 1000;

// Keeps the low 16 bits of an integer.
inline std::int16_t WrapSample(std::int64_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// Truncates toward zero and keeps the low 16 bits; NaN gives 0.
inline std::int16_t ToSample(double x) {
  if (x > -2147483648.0 && x < 2147483648.0) return WrapSample(static_cast<std::int32_t>(x));
  if (!(x == x) || std::isinf(x)) return 0;
  return WrapSample(static_cast<std::int64_t>(std::fmod(std::trunc(x), 65536.0)));
}

// 16-bit addition that wraps.
inline std::int16_t AddSamples(std::int16_t a, std::int16_t b) { return WrapSample(std::int32_t(a) + b); }

// Linear interpolation at x in s[0..count): i = trunc(x), f = x - i; s[i]
// when f is 0, else (1 - f)·s[i] + f·s[i+1]. Between -1 and 0 that reads s[0]
// and s[1] with a negative f. Where it would read outside the array the
// position is held inside: the last sample stands for everything behind it,
// sample 0 for everything at or before -1.
inline double Interpolate(const std::int16_t* s, std::int32_t count, double x) {
  if (count <= 0) return 0.0;
  if (count == 1 || !(x > -1.0)) return s[0];
  if (x >= count - 1) return s[count - 1];
  std::int32_t i = static_cast<std::int32_t>(x);
  double f = x - i;
  if (f == 0.0) return s[i];
  return (1.0 - f) * s[i] + f * s[i + 1];
}
