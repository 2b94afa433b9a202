// Validating factories built as ladders of diamonds (each level splits into
// two nodes that join again), which a plain upstream walk takes exponential
// time over. The cost per node should stay flat as the factory grows: the
// 1,000-node factory within 2.5 times the 500-node one.
#include <benchmark/benchmark.h>

#include <string>

#include "factory/FactoryMainWindow.h"
#include "factory/unitSnt.h"
#include "tests/support/sountory_ladder.h"

namespace {

// A factory of exactly `nodes` nodes: a ladder of diamonds, padded with a
// short chain, between a mandatory factory input and output.
void BuildFactory(TUnitSountory& f, int nodes) {
  const int levels = (nodes - 1) / 3;
  TSountoryNodeOutput* top = BuildDiamondLadder(f, levels);
  sountory_ladder::Feed(f.FindNode("start"), "Operand 1",
                        new TSountoryInput("In", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, true, -1));
  for (int count = 1 + 3 * levels; count < nodes; ++count) {
    TSountoryNode* next = sountory_ladder::AddNode(f, "chain " + std::to_string(count));
    sountory_ladder::Feed(next, "Operand 1", top);
    top = sountory_ladder::AddOutput(next);
  }
  (new TSountoryOutput("Out", &f, 0.5, false, true, GHDFactor, 0, "", true, -1))->Connect(top);
}

void BM_ValidateDiamondLadder(benchmark::State& state) {
  TUnitSountory f("Ladder", "");
  BuildFactory(f, static_cast<int>(state.range(0)));
  std::string message;
  for (auto _ : state) {
    const bool valid = f.Validate(FactoryMainWindow().NextPassStamp(), message);
    if (!valid) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(valid);
  }
  state.counters["nodes"] = static_cast<double>(state.range(0));
  state.counters["ns/node"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ValidateDiamondLadder)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
