// Cost of the checks a builtin node passes before it runs (its mandatory
// inputs, then its action's rules on inputs used together), which Wave
// Formula factories repeat per sample, against looking each of the node's
// inputs up by name once; and the heap allocations per check, which must
// stay at none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_count.h"
#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"

namespace {

// A node of the action whose inputs hold what lets every check pass.
struct PassingNode {
  explicit PassingNode(int action) : factory("F", "") {
    BuildSountoryTemplates();
    BuildSountoryNodeTemplates();
    InstallBuiltinNodeRules();
    node = new TSountoryNodeBuiltin("n", static_cast<std::uint8_t>(action), &factory, {20, 20, 220, 380}, true);
  }
  void Give(const std::string& name, const TSountoryValue& value) { node->FindInput(name)->SetValue(value); }

  TUnitSountory factory;
  TSountoryNodeBuiltin* node;  // the factory's
};

std::unique_ptr<PassingNode> PlusWithFourOperands() {
  auto p = std::make_unique<PassingNode>(builtinPlus);
  p->node->ExecuteAddInputMenuItem(1);
  p->node->ExecuteAddInputMenuItem(1);
  for (int i = 1; i <= 4; ++i) p->Give("Operand " + std::to_string(i), TSountoryValue(i, GHDFactor));
  return p;
}

std::unique_ptr<PassingNode> MultiConcatWithEightChannels() {
  auto p = std::make_unique<PassingNode>(builtinMultiConcat);
  for (int i = 0; i < 6; ++i) p->node->ExecuteAddInputMenuItem(1);
  for (int i = 1; i <= 8; ++i) {
    p->Give("Wave " + std::to_string(i), TSountoryValue("w", GHDWave));
    p->Give("Length Time " + std::to_string(i), TSountoryValue(0.5, GHDTime));
  }
  return p;
}

std::unique_ptr<PassingNode> SubString() {
  auto p = std::make_unique<PassingNode>(builtinSubString);
  p->Give("String", TSountoryValue("text", GHDString));
  p->Give("Start Position", TSountoryValue(2, GHDInteger));
  return p;
}

using MakeNode = std::unique_ptr<PassingNode> (*)();

// The checks of the run: every mandatory input, then the action's rules.
void Checks(benchmark::State& state, MakeNode make) {
  const auto p = make();
  const TSountoryNodeBuiltin& node = *p->node;
  std::string message;
  if (!node.CheckMandatoryInputs(message) || !node.CheckInputs(message, true)) {
    state.SkipWithError(message.c_str());
    return;
  }
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    bool passed = node.CheckMandatoryInputs(message) && node.CheckInputs(message, true);
    benchmark::DoNotOptimize(passed);
  }
  state.counters["allocs/check"] =
      static_cast<double>(heapAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["inputs"] = node.InputCount();
}

// The yardstick: each input of the node found by its name once.
void Lookups(benchmark::State& state, MakeNode make) {
  const auto p = make();
  const TSountoryNodeBuiltin& node = *p->node;
  for (auto _ : state) {
    for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext()) {
      benchmark::DoNotOptimize(node.FindInput(in->GetName()));
    }
  }
  state.counters["inputs"] = node.InputCount();
}

BENCHMARK_CAPTURE(Checks, Plus4, &PlusWithFourOperands);
BENCHMARK_CAPTURE(Lookups, Plus4, &PlusWithFourOperands);
BENCHMARK_CAPTURE(Checks, MultiConcat8, &MultiConcatWithEightChannels);
BENCHMARK_CAPTURE(Lookups, MultiConcat8, &MultiConcatWithEightChannels);
BENCHMARK_CAPTURE(Checks, SubString, &SubString);
BENCHMARK_CAPTURE(Lookups, SubString, &SubString);

}  // namespace
