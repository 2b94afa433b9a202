// Factory runs by role: a Wave Formula of one step per sample (44,100
// steps, a sine scaled to sample values), its steps per second and the
// heap allocations a step makes (with CreateRuntimeForNode one copy serves
// every step).
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/runtime_harness.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeUseFactory.h"
#include "sound/sound.h"

namespace {

void BM_WaveFormulaPerStep(benchmark::State& state) {
  TRuntimeBench bench;
  bench.factory->InitRole(sntRoleFormulaWave);
  TSountoryNodeBuiltin* sine = bench.Node("Sine", builtinSine);
  TRuntimeBench::Feed(TRuntimeBench::In(sine, "Angle"), bench.factory->FindInput("Factor Position"));
  TSountoryNodeBuiltin* times = bench.Node("Times", builtinMultiply);
  TRuntimeBench::Feed(TRuntimeBench::In(times, "Operand 1"), TRuntimeBench::Out(sine, "Expression"));
  TRuntimeBench::In(times, "Operand 2")->SetValue(TSountoryValue(20000.0, GHDWaveValue));
  TRuntimeBench::Feed(bench.factory->FindOutput("Wave Value"), TRuntimeBench::Out(times, "Expression"));
  const int steps = static_cast<int>(state.range(0));
  TRuntimeEngine engine;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* runtime = new TSountoryRuntime(bench.factory.get());
    bench.factory->SetRuntime(runtime);
    runtime->FindInput("Wave Count Length")->SetValue(TSountoryValue(steps, GHDWaveCount));
    runtime->FindInput("Steps")->SetValue(TSountoryValue(steps, GHDInteger));
    runtime->FindInput("Sample Frequency")->SetValue(TSountoryValue(44100, GHDWaveSampleFrequency));
    runtime->FindInput("Bytes per Sample")->SetValue(TSountoryValue(2, GHDWaveBytesPerSample));
    std::string error;
    Sound* sound = nullptr;
    state.ResumeTiming();
    const long long before = heapAllocations.load();
    if (!engine.RunWaveFormula(CreateRuntimeForNode, *runtime, 7, 100, 0, error, sound)) {
      state.SkipWithError(error.c_str());
      break;
    }
    allocations += heapAllocations.load() - before;
    state.PauseTiming();
    delete sound;
    state.ResumeTiming();
  }
  // items_per_second: steps per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (steps + 1));
  state.counters["allocations_per_step"] =
      state.iterations() > 0 ? static_cast<double>(allocations) / (state.iterations() * (steps + 1.0)) : 0.0;
}
BENCHMARK(BM_WaveFormulaPerStep)->Arg(44100)->Unit(benchmark::kMillisecond);

}  // namespace
