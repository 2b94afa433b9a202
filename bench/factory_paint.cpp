// A full paint of a generated factory of 300 nodes (two inputs and two
// outputs each) and 600 connections at 1600 x 1200: the design drawing the
// factories window's view paints on every invalidation.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeInOut.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/unitSnt.h"
#include "foundation/Values/BuiltinAction.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// 20 columns of 15 nodes; node k feeds nodes k+1 and k+15 (wrapping), so
// every node input is connected: 600 connections.
std::unique_ptr<TUnitSountory> MakeFactory() {
  auto f = std::make_unique<TUnitSountory>("Bench", "");
  f->SetRectangle({15, 3, 15 + 20 * 78 + 20, 3 + 15 * 78 + 20});
  std::vector<TSountoryNodeBuiltin*> nodes;
  for (int k = 0; k < 300; ++k) {
    const int col = k / 15, row = k % 15;
    const TSntRect r{10 + col * 78, 10 + row * 78, 10 + col * 78 + 64, 10 + row * 78 + 60};
    auto* node =
        new TSountoryNodeBuiltin("N" + std::to_string(k), static_cast<std::uint8_t>(builtinPlus), f.get(), r, false);
    new TSountoryNodeInput("Operand 1", node, 0.25, GHDFactor, 0, true);
    new TSountoryNodeInput("Operand 2", node, 0.75, k % 3 == 0 ? GHDWave : GHDFactor, 0, false);
    new TSountoryNodeOutput("Expression", node, 0.25, GHDFactor, 0, false, waveNodeMemNone);
    new TSountoryNodeOutput("Wave", node, 0.75, GHDWave, 0, false, waveNodeMemNone);
    nodes.push_back(node);
  }
  for (int k = 0; k < 300; ++k) {
    TSountoryNodeInput* a = nodes[(k + 1) % 300]->FirstInput();
    TSountoryNodeInput* b = nodes[(k + 15) % 300]->FirstInput()->GetNext();
    a->Connect(nodes[k]->FirstOutput());
    b->Connect(b->IsWave() ? static_cast<TSountoryInputSource*>(nodes[k]->FirstOutput()->GetNext())
                           : static_cast<TSountoryInputSource*>(nodes[k]->FirstOutput()));
  }
  return f;
}

void BM_PaintFactoryOf300Nodes(benchmark::State& state) {
  static std::unique_ptr<TUnitSountory> factory = MakeFactory();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  TFactoryPaintStyle style;
  for (auto _ : state) {
    image.fill(Qt::lightGray);
    TCanvas canvas(&image);
    DrawFactory(canvas, *factory, 0, 0, style);
  }
  state.counters["nodes"] = 300;
}
BENCHMARK(BM_PaintFactoryOf300Nodes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  BuildSountoryTemplates();
  BuildSountoryNodeTemplates();
  InstallBuiltinNodeRules();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
