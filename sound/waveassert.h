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

// The five checks of a range [begin,end) of a wave of `values` samples.
#define WAVE_ASSERT_RANGE(begin, end, values)                \
  do {                                                       \
    WAVE_ASSERT((begin) >= 0, "begin >= 0");                 \
    WAVE_ASSERT((end) >= 0, "end >= 0");                     \
    WAVE_ASSERT((begin) <= (values), "begin <= values");     \
    WAVE_ASSERT((end) <= (values), "end <= values");         \
    WAVE_ASSERT((begin) <= (end), "begin <= end");           \
  } while (0)

// The same five with "begin < end": the level, mix, range and shift operations.
#define WAVE_ASSERT_RANGE_STRICT(begin, end, values)         \
  do {                                                       \
    WAVE_ASSERT((begin) >= 0, "begin >= 0");                 \
    WAVE_ASSERT((end) >= 0, "end >= 0");                     \
    WAVE_ASSERT((begin) <= (values), "begin <= values");     \
    WAVE_ASSERT((end) <= (values), "end <= values");         \
    WAVE_ASSERT((begin) < (end), "begin < end");             \
  } while (0)

// After the checks the operation goes on with its range held inside [0,values],
// so that it never reads or writes outside the wave.
inline void HoldRange(std::int32_t& begin, std::int32_t& end, std::int32_t values) {
  begin = std::clamp(begin, 0, std::max(values, 0));
  end = std::clamp(end, begin, std::max(values, 0));
}
