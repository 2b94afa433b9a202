// One-pole low and high cascades, their envelope forms and splits.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// The cascade written straight from its formulas.
Samples Reference(const Samples& src, double T, double factor, int countBer, int countCmd, int begin, int end,
                  bool high) {
  Samples out = src;
  // The factor is spread over the stages of the design: 0.3 for three stages gives each about
  // 0.669, and three passes multiply back to 0.3.
  double a = std::pow(factor, 1.0 / countBer);
  double c = 1 - 2 * 3.1415293 * a / (T * std::sqrt(1 - a * a));
  if (c < 0) c = 0;
  for (int pass = 0; pass < countCmd; ++pass) {
    // Each pass starts from silence. After the first, a pass reads the previous output already cut
    // to 16 bits, so the truncation between passes must match the filter's too.
    double y = 0;
    for (int i = begin; i < end; ++i) {
      double x = pass == 0 ? src[i] : out[i];
      y = (1 - c) * x + c * y;
      out[i] = Trunc16(high ? x - y : y);
    }
  }
  return out;
}

struct CascadeCase {
  const char* name;
  double T, factor;
  int countBer, countCmd, begin, end;
};

const CascadeCase cascadeCases[] = {
    {"one stage", 10, 0.5, 1, 1, 2, 30},
    {"three passes of a three-stage design", 25, 0.3, 3, 3, 0, 40},
    {"one pass of a three-stage design", 25, 0.3, 3, 1, 0, 40},
    {"whole wave", 4, 0.7, 2, 2, 0, -1},
    {"factor near 1 clamps c to 0", 10, 0.9999, 1, 1, 5, 20},
};
}  // namespace

TEST(FilterCascade, LowAndHighFollowTheFormulas) {
  const Samples src = Noise(40);
  auto wave = MakeWave(src);
  for (const auto& k : cascadeCases) {
    SCOPED_TRACE(k.name);
    const int end = k.end == -1 ? 40 : k.end;
    WavePtr low(wave->FilterLow(k.T, k.factor, k.countBer, k.countCmd, k.begin, k.end));
    WavePtr high(wave->FilterHigh(k.T, k.factor, k.countBer, k.countCmd, k.begin, k.end));
    EXPECT_EQ(SamplesOf(low.get()), Reference(src, k.T, k.factor, k.countBer, k.countCmd, k.begin, end, false));
    EXPECT_EQ(SamplesOf(high.get()), Reference(src, k.T, k.factor, k.countBer, k.countCmd, k.begin, end, true));
  }
}

TEST(FilterCascade, WorkedValues) {
  // T 10, factor 0.5: c = 1 - 3.1415293 / (10 * sqrt(0.75)) = 0.63724...
  auto wave = MakeWave({1000, 1000, 1000, 5});
  WavePtr low(wave->FilterLow(10, 0.5, 1, 1, 0, 3));
  WavePtr high(wave->FilterHigh(10, 0.5, 1, 1, 0, 3));
  // With c = 0.63725 the low output is 1000 * (1 - c) = 362.75, then 593.9 and 741.2, each cut
  // toward zero. The high output is the rest: 637.25, 406.1 and 258.8. The last sample lies past
  // the end of the range and stays 5.
  EXPECT_EQ(SamplesOf(low.get()), (Samples{362, 593, 741, 5}));
  EXPECT_EQ(SamplesOf(high.get()), (Samples{637, 406, 258, 5}));
  // c clamped to 0: the low pass passes the range, the high pass gives zeros.
  WavePtr low1(wave->FilterLow(10, 0.9999, 1, 1, 0, -1));
  WavePtr high1(wave->FilterHigh(10, 0.9999, 1, 1, 0, -1));
  EXPECT_EQ(SamplesOf(low1.get()), (Samples{1000, 1000, 1000, 5}));
  EXPECT_EQ(SamplesOf(high1.get()), (Samples{0, 0, 0, 0}));
}

TEST(FilterCascade, LaterHighPassesFilterTheHighOutput) {
  const Samples src = Noise(30, 7);
  auto wave = MakeWave(src);
  WavePtr once(wave->FilterHigh(8, 0.5, 1, 1, 0, -1));
  // Equal to two separate calls only because countBer is 1 throughout; with 2, each pass would use
  // the square root of the factor.
  WavePtr twiceInOne(wave->FilterHigh(8, 0.5, 1, 2, 0, -1));
  WavePtr again(once->FilterHigh(8, 0.5, 1, 1, 0, -1));
  EXPECT_EQ(SamplesOf(twiceInOne.get()), SamplesOf(again.get()));
}

