// Runtime tests: a factory built in code with the program's templates, its
// runtime, a recording main window and message sink, a sample pool, and a
// small family of test actions plugged into the dispatch in place of
// "Test" (code 124) while the fixture lives.
//
// A test node (TestNode) has the inputs and outputs the case gives it. When
// it runs it notes its name in the fixture's log, then:
//   - an input "Fail" with a value other than 0 fails it with "Asked to fail.";
//   - an input "Stop" with a value other than 0 asks the engine to stop;
//   - every Wave output gets a new mono sound of "Samples" samples (10 without);
//   - every other output gets the sum of the numbers of its non-wave inputs (a
//     Factor, or a Wave Value for an output declared so).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "sound/SoundContainer.h"
#include "tests/factory/factory_fixture.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/fake_factory_tabs.h"
#include "tests/support/sountory_values.h"
#include "wave/unitwave.h"

// The names of the test nodes that ran, in order (any thread).
class RunLog {
 public:
  void Add(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    names.push_back(name);
  }
  std::vector<std::string> Names() const {
    std::lock_guard<std::mutex> lock(mutex);
    return names;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    names.clear();
  }

 private:
  mutable std::mutex mutex;
  std::vector<std::string> names;
};

inline RunLog& TestFamilyLog() {
  static RunLog log;
  return log;
}

inline bool RunTestAction(TBuiltinRun& run) {
  TestFamilyLog().Add(run.Node.GetName());
  double fail = 0.0;
  double stop = 0.0;
  double samples = 10.0;
  if (run.Input("Fail") != nullptr) run.Number("Fail", fail);
  if (run.Input("Stop") != nullptr) run.Number("Stop", stop);
  if (run.Input("Samples") != nullptr) run.Number("Samples", samples);
  if (fail != 0.0) {
    run.Error = "Asked to fail.";
    return false;
  }
  if (stop != 0.0) RuntimeEngine().StopRun("Stopped by User.");
  double sum = 0.0;
  for (const auto& input : run.Node.Inputs()) {
    if (input->GetValueTypeDomain() != GHDWave) sum += input->GetValue().Number();
  }
  for (const auto& output : run.Node.Outputs()) {
    if (output->GetValueTypeDomain() == GHDWave) {
      Wave* wave = NewWave(static_cast<std::int32_t>(samples));
      if (wave == nullptr) continue;
      for (std::int32_t i = 0; i < wave->values; ++i) wave->data[i] = static_cast<std::int16_t>(i);
      output->SetSound(new TSountorySound(new MonoSound(wave, 1000, 2)));
    } else {
      // A sample value where a sample value is declared, else a Factor.
      output->SetValue(TSountoryValue(sum, output->GetValueTypeDomain() == GHDWaveValue ? GHDWaveValue : GHDFactor));
    }
  }
  return true;
}

class RuntimeTest : public SoundTest {
 protected:
  RuntimeTest() {
    InstallBuiltinTemplates();
    CreateMainSoundContainer();
    TBuiltinActionEntry entry;
    entry.Family = TBuiltinFamily::own;
    entry.Own = RunTestAction;
    previousTestEntry = BuiltinActions().Replace(builtinTest, entry);
    TestFamilyLog().Clear();
    factory->FactoriesWindow = &tabs;
  }
  ~RuntimeTest() override {
    factory.reset();
    waves.clear();
    BuiltinActions().Replace(builtinTest, previousTestEntry);
  }

  // A node of the test family with the given inputs and outputs.
  TSountoryNodeBuiltin* TestNode(const std::string& name) { return Node(*factory, name, {20, 20, 120, 80}, builtinTest); }
  // A node of an action, with the inputs and outputs of its template.
  TSountoryNodeBuiltin* ActionNode(const std::string& name, BuiltinAction action) {
    return new TSountoryNodeBuiltin(name, action, factory.get(), {20, 20, 120, 80}, true);
  }
  // A test node with a Wave output "Sound" of `samples` samples and a Factor output "V".
  TSountoryNodeBuiltin* Producer(const std::string& name, int samples = 10) {
    TSountoryNodeBuiltin* node = TestNode(name);
    if (samples != 10) NIn(node, "Samples")->SetValue(Fac(samples));
    NOut(node, "Sound", GHDWave);
    NOut(node, "V");
    return node;
  }
  // A wave document of that name on the sound, open in the main window.
  TUnitWave* OpenWave(const std::string& name, Sound* sound) {
    waves.push_back(std::make_unique<TUnitWave>(sound, name, ""));
    frame.waves.push_back(waves.back().get());
    return waves.back().get();
  }
  static TSountoryNodeInput* NodeIn(TSountoryNode* node, const std::string& name) { return node->FindInput(name); }
  static TSountoryNodeOutput* NodeOut(TSountoryNode* node, const std::string& name) { return node->FindOutput(name); }
  // The design node output feeds the target.
  static void Feed(TSountoryOutputTarget* target, TSountoryInputSource* source) { target->Connect(source); }

  // A new runtime of the factory, made its current runtime.
  TSountoryRuntime& MakeRuntime() {
    runtime = new TSountoryRuntime(factory.get());
    factory->SetRuntime(runtime);
    return *runtime;
  }
  // A new runtime, run as a Custom factory.
  bool Run(std::uint8_t filter = 7) {
    error.clear();
    return MakeRuntime().RunCustom(filter, 100, 0, error);
  }

  TSountoryRuntimeNode* RuntimeNode(TSountoryNode* design) const { return design->RuntimeNode; }
  TSountoryRuntimeNodeOutput* RuntimeOut(TSountoryNode* design, const std::string& name) const {
    return design->RuntimeNode->GetOutput(name);
  }
  TSountoryRuntimeOutput* RuntimeOut(TSountoryOutput* design) const { return design->RuntimeOutput; }
  std::vector<std::string> Ran() const { return TestFamilyLog().Names(); }
  // The sound of a new mono wave of 0, 1, 2 ... (the pool's).
  static Sound* Ramp(std::int32_t samples, std::int32_t freq = 1000) {
    Wave* wave = NewWave(samples);
    for (std::int32_t i = 0; i < samples; ++i) wave->data[i] = static_cast<std::int16_t>(i);
    return new MonoSound(wave, freq, 2);
  }

  FakeFactoryMainWindow frame;
  std::vector<std::unique_ptr<TUnitWave>> waves;
  FakeFactoryTabs tabs;
  std::unique_ptr<TUnitSountory> factory = std::make_unique<TUnitSountory>("F", "");
  TSountoryRuntime* runtime = nullptr;
  std::string error;
  TBuiltinActionEntry previousTestEntry;
};
