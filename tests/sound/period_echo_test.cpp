// Period echoes: constant, by a volume envelope, by a time envelope, by both.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// The echo written straight from its formulas: delay(w) and gain(i, w) per
// echo i and source position w over the extended range [nb, ne).
Samples Reference(const Samples& src, int b, int e, int count, int nb, int ne,
                  const std::function<double(int, int)>& delay, const std::function<double(int, int)>& gain) {
  const int front = nb < 0 ? -nb : 0;
  const int back = ne > int(src.size()) ? ne - int(src.size()) : 0;
  Samples out(front + src.size() + back, 0);
  for (std::size_t i = 0; i < src.size(); ++i) out[front + i] = src[i];
  for (int i = 1; i <= count; ++i) {
    for (int w = nb; w < ne; ++w) {
      const double x = w - i * delay(i, w);
      double echo = 0;
      if (x >= b && x <= e - 1) {
        int k = static_cast<int>(x);
        double f = x - k;
        echo = f != 0 ? (1 - f) * src[k] + f * src[k + 1] : src[k];
      }
      out[w + front] = Trunc16(echo * gain(i, w) + out[w + front]);
    }
  }
  return out;
}
}  // namespace

TEST(PeriodEcho, WorkedExamples) {
  // diffTime 100, volume 0.5, count 2 on [1000, 2000) of 10000 samples.
  Samples src(10000, 0);
  for (int i = 1000; i < 2000; ++i) src[i] = 1000;
  auto wave = MakeWave(src);
  std::int32_t b = 1000, e = 2000;
  WavePtr r(wave->PeriodEcho(100, 0.5, 2, b, e));
  ASSERT_EQ(r->values, 10000);
  EXPECT_EQ(b, 1000);
  EXPECT_EQ(e, 2202);
  EXPECT_EQ(r->data[1099], 1000);
  EXPECT_EQ(r->data[1100], 1500);
  EXPECT_EQ(r->data[1200], 1750);
  EXPECT_EQ(r->data[2050], 750);
  EXPECT_EQ(r->data[2150], 250);
  EXPECT_EQ(r->data[2200], 0);

  // Pre-echoes: the range becomes [798, 2000).
  b = 1000, e = 2000;
  WavePtr pre(wave->PeriodEcho(-100, 0.5, 2, b, e));
  EXPECT_EQ(b, 798);
  EXPECT_EQ(e, 2000);
  EXPECT_EQ(pre->data[800], 250);
  EXPECT_EQ(pre->data[950], 750);

  // Echoes beyond the end extend the wave; before sample 0 they shift it.
  auto small = MakeWave({10, 20, 30});
  b = 0, e = -1;
  WavePtr after(small->PeriodEcho(1, 1, 2, b, e));
  EXPECT_EQ(SamplesOf(after.get()), (Samples{10, 30, 60, 50, 30, 0, 0}));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e, 7);
  b = 0, e = -1;
  WavePtr before(small->PeriodEcho(-1, 1, 1, b, e));
  EXPECT_EQ(SamplesOf(before.get()), (Samples{0, 10, 30, 50, 30}));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e, 5);

  // diffTime 0 scales the range; count 0 is a plain copy.
  b = 0, e = -1;
  WavePtr same(small->PeriodEcho(0, 0.5, 2, b, e));
  EXPECT_EQ(SamplesOf(same.get()), (Samples{17, 35, 52}));
  b = 1, e = 3;
  WavePtr none(small->PeriodEcho(5, 0.5, 0, b, e));
  EXPECT_EQ(SamplesOf(none.get()), (Samples{10, 20, 30}));
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e, 3);
}

