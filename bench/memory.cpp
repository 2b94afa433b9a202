// The sample pool: placement without compaction, placement that has to compact
// a block, and a plain memcpy of the bytes that compaction moves; the stop poll
// in a sample loop against the same loop without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "sound/Memory.h"
#include "sound/wave.h"

namespace {

void Fill(Wave* w) {
  for (std::int32_t i = 0; i < w->values; ++i) w->data[i] = static_cast<std::int16_t>(i * 7);
}

// n waves of 1000 samples back to back, then one placement behind them.
void BM_AllocateBehindWaves(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Memory pool(400000000, 400000000, 1000000, 0.95);
  Memory* previous = SetWaveMemory(&pool);
  std::vector<Wave*> waves;
  for (int i = 0; i < n; ++i) waves.push_back(NewWave(1000));
  for (auto _ : state) {
    Wave* w = NewWave(1000);
    benchmark::DoNotOptimize(w->data);
    delete w;
  }
  for (Wave* w : waves) delete w;
  SetWaveMemory(previous);
}
BENCHMARK(BM_AllocateBehindWaves)->Arg(10)->Arg(100)->Arg(1000);

// A block of [gap of N][wave of N][little room]: a request of N + 1 samples
// compacts the block, moving N samples down, and is placed behind them.
void BM_AllocateWithCompaction(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const std::int32_t bytes = 4 * n + 2000;
  for (auto _ : state) {
    state.PauseTiming();
    auto pool = std::make_unique<Memory>(bytes, bytes, 100, 0.95);
    Memory* previous = SetWaveMemory(pool.get());
    Wave* a = NewWave(n);
    Wave* b = NewWave(n);
    Fill(a);
    Fill(b);
    delete a;
    state.ResumeTiming();
    Wave* c = NewWave(n + 1);
    benchmark::DoNotOptimize(c->data);
    state.PauseTiming();
    delete c;
    delete b;
    SetWaveMemory(previous);
    pool.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(n) * 2);
}
BENCHMARK(BM_AllocateWithCompaction)->Arg(10000)->Arg(1000000)->Arg(10000000);

// The bytes that compaction moves, copied by one memcpy.
void BM_MemcpyBaseline(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 2;
  std::vector<char> from(bytes, 1), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyBaseline)->Arg(10000)->Arg(1000000)->Arg(10000000);

// GetMaxAbs polls the stop request once per 1000 samples.
void BM_GetMaxAbs(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  Wave* w = NewWave(n);
  Fill(w);
  for (auto _ : state) benchmark::DoNotOptimize(w->GetMaxAbs(0, -1));
  state.SetItemsProcessed(state.iterations() * n);
  delete w;
}
BENCHMARK(BM_GetMaxAbs)->Arg(1000000);

// The same loop without any poll.
void BM_MaxAbsWithoutPoll(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  Wave* w = NewWave(n);
  Fill(w);
  for (auto _ : state) {
    std::int32_t max = 0;
    for (std::int32_t i = 0; i < n; ++i) max = std::max(max, std::abs(std::int32_t(w->data[i])));
    benchmark::DoNotOptimize(max);
  }
  state.SetItemsProcessed(state.iterations() * n);
  delete w;
}
BENCHMARK(BM_MaxAbsWithoutPoll)->Arg(1000000);

}  // namespace
