/*
 * Checks the allocators, range operations, tables and chunked loop of Wave against exact small
 * results. A test typically builds waves with Of in the fixture's pool, runs an operation,
 * compares the contents through Samples, and reads the raised boxes through Conditions. The engine
 * state, the pool, the recorded boxes, WaveCreator and WavePollHook are shared by these steps, so
 * a test clears the sink or sets the state again before the next step that depends on it. Waves
 * are held by raw pointer and deleted by the test while the pool is still in place.
 */
#include "sound/wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/Memory.h"
#include "sound/waveLoop.h"
#include "tests/support/engine_state.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"

namespace {

// Members are destroyed in reverse order, so the pool goes before the engine state. Some tests
// finish with a stop still requested and leave the state to the engine member.
class WaveTest : public ::testing::Test {
 protected:
  ScopedEngineState engine;
  ScopedWaveMemory pool{200000, 200000, 100};
  RecordingSink sink;
};

// The result of NewWave is not checked for null, so this needs an engine without a stop request
// and room in the pool. The caller deletes the wave.
Wave* Of(std::vector<std::int16_t> samples) {
  Wave* w = NewWave(static_cast<std::int32_t>(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) w->data[i] = samples[i];
  return w;
}

std::vector<std::int16_t> Samples(const Wave* w) { return std::vector<std::int16_t>(w->data, w->data + w->values); }

// Cuts out the text between the first and the last quote of each box, in the order shown: a "x <
// y" b has quotes at 2 and 8, so 5 characters from 3 are taken. For a text without quotes both
// searches give npos, the arithmetic wraps to substr(0, npos), and the whole text is returned.
std::vector<std::string> Conditions(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const auto& m : sink.messages()) {
    auto first = m.text.find('"');
    out.push_back(m.text.substr(first + 1, m.text.rfind('"') - first - 1));
  }
  return out;
}

}  // namespace

TEST_F(WaveTest, AllocatorsOnEmptyAndStoppedRequests) {
  WaveCreator = "test creator";
  Wave* empty = NewWave(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->data, nullptr);
  EXPECT_EQ(empty->Creator, "test creator");
  Wave* copy = CopyWave(empty);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->values, 0);
  EXPECT_EQ(CreateWave(0), nullptr);
  EXPECT_EQ(CopyWave(nullptr), nullptr);
  Wave* created = CreateWave(10);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->values, 10);
  EXPECT_EQ(created->Creator, "test creator");
  // The creator name is global and would otherwise be stamped on waves made later.
  WaveCreator.clear();

  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_EQ(NewWave(10), nullptr);
  EXPECT_EQ(CopyWave(created), nullptr);
  EXPECT_EQ(CreateWave(10), nullptr);
  // Waves without samples take no entry in the block, and the three refused requests left none
  // behind.
  EXPECT_TRUE(pool->GetBlock(0)->waves.size() == 1);  // only `created`
  delete empty;
  delete copy;
  delete created;
}

TEST_F(WaveTest, ZeroedAndCopiedWaves) {
  Wave zeroed(2500, true);
  ASSERT_EQ(zeroed.values, 2500);
  for (std::int32_t i = 0; i < 2500; ++i) ASSERT_EQ(zeroed.data[i], 0);
  // The values rise up to 2499 * 13 = 32487, so none wraps and no two are equal: a chunk copied to
  // the wrong place would show. 2500 samples span three chunks.
  for (std::int32_t i = 0; i < 2500; ++i) zeroed.data[i] = static_cast<std::int16_t>(i * 13);
  Wave* copy = CopyWave(&zeroed);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->data, zeroed.data);
  EXPECT_EQ(Samples(copy), Samples(&zeroed));
  EXPECT_EQ(copy->GetRefCount(), 0);
  delete copy;
}

// A full pool with no job running: the allocators fail cleanly and the engine
// only records the text; with a job running the job is stopped.
TEST_F(WaveTest, FullPoolFailsCleanlyOnAnyThread) {
  ScopedWaveMemory tiny(2000, 2000, 100);  // 1000 samples in all
  // 800 of the 1000 samples are taken, so neither 500 more nor a copy of 800 fits. The message is
  // emptied between the calls so that each allocator has to set it itself.
  Wave* big = NewWave(800);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(NewWave(500), nullptr);
  EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  RuntimeEngine().SetMessage("");
  EXPECT_EQ(CopyWave(big), nullptr);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  RuntimeEngine().SetMessage("");
  EXPECT_EQ(CreateWave(500), nullptr);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  Wave direct(500, true);  // the constructor leaves the wave empty
  EXPECT_EQ(direct.data, nullptr);
  EXPECT_EQ(direct.values, 0);

  RuntimeEngine().SetState(engineRunning);
  RuntimeEngine().SetMessage("");
  EXPECT_EQ(NewWave(500), nullptr);
  EXPECT_EQ(RuntimeEngine().GetState(), engineStopRequested);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  delete big;
}

