// Generators of Wave: the replaced range, sample-exact lines, noise, block,
// triangle, sine, roll-out and roll-in, and partial results on a stop.
#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/sound/wave_ops_fixture.h"

namespace {

using GeneratorTest = WaveOpsTest;

// The range runs from begin up to but not including end, and end comes back as begin plus the
// generated length. Here samples 1 and 2 give way to three zeros, so end moves from 3 to 4.
TEST_F(GeneratorTest, GeneratedSamplesReplaceTheRange) {
  WavePtr w = Make({1, 2, 3, 4});
  std::int32_t begin = 1, end = 3;
  WavePtr r(w->InsertSilence(3, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{1, 0, 0, 0, 4}));
  EXPECT_EQ(end, 4);
  begin = 4, end = 4;  // at a point: inserted
  r.reset(w->InsertSilence(2, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(end, 6);

  // 100 of the 200 samples are replaced by 30, which leaves 130. The line rises by 1 per sample,
  // and the fives on both sides of it show that neither neighbour was overwritten.
  WavePtr hundred = Filled(200, 5);
  begin = 50, end = 150;
  r.reset(hundred->InsertLine(0, 29, 30, begin, end));
  EXPECT_EQ(r->values, 130);
  EXPECT_EQ(end, 80);
  EXPECT_EQ(r->data[49], 5);
  EXPECT_EQ(r->data[50], 0);
  EXPECT_EQ(r->data[79], 29);
  EXPECT_EQ(r->data[80], 5);
  EXPECT_TRUE(sink.messages().empty());
}

// A straight line reaches both ends: 0 to 1000 in 5 samples has steps of 1000 / 4 = 250. An
// exponential one divides by the full length and stops one step short: 1000 to 16000 in 4 samples
// has the ratio 16^(1/4) = 2 and ends at 8000.
TEST_F(GeneratorTest, Lines) {
  WavePtr empty(NewWave(0));
  struct Case {
    bool exponential;
    int from, to, length;
    Samples out;
  } cases[] = {
      {false, 0, 1000, 5, {0, 250, 500, 750, 1000}},
      {false, 1000, 0, 3, {1000, 500, 0}},
      {false, -7, 9, 1, {-7, 9}},  // one sample becomes both ends
      {true, 1000, 16000, 4, {1000, 2000, 4000, 8000}},
      {true, -1000, -4000, 2, {-1000, -2000}},
  };
  for (const auto& c : cases) {
    // An end of -1 stands for the end of the wave, which is 0 for this empty one.
    std::int32_t begin = 0, end = -1;
    WavePtr r(c.exponential ? empty->InsertExpLine(c.from, c.to, c.length, begin, end)
                            : empty->InsertLine(c.from, c.to, c.length, begin, end));
    EXPECT_EQ(Read(r.get()), c.out) << c.from << " " << c.to;
    EXPECT_EQ(end, static_cast<std::int32_t>(c.out.size()));
  }
  // Of the five cases only the line of length 1 raises a box. The sink is then cleared, so that
  // the checks below see new boxes only.
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(BoxShown("length > 1"));
  sink.clear();
  // No ratio between ends of different signs: a flat line, no division by zero.
  std::int32_t begin = 0, end = 0;
  WavePtr r(empty->InsertExpLine(0, 100, 3, begin, end));
  EXPECT_TRUE(BoxShown("double(begin) * end > 0"));
  EXPECT_EQ(Read(r.get()), (Samples{0, 0, 0}));
  // This range breaks two rules at once: begin lies behind the 0 values of the wave and also
  // behind end. Both boxes must appear, so the first failed check doesn't hide the second.
  begin = 2, end = 1;
  r.reset(empty->InsertLine(0, 100, 3, begin, end));
  EXPECT_TRUE(BoxShown("begint <= values"));
  EXPECT_TRUE(BoxShown("begint <= endt"));
}

// The expected samples are drawn first and the generator is then seeded again with the same 7, so
// InsertNoise must take exactly one number per sample, in order. A draw of 0 gives -100 and one of
// 32767 gives 99, hence the half-open range checked at the end.
TEST_F(GeneratorTest, NoiseComesFromTheRuntimeGenerator) {
  WavePtr empty(NewWave(0));
  rtl::srand(7);
  Samples expect;
  for (int k = 0; k < 50; ++k) {
    const int r = rtl::rand() - 16384;
    expect.push_back(r * 100 / 16384);  // trunc((r - 16384) * 100 / 16384)
  }
  rtl::srand(7);
  std::int32_t begin = 0, end = 0;
  WavePtr noise(empty->InsertNoise(100, 50, begin, end));
  EXPECT_EQ(Read(noise.get()), expect);
  for (int s : Read(noise.get())) EXPECT_TRUE(s >= -100 && s < 100);
}

// The phase advances by 1 / period per sample, here 0, 0.25, 0.5, 0.75. A block has the first
// value while the phase is below middle and the second from there on; a triangle runs from first
// to second up to middle and back after it. With middle at 0 or 1 one of the two flanks has no
// length.
TEST_F(GeneratorTest, BlocksAndTriangles) {
  WavePtr empty(NewWave(0));
  struct Case {
    int first, second;
    double period, middle, startPhase;
    bool triangle;
    Samples out;
  } cases[] = {
      {100, -100, 4, 0.5, 0, false, {100, 100, -100, -100, 100, 100}},
      {100, -100, 4, 0, 0, false, {-100, -100, -100, -100, -100, -100}},
      {100, -100, 4, 1, 0, false, {100, 100, 100, 100, 100, 100}},
      {100, -100, 4, 0.5, 0.5, false, {-100, -100, 100, 100, -100, -100}},
      {0, 1000, 4, 0.5, 0, true, {0, 500, 1000, 500, 0, 500}},
      {100, -100, 4, 0, 0, true, {-100, -50, 0, 50, -100, -50}},  // from second up to first
      {100, -100, 4, 1, 0, true, {100, 50, 0, -50, 100, 50}},     // from first to second
  };
  for (const auto& c : cases) {
    std::int32_t begin = 0, end = 0;
    WavePtr r(empty->InsertBlockTriangle(c.first, c.second, c.period, c.middle, 6, c.startPhase, c.triangle, begin,
                                         end));
    EXPECT_EQ(Read(r.get()), c.out) << c.middle << " " << c.triangle;
  }
  EXPECT_TRUE(sink.messages().empty());
  // A period of 0: the box, and the phase stands still instead of dividing by zero.
  std::int32_t begin = 0, end = 0;
  WavePtr r(empty->InsertBlockTriangle(100, -100, 0, 0.5, 3, 0, false, begin, end));
  EXPECT_TRUE(BoxShown("period > 0"));
  EXPECT_EQ(Read(r.get()), (Samples{100, 100, 100}));
}

// The middle comes from an envelope wave whose samples map -32768 to 0, 0 to 0.5 and 32767 to
// about 1.
TEST_F(GeneratorTest, BlocksWithAnEnvelopedMiddle) {
  WavePtr empty(NewWave(0));
  WavePtr half = Make({0});  // middle 0.5 throughout
  std::int32_t begin = 0, end = 0;
  WavePtr r(empty->InsertBlockTriangleByEnvelope(100, -100, 4, half.get(), 6, 0, false, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{100, 100, -100, -100, 100, 100}));
  // The envelope stretched over the samples: middles about 0, 0.5 and 1.
  WavePtr rising = Make({-32768, 32767});
  begin = 0, end = 0;
  // The phases 0, 0.25 and 0.5 meet the middles 0, 0.5 and 1. Only the first phase isn't below its
  // middle, so only that sample takes the second value.
  r.reset(empty->InsertBlockTriangleByEnvelope(100, -100, 4, rising.get(), 3, 0, false, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{-100, 100, 100}));
  // One sample: no division by zero in the envelope's step.
  begin = 0, end = 0;
  // Phase 0.25 is halfway along the rising flank that ends at 0.5, so the triangle gives 500.
  r.reset(empty->InsertBlockTriangleByEnvelope(0, 1000, 4, half.get(), 1, 0.25, true, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{500}));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(GeneratorTest, SinusFollowsTheTable) {
  // InsertSinus reads the shared table, so it has to exist before the first call.
  initSinus();
  ASSERT_NE(sinus, nullptr);
  {
    WavePtr empty(NewWave(0));
    std::int32_t begin = 0, end = 0;
    WavePtr r(empty->InsertSinus(32767, -32767, 9000, 1, 0, begin, end));
    ASSERT_EQ(r->values, 9000);
    int worst = 0;
    // The sine is steepest at its zero crossings, where one table step changes it by about 32767 *
    // 2 * pi / 9000 = 22.9. That is where the tolerance of 23 comes from.
    for (int k = 0; k < 9000; ++k) worst = std::max(worst, std::abs(r->data[k] - sinus->data[k]));
    EXPECT_LE(worst, 23);  // positions k * 8999 / 9000: at most one step of the table behind
    EXPECT_EQ(r->data[0], 0);

    // The start angle counts in whole periods, so 0.25 begins at the peak. The number of samples
    // is per * periods, with a minimum of one.
    struct Case {
      double per, periods, startAngle;
      Samples out;
    } cases[] = {
        {4, 1, 0, {500, 999, 500, 0}},  // mid 500, from mid up to high and down to low
        {4, 1, 0.25, {999, 500, 0, 500}},
        {4, 0.1, 0, {500}},  // less than one sample still gives one
    };
    for (const auto& c : cases) {
      begin = 0, end = 0;
      r.reset(empty->InsertSinus(1000, 0, c.per, c.periods, c.startAngle, begin, end));
      EXPECT_EQ(Read(r.get()), c.out) << c.per << " " << c.startAngle;
    }
    EXPECT_TRUE(sink.messages().empty());
  }
  deleteSinus();
  WavePtr empty(NewWave(0));
  std::int32_t begin = 0, end = 0;
  // Without the table there is no wave at all, unlike the wrong arguments in the tests above that
  // still give samples.
  WavePtr r(empty->InsertSinus(1000, 0, 4, 1, 0, begin, end));
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(BoxShown("sinus != NULL"));
}

// Roll-out spreads the stretch from its first to its last sample over one period and interpolates.
// With 4 samples per period the positions are 0, 0.75, 1.5 and 2.25, and 17.5 is cut to 17. A
// negative period walks the same positions backwards from the same start.
TEST_F(GeneratorTest, RollOutRepeatsTheStretchAndRollInFoldsIt) {
  WavePtr w = Make({10, 20, 30, 40});
  struct Case {
    double per;
    Samples out;
  } cases[] = {
      {4, {10, 17, 25, 32, 10, 17, 25, 32}},
      {-4, {10, 32, 25, 17, 10, 32, 25, 17}},  // backwards
      {2, {10, 25, 10, 25}},
  };
  for (const auto& c : cases) {
    std::int32_t begin = 0, end = -1;
    WavePtr r(w->RollOut(w.get(), c.per, 2, 0, begin, end, 0, -1));
    EXPECT_EQ(Read(r.get()), c.out) << c.per;
    EXPECT_EQ(end, static_cast<std::int32_t>(c.out.size()));
  }
  EXPECT_TRUE(sink.messages().empty());

  WavePtr ten = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  std::int32_t begin = 0, end = -1;
  // Sample i is added to place i % 4: 1 + 5 + 9 = 15, 2 + 6 + 10 = 18, 3 + 7 = 10 and 4 + 8 = 12.
  WavePtr r(ten->RollIn(4, 0, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{15, 18, 10, 12}));
  EXPECT_EQ(end, 4);
  begin = 0, end = -1;
  // The second argument is the place of the first sample, so the same sums appear shifted round by
  // one.
  r.reset(ten->RollIn(4, 1, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{12, 15, 18, 10}));
  begin = 1, end = 3;  // a part of the wave: the rest stays around the window
  // Only 2 and 3 are folded. They land on places 2 and 0, place 1 stays 0, and the three places
  // replace the two samples.
  r.reset(ten->RollIn(3, 2, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{1, 3, 0, 2, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(sink.messages().empty());
  begin = 0, end = -1;
  r.reset(ten->RollIn(0, 0, begin, end));
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(BoxShown("length > 0"));
}

TEST_F(GeneratorTest, PadAddsZerosAroundTheWave) {
  WavePtr w = Make({1, 2});
  WavePtr r(w->Pad(2, 1));
  EXPECT_EQ(Read(r.get()), (Samples{0, 0, 1, 2, 0}));
  // A negative count raises the box and then adds nothing, so the wave comes back at its old
  // length.
  r.reset(w->Pad(-1, 0));
  EXPECT_TRUE(BoxShown("addBefore >= 0"));
  EXPECT_EQ(Read(r.get()), (Samples{1, 2}));
}

TEST_F(GeneratorTest, AStopLeavesThePartlyBuiltWave) {
  WavePtr empty(NewWave(0));
  // The third poll requests the stop. The line has the value k at sample k, so a single sample
  // shows how far generation got.
  StopAtPoll(3);
  std::int32_t begin = 0, end = 0;
  WavePtr r(empty->InsertLine(0, 4999, 5000, begin, end));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->values, 5000);
  EXPECT_EQ(r->data[1999], 1999);  // two chunks were generated
  EXPECT_EQ(end, 0);               // not completed: the range is not moved

  // Sines, roll-out and roll-in go on as after their loop: end is moved.
  ResetEngine();
  // No poll hook may run while the table and the source wave are being made, as the stop is meant
  // for the calls below only.
  WavePollHook = nullptr;
  initSinus();
  WavePtr source = Filled(3000, 7);
  struct {
    const char* name;
    std::function<Wave*(std::int32_t&, std::int32_t&)> run;
    std::int32_t newEnd;
  } completing[] = {
      {"InsertSinus", [&](auto& b, auto& e) { return empty->InsertSinus(100, -100, 100, 50, 0, b, e); }, 5000},
      {"RollOut", [&](auto& b, auto& e) { return source->RollOut(source.get(), 100, 50, 0, b, e, 0, -1); }, 5000},
      {"RollIn", [&](auto& b, auto& e) { return source->RollIn(2000, 0, b, e); }, 2000},
  };
  for (auto& c : completing) {
    ResetEngine();
    StopAtPoll(2);
    // InsertSinus works on the empty wave with an empty range; the two roll calls replace the
    // whole source.
    begin = 0, end = c.name[0] == 'I' ? 0 : -1;
    r.reset(c.run(begin, end));
    ASSERT_NE(r, nullptr) << c.name;
    // Shows that the stop really came during the call; otherwise the check of end would only
    // describe an undisturbed run.
    EXPECT_EQ(RuntimeEngine().GetState(), engineStopRequested) << c.name;
    EXPECT_EQ(end, c.newEnd) << c.name;
  }
  deleteSinus();
}

}  // namespace
