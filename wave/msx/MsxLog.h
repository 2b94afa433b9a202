// The diagnostic waves of the cassette decoder: each stage fills its log
// from where it stopped last through the end of what it just decided, with a
// value that tells what it decided. Fills never reach outside the wave.
#pragma once

#include <cstdint>

class Wave;

// A log wave with the next sample to fill.
class MsxLog {
 public:
  explicit MsxLog(Wave* wave) : wave(wave) {}
  // Fills [next, through] with value (through held inside the wave) and moves
  // next behind it; nothing when through lies before next.
  void FillThrough(int through, std::int16_t value);

 private:
  Wave* wave;
  int next = 0;
};
