// Resonant, notch and block filters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sound/filter.h"
#include "tests/sound/effects_support.h"

namespace {
// The oscillator written straight from its formulas, with the period and the
// width of sample k given by functions.
void Reference(const Samples& src, int begin, int end, double K, int S, const std::function<double(int)>& T,
               const std::function<double(int)>& width, Samples& res, Samples& notch) {
  res = notch = src;
  double y = 0, w = 0;
  for (int i = begin; i < end; ++i) {
    const int k = i - begin;
    // Width 0 makes u = 1, which shuts the input out; width 1 makes u = 0, so y equals the input.
    const double kk = K / (T(k) * T(k)), u = std::pow(1 - width(k), 1 / T(k));
    const double x = src[i];
    for (int s = 0; s < S; ++s) {
      // The order of these three lines counts: y takes the old w, then w takes the new y. Both run
      // on through steps and samples without truncation; only the stored results are cut.
      y = y + kk * w;
      w = w - y;
      y = (1 - u) * x + u * y;
    }
    res[i] = Trunc16(y);
    notch[i] = Trunc16(x - y);
  }
}

double Rms(const Samples& s, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / (to - from));
}
}  // namespace

TEST(ResNotch, EveryFormFollowsTheFormulas) {
  const Samples src = Noise(120, 5);
  auto wave = MakeWave(src);
  const Samples fe = {-20000, 0, 12000};
  const Samples we = {-32768, 20000};
  auto freq = MakeWave(fe);
  auto width = MakeWave(we);
  const int b = 10, e = 100, n = e - b;
  // Envelope values are cut to integers before scaling; the rate 8000 over the frequency gives the
  // period in samples.
  auto T = [&](int k) { return 8000 / LogFreqScale(static_cast<int>(EnvAt(fe, k, n))); };
  auto W = [&](int k) { return WidthScale(static_cast<int>(EnvAt(we, k, n))); };
  auto per = [](int) { return 12.5; };
  auto wd = [](int) { return 0.3; };
  struct Case {
    const char* name;
    Wave* res;
    Wave* notch;
    double K;
    int S;
    std::function<double(int)> T, W;
  };
  // K belongs to the step count: 2.466 * 4 * 4 and 0.09864 * 20 * 20 are both 39.456. With a
  // frequency envelope alone the resonant form takes 20 steps but the notch 4, hence two rows;
  // null marks the output a row does not cover.
  Case cases[] = {
      {"constant", wave->FilterRes(12.5, 0.3, b, e), wave->FilterNotch(12.5, 0.3, b, e), 2.466, 4, per, wd},
      {"frequency envelope (resonant: 20 steps)", wave->FilterResByFreqEnvelope(nullptr, freq.get(), 0.3, 8000, b, e),
       nullptr, 0.09864, 20, T, wd},
      {"frequency envelope (notch: 4 steps)", nullptr,
       wave->FilterNotchByFreqEnvelope(nullptr, freq.get(), 0.3, 8000, b, e), 2.466, 4, T, wd},
      {"width envelope", wave->FilterResByWidthEnvelope(12.5, nullptr, width.get(), b, e),
       wave->FilterNotchByWidthEnvelope(12.5, nullptr, width.get(), b, e), 2.466, 4, per, W},
      {"both envelopes", wave->FilterResByEnvelopes(nullptr, freq.get(), nullptr, width.get(), 8000, b, e),
       wave->FilterNotchByEnvelopes(nullptr, freq.get(), nullptr, width.get(), 8000, b, e), 2.466, 4, T, W},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Samples res, notch;
    Reference(src, b, e, c.K, c.S, c.T, c.W, res, notch);
    if (c.res) EXPECT_EQ(SamplesOf(c.res), res);
    if (c.notch) EXPECT_EQ(SamplesOf(c.notch), notch);
    // The table holds bare pointers, so the waves are freed here; deleting null does nothing.
    delete c.res;
    delete c.notch;
  }
}

