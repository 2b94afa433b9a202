// Small helpers shared by the filters and effects of Wave: the assertion box
// with the operation family's source name, reads of a source that give 0
// outside a range, envelope waves stretched over a run of output samples, and
// the value of a TEnvelope as a number.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/guialg.h"
#include "sound/samples.h"
#include "sound/waveassert.h"  // HoldRange, shared with the other wave operations

class TEnvelope;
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

// The number that a TEnvelope gives for an envelope sample (its value's double).
double EnvelopeNumber(const TEnvelope& envelope, std::int32_t sample);

// EnvelopeNumber of one envelope for one operation, keeping the number of the
// last sample (envelope waves are mostly smooth).
class EnvelopeNumbers {
 public:
  explicit EnvelopeNumbers(const TEnvelope* envelope) : envelope(envelope) {}
  double operator()(std::int32_t sample) {
    if (sample != lastSample) {
      lastSample = sample;
      lastNumber = EnvelopeNumber(*envelope, sample);
    }
    return lastNumber;
  }

 private:
  const TEnvelope* envelope;
  std::int32_t lastSample = -2147483647 - 1;
  double lastNumber = 0.0;
};

// An envelope wave stretched over `count` output samples: its position starts
// at 0 and grows by (L - 1) / (count - 1) per sample (0 for a single sample);
// reads past the last sample hold the last sample.
class EnvelopeRun {
 public:
  EnvelopeRun() = default;
  EnvelopeRun(const Wave& wave, double count);
  EnvelopeRun(const Wave& wave, double count, double stepFactor);
  // Reads the samples anew (after an allocation may have moved them).
  void Refresh(const Wave& wave);
  // The interpolated value at the current position.
  double Value() const { return Interpolate(samples, length, position); }
  void Advance() { position += step; }
  void Restart() { position = 0.0; }
  double Step() const { return step; }

 private:
  const std::int16_t* samples = nullptr;
  std::int32_t length = 0;
  double position = 0.0;
  double step = 0.0;
};

// The mapped value of an envelope value v: through the TEnvelope (of
// trunc(v)) when there is one, else by `fallback`.
template <class Fallback>
inline double MapEnvelope(const TEnvelope* envelope, double v, Fallback&& fallback) {
  if (envelope != nullptr) return EnvelopeNumber(*envelope, static_cast<std::int32_t>(v));
  return fallback(v);
}

// Tests watch the stop polls of the effects' loops through this hook: it is
// called with each chunk [begin,end) right before the stop poll. Null in the program.
inline void (*chunkPollHook)(std::int32_t begin, std::int32_t end) = nullptr;

// Calls body(chunkBegin, chunkEnd) over [begin,end) in chunks of at most 1000
// samples, polling the stop request before each. False when a stop ended it.
template <class Body>
inline bool Chunks(std::int32_t begin, std::int32_t end, Body&& body) {
  for (std::int32_t i = begin; i < end;) {
    const std::int32_t e = end - i > waveChunk ? i + waveChunk : end;
    if (chunkPollHook != nullptr) chunkPollHook(i, e);
    if (StopRequested()) return false;
    body(i, e);
    i = e;
  }
  return true;
}

// True when the double converts to an int without overflow.
inline bool FitsInt(double x) { return x > -2147483648.0 && x < 2147483648.0; }

}  // namespace effects