TEST_F(WaveTest, MaxAbsAndMaxMin) {
  Wave* w = Of({5, -32768, 100, 32767, -7});
  EXPECT_EQ(w->GetMaxAbs(0, -1), 32767);  // -32768 saturates
  EXPECT_EQ(w->GetMaxAbs(2, 3), 100);
  EXPECT_EQ(w->GetMaxAbs(4, 5), 7);
  EXPECT_EQ(w->GetMaxAbs(3, 3), 0);
  std::int16_t max = -1, minAbs = -1;
  // The second output is the largest absolute value among the negative samples, saturated for
  // -32768; the outputs start at -1 to show that they are written.
  w->GetMaxMin(max, minAbs, 0, 3);
  EXPECT_EQ(max, 100);
  EXPECT_EQ(minAbs, 32767);
  w->GetMaxMin(max, minAbs, 2, 3);
  EXPECT_EQ(max, 100);
  EXPECT_EQ(minAbs, 0);  // both start at 0
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_EQ(w->GetMaxAbs(0, -1), 0);
  RuntimeEngine().SetState(engineIdle);
  EXPECT_TRUE(sink.messages().empty());
  delete w;
}

TEST_F(WaveTest, CopyAddZeroAndWrap) {
  Wave* src = Of({1, 2, 3, 32767});
  Wave* dst = Of({10, 20, 30, 40, 50, 1});
  dst->CopyFrom(src, 0, 2, 3);
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{10, 20, 30, 1, 2, 1}));
  dst->AddFrom(src, 2, -1, 4);
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{10, 20, 30, 1, 5, -32768}));
  dst->SetZero(1, 3);
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{10, 0, 0, 1, 5, -32768}));
  dst->SetZero(4, -1);
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{10, 0, 0, 1, 0, 0}));
  // Within one wave a forward overlap copies front to back.
  Wave* self = Of({1, 2, 3, 4, 5});
  // Each sample read was already overwritten by the step before, so the 1 spreads through 1 .. 3.
  // A copy that allowed for the overlap would give 1, 1, 2, 3, 5.
  self->CopyFrom(self, 0, 3, 1);
  EXPECT_EQ(Samples(self), (std::vector<std::int16_t>{1, 1, 1, 1, 5}));
  EXPECT_TRUE(sink.messages().empty());
  delete src;
  delete dst;
  delete self;
}

TEST_F(WaveTest, BrokenRangesRaiseTheBoxAndStayInsideTheWave) {
  Wave* src = Of({1, 2, 3});
  Wave* dst = Of({0, 0, 0, 0});
  // Two samples placed at 3 would need 3 + 3 - 1 = 5 places out of 4, so only src[1] is written.
  dst->CopyFrom(src, 1, 3, 3);  // one sample too many for dst
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"to + end - begin <= values"}));
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{0, 0, 0, 2}));
  sink.clear();
  // The last condition is tested with the end as passed, since the corrected range [0, 3) would
  // fit and raise no box. The adding then uses that corrected range.
  dst->AddFrom(src, -1, 5, 0);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"end <= from->values", "begin >= 0", "to + end - begin <= values"}));
  EXPECT_EQ(Samples(dst), (std::vector<std::int16_t>{1, 2, 3, 2}));
  sink.clear();
  EXPECT_EQ(dst->GetMaxAbs(3, 9), 2);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"end <= values"}));
  sink.clear();
  dst->SetZero(3, 1);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"end >= begin"}));
  sink.clear();
  dst->DrawLine(2, 0, 8, 100);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"end <= values"}));
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages()[0].caption, "Assertion failed");
  // Every wave operation names the source file "wave", whichever file holds it.
  EXPECT_EQ(sink.messages()[0].text.rfind("In wave line ", 0), 0u) << sink.messages()[0].text;
  delete src;
  delete dst;
}