TEST(ResNotch, WidthEndsAndSplits) {
  const Samples src = Noise(50, 9);
  auto wave = MakeWave(src);
  WavePtr r0(wave->FilterRes(20, 0, 0, -1)), n0(wave->FilterNotch(20, 0, 0, -1));
  WavePtr r1(wave->FilterRes(20, 1, 0, -1)), n1(wave->FilterNotch(20, 1, 0, -1));
  EXPECT_EQ(SamplesOf(r0.get()), Constant(50, 0));
  EXPECT_EQ(SamplesOf(n0.get()), src);
  EXPECT_EQ(SamplesOf(r1.get()), src);
  EXPECT_EQ(SamplesOf(n1.get()), Constant(50, 0));

  Wave *res = nullptr, *notch = nullptr;
  wave->SplitResNotch(7, 0.4, res, notch);
  WavePtr r(res), n(notch);
  WavePtr rr(wave->FilterRes(7, 0.4, 0, -1)), nn(wave->FilterNotch(7, 0.4, 0, -1));
  EXPECT_EQ(SamplesOf(r.get()), SamplesOf(rr.get()));
  EXPECT_EQ(SamplesOf(n.get()), SamplesOf(nn.get()));
  // Each half is truncated on its own, so a sum can miss the input by one.
  for (int i = 0; i < 50; ++i) EXPECT_LE(std::abs(src[i] - (res->data[i] + notch->data[i])), 1);

  // The split by a frequency envelope takes the 4-step pair like the notch.
  auto freq = MakeWave({3000});
  wave->SplitResNotchByFreqEnvelope(nullptr, freq.get(), 0.4, 8000, res, notch);
  WavePtr rf(res), nf(notch);
  WavePtr nfe(wave->FilterNotchByFreqEnvelope(nullptr, freq.get(), 0.4, 8000, 0, -1));
  // Only the notch is compared: the separate resonant form takes 20 steps, so it is no reference
  // for the split's resonant half.
  EXPECT_EQ(SamplesOf(nf.get()), SamplesOf(nfe.get()));
  auto widthEnv = MakeWave({-32768});
  wave->SplitResNotchByEnvelopes(nullptr, freq.get(), nullptr, widthEnv.get(), 8000, res, notch);
  WavePtr rb(res), nb(notch);
  EXPECT_EQ(SamplesOf(rb.get()), Constant(50, 0));  // width 0
  EXPECT_EQ(SamplesOf(nb.get()), src);
  // A null envelope clears both pointers; rb and nb already own the waves these held before.
  wave->SplitResNotchByWidthEnvelope(7, nullptr, nullptr, res, notch);
  EXPECT_EQ(res, nullptr);
  EXPECT_EQ(notch, nullptr);
}

TEST(ResNotch, ResonancePassesItsPeriodAndDampsOthers) {
  const int n = 4000;
  auto atPer = MakeWave(Sine(n, 44.1, 10000));
  auto other = MakeWave(Sine(n, 10, 10000));
  WavePtr pass(atPer->FilterRes(44.1, 0.25, 0, -1));
  WavePtr notch(atPer->FilterNotch(44.1, 0.25, 0, -1));
  WavePtr damped(other->FilterRes(44.1, 0.25, 0, -1));
  // The first 2000 samples, about 45 periods, are left out so that the oscillator's build-up does
  // not count.
  const double level = Rms(SamplesOf(atPer.get()), 2000, n);
  EXPECT_GT(Rms(SamplesOf(pass.get()), 2000, n), 0.9 * level);
  EXPECT_LT(Rms(SamplesOf(notch.get()), 2000, n), 0.2 * level);
  // Both sines have the same amplitude, so the level of the first serves for the second too. The
  // lower bound asks for damping, not silence.
  const double kept = Rms(SamplesOf(damped.get()), 2000, n) / level;
  EXPECT_GT(kept, 0.02);
  EXPECT_LT(kept, 0.07);
}

