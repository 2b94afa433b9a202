// Points and rectangles of the factory layout in whole pixels. A rectangle
// runs from Left to Right and Top to Bottom; nothing keeps Right above Left
// (files may hold any numbers), so every user copes with empty or inverted
// rectangles.
#pragma once

#include <algorithm>
#include <cstdint>

struct TSntPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TSntPoint&) const = default;
};

struct TSntRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TSntRect&) const = default;
};

// Layout arithmetic runs in 64 bits (rectangles from files may hold any
// 32-bit numbers) and stores its results held at the 32-bit ends.
using TSntWide = std::int64_t;
inline int SaturateToInt(TSntWide v) { return static_cast<int>(std::clamp<TSntWide>(v, INT32_MIN, INT32_MAX)); }
