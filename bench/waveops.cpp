// Samples per second of the wave operations on a 10-million-sample wave, with
// a plain memcpy of the same bytes as the yardstick of the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "sound/Memory.h"
#include "sound/wave.h"
#include "sound/waveLoop.h"

namespace {

// At two bytes a sample this is a 20,000,000-byte wave, and both numbers still fit in 32 bits.
constexpr std::int32_t kSamples = 10000000;

// A 10-million-sample wave of a sine with some noise on it, made once.
Wave* Source() {
  // The wave is built on the first call and never deleted. Callers fetch it before their timed
  // loop, so building it is not measured. Since all of them share it, a benchmark that changes
  // samples works on a CopyWave.
  static Wave* source = [] {
    Wave* w = NewWave(kSamples);
    // The remainder runs from 0 to 200, so the noise runs from -100 to 100 and the sum stays
    // within 20100 either way, which a 16-bit sample holds. The product needs 64 bits: 9,999,999 *
    // 7919 is about 79 billion.
    for (std::int32_t i = 0; i < kSamples; ++i)
      w->data[i] = static_cast<std::int16_t>(std::sin(i * 0.001) * 20000 + (std::int64_t(i) * 7919 % 201) - 100);
    return w;
  }();
  return source;
}

Wave* Empty() {
  static Wave* empty = NewWave(0);
  return empty;
}

// Call this after the timed loop, when the iteration count is final. The factor 2 is the size of a
// sample in bytes.
void Report(benchmark::State& state, std::int64_t samplesPerRun) {
  state.SetItemsProcessed(state.iterations() * samplesPerRun);
  state.SetBytesProcessed(state.iterations() * samplesPerRun * 2);
}

void BM_Memcpy(benchmark::State& state) {
  // Filling both vectors here writes to their memory before the timing starts, so the first copy
  // does not pay for fresh pages.
  std::vector<std::int16_t> from(kSamples, 1), to(kSamples);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kSamples * 2);
    // Nothing reads the copy, so without this the compiler could drop the memcpy.
    benchmark::ClobberMemory();
  }
  Report(state, kSamples);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// Times an operation that hands back a new wave. The wave belongs to this loop and is deleted at
// the end of each iteration, so that cost is part of the time. The sample count comes from the
// last result, as an operation may return another length than its source.
template <class Op>
void RunNew(benchmark::State& state, Op op) {
  std::int64_t produced = 0;
  for (auto _ : state) {
    std::unique_ptr<Wave> r(op());
    if (r == nullptr) {
      state.SkipWithError("no result");
      return;
    }
    produced = r->values;
  }
  Report(state, produced);
}

void BM_ChangeVolume(benchmark::State& state) {
  Wave* w = Source();
  RunNew(state, [&] { return w->ChangeVolume(0.7, 0, -1); });
}
BENCHMARK(BM_ChangeVolume)->Unit(benchmark::kMillisecond);

void BM_ChangeVolumeInPlace(benchmark::State& state) {
  std::unique_ptr<Wave> w(CopyWave(Source()));
  // A factor of -1 flips the signs and keeps the size of the samples, so every iteration works on
  // equally large values. A factor such as 0.7 would fade the wave towards silence.
  for (auto _ : state) w->ChangeVolumeInPlace(-1, 0, -1);
  Report(state, kSamples);
}
BENCHMARK(BM_ChangeVolumeInPlace)->Unit(benchmark::kMillisecond);

// The same loop as the in-place volume over the raw array without the
// chunks and their stop polls: what the polls cost.
void BM_VolumeLoopWithoutPolls(benchmark::State& state) {
  std::unique_ptr<Wave> w(CopyWave(Source()));
  const double factor = -1;
  for (auto _ : state) {
    std::int16_t* s = w->data;
    for (std::int32_t i = 0; i < kSamples; ++i) s[i] = ToSampleInRange(factor * s[i]);
    benchmark::ClobberMemory();
  }
  Report(state, kSamples);
}
BENCHMARK(BM_VolumeLoopWithoutPolls)->Unit(benchmark::kMillisecond);

void BM_MixWeighted(benchmark::State& state) {
  Wave* w = Source();
  std::unique_ptr<Wave> other(w->Reverse(0, -1));
  RunNew(state, [&] { return w->MixWeighted(0.5, other.get(), 0.5, 0, -1); });
}
BENCHMARK(BM_MixWeighted)->Unit(benchmark::kMillisecond);

void BM_AddInPlace(benchmark::State& state) {
  std::unique_ptr<Wave> w(CopyWave(Source()));
  std::unique_ptr<Wave> other(Source()->Reverse(0, -1));
  // The wave is not reset between iterations: each one adds to the sum the last one left.
  for (auto _ : state) w->Add(other.get(), 0);
  Report(state, kSamples);
}
BENCHMARK(BM_AddInPlace)->Unit(benchmark::kMillisecond);

void BM_InsertSinus(benchmark::State& state) {
  // The table is prepared before the timing, and only when an earlier run has not done so.
  if (sinus == nullptr) initSinus();
  RunNew(state, [] {
    std::int32_t begin = 0, end = 0;
    // The fourth argument times 441.3 gives kSamples: 10,000,000 / 441.3 is about 22660.3.
    return Empty()->InsertSinus(30000, -30000, 441.3, kSamples / 441.3, 0, begin, end);
  });
}
BENCHMARK(BM_InsertSinus)->Unit(benchmark::kMillisecond);

void BM_InsertLine(benchmark::State& state) {
  RunNew(state, [] {
    std::int32_t begin = 0, end = 0;
    return Empty()->InsertLine(-30000, 30000, kSamples, begin, end);
  });
}
BENCHMARK(BM_InsertLine)->Unit(benchmark::kMillisecond);

void BM_InsertTriangle(benchmark::State& state) {
  RunNew(state, [] {
    std::int32_t begin = 0, end = 0;
    return Empty()->InsertBlockTriangle(-30000, 30000, 441.3, 0.3, kSamples, 0, true, begin, end);
  });
}
BENCHMARK(BM_InsertTriangle)->Unit(benchmark::kMillisecond);

void BM_InsertNoise(benchmark::State& state) {
  RunNew(state, [] {
    std::int32_t begin = 0, end = 0;
    return Empty()->InsertNoise(20000, kSamples, begin, end);
  });
}
BENCHMARK(BM_InsertNoise)->Unit(benchmark::kMillisecond);

void BM_Resample(benchmark::State& state) {
  Wave* w = Source();
  // The result has 9,987,655 samples, and RunNew reports that number.
  RunNew(state, [&] { return w->ResampleToLength(kSamples - 12345, false); });
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond);

void BM_MoveHorizontally(benchmark::State& state) {
  Wave* w = Source();
  RunNew(state, [&] {
    std::int32_t begin = 0, end = -1, before = 0, after = 0;
    // The margins must be fetched first, because the move takes them as arguments. Both calls are
    // timed, and the four variables start afresh in each iteration.
    w->GetMoveMargins(10.5, 10.5, begin, end, before, after);
    return w->MoveHorizontally(10.5, before, after, begin, end);
  });
}
BENCHMARK(BM_MoveHorizontally)->Unit(benchmark::kMillisecond);

}  // namespace
