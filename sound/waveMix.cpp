// Adding and mixing other waves into a wave: in place at a position, with a
// factor, cyclic; into new waves aligned, stretched or weighted.
#include <cmath>
#include <memory>

#include "sound/waveLoop.h"
#include "sound/waveassert.h"

namespace {

// Adds other's sample j to sample offset + j of w as far as both reach; a
// negative offset skips other's first -offset samples. factor null: 16-bit
// integer addition; otherwise trunc(s + factor * o).
void AddPlaced(Wave& w, const Wave& other, std::int64_t offset, const double* factor) {
  if (&other == &w && offset != 0) {
    // Added onto itself: read the samples as they were, not as this loop changes them.
    std::unique_ptr<Wave> copy(CopyWave(&w));
    if (copy != nullptr) AddPlaced(w, *copy, offset, factor);
    return;
  }
  const std::int64_t first = std::max<std::int64_t>(0, -offset);
  const std::int64_t last = std::min<std::int64_t>(other.values, std::int64_t(w.values) - offset);
  ForWaveChunks(first, last, [&](std::int32_t b, std::int32_t e) {
    std::int16_t* s = w.data;
    const std::int16_t* o = other.data;
    if (factor == nullptr) {
      for (std::int32_t j = b; j < e; ++j) s[offset + j] = AddSamples(s[offset + j], o[j]);
    } else {
      const double f = *factor;
      for (std::int32_t j = b; j < e; ++j) s[offset + j] = ToSample(s[offset + j] + f * o[j]);
    }
  });
}

// out = trunc(factorThis * s + factorOther * o) over [begin,end) of a copy;
// other's samples behind its end count as 0.
Wave* MixWeightedBody(const Wave& w, double factorThis, const Wave& other, double factorOther, std::int32_t begin,
                      std::int32_t end) {
  Wave* out = NewResultWave(w.values);
  if (out == nullptr) return nullptr;
  CopySamples(out, 0, &w, 0, begin);
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = w.data;
    const std::int16_t* o = other.data;
    std::int16_t* r = out->data;
    const std::int32_t both = std::clamp(other.values, b, e);
    if (std::abs(factorThis) + std::abs(factorOther) < safeSampleFactor) {
      for (std::int32_t i = b; i < both; ++i) r[i] = ToSampleInRange(factorThis * s[i] + factorOther * o[i]);
    } else {
      for (std::int32_t i = b; i < both; ++i) r[i] = ToSample(factorThis * s[i] + factorOther * o[i]);
    }
    for (std::int32_t i = both; i < e; ++i) r[i] = ToSample(factorThis * s[i]);
  });
  CopySamples(out, end, &w, end, w.values - end);
  return out;
}

}  // namespace

void Wave::Add(const Wave* other, std::int32_t at) {
  if (StopRequested() || other == nullptr) return;
  WAVE_ASSERT(values != 0, "values != 0");
  AddPlaced(*this, *other, at, nullptr);
}

void Wave::AddAt(const Wave* other, std::int32_t index, double factor) {
  if (StopRequested() || other == nullptr) return;
  WAVE_ASSERT(values != 0, "values != 0");
  if (factor == 0.0) return;
  AddPlaced(*this, *other, index, factor == 1.0 ? nullptr : &factor);
}

void Wave::AddAtRelative(const Wave* other, std::int32_t position, std::int32_t alignOffset) {
  if (StopRequested() || other == nullptr) return;
  WAVE_ASSERT(values != 0, "values != 0");
  AddPlaced(*this, *other, std::int64_t(position) - alignOffset, nullptr);
}

void Wave::AddAtRelativeFactor(const Wave* other, std::int32_t position, std::int32_t alignOffset, double factor) {
  if (StopRequested() || other == nullptr) return;
  WAVE_ASSERT(values != 0, "values != 0");
  AddPlaced(*this, *other, std::int64_t(position) - alignOffset, &factor);
}

