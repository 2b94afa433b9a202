// Fitting the factories window's object popup on a large factory whose
// nodes shift: 300 nodes in a grid, the pointer on the frame between them
// (the free-place search included) and on a connected node port. The goal
// is well inside a frame of the display, 16 ms per fitting.
#include <benchmark/benchmark.h>

#include <string>

#include "factory/sntInOut.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntObjectMenu.h"
#include "factory/unitSnt.h"

namespace {

constexpr int columns = 20;
constexpr int rows = 15;

// 300 nodes of 100 x 60 on a grid with 40-pixel gaps, each fed by the one
// to its left, and a factory input feeding the first column.
void BuildGrid(TUnitSountory& f) {
  f.SetNodesCombination(SntNodesComb::NodesShift);
  f.SetRectangle({25, 15, 25 + 40 + columns * 140, 15 + 40 + rows * 100});
  auto* in = new TSountoryInput("In", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, true, -1);
  for (int r = 0; r < rows; ++r) {
    TSountoryInputSource* left = in;
    for (int c = 0; c < columns; ++c) {
      const int x = 20 + c * 140;
      const int y = 20 + r * 100;
      auto* node = new TSountoryNodeBuiltin("N" + std::to_string(r) + "_" + std::to_string(c), 40, &f,
                                            {x, y, x + 100, y + 60}, false);
      auto* input = new TSountoryNodeInput("a", node, 0.5, GHDFactor, 0, true);
      input->Connect(left);
      left = new TSountoryNodeOutput("r", node, 0.5, GHDFactor, 0, true, waveNodeMemNone);
    }
  }
}

void BM_FitObjectMenu(benchmark::State& state) {
  TUnitSountory f("Grid", "");
  BuildGrid(f);
  // Frame (view) point in the gap after the 10th column of row 7, or the
  // middle node's output port.
  const TSntPoint gap{25 + 20 + 9 * 140 + 120, 15 + 20 + 7 * 100 + 30};
  const TSntPoint port{25 + 20 + 10 * 140 + 100, 15 + 20 + 7 * 100 + 30};
  const TSntPoint point = state.range(0) == 0 ? gap : port;
  TObjectMenuContext context;
  const sntSountoryObject expected = state.range(0) == 0 ? sntSountoryObjectSountory : sntSountoryObjectNodeOutput;
  if (FitObjectMenu(&f, point, context).HitKind != expected) state.SkipWithError("the point misses its object");
  for (auto _ : state) {
    TObjectMenu menu = FitObjectMenu(&f, point, context);
    benchmark::DoNotOptimize(menu);
  }
}
BENCHMARK(BM_FitObjectMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