TEST(FilterCascade, Preconditions) {
  RecordingSink sink;
  auto wave = MakeWave({1, 2, 3});
  // Breaks all five conditions at once: they are checked in this order, and a failed one does not
  // end the call.
  WavePtr low(wave->FilterLow(0, 1, 0, 0, 2, 1));
  EXPECT_EQ(Conditions(sink),
            (std::vector<std::string>{"time > 0", "factor < 1", "countBer > 0", "countCmd > 0", "begin < end"}));
  sink.clear();
  WavePtr high(wave->FilterHigh(5, 1.5, 1, 1, 0, -1));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"factor > 0 && factor < 1"}));
  sink.clear();
  auto empty = MakeWave({});
  // On an empty wave -1 resolves to 0, so the range is empty and asserted on, yet a wave without
  // samples still comes back.
  WavePtr e(empty->FilterLow(5, 0.5, 1, 1, 0, -1));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->values, 0);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"begin < end"}));
}

TEST(FilterCascade, BrokenArgumentsLeaveTheRangeUnchanged) {
  RecordingSink sink;
  const Samples src = {100, -200, 300, -400};
  auto wave = MakeWave(src);
  // No pass, a zero period (the low pass reaches every frequency) and a range
  // beyond the wave: nothing outside the wave is read, the samples come back.
  WavePtr none(wave->FilterLow(10, 0.5, 1, 0, 0, -1));
  EXPECT_EQ(SamplesOf(none.get()), src);
  WavePtr zeroPeriod(wave->FilterLow(0, 0.5, 1, 1, 0, -1));
  EXPECT_EQ(SamplesOf(zeroPeriod.get()), src);
  // The range 3 to 9 is cut to the one sample the wave has there, 3 to 4.
  WavePtr outside(wave->FilterLow(10, 0.5, 1, 1, 3, 9));
  EXPECT_EQ(SamplesOf(outside.get()), Reference(src, 10, 0.5, 1, 1, 3, 4, false));
  // A design for no stages counts as the design for one.
  WavePtr noStages(wave->FilterHigh(10, 0.5, 0, 2, 0, -1));
  EXPECT_EQ(SamplesOf(noStages.get()), Reference(src, 10, 0.5, 1, 2, 0, 4, true));
}

// The scale covers three decades, 20 to 20000, in 65535 steps, so 21845 steps multiply the
// frequency by ten.
TEST(FilterCascade, LogFreqScaleEnds) {
  EXPECT_DOUBLE_EQ(LogFreqScale(-32768), 20.0);
  EXPECT_NEAR(LogFreqScale(32767), 20000.0, 1e-9);
  EXPECT_NEAR(LogFreqScale(-32768 + 21845), 200.0, 1e-9);
  EXPECT_NEAR(LogFreqScaleInverse(2000), -32768 + 2 * 21845, 1e-9);
}

TEST(FilterCascade, EnvelopeFormsReadTheFrequencyPerSample) {
  const Samples src = Noise(50, 3);
  auto wave = MakeWave(src);
  // One envelope sample drives the whole range: the constant filter at its period.
  const std::int16_t v = -10000;
  auto env = MakeWave({v});
  // Sample -10000 stands for a frequency of about 220, hence a period of about 200 samples at the
  // rate 44100.
  const double T = 44100 / LogFreqScale(v);
  WavePtr low(wave->FilterLowByEnvelope(nullptr, env.get(), 0.5, 2, 2, 44100, 5, 45));
  WavePtr high(wave->FilterHighByEnvelope(nullptr, env.get(), 0.5, 2, 2, 44100, 5, 45));
  EXPECT_EQ(SamplesOf(low.get()), Reference(src, T, 0.5, 2, 2, 5, 45, false));
  EXPECT_EQ(SamplesOf(high.get()), Reference(src, T, 0.5, 2, 2, 5, 45, true));

  // A ramp stretched over the range: sample k reads position k * (L-1)/(n-1).
  auto ramp = MakeWave({-32768, 0, 32767});
  // Three envelope samples over five positions advance by 2 / 4, giving 0, 0.5, 1, 1.5 and 2.
  WavePtr r(wave->FilterLowByEnvelope(nullptr, ramp.get(), 0.5, 1, 1, 44100, 0, 5));
  Samples expect = src;
  double y = 0, t = 0;
  const double a = 0.5, root = std::sqrt(1 - a * a);
  for (int k = 0; k < 5; ++k) {
    int i = static_cast<int>(t);
    double d = t - i;
    const Samples e{-32768, 0, 32767};
    // At the last position d is 0, and taking e[i] alone avoids reading past the envelope's end.
    double ev = d != 0 ? (1 - d) * e[i] + d * e[i + 1] : e[i];
    // The interpolated value is cut to an integer before scaling: position 0.5 reads -16384.
    double f = 20 * std::pow(10.0, 3 * (static_cast<int>(ev) + 32768) / 65535.0);
    double c = 1 - 2 * 3.1415293 * a / ((44100 / f) * root);
    if (c < 0) c = 0;
    y = (1 - c) * src[k] + c * y;
    expect[k] = Trunc16(y);
    t += 2.0 / 4;
  }
  EXPECT_EQ(SamplesOf(r.get()), expect);

  // A range of one sample, and an envelope without samples.
  WavePtr one(wave->FilterLowByEnvelope(nullptr, ramp.get(), 0.5, 1, 1, 44100, 7, 8));
  // With one sample n - 1 is 0, so no step can be formed and position 0 is read: -32768, frequency
  // 20, period 2205. The state starts at 0, which leaves only the (1 - c) * x term.
  EXPECT_EQ(SamplesOf(one.get())[7], Trunc16((1 - (1 - 2 * 3.1415293 * 0.5 / (44100 / 20.0 * root))) * src[7]));
  auto none = MakeWave({});
  WavePtr unchanged(wave->FilterHighByEnvelope(nullptr, none.get(), 0.5, 1, 1, 44100, 0, -1));
  EXPECT_EQ(SamplesOf(unchanged.get()), src);
  // A null envelope gives no wave at all, unlike an empty one, which gives an unchanged copy.
  EXPECT_EQ(wave->FilterLowByEnvelope(nullptr, nullptr, 0.5, 1, 1, 44100, 0, -1), nullptr);
}

