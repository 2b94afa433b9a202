// The one-pole low and high filter cascades of Wave and their splits.
#include <cmath>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;

namespace {
const char source[] = "filter";

// One pole's coefficient for a period T (samples) and a stage's volume factor
// a at that period: c = 1 - 2·PI·a / (T·sqrt(1 - a²)), at least 0. A period of
// 0 or below (or NaN) stands for a frequency beyond every cut-off: c = 0.
// c is held in 0..1, so the state never leaves the range of the inputs.
struct OnePole {
  double twoPiA;  // 2·PI·a
  double root;    // sqrt(1 - a·a)
  OnePole(double factor, std::int32_t countBer) {
    // A design for no stages (or fewer) would divide by zero: it counts as
    // the design for one stage.
    double a = std::pow(factor, 1.0 / (countBer < 1 ? 1 : countBer));
    twoPiA = 2 * PI * a;
    root = std::sqrt(1 - a * a);
  }
  double Coefficient(double T) const {
    if (!(T > 0)) return 0.0;
    double c = 1 - twoPiA / (T * root);
    if (c > 1) return 1.0;    // a negative factor: nothing passes
    return c >= 0 ? c : 0.0;  // also NaN
  }
};

// One low or high pass over n samples from in to out (may be the same array).
template <bool high>
inline void PassConstant(const std::int16_t* in, std::int16_t* out, std::int32_t n, double c, double& y) {
  const double g = 1 - c;
  for (std::int32_t k = 0; k < n; ++k) {
    double x = in[k];
    y = g * x + c * y;
    // y stays within the inputs' range (0 <= c <= 1), so x - y fits an int.
    out[k] = static_cast<std::int16_t>(static_cast<std::int32_t>(high ? x - y : y));
  }
}

// The frequency of an envelope value: through the TEnvelope, or the LogFreqScale.
inline double EnvelopeFrequency(const TEnvelope* envelope, TEnvelopeNumbers& numbers, double v) {
  if (envelope != nullptr) return numbers.Number(static_cast<std::int32_t>(v));
  return LogFreqScale(static_cast<std::int16_t>(static_cast<std::int32_t>(v)));
}

template <bool high>
Wave* RangeFilter(const Wave& wave, double time, const TEnvelope* envelope, const Wave* envelopeWave, double factor,
                  std::int32_t countBer, std::int32_t countCmd, std::int32_t sampleFreq, std::int32_t begin,
                  std::int32_t end) {
  const bool byEnvelope = envelopeWave != nullptr;
  if (end == -1) end = wave.values;
  if (!byEnvelope) EFFECT_ASSERT(source, time > 0, "time > 0");
  if (high) {
    EFFECT_ASSERT(source, factor > 0 && factor < 1, "factor > 0 && factor < 1");
  } else {
    EFFECT_ASSERT(source, factor > 0, "factor > 0");
    EFFECT_ASSERT(source, factor < 1, "factor < 1");
  }
  EFFECT_ASSERT(source, countBer > 0, "countBer > 0");
  EFFECT_ASSERT(source, countCmd > 0, "countCmd > 0");
  EFFECT_ASSERT_RANGE(source, begin, end, wave.values, begin < end);
  HoldRange(begin, end, wave.values);

  Wave* result = NewWave(wave.values);
  if (result == nullptr) return nullptr;
  result->CopyFrom(&wave, 0, begin, 0);
  const std::int32_t count = end - begin;
  // No pass (or an envelope without samples) leaves the range as it was.
  if (countCmd < 1 || (byEnvelope && envelopeWave->values == 0)) {
    result->CopyFrom(&wave, begin, end, begin);
  } else {
    const OnePole pole(factor, countBer);
    const double c0 = pole.Coefficient(time);
    TEnvelopeNumbers numbers(envelope);
    for (std::int32_t pass = 0; pass < countCmd; ++pass) {
      const std::int16_t* in = (pass == 0 ? wave.data : result->data) + begin;
      std::int16_t* out = result->data + begin;
      double y = 0.0;
      EnvelopeRun run;
      if (byEnvelope) run = EnvelopeRun(*envelopeWave, count);
      const bool done = ForWaveChunks(0, count, [&](std::int32_t b, std::int32_t e) {
        if (!byEnvelope) {
          PassConstant<high>(in + b, out + b, e - b, c0, y);
          return;
        }
        for (std::int32_t k = b; k < e; ++k) {
          const double T = sampleFreq / EnvelopeFrequency(envelope, numbers, run.Value());
          const double c = pole.Coefficient(T);
          run.Advance();
          const double x = in[k];
          y = (1 - c) * x + c * y;
          out[k] = high ? ToSample(x - y) : ToSample(y);
        }
      });
      if (!done) return result;
    }
  }
  result->CopyFrom(&wave, end, wave.values, end);
  return result;
}

// One pass over the whole wave into a new high and a new low wave; prepare()
// runs after the allocations (which may move samples).
template <class Prepare, class Coefficients>
void Split(const Wave& wave, Wave*& high, Wave*& low, Prepare&& prepare, Coefficients&& coefficient) {
  high = NewWave(wave.values);
  if (high == nullptr) return;
  low = NewWave(wave.values);
  if (low == nullptr) {
    delete high;
    high = nullptr;
    return;
  }
  prepare();
  double y = 0.0;
  const std::int16_t* in = wave.data;
  const bool done = ForWaveChunks(0, wave.values, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k) {
      const double c = coefficient();
      const double x = in[k];
      y = (1 - c) * x + c * y;
      low->data[k] = ToSample(y);
      high->data[k] = ToSample(x - y);
    }
  });
  if (!done) {
    delete high;
    delete low;
    high = low = nullptr;
  }
}
}  // namespace

