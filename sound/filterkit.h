// Small helpers shared by the filters and effects of Wave: the assertion box
// with the operation family's source name, reads of a source that give 0
// outside a range and envelope waves stretched over a run of output samples.
// The chunk loop with its stop poll (ForWaveChunks) and the envelope numbers
// (TEnvelopeNumbers) are the wave operations' own.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/guialg.h"
#include "sound/envelopeNumbers.h"
#include "sound/samples.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"  // HoldRange, shared with the other wave operations

class Wave;

// The non-fatal assertion box naming `source` ("filter" or "wave"); the work goes on.
#define EFFECT_ASSERT(source, cond, text)                           \
  do {                                                              \
    if (!(cond)) TGuiAlg().AssertionFailed(text, source, __LINE__); \
  } while (0)

#define EFFECT_ASSERT_RANGE(source, begin, end, values, lastCheck) \
  do {                                                            \
    EFFECT_ASSERT(source, (begin) <= (values), "begin <= values"); \
    EFFECT_ASSERT(source, (begin) >= 0, "begin >= 0");             \
    EFFECT_ASSERT(source, (end) <= (values), "end <= values");     \
    EFFECT_ASSERT(source, (end) >= 0, "end >= 0");                 \
    EFFECT_ASSERT(source, lastCheck, #lastCheck);                  \
  } while (0)

namespace effects {

// The source at x by linear interpolation, 0 outside [lo, hi]; never reads
// outside [lo, hi] (lo <= hi are sample indices of s).
inline double ReadInside(const std::int16_t* s, std::int32_t lo, std::int32_t hi, double x) {
  if (!(x >= lo) || x > hi) return 0.0;
  std::int32_t i = static_cast<std::int32_t>(x);
  double f = x - i;
  if (f == 0.0) return s[i];
  return (1.0 - f) * s[i] + f * s[i + 1];
}

// An envelope wave stretched over `count` output samples: its position starts
// at 0 and grows by (L - 1) / (count - 1) per sample (0 for a single sample);
// reads past the last sample hold the last sample.
class EnvelopeRun {
 public:
  EnvelopeRun() = default;
  EnvelopeRun(const Wave& wave, double count);
  EnvelopeRun(const Wave& wave, double count, double stepFactor);
  // The interpolated value at the current position.
  double Value() const { return Interpolate(samples, length, position); }
  void Advance() { position += step; }
  void Restart() { position = 0.0; }

 private:
  const std::int16_t* samples = nullptr;
  std::int32_t length = 0;
  double position = 0.0;
  double step = 0.0;
};

}  // namespace effects