TEST(ResNotch, PreconditionsAndFaults) {
  RecordingSink sink;
  const Samples src = {100, 200, 300};
  auto wave = MakeWave(src);
  WavePtr a(wave->FilterRes(0.5, 2, 0, -1));
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"per >= 1", "factor <= 1"}));
  sink.clear();
  auto empty = MakeWave({});
  WavePtr e(empty->FilterNotch(10, 0.5, 0, -1));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->values, 0);
  EXPECT_EQ(Conditions(sink), (std::vector<std::string>{"begin < end"}));
  sink.clear();
  // A zero period leaves the oscillator alone; an envelope without samples
  // leaves the range unchanged; a one-sample range reads envelope position 0.
  WavePtr z(wave->FilterNotch(0, 0.5, 0, -1));
  EXPECT_EQ(SamplesOf(z.get()), src);
  auto none = MakeWave({});
  WavePtr u(wave->FilterResByWidthEnvelope(10, nullptr, none.get(), 0, -1));
  EXPECT_EQ(SamplesOf(u.get()), src);
  auto ramp = MakeWave({-32768, 32767});
  WavePtr one(wave->FilterResByWidthEnvelope(10, nullptr, ramp.get(), 1, 2));
  EXPECT_EQ(SamplesOf(one.get()), (Samples{100, 0, 300}));  // width 0 at position 0
}

TEST(BlockFilter, ConstantBlocks) {
  // A constant 1000 over 40 samples: 500 inside, a ramp over the first block
  // and down over the 11 added samples.
  auto wave = MakeWave(Constant(40, 1000));
  std::int32_t begin = 0, end = -1;
  // The call changes end: it goes in as -1 and comes back as the end of the lengthened range, 40 +
  // 10 + 1.
  WavePtr r(wave->BlockFilter(10, begin, end));
  ASSERT_EQ(r->values, 51);
  EXPECT_EQ(end, 51);
  Samples expect(51);
  for (int p = 0; p < 51; ++p) {
    int inside = 0;  // samples of the window [p - 10, p - 1] inside [0, 39]
    for (int j = p - 10; j <= p - 1; ++j) inside += j >= 0 && j <= 39;
    // Half the mean of the window: position 5 has 5 samples inside, 5 * 1000 / 10 * 0.5 = 250, and
    // position 0 has none.
    expect[p] = Trunc16(inside * 1000 / 10.0 * 0.5);
  }
  Samples got = SamplesOf(r.get());
  for (int p = 0; p < 51; ++p) EXPECT_NEAR(got[p], expect[p], 1) << p;
  EXPECT_EQ(got[20], 500);

  // Negative block time: the window ends at p.
  begin = 0, end = -1;
  WavePtr n(wave->BlockFilter(-10, begin, end));
  ASSERT_EQ(n->values, 51);
  EXPECT_EQ(end, 51);
  // The window now includes p itself, so position 0 already holds one sample, giving 50, and
  // position 9 all ten.
  EXPECT_NEAR(n->data[0], 50, 1);
  EXPECT_NEAR(n->data[9], 500, 1);

  // A range inside: head and tail kept, the tail moved by n.
  auto w2 = MakeWave({7, 8, 1000, 1000, 1000, 9});
  begin = 2, end = 5;
  WavePtr m(w2->BlockFilter(2, begin, end));
  EXPECT_EQ(end, 8);
  // Samples outside the range do not enter the window: 8 adds nothing to the first output. With a
  // block of 2 each sample inside gives 1000 / 2 * 0.5 = 250, and the 9 moves from index 5 to 8.
  EXPECT_EQ(SamplesOf(m.get()), (Samples{7, 8, 0, 250, 500, 500, 250, 0, 9}));
}