void Wave::AddCyclic(const Wave* other, std::int32_t after) {
  if (StopRequested() || other == nullptr) return;
  WAVE_ASSERT(values != 0, "values != 0");
  WAVE_ASSERT(after < values, "after < values");
  if (values <= 0) return;
  if (other == this) {
    // Added onto itself: read the samples as they were, not as this loop changes them.
    std::unique_ptr<Wave> copy(CopyWave(this));
    if (copy != nullptr) AddCyclic(copy.get(), after);
    return;
  }
  std::int32_t k = ((after % values) + values) % values;
  ForWaveChunks(0, other->values, [&](std::int32_t b, std::int32_t e) {
    std::int16_t* s = data;
    const std::int16_t* o = other->data;
    for (std::int32_t j = b; j < e; ++j) {
      s[k] = AddSamples(s[k], o[j]);
      if (++k == values) k = 0;
    }
  });
}

Wave* Wave::MixAlignBegin(const Wave* other, std::int32_t offset, std::int32_t length, bool fromEnd) const {
  if (StopRequested() || other == nullptr) return nullptr;
  std::int32_t start = 0;
  if (length == -1) {
    length = other->values;
  } else {
    length = std::clamp(length, 0, other->values);
    if (fromEnd) start = other->values - length;
  }
  const std::int64_t before = offset < 0 ? -std::int64_t(offset) : 0;
  const std::int64_t after = std::max<std::int64_t>(0, std::int64_t(offset) + length - values);
  Wave* out = NewResultWave(before + values + after);
  if (out == nullptr) return nullptr;
  ZeroSamples(out, 0, before);
  CopySamples(out, before, this, 0, values);
  ZeroSamples(out, before + values, after);
  const std::int64_t at = offset + before;
  ForWaveChunks(0, length, [&](std::int32_t b, std::int32_t e) {
    std::int16_t* r = out->data + at;
    const std::int16_t* o = other->data + start;
    for (std::int32_t j = b; j < e; ++j) r[j] = AddSamples(r[j], o[j]);
  });
  return out;
}

Wave* Wave::MixAlignEnd(const Wave* other, std::int32_t position, std::int32_t length, bool fromEnd) const {
  if (StopRequested() || other == nullptr) return nullptr;
  const std::int32_t used = length == -1 ? other->values : std::clamp(length, 0, other->values);
  return MixAlignBegin(other, position - used, length, fromEnd);
}

Wave* Wave::MixStretch(const Wave* other, std::int32_t begin, std::int32_t end) const {
  if (other == nullptr) return nullptr;
  bool stopped = false;
  Wave* out = NewRangeCopy(*this, begin, end, stopped);
  if (out == nullptr) return nullptr;
  // The step divides by the range's length plus one, so other's last sample is
  // never quite reached.
  const double step = other->values > 0 ? (other->values - 1) / (double(end - begin) + 1.0) : 0.0;
  double v = 0.0;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    const std::int16_t* o = other->data;
    const std::int32_t n = other->values;
    std::int16_t* r = out->data;
    for (std::int32_t i = b; i < e; ++i, v += step) r[i] = ToSample(Interpolate(o, n, v) + s[i]);
  });
  CopySamples(out, end, this, end, values - end);
  return out;
}

Wave* Wave::MixWeighted(double factorThis, const Wave* daar, double factorOther, std::int32_t begin,
                        std::int32_t end) const {
  if (StopRequested() || daar == nullptr) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= 0, "end >= 0");
  WAVE_ASSERT(begin <= end, "begin <= end");
  WAVE_ASSERT(end <= values, "end <= values");
  WAVE_ASSERT(values == daar->values, "values == daar->values");
  HoldRange(begin, end, values);
  return MixWeightedBody(*this, factorThis, *daar, factorOther, begin, end);
}

Wave* Wave::MonoMix(const Wave* other) const {
  if (StopRequested() || other == nullptr) return nullptr;
  WAVE_ASSERT(values == other->values, "values == other->values");
  if (values != other->values) return MixWeighted(0.5, other, 0.5, 0, -1);
  // Half of each sample summed and truncated toward zero is exactly the
  // integer mean, which runs several times faster on long sounds.
  Wave* out = NewResultWave(values);
  if (out == nullptr) return nullptr;
  ForWaveChunks(0, values, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    const std::int16_t* o = other->data;
    std::int16_t* r = out->data;
    for (std::int32_t i = b; i < e; ++i) r[i] = static_cast<std::int16_t>((s[i] + o[i]) / 2);
  });
  return out;
}
