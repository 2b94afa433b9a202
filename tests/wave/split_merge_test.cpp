// The sound and geometry steps of split and merge, and what the merge dialogs
// show of two chosen waves.
#include "tests/sound/sound_fixture.h"
#include "tests/support/wave_memory.h"
#include "wave/MergeDifferences.h"
#include "wave/SplitMerge.h"

namespace {

using SplitMergeTest = SoundTest;

// Sample i is i * step, wrapped at 30000. Ramp(50, 3) runs 0, 3, 6 up to 147, and Ramp(5000) never
// wraps, so each of its values equals its index and a cut that is off by one sample shows up in
// the comparison.
Samples Ramp(int n, int step = 1) {
  Samples s;
  for (int i = 0; i < n; ++i) s.push_back((i * step) % 30000);
  return s;
}
// Copies the half-open range, so end is not included and Slice(s, 0, 1000) holds 1000 samples. The
// bounds aren't checked: both must lie within s, with begin no greater than end.
Samples Slice(const Samples& s, int begin, int end) { return Samples(s.begin() + begin, s.begin() + end); }

TEST_F(SplitMergeTest, SplitVerticallySharesTheWavesInTwoHalves) {
  SoundPtr stereo = Stereo(Ramp(50), Ramp(50, 3), 22050, 1);
  // The window is given by its edges, the resulting places by position and size. Half of 401 is
  // 200: the left part gets rows 0 to 198, the right part starts at 200 and keeps the remaining
  // 201.
  const auto parts = SplitVertically(*stereo, {0, 0, 300, 401});
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].KindText, "Left Part");
  EXPECT_EQ(parts[1].KindText, "Right Part");
  // The pixel row 199 lies between the two windows.
  EXPECT_EQ(parts[0].Place, (TWindowPlace{0, 0, 300, 199}));
  EXPECT_EQ(parts[1].Place, (TWindowPlace{0, 200, 300, 201}));
  const auto* s = static_cast<const StereoSound*>(stereo.get());
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* mono = dynamic_cast<const MonoSound*>(parts[i].TheSound.get());
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->GetWave(), i == 0 ? s->GetWaveLeft() : s->GetWaveRight());  // the same waves, no copy
    EXPECT_EQ(mono->SampleFreq, 22050);
    EXPECT_EQ(mono->BytesPerSample, 1);
  }
  // A mono sound has no second channel to split off, so the answer is an empty list.
  EXPECT_TRUE(SplitVertically(*Mono(Ramp(10)), {0, 0, 300, 401}).empty());
}

TEST_F(SplitMergeTest, SplitHorizontallyCutsByTheResultKind) {
  const Samples samples = Ramp(5000);
  SoundPtr sound = Mono(samples);
  const TWindowBounds window{0, 10, 500, 310};
  struct Part {
    const char* kind;
    // Half-open, as Slice takes them: neighbouring parts share the number at the cut, but no
    // sample.
    int begin, end;  // samples
    int left, width;
  };
  struct Case {
    int anchor, otherEnd;
    std::uint8_t resultKind;
    std::vector<Part> parts;
  };
  // The window is 500 pixels wide for 5000 samples, so ten samples make one pixel: sample 1000
  // lies at column 100 and sample 2000 at column 200. In the second case the anchor lies behind
  // the other end; the parts still come out in rising order.
  const Case cases[] = {
      // A cursor alone: two parts, no dialog, whatever the kind.
      {1000, 1000, TSplitHorProps::threeParts, {{"First Part", 0, 1000, 0, 100}, {"Last Part", 1000, 5000, 100, 400}}},
      {2000,
       1000,
       TSplitHorProps::threeParts,
       {{"First Part", 0, 1000, 0, 100}, {"Middle Part", 1000, 2000, 100, 100}, {"Last Part", 2000, 5000, 200, 300}}},
      // Both parts hold the selection; their windows overlap.
      {1000,
       2000,
       TSplitHorProps::twoPartsInclusive,
       {{"First Part", 0, 2000, 0, 200}, {"Last Part", 1000, 5000, 100, 400}}},
      // The selection belongs to neither part.
      {1000,
       2000,
       TSplitHorProps::twoPartsExclusive,
       {{"First Part", 0, 1000, 0, 100}, {"Last Part", 2000, 5000, 200, 300}}},
  };
  for (const Case& k : cases) {
    // The kind is an eight-bit integer, which a stream would print as a character; int{} makes it
    // a readable number.
    SCOPED_TRACE(testing::Message() << k.anchor << ".." << k.otherEnd << " kind " << int{k.resultKind});
    const auto parts = SplitHorizontally(*sound, SplitHorizontallyCuts(k.anchor, k.otherEnd, k.resultKind), window);
    // Must be an ASSERT: the loop below indexes k.parts by the count of the parts returned, and a
    // longer result would read past its end.
    ASSERT_EQ(parts.size(), k.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].KindText, k.parts[i].kind);
      EXPECT_EQ(parts[i].Place, (TWindowPlace{k.parts[i].left, 10, k.parts[i].width, 300}));
      EXPECT_EQ(Left(*parts[i].TheSound), Slice(samples, k.parts[i].begin, k.parts[i].end));
    }
  }
}

