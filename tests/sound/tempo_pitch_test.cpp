// Tempo and pitch: low and high quality, constant and envelope-driven.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// Reads between samples by linear interpolation and gives 0 outside the wave. A whole position
// returns its sample directly, which keeps the last one from reaching for s[i + 1] beyond the end.
double Src(const Samples& s, double x) {
  if (x < 0 || x > double(s.size()) - 1) return 0;
  int i = static_cast<int>(x);
  double f = x - i;
  return f != 0 ? (1 - f) * s[i] + f * s[i + 1] : s[i];
}
// Brings x into [lo, hi) by whole periods. With 20 and 140, 300 becomes 60 and -110 becomes 130.
// From -100 the first step lands on 140 itself, and the second step takes it on to 20.
double WrapInto(double x, double lo, double hi) {
  double p = hi - lo;
  if (x < lo) x = x + p * std::trunc((lo - x) / p + 1);
  return x - p * std::trunc((x - lo) / p);
}
// Interpolates like Src, but holds the last value from the end on, so a step that overshoots
// through rounding still reads the envelope.
double EnvAt(const Samples& e, double t) {
  int i = static_cast<int>(t);
  if (i >= int(e.size()) - 1) return e.back();
  double d = t - i;
  return d != 0 ? (1 - d) * e[i] + d * e[i + 1] : e[i];
}

// The test cases fill this by position, so the order of the first five fields must stay.
struct Tempo {
  double speed = 1, start = 0, lengthFactor = 1, pitch = 1;
  int blockTime = 4;
  const Samples* freq = nullptr;   // pitch envelope (fixed scale)
  const Samples* speedE = nullptr; // speed envelope (fixed scale)
};

// The forms written from their description: the output samples of [b, e).
Samples Reference(const Samples& src, int b, int e, const Tempo& t, bool high) {
  // The output length is cut to whole samples: 120 samples at factor 1.3 give 156. start is a
  // fraction of the range, so 0.25 starts reading at 20 + 30 = 50.
  const int R = e - b, N = static_cast<int>(std::trunc(R * t.lengthFactor));
  const double X0 = b + t.start * R;
  double tq = 0, ts = 0;
  // The steps spread an envelope so that its last value falls on the last output sample. A single
  // output sample would divide by zero, so the step is 0 then. The speed envelope is read per
  // block, hence the factor blockTime.
  const double stepQ = t.freq && N > 1 ? double(t.freq->size() - 1) / (N - 1) : 0;
  const double stepS = t.speedE && N > 1 ? t.blockTime * double(t.speedE->size() - 1) / (N - 1) : 0;
  // Returns the current pitch and then moves the envelope on, so it must be called exactly once
  // per output sample.
  auto q = [&] {
    if (!t.freq) return t.pitch;
    double v = EnvAt(*t.freq, tq);
    tq += stepQ;
    return v / 32767 * t.pitch;
  };
  // part is the share of a block that has passed: 1 in low quality, 0.5 in high quality, where the
  // two readers jump half a block apart.
  auto s = [&](double part) {
    double v = EnvAt(*t.speedE, ts);
    ts += stepS * part;
    return t.speed * v / 32767;
  };
  // With a speed envelope the block position P runs on without being wrapped, so the wrapping
  // happens here at the read. Otherwise only the jumps wrap, and a block may run on past e.
  auto rd = [&](double x) { return Src(src, t.speedE ? WrapInto(x, b, e) : x); };
  // Shifts a block's start so that its middle stays put at any pitch. At pitch 2 and block 4 it is
  // -2: the block covers 8 source samples from -2, with its middle at 2 as for pitch 1.
  auto C = [&](double qq) { return (1 - qq) * 0.5 * t.blockTime; };
  Samples out;
  int i = 0;
  double P = X0;
  if (!high) {
    double B = X0;
    for (int n = 0; n < N; ++n) {
      out.push_back(Trunc16(rd(B)));
      B += q();
      if (++i == t.blockTime) {
        i = 0;
        if (t.speedE) {
          P += t.blockTime * s(1);
          B = P;
        } else {
          // The target is computed from X0 and the output position, not from B, so the pitch does
          // not affect the tempo.
          B = WrapInto(X0 + t.speed * (n + 1), b, e);
        }
      }
    }
    return out;
  }
  double q0 = t.freq ? (*t.freq)[0] / 32767.0 * t.pitch : t.pitch;
  // Two readers run half a block apart. E starts without the shift, as it has full weight on the
  // first sample.
  double E = X0, F = X0 + C(q0);
  for (int n = 0; n < N; ++n) {
    // The weight of E falls from 1 at the block's edge to 0 in its middle, and F gets the rest.
    // Each reader jumps when its own weight is 0, so the jump is not heard.
    double H = std::fabs(2.0 * i / t.blockTime - 1);
    // This share is cut to 16 bits before the sum is cut again, so the order matters for an exact
    // match.
    std::int16_t a = Trunc16(rd(E) * H);
    out.push_back(Trunc16(rd(F) * (1 - H) + a));
    double qq = q();
    E += qq;
    F += qq;
    ++i;
    if (!t.speedE) {
      if (i == t.blockTime / 2) E = WrapInto(X0 + t.speed * (n + 1) + C(qq), b, e);
      if (i == t.blockTime) {
        i = 0;
        F = WrapInto(X0 + t.speed * (n + 1) + C(qq), b, e);
      }
    } else {
      // The end of the block is tested first because it resets i. With a block of 1, half a block
      // is 0, and the second test then holds as well.
      if (i == t.blockTime) {
        P += s(0.5) * t.blockTime * 0.5;
        F = P;
        i = 0;
      }
      if (i == t.blockTime / 2) {
        P += s(0.5) * t.blockTime * 0.5;
        E = P;
      }
    }
  }
  return out;
}

