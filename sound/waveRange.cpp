// Cutting and assembling ranges of a wave: extract (plain, scaled, by an
// envelope wave), delete, replace, append and rotate.
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

// The end is resolved before the checks, because a caller may pass -1 for it, as MonoMix does. The
// range is held inside the wave before the size is taken, so end - begin cannot be negative.
Wave* Wave::Extract(std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(end - begin);
  if (out == nullptr) return nullptr;
  CopySamples(out, 0, this, begin, end - begin);
  return out;
}

Wave* Wave::ExtractScaled(double factor, std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(end - begin);
  if (out == nullptr) return nullptr;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    std::int16_t* o = out->data;
    // The chunks count in source positions, so begin is subtracted for the output: with begin 100,
    // s[100] goes to o[0].
    for (std::int32_t i = b; i < e; ++i) o[i - begin] = ToSample(factor * s[i]);
  });
  return out;
}

Wave* Wave::ExtractByEnvelope(double factor, const Wave* envelopeWave, std::int32_t begin, std::int32_t end) const {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(end - begin);
  if (out == nullptr) return nullptr;
  // 32767 / factor is the envelope sample that stands for factor 1; a factor
  // of 0 silences.
  const double divisor = 32767 / factor;
  const double step = StretchStep(envelopeWave->values, end - begin);
  // The envelope position is kept outside the lambda and runs on from chunk to chunk.
  double v = 0.0;
  ForWaveChunks(0, end - begin, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data + begin;
    const std::int16_t* env = envelopeWave->data;
    const std::int32_t n = envelopeWave->values;
    std::int16_t* o = out->data;
    for (std::int32_t k = b; k < e; ++k, v += step)
      o[k] = factor == 0.0 ? 0 : ToSample(Interpolate(env, n, v) * s[k] / divisor);
  });
  return out;
}

// Closes the gap by copying the tail straight behind the head: deleting [3,5) from 10 samples
// leaves 8, with old sample 5 at place 3.
Wave* Wave::Delete(std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(values - (end - begin));
  if (out == nullptr) return nullptr;
  CopySamples(out, 0, this, 0, begin);
  CopySamples(out, begin, this, end, values - end);
  return out;
}

Wave* Wave::Replace(const Wave* other, std::int32_t begin, std::int32_t end) const {
  if (StopRequested() || other == nullptr) return nullptr;
  ResolveEnd(end, values);
  // Unlike the strict check in Delete, this one lets the range be empty; other is then inserted at
  // begin and nothing is removed.
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  bool stopped = false;
  Wave* out = NewReplacingWave(this, begin, end, other->values, stopped);
  if (out == nullptr) return nullptr;
  CopySamples(out, begin, other, 0, other->values);
  CopyReplacedTail(out, this, begin, end, other->values);
  return out;
}

Wave* Wave::Append(const Wave* other) const {
  if (other == nullptr) return nullptr;
  // The sum is made in 64 bits, since two long waves together can exceed an int32.
  Wave* out = NewResultWave(std::int64_t(values) + other->values);
  if (out == nullptr) return nullptr;
  CopySamples(out, 0, this, 0, values);
  CopySamples(out, values, other, 0, other->values);
  return out;
}

// Only [begin,end) is rotated; the samples around it are copied to the same places.
Wave* Wave::Rotate(std::int32_t leftShift, std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  WAVE_ASSERT(leftShift >= 0, "leftShift >= 0");
  WAVE_ASSERT(leftShift <= values, "leftShift <= values");
  HoldRange(begin, end, values);
  Wave* out = NewResultWave(values);
  if (out == nullptr) return nullptr;
  const std::int32_t length = end - begin;
  // A shift beyond the range goes round it again; a negative one rotates right.
  const std::int32_t shift = length > 0 ? ((leftShift % length) + length) % length : 0;
  CopySamples(out, 0, this, 0, begin);
  // The range is written as two pieces in swapped order: ABCDE with shift 2 becomes CDE, then AB.
  // A leftShift of 7 in a range of 5 also gives shift 2, and -1 gives 4, which is one place to the
  // right.
  CopySamples(out, begin, this, begin + shift, length - shift);
  CopySamples(out, begin + length - shift, this, begin, shift);
  CopySamples(out, end, this, end, values - end);
  return out;
}
