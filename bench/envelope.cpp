// Mapping envelope samples to values and back, per sample, for each curve:
// the envelope-driven wave operations do this once per sample.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sound/Envelope.h"

namespace {

TEnvelope Curve(int distribution) {
  TEnvelope e;
  e.ValueDistribution = static_cast<signed char>(distribution);
  e.SetValueBottom(TSountoryValue(20, GHDFrequency));
  e.SetValueTop(TSountoryValue(20000, GHDFrequency));
  return e;
}

void BM_EnvelopeGetValue(benchmark::State& state) {
  const TEnvelope e = Curve(static_cast<int>(state.range(0)));
  std::int16_t s = -32768;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.GetValue(s).GetValue());
    s = static_cast<std::int16_t>(s + 7);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeGetValue)->DenseRange(0, 3);

void BM_EnvelopeGetSample(benchmark::State& state) {
  const TEnvelope e = Curve(static_cast<int>(state.range(0)));
  double v = 20;
  bool outOfRange = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.GetSample(v, outOfRange));
    v = v < 20000 ? v * 1.001 : 20;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeGetSample)->DenseRange(0, 3);

}  // namespace