// Samples outside [b, e) are carried over unchanged, whatever the length of mid.
Samples Splice(const Samples& src, int b, int e, const Samples& mid) {
  Samples r(src.begin(), src.begin() + b);
  r.insert(r.end(), mid.begin(), mid.end());
  r.insert(r.end(), src.begin() + e, src.end());
  return r;
}

// Steps of 100 let a test read the source position off a value: 250 would be position 2.5.
Samples Ramp(int n) {
  Samples s(n);
  for (int i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(i * 100);
  return s;
}
}  // namespace

TEST(TempoPitch, EveryFormFollowsItsDescription) {
  const Samples src = Noise(200, 12);
  auto wave = MakeWave(src);
  const Samples fe = {32767, 10000, 20000};
  const Samples se = {20000, 32767, -5000, 32767};
  auto freq = MakeWave(fe);
  auto spd = MakeWave(se);
  const int b = 20, e = 140;
  struct Case {
    const char* name;
    Tempo t;
    bool freq, speed;
  };
  const Case cases[] = {
      {"plain", {0.8, 0.25, 1.3, 1.5, 7}, false, false},
      {"backwards pitch", {1.2, 0.5, 0.7, -0.5, 10}, false, false},
      {"frequency envelope", {0.9, 0.1, 1.1, 1.25, 6}, true, false},
      {"speed envelope", {1.5, 0.3, 1.2, 0.75, 8}, false, true},
      {"both envelopes", {1.1, 0.0, 0.9, 2.0, 5}, true, true},
  };
  for (const auto& c : cases) {
    for (bool high : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (high ? " high" : " low"));
      Tempo t = c.t;
      if (c.freq) t.freq = &fe;
      if (c.speed) t.speedE = &se;
      // Fresh copies for each call, because the forms take begin and end by reference and write
      // the new end back.
      std::int32_t bb = b, ee = e;
      Wave* r = nullptr;
      if (c.freq && c.speed) {
        r = high ? wave->TempoPitchHighBoth(t.speed, nullptr, spd.get(), t.start, t.lengthFactor, t.pitch, nullptr,
                                            freq.get(), t.blockTime, bb, ee)
                 : wave->TempoPitchLowBoth(t.speed, nullptr, spd.get(), t.start, t.lengthFactor, t.pitch, nullptr,
                                           freq.get(), t.blockTime, bb, ee);
      } else if (c.freq) {
        r = high ? wave->TempoPitchHighFreqWave(t.speed, t.start, t.lengthFactor, t.pitch, nullptr, freq.get(),
                                                t.blockTime, bb, ee)
                 : wave->TempoPitchLowFreqWave(t.speed, t.start, t.lengthFactor, t.pitch, nullptr, freq.get(),
                                               t.blockTime, bb, ee);
      } else if (c.speed) {
        r = high ? wave->TempoPitchHighSpeedEnvelope(t.speed, nullptr, spd.get(), t.start, t.lengthFactor, t.pitch,
                                                     t.blockTime, bb, ee)
                 : wave->TempoPitchLowSpeedEnvelope(t.speed, nullptr, spd.get(), t.start, t.lengthFactor, t.pitch,
                                                    t.blockTime, bb, ee);
      } else {
        r = high ? wave->TempoPitchHighRange(t.speed, t.start, t.lengthFactor, t.pitch, t.blockTime, bb, ee)
                 : wave->TempoPitchLowRange(t.speed, t.start, t.lengthFactor, t.pitch, t.blockTime, bb, ee);
      }
      WavePtr owned(r);
      const Samples mid = Reference(src, b, e, t, high);
      EXPECT_EQ(SamplesOf(r), Splice(src, b, e, mid));
      EXPECT_EQ(bb, b);
      // The end follows the output length: for the plain case 20 + 156 = 176.
      EXPECT_EQ(ee, b + int(mid.size()));
    }
  }
}

