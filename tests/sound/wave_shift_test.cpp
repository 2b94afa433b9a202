// Shifts, reversal and block quantisation of Wave: sample-exact results on
// small waves, the new range after a move, and stops within 1000 samples.
#include "sound/Envelope.h"
#include "tests/sound/wave_ops_fixture.h"

namespace {

using ShiftTest = WaveOpsTest;

TEST_F(ShiftTest, ReverseMirrorAndVerticalMoves) {
  WavePtr w = Make({0, 1, 2, 3, 4, 5, 6});
  WavePtr r(w->Reverse(2, 5));
  EXPECT_EQ(Read(r.get()), (Samples{0, 1, 4, 3, 2, 5, 6}));

  // The upper half of the range is copied backwards onto the lower half and itself stays. In the
  // third case only [1, 4) = 2, 3, 4 takes part: 4 lands on the 2, and the middle 3 is its own
  // partner.
  struct MirrorCase {
    Samples in;
    std::int32_t begin, end;
    Samples out;
  } mirrors[] = {
      {{1, 2, 3, 4, 5}, 0, -1, {5, 4, 3, 4, 5}},
      {{1, 2, 3, 4}, 0, -1, {4, 3, 3, 4}},
      {{1, 2, 3, 4, 5}, 1, 4, {1, 4, 3, 4, 5}},
  };
  for (const auto& c : mirrors) {
    WavePtr m = Make(c.in);
    m->MirrorInPlace(c.begin, c.end);
    EXPECT_EQ(Read(m.get()), c.out);
  }

  // The sum wraps instead of saturating: 32700 + 100 = 32800, less 65536, is -32736.
  WavePtr high = Make({32700, 5});
  r.reset(high->MoveVertically(100, 0, 1));
  EXPECT_EQ(Read(r.get()), (Samples{-32736, 5}));

  WavePtr mean = Make({9, 1, 2, 4});
  r.reset(mean->NormalizeVertically(1, -1));  // mean 2.33 truncated to 2
  EXPECT_EQ(Read(r.get()), (Samples{9, -1, 0, 2}));
  r.reset(mean->NormalizeVertically(0, 1));
  EXPECT_EQ(Read(r.get()), (Samples{0, 1, 2, 4}));
  EXPECT_TRUE(sink.messages().empty());

  // An empty range: the box once, and no division by zero.
  r.reset(mean->NormalizeVertically(2, 2));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(BoxShown("begin < end"));
  EXPECT_EQ(Read(r.get()), (Samples{9, 1, 2, 4}));
}

TEST_F(ShiftTest, MoveMarginsAreTheOverhangRoundedAwayFromZero) {
  WavePtr w = Filled(1000, 0);
  // In the last case the range begins at 1 - 3 = -2, hence 2 before, and ends at 999 + 1 = 1000,
  // exactly the wave's length, hence 0 after.
  struct Case {
    double a, b;
    std::int32_t begin, end;
    std::int32_t before, after;
  } cases[] = {
      {10.5, 10.5, 100, 200, 0, 0},  {-10.5, -10.5, 0, 100, 11, 0}, {10.5, 10.5, 900, 1000, 0, 11},
      {-2.2, 2.2, 0, -1, 3, 3},      {0, 0, 0, -1, 0, 0},           {-3, 1, 1, 999, 2, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start at -1, which no case expects, so a value left unwritten shows even where
    // the margin is 0.
    std::int32_t before = -1, after = -1;
    w->GetMoveMargins(c.a, c.b, c.begin, c.end, before, after);
    EXPECT_EQ(before, c.before) << c.a << " " << c.begin;
    EXPECT_EQ(after, c.after) << c.a << " " << c.begin;
  }
}

TEST_F(ShiftTest, MoveHorizontallyMixesTheMovedRangeOverItsSurroundings) {
  WavePtr w = Make({10, 20, 30, 40, 50, 60});
  // The range is taken out, leaving zeros, and added at its new place. With shift 1.5, samples 20
  // and 30 land at 2.5 and 3.5; the only whole position between them is 3, which reads 25 and
  // gives 40 + 25 = 65. The returned range is truncated and counts addBefore: in the third case 0
  // - 1 + 1 = 0.
  struct Case {
    double shift;
    std::int32_t addBefore, addAfter, begin, end;
    Samples out;
    std::int32_t newBegin, newEnd;
  } cases[] = {
      {1.5, 0, 0, 1, 3, {10, 0, 0, 65, 50, 60}, 2, 4},
      {2, 0, 0, 1, 3, {10, 0, 0, 60, 80, 60}, 3, 5},
      {-1, 1, 0, 0, 2, {10, 20, 0, 30, 40, 50, 60}, 0, 2},
      {1, 0, 1, 4, 6, {10, 20, 30, 40, 0, 50, 60}, 5, 7},
  };
  for (const auto& c : cases) {
    std::int32_t begin = c.begin, end = c.end;
    WavePtr r(w->MoveHorizontally(c.shift, c.addBefore, c.addAfter, begin, end));
    EXPECT_EQ(Read(r.get()), c.out) << c.shift;
    EXPECT_EQ(begin, c.newBegin) << c.shift;
    EXPECT_EQ(end, c.newEnd) << c.shift;
  }
  WavePtr long_ = Filled(1000, 0);
  std::int32_t begin = 100, end = 200;
  WavePtr r(long_->MoveHorizontally(10.5, 0, 0, begin, end));
  EXPECT_EQ(begin, 110);
  EXPECT_EQ(end, 210);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ShiftTest, MoveByEnvelopeReplacesTheWindowAroundTheRange) {
  WavePtr w = Make({10, 20, 30, 40, 50, 60, 70, 80});
  WavePtr still = Make({0});
  std::int32_t begin = 2, end = 4;
  // The window is the range widened by the maximum shift on both sides, here [1, 5). All of it is
  // replaced, not mixed: shift 0 puts 30 and 40 back in place, while the neighbours 20 and 50
  // become 0. begin and end return the window, so they are set again before each call.
  WavePtr r(w->MoveHorizontallyByEnvelope(1, nullptr, still.get(), 0, 0, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{10, 0, 30, 40, 0, 60, 70, 80}));
  EXPECT_EQ(begin, 1);
  EXPECT_EQ(end, 5);

  // The lowest envelope sample is a shift of -maxShift exactly.
  WavePtr back = Make({-32768});
  begin = 2, end = 4;
  r.reset(w->MoveHorizontallyByEnvelope(2, nullptr, back.get(), 0, 0, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{30, 40, 0, 0, 0, 0, 70, 80}));
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 6);

  // With an envelope its value is the shift in samples: -2 .. 2.
  TEnvelope shifts;
  shifts.SetValueBottom(TSountoryValue(-2.0, GHDFactor));
  shifts.SetValueTop(TSountoryValue(2.0, GHDFactor));
  WavePtr low = Make({-32767});
  begin = 2, end = 4;
  r.reset(w->MoveHorizontallyByEnvelope(2, &shifts, low.get(), 0, 0, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{30, 40, 0, 0, 0, 0, 70, 80}));

  // Margins too small for the window: only the part inside the result is written.
  begin = 0, end = 2;
  // The window [-3, 5) is cut to [0, 5), so 30, 40 and 50 become 0.
  r.reset(w->MoveHorizontallyByEnvelope(3, nullptr, still.get(), 0, 0, begin, end));
  EXPECT_EQ(Read(r.get()), (Samples{10, 20, 0, 0, 0, 60, 70, 80}));
}

TEST_F(ShiftTest, BlockHoldsMeansAndQuantises) {
  WavePtr ramp = Make({0, 2, 4, 6, 8, 10, 12, 14, 16, 18});
  // Block edges are truncated multiples of the length, so fractions do not add up to a drift.
  // levels 0 keeps the means, 1 sends them to 0, and 2 has just the two ends of the range: the
  // single mean 9 of the last case becomes 32767.
  struct Case {
    double blockLength;
    std::int32_t levels;
    Samples out;
  } cases[] = {
      {2.5, 0, {1, 1, 6, 6, 6, 11, 11, 16, 16, 16}},  // blocks [0,2) [2,5) [5,7) [7,10)
      {1, 0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
      {0, 0, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},  // below 1 counts as 1
      {4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {100, 2, {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}},
  };
  for (const auto& c : cases) {
    WavePtr r(ramp->Block(c.blockLength, c.levels, 0, -1));
    EXPECT_EQ(Read(r.get()), c.out) << c.blockLength << " " << c.levels;
  }
  WavePtr mixed = Make({-3, 0, -100, -100, 32767, 32767, 0, 0});
  // The first mean, -1.5, is truncated toward zero to -1. With two levels the sign decides and 0
  // goes up; with three, the middle level 0 takes the small means.
  struct LevelCase {
    std::int32_t levels;
    Samples out;
  } levels[] = {
      {0, {-1, -1, -100, -100, 32767, 32767, 0, 0}},
      {2, {-32768, -32768, -32768, -32768, 32767, 32767, 32767, 32767}},
      {3, {0, 0, 0, 0, 32767, 32767, 0, 0}},
  };
  for (const auto& c : levels) {
    WavePtr r(mixed->Block(2, c.levels, 0, -1));
    EXPECT_EQ(Read(r.get()), c.out) << c.levels;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ShiftTest, AStopEndsTheLoopWithinAThousandSamples) {
  Samples ramp;
  for (int i = 0; i < 5000; ++i) ramp.push_back(i);
  WavePtr w = Make(ramp);
  // Mirroring 5000 samples takes 2500 steps, so the second poll comes after steps 0 .. 999: s[999]
  // is the old s[4999 - 999] = 4000.
  StopAtPoll(2);
  w->MirrorInPlace(0, -1);
  Samples s = Read(w.get());
  EXPECT_EQ(s[999], 4000);   // the first chunk was mirrored
  EXPECT_EQ(s[1000], 1000);  // the second was not
  EXPECT_EQ(s[2499], 2499);

  // Blocks of 4000 split 5000 samples into two, so one poll per block could not reach the third
  // poll: the loops inside a block have to poll too.
  struct Op {
    const char* name;
    std::function<Wave*()> run;
  } ops[] = {
      {"MoveVertically", [&] { return w->MoveVertically(1, 0, -1); }},
      {"NormalizeVertically", [&] { return w->NormalizeVertically(0, -1); }},
      {"Block", [&] { return w->Block(10, 0, 0, -1); }},
      {"Block of long blocks", [&] { return w->Block(4000, 0, 0, -1); }},
  };
  for (auto& op : ops) {
    ResetEngine();
    StopAtPoll(3);
    WavePtr r(op.run());
    EXPECT_EQ(r, nullptr) << op.name;
    // The count ends at 0 only if the third poll was reached and the hook did not run again.
    EXPECT_EQ(pollsUntilStop, 0) << op.name;
  }
}

}  // namespace
