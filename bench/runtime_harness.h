// For benchmarks of factory runs: a factory built in code from the program's
// templates, its runtime, and one evaluation of it as a Custom factory. The
// benchmarks of the runtime and of the actions measure through it.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"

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

  // count Switch Wave nodes handing the input "Wave" on to the output "Out",
  // and a stereo wave of samples a channel at "Wave": the nodes in chain order.
  std::vector<TSountoryNodeBuiltin*> SwitchWaveChain(int count, std::int32_t samples) {
    std::vector<TSountoryNodeBuiltin*> nodes;
    TSountoryInputSource* previous = Input("Wave", GHDWave);
    for (int i = 0; i < count; ++i) {
      TSountoryNodeBuiltin* node = Node("Switch " + std::to_string(i), builtinSwitchWave);
      Feed(In(node, "When True"), previous);
      In(node, "Switch")->SetValue(TSountoryValue(1, GHDBoolean));
      previous = Out(node, "Chosen");
      nodes.push_back(node);
    }
    Feed(Output("Out", GHDWave), previous);
    Wave* left = NewWave(samples);
    Wave* right = NewWave(samples);
    std::memset(left->data, 1, static_cast<std::size_t>(samples) * 2);
    std::memset(right->data, 2, static_cast<std::size_t>(samples) * 2);
    Runtime().FindInput("Wave")->SetSound(new TSountorySound(new StereoSound(left, right, 44100, 2)));
    return nodes;
  }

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
