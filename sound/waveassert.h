// Range checks of wave operations: the non-fatal assertion box with the
// operation's own condition text, after which the operation goes on.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/guialg.h"

// The box names the source file "wave": every operation of the class reports
// under that one name, whichever of its files holds it.
#define WAVE_ASSERT(cond, text)                                       \
  do {                                                                \
    if (!(cond)) TGuiAlg().AssertionFailed(text, "wave", __LINE__);   \
  } while (0)

// The five checks of a range [begin,end) of a wave of `values` samples, the
// box naming `line`: "begin < end" for an operation on a range that must not
// be empty, else "begin <= end".
enum class TWaveRange { nonEmpty, mayBeEmpty };
template <class Begin, class End, class Values>
void AssertWaveRange(Begin begin, End end, Values values, TWaveRange rule, int line) {
  const auto check = [line](bool holds, const char* text) {
    if (!holds) TGuiAlg().AssertionFailed(text, "wave", line);
  };
  check(begin >= 0, "begin >= 0");
  check(end >= 0, "end >= 0");
  check(begin <= values, "begin <= values");
  check(end <= values, "end <= values");
  if (rule == TWaveRange::nonEmpty) {
    check(begin < end, "begin < end");
  } else {
    check(begin <= end, "begin <= end");
  }
}

// The checks at the line where they are written.
#define WAVE_ASSERT_RANGE(begin, end, values) AssertWaveRange(begin, end, values, TWaveRange::mayBeEmpty, __LINE__)
// The same with "begin < end": the level, mix, range and shift operations.
#define WAVE_ASSERT_RANGE_STRICT(begin, end, values) \
  AssertWaveRange(begin, end, values, TWaveRange::nonEmpty, __LINE__)

// After the checks the operation goes on with its range held inside [0,values],
// so that it never reads or writes outside the wave.
inline void HoldRange(std::int32_t& begin, std::int32_t& end, std::int32_t values) {
  begin = std::clamp(begin, 0, std::max(values, 0));
  end = std::clamp(end, begin, std::max(values, 0));
}
