// Speed of the effects of Sound as the commands run them: each operation on a
// 60-second 16-bit stereo 44100 Hz noise sound, channel by channel through the
// sound classes and the sample pool. "samples/s" counts the samples of both
// channels that one run goes through (the source's; for MakeBalanced, which
// makes a stereo sound of a mono one, the two channels it makes). Only the
// operation is timed (manual time); its result is deleted outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "sound/filter.h"
#include "sound/sound.h"

namespace {
constexpr std::int32_t sampleFreq = 44100;
constexpr double seconds = 60;
constexpr std::int64_t frames = std::int64_t{60} * sampleFreq;
constexpr std::int64_t stereoSamples = 2 * frames;

// Noise at half of full scale, the same on every run.
const StereoSound& Source() {
  static const StereoSound* sound = [] {
    rtl::srand(12345);
    StereoSound empty(sampleFreq, 2);
    std::int32_t begin = 0, end = -1;
    return static_cast<const StereoSound*>(empty.InsertNoise(16384, seconds, begin, end));
  }();
  return *sound;
}

// The source averaged to one channel, for MakeBalanced.
const MonoSound& MonoSource() {
  static const MonoSound* sound = new MonoSound(Source());
  return *sound;
}

template <class Op>
void Run(benchmark::State& state, const Sound& source, Op op) {
  if (source.GetValues() != frames) {
    state.SkipWithError("the noise sound could not be made");
    return;
  }
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Sound* result = op(source);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (result == nullptr || result->GetValues() == 0) {
      delete result;
      state.SkipWithError("the operation gave no sound");
      break;
    }
    benchmark::DoNotOptimize(result);
    delete result;
  }
  state.counters["samples/s"] =
      benchmark::Counter(static_cast<double>(stereoSamples * state.iterations()), benchmark::Counter::kIsRate);
}

// The filter handles of ApplyResNotch in their four forms.
Sound* ResNotch(const Sound& s, const TResNotchForms& forms) {
  return s.ApplyResNotch(true, true, 0.001, 0.1, nullptr, nullptr, nullptr, nullptr, forms.constant,
                         forms.byFreqEnvelope, forms.byWidthEnvelope, forms.byEnvelopes, 0, -1);
}
}  // namespace

#define SOUND_BENCH(name, source, expr)                   \
  static void BM_##name(benchmark::State& state) {        \
    Run(state, source, [](const Sound& s) -> Sound* {     \
      std::int32_t begin = 0, end = -1;                   \
      (void)begin;                                        \
      (void)end;                                          \
      return expr;                                        \
    });                                                   \
  }                                                       \
  BENCHMARK(BM_##name)->UseManualTime()->Unit(benchmark::kMillisecond)

// 1000 Hz, factor 0.7071, one stage.
SOUND_BENCH(ApplyFilterLow, Source(), s.ApplyFilter(FilterLowHandle, 0.001, 0.7071, 1, 1, 0, -1));
SOUND_BENCH(ApplyFilterHigh, Source(), s.ApplyFilter(FilterHighHandle, 0.001, 0.7071, 1, 1, 0, -1));
// 1000 Hz, width 0.1.
SOUND_BENCH(ApplyResNotchResonant, Source(), ResNotch(s, FilterResForms));
SOUND_BENCH(ApplyResNotchNotch, Source(), ResNotch(s, FilterNotchForms));
// Blocks of 100 samples.
SOUND_BENCH(BlockFilter, Source(), s.BlockFilter(100.0 / sampleFreq, begin, end));
// Three echoes 100 ms apart, each at half the volume of the one before.
SOUND_BENCH(PeriodEcho, Source(), s.PeriodEcho(0.1, 0.5, 3, begin, end));
// Half way to the left, with the time, volume and filter differences.
SOUND_BENCH(MakeBalanced, MonoSource(), static_cast<const MonoSound&>(s).MakeBalanced(0.5, true, true, true));
// Speed 1.25 in 50 ms blocks; quality 1 is the high-quality form.
SOUND_BENCH(TempoPitchLow, Source(), s.TempoPitch(1.25, 0, 1 / 1.25, 1, 0.05, 0));
SOUND_BENCH(TempoPitchHigh, Source(), s.TempoPitch(1.25, 0, 1 / 1.25, 1, 0.05, 1));
// Pitch up by a fifth (700 cents), the length kept.
SOUND_BENCH(PitchHigh, Source(), s.TempoPitch(1, 0, 1, 1.4983, 0.05, 1));
