// The filter, echo, tempo, balance and split operations of sounds: each
// channel gets the Wave effect with its times converted as listed, and the
// filter the caller hands over is the one that runs.
#include "sound/filter.h"
#include "tests/sound/sound_fixture.h"

namespace {

// The same seed gives the same samples: x runs through a multiply-and-add sequence that wraps as
// unsigned, its low eight bits are dropped, and the remainder of 0 to 20000 is shifted to -10000
// to 10000.
Samples Noise(int n, int seed) {
  Samples s;
  unsigned x = static_cast<unsigned>(seed);
  for (int i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s.push_back(static_cast<int>((x >> 8) % 20001) - 10000);
  }
  return s;
}

class SoundEffectsTest : public SoundTest {
 protected:
  // The base SoundTest is constructed first and destroyed last, so its sample pool is in place for
  // initSinus and still there for deleteSinus.
  SoundEffectsTest() { initSinus(); }
  ~SoundEffectsTest() override { deleteSinus(); }

  // The samples a wave effect gives on a channel of the sound.
  template <class Op>
  static Samples Direct(const Wave* w, Op op) {
    // The operation's wave is owned here and deleted on return; Read has copied its samples by
    // then.
    std::unique_ptr<Wave> r(op(w));
    return Read(r.get());
  }
};

TEST_F(SoundEffectsTest, ResNotchWithATinyPeriodFiltersWithOneSample) {
  SoundPtr mono = Mono(Noise(300, 1), 44100);
  SoundPtr stereo = Stereo(Noise(300, 2), Noise(300, 3), 44100);
  for (const TResNotchForms& forms : {FilterResForms, FilterNotchForms}) {
    for (Sound* s : {mono.get(), stereo.get()}) {
      // 0.00001 s at 44100 Hz is 0.441 samples; the expected calls use 1.0, so a period below one
      // sample is raised to one. With all four envelopes null the constant form runs.
      SoundPtr r(s->ApplyResNotch(true, true, 0.00001, 0.3, nullptr, nullptr, nullptr, nullptr, forms.constant,
                                  forms.byFreqEnvelope, forms.byWidthEnvelope, forms.byEnvelopes, 10, 290));
      EXPECT_EQ(Left(*r),
                Direct(s->GetLeftWave(), [&](const Wave* w) { return (w->*forms.constant)(1.0, 0.3, 10, 290); }));
      EXPECT_EQ(Right(*r),
                Direct(s->GetRightWave(), [&](const Wave* w) { return (w->*forms.constant)(1.0, 0.3, 10, 290); }));
    }
  }
  // With a frequency envelope the envelope sound's channels are used at their own frequency.
  SoundPtr curve = Stereo({-30000, 30000}, {30000, -30000}, 10);
  // The curve has two samples at 10 Hz; the expected call passes its right wave as it is, not
  // resampled to 44100 Hz, and the frequency envelope form is the one chosen.
  SoundPtr r(stereo->ApplyResNotch(false, true, 0.001, 0.2, nullptr, curve.get(), nullptr, nullptr,
                                   FilterResForms.constant, FilterResForms.byFreqEnvelope,
                                   FilterResForms.byWidthEnvelope, FilterResForms.byEnvelopes, 0, 300));
  EXPECT_EQ(Right(*r), Direct(stereo->GetRightWave(), [&](const Wave* w) {
              return w->FilterResByFreqEnvelope(nullptr, curve->GetRightWave(), 0.2, 44100, 0, 300);
            }));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(SoundEffectsTest, FiltersEchoesAndTempoConvertSecondsPerArgument) {
  SoundPtr s = Stereo(Noise(2000, 4), Noise(2000, 5), 1000);
  const Wave* left = s->GetLeftWave();
  const Wave* right = s->GetRightWave();

  SoundPtr low(s->ApplyFilter(FilterLowHandle, 0.0025, 1.0, 2, 1, 100, 1900));  // 2.5 samples (frac)
  EXPECT_EQ(Right(*low), Direct(right, [](const Wave* w) { return w->FilterLow(2.5, 1.0, 2, 1, 100, 1900); }));

  std::int32_t begin = 100, end = 400;
  SoundPtr echo(s->PeriodEcho(0.0205, 0.5, 3, begin, end));  // 20.5 samples
  std::int32_t b = 100, e = 400;
  EXPECT_EQ(Left(*echo), Direct(left, [&](const Wave* w) { return w->PeriodEcho(20.5, 0.5, 3, b, e); }));
  EXPECT_EQ(begin, b);
  EXPECT_EQ(end, e);
  // The call on the left channel may change b and e, so they are set again to give the right
  // channel the same selection.
  b = 100, e = 400;
  EXPECT_EQ(Right(*echo), Direct(right, [&](const Wave* w) { return w->PeriodEcho(20.5, 0.5, 3, b, e); }));

  // The tempo block length truncates (40.9 samples give 40); quality 2 is the low-quality form.
  SoundPtr tempo(s->TempoPitch(1.5, 0, 1, 1, 0.0409, 2));
  EXPECT_EQ(Left(*tempo), Direct(left, [](const Wave* w) { return w->TempoPitchLow(1.5, 0, 1, 1, 40); }));
  SoundPtr high(s->TempoPitch(1.5, 0, 1, 1, 0.0409, 1));
  EXPECT_EQ(Right(*high), Direct(right, [](const Wave* w) { return w->TempoPitchHigh(1.5, 0, 1, 1, 40); }));

  begin = 0, end = 2000;
  SoundPtr blocks(s->BlockFilter(0.0031, begin, end));
  b = 0, e = 2000;
  // 0.0031 s at 1000 Hz stays 3.1 samples; unlike the tempo block length, the fraction is kept.
  EXPECT_EQ(Left(*blocks), Direct(left, [&](const Wave* w) { return w->BlockFilter(3.1, b, e); }));
}

TEST_F(SoundEffectsTest, SplitsAndBalanceGiveNewSoundsPerPart) {
  SoundPtr s = Stereo(Noise(500, 6), Noise(500, 7), 8000);
  Sound* highPart = nullptr;
  Sound* lowPart = nullptr;
  // 0.001 s at 8000 Hz is the 8.0 samples of the direct call below. Both results come back through
  // reference arguments and belong to the caller.
  static_cast<StereoSound*>(s.get())->SplitHighLow(0.001, 1.0, highPart, lowPart);
  SoundPtr high(highPart), low(lowPart);
  Wave* h = nullptr;
  Wave* l = nullptr;
  s->GetRightWave()->SplitHighLow(8.0, 1.0, h, l);
  std::unique_ptr<Wave> hw(h), lw(l);
  EXPECT_EQ(Right(*high), Read(h));
  EXPECT_EQ(Right(*low), Read(l));
  EXPECT_EQ(high->MonoStereo, 2);

  SoundPtr mono = Mono(Noise(500, 8), 8000);
  // Both channels are made from the single mono wave; the second argument of Balance, 0 or 1,
  // tells the left from the right.
  SoundPtr placed(static_cast<MonoSound*>(mono.get())->MakeBalanced(0.5, true, true, false));
  EXPECT_EQ(placed->MonoStereo, 2);
  EXPECT_EQ(Left(*placed),
            Direct(mono->GetLeftWave(), [](const Wave* w) { return w->Balance(0.5, 0, true, true, false, 8000); }));
  EXPECT_EQ(Right(*placed),
            Direct(mono->GetLeftWave(), [](const Wave* w) { return w->Balance(0.5, 1, true, true, false, 8000); }));
}

}  // namespace