// The column is left + sample * width / count, rounded down. For sample 1 of 3 between 10 and 20
// that is 10 + 10 / 3 = 13.
TEST(SplitColumn, TruncatesInSixtyFourBits) {
  EXPECT_EQ(SplitColumn(1000, 5000, 0, 500), 100);
  EXPECT_EQ(SplitColumn(1, 3, 10, 20), 13);
  EXPECT_EQ(SplitColumn(0, 0, 10, 21), 15);  // an empty wave: the middle
  // The product 2000000000 * 3000 is 6000000000000, far beyond 32 bits. Divided by 2100000000 it
  // gives 2857.14, cut to 2857.
  EXPECT_EQ(SplitColumn(2000000000, 2100000000, 0, 3000), 2857);
}

TEST(MergePlaces, BetweenTheTwoWindows) {
  // Side by side, 10 pixels apart: each moves in by half the gap.
  EXPECT_EQ(MergeHorizontallyPlace({0, 0, 300, 200}, {310, 20, 600, 240}), (TWindowPlace{5, 10, 591, 210}));
  EXPECT_EQ(MergeVerticallyPlace({0, 0, 300, 200}, {20, 210, 340, 400}), (TWindowPlace{10, 5, 310, 391}));
  EXPECT_EQ(MergeSuffix("Wave 1", "Wave 2"), "of (Wave 1 and Wave 2)");
  EXPECT_EQ(SplitSuffix("Wave 2"), "of Wave 2");
}

// Takes plain ints and casts them to the field types, which keeps the calls below short. The order
// is channels, rate, bytes per sample; mixing them up would still compile.
TMergeHorProps HorProps(int monoStereo, int freq, int bytes) {
  TMergeHorProps p;
  p.MonoStereo = static_cast<std::int16_t>(monoStereo);
  p.SampleFreq = static_cast<std::uint32_t>(freq);
  p.BytesPerSample = static_cast<std::int16_t>(bytes);
  return p;
}

TEST_F(SplitMergeTest, MergeHorizontallyConvertsFirstAndLastFollows) {
  // A mono first to stereo: both channels are the first; the last keeps its own two.
  SoundPtr first = Mono({1, 2, 3});
  SoundPtr last = Stereo({10, 20}, {30, 40});
  auto r = MergeHorizontally(*first, *last, HorProps(2, 8000, 1));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->MonoStereo, 2);
  EXPECT_EQ(Left(*r), (Samples{1, 2, 3, 10, 20}));
  EXPECT_EQ(Right(*r), (Samples{1, 2, 3, 30, 40}));
  EXPECT_EQ(r->BytesPerSample, 1);

  // To mono: each stereo sound averaged.
  r = MergeHorizontally(*Stereo({10, 20}, {30, 40}), *Stereo({0}, {100}), HorProps(1, 8000, 2));
  EXPECT_EQ(r->MonoStereo, 1);
  // Left and right are averaged sample by sample: (10 + 30) / 2 = 20, (20 + 40) / 2 = 30, and (0 +
  // 100) / 2 = 50 from the last sound.
  EXPECT_EQ(Left(*r), (Samples{20, 30, 50}));

  // Only the first is resampled; the last comes in at the first's new rate.
  r = MergeHorizontally(*Mono(Ramp(101, 100), 4000), *Mono(Ramp(101, 100), 4000), HorProps(1, 8000, 2));
  EXPECT_EQ(r->SampleFreq, 8000);
  // Doubling the rate puts one new value between each pair of neighbours: 101 samples have 100
  // gaps, so 100 * 2 + 1 = 201. The last sound contributes 201 as well.
  EXPECT_EQ(r->GetValues(), 201 + 201);

  // An empty first is not converted: the result keeps its rate and channels.
  SoundPtr empty(new StereoSound(11025, 2));
  r = MergeHorizontally(*empty, *Mono({5, 6}, 11025), HorProps(1, 44100, 1));
  EXPECT_EQ(r->MonoStereo, 2);
  EXPECT_EQ(r->SampleFreq, 11025);
  EXPECT_EQ(Left(*r), (Samples{5, 6}));
  // The sample size still comes from the settings, unlike the rate and the channels.
  EXPECT_EQ(r->BytesPerSample, 1);
}

