// One-node executions of value actions against the bare factory-value call
// each makes: Sine, Power, Modulo in Range, Convert Range, a three-operand
// And and Gaussian Random Value, with the heap allocations per execution
// after the first; and a static table select filtering 10,000 and 20,000
// rows, which must grow linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/runtime_harness.h"
#include "factory/unitTable.h"
#include "foundation/Values/NumericAlg.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/sountory_values.h"

namespace {

using Inputs = std::vector<std::pair<std::string, TSountoryValue>>;

// A node of the action with its inputs' own values (operand instances
// added as needed), every output read by a factory output.
struct OneNode {
  OneNode(BuiltinAction action, const Inputs& inputs) {
    TSountoryNodeBuiltin* node = bench.Node("N", action);
    for (const auto& [name, value] : inputs) {
      // An input that is not there yet, such as a further operand, is looked up again after each
      // added instance. The guard stops after four additions, so a wrong name cannot loop forever.
      // The name must exist by then, because the next statement uses the input unchecked.
      for (int guard = 0; TRuntimeBench::In(node, name) == nullptr && guard < 4; ++guard) {
        node->ExecuteAddInputMenuItem(1);
      }
      TRuntimeBench::In(node, name)->SetValue(value);
    }
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      TRuntimeBench::Feed(bench.Output(output->GetName(), GHDAllValue), output);
    }
  }
  TRuntimeBench bench;
};

void Execute(benchmark::State& state, BuiltinAction action, const Inputs& inputs) {
  OneNode n(action, inputs);
  // One evaluation runs before the clock and before the allocation count is read, so what only the
  // first execution allocates is left out. A node that cannot run is reported here and the loop is
  // never entered.
  if (!n.bench.Evaluate()) {
    state.SkipWithError(n.bench.error.c_str());
    return;
  }
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    const bool ok = n.bench.Evaluate();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["allocs/execution"] =
      static_cast<double>(heapAllocations.load() - before) / static_cast<double>(state.iterations());
}

void NodeSine(benchmark::State& state) { Execute(state, builtinSine, {{"Angle", Fac(0.1)}}); }
void BareSine(benchmark::State& state) {
  std::string error;
  const TSountoryValue angle = Fac(0.1), none;
  for (auto _ : state) {
    // Sine leaves its result in its first argument, so each pass starts from a fresh copy of the
    // angle. The copy is part of the measured time.
    TSountoryValue v = angle;
    TSountoryValue::Sine(v, false, none, error);
    benchmark::DoNotOptimize(v);
  }
}

void NodePower(benchmark::State& state) { Execute(state, builtinPower, {{"Base", Fac(1.5)}, {"Exponent", Fac(2.5)}}); }
void BarePower(benchmark::State& state) {
  std::string error;
  const TSountoryValue base = Fac(1.5), exponent = Fac(2.5), none;
  for (auto _ : state) {
    // Without this copy the result would become the next base: 1.5 to the power 2.5 is about 2.76,
    // and repeated powers would soon overflow.
    TSountoryValue v = base;
    TSountoryValue::Power(v, exponent, false, none, error);
    benchmark::DoNotOptimize(v);
  }
}

void NodeModuloInRange(benchmark::State& state) {
  Execute(state, builtinModuloInRange, {{"Value", Fac(370)}, {"Range Begin", Fac(0)}, {"Range End", Fac(360)}});
}
// The same arithmetic on the three numbers, with the three values it makes.
void BareModuloInRange(benchmark::State& state) {
  const TSountoryValue value = Fac(370), begin = Fac(0), end = Fac(360);
  for (auto _ : state) {
    // For 370 in 0 to 360 the width is 360, steps is 1 and put is 10. Floor rather than truncation
    // keeps values below the range right as well: -10 gives steps -1 and put 350. The width must
    // not be zero, as it divides.
    const double w = end.Number() - begin.Number();
    const double steps = std::floor((value.Number() - begin.Number()) / w);
    const double put = value.Number() - steps * w;
    TSountoryValue whole(TruncToInt(steps), GHDInteger), rest(put - begin.Number(), GHDFactor), in(put, GHDFactor);
    benchmark::DoNotOptimize(whole);
    benchmark::DoNotOptimize(rest);
    benchmark::DoNotOptimize(in);
  }
}

void NodeConvertRange(benchmark::State& state) {
  Execute(state, builtinConvertRange,
          {{"Value", Fac(5)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Fac(10)},
           {"Range Output Begin", Fac(100)}, {"Range Output End", Fac(200)}});
}
void BareConvertRange(benchmark::State& state) {
  const TSountoryValue v = Fac(5), ib = Fac(0), ie = Fac(10), ob = Fac(100), oe = Fac(200);
  for (auto _ : state) {
    // The numbers are read from the values inside the loop, so that access is measured too. 5 is
    // halfway through 0 to 10, which a linear mapping puts at 150.
    TSountoryValue mapped(MapRange(v.Number(), ib.Number(), ie.Number(), ob.Number(), oe.Number()), GHDFactor);
    benchmark::DoNotOptimize(mapped);
  }
}

