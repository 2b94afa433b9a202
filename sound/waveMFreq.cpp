// The multi-frequency generator (a sum of partials read from one period of a
// form) and the conversion of an envelope wave between two envelopes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Values/NumericAlg.h"
#include "sound/Envelope.h"
#include "sound/wave.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

namespace {

// Linear interpolation that is 0 outside [0, count - 1] (and for NaN).
double InterpolateOrZero(const std::int16_t* s, std::int32_t count, double x) {
  // The test is negated so that NaN, which fails both comparisons, also returns 0.
  if (!(x >= 0.0 && x <= count - 1)) return 0.0;
  const std::int32_t i = static_cast<std::int32_t>(x);
  const double f = x - i;
  // At x = count - 1 the fraction is 0, and returning here keeps s[i + 1] from being read past the
  // end. With count 4, x = 2.5 blends s[2] and s[3] equally, while x = 3 gives s[3].
  if (f == 0.0) return s[i];
  return (1.0 - f) * s[i] + f * s[i + 1];
}

}  // namespace

// Builds a new wave from the samples before begin, length generated samples and the samples from
// end on. On success end comes back as the end of the generated part.
Wave* Wave::InsertMFreqWithForm(std::int32_t length, const Wave* form, std::int32_t freqCount, const double* volumes,
                                const double* periods, const double* phases, const double* volumeFactors,
                                std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || form == nullptr) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT(freqCount > 0, "freqCount > 0");
  WAVE_ASSERT(length >= 0, "length >= 0");
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= 0, "end >= 0");
  WAVE_ASSERT(begin <= end, "begin <= end");
  WAVE_ASSERT(end <= values, "end <= values");
  WAVE_ASSERT(begin <= values, "begin <= values");
  // After the boxes the work goes on inside the wave.
  HoldRange(begin, end, values);
  length = std::max(length, 0);
  const std::size_t partials = freqCount > 0 ? static_cast<std::size_t>(freqCount) : 0;

  // With 100 samples, replacing [20,50) by 10 new ones gives 80.
  Wave* result = NewWave(values - (end - begin) + length);
  if (result == nullptr) return nullptr;
  result->CopyFrom(this, 0, begin, 0);

  const std::int32_t sourceLength = form->values;
  WAVE_ASSERT(sourceLength > 0, "sourceLength > 0");
  // This running state lives outside the chunk lambda, so the next chunk carries on where the
  // previous one ended and the caller's arrays stay unchanged.
  std::vector<double> volume(partials), position(partials), step(partials);
  for (std::size_t j = 0; j < partials; ++j) {
    volume[j] = volumes[j];
    // A phase is a fraction of the form, a period a number of output samples: in a form of 1000
    // samples, phase 0.25 starts at 250 and period 100 steps by 10.
    position[j] = sourceLength * phases[j];
    step[j] = sourceLength / periods[j];
  }
  // A form of one sample has no range to wrap into: its positions run on and read 0.
  const bool wrap = sourceLength > 1;
  const double wrapEnd = sourceLength - 1;

  std::int16_t* out = result->data;
  const std::int16_t* src = form->data;
  ForWaveChunks(begin, begin + length, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) {
      std::int16_t sample = 0;
      for (std::size_t j = 0; j < partials; ++j) {
        const double g = InterpolateOrZero(src, sourceLength, position[j]);
        // The sum becomes a 16-bit sample again after each partial, so the order of the partials
        // can affect the result.
        sample = ToSample(g * volume[j] + sample);
        volume[j] = volume[j] * volumeFactors[j];
        position[j] = position[j] + step[j];
        if (wrap) position[j] = WrapIntoRange(position[j], 0, wrapEnd);
      }
      out[i] = sample;
    }
  });
  result->CopyFrom(this, end, values, begin + length);
  // This must follow the tail copy, which still needs the old end.
  end = begin + length;
  return result;
}

Wave* Wave::InsertMFreq(std::int32_t length, std::int32_t freqCount, const double* volumes, const double* periods,
                        const double* phases, const double* volumeFactors, std::int32_t& begin,
                        std::int32_t& end) const {
  return InsertMFreqWithForm(length, sinus, freqCount, volumes, periods, phases, volumeFactors, begin, end);
}

void Wave::ConvertEnvelopeWave(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) {
  if (StopRequested() || oldEnvelope == nullptr || newEnvelope == nullptr) return;
  ForWaveChunks(0, values, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) {
      bool outOfRange = false;
      // The out-of-range flag is dropped here; FitsEnvelope makes the same conversion beforehand
      // without writing.
      data[i] = newEnvelope->GetSample(oldEnvelope->GetValue(data[i]).GetValue(), outOfRange);
    }
  });
}

bool Wave::FitsEnvelope(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) const {
  // A null envelope or a stop counts as fitting, so true means only that no misfit was found.
  if (StopRequested() || oldEnvelope == nullptr || newEnvelope == nullptr) return true;
  bool fits = true;
  ForWaveChunks(0, values, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e && fits; ++i) {
      bool outOfRange = false;
      newEnvelope->GetSample(oldEnvelope->GetValue(data[i]).GetValue(), outOfRange);
      if (outOfRange) fits = false;
    }
  });
  return fits;
}
