// Level, mixing and range edits of Wave: sample-exact results on small waves,
// the assertion boxes, the mended edge cases and the stop within 1000 samples.
#include "sound/Envelope.h"
#include "tests/sound/wave_ops_fixture.h"

namespace {

using LevelMixTest = WaveOpsTest;

struct VolumeCase {
  double factor;
  Samples in;
  std::int32_t begin, end;
  Samples out;
};

TEST_F(LevelMixTest, ChangeVolumeTruncatesAndWrapsInTheRange) {
  const VolumeCase cases[] = {
      {2, {20000}, 0, -1, {-25536}},          // 40000 wraps
      {0.5, {-3}, 0, -1, {-1}},               // toward zero
      {2, {1, 2, 3, 4}, 1, 3, {1, 4, 6, 4}},  // outside the range unchanged
      {-1, {-32768, 5}, 0, 2, {-32768, -5}},  // 32768 wraps back
      {1e12, {1}, 0, -1, {4096}},             // low 16 bits of 10^12
  };
  for (const auto& c : cases) {
    WavePtr w = Make(c.in);
    WavePtr r(w->ChangeVolume(c.factor, c.begin, c.end));
    EXPECT_EQ(Read(r.get()), c.out) << c.factor;
    w->ChangeVolumeInPlace(c.factor, c.begin, c.end);
    EXPECT_EQ(Read(w.get()), c.out) << c.factor;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(LevelMixTest, RangeChecksShowTheConditionAndGoOnInsideTheWave) {
  WavePtr w = Make({1, 2, 3});
  WavePtr r(w->ChangeVolume(2, 2, 7));
  EXPECT_TRUE(BoxShown("end <= values"));
  EXPECT_EQ(Read(r.get()), (Samples{1, 2, 6}));
  sink.clear();
  r.reset(w->ChangeVolume(2, 1, 1));
  EXPECT_TRUE(BoxShown("begin < end"));
  EXPECT_EQ(Read(r.get()), (Samples{1, 2, 3}));
  sink.clear();
  w->ChangeVolumeInPlace(2, 1, 1);  // an empty range in place: nothing, no box
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(LevelMixTest, NormalisingARangeWithTheLowestSampleNeverInverts) {
  WavePtr w = Make({-32768, 100});
  const std::int16_t peak = w->GetMaxAbs(0, -1);
  EXPECT_EQ(peak, 32767);
  WavePtr r(w->ChangeVolume(32767.0 / peak, 0, -1));
  EXPECT_EQ(Read(r.get()), (Samples{-32768, 100}));
}

TEST_F(LevelMixTest, VolumeByWaveStretchesTheEnvelopeOverTheRange) {
  WavePtr w = Make({1000, 1000, 1000, 1000});
  WavePtr env = Make({0, 32767});
  WavePtr r(w->ChangeVolumeByWave(env.get(), 1, 4));  // v = 0, 0.5, 1
  EXPECT_EQ(Read(r.get()), (Samples{1000, 0, 500, 1000}));
  // One sample: no division by zero, the envelope's first sample applies.
  WavePtr down = Make({32767, 0});
  r.reset(w->ChangeVolumeByWave(down.get(), 2, 3));
  EXPECT_EQ(Read(r.get()), (Samples{1000, 1000, 1000, 1000}));
  // An envelope longer than the range is read to its last sample and no further.
  WavePtr halves = Make({16384, 16384, 32767});
  r.reset(w->ChangeVolumeByWave(halves.get(), 0, 2));
  EXPECT_EQ(Read(r.get()), (Samples{500, 1000, 1000, 1000}));
}

TEST_F(LevelMixTest, VolumeByEnvelopeTakesTheEnvelopesValues) {
  WavePtr w = Make({1000, 1000, 1000});
  WavePtr env = Make({32767, -32768});
  TEnvelope linear;  // -1 .. 1; -32768 reads as -32767
  WavePtr r(w->ChangeVolumeByEnvelope(&linear, env.get(), 0, 2));
  EXPECT_EQ(Read(r.get()), (Samples{1000, -1000, 1000}));
  WavePtr half = Make({16383});
  r.reset(w->ChangeVolumeByEnvelope(&linear, half.get(), 1, -1));
  EXPECT_EQ(Read(r.get()), (Samples{1000, 499, 499}));
  // No envelope: the fixed scale, 32767 is factor 1.
  r.reset(w->ChangeVolumeByEnvelope(nullptr, env.get(), 0, 2));
  EXPECT_EQ(Read(r.get()), (Samples{1000, -1000, 1000}));
}

TEST_F(LevelMixTest, MonoMixIsTheWeightedHalfMixSampleForSample) {
  // Odd sums of either sign and both ends of the range, beyond one chunk.
  Samples l, r;
  for (int a : {-32768, -32767, -3, -1, 0, 1, 2, 32766, 32767}) {
    for (int b : {-32768, -2, -1, 0, 1, 32767}) {
      for (int k = 0; k < 30; ++k) {
        l.push_back(a);
        r.push_back(b);
      }
    }
  }
  WavePtr left = Make(l);
  WavePtr right = Make(r);
  WavePtr mono(left->MonoMix(right.get()));
  WavePtr weighted(left->MixWeighted(0.5, right.get(), 0.5, 0, -1));
  EXPECT_EQ(Read(mono.get()), Read(weighted.get()));
}

TEST_F(LevelMixTest, DistortMapsSamplesThroughTheCurve) {
  WavePtr w = Make({-32768, -1000, 0, 1000, 32767});
  WavePtr identity = Make({-32768, 32767});
  WavePtr r(w->Distort(identity.get(), 0, -1));
  EXPECT_EQ(Read(r.get()), (Samples{-32768, -1000, 0, 999, 32766}));
  WavePtr bend = Make({0, 1000, -1000});
  WavePtr v = Make({-32768, -16384, 0, 16384, 32767});
  r.reset(v->Distort(bend.get(), 0, -1));
  EXPECT_EQ(Read(r.get()), (Samples{0, 499, 1000, 0, -999}));
  // A one-sample curve is read without its missing neighbour.
  WavePtr flat = Make({7});
  r.reset(w->Distort(flat.get(), 1, 3));
  EXPECT_EQ(Read(r.get()), (Samples{-32768, 7, 7, 1000, 32767}));
}

TEST_F(LevelMixTest, AddingInPlace) {
  WavePtr w = Make({10, 10});
  WavePtr other = Make({1, 2, 3});
  w->Add(other.get(), -1);
  EXPECT_EQ(Read(w.get()), (Samples{12, 13}));

  w = Make({10, 10, 10});
  w->Add(other.get(), 1);
  EXPECT_EQ(Read(w.get()), (Samples{10, 11, 12}));
  w->AddAt(other.get(), 0, 0.5);  // trunc(s + 0.5 o)
  EXPECT_EQ(Read(w.get()), (Samples{10, 12, 13}));
  w->AddAt(other.get(), 0, 0);
  EXPECT_EQ(Read(w.get()), (Samples{10, 12, 13}));
  w->AddAtRelative(other.get(), 3, 1);  // offset 2
  EXPECT_EQ(Read(w.get()), (Samples{10, 12, 14}));
  w->AddAtRelativeFactor(other.get(), 0, 2, -1.5);  // offset -2: other[2] at 0
  EXPECT_EQ(Read(w.get()), (Samples{5, 12, 14}));

  // A wave added onto itself adds its samples as they were before the adding.
  WavePtr self = Make({1, 2, 3, 4});
  self->Add(self.get(), 1);
  EXPECT_EQ(Read(self.get()), (Samples{1, 3, 5, 7}));
  self->AddAt(self.get(), -2, 1.0);
  EXPECT_EQ(Read(self.get()), (Samples{6, 10, 5, 7}));
  self->AddCyclic(self.get(), 1);  // s[(j + 1) % 4] += old s[j]
  EXPECT_EQ(Read(self.get()), (Samples{13, 16, 15, 12}));

  WavePtr top = Make({32767});
  WavePtr one = Make({1});
  top->AddAt(one.get(), 0, 1);
  EXPECT_EQ(Read(top.get()), (Samples{-32768}));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(LevelMixTest, AddCyclicWrapsOtherAroundThisWave) {
  WavePtr w = Make({0, 0, 0});
  WavePtr other = Make({1, 2, 3, 4, 5});
  w->AddCyclic(other.get(), 1);
  EXPECT_EQ(Read(w.get()), (Samples{3, 5, 7}));
  // An empty wave: the box, and no division by zero.
  WavePtr empty(NewWave(0));
  empty->AddCyclic(other.get(), 0);
  EXPECT_TRUE(BoxShown("values != 0"));
  EXPECT_TRUE(BoxShown("after < values"));
}

TEST_F(LevelMixTest, MixAlignBeginAndEndExtendTheWave) {
  WavePtr w = Filled(20, 100);
  Samples ten;
  for (int i = 1; i <= 10; ++i) ten.push_back(i);
  WavePtr other = Make(ten);

  WavePtr r(w->MixAlignBegin(other.get(), -4, -1, false));
  Samples expect(24, 100);
  for (int i = 0; i < 4; ++i) expect[i] = i + 1;
  for (int i = 4; i < 10; ++i) expect[i] = 100 + i + 1;
  EXPECT_EQ(Read(r.get()), expect);

  r.reset(w->MixAlignEnd(other.get(), 5, -1, false));  // offset -5: other ends before former sample 5
  expect.assign(25, 100);
  for (int i = 0; i < 5; ++i) expect[i] = i + 1;
  for (int i = 5; i < 10; ++i) expect[i] = 100 + i + 1;
  EXPECT_EQ(Read(r.get()), expect);

  // The last two samples of other, placed to reach 2 beyond the end.
  r.reset(w->MixAlignBegin(other.get(), 20, 2, true));
  expect.assign(22, 100);
  expect[20] = 9;
  expect[21] = 10;
  EXPECT_EQ(Read(r.get()), expect);
  r.reset(w->MixAlignEnd(other.get(), 3, 2, false));  // first two at 1 and 2
  expect.assign(20, 100);
  expect[1] = 101;
  expect[2] = 102;
  EXPECT_EQ(Read(r.get()), expect);
}

TEST_F(LevelMixTest, MixStretchAndWeighted) {
  WavePtr w = Make({10, 10, 10});
  WavePtr other = Make({0, 300});
  WavePtr r(w->MixStretch(other.get(), 0, 2));  // v = 0, 1/3
  EXPECT_EQ(Read(r.get()), (Samples{10, 110, 10}));

  WavePtr a = Make({100, 200, 7});
  WavePtr b = Make({50, 50, 50});
  r.reset(a->MixWeighted(0.5, b.get(), 2, 0, 2));
  EXPECT_EQ(Read(r.get()), (Samples{150, 200, 7}));

  WavePtr left = Make({100, -3});
  WavePtr right = Make({101, 0});
  r.reset(left->MonoMix(right.get()));
  EXPECT_EQ(Read(r.get()), (Samples{100, -1}));
  EXPECT_TRUE(sink.messages().empty());

  // Channels of different length: MonoMix's own box, then that of the weighted
  // mix it is made of; the shorter one reads as silence.
  WavePtr shortRight = Make({101});
  r.reset(left->MonoMix(shortRight.get()));
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].find("\"values == other->values\""), std::string::npos);
  EXPECT_NE(Boxes()[1].find("\"values == daar->values\""), std::string::npos);
  EXPECT_EQ(Read(r.get()), (Samples{100, -1}));
  sink.clear();
  r.reset(left->MixWeighted(1, shortRight.get(), 1, 0, -1));
  EXPECT_TRUE(BoxShown("values == daar->values"));
  EXPECT_EQ(Read(r.get()), (Samples{201, -3}));
}

TEST_F(LevelMixTest, RangeEdits) {
  WavePtr w = Make({1, 2, 3, 4, 5});
  WavePtr nine = Make({9, 9, 9});
  struct Case {
    const char* name;
    Wave* result;
    Samples out;
  } cases[] = {
      {"Extract", w->Extract(1, 3), {2, 3}},
      {"ExtractScaled", w->ExtractScaled(-2, 1, 3), {-4, -6}},
      {"Delete", w->Delete(1, 3), {1, 4, 5}},
      {"Replace", w->Replace(nine.get(), 1, 3), {1, 9, 9, 9, 4, 5}},
      {"Replace at a point", w->Replace(nine.get(), 5, -1), {1, 2, 3, 4, 5, 9, 9, 9}},
      {"Append", w->Append(nine.get()), {1, 2, 3, 4, 5, 9, 9, 9}},
      {"Rotate", w->Rotate(2, 0, -1), {3, 4, 5, 1, 2}},
      {"Rotate a range", w->Rotate(1, 1, 4), {1, 3, 4, 2, 5}},
      {"Rotate by the whole range", w->Rotate(5, 0, -1), {1, 2, 3, 4, 5}},
  };
  for (auto& c : cases) {
    WavePtr r(c.result);
    EXPECT_EQ(Read(r.get()), c.out) << c.name;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(LevelMixTest, ExtractByEnvelope) {
  WavePtr w = Make({100, 200, 300});
  WavePtr env = Make({32767, 0});
  WavePtr r(w->ExtractByEnvelope(2, env.get(), 0, 3));  // v = 0, 0.5, 1
  EXPECT_EQ(Read(r.get()), (Samples{200, 200, 0}));
  r.reset(w->ExtractByEnvelope(0, env.get(), 0, 3));
  EXPECT_EQ(Read(r.get()), (Samples{0, 0, 0}));
}

TEST_F(LevelMixTest, ResampleReadsByStepsAndNeverPastTheLastSample) {
  WavePtr w = Make({0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
  std::int32_t begin = 0, end = -1;
  WavePtr r(w->Resample(5, false, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{0, 20, 40, 60, 80}));
  EXPECT_EQ(end, 5);
  begin = 0, end = -1;
  r.reset(w->Resample(5, true, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{90, 70, 50, 30, 10}));

  // Upwards at the wave's end: the missing neighbour is the last sample.
  WavePtr two = Make({0, 100});
  r.reset(two->ResampleToLength(4, false));
  EXPECT_EQ(Read(r.get()), (Samples{0, 50, 100, 100}));

  // A range in the middle: head and tail stay, end moves.
  begin = 2, end = 4;
  r.reset(w->Resample(3, false, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{0, 10, 20, 26, 33, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(begin, 2);
  EXPECT_EQ(end, 5);

  begin = 0, end = 2;
  r.reset(w->Resample(0, false, begin, end));
  EXPECT_TRUE(BoxShown("length > 0"));
  EXPECT_EQ(r->values, 8);
}

TEST_F(LevelMixTest, ChangeLengthKeepsTheEndsOfTheRange) {
  Samples ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(i * 10);
  WavePtr w = Make(ramp);
  std::int32_t begin = 0, end = -1;
  WavePtr r(w->ChangeLength(2, begin, end));
  ASSERT_EQ(r->values, 199);
  EXPECT_EQ(end, 199);
  EXPECT_EQ(r->data[0], 0);
  EXPECT_EQ(r->data[2], 10);

  begin = 0, end = -1;
  r.reset(w->ChangeLength(-1, begin, end));
  Samples reversed(ramp.rbegin(), ramp.rend());
  EXPECT_EQ(Read(r.get()), reversed);

  begin = 3, end = 3;
  r.reset(w->ChangeLength(5, begin, end));
  EXPECT_EQ(Read(r.get()), ramp);
  r.reset(w->ChangeLengthByFactor(0.5));
  EXPECT_EQ(r->values, 50);
  EXPECT_TRUE(sink.messages().empty());
}

// Positions between -1 and 0 read s[0] and s[1] with a negative f
// (i = trunc(x) = 0, f = x): (1 - f)·s[0] + f·s[1].
TEST_F(LevelMixTest, PositionsJustBeforeTheFirstSampleReadTheFirstTwo) {
  // Reversed to four samples, [0, 2) steps by -0.5 from 1: positions 1, 0.5, 0, -0.5;
  // at -0.5: 1.5·1000 - 0.5·1601 = 699.5.
  WavePtr w = Make({1000, 1601, 7});
  std::int32_t begin = 0, end = 2;
  WavePtr r(w->ChangeLength(-3, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{1601, 1300, 1000, 699, 7}));
  EXPECT_EQ(end, 4);
  // -32768 sits at (-32768 / 65535 + 0.5)·last = -last / 131070 on a curve of last + 1 samples.
  struct Case {
    std::int32_t curveValues;
    int out;
  };
  const Case cases[] = {
      {3, 999},        // -0.0000153: 1.0000153·1000 - 0.0000153·1601 = 999.99
      {65536, 699},    // -0.5: 1.5·1000 - 0.5·1601
      {262145, 1000},  // -2.00002: before -1, sample 0
  };
  WavePtr v = Make({-32768});
  for (const Case& c : cases) {
    WavePtr curve = Filled(c.curveValues, 0);
    curve->data[0] = 1000;
    curve->data[1] = 1601;
    WavePtr d(v->Distort(curve.get(), 0, -1));
    EXPECT_EQ(Read(d.get()), Samples{c.out}) << c.curveValues;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(LevelMixTest, RollOutWithoutEnvelopeLoopsTheRange) {
  WavePtr w = Make({1, 10, 20, 30, 40, 2});
  WavePtr full = Make({32767});
  struct Case {
    double factor;
    Samples out;
  } cases[] = {
      {1, {1, 20, 30, 40, 10, 20, 30, 40, 10, 2}},  // normal speed, one after startpos
      {0.5, {1, 15, 20, 25, 30, 35, 40, 25, 10, 2}},  // the last sample leads back to the first
      {-1, {1, 40, 30, 20, 10, 40, 30, 20, 10, 2}},
  };
  for (const auto& c : cases) {
    std::int32_t begin = 1, end = 5;
    WavePtr r(w->RollOutByEnvelope(nullptr, full.get(), 2, c.factor, 0, begin, end));
    EXPECT_EQ(Read(r.get()), c.out) << c.factor;
    EXPECT_EQ(begin, 1);
    EXPECT_EQ(end, 9);
  }
  // The envelope gives the speed: 0 .. 1 makes the middle sample 0.5.
  TEnvelope speed;
  speed.SetValueBottom(TSountoryValue(0.0, GHDFactor));
  WavePtr middle = Make({0});
  std::int32_t begin = 1, end = 5;
  WavePtr r(w->RollOutByEnvelope(&speed, middle.get(), 2, 99, 0, begin, end));
  EXPECT_EQ(Read(r.get()), cases[1].out);
  EXPECT_TRUE(sink.messages().empty());
  begin = 1, end = 1;
  r.reset(w->RollOutByEnvelope(nullptr, full.get(), 2, 1, 0, begin, end));
  EXPECT_TRUE(BoxShown("begin < end"));
  EXPECT_TRUE(BoxShown("startpos < length"));
  EXPECT_EQ(Read(r.get()), Read(w.get()));
}

TEST_F(LevelMixTest, AStopEndsTheLoopWithinAThousandSamples) {
  WavePtr w = Filled(5000, 1);
  StopAtPoll(3);  // two chunks done, the third poll stops
  w->ChangeVolumeInPlace(2, 0, -1);
  Samples s = Read(w.get());
  EXPECT_EQ(std::count(s.begin(), s.begin() + 2000, 2), 2000);
  EXPECT_EQ(std::count(s.begin() + 2000, s.end(), 1), 3000);

  // Distort gives nothing once stopped.
  ResetEngine();
  WavePtr curve = Make({-32768, 32767});
  StopAtPoll(2);
  WavePtr r(w->Distort(curve.get(), 0, -1));
  EXPECT_EQ(r, nullptr);

  // A stop before the call: nothing at all.
  r.reset(w->ChangeVolume(2, 0, -1));
  EXPECT_EQ(r, nullptr);
}

TEST_F(LevelMixTest, AFullPoolFailsCleanlyOnTheMainThread) {
  Memory small(1300, 1300, 100, 0.95);
  Memory* before = SetWaveMemory(&small);
  {
    WavePtr w = Filled(600, 3);
    WavePtr r(w->ChangeVolume(2, 0, -1));
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
    EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);
    EXPECT_EQ(NewWave(100), nullptr);
  }
  SetWaveMemory(before);
}

}  // namespace
