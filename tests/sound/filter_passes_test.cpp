// The filter in passes that brings the range back to 70 % after each pass:
// what it gives after whole passes, after a pass that gives nothing and after
// a stop asked for during a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "sound/FilterPasses.h"
#include "sound/filter.h"
#include "tests/sound/sound_fixture.h"

namespace {

constexpr std::int32_t kBegin = 50, kEnd = 350;

class FilterPassesTest : public SoundTest {
 protected:
  static Sound* LowPass(const Sound& s) { return s.ApplyFilter(FilterLowHandle, 0.002, 0.5, 3, 1, kBegin, kEnd); }

  // The same passes written out one by one.
  static SoundPtr Direct(const Sound& s, int passes) {
    SoundPtr current(s.Normalize70(kBegin, kEnd));
    for (int i = 0; i < passes; ++i) {
      SoundPtr next(LowPass(*current));
      next->Normalize70InPlace(kBegin, kEnd);
      current = std::move(next);
    }
    return current;
  }

  static int Peak(const Samples& samples) {
    int peak = 0;
    for (int i = kBegin; i < kEnd; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
  }
};

TEST_F(FilterPassesTest, WholePassesEachEndAt70PercentAndAFailedPassLeavesTheLastWholeOne) {
  Samples samples;
  for (int i = 0; i < 400; ++i) samples.push_back((i * 7919) % 16001 - 8000);
  const SoundPtr source = Mono(samples);
  const int peakAt70 = Peak(Left(*Direct(*source, 0)));
  ASSERT_GT(peakAt70, 22000);

  enum Failure { none, nothing, stop };
  struct Case {
    const char* name;
    int passes;
    int failingPass;  // 1-based; 0: none fails
    Failure failure;
    int wholePasses;
  } cases[] = {
      {"three whole passes", 3, 0, none, 3},
      {"no pass: the first copy", 0, 0, none, 0},
      {"the second pass gives nothing", 3, 2, nothing, 1},
      {"a stop during the third pass", 3, 3, stop, 2},
      {"a stop during the first pass", 3, 1, stop, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    RuntimeEngine().SetState(engineRunning);
    int calls = 0;
    SoundPtr result(FilterPassesAt70(*source, c.passes, kBegin, kEnd, [&](const Sound& s) -> Sound* {
      if (++calls != c.failingPass) return LowPass(s);
      if (c.failure == nothing) return nullptr;
      // The pass ends whole, but the stop came while it ran: what it gave goes.
      Sound* whole = LowPass(s);
      RuntimeEngine().StopRun("Stopped by User.");
      return whole;
    }));
    ResetEngine();
    EXPECT_EQ(calls, c.failingPass != 0 ? c.failingPass : c.passes);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Left(*result), Left(*Direct(*source, c.wholePasses)));
    EXPECT_EQ(Peak(Left(*result)), peakAt70);
    // Outside the range and in the source nothing changed.
    EXPECT_EQ(Left(*result)[kBegin - 1], samples[kBegin - 1]);
    EXPECT_EQ(Left(*source), samples);
  }
}

}  // namespace
