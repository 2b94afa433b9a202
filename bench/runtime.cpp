// The cost of evaluating a factory against what its nodes compute: a
// ten-node value factory evaluated again and again (as Wave Formula
// factories do per step) against the bare value calls it makes, with the
// heap allocations per evaluation after the first (the trace text of every
// node included), which must stay at none; and a one-minute stereo wave
// handed through 50 Switch Wave nodes against one copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/runtime_harness.h"
#include "sound/sound.h"

namespace {

// Constants 2, 3 and 5; (2 + 3) * 5 + 2 = 27; 3 > 5 + ... : Greater(3, 5) is true, so the
// switch takes 27 * 3 = 81 and the factory gives 81 + 5.
struct ValueFactory {
  ValueFactory() {
    auto constant = [&](const std::string& name, double x) {
      TSountoryNodeBuiltin* node = bench.Node(name, builtinConstantValue);
      bench.In(node, "Constant")->SetValue(TSountoryValue(x, GHDFactor));
      return node;
    };
    auto twoOperands = [&](const std::string& name, BuiltinAction action, TSountoryNode* a, const char* outA,
                           TSountoryNode* b, const char* outB) {
      TSountoryNodeBuiltin* node = bench.Node(name, action);
      TRuntimeBench::Feed(bench.In(node, "Operand 1"), TRuntimeBench::Out(a, outA));
      TRuntimeBench::Feed(bench.In(node, "Operand 2"), TRuntimeBench::Out(b, outB));
      return node;
    };
    TSountoryNodeBuiltin* c2 = constant("C2", 2);
    TSountoryNodeBuiltin* c3 = constant("C3", 3);
    TSountoryNodeBuiltin* c5 = constant("C5", 5);
    TSountoryNodeBuiltin* sum = twoOperands("Sum", builtinPlus, c2, "Constant", c3, "Constant");
    TSountoryNodeBuiltin* product = twoOperands("Product", builtinMultiply, sum, "Expression", c5, "Constant");
    TSountoryNodeBuiltin* more = twoOperands("More", builtinPlus, product, "Expression", c2, "Constant");
    TSountoryNodeBuiltin* greater = twoOperands("Greater", builtinGreater, c3, "Constant", c5, "Constant");
    TSountoryNodeBuiltin* triple = twoOperands("Triple", builtinMultiply, more, "Expression", c3, "Constant");
    TSountoryNodeBuiltin* choose = bench.Node("Choose", builtinSwitchValue);
    TRuntimeBench::Feed(bench.In(choose, "Switch"), TRuntimeBench::Out(greater, "Expression"));
    TRuntimeBench::Feed(bench.In(choose, "When True"), TRuntimeBench::Out(triple, "Expression"));
    TRuntimeBench::Feed(bench.In(choose, "When False"), TRuntimeBench::Out(more, "Expression"));
    TSountoryNodeBuiltin* last = twoOperands("Last", builtinPlus, choose, "Chosen", c5, "Constant");
    TRuntimeBench::Feed(bench.Output("Out", GHDFactor), TRuntimeBench::Out(last, "Expression"));
  }
  TRuntimeBench bench;
};

void ValueFactoryEvaluation(benchmark::State& state) {
  ValueFactory f;
  if (!f.bench.Evaluate()) {
    state.SkipWithError(f.bench.error.c_str());
    return;
  }
  if (f.bench.Runtime().FindOutput("Out")->GetValue().Number() != 86.0) {
    state.SkipWithError("the factory computes something else");
    return;
  }
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    const bool ok = f.bench.Evaluate();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["allocs/evaluation"] =
      static_cast<double>(heapAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(ValueFactoryEvaluation);

// The value calls the ten nodes make, bare: three constants copied, two sums
// and a product of two operands, a comparison, the switch's copy, a product
// and a last sum.
void BareValueCalls(benchmark::State& state) {
  const TSountoryValue c2(2, GHDFactor), c3(3, GHDFactor), c5(5, GHDFactor);
  std::string error;
  for (auto _ : state) {
    TSountoryValue a = c2, b = c3, c = c5;
    TSountoryValue sum, product, more, greater, triple, last;
    TSountoryValue two[2] = {a, b};
    TSountoryValue::Add(sum, 2, two);
    two[0] = sum;
    two[1] = c;
    TSountoryValue::Multiply(product, 2, two, error);
    two[0] = product;
    two[1] = a;
    TSountoryValue::Add(more, 2, two);
    two[0] = b;
    two[1] = c;
    TSountoryValue::Compare(greater, builtinGreater, 2, two);
    two[0] = more;
    two[1] = b;
    TSountoryValue::Multiply(triple, 2, two, error);
    const TSountoryValue chosen = greater.Number() != 0.0 ? triple : more;
    two[0] = chosen;
    two[1] = c;
    TSountoryValue::Add(last, 2, two);
    benchmark::DoNotOptimize(last);
  }
}
BENCHMARK(BareValueCalls);

// A minute of stereo wave at the factory's input "Wave", handed through 50
// Switch Wave nodes to the output "Out".
struct SwitchChain {
  SwitchChain() : bench(64000000) { BuildSwitchWaveChain(bench); }
  TRuntimeBench bench;
};

void SwitchWaveChain(benchmark::State& state) {
  SwitchChain chain;
  for (auto _ : state) {
    const bool ok = chain.bench.Evaluate();
    if (!ok) {
      state.SkipWithError(chain.bench.error.c_str());
      return;
    }
  }
  state.counters["nodes"] = 50;
}
BENCHMARK(SwitchWaveChain)->Unit(benchmark::kMicrosecond);

// The yardstick: one copy of the minute's bytes (both channels), pages touched beforehand.
void CopyOfTheWave(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(minuteOfStereo) * 2 * 2;
  std::vector<char> from(bytes, 1);
  std::vector<char> to(bytes, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyOfTheWave)->Unit(benchmark::kMicrosecond);

}  // namespace
