// For benchmarks of factory runs: a factory built in code from the program's
// templates, its runtime, and one evaluation of it as a Custom factory. The
// benchmarks of the runtime and of the actions measure through it.
#pragma once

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
