// A full paint of a generated factory of 300 nodes (two inputs and two
// outputs each) and 600 connections at 1600 x 1200: the design drawing the
// factories window's view paints on every invalidation. And a minute of
// stereo wave through 50 Switch Wave nodes, evaluated while the factories
// window shows the runtime (each node drawn as its status changes) and while
// it shows the design (nothing drawn).
#include <QApplication>
#include <QCheckBox>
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
#include "bench/runtime_harness.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "foundation/Values/BuiltinAction.h"
#include "platform/jobthread.h"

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

constexpr std::int32_t minuteOfStereo = 60 * 44100;

// The chain, in a factories window that follows the run or shows the design.
void SwitchChainInTheWindow(benchmark::State& state, bool followed) {
  TRuntimeEngine engine(&QtJobThreadHost(), nullptr);
  TRuntimeBench bench(64000000);
  const std::vector<TSountoryNodeBuiltin*> nodes = bench.SwitchWaveChain(50, minuteOfStereo);
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    nodes[i]->SetRectangle({10 + (i % 10) * 90, 10 + (i / 10) * 90, 90 + (i % 10) * 90, 80 + (i / 10) * 90});
  }

  auto window = std::make_unique<TFormFactories>(TFactoriesFrameHooks{});
  window->resize(1600, 1200);
  window->show();
  window->AddFactory(bench.factory.get());
  window->ShowFactory(bench.factory.get());
  window->FollowRunning()->setChecked(followed);
  window->AddRuntimeToTree(bench.runtime, nullptr, nullptr, 4);
  window->grab();  // the first paint, so that nodes are drawn at once afterwards
  // Each run is a factory job on the worker, as in the program: node redraws
  // are posted to the main thread, which draws them while the worker goes on.
  engine.Hooks.ExecFactoryJob = [](TRuntimeEngine& e) {
    std::string error;
    e.SetResult(e.FactoryJob.Runtime->RunCustom(7, 100, 0, error));
  };
  for (auto _ : state) {
    if (!engine.RunFactoryJob(bench.runtime, 100, 7, 0, nullptr)) {
      state.SkipWithError("the job did not start");
      break;
    }
    while (engine.JobPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    engine.ResetFinished();
  }
  window->RemoveFactory(bench.factory.get());
  window.reset();
  state.counters["shown"] = followed ? 1 : 0;
}

void BM_SwitchChainFollowedInTheRuntimeView(benchmark::State& state) { SwitchChainInTheWindow(state, true); }
void BM_SwitchChainUnseen(benchmark::State& state) { SwitchChainInTheWindow(state, false); }
BENCHMARK(BM_SwitchChainUnseen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchChainFollowedInTheRuntimeView)->Unit(benchmark::kMicrosecond);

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
