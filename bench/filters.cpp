// Speed of the filters and effects of Wave: each operation over one channel
// of a 60-second 44100 Hz noise wave; items per second are samples per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sound/filter.h"

namespace {
constexpr std::int32_t sampleFreq = 44100;
// 60 * 44100 gives 2,646,000 samples, the count Run reports for each iteration.
constexpr std::int32_t length = 60 * sampleFreq;

// The wave is built on the first call and then shared by every benchmark here, never deleted. An
// operation must leave it unchanged, or later benchmarks would measure different input.
Wave* Source() {
  static Wave* wave = [] {
    Wave* w = NewWave(length);
    std::uint32_t seed = 12345;
    for (std::int32_t i = 0; i < length; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, so the fixed seed yields the same noise in every
      // run and figures stay comparable.
      seed = seed * 1103515245u + 12345u;
      // Bits 8 to 23 are read as a signed 16-bit value and halved, which keeps samples within
      // -16384 to 16383: 0x8000 becomes -32768, then -16384.
      w->data[i] = static_cast<std::int16_t>(static_cast<std::int16_t>((seed >> 8) & 0xffff) / 2);
    }
    return w;
  }();
  return wave;
}

// A slow sweep over the envelope's range, as an envelope wave of 1000 samples.
Wave* Sweep() {
  static Wave* wave = [] {
    Wave* w = NewWave(1000);
    // Rises by 60 a step from -30000 to 29940 at i = 999, so the cast to 16 bits loses nothing.
    for (std::int32_t i = 0; i < 1000; ++i) w->data[i] = static_cast<std::int16_t>(-30000 + i * 60);
    return w;
  }();
  return wave;
}

// The source is fetched before the loop, so making the noise is not timed. Op must return a wave
// of its own, since each result is deleted, and that deletion counts in the time.
template <class Op>
void Run(benchmark::State& state, Op&& op) {
  Wave* src = Source();
  for (auto _ : state) {
    Wave* r = op(src);
    benchmark::DoNotOptimize(r);
    delete r;
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(length));
}

Wave* Range(Wave* r) { return r; }
}  // namespace

// expr may use w, begin and end, which are set afresh for each call; the void casts silence
// warnings where expr ignores the range. Commas in expr must stay inside parentheses, or the
// preprocessor would split the argument.
#define EFFECT_BENCH(name, expr)                                           \
  static void BM_##name(benchmark::State& state) {                        \
    Run(state, [](Wave* w) {                                               \
      std::int32_t begin = 0, end = -1;                                    \
      (void)begin;                                                         \
      (void)end;                                                           \
      return Range(expr);                                                  \
    });                                                                    \
  }                                                                        \
  BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)

EFFECT_BENCH(FilterLow, w->FilterLow(44.1, 0.7071, 1, 1, 0, -1));
EFFECT_BENCH(FilterHigh, w->FilterHigh(44.1, 0.7071, 1, 1, 0, -1));
EFFECT_BENCH(FilterLowCascade4, w->FilterLow(44.1, 0.5, 4, 4, 0, -1));
EFFECT_BENCH(FilterLowByEnvelope, w->FilterLowByEnvelope(nullptr, Sweep(), 0.5, 1, 1, sampleFreq, 0, -1));
EFFECT_BENCH(FilterHighByEnvelope, w->FilterHighByEnvelope(nullptr, Sweep(), 0.5, 1, 1, sampleFreq, 0, -1));
EFFECT_BENCH(FilterRes, w->FilterRes(44.1, 0.1, 0, -1));
EFFECT_BENCH(FilterNotch, w->FilterNotch(44.1, 0.1, 0, -1));
EFFECT_BENCH(FilterResByFreqEnvelope, w->FilterResByFreqEnvelope(nullptr, Sweep(), 0.1, sampleFreq, 0, -1));
EFFECT_BENCH(FilterNotchByEnvelopes,
             w->FilterNotchByEnvelopes(nullptr, Sweep(), nullptr, Sweep(), sampleFreq, 0, -1));
EFFECT_BENCH(BlockFilter, w->BlockFilter(100, begin, end));
EFFECT_BENCH(BlockFilterByEnvelope, w->BlockFilterByEnvelope(100, nullptr, Sweep(), sampleFreq, begin, end));
EFFECT_BENCH(PeriodEcho3, w->PeriodEcho(4410, 0.5, 3, begin, end));
// Differs from the benchmark above only in the half added to the period, so comparing the two
// shows what a fractional period costs.
EFFECT_BENCH(PeriodEcho3Fraction, w->PeriodEcho(4410.5, 0.5, 3, begin, end));
EFFECT_BENCH(PeriodEchoEnvelopes3, w->PeriodEchoEnvelopes(4410, nullptr, Sweep(), nullptr, Sweep(), 3, begin, end));
EFFECT_BENCH(BalanceAllDifferences, w->Balance(0.5, 0, 1, 1, 1, sampleFreq));
EFFECT_BENCH(BalanceByEnvelope, w->BalanceByEnvelope(Sweep(), 1, 1, 0, 1, sampleFreq));
EFFECT_BENCH(TempoPitchLow, w->TempoPitchLowRange(1.25, 0, 0.8, 1, 2205, begin, end));
EFFECT_BENCH(TempoPitchHigh, w->TempoPitchHighRange(1.25, 0, 0.8, 1, 2205, begin, end));
EFFECT_BENCH(PitchHigh, w->TempoPitchHighRange(1, 0, 1, 1.4983, 2205, begin, end));
EFFECT_BENCH(TempoPitchHighBoth,
             w->TempoPitchHighBoth(1.25, nullptr, Sweep(), 0, 0.8, 1.5, nullptr, Sweep(), 2205, begin, end));