TEST(TempoPitch, WorkedExamples) {
  const Samples src = Ramp(40);
  auto wave = MakeWave(src);
  // Speed 1, pitch 1: the range comes back (high quality up to a truncation).
  std::int32_t b = 4, e = 36;
  WavePtr low(wave->TempoPitchLowRange(1, 0, 1, 1, 8, b, e));
  EXPECT_EQ(SamplesOf(low.get()), src);
  EXPECT_EQ(e, 36);
  b = 4, e = 36;
  WavePtr high(wave->TempoPitchHighRange(1, 0, 1, 1, 8, b, e));
  for (int k = 0; k < 40; ++k) EXPECT_NEAR(high->data[k], src[k], 1) << k;

  // Length factor 2: the range twice in a row.
  b = 8, e = 24;
  // 16 samples become 32. Reading wraps from 24 back to 8 after the first pass, and the wave grows
  // from 40 to 56.
  WavePtr twice(wave->TempoPitchLowRange(1, 0, 2, 1, 4, b, e));
  EXPECT_EQ(e, 8 + 32);
  ASSERT_EQ(twice->values, 56);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(twice->data[8 + k], src[8 + k]);
    EXPECT_EQ(twice->data[24 + k], src[8 + k]);
  }
  EXPECT_EQ(twice->data[40], src[24]);

  // Pitch 2 at speed 1: each block runs over twice as many samples, then jumps back.
  b = 0, e = 40;
  WavePtr octave(wave->TempoPitchLowRange(1, 0, 1, 2, 4, b, e));
  // The second block starts at sample 4, where speed 1 puts it, although the first one had read up
  // to sample 6.
  EXPECT_EQ((Samples(octave->data, octave->data + 8)), (Samples{0, 200, 400, 600, 400, 600, 800, 1000}));

  // A length factor so small that nothing is left removes the range.
  b = 10, e = 30;
  // 20 * 0.01 is 0.2 and is cut to 0 samples, so the selection ends where it begins.
  WavePtr gone(wave->TempoPitchLowRange(1, 0, 0.01, 1, 4, b, e));
  EXPECT_EQ(gone->values, 20);
  EXPECT_EQ(e, 10);

  // High quality with a block of 1: E alone is heard and never jumps.
  b = 0, e = 40;
  WavePtr single(wave->TempoPitchHighRange(3, 0, 0.5, 1, 1, b, e));
  EXPECT_EQ((Samples(single->data, single->data + 5)), (Samples{0, 100, 200, 300, 400}));

  // The whole-wave forms; a one-sample envelope holds its value.
  WavePtr whole(wave->TempoPitchLow(1, 0, 1, 1, 5));
  EXPECT_EQ(SamplesOf(whole.get()), src);
  auto one = MakeWave({16384});
  b = 0, e = 40;
  WavePtr halfPitch(wave->TempoPitchLowFreqWave(1, 0, 1, 1, nullptr, one.get(), 40, b, e));
  // The held value makes the pitch just over one half, and a block of 40 does not jump within the
  // range, so output sample 2 reads just past source sample 1.
  EXPECT_EQ(halfPitch->data[2], Trunc16(Src(src, 2 * (16384 / 32767.0))));
}