TEST(PeriodEcho, FormsFollowTheFormulas) {
  const Samples src = Noise(60, 4);
  auto wave = MakeWave(src);
  const Samples ve = {32767, -16000, 8000};
  const Samples te = {32767, 10000};
  auto vol = MakeWave(ve);
  auto tim = MakeWave(te);
  const int b = 10, e = 40, count = 3;
  struct Case {
    const char* name;
    std::function<Wave*(std::int32_t&, std::int32_t&)> run;
    int nb, ne;
    std::function<double(int, int)> delay, gain;
  };
  const double dt = 4.5;
  auto constDelay = [&](int, int) { return dt; };
  auto constGain = [&](int i, int) { return std::pow(0.7, i); };
  // Envelopes stretched over the extended range [nb, ne), restarting per echo.
  auto volGain = [&](int nb, int ne) {
    return [=](int i, int w) { return std::pow(EnvAt(ve, w - nb, ne - nb) / 32767, i); };
  };
  auto timDelay = [&](int nb, int ne) { return [=](int, int w) { return dt * EnvAt(te, w - nb, ne - nb) / 32767; }; };
  Case cases[] = {
      {"constant", [&](auto& bb, auto& ee) { return wave->PeriodEcho(dt, 0.7, count, bb, ee); }, b, e + 3 * 5,
       constDelay, constGain},
      {"volume envelope",
       [&](auto& bb, auto& ee) { return wave->PeriodEchoVolumeEnvelope(dt, nullptr, vol.get(), count, bb, ee); }, b,
       e + 15, constDelay, volGain(b, e + 15)},
      {"time envelope",
       [&](auto& bb, auto& ee) { return wave->PeriodEchoTimeEnvelope(dt, nullptr, tim.get(), 0.7, count, bb, ee); },
       b - 15, e + 15, timDelay(b - 15, e + 15), constGain},
      {"both envelopes",
       [&](auto& bb, auto& ee) {
         return wave->PeriodEchoEnvelopes(dt, nullptr, tim.get(), nullptr, vol.get(), count, bb, ee);
       },
       b - 15, e + 15, timDelay(b - 15, e + 15), volGain(b - 15, e + 15)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t bb = b, ee = e;
    WavePtr r(c.run(bb, ee));
    Samples expect = Reference(src, b, e, count, c.nb, c.ne, c.delay, c.gain);
    const int front = c.nb < 0 ? -c.nb : 0;
    EXPECT_EQ(SamplesOf(r.get()), expect);
    EXPECT_EQ(bb, c.nb + front);
    EXPECT_EQ(ee, c.ne + front);
  }
}

TEST(PeriodEcho, PreconditionsAndFaults) {
  RecordingSink sink;
  auto wave = MakeWave({100, 200, 300});
  std::int32_t b = 2, e = 3;
  // A one-sample range: the check fails, the echo still works.
  WavePtr one(wave->PeriodEcho(1, 1, 1, b, e));
  EXPECT_EQ(SamplesOf(one.get()), (Samples{100, 200, 300, 300, 0}));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"begin < end - 1"}));
  sink.clear();
  b = 0, e = -1;
  auto tim = MakeWave({1});
  WavePtr neg(wave->PeriodEchoTimeEnvelope(-1, nullptr, tim.get(), 1, 1, b, e));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"diffTime >= 0"}));
  // After the box such a delay echoes nothing, however far back it reaches.
  EXPECT_EQ(SamplesOf(neg.get()), (Samples{100, 200, 300}));
  b = 0, e = -1;
  WavePtr far(wave->PeriodEchoTimeEnvelope(-1e12, nullptr, tim.get(), 1, 3, b, e));
  EXPECT_EQ(SamplesOf(far.get()), (Samples{100, 200, 300}));
  EXPECT_EQ(e, 3);
  // A range beyond the wave is held inside it; envelopes without samples and
  // negative counts leave the wave unchanged; one-sample extended ranges read
  // envelope position 0.
  b = 1, e = 50;
  WavePtr outside(wave->PeriodEcho(0, 1, 1, b, e));
  EXPECT_EQ(SamplesOf(outside.get()), (Samples{100, 400, 600}));
  auto none = MakeWave({});
  b = 0, e = -1;
  WavePtr u(wave->PeriodEchoVolumeEnvelope(1, nullptr, none.get(), 2, b, e));
  EXPECT_EQ(SamplesOf(u.get()), (Samples{100, 200, 300}));
  EXPECT_EQ(e, 3);
  b = 0, e = -1;
  WavePtr n(wave->PeriodEcho(1, 1, -3, b, e));
  EXPECT_EQ(SamplesOf(n.get()), (Samples{100, 200, 300}));
  EXPECT_EQ(e, 3);
  b = 1, e = 2;
  auto vol = MakeWave({16384, 32767});
  WavePtr single(wave->PeriodEchoVolumeEnvelope(0, nullptr, vol.get(), 1, b, e));
  EXPECT_EQ(SamplesOf(single.get()), (Samples{100, 300, 300}));
  EXPECT_EQ(wave->PeriodEchoEnvelopes(1, nullptr, tim.get(), nullptr, nullptr, 1, b, e), nullptr);
}

TEST(PeriodEcho, StopEndsTheEchoesAndStillMovesTheRange) {
  auto wave = MakeWave(Noise(2500));
  // The copy of the wave into the result polls 4 times (3 chunks of samples,
  // 1 of added zeros), each echo 3 times: poll 8 is the first of the second echo.
  PollWatch watch(8);
  std::int32_t b = 0, e = -1;
  WavePtr r(wave->PeriodEcho(10, 0.5, 3, b, e));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(watch.polls, 8);
  EXPECT_EQ(watch.polledAfterStop, 0);
  EXPECT_EQ(e, 2500 + 3 * 11);
}
