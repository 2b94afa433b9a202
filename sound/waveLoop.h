// Shared plumbing of the wave operations and the effects: chunked sample
// loops with the stop poll, the layout of replacing operations and the stretched reading of
// envelope waves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sound/samples.h"
#include "sound/wave.h"
#include "sound/waveassert.h"

// Called right before every stop poll of the sample loops (wave operations
// and effects) with the number of samples that the poll lets through (at most
// 1000). The program leaves it null; tests use it to watch the polls and to
// request a stop at a given poll.
extern void (*WavePollHook)(std::int32_t samples);

// The stop poll of the sample loops before handling `samples` more samples.
inline bool WaveStopRequested(std::int32_t samples) {
  if (WavePollHook != nullptr) WavePollHook(samples);
  return StopRequested();
}

// Calls body(chunkBegin, chunkEnd) over [begin,end) in chunks of at most 1000
// samples with a stop poll before each chunk. False when a stop ended it.
// The body reads the waves' data pointers itself, inside the chunk.
template <class Body>
inline bool ForWaveChunks(std::int64_t begin, std::int64_t end, Body&& body) {
  for (std::int64_t i = begin; i < end;) {
    const std::int64_t e = end - i > waveChunk ? i + waveChunk : end;
    if (WaveStopRequested(static_cast<std::int32_t>(e - i))) return false;
    body(static_cast<std::int32_t>(i), static_cast<std::int32_t>(e));
    i = e;
  }
  return true;
}

// For loops that do not run in straight chunks (blocks, heads that jump):
// Stop(n) before handling n more samples (n <= 1000) polls whenever 1000
// samples have passed since the last poll.
class TWaveStopPoll {
 public:
  bool Stop(std::int32_t n = 1) {
    if (sincePoll + n > waveChunk) {
      sincePoll = 0;
      if (WaveStopRequested(n)) return true;
    }
    sincePoll += n;
    return false;
  }

 private:
  std::int32_t sincePoll = waveChunk;  // the first call polls
};

// ToSample for values known to lie strictly inside the 32-bit range: the same
// result without the overflow checks, so that sample loops vectorise.
inline std::int16_t ToSampleInRange(double x) { return WrapSample(static_cast<std::int32_t>(x)); }

// Below this factor a product with a sample stays inside the 32-bit range.
inline constexpr double safeSampleFactor = 65535.0;

// An end of -1 stands for the sample count.
inline void ResolveEnd(std::int32_t& end, std::int32_t values) {
  if (end == -1) end = values;
}

// A new wave of count samples; null on a stop, when the pool has no room or
// when the count does not fit a wave.
inline Wave* NewResultWave(std::int64_t count) {
  if (count < 0 || count > INT32_MAX) return nullptr;
  return NewWave(static_cast<std::int32_t>(count));
}

// Copies count samples of from (starting at fromIndex) into to (starting at
// toIndex) in chunks; false on a stop.
inline bool CopySamples(Wave* to, std::int64_t toIndex, const Wave* from, std::int64_t fromIndex,
                        std::int64_t count) {
  return ForWaveChunks(0, count, [&](std::int32_t b, std::int32_t e) {
    std::memcpy(to->data + toIndex + b, from->data + fromIndex + b, static_cast<std::size_t>(e - b) * 2);
  });
}

// The opening of an operation that writes [begin,end) of a new copy of
// source: null on a stop; else an end of -1 stands for the sample count, the
// range is checked and held inside the wave, and a new wave of source's length
// (null when it cannot be made) gets source's samples before begin; stopped
// tells whether a stop ended that copy. The range's assertion box names the
// caller's line: the default argument is taken where the call is written.
inline Wave* NewRangeCopy(const Wave& source, std::int32_t& begin, std::int32_t& end, bool& stopped,
                          TWaveRange rule = TWaveRange::nonEmpty, int line = __builtin_LINE()) {
  stopped = false;
  if (StopRequested()) return nullptr;
  const std::int32_t values = source.values;
  ResolveEnd(end, values);
  AssertWaveRange(begin, end, values, rule, line);
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(values);
  if (out == nullptr) return nullptr;
  stopped = !CopySamples(out, 0, &source, 0, begin);
  return out;
}

// Sets count samples of to from toIndex on to 0, in chunks; false on a stop.
inline bool ZeroSamples(Wave* to, std::int64_t toIndex, std::int64_t count) {
  return ForWaveChunks(0, count, [&](std::int32_t b, std::int32_t e) {
    std::memset(to->data + toIndex + b, 0, static_cast<std::size_t>(e - b) * 2);
  });
}

// The result of a replacing operation: [0,begin) of the source, n new samples
// (left for the caller) and [end,values) of the source. The head is copied
// here; null when the wave cannot be made or a stop ended the head.
inline Wave* NewReplacingWave(const Wave* source, std::int32_t begin, std::int32_t end, std::int64_t n,
                              bool& stopped) {
  stopped = false;
  Wave* out = NewResultWave(std::int64_t(source->values) - (end - begin) + n);
  if (out == nullptr) return nullptr;
  stopped = !CopySamples(out, 0, source, 0, begin);
  return out;
}

// Copies the tail [end,values) of the source behind the n new samples.
inline bool CopyReplacedTail(Wave* out, const Wave* source, std::int32_t begin, std::int32_t end,
                             std::int64_t n) {
  return CopySamples(out, begin + n, source, end, std::int64_t(source->values) - end);
}

// Step of an envelope wave of envValues samples stretched over m positions:
// (envValues - 1) / (m - 1), and 0 where that would divide by zero.
inline double StretchStep(std::int32_t envValues, double m) {
  if (envValues <= 0 || !(m > 1.0)) return 0.0;
  return (envValues - 1) / (m - 1.0);
}