// The rule is a plain int so that a test can also pass a number outside the named rules, such as
// 9.
TMergeVertProps VertProps(int freq, int rule) {
  TMergeVertProps p;
  p.SampleFreq = static_cast<std::uint32_t>(freq);
  p.BytesPerSample = 2;
  p.MakeLengthsEqual = static_cast<std::uint8_t>(rule);
  return p;
}

TEST_F(SplitMergeTest, MergeVerticallyMakesTheLengthsEqualByTheRule) {
  struct Case {
    const char* name;
    Samples a, b;
    int rule;
    Samples left, right;
  };
  // Stretching reads the source at i * old length / new length. Two samples stretched to four are
  // read at 0, 0.5, 1 and 1.5: 0, 150, 300, and 300 again, because the last value is held past the
  // end. An empty wave stretches to zeros, but as the target length it leaves both channels empty.
  const Case cases[] = {
      {"silence at the begin", {1, 2, 3, 4}, {5, 6}, TMergeVertProps::silenceAtBegin, {1, 2, 3, 4}, {0, 0, 5, 6}},
      {"silence at the end", {5, 6}, {1, 2, 3, 4}, TMergeVertProps::silenceAtEnd, {5, 6, 0, 0}, {1, 2, 3, 4}},
      {"stretch the shortest",
       {0, 300},
       {1, 2, 3, 4},
       TMergeVertProps::stretchShortest,
       {0, 150, 300, 300},
       {1, 2, 3, 4}},
      {"stretch the shortest, an empty left", {}, {1, 2}, TMergeVertProps::stretchShortest, {0, 0}, {1, 2}},
      {"stretch the longest", {0, 100, 200, 300}, {7, 8}, TMergeVertProps::stretchLongest, {0, 200}, {7, 8}},
      {"stretch the longest, an empty left", {}, {1, 2}, TMergeVertProps::stretchLongest, {}, {}},
      {"an unknown rule: zeros at the end", {1, 2, 3}, {4}, 9, {1, 2, 3}, {4, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto r = MergeVertically(*Mono(k.a), *Mono(k.b), VertProps(8000, k.rule));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->MonoStereo, 2);
    EXPECT_EQ(Left(*r), k.left);
    EXPECT_EQ(Right(*r), k.right);
  }
  // Equal durations: no rule; stereo inputs give their mono mixes.
  auto r = MergeVertically(*Stereo({10, 20}, {30, 40}), *Stereo({0, 0}, {8, 8}), VertProps(8000, 0));
  EXPECT_EQ(Left(*r), (Samples{20, 30}));
  EXPECT_EQ(Right(*r), (Samples{4, 4}));
  // Equal durations whose resampled lengths differ: zeros at the shorter one's end.
  r = MergeVertically(*Mono(Ramp(3, 1000), 3000), *Mono(Ramp(11, 1000), 11000), VertProps(44100, 3));
  ASSERT_NE(r, nullptr);
  // Both waves last one millisecond. At 44100 the right one spans 10 * 4.009 = 40.09 steps, which
  // gives 41 values, while the left one spans only 2 * 14.7 = 29.4. Its ramp ends at 2000, so a
  // zero at the back can only be filling.
  EXPECT_EQ(r->GetValues(), 41);
  EXPECT_EQ(Left(*r).back(), 0);
  EXPECT_EQ(r->SampleFreq, 44100);
}

TEST_F(SplitMergeTest, NoRoomGivesNothingAndOneBox) {
  // Each pool holds the sounds to merge or split, not what they would give.
  struct Case {
    const char* name;
    // Returns true when the operation gave nothing. The sounds are built inside the call, so they
    // are made after the small pool is in place and are gone before it is removed.
    std::function<bool()> fails;
  };
  const Case cases[] = {
      {"merge vertically",
       [] {
         // At two bytes a sample the inputs take 90000 of the 100000 set below; a stereo result of
         // 30000 samples per channel would need 120000 more.
         SoundPtr a = Mono(Ramp(30000)), b = Mono(Ramp(15000));
         return MergeVertically(*a, *b, VertProps(8000, TMergeVertProps::stretchShortest)) == nullptr;
       }},
      {"merge horizontally",
       [] {
         SoundPtr a = Mono(Ramp(30000)), b = Mono(Ramp(15000));
         return MergeHorizontally(*a, *b, HorProps(2, 8000, 2)) == nullptr;
       }},
      {"split horizontally",
       [] {
         SoundPtr s = Stereo(Ramp(20000), Ramp(20000));
         return SplitHorizontally(*s, {100, 100, 2}, {0, 0, 100, 100}).empty();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The messages pile up over the cases, and each case must add exactly one.
    sink.clear();
    ScopedWaveMemory small(100000, 100000, 100);
    EXPECT_TRUE(k.fails());
    const auto boxes = sink.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of memory.");
  }
}

TEST(MergeDifferences, TabsOnlyWhereTheWavesDiffer) {
  TMergeWaveFacts a;
  a.Values = 44100;
  TMergeWaveFacts b;
  b = a;  // assigned settings share their palette: equal
  TMergeDifferences d = CompareMergeWaves(a, b, false);
  EXPECT_FALSE(d.MonoStereo.Visible || d.Length.Visible || d.Frequency.Visible || d.Bits.Visible || d.Display.Visible);
  // The rows are filled even while the frequency tab is hidden.
  EXPECT_EQ(d.FrequencyRows.size(), 6u);

  b.MonoStereo = 2;
  b.BytesPerSample = 1;
  b.SampleFreq = 22050;  // half as long
  // The same number of values at half the rate lasts twice as long: 44100 / 22050 is the "2 s"
  // expected further down.
  b.Values = 44100;
  b.WaveWindKind = 1;
  d = CompareMergeWaves(a, b, false);
  EXPECT_TRUE(d.MonoStereo.Visible);
  EXPECT_EQ(d.MonoStereo.Texts, (std::array<std::string, 2>{"Mono", "Stereo"}));
  EXPECT_EQ(d.MonoStereo.Item, 1);
  EXPECT_FALSE(d.Length.Visible);  // the horizontal dialog has no length tab
  EXPECT_TRUE(d.Frequency.Visible);
  EXPECT_EQ(d.Frequency.Texts, (std::array<std::string, 2>{"44 khz", "22 khz"}));
  // Item counts the rows of the frequency list, not the two Texts. The higher of the two rates is
  // preselected, here the 44100 of the first wave.
  EXPECT_EQ(d.Frequency.Item, 3);
  EXPECT_TRUE(d.Bits.Visible);
  EXPECT_EQ(d.Bits.Texts, (std::array<std::string, 2>{"16 Bits", "8 Bits"}));
  EXPECT_EQ(d.Bits.Item, 1);
  EXPECT_TRUE(d.Display.Visible);
  EXPECT_EQ(d.Display.Item, 0);

  d = CompareMergeWaves(a, b, true);
  EXPECT_FALSE(d.MonoStereo.Visible);  // the vertical dialog has no channel tab
  EXPECT_TRUE(d.Length.Visible);
  EXPECT_EQ(d.Length.Texts, (std::array<std::string, 2>{"1 s", "2 s"}));
  EXPECT_EQ(d.Length.Item, 1);

  // Display: the view kind or either settings.
  TMergeWaveFacts c;
  // Each probe starts again from a copy of a, so just one field differs at a time.
  c = a;
  c.WaveViewProps.SingleColor = 0x10;
  EXPECT_TRUE(CompareMergeWaves(a, c, true).Display.Visible);
  c = a;
  c.VoldViewProps.SingleColor = 0x10;
  EXPECT_TRUE(CompareMergeWaves(a, c, true).Display.Visible);
  c = a;
  EXPECT_FALSE(CompareMergeWaves(a, c, true).Display.Visible);
}

TEST(MergeDifferences, AHigherFrequencyOutsideTheListIsAnExtraRowPreselected) {
  TMergeWaveFacts a;
  TMergeWaveFacts b = a;
  b.SampleFreq = 48000;
  const TMergeDifferences d = CompareMergeWaves(a, b, false);
  ASSERT_EQ(d.FrequencyRows.size(), 7u);
  EXPECT_EQ(d.FrequencyRows[0], (TMergeFreqRow{"5 kHz", 5512}));
  EXPECT_EQ(d.FrequencyRows[5], (TMergeFreqRow{"176 kHz", 176128}));
  // The extra row goes to the end, behind 176 kHz, and is not sorted in. The rows spell "kHz", the
  // tab texts "khz".
  EXPECT_EQ(d.FrequencyRows[6], (TMergeFreqRow{"48 kHz", 48000}));
  EXPECT_EQ(d.Frequency.Item, 6);
  b.SampleFreq = 5512;  // a listed frequency keeps its row
  EXPECT_EQ(CompareMergeWaves(a, b, false).Frequency.Item, 3);
  a.SampleFreq = 4000;
  // Now 5512 is the higher of the two, so row 0 is chosen; 4000 is below it and adds no choice of
  // its own.
  EXPECT_EQ(CompareMergeWaves(a, b, false).Frequency.Item, 0);
}

}  // namespace
