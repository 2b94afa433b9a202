/*
 * Times single draws of rtl::rand, seeded alike before each timed loop.
 */
#include "foundation/Fundamenteel/runtimerandom.h"

#include <benchmark/benchmark.h>

static void BM_RuntimeRand(benchmark::State& state) {
  rtl::srand(1);
  for (auto _ : state) benchmark::DoNotOptimize(rtl::rand());
}
BENCHMARK(BM_RuntimeRand);
