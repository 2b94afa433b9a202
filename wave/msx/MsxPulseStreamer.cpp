#include "wave/msx/MsxPulseStreamer.h"

#include <algorithm>

#include "foundation/guialg.h"
#include "sound/wave.h"
#include "wave/msx/MsxLog.h"

namespace {

// A log that cannot hold a sample for every analysed sample is left alone.
Wave* UsableLog(Wave* log, int count) {
  if (log == nullptr) return nullptr;
  GUI_ASSERT(log->values >= count);
  return log->values >= count ? log : nullptr;
}

// The first sample after from at which the level switches, or count: a high
// level switches below low, a low level above high; equal values do not switch.
inline int NextSwitch(const std::int16_t* s, int from, int count, bool levelHigh, std::int16_t high, std::int16_t low) {
  int j = from + 1;
  if (levelHigh) {
    while (j < count && s[j] >= low) ++j;
  } else {
    while (j < count && s[j] <= high) ++j;
  }
  return j;
}

}  // namespace

MsxPulseStreamer::MsxPulseStreamer(const Wave* wave, std::int16_t high, std::int16_t low, Wave* pulseLog,
                                   Wave* pulseTimes)
    : wave(wave),
      count(wave != nullptr ? wave->values : 0),
      high(high),
      low(low),
      pulseLog(UsableLog(pulseLog, count)),
      times(UsableLog(pulseTimes, count)) {}

template <bool full>
MsxPulse MsxPulseStreamer::NextPulse() {
  const int start = position;
  if (start >= count) return {start, 0};
  // The samples are read anew on every call: a box or a dialog between two
  // pulses lets the pool move them.
  const std::int16_t* s = wave->data;
  int j = start;
  bool switched = false;
  for (;;) {
    j = NextSwitch(s, j, count, level != 0, high, low);
    if (j >= count) break;
    level ^= 1;
    if (!full || level == fullLevel) {
      switched = true;
      break;
    }
  }
  // The ramp: 0 at the start, then the slope times the samples stepped, up to
  // and including the switching sample (the next pulse starts there with 0).
  const int last = switched ? j : count - 1;
  const std::uint32_t slope = full ? MsxRampSlope : 0u - static_cast<std::uint32_t>(MsxRampSlope);
  if (pulseLog != nullptr) {
    std::int16_t* log = pulseLog->data;
    log[start] = 0;
    for (int k = start + 1; k <= last; ++k) {
      log[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(slope * static_cast<std::uint32_t>(k - start)));
    }
  }
  const int n = last - start;
  if (!switched) {
    position = last;  // every further call answers length 0
    return {start, n};
  }
  times.FillThrough(start,
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(slope * static_cast<std::uint32_t>(n))));
  position = j;  // consecutive pulses join without a gap
  return {start, n};
}

MsxPulse MsxPulseStreamer::NextHalfPulse() { return NextPulse<false>(); }

MsxPulse MsxPulseStreamer::NextFullPulse() { return NextPulse<true>(); }

void MsxPulseStreamer::Restart(int newPosition) {
  position = std::clamp(newPosition, 0, count > 0 ? count - 1 : 0);
  level ^= 1;
  fullLevel = level;
}