Wave* Wave::FilterLow(double time, double factor, std::int32_t countBer, std::int32_t countCmd, std::int32_t begin,
                      std::int32_t end) const {
  if (StopRequested()) return nullptr;
  return RangeFilter<false>(*this, time, nullptr, nullptr, factor, countBer, countCmd, 0, begin, end);
}

Wave* Wave::FilterHigh(double time, double factor, std::int32_t countBer, std::int32_t countCmd, std::int32_t begin,
                       std::int32_t end) const {
  if (StopRequested()) return nullptr;
  return RangeFilter<true>(*this, time, nullptr, nullptr, factor, countBer, countCmd, 0, begin, end);
}

Wave* Wave::FilterLowByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, double factor,
                                std::int32_t countBer, std::int32_t countCmd, std::int32_t sampleFreq,
                                std::int32_t begin, std::int32_t end) const {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  return RangeFilter<false>(*this, 0, envelope, envelopeWave, factor, countBer, countCmd, sampleFreq, begin, end);
}

Wave* Wave::FilterHighByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, double factor,
                                 std::int32_t countBer, std::int32_t countCmd, std::int32_t sampleFreq,
                                 std::int32_t begin, std::int32_t end) const {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  return RangeFilter<true>(*this, 0, envelope, envelopeWave, factor, countBer, countCmd, sampleFreq, begin, end);
}

void Wave::SplitHighLow(double time, double factor, Wave*& high, Wave*& low) const {
  high = low = nullptr;
  if (StopRequested()) return;
  EFFECT_ASSERT(source, time > 0, "time > 0");
  EFFECT_ASSERT(source, factor > 0, "factor > 0");
  EFFECT_ASSERT(source, factor < 1, "factor < 1");
  const double c = OnePole(factor, 1).Coefficient(time);
  Split(*this, high, low, [] {}, [c] { return c; });
}

void Wave::SplitHighLowByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, double factor,
                                  std::int32_t sampleFreq, Wave*& high, Wave*& low) const {
  high = low = nullptr;
  if (StopRequested() || envelopeWave == nullptr) return;
  EFFECT_ASSERT(source, factor > 0, "factor > 0");
  EFFECT_ASSERT(source, factor < 1, "factor < 1");
  const OnePole pole(factor, 1);
  TEnvelopeNumbers numbers(envelope);
  EnvelopeRun run;
  // An envelope without samples leaves the wave whole: all low, no high.
  const bool empty = envelopeWave->values == 0;
  Split(
      *this, high, low, [&] { if (!empty) run = EnvelopeRun(*envelopeWave, values); },
      [&]() {
    if (empty) return 0.0;
    const double c = pole.Coefficient(sampleFreq / EnvelopeFrequency(envelope, numbers, run.Value()));
    run.Advance();
    return c;
  });
}
