// Cost of the factory-value arithmetic that Wave Formula factories run per
// sample, against the bare double expressions it stands for, and the heap
// allocations per call (which must stay at none).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "bench/allocation_count.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/SystemPi.h"

namespace {

// Keep this a power of two: Run wraps its index with a mask of kPairs - 1, so after 63 comes (63 +
// 1) & 63 = 0.
constexpr int kPairs = 64;

// Each pair is held both as factory values and as plain doubles, so that a benchmark and its Bare
// counterpart work on the same numbers.
struct Operands {
  std::array<std::array<TSountoryValue, 2>, kPairs> values;
  std::array<std::array<double, 2>, kPairs> numbers;
  // The kind given applies to the second operand alone; the first is a Factor in every pair.
  explicit Operands(TValueKind second) {
    for (int i = 0; i < kPairs; ++i) {
      // Over the 64 pairs a rises from 0.37 to 1.189 while b falls from 1.9 to 0.577. They cross
      // near i = 45, so the comparison benchmarks meet both outcomes.
      const double a = 0.37 + 0.013 * i;
      const double b = 1.9 - 0.021 * i;
      values[i] = {TSountoryValue(a, GHDFactor), TSountoryValue(b, second)};
      numbers[i] = {a, b};
    }
  }
};

// Runs body(i) per iteration over the operand pairs and reports the heap
// allocations per call.
template <class Body>
void Run(benchmark::State& state, Body body) {
  int i = 0;
  // Read after the caller has built its operands, so their allocations stay out of the count.
  const long long before = heapAllocations.load();
  for (auto _ : state) {
    body(i);
    i = (i + 1) & (kPairs - 1);
  }
  state.counters["allocs/call"] =
      static_cast<double>(heapAllocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_Plus(benchmark::State& state) {
  Operands ops(GHDFactor);
  TSountoryValue result;
  Run(state, [&](int i) {
    TSountoryValue::Add(result, 2, ops.values[i].data());
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_Plus);

void BM_PlusBare(benchmark::State& state) {
  Operands ops(GHDFactor);
  double result;
  Run(state, [&](int i) {
    result = ops.numbers[i][0] + ops.numbers[i][1];
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_PlusBare);

void BM_Multiply(benchmark::State& state) {
  // A Time as second operand makes this a product of two different kinds, Factor by Time.
  Operands ops(GHDTime);
  TSountoryValue result;
  std::string error;
  Run(state, [&](int i) {
    benchmark::DoNotOptimize(TSountoryValue::Multiply(result, 2, ops.values[i].data(), error));
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_Multiply);

void BM_MultiplyBare(benchmark::State& state) {
  Operands ops(GHDTime);
  double result;
  Run(state, [&](int i) {
    result = ops.numbers[i][0] * ops.numbers[i][1];
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_MultiplyBare);

void BM_Compare(benchmark::State& state) {
  Operands ops(GHDFactor);
  TSountoryValue result;
  Run(state, [&](int i) {
    TSountoryValue::Compare(result, builtinGreater, 2, ops.values[i].data());
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_Compare);

void BM_CompareBare(benchmark::State& state) {
  Operands ops(GHDFactor);
  double result;
  Run(state, [&](int i) {
    result = ops.numbers[i][0] < ops.numbers[i][1] ? 1.0 : 0.0;
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_CompareBare);

void BM_Sine(benchmark::State& state) {
  Operands ops(GHDFactor);
  TSountoryValue angle;
  const TSountoryValue none;
  std::string error;
  Run(state, [&](int i) {
    // A fresh copy for each call keeps the operands unchanged for the next round through the
    // pairs; the copy is part of the measured time.
    angle = ops.values[i][0];
    benchmark::DoNotOptimize(TSountoryValue::Sine(angle, false, none, error));
    benchmark::DoNotOptimize(angle);
  });
}
BENCHMARK(BM_Sine);

void BM_SineBare(benchmark::State& state) {
  Operands ops(GHDFactor);
  double result;
  Run(state, [&](int i) {
    // The operand counts whole turns: 0.25 would be a quarter turn, with sine 1.
    result = std::sin(2 * PI * ops.numbers[i][0]);
    benchmark::DoNotOptimize(result);
  });
}
BENCHMARK(BM_SineBare);

// A whole exponent near the largest integer costs no more than a small one.
void BM_PowerHugeWholeExponent(benchmark::State& state) {
  TSountoryValue base;
  const TSountoryValue exponent(static_cast<double>(state.range(0)), GHDInteger);
  const TSountoryValue none;
  std::string error;
  for (auto _ : state) {
    // Set again in each iteration so that powers don't build on one another. So close to 1, even
    // the exponent 2147483646 gives only about e^0.215, or 1.24, far from overflow.
    base = TSountoryValue(1.0000000001, GHDFactor);
    benchmark::DoNotOptimize(TSountoryValue::Power(base, exponent, false, none, error));
    benchmark::DoNotOptimize(base);
  }
}
BENCHMARK(BM_PowerHugeWholeExponent)->Arg(3)->Arg(2147483646);

}  // namespace
