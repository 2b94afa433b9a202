// The ear balance of Wave: what one ear hears of a mono wave whose source
// lies in a direction (-1 fully left .. +1 fully right), by a volume, a
// low-pass filter and a time difference between the ears; the direction is a
// constant or comes per sample from a direction wave.
#include <cmath>
#include <limits>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;
using effects::ReadInside;

namespace {
// The largest delay between the ears is 2 / 3400 seconds, with 1 / 3400 held
// as the constant 0.000294117647 (a hair below 1 / 3400: a delay that would
// come out a whole number of samples stays just below it).
constexpr double earDistance = 0.000294117647;
// Points 0 to 149 span the directions -1 to +1, so straight ahead lies at 74.5, between two
// points.
constexpr std::int32_t curveLength = 150;

// The added length trunc(|d| + 1) of a delay, or -1 when it does not fit.
std::int32_t AddedLength(double d, std::int32_t values) {
  // The sign of d does not matter: 3.2 and -3.2 both give 4, so both ears get results of the same
  // length.
  const double n = std::trunc(std::fabs(d) + 1);
  // Put as a negated comparison so that a NaN delay is refused as well. The limit keeps values
  // plus the added length within 32 bits.
  if (!(n <= std::numeric_limits<std::int32_t>::max() - double(values))) return -1;
  return static_cast<std::int32_t>(n);
}
}  // namespace

Wave* Wave::Balance(double angle, std::uint8_t ear, std::uint8_t timeDiff, std::uint8_t volumeDiff,
                    std::uint8_t filterDiff, std::int32_t sampleFreq) const {
  if (StopRequested()) return nullptr;
  // Mirrors the direction for ear 1, so that everything below is written for the other ear alone.
  if (ear == 1) angle = -angle;
  double p = 1.0;
  // Falls in a straight line from 1 at angle -1 through 0.5 ahead to 0 at +1. For ear 1 and a
  // direction of 0.5 the angle is now -0.5 and p is 0.75.
  if (volumeDiff) p = (1 - angle) * 0.5;
  if (StopRequested()) return nullptr;
  if (!timeDiff && !volumeDiff && !filterDiff) return CopyWave(this);
  if (!timeDiff) {
    if (volumeDiff) return ChangeVolume(p, 0, -1);
    return BalanceFilterDiff(angle, sampleFreq);
  }
  // With a time difference the filter runs first and the volume factor is applied in balDiffTime.
  // The filtered wave is only an intermediate and is deleted here once the result is made.
  Wave* filtered = nullptr;
  if (filterDiff) {
    filtered = BalanceFilterDiff(angle, sampleFreq);
    if (filtered == nullptr) return nullptr;
  }
  const Wave* forDiff = filtered != nullptr ? filtered : this;
  WaveCreator = "forDiff->balDiffTime(ST, angle, waveFreq, volumeFactor);";
  Wave* result = forDiff->balDiffTime(angle, sampleFreq, p);
  WaveCreator = "NAA forDiff->balDiffTime(ST, angle, waveFreq, volumeFactor);";
  delete filtered;
  return result;
}

Wave* Wave::balDiffTime(double angle, std::int32_t waveFreq, double volumeFactor) const {
  if (StopRequested()) return nullptr;
  // The delay in samples, following the sine of the direction. At 34000 samples per second and
  // angle 1 it is just below 20, so 20 samples are added.
  const double d = std::sin(angle * PI * 0.5) * waveFreq * earDistance * 2;
  const std::int32_t added = AddedLength(d, values);
  if (added < 0) return nullptr;
  Wave* result = NewWave(values + added);
  if (result == nullptr) return nullptr;
  const std::int16_t* src = data;
  std::int16_t* out = result->data;
  const std::int32_t last = values - 1;
  ForWaveChunks(0, result->values, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k) {
      // Only the ear turned away from the source is delayed, reading at k - d, which may lie
      // between two samples. With a negative d the source is copied in place and the added tail
      // filled with 0.
      if (d >= 0) {
        out[k] = ToSample(ReadInside(src, 0, last, k - d) * volumeFactor);
      } else {
        out[k] = k < values ? ToSample(src[k] * volumeFactor) : 0;
      }
    }
  });
  return result;
}

Wave* Wave::BalanceFilterDiff(double angle, std::int32_t sampleFreq) const {
  if (StopRequested()) return nullptr;
  Wave* curve = NewWave(curveLength);
  if (curve == nullptr) return nullptr;
  curve->FillCutOffCurve(sampleFreq);
  // A stop asked for while the curve was being filled must still free it.
  if (StopRequested()) {
    delete curve;
    return nullptr;
  }
  // Directions beyond -1 .. +1 read the ends of the curve.
  double position = (curveLength - 1) * (angle * 0.5 + 0.5);
  // The negated test also sends a NaN position to 0, so the lookup gets a position within the
  // curve.
  if (!(position >= 0)) position = 0;
  if (position > curveLength - 1) position = curveLength - 1;
  const std::int16_t v = ToSample(Interpolate(curve->data, curve->values, position));
  delete curve;
  const double f = LogFreqScale(v);
  // The filter is given the ratio of the sample rate to f, not f itself.
  return FilterLow(sampleFreq / f, 0.4, 1, 1, 0, -1);
}

