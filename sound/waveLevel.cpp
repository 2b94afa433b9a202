// Level operations of Wave: volume by a factor, by an envelope wave or an
// envelope, and distortion through a transfer curve.
#include <cmath>

#include "sound/waveEnvelopeMap.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

namespace {
// o[i] = factor * s[i] over [b,e); s and o may be the same array.
void ScaleSamples(const std::int16_t* s, std::int16_t* o, double factor, std::int32_t b, std::int32_t e) {
  // Below the limit a product is at most 65535 * 32768 = 2147450880 in size, just inside 32 bits.
  // A NaN factor fails the comparison and takes the checked branch.
  if (std::abs(factor) < safeSampleFactor) {
    for (std::int32_t i = b; i < e; ++i) o[i] = ToSampleInRange(factor * s[i]);
  } else {
    for (std::int32_t i = b; i < e; ++i) o[i] = ToSample(factor * s[i]);
  }
}
}  // namespace

Wave* Wave::ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const {
  bool stopped = false;
  // NewRangeCopy resolves and holds this function's own begin and end, and the lines below rely on
  // those corrected values.
  Wave* out = NewRangeCopy(*this, begin, end, stopped);
  if (out == nullptr) return nullptr;
  // The loop polls again, so stopped need not be tested; a stop leaves the returned wave partly
  // filled.
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) { ScaleSamples(data, out->data, factor, b, e); });
  CopySamples(out, end, this, end, values - end);
  return out;
}

void Wave::ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end) {
  if (StopRequested()) return;
  ResolveEnd(end, values);
  // An empty range is left alone before the strict check. As end is already resolved, a begin at
  // the sample count with an end of -1 counts as empty too.
  if (begin == end) return;
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  // Source and target are the same array, so after a stop the chunks already handled stay scaled
  // and the rest keeps its old level.
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) { ScaleSamples(data, data, factor, b, e); });
}

Wave* ChangeVolumeByMap(const Wave& source, TEnvelopeNumbers* map, const Wave* envelopeWave, std::int32_t begin,
                        std::int32_t end) {
  if (envelopeWave == nullptr) return nullptr;
  bool stopped = false;
  Wave* out = NewRangeCopy(source, begin, end, stopped);
  if (out == nullptr) return nullptr;
  const std::int32_t values = source.values;
  // The envelope's first sample falls on begin and its last on end - 1, whatever its length.
  const double step = StretchStep(envelopeWave->values, end - begin);
  double v = 0.0;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = source.data;
    const std::int16_t* env = envelopeWave->data;
    const std::int32_t envValues = envelopeWave->values;
    std::int16_t* o = out->data;
    for (std::int32_t i = b; i < e; ++i, v += step) {
      const double level = Interpolate(env, envValues, v);
      if (map == nullptr) {
        // Level 32767 keeps the sample, 16384 about halves it, and a negative level also flips its
        // sign.
        o[i] = ToSample(level * s[i] * (1.0 / 32767));
      } else {
        // The mapped number is the factor itself: 2 doubles the sample.
        o[i] = ToSample(map->Number(ToSample(level)) * s[i]);
      }
    }
  });
  CopySamples(out, end, &source, end, values - end);
  return out;
}

Wave* Wave::ChangeVolumeByWave(const Wave* envelopeWave, std::int32_t begin, std::int32_t end) const {
  return ChangeVolumeByMap(*this, nullptr, envelopeWave, begin, end);
}

Wave* Wave::Distort(const Wave* distortWave, std::int32_t begin, std::int32_t end) const {
  if (distortWave == nullptr) return nullptr;
  bool stopped = false;
  Wave* out = NewRangeCopy(*this, begin, end, stopped);
  if (out == nullptr) return nullptr;
  // The curve spans the sample range from lowest to highest: with 257 curve samples, a sample of 0
  // reads position 0.5 * 256 = 128.
  const double last = distortWave->values - 1;
  // The && chain skips all later work after a stop in the head, the loop or the tail, and the
  // unfinished wave is then deleted, so the caller gets a complete result or null.
  const bool done = !stopped &&
                    ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
                      const std::int16_t* s = data;
                      const std::int16_t* curve = distortWave->data;
                      const std::int32_t n = distortWave->values;
                      std::int16_t* o = out->data;
                      for (std::int32_t i = b; i < e; ++i)
                        o[i] = ToSample(Interpolate(curve, n, (s[i] / 65535.0 + 0.5) * last));
                    }) &&
                    CopySamples(out, end, this, end, values - end);
  if (!done) {
    delete out;
    return nullptr;
  }
  return out;
}
