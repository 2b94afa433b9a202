// Ear balance: volume, filter and time differences, constant and by a direction wave.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// src at x by interpolation, 0 outside the wave.
double At(const Samples& s, double x) {
  if (x < 0 || x > double(s.size()) - 1) return 0;
  int i = static_cast<int>(x);
  double f = x - i;
  return f != 0 ? (1 - f) * s[i] + f * s[i + 1] : s[i];
}
}  // namespace

TEST(Balance, VolumeDifference) {
  const Samples src = {1000, -2000, 3001};
  auto wave = MakeWave(src);
  struct Case {
    double angle;
    int ear;
    Samples expect;
  };
  const Case cases[] = {
      {0, 0, {500, -1000, 1500}},
      {0, 1, {500, -1000, 1500}},
      {-1, 0, {1000, -2000, 3001}},
      {-1, 1, {0, 0, 0}},
      {0.5, 0, {250, -500, 750}},
  };
  for (const auto& c : cases) {
    WavePtr r(wave->Balance(c.angle, c.ear, 0, 1, 0, 44100));
    EXPECT_EQ(SamplesOf(r.get()), c.expect) << c.angle << " ear " << c.ear;
  }
  WavePtr copy(wave->Balance(0.3, 0, 0, 0, 0, 44100));
  EXPECT_EQ(SamplesOf(copy.get()), src);
}

TEST(Balance, TimeDifference) {
  const Samples src = Noise(100, 2);
  auto wave = MakeWave(src);
  // Angle +1 at 44100 Hz: d = 25.94 samples.
  const double d = std::sin(3.1415293 * 0.5) * 44100 * 0.000294117647 * 2;
  WavePtr left(wave->Balance(1, 0, 1, 0, 0, 44100));
  WavePtr right(wave->Balance(1, 1, 1, 0, 0, 44100));
  ASSERT_EQ(left->values, 126);
  ASSERT_EQ(right->values, 126);
  for (int k = 0; k < 126; ++k) {
    EXPECT_EQ(left->data[k], Trunc16(At(src, k - d))) << k;
    EXPECT_EQ(right->data[k], k < 100 ? src[k] : 0) << k;
  }
  EXPECT_EQ(WaveCreator, "NAA forDiff->balDiffTime(ST, angle, waveFreq, volumeFactor);");
  WaveCreator.clear();
  // The ear constant 0.000294117647 lies a hair below 1 / 3400: where 1 / 3400
  // would give a delay of exactly 5 samples (and 6 added), d stays below 5.
  auto ramp = MakeWave({1000, 0, 0, 0, 0, 0, 0, 0});
  WavePtr five(ramp->balDiffTime(0.12347971924094857, 44100, 1));
  ASSERT_EQ(five->values, 8 + 5);
  EXPECT_EQ(five->data[5], 999);  // src(1e-9), not src(0)
  // With the volume difference the factor goes into the delayed copy.
  WavePtr quiet(wave->Balance(0, 0, 1, 1, 0, 44100));
  ASSERT_EQ(quiet->values, 101);
  EXPECT_EQ(quiet->data[10], Trunc16(src[10] * 0.5));
  WaveCreator.clear();
}

TEST(Balance, FilterDifference) {
  const Samples src = Noise(200, 8);
  auto wave = MakeWave(src);
  auto curve = MakeWave(Samples(150));
  curve->FillCutOffCurve(44100);
  for (double angle : {-0.99, 0.0, 0.6, 1.0}) {
    for (int ear : {0, 1}) {
      const double a = ear == 1 ? -angle : angle;
      const double pos = 149 * (a * 0.5 + 0.5);
      int i = static_cast<int>(pos);
      double f = pos - i;
      double v = f != 0 ? (1 - f) * curve->data[i] + f * curve->data[i + 1] : curve->data[i];
      WavePtr expect(wave->FilterLow(44100 / LogFreqScale(static_cast<std::int16_t>(v)), 0.4, 1, 1, 0, -1));
      WavePtr got(wave->Balance(angle, ear, 0, 0, 1, 44100));
      EXPECT_EQ(SamplesOf(got.get()), SamplesOf(expect.get())) << angle << " ear " << ear;
    }
  }
  // Nearly fully left: the left ear is almost unchanged, the right ear muffled.
  WavePtr left(wave->Balance(-0.99, 0, 0, 0, 1, 44100));
  WavePtr right(wave->Balance(-0.99, 1, 0, 0, 1, 44100));
  double dl = 0, dr = 0;
  for (int k = 0; k < 200; ++k) {
    dl += std::abs(left->data[k] - src[k]);
    dr += std::abs(right->data[k] - src[k]);
  }
  EXPECT_LT(dl * 4, dr);
}

