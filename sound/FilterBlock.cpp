// The block filters of Wave: a running mean over a block of samples whose
// length is constant or read per sample from an envelope wave; the result is
// longer than the source and the caller's end moves with it.
#include <cmath>
#include <limits>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;
using effects::ReadInside;

namespace {
const char source[] = "filter";

// The length of a result of `values` samples and `added` more; false when it
// does not fit a wave.
bool ResultLength(std::int32_t values, double added, std::int32_t& length) {
  const double total = double(values) + added;
  if (!(total >= 0) || total > std::numeric_limits<std::int32_t>::max()) return false;
  length = static_cast<std::int32_t>(total);
  return true;
}
}  // namespace

Wave* Wave::BlockFilter(double blockTime, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  EFFECT_ASSERT_RANGE(source, begin, end, values, begin < end);
  std::int32_t b = begin, e = end;
  HoldRange(b, e, values);
  const double x = std::isfinite(blockTime) ? blockTime : 0.0;
  const double n = std::fabs(std::trunc(x)) + 1;
  std::int32_t length = 0;
  if (!ResultLength(values, n, length)) return nullptr;
  const std::int32_t added = length - values;
  Wave* result = NewWave(length);
  if (result == nullptr) return nullptr;
  result->CopyFrom(this, 0, b, 0);
  const std::int16_t* src = data;
  std::int16_t* out = result->data;
  double f = x > 0 ? double(b) - added : double(b);
  double s = 0.0;
  const bool done = ForWaveChunks(b, e + added, [&](std::int32_t cb, std::int32_t ce) {
    for (std::int32_t p = cb; p < ce; ++p) {
      if (x == 0) {
        // A block of no samples: each sample stands alone.
        s = ReadInside(src, b, e - 1, f);
      } else {
        const double o = ReadInside(src, b, e - 1, f + x);
        const double q = ReadInside(src, b, e - 1, f);
        s = s + o / x - q / x;
      }
      out[p] = ToSample(s * 0.5);
      f = f + 1;
    }
  });
  if (!done) return result;
  result->CopyFrom(this, e, values, e + added);
  begin = b;
  end = e + added;
  return result;
}

Wave* Wave::BlockFilterByEnvelope(double blockTime, const TEnvelope* envelope, const Wave* envelopeWave,
                                  std::int32_t sampleFreq, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  if (end == -1) end = values;
  EFFECT_ASSERT_RANGE(source, begin, end, values, begin < end);
  std::int32_t b = begin, e = end;
  HoldRange(b, e, values);
  const double x = std::isfinite(blockTime) ? blockTime : 0.0;
  // The largest block fixes the added length, whatever the sign of blockTime.
  const double n = std::trunc(std::fabs(x) + 1);
  std::int32_t length = 0;
  if (!ResultLength(values, 2 * n, length)) return nullptr;
  const std::int32_t added = (length - values) / 2;
  Wave* result = NewWave(length);
  if (result == nullptr) return nullptr;
  result->CopyFrom(this, 0, b, 0);
  const std::int16_t* src = data;
  std::int16_t* out = result->data;
  const bool silent = envelopeWave->values == 0;  // no envelope: block length 0
  EnvelopeRun run;
  if (!silent) run = EnvelopeRun(*envelopeWave, e - b);
  TEnvelopeNumbers numbers(envelope);
  double i = double(b) - added;
  double s = 0.0;
  const bool done = ForWaveChunks(b, e + 2 * added, [&](std::int32_t cb, std::int32_t ce) {
    for (std::int32_t p = cb; p < ce; ++p) {
      double m = 0.0;
      if (!silent) {
        const double v = run.Value();
        m = envelope != nullptr ? numbers.Number(static_cast<std::int32_t>(v)) * sampleFreq
                                : x * v / 32767;
        run.Advance();
      }
      if (m > 1 || m < -1) {
        s = s + ReadInside(src, b, e - 1, i + m) / m - ReadInside(src, b, e - 1, i) / m;
      } else {
        s = ReadInside(src, b, e - 1, i);
      }
      out[p] = ToSample(s * 0.5);
      i = i + 1;
    }
  });
  if (!done) return result;
  result->CopyFrom(this, e, values, e + 2 * added);
  begin = b;
  end = e + 2 * added;
  return result;
}