TEST_F(WaveTest, ARangeCopyOpensWithTheBoxAtTheCallersLine) {
  Wave* w = Of({1, 2, 3, 4});
  std::int32_t begin = 3;
  std::int32_t end = 2;
  bool stopped = true;
  // The box reports the line of the call, so the call must stay directly below this one.
  const int line = __LINE__ + 1;
  Wave* out = NewRangeCopy(*w, begin, end, stopped);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"begin < end"}));
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages()[0].text, TGuiAlg::AssertionText("begin < end", "wave", line));
  // The range is held inside the wave; the copy holds the head before it.
  EXPECT_EQ(begin, 3);
  EXPECT_EQ(end, 3);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(stopped);
  ASSERT_EQ(out->values, 4);
  // Only the head before begin is compared; the samples from begin on are left for the caller to
  // fill.
  EXPECT_EQ((std::vector<std::int16_t>(out->data, out->data + 3)), (std::vector<std::int16_t>{1, 2, 3}));
  delete out;
  sink.clear();

  // An end of -1 reaches the end; an empty range passes where it may be empty.
  begin = 4;
  end = -1;
  out = NewRangeCopy(*w, begin, end, stopped, TWaveRange::mayBeEmpty);
  EXPECT_EQ(end, 4);
  EXPECT_TRUE(sink.messages().empty());
  delete out;

  // A stop while the head is copied keeps the wave and says so; a stop
  // before gives none.
  WavePollHook = [](std::int32_t) { RuntimeEngine().SetState(engineStopRequested); };
  begin = 1;
  end = 2;
  out = NewRangeCopy(*w, begin, end, stopped);
  // The hook is global and would stop later loops as well. The state stays at engineStopRequested,
  // which is what makes the next NewRangeCopy return null.
  WavePollHook = nullptr;
  EXPECT_TRUE(stopped);
  delete out;
  EXPECT_EQ(NewRangeCopy(*w, begin, end, stopped), nullptr);
  EXPECT_TRUE(sink.messages().empty());
  delete w;
}

TEST_F(WaveTest, DrawLine) {
  Wave* w = NewWave(7);
  w->SetZero(0, -1);
  // Both ends are reached: five samples make four steps of 1000 / 4 = 250, and the last one, at
  // index 5, holds 1000.
  w->DrawLine(1, 0, 6, 1000);
  EXPECT_EQ(Samples(w), (std::vector<std::int16_t>{0, 0, 250, 500, 750, 1000, 0}));
  // With one sample there is no step to divide by: (-3 + 10) / 2 = 3.5 gives 3.
  w->DrawLine(6, -3, 7, 10);  // one sample: half the sum, truncated
  EXPECT_EQ(w->data[6], 3);
  w->DrawLine(2, 5, 2, 9);  // nothing
  EXPECT_EQ(w->data[2], 250);
  w->DrawLine(1, -7, 4, -7);  // level
  EXPECT_EQ(Samples(w), (std::vector<std::int16_t>{0, -7, -7, -7, 750, 1000, 3}));
  EXPECT_TRUE(sink.messages().empty());
  delete w;
}

TEST_F(WaveTest, SineTable) {
  initSinus();
  ASSERT_NE(sinus, nullptr);
  ASSERT_EQ(sinus->values, 9000);
  EXPECT_EQ(sinus->Creator, "initSinus()");
  EXPECT_EQ(WaveCreator, "");
  // One turn is 9000 samples, truncated toward zero, so the peak is 32766. The 2 at the half turn,
  // where exact pi gives 0, comes from a PI constant slightly below pi; a more precise constant
  // would change the table and these numbers.
  struct {
    int i, v;
  } expected[] = {{0, 0}, {1, 22}, {2250, 32766}, {4500, 2}, {6750, -32766}, {8999, -27}};
  for (auto e : expected) EXPECT_EQ(sinus->data[e.i], e.v) << e.i;
  for (int i = 0; i < 9000; i += 37) ASSERT_EQ(sinus->data[i], std::int16_t(std::sin(2 * i * PI / 9000) * 32767)) << i;
  deleteSinus();
  EXPECT_EQ(sinus, nullptr);

  RuntimeEngine().SetState(engineStopRequested);
  initSinus();
  EXPECT_EQ(sinus, nullptr);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Could not create sinus.");
  EXPECT_EQ(sink.messages()[0].caption, "System Error");
}