Wave* Wave::BalanceByEnvelope(const Wave* directionWave, std::uint8_t ear, std::uint8_t timeDiff,
                              std::uint8_t volumeDiff, std::uint8_t filterDiff, std::int32_t sampleFreq) const {
  if (directionWave == nullptr || StopRequested()) return nullptr;
  if (!timeDiff && !volumeDiff && !filterDiff) return CopyWave(this);
  // Holds the latest intermediate wave, owned here until it is returned or replaced; null means
  // that the source itself is still the input.
  Wave* step = nullptr;
  if (volumeDiff) {
    Wave* volumeWave = directionWave->BalanceVolumeWave(ear);
    if (volumeWave == nullptr) return nullptr;
    step = ChangeVolumeByWave(volumeWave, 0, -1);
    delete volumeWave;
    if (step == nullptr) return nullptr;
  }
  if (filterDiff) {
    // The filter takes the source; a volume result is dropped.
    Wave* cutOff = directionWave->BalanceCutOffWave(ear, sampleFreq);
    // Freed before cutOff is checked, so that the failing path does not leak it.
    delete step;
    step = nullptr;
    if (cutOff == nullptr) return nullptr;
    step = FilterLowByEnvelope(nullptr, cutOff, 0.4, 1, 1, sampleFreq, 0, -1);
    delete cutOff;
    if (step == nullptr) return nullptr;
  }
  if (!timeDiff) return step;
  const Wave* forDiff = step != nullptr ? step : this;
  Wave* result = forDiff->balDiffTimeByEnvelope(directionWave, ear, sampleFreq);
  delete step;
  return result;
}

Wave* Wave::BalanceVolumeWave(std::uint8_t ear) const {
  if (StopRequested()) return nullptr;
  Wave* result = NewWave(values);
  if (result == nullptr) return nullptr;
  const double sign = ear == 1 ? 1.0 : -1.0;
  ForWaveChunks(0, values, [&](std::int32_t b, std::int32_t e) {
    // The per-sample form of (1 - angle) / 2. For the ear that is not 1, a direction of -32767
    // gives about full scale, 0 gives 16383 and 32767 about 0.
    for (std::int32_t k = b; k < e; ++k) result->data[k] = ToSample(16383 + sign * (data[k] / 2.0));
  });
  return result;
}

Wave* Wave::BalanceCutOffWave(std::uint8_t ear, std::int32_t sampleFreq) const {
  if (StopRequested()) return nullptr;
  // This object is the direction wave. For ear 1 its sign is turned first, as Balance turns the
  // angle, so one curve serves both ears.
  Wave* negated = nullptr;
  if (ear == 1) {
    negated = ChangeVolume(-1, 0, -1);
    if (negated == nullptr) return nullptr;
  }
  Wave* curve = NewWave(curveLength);
  if (curve == nullptr) {
    delete negated;
    return nullptr;
  }
  curve->FillCutOffCurve(sampleFreq);
  const Wave* direction = negated != nullptr ? negated : this;
  Wave* result = direction->Distort(curve, 0, -1);
  delete curve;
  delete negated;
  return result;
}

Wave* Wave::balDiffTimeByEnvelope(const Wave* directionWave, std::uint8_t ear, std::int32_t sampleFreq) const {
  if (directionWave == nullptr || StopRequested()) return nullptr;
  // The largest shift to either side of straight ahead, in samples. At 44100 it is about 12.97, so
  // c is 13 and the result is 26 samples longer than the source.
  const double b = sampleFreq / 3400.0;
  const double c = std::trunc(b + 1);
  // c is still a double here, so doubling it cannot overflow before the comparison. A NaN fails
  // the first test.
  if (!(c >= 0) || 2 * c > std::numeric_limits<std::int32_t>::max() - double(values)) return nullptr;
  const std::int32_t count = values + 2 * static_cast<std::int32_t>(c);
  Wave* result = NewWave(count);
  if (result == nullptr) return nullptr;
  const std::int16_t* src = data;
  std::int16_t* out = result->data;
  const std::int32_t last = values - 1;
  // A direction wave without samples stands for straight ahead.
  const bool ahead = directionWave->values == 0;
  EnvelopeRun direction;
  if (!ahead) direction = EnvelopeRun(*directionWave, count);
  const double sign = ear == 1 ? 1.0 : -1.0;
  ForWaveChunks(0, count, [&](std::int32_t cb, std::int32_t ce) {
    for (std::int32_t k = cb; k < ce; ++k) {
      const double h = ahead ? 0.0 : direction.Value();
      // The run moves on by one for each output sample and is shared by all chunks, so the chunks
      // have to be worked through in order.
      direction.Advance();
      // The fixed delay c keeps the varying shift from reading ahead of k. At 44100 the whole
      // delay runs from about 0.03 to 25.97 samples, with 13 for straight ahead; here it is linear
      // in the direction, without the sine of balDiffTime.
      out[k] = ToSample(ReadInside(src, 0, last, k - c + sign * (h * b / 32767)));
    }
  });
  return result;
}