TEST(BlockFilter, EnvelopeBlocks) {
  const Samples src = {100, -300, 500, 700, -900, 1100};
  auto wave = MakeWave(src);
  auto zero = MakeWave({0, 0});
  std::int32_t begin = 0, end = -1;
  WavePtr r(wave->BlockFilterByEnvelope(10, nullptr, zero.get(), 44100, begin, end));
  // The envelope form adds 2 * (10 + 1) samples, twice as many as the constant one.
  ASSERT_EQ(r->values, 6 + 22);
  EXPECT_EQ(end, 28);
  Samples expect(28, 0);
  // At envelope value 0 each output comes from one input sample, halved and 11 places late.
  for (int i = 0; i < 6; ++i) expect[i + 11] = Trunc16(src[i] * 0.5);
  EXPECT_EQ(SamplesOf(r.get()), expect);

  // Full-scale envelope: m = blockTime throughout = the block filter's window
  // started n samples earlier.
  auto full = MakeWave({32767});
  auto flat = MakeWave(Constant(30, 1000));
  begin = 0, end = -1;
  WavePtr f(flat->BlockFilterByEnvelope(4, nullptr, full.get(), 44100, begin, end));
  ASSERT_EQ(f->values, 30 + 10);
  // By position 20 the window lies wholly inside the constant input, which leaves half of 1000; at
  // position 0 it has not reached any input yet.
  EXPECT_EQ(f->data[20], 500);
  EXPECT_EQ(f->data[0], 0);
}

TEST(BlockFilter, Faults) {
  RecordingSink sink;
  const Samples src = {100, -300, 501};
  auto wave = MakeWave(src);
  // A block of no samples: every sample halved, one sample added.
  std::int32_t begin = 0, end = -1;
  WavePtr z(wave->BlockFilter(0, begin, end));
  // The last input, 501, halves to 250.5 and is cut to 250; the added sample is 0.
  EXPECT_EQ(SamplesOf(z.get()), (Samples{50, -150, 250, 0}));
  EXPECT_EQ(end, 4);
  // One-sample range with an envelope, an envelope without samples.
  auto ramp = MakeWave({0, 32767});
  begin = 1, end = 2;
  // A range of one sample has no step to spread the envelope over. Block 2 adds 2 * 3 samples, so
  // end moves from 2 to 8.
  WavePtr one(wave->BlockFilterByEnvelope(2, nullptr, ramp.get(), 44100, begin, end));
  EXPECT_EQ(end, 2 + 6);
  auto none = MakeWave({});
  begin = 0, end = -1;
  WavePtr e(wave->BlockFilterByEnvelope(2, nullptr, none.get(), 44100, begin, end));
  // Without samples the envelope acts like value 0: each input is halved and moved by 3.
  EXPECT_EQ(SamplesOf(e.get()), (Samples{0, 0, 0, 50, -150, 250, 0, 0, 0}));
  EXPECT_TRUE(Conditions(sink).empty());
}

TEST(ResNotch, StopsEndEveryLoop) {
  auto wave = MakeWave(Noise(3500));
  auto env = MakeWave({1, 2});
  using Call = std::function<void()>;
  std::int32_t b = 0, e = -1;
  // In chunks of at most 1000, 3500 samples need four, so a stop at the third poll comes before a
  // pass is over.
  Call calls[] = {
      [&] { WavePtr r(wave->FilterResByEnvelopes(nullptr, env.get(), nullptr, env.get(), 8000, 0, -1)); },
      [&] { WavePtr r(wave->FilterNotch(10, 0.5, 0, -1)); },
      [&] {
        // The block filters write to end, so the range is set anew before each call.
        b = 0, e = -1;
        WavePtr r(wave->BlockFilter(20, b, e));
        EXPECT_EQ(e, 3500);  // not moved on a stop
      },
      [&] {
        b = 0, e = -1;
        WavePtr r(wave->BlockFilterByEnvelope(20, nullptr, env.get(), 8000, b, e));
      },
      [&] {
        Wave *r = nullptr, *n = nullptr;
        wave->SplitResNotchByWidthEnvelope(10, nullptr, env.get(), r, n);
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(n, nullptr);
      },
  };
  for (auto& call : calls) {
    // Each call gets its own watch, whose destructor clears the stop; otherwise the next call
    // would start with a stop already requested.
    PollWatch watch(3);
    call();
    EXPECT_EQ(watch.polls, 3);
    EXPECT_EQ(watch.polledAfterStop, 0);
    EXPECT_EQ(watch.largestChunk, 1000);
  }
}
