/*
 * Checks the Wave methods that build a new wave by putting generated samples in place of a range
 * of an old one. The range goes in by reference and its end comes back at the end of the new
 * samples, so a test sets both bounds again before it reuses them. Results go through Keep, which
 * hands them to the fixture for deletion. Failed checks inside the generators arrive as messages
 * in the sink, which has to be cleared before the next count of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "sound/wave.h"
#include "tests/support/engine_state.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"

namespace {

using Samples = std::vector<std::int16_t>;

class GeneratorTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the waves are deleted while the pool they
  // came from still stands.
  ~GeneratorTest() override {
    for (Wave* w : owned) delete w;
  }
  // Null passes through unrecorded, so a test can wrap a call first and assert on the result
  // afterwards. A wave may be kept once only, as each entry is deleted.
  Wave* Keep(Wave* w) {
    if (w) owned.push_back(w);
    return w;
  }
  Wave* Of(Samples s) {
    Wave* w = Keep(NewWave(static_cast<std::int32_t>(s.size())));
    std::copy(s.begin(), s.end(), w->data);
    return w;
  }
  static Samples All(const Wave* w) { return Samples(w->data, w->data + w->values); }
  static Samples Part(const Wave* w, std::int32_t b, std::int32_t e) { return Samples(w->data + b, w->data + e); }

  ScopedEngineState engine;
  ScopedWaveMemory pool{4000000, 4000000, 100};
  RecordingSink sink;
  std::vector<Wave*> owned;
};

}  // namespace

TEST_F(GeneratorTest, ReplacingKeepsHeadAndTailAndReturnsTheNewEnd) {
  Wave* src = Keep(NewWave(200));
  for (int i = 0; i < 200; ++i) src->data[i] = static_cast<std::int16_t>(i + 1);
  std::int32_t begin = 50, end = 150;
  Wave* r = Keep(src->InsertSilence(begin, end, 30));
  ASSERT_NE(r, nullptr);
  // 200 - 100 + 30 = 130. The tail starts at old index 150, value 151, and lands at the new end,
  // 80.
  EXPECT_EQ(r->values, 130);  // 100 samples replaced by 30
  EXPECT_EQ(begin, 50);
  EXPECT_EQ(end, 80);
  EXPECT_EQ(r->data[49], 50);
  EXPECT_EQ(Part(r, 50, 80), Samples(30, 0));
  EXPECT_EQ(r->data[80], 151);
  EXPECT_EQ(r->data[129], 200);

  begin = end = 200;  // insertion at the end lengthens the wave
  Wave* g = Keep(src->InsertSilence(begin, end, 5));
  EXPECT_EQ(g->values, 205);
  EXPECT_EQ(end, 205);
  begin = 0, end = -1;  // -1 is the whole wave
  Wave* w = Keep(src->InsertSilence(begin, end, 3));
  EXPECT_EQ(All(w), Samples(3, 0));
  EXPECT_TRUE(sink.messages().empty());

  // A requested stop makes the generator give up with null. The fixture's engine member sets the
  // state back to idle afterwards.
  RuntimeEngine().SetState(engineStopRequested);
  begin = 0, end = 1;
  EXPECT_EQ(src->InsertSilence(begin, end, 3), nullptr);
}

TEST_F(GeneratorTest, Lines) {
  Wave* empty = Keep(NewWave(0));
  std::int32_t b = 0, e = 0;
  // Both ends are included, so five samples make four steps of 250.
  EXPECT_EQ(All(Keep(empty->InsertLine(b, e, 0, 1000, 5))), (Samples{0, 250, 500, 750, 1000}));
  b = e = 0;
  EXPECT_EQ(All(Keep(empty->InsertLine(b, e, -7, 300, 1))), (Samples{-7, 300}));  // and the box "length > 1"
  EXPECT_EQ(e, 2);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"length > 1\""), std::string::npos);
  sink.clear();
  b = e = 0;
  // The end value is not reached: the ratio is the fourth root of 16000 / 1000, which is 2, and
  // the last sample is 1000 * 2 * 2 * 2 = 8000.
  EXPECT_EQ(All(Keep(empty->InsertExpLine(b, e, 1000, 16000, 4))), (Samples{1000, 2000, 4000, 8000}));
  b = e = 0;
  Keep(empty->InsertExpLine(b, e, 0, 100, 3));  // no division by zero, only the box
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"double(begin) * end > 0\""), std::string::npos);
  sink.clear();
  // On an empty wave a begin of 5 lies past both the wave and the end, so two checks fire, in this
  // order.
  b = 5, e = 0;
  Keep(empty->InsertLine(b, e, 0, 1, 2));
  std::vector<std::string> texts;
  // Cuts off whatever precedes the first quote, leaving the condition and the word after it.
  for (const auto& m : sink.messages()) texts.push_back(m.text.substr(m.text.find('"')));
  EXPECT_EQ(texts, (std::vector<std::string>{"\"begint <= values\"failed!", "\"begint <= endt\"failed!"}));
}

TEST_F(GeneratorTest, NoiseFollowsTheRuntimeGenerator) {
  Wave* empty = Keep(NewWave(0));
  rtl::srand(12);
  std::int32_t b = 0, e = 0;
  Wave* n = Keep(empty->InsertNoise(b, e, 1000, 2000));
  // The same seed again replays the sequence, which matches only if the generator draws once per
  // sample, in order.
  rtl::srand(12);
  for (int k = 0; k < 2000; ++k) {
    // The factor is 1000 / 16384: a draw of 0 gives -1000, and 32767 gives 999.9, cut to 999.
    // Hence the upper bound is exclusive.
    std::int16_t expected = static_cast<std::int16_t>((rtl::rand() - 16384) * (1000 * 0.00006103515625));
    ASSERT_EQ(n->data[k], expected) << k;
    ASSERT_GE(n->data[k], -1000);
    ASSERT_LT(n->data[k], 1000);
  }
}

TEST_F(GeneratorTest, BlocksAndTriangles) {
  Wave* empty = Keep(NewWave(0));
  auto make = [&](double middle, bool triangle, double period = 4) {
    std::int32_t b = 0, e = 0;
    return All(Keep(empty->InsertBlockTriangle(b, e, 100, -100, period, middle, 6, 0, triangle)));
  };
  // With a period of 4 the phases are 0, 0.25, 0.5 and 0.75. The block holds the first value while
  // the phase is below the middle; the triangle reaches the second value at the middle and then
  // returns.
  EXPECT_EQ(make(0.5, false), (Samples{100, 100, -100, -100, 100, 100}));
  EXPECT_EQ(make(0.5, true), (Samples{100, 0, -100, 0, 100, 0}));
  EXPECT_EQ(make(0, false), Samples(6, -100));
  EXPECT_EQ(make(1, false), Samples(6, 100));
  EXPECT_EQ(make(0, true), (Samples{-100, -50, 0, 50, -100, -50}));  // second up to first
  EXPECT_EQ(make(1, true), (Samples{100, 50, 0, -50, 100, 50}));     // first towards second
  EXPECT_TRUE(sink.messages().empty());

  // A flat envelope at 0 is the middle 0.5 throughout.
  Wave* flat = Of({0, 0, 0});
  std::int32_t b = 0, e = 0;
  EXPECT_EQ(All(Keep(empty->InsertBlockTriangleByEnvelope(b, e, 100, -100, 4, flat, 6, 0, false))),
            (Samples{100, 100, -100, -100, 100, 100}));
  // The envelope runs from the lowest middle to the highest over the samples.
  Wave* ramp = Of({-32768, 32767});
  b = e = 0;
  Samples s = All(Keep(empty->InsertBlockTriangleByEnvelope(b, e, 100, -100, 1000, ramp, 1000, 0.5, false)));
  EXPECT_EQ(s.front(), -100);  // phase 0.5 is past a middle near 0
  EXPECT_EQ(s.back(), 100);    // phase about 0.5 is before a middle near 1
  b = e = 0;
  // A missing envelope gives null without any message, as the next line checks.
  EXPECT_EQ(empty->InsertBlockTriangleByEnvelope(b, e, 1, 2, 4, nullptr, 6, 0, true), nullptr);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(GeneratorTest, SinusReadsTheTable) {
  Wave* empty = Keep(NewWave(0));
  std::int32_t b = 0, e = 0;
  EXPECT_EQ(empty->InsertSinus(b, e, 100, -100, 10, 1, 0), nullptr);  // no table yet
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"sinus != NULL\""), std::string::npos);
  sink.clear();
  initSinus();
  b = e = 0;
  Wave* s = Keep(empty->InsertSinus(b, e, 32767, -32767, 9000, 1, 0));
  ASSERT_EQ(s->values, 9000);
  // Read at k * 8999 / 9000, scaled by 65534 / 65535.
  for (int k = 0; k < 9000; k += 7)
    ASSERT_NEAR(s->data[k], Interpolate(sinus->data, 9000, k * 8999.0 / 9000) * 65534 / 65535, 1.0) << k;
  EXPECT_EQ(s->data[0], 0);
  b = e = 0;
  // Half of a tenth is meant by 0.05 periods of 10 samples: 0.5 sample, raised to 1.
  EXPECT_EQ(Keep(empty->InsertSinus(b, e, 100, -100, 10, 0.05, 0))->values, 1);  // at least one sample
  b = e = 0;
  Samples q = All(Keep(empty->InsertSinus(b, e, 1100, 900, 4, 2, 0.25)));  // mid 1000, a quarter ahead
  EXPECT_EQ(q.size(), 8u);
  EXPECT_NEAR(q[0], 1100, 1);
  EXPECT_NEAR(q[1], 1000, 1);
  EXPECT_NEAR(q[2], 900, 1);
  EXPECT_NEAR(q[4], 1100, 1);
  EXPECT_TRUE(sink.messages().empty());
  // The table is global and the first call above counts on there being none, so it is taken down
  // again here.
  deleteSinus();
}

TEST_F(GeneratorTest, RollOutRepeatsAStretch) {
  Wave* form = Of({0, 100, 200, 300});
  std::int32_t b = 0, e = 2;
  // Two samples are replaced by 2 periods of 4, and the old samples from index 2 follow.
  Wave* r = Keep(form->RollOut(b, e, form, 4, 2, 0, 0, -1));  // endf -1: up to the last sample
  // Phase steps of 1/4 over positions 0..3 scaled by (4 - 1): 0, 0.75, 1.5, 2.25.
  EXPECT_EQ(Part(r, 0, 8), (Samples{0, 75, 150, 225, 0, 75, 150, 225}));
  EXPECT_EQ(Part(r, 8, 10), (Samples{200, 300}));
  EXPECT_EQ(e, 8);
  b = 0, e = 4;
  // A negative period steps the phase down: 0, 0.75, 0.5, 0.25, at positions 0, 2.25, 1.5, 0.75.
  Samples back = All(Keep(form->RollOut(b, e, form, -4, 1, 0, 0, 4)));  // backwards
  EXPECT_EQ(back, (Samples{0, 225, 150, 75}));
  EXPECT_TRUE(sink.messages().empty());
  // The last position interpolates no further than the last sample.
  Wave* two = Of({10, 20});
  b = 0, e = 1;
  Keep(two->RollOut(b, e, two, 3, 1, 0.9, 0, 2));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(GeneratorTest, RollInFoldsIntoAWindow) {
  Wave* src = Of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99});
  std::int32_t b = 0, e = 10;
  Wave* r = Keep(src->RollIn(b, e, 4, 0));
  // Sample k is added into place k % 4, and the 99 beyond the range follows the window.
  EXPECT_EQ(All(r), (Samples{1 + 5 + 9, 2 + 6 + 10, 3 + 7, 4 + 8, 99}));
  EXPECT_EQ(e, 4);
  b = 0, e = 3;
  // The offset 2 shifts the places: 1 goes to 2, 2 to 3, and 3 wraps round to 0.
  EXPECT_EQ(Part(Keep(src->RollIn(b, e, 4, 2)), 0, 4), (Samples{3, 0, 1, 2}));
  Wave* loud = Of({32767, 1});
  b = 0, e = 2;
  EXPECT_EQ(Keep(loud->RollIn(b, e, 1, 0))->data[0], -32768);  // wraps
  EXPECT_TRUE(sink.messages().empty());
  b = 0, e = 3;
  EXPECT_EQ(src->RollIn(b, e, 0, 0), nullptr);
}

TEST_F(GeneratorTest, Pad) {
  Wave* src = Of({5, 6});
  EXPECT_EQ(All(Keep(src->Pad(2, 1))), (Samples{0, 0, 5, 6, 0}));
  Wave* empty = Keep(NewWave(0));
  // Nothing added to nothing is still a wave of length 0, not null.
  EXPECT_EQ(Keep(empty->Pad(0, 0))->values, 0);
}

TEST_F(GeneratorTest, FullPoolOnTheMainThreadGivesNull) {
  ScopedWaveMemory tiny(2000, 2000, 100);
  // Deleted by hand at the end of the test, not kept: the fixture would delete it only after the
  // tiny pool has gone.
  Wave* src = NewWave(600);
  std::int32_t b = 0, e = 0;
  EXPECT_EQ(src->InsertSilence(b, e, 10), nullptr);  // 610 samples do not fit beside 600
  EXPECT_EQ(src->Pad(1, 0), nullptr);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  // Still idle, so the nulls came from the full pool and not from a stop request.
  EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);
  delete src;
}