TEST(Balance, ByDirectionWave) {
  const Samples src = Noise(80, 6);
  auto wave = MakeWave(src);
  const Samples dir = {-32767, 0, 32767};
  auto direction = MakeWave(dir);

  // Volume: the ear's volume wave drives the level.
  WavePtr vw(direction->BalanceVolumeWave(0));
  EXPECT_EQ(SamplesOf(vw.get()), (Samples{32766, 16383, 0}));
  WavePtr vw1(direction->BalanceVolumeWave(1));
  EXPECT_EQ(SamplesOf(vw1.get()), (Samples{0, 16383, 32766}));
  WavePtr vol(wave->BalanceByEnvelope(direction.get(), 0, 0, 1, 0, 44100));
  WavePtr volExpect(wave->ChangeVolumeByWave(vw.get(), 0, -1));
  EXPECT_EQ(SamplesOf(vol.get()), SamplesOf(volExpect.get()));

  // Filter: the cut-off wave of the ear through the low filter; a volume
  // result is dropped.
  WavePtr cut(direction->BalanceCutOffWave(1, 44100));
  auto curve = MakeWave(Samples(150));
  curve->FillCutOffCurve(44100);
  WavePtr negated(direction->ChangeVolume(-1, 0, -1));
  WavePtr cutExpect(negated->Distort(curve.get(), 0, -1));
  EXPECT_EQ(SamplesOf(cut.get()), SamplesOf(cutExpect.get()));
  WavePtr filt(wave->BalanceByEnvelope(direction.get(), 1, 0, 1, 1, 44100));
  WavePtr filtExpect(wave->FilterLowByEnvelope(nullptr, cut.get(), 0.4, 1, 1, 44100, 0, -1));
  EXPECT_EQ(SamplesOf(filt.get()), SamplesOf(filtExpect.get()));

  // Time: both ears delayed by c = 13 samples, plus or minus up to b.
  for (int ear : {0, 1}) {
    WavePtr t(wave->BalanceByEnvelope(direction.get(), ear, 1, 0, 0, 44100));
    const double b = 44100 / 3400.0;
    ASSERT_EQ(t->values, 80 + 26);
    double pos = 0;
    const double step = 2.0 / (106 - 1);
    for (int k = 0; k < 106; ++k) {
      int i = static_cast<int>(pos);
      double f = pos - i;
      double h = i >= 2 ? dir[2] : (f != 0 ? (1 - f) * dir[i] + f * dir[i + 1] : dir[i]);
      double x = ear == 0 ? k - 13 - h * b / 32767 : k - 13 + h * b / 32767;
      EXPECT_EQ(t->data[k], Trunc16(At(src, x))) << k;
      pos += step;
    }
  }
  WavePtr copy(wave->BalanceByEnvelope(direction.get(), 0, 0, 0, 0, 44100));
  EXPECT_EQ(SamplesOf(copy.get()), src);
  EXPECT_EQ(wave->BalanceByEnvelope(nullptr, 0, 1, 0, 0, 44100), nullptr);
}

TEST(Balance, StopsEndTheLoops) {
  auto wave = MakeWave(Noise(3000));
  auto direction = MakeWave({0, 1000});
  {
    PollWatch watch(2);
    WavePtr r(wave->balDiffTime(0.5, 44100, 1));
    EXPECT_EQ(watch.polls, 2);
    EXPECT_EQ(watch.polledAfterStop, 0);
  }
  {
    PollWatch watch(2);
    WavePtr r(wave->balDiffTimeByEnvelope(direction.get(), 1, 44100));
    EXPECT_EQ(watch.polls, 2);
    EXPECT_EQ(watch.polledAfterStop, 0);
  }
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_EQ(wave->Balance(0, 0, 1, 1, 1, 44100), nullptr);
  RuntimeEngine().SetState(engineIdle);
}
