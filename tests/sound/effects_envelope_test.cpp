// The envelope forms of the filters and effects with a TEnvelope: each
// envelope sample becomes the envelope's number (Hz, width, factor, seconds).
#include <gtest/gtest.h>

#include "sound/Envelope.h"
#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// The kind goes on the envelope and on both its bounds, so the three agree; a caller that gives
// none gets plain factors.
TEnvelope Linear(double bottom, double top, TValueKind kind = GHDFactor) {
  TEnvelope e;
  e.ValueKind = static_cast<signed char>(kind);
  e.SetValueBottom(TSountoryValue(bottom, kind));
  e.SetValueTop(TSountoryValue(top, kind));
  return e;
}
// The expected values below are read through the envelope's own GetValue, so these tests check
// that the effects use its number, not that its scale is right.
double Number(const TEnvelope& e, std::int16_t v) { return e.GetValue(v).GetValue(); }
}  // namespace

TEST(EffectsByTEnvelope, EachFamilyReadsTheEnvelopesNumber) {
  const Samples src = Noise(300, 21);
  auto wave = MakeWave(src);
  const std::int16_t v = 12000;
  // A single sample holds the envelope at one value, so each envelope form must match its plain
  // form called with that number, sample for sample.
  auto env = MakeWave({v});

  const TEnvelope hz = Linear(100, 4000, GHDFrequency);
  // The plain filters take a period in samples, not Hz: the bounds 100 and 4000 Hz would be 441
  // and 11.025 samples.
  const double T = 44100 / Number(hz, v);
  WavePtr low(wave->FilterLowByEnvelope(&hz, env.get(), 0.5, 2, 2, 44100, 0, -1));
  WavePtr lowExpect(wave->FilterLow(T, 0.5, 2, 2, 0, -1));
  EXPECT_EQ(SamplesOf(low.get()), SamplesOf(lowExpect.get()));
  WavePtr notch(wave->FilterNotchByFreqEnvelope(&hz, env.get(), 0.3, 44100, 0, -1));
  WavePtr notchExpect(wave->FilterNotch(T, 0.3, 0, -1));
  EXPECT_EQ(SamplesOf(notch.get()), SamplesOf(notchExpect.get()));

  const TEnvelope width = Linear(0, 1);
  WavePtr res(wave->FilterResByWidthEnvelope(20, &width, env.get(), 0, -1));
  WavePtr resExpect(wave->FilterRes(20, Number(width, v), 0, -1));
  EXPECT_EQ(SamplesOf(res.get()), SamplesOf(resExpect.get()));

  const TEnvelope factor = Linear(0.5, 2);
  // The effects take the range by reference and may move it, so each call has its own pair, set
  // afresh before the next effect.
  std::int32_t b = 0, e = -1, b2 = 0, e2 = -1;
  WavePtr echo(wave->PeriodEchoVolumeEnvelope(7, &factor, env.get(), 2, b, e));
  WavePtr echoExpect(wave->PeriodEcho(7, Number(factor, v), 2, b2, e2));
  EXPECT_EQ(SamplesOf(echo.get()), SamplesOf(echoExpect.get()));
  EXPECT_EQ(e, e2);

  b = 0, e = -1, b2 = 0, e2 = -1;
  WavePtr tempo(wave->TempoPitchLowFreqWave(1.1, 0, 1, 9, &factor, env.get(), 16, b, e));
  // The 9 passed above has no counterpart here: the envelope's factor alone must set this
  // argument.
  WavePtr tempoExpect(wave->TempoPitchLowRange(1.1, 0, 1, Number(factor, v), 16, b2, e2));
  EXPECT_EQ(SamplesOf(tempo.get()), SamplesOf(tempoExpect.get()));

  // Full scale of the default envelope is 1 exactly: a TEnvelope read as
  // seconds at sample frequency 10 gives the block of the fixed scale at 10.
  const TEnvelope unit;
  auto top = MakeWave({32767});
  b = 0, e = -1, b2 = 0, e2 = -1;
  // One second at sample frequency 10 is 10 samples; the null envelope below must give the same
  // block although it is passed 44100.
  WavePtr block(wave->BlockFilterByEnvelope(10, &unit, top.get(), 10, b, e));
  WavePtr blockExpect(wave->BlockFilterByEnvelope(10, nullptr, top.get(), 44100, b2, e2));
  EXPECT_EQ(SamplesOf(block.get()), SamplesOf(blockExpect.get()));
  b = 0, e = -1, b2 = 0, e2 = -1;
  WavePtr speed(wave->TempoPitchHighSpeedEnvelope(1, &unit, top.get(), 0, 0.8, 1.5, 20, b, e));
  WavePtr speedExpect(wave->TempoPitchHighSpeedEnvelope(1, nullptr, top.get(), 0, 0.8, 1.5, 20, b2, e2));
  EXPECT_EQ(SamplesOf(speed.get()), SamplesOf(speedExpect.get()));
}