void NodeAnd(benchmark::State& state) {
  // Only the last operand is false, so the result cannot be settled before all three have been
  // looked at.
  Execute(state, builtinAnd, {{"Operand 1", Bool(true)}, {"Operand 2", Bool(true)}, {"Operand 3", Bool(false)}});
}
void BareAnd(benchmark::State& state) {
  const TSountoryValue operands[3] = {Bool(true), Bool(true), Bool(false)};
  for (auto _ : state) {
    TSountoryValue v;
    TSountoryValue::Logic(v, builtinAnd, 3, operands);
    benchmark::DoNotOptimize(v);
  }
}

void NodeGaussian(benchmark::State& state) {
  Execute(state, builtinGaussianRandomValue, {{"Mean", Fac(1)}, {"Std Dev", Fac(0.5)}, {"Max Dev", Fac(1)}});
}
void BareGaussian(benchmark::State& state) {
  std::string error;
  const TSountoryValue mean = Fac(1), sd = Fac(0.5), md = Fac(1);
  for (auto _ : state) {
    // The value goes in as the mean and comes out as the random number. Without the fresh copy
    // each draw would become the next mean and the values would drift.
    TSountoryValue v = mean;
    TSountoryValue::GaussianRandom(v, sd, true, md, error);
    benchmark::DoNotOptimize(v);
  }
}

// Each node benchmark is registered next to its bare call, so the two appear together in the
// report and their difference is the cost of running the node.
BENCHMARK(NodeSine);
BENCHMARK(BareSine);
BENCHMARK(NodePower);
BENCHMARK(BarePower);
BENCHMARK(NodeModuloInRange);
BENCHMARK(BareModuloInRange);
BENCHMARK(NodeConvertRange);
BENCHMARK(BareConvertRange);
BENCHMARK(NodeAnd);
BENCHMARK(BareAnd);
BENCHMARK(NodeGaussian);
BENCHMARK(BareGaussian);

// A static select of the rows whose column Key holds 1 (every tenth row)
// over a table of state.range(0) rows of three columns, with the
// aggregates of Value.
void StaticSelect(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TUnitTable table("T", "");
  TTable& t = table.GetTable();
  // A new table must already have one column: it becomes Key, and the two appended below take
  // indexes 1 and 2, which the cell writes rely on.
  t.GetColumn(0)->SetName("Key");
  t.GetColumn(0)->SetValueDomType(GHDInteger);
  for (const char* name : {"Value", "Name"}) {
    auto* column = new TTableColumn();
    column->SetName(name);
    t.AppendColumn(column);
  }
  t.GetColumn(2)->SetValueDomType(GHDString);
  for (int r = 0; r < rows; ++r) {
    TTableRow* row = table.InsertRowAt(r);
    row->SetCellValue(0, Int(r % 10 == 0 ? 1 : 0));
    row->SetCellValue(1, Fac(r * 0.5));
    row->SetCellValue(2, TSountoryValue("row " + std::to_string(r), GHDString));
  }
  FakeFactoryMainWindow frame;
  // The frame holds only a pointer. The table is declared first and so is destroyed after the
  // frame.
  frame.tables.push_back(&table);
  TRuntimeBench bench;
  TSountoryNodeBuiltin* node = bench.Node("Select", builtinTableStaticSelect);
  node->SetNameTable("T");
  (new TSountoryNodeInput("Filter Key", node, 0.5, GHDAllValue, 0, false))->SetValue(Int(1));
  for (const char* name : {"Count", "Sum Value", "Avg Value", "Max Value"}) {
    TSountoryNodeOutput* output = TRuntimeBench::Out(node, name);
    if (output == nullptr) output = new TSountoryNodeOutput(name, node, 0.5, GHDAllValue, 0, false, waveNodeMemNone);
    TRuntimeBench::Feed(bench.Output(name, GHDAllValue), output);
  }
  // Keys are 1 at rows 0, 10, 20 and so on, so 10000 rows give 1000 matches. The row count must be
  // a multiple of ten: 10005 rows would hold 1001 matches, but the division gives 1000. The output
  // is read only if the evaluation succeeded.
  if (!bench.Evaluate() || bench.Runtime().FindOutput("Count")->GetValue().Number() != rows / 10) {
    state.SkipWithError(bench.error.empty() ? "wrong count" : bench.error.c_str());
    return;
  }
  for (auto _ : state) {
    const bool ok = bench.Evaluate();
    benchmark::DoNotOptimize(ok);
  }
  state.SetComplexityN(rows);
}
// Three sizes, each double the last, let the library fit time against the row count given to
// SetComplexityN. Filling the table is outside the timed loop.
BENCHMARK(StaticSelect)->Arg(10000)->Arg(20000)->Arg(40000)->Complexity(benchmark::oN);

}  // namespace
