// Changing the length of a range: resampling by linear interpolation (also
// reversed), by a length factor, and the envelope-driven roll-out that reads
// the range as a loop at a varying speed.
#include <cmath>

#include "sound/waveEnvelopeMap.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

Wave* Wave::Resample(std::int32_t length, bool reverse, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  WAVE_ASSERT(length > 0, "length > 0");
  HoldRange(begin, end, values);
  const std::int32_t n = std::max(length, 0);
  bool stopped = false;
  Wave* out = NewReplacingWave(this, begin, end, n, stopped);
  if (out == nullptr) return nullptr;
  const std::int32_t range = end - begin;
  // Reading 100 samples into 200 gives a step of 0.5. A length of 0 or less gives no new samples,
  // so the range is just cut out.
  double step = n > 0 ? double(range) / n : 0.0;
  double position = 0.0;
  if (reverse) {
    // Reversed reading starts at the last sample of the range: 4 samples into 4 are read at 3, 2,
    // 1, 0.
    position = range - 1;
    step = -step;
  }
  // stopped is not looked at, because this loop and the tail copy poll for themselves; after a
  // stop the wave is still returned and end still moves.
  ForWaveChunks(0, n, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    std::int16_t* o = out->data + begin;
    const double first = begin;
    for (std::int32_t k = b; k < e; ++k, position += step) o[k] = ToSample(Interpolate(s, values, first + position));
  });
  CopyReplacedTail(out, this, begin, end, n);
  end = begin + n;
  return out;
}

// Resample writes to its range arguments, so locals take the changes and the caller sees none.
Wave* Wave::ResampleToLength(std::int32_t length, bool reverse) const {
  std::int32_t begin = 0;
  std::int32_t end = values;
  return Resample(length, reverse, begin, end);
}

Wave* Wave::ChangeLength(double factor, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  if (begin == end) return CopyWave(this);
  // The distances between samples are scaled, not their count: 101 samples have 100 distances, so
  // factor 2 gives 201 samples and 0.5 gives 51.
  const double length = std::trunc((end - begin - 1) * std::abs(factor) + 1);
  // Written as a negation so that a NaN length also ends here, before the cast.
  if (!(length >= 1)) return NewWave(0);
  if (length > INT32_MAX) return nullptr;
  // The sign of factor only picks the direction: -2 doubles the length and reverses the range.
  return Resample(static_cast<std::int32_t>(length), factor < 0, begin, end);
}

Wave* Wave::ChangeLengthByFactor(double factor) const {
  std::int32_t begin = 0;
  std::int32_t end = values;
  return ChangeLength(factor, begin, end);
}

Wave* RollOutByMap(const Wave& source, TEnvelopeNumbers* map, const Wave* envelopeWave, double lengthfactor,
                   double factor, double startpos, std::int32_t& begin, std::int32_t& end) {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  const std::int32_t values = source.values;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  const std::int32_t range = end - begin;
  const double count = std::trunc(lengthfactor * range);
  const std::int32_t length = count > 0 && count <= INT32_MAX ? static_cast<std::int32_t>(count) : 0;
  WAVE_ASSERT(lengthfactor > 0, "lengthfactor > 0");
  WAVE_ASSERT(startpos >= 0, "startpos >= 0");
  WAVE_ASSERT(startpos < length, "startpos < length");
  bool stopped = false;
  Wave* out = NewReplacingWave(&source, begin, end, length, stopped);
  if (out == nullptr) return nullptr;
  // The envelope spreads over the whole output: 5 samples, range 100 and lengthfactor 2 give 4 / 2
  // / 100 = 0.02 per sample.
  const double step = length > 0 ? (envelopeWave->values - 1) / lengthfactor / range : 0.0;
  const double first = begin;
  const double loop = range;
  double v = 0.0;
  // startpos counts in loops: 0.25 with begin 1000 and range 400 starts the head at 1100.
  double head = startpos * range + begin;
  ForWaveChunks(0, length, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = source.data;
    const std::int16_t* env = envelopeWave->data;
    const std::int32_t envValues = envelopeWave->values;
    std::int16_t* o = out->data + begin;
    for (std::int32_t k = b; k < e; ++k, v += step) {
      const double level = Interpolate(env, envValues, v);
      // The head moves before it is read. Without a map, level 32767 and factor 1 move it one
      // sample; with a map, the number itself is the move and factor is unused. Negative moves run
      // backwards.
      head += map != nullptr ? map->Number(ToSample(level)) : factor * level * (1.0 / 32767);
      if (!std::isfinite(head)) head = first;
      // Back into [begin,end) by whole loops.
      if (head < first) {
        // With begin 100 and range 50, a head of 80 goes to 130.
        head += loop * std::trunc((first - head) / loop + 1);
      } else {
        head -= loop * std::trunc((head - first) / loop);
      }
      // A head exactly on end gives i = end - 1 and f = 1, which reads the loop's first sample.
      std::int32_t i = static_cast<std::int32_t>(std::clamp(head, first, double(end - 1)));
      const double f = std::clamp(head - i, 0.0, 1.0);
      // The range is a loop: its last sample is followed by its first.
      const std::int16_t next = i == end - 1 ? s[begin] : s[i + 1];
      o[k] = ToSample((1 - f) * s[i] + f * next);
    }
  });
  CopyReplacedTail(out, &source, begin, end, length);
  end = begin + length;
  return out;
}
