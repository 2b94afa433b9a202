// The multi-frequency generator (partials read from one period of a form) and
// the sound operations that turn seconds into its per-sample arguments.
#include "tests/sound/sound_fixture.h"

namespace {

class MFreqTest : public SoundTest {
 protected:
  MFreqTest() { initSinus(); }
  ~MFreqTest() override { deleteSinus(); }

  // One partial over an empty wave.
  static Samples One(const Wave* form, std::int32_t length, double volume, double period, double phase, double factor) {
    std::unique_ptr<Wave> empty(new Wave());
    std::int32_t begin = 0, end = 0;
    std::unique_ptr<Wave> w(
        form == sinus ? empty->InsertMFreq(length, 1, &volume, &period, &phase, &factor, begin, end)
                      : empty->InsertMFreqWithForm(length, form, 1, &volume, &period, &phase, &factor, begin, end));
    EXPECT_EQ(end, length);
    return Read(w.get());
  }
};

TEST_F(MFreqTest, ASinePartialRunsSlightlyFastOverTheTable) {
  Samples s = One(sinus, 9000, 0.5, 100, 0, 1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 16383);
  EXPECT_EQ(*std::min_element(s.begin(), s.end()), -16383);
  // One period of the form counts 8999 samples while the step assumes 9000:
  // after 100 samples the position is 1, not 0; after 8999 samples it is 0 again.
  EXPECT_EQ(s[100], sinus->data[1] / 2);
  EXPECT_EQ(s[8999], 0);
  // Phase 0.25 starts at the maximum.
  EXPECT_EQ(One(sinus, 1, 0.5, 100, 0.25, 1)[0], 16383);
}

TEST_F(MFreqTest, VolumesDecayPerSampleAndPartialsWrapWhenAdded) {
  std::unique_ptr<Wave> flat(MakeWave({10000, 10000, 10000}));
  Samples decaying = One(flat.get(), 4, 1.0, 50, 0, 0.5);
  EXPECT_EQ(decaying, (Samples{10000, 5000, 2500, 1250}));

  std::unique_ptr<Wave> high(MakeWave({30000, 30000}));
  double volumes[2] = {1, 1}, periods[2] = {10, 20}, phases[2] = {0, 0}, factors[2] = {1, 1};
  std::unique_ptr<Wave> source(MakeWave({7, 8, 9}));
  std::int32_t begin = 1, end = 2;
  std::unique_ptr<Wave> w(source->InsertMFreqWithForm(2, high.get(), 2, volumes, periods, phases, factors, begin, end));
  EXPECT_EQ(Read(w.get()), (Samples{7, -5536, -5536, 9}));  // 60000 wraps
  EXPECT_EQ(end, 3);

  begin = 0;
  end = 2;
  w.reset(source->InsertMFreqWithForm(0, high.get(), 2, volumes, periods, phases, factors, begin, end));
  EXPECT_EQ(Read(w.get()), (Samples{9}));
  EXPECT_EQ(end, 0);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MFreqTest, UnusualFormsAndPeriodsNeitherCrashNorFlood) {
  // A form of one sample and a period of 0 read zeros after the first sample.
  std::unique_ptr<Wave> single(MakeWave({1000}));
  EXPECT_EQ(One(single.get(), 3, 1.0, 10, 0, 1), (Samples{1000, 0, 0}));
  std::unique_ptr<Wave> pair(MakeWave({1000, 1000}));
  EXPECT_EQ(One(pair.get(), 3, 1.0, 0, 0, 1), (Samples{1000, 0, 0}));
  EXPECT_TRUE(sink.messages().empty());
  // An empty form is asserted once.
  std::unique_ptr<Wave> none(new Wave());
  EXPECT_EQ(One(none.get(), 3, 1.0, 10, 0, 1), (Samples{0, 0, 0}));
  EXPECT_EQ(sink.messages().size(), 1u);
}

TEST_F(MFreqTest, SoundsPassPeriodsInSamplesAndDecayPerSample) {
  // 8192 Hz: a decay factor 0.5 every 4 samples is 0.5^(1/4) per sample.
  SoundPtr st = Stereo({}, {}, 8192);
  SoundPtr form = Stereo({10000, 10000}, {-10000, -10000}, 1);
  double volumes[1] = {1}, periods[1] = {0.01}, decayTimes[1] = {4.0 / 8192}, decayFactors[1] = {0.5}, phases[1] = {0};
  std::int32_t begin = 0, end = 0;
  SoundPtr r(st->InsertMFreqWithForm(9.0 / 8192, form.get(), 1, volumes, periods, decayTimes, decayFactors, phases,
                                     begin, end));
  EXPECT_EQ(end, 9);
  Samples left = Left(*r);
  ASSERT_EQ(left.size(), 9u);
  EXPECT_EQ(left[0], 10000);
  EXPECT_NEAR(left[4], 5000, 1);
  EXPECT_NEAR(left[8], 2500, 1);
  EXPECT_EQ(Right(*r)[0], -10000);  // the right channel reads the form's right channel

  SoundPtr mono = Mono({}, 44100);
  begin = end = 0;
  double keep[1] = {1};
  SoundPtr sine(mono->InsertMFreq(0.5, 1, volumes, periods, decayTimes, keep, phases, begin, end));
  EXPECT_EQ(sine->GetValues(), 22050);  // trunc
  EXPECT_EQ(Left(*sine)[0], 0);
  EXPECT_EQ(Left(*sine)[110], 32766);  // a quarter of a period of 441 samples
}

}  // namespace