TEST_F(WaveTest, CutOffCurve) {
  Wave* c = NewWave(150);
  c->FillCutOffCurve(44100);
  // Corner frequency F stands for 44100 / (44100 div F) Hz: 22050, 3675, 2594.1, 1002.3, 350.
  auto value = [](double f) { return std::min(32767.0, std::log10(f * 0.05) * 21845 - 32768); };
  const int corner[] = {0, 59, 75, 90, 149};  // samples that hold a corner value exactly
  // The scale puts 20 Hz at -32768 and 20000 Hz at 3 * 21845 - 32768 = 32767, so 22050 Hz is
  // capped. The last corner, 44100 / 126 = 350 Hz, lies at about -5614.
  const double freq[] = {22050.0, 44100.0 / 12, 44100.0 / 17, 44100.0 / 44, 44100.0 / 126};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(c->data[corner[k]], value(freq[k]), 1.0) << corner[k];
  EXPECT_EQ(c->data[0], 32767);
  // Each segment reaches its end value at its last sample (up to the line's rounding).
  EXPECT_NEAR(c->data[58], c->data[59], 1);
  EXPECT_NEAR(c->data[74], c->data[75], 1);
  EXPECT_NEAR(c->data[89], c->data[90], 1);
  EXPECT_NEAR(c->data[148], c->data[149], 1);
  EXPECT_LT(c->data[149], c->data[140]);  // the low end, not left undefined
  c->FillCutOffCurve(11025);  // below 20000 Hz: p = 0 for the top corner
  EXPECT_EQ(c->data[0], 32767);
  EXPECT_TRUE(sink.messages().empty());
  Wave* wrong = NewWave(10);
  wrong->FillCutOffCurve(44100);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"values == 150"}));
  sink.clear();
  RuntimeEngine().SetState(engineStopRequested);  // a stop returns before the check
  wrong->FillCutOffCurve(44100);
  RuntimeEngine().SetState(engineIdle);
  EXPECT_TRUE(sink.messages().empty());
  delete c;
  delete wrong;
}

// Every loop polls before each chunk of at most 1000 samples.
TEST(WaveChunks, StopEndsTheLoopAtTheNextChunk) {
  ScopedEngineState engine(engineRunning);
  std::vector<std::pair<std::int32_t, std::int32_t>> chunks;
  // The stop is requested inside the second chunk, whose end 2005 is above 2000. That chunk still
  // completes; the poll before the third ends the loop with false.
  bool done = ForWaveChunks(5, 4500, [&](std::int32_t b, std::int32_t e) {
    chunks.push_back({b, e});
    if (e > 2000) RuntimeEngine().StopRun("Stopped by User.");
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(chunks, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 1005}, {1005, 2005}}));
  // The stop request persists, so without this the next loop would end at its first poll.
  RuntimeEngine().SetState(engineRunning);
  chunks.clear();
  EXPECT_TRUE(ForWaveChunks(0, 2001, [&](std::int32_t b, std::int32_t e) { chunks.push_back({b, e}); }));
  EXPECT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks.back(), (std::pair<std::int32_t, std::int32_t>{2000, 2001}));
}

TEST(WaveSamples, TruncationWrapAndInterpolation) {
  // The value is truncated toward zero and then keeps its low 16 bits: 65537.7 becomes 65537, less
  // 65536, is 1. NaN gives 0.
  struct {
    double x;
    std::int16_t v;
  } cases[] = {{1.9, 1}, {-1.9, -1}, {32767.5, 32767}, {32768.0, -32768}, {-32769.0, 32767},
               {65537.7, 1}, {1e12, std::int16_t(std::int64_t(1e12) & 0xFFFF)}, {NAN, 0}};
  for (auto c : cases) EXPECT_EQ(ToSample(c.x), c.v) << c.x;
  const std::int16_t s[] = {0, 100, 200};
  EXPECT_EQ(Interpolate(s, 3, 1.0), 100.0);
  EXPECT_EQ(Interpolate(s, 3, 0.25), 25.0);
  EXPECT_EQ(Interpolate(s, 3, 2.0), 200.0);
  EXPECT_EQ(Interpolate(s, 3, 2.5), 200.0);  // never past the last sample
  // The count, not the array, sets the limit: reading s[1] = 100 here would give 50.
  EXPECT_EQ(Interpolate(s, 1, 0.5), 0.0);
}