TEST(TempoPitch, PreconditionsAndFaults) {
  RecordingSink sink;
  auto wave = MakeWave(Ramp(10));
  std::int32_t b = 0, e = -1;
  WavePtr a(wave->TempoPitchLowRange(0, 0, 0, 1, 0, b, e));
  // All three conditions are reported, in this order, so one failure does not end the checks. An
  // end of -1 is not reported as lying before begin.
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"speed != 0", "blockTime > 0", "lengthFactor > 0"}));
  sink.clear();
  auto none = MakeWave({});
  b = 2, e = 8;
  // An envelope without samples leaves the wave as it was.
  WavePtr h(wave->TempoPitchHighFreqWave(-1, 0, 1, 1, nullptr, none.get(), 4, b, e));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"freqWave->values > 0", "speed > 0"}));
  EXPECT_EQ(SamplesOf(h.get()), Ramp(10));
  EXPECT_EQ(e, 8);
  sink.clear();
  b = 5, e = 3;
  auto spd = MakeWave({32767});
  WavePtr s(wave->TempoPitchLowSpeedEnvelope(1, nullptr, spd.get(), 0, 1, 1, 4, b, e));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"begin < end"}));
  sink.clear();
  // A block time of 0 is taken as one sample; a one-sample output reads
  // envelope position 0.
  b = 0, e = -1;
  WavePtr z(wave->TempoPitchHighRange(1, 0, 1, 1, 0, b, e));
  EXPECT_EQ(SamplesOf(z.get()), Ramp(10));
  b = 3, e = 4;
  auto ramp = MakeWave({0, 32767});
  // Both envelopes start at 0, so pitch and speed are 0 here. The one output sample is still the
  // one at begin, as it is read before any step.
  WavePtr o(wave->TempoPitchLowBoth(1, nullptr, ramp.get(), 0, 1, 1, nullptr, ramp.get(), 4, b, e));
  EXPECT_EQ(SamplesOf(o.get()), Ramp(10));
  // A missing envelope gives null, while one without samples gave back the wave's samples above.
  EXPECT_EQ(wave->TempoPitchHighBoth(1, nullptr, nullptr, 0, 1, 1, nullptr, ramp.get(), 4, b, e), nullptr);
}

TEST(TempoPitch, StopEndsTheLoopButKeepsTheTail) {
  const Samples src = Noise(3000);
  auto wave = MakeWave(src);
  PollWatch watch(2);
  std::int32_t b = 0, e = 2500;
  WavePtr r(wave->TempoPitchHighRange(1, 0, 1, 1, 100, b, e));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(watch.polls, 2);
  // The stop leaves the planned length of 2500 as it is, so the samples behind the range keep
  // their places and 2600 can be compared directly.
  EXPECT_EQ(e, 2500);
  EXPECT_EQ(r->data[2600], src[2600]);
}
