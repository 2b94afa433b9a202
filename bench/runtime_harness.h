// For benchmarks of factory runs: a factory built in code from the program's
// templates, its runtime, and one evaluation of it as a Custom factory. The
// benchmarks of the runtime and of the actions measure through it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

class TRuntimeBench {
 public:
  // An empty Custom factory; a pool of poolBytes for the sounds.
  explicit TRuntimeBench(std::int64_t poolBytes = 64000000)
      : pool(static_cast<std::int32_t>(poolBytes), static_cast<std::int32_t>(poolBytes), 100, 0.95),
        previousPool(SetWaveMemory(&pool)) {
    BuildSountoryTemplates();
    BuildSountoryNodeTemplates();
    InstallBuiltinNodeRules();
    CreateMainSoundContainer();
  }
  ~TRuntimeBench() {
    factory.reset();
    SetWaveMemory(previousPool);
  }
  TRuntimeBench(const TRuntimeBench&) = delete;
  TRuntimeBench& operator=(const TRuntimeBench&) = delete;

  // A node of the action with its template's inputs and outputs.
  TSountoryNodeBuiltin* Node(const std::string& name, BuiltinAction action) {
    return new TSountoryNodeBuiltin(name, action, factory.get(), {20, 20, 120, 80}, true);
  }
  TSountoryInput* Input(const std::string& name, int kind) {
    return new TSountoryInput(name, factory.get(), 0.5, false, true, kind, 0, "", 0, false, -1);
  }
  TSountoryOutput* Output(const std::string& name, int kind) {
    return new TSountoryOutput(name, factory.get(), 0.5, false, true, kind, 0, "", false, -1);
  }
  static void Feed(TSountoryOutputTarget* target, TSountoryInputSource* source) { target->Connect(source); }
  static TSountoryNodeInput* In(TSountoryNode* node, const std::string& name) { return node->FindInput(name); }
  static TSountoryNodeOutput* Out(TSountoryNode* node, const std::string& name) { return node->FindOutput(name); }

  // The factory's runtime, made once the factory is complete.
  TSountoryRuntime& Runtime() {
    if (runtime == nullptr) {
      runtime = new TSountoryRuntime(factory.get());
      factory->SetRuntime(runtime);
    }
    return *runtime;
  }
  // One evaluation of the runtime; false with error.
  bool Evaluate() {
    error.clear();
    return Runtime().RunCustom(7, 100, 0, error);
  }

  Memory pool;
  Memory* previousPool;
  std::unique_ptr<TUnitSountory> factory = std::make_unique<TUnitSountory>("Bench", "");
  TSountoryRuntime* runtime = nullptr;
  std::string error;
};

// A minute of stereo at 44100 Hz, in samples per channel.
inline constexpr std::int32_t minuteOfStereo = 60 * 44100;

// The factory's input "Wave" handed through 50 Switch Wave nodes (each
// switched to "When True", ten to a row on the design) to the output "Out",
// with a minute of stereo wave at the input.
inline void BuildSwitchWaveChain(TRuntimeBench& bench) {
  TSountoryInputSource* previous = bench.Input("Wave", GHDWave);
  for (int i = 0; i < 50; ++i) {
    TSountoryNodeBuiltin* node = bench.Node("Switch " + std::to_string(i), builtinSwitchWave);
    node->SetRectangle({10 + (i % 10) * 90, 10 + (i / 10) * 90, 90 + (i % 10) * 90, 80 + (i / 10) * 90});
    TRuntimeBench::Feed(bench.In(node, "When True"), previous);
    bench.In(node, "Switch")->SetValue(TSountoryValue(1, GHDBoolean));
    previous = TRuntimeBench::Out(node, "Chosen");
  }
  TRuntimeBench::Feed(bench.Output("Out", GHDWave), previous);
  Wave* left = NewWave(minuteOfStereo);
  Wave* right = NewWave(minuteOfStereo);
  std::memset(left->data, 1, static_cast<std::size_t>(minuteOfStereo) * 2);
  std::memset(right->data, 2, static_cast<std::size_t>(minuteOfStereo) * 2);
  bench.Runtime().FindInput("Wave")->SetSound(new TSountorySound(new StereoSound(left, right, 44100, 2)));
}