TEST(FilterCascade, SplitsAddUpToTheInput) {
  const Samples src = Noise(64, 11);
  auto wave = MakeWave(src);
  Wave *high = nullptr, *low = nullptr;
  wave->SplitHighLow(12, 0.5, high, low);
  WavePtr h(high), l(low);
  EXPECT_EQ(SamplesOf(l.get()), Reference(src, 12, 0.5, 1, 1, 0, 64, false));
  EXPECT_EQ(SamplesOf(h.get()), Reference(src, 12, 0.5, 1, 1, 0, 64, true));
  // The halves are truncated separately: 1000 split into 362.75 and 637.25 gives 362 + 637 = 999.
  for (int i = 0; i < 64; ++i) EXPECT_LE(std::abs(src[i] - (h->data[i] + l->data[i])), 1);

  auto env = MakeWave({5000});
  wave->SplitHighLowByEnvelope(nullptr, env.get(), 0.5, 22050, high, low);
  WavePtr he(high), le(low);
  EXPECT_EQ(SamplesOf(le.get()), Reference(src, 22050 / LogFreqScale(5000), 0.5, 1, 1, 0, 64, false));
  wave->SplitHighLowByEnvelope(nullptr, nullptr, 0.5, 22050, high, low);
  EXPECT_EQ(high, nullptr);
  EXPECT_EQ(low, nullptr);
}

TEST(FilterCascade, StopsEndEveryLoopWithin1000Samples) {
  const Samples src = Noise(2500);
  auto wave = MakeWave(src);
  {
    // Three passes of three chunks each; stop at the fifth poll (in pass 2).
    PollWatch watch(5);
    // One pass over 2500 samples polls for 1000, 1000 and 500. A stop midway still returns a wave.
    // The enclosing block matters: at its end the watch's destructor clears the stop for the next
    // one.
    WavePtr r(wave->FilterLow(10, 0.5, 3, 3, 0, -1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(watch.polls, 5);
    EXPECT_EQ(watch.polledAfterStop, 0);
    EXPECT_EQ(watch.largestChunk, 1000);
  }
  {
    PollWatch watch(4);  // between pass 1 and pass 2
    auto env = MakeWave({1, 2, 3});
    WavePtr r(wave->FilterHighByEnvelope(nullptr, env.get(), 0.5, 1, 2, 44100, 0, -1));
    EXPECT_EQ(watch.polls, 4);
    EXPECT_EQ(watch.polledAfterStop, 0);
  }
  {
    PollWatch watch(2);
    Wave *high = nullptr, *low = nullptr;
    wave->SplitHighLow(10, 0.5, high, low);
    // A stopped split hands out neither half, where the low pass above still returns its wave.
    EXPECT_EQ(high, nullptr);
    EXPECT_EQ(low, nullptr);
    EXPECT_EQ(watch.polls, 2);
  }
  // A stop requested before the call gives null. No PollWatch resets the state here, so the test
  // has to do it itself.
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_EQ(wave->FilterLow(10, 0.5, 1, 1, 0, -1), nullptr);
  RuntimeEngine().SetState(engineIdle);
}

TEST(FilterCascade, FactorsOutsideTheRangeStayBounded) {
  RecordingSink sink;
  const Samples src = {30000, -30000, 30000, -30000};
  auto wave = MakeWave(src);
  // A negative factor holds c at 1 (nothing passes the low filter).
  WavePtr low(wave->FilterLow(10, -0.5, 1, 1, 0, -1));
  EXPECT_EQ(SamplesOf(low.get()), Constant(4, 0));
  // For factor 2 the root of 1 - a * a is not a real number; the zeros expected are the high
  // output for c = 0.
  WavePtr high(wave->FilterHigh(10, 2, 1, 1, 0, -1));
  EXPECT_EQ(SamplesOf(high.get()), Constant(4, 0));
}
