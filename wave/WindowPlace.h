// Where the commands that make wave windows out of other ones (split, merge,
// the cassette decoder) place them: a window's bounds as its four edges, and
// the place of a new window as left, top, width and height.
#pragma once

// Right = left + width, Bottom = top + height (one beyond the last pixel).
struct TWindowBounds {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

struct TWindowPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TWindowPlace&) const = default;
};
