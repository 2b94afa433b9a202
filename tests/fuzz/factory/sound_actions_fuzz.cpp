// Fuzz target of the sound actions: the bytes pick an action that makes,
// edits, manipulates, filters, combines, measures or weighs a sound, and for
// each input of its node a value (0, negatives, fractions, huge, NaN, Empty,
// or one of a few small open waves); the one-node factory then runs. Every
// run ends in success or with a message: never a crash, a hang or a leak
// (boxes of the sound core's guards are messages too and are let through).
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/factory/factory_fixture.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/fake_factory_tabs.h"
#include "wave/unitwave.h"

namespace {

class QuietSink : public TMessageSink {
 public:
  void ShowMessage(const std::string&, const std::string&, TMessageIcon) override {}
  bool AskOkCancel(const std::string&, const std::string&, TMessageIcon) override { return true; }
};

// The actions of this family.
const std::vector<int>& SoundActions() {
  static const std::vector<int> codes = [] {
    std::vector<int> all;
    for (int code = 0; code <= 39; ++code) {
      if (code != builtinGetWaveProperties && code != builtinWaveStatistics) all.push_back(code);
    }
    for (int code : {35, 37, 72, 73, 74, 77, 78, 79, 90, 91, 92, 93, 94, 110, 111, 112, 113, 114, 115, 124}) {
      all.push_back(code);
    }
    return all;
  }();
  return codes;
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::uint8_t Next() { return at < size ? data[at++] : 0; }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

Sound* Made(std::int32_t samples, std::int32_t freq, int step) {
  Wave* wave = NewWave(samples);
  if (wave == nullptr) return new MonoSound(freq, 2);
  for (std::int32_t i = 0; i < samples; ++i) wave->data[i] = static_cast<std::int16_t>((i * step) % 60001 - 30000);
  return new MonoSound(wave, freq, 2);
}

struct World {
  World() : pool(8000000, 8000000, 100, 0.95) {
    SetWaveMemory(&pool);
    CreateMainSoundContainer();
    SetMessageSink(&sink);
    BuildSountoryTemplates();
    BuildSountoryNodeTemplates();
    InstallBuiltinNodeRules();
    initSinus();
    Open("Mono", Made(100, 1000, 997));
    Wave* left = NewWave(80);
    Wave* right = NewWave(80);
    for (std::int32_t i = 0; i < 80; ++i) {
      left->data[i] = static_cast<std::int16_t>(i * 700 - 28000);
      right->data[i] = static_cast<std::int16_t>(20000 - i * 300);
    }
    Open("Stereo", new StereoSound(left, right, 800, 2));
    Open("Env", Made(20, 1000, 3001));
    Open("Empty", new MonoSound(1000, 1));
  }
  void Open(const std::string& name, Sound* sound) {
    waves.push_back(std::make_unique<TUnitWave>(sound, name, ""));
    frame.waves.push_back(waves.back().get());
  }

  Memory pool;
  QuietSink sink;
  FakeFactoryMainWindow frame;
  FakeFactoryTabs tabs;
  std::vector<std::unique_ptr<TUnitWave>> waves;
};

const char* const waveNames[] = {"Mono", "Stereo", "Env", "Empty", "Nowhere"};

TSountoryValue ValueFor(int kind, Bytes& bytes) {
  const std::uint8_t pick = bytes.Next();
  if (kind == GHDWave) {
    if (pick % 6 == 5) return TSountoryValue();
    return TSountoryValue(waveNames[pick % 6], GHDWave);
  }
  static const double numbers[] = {0,    -1,  0.5,    1,     3,     2,    1e9, -1e9, 0.001,
                                   1000, 0.1, -0.25, 44100, 65572, 0.02, std::numeric_limits<double>::quiet_NaN()};
  const double number = numbers[pick % 16];
  if (pick >= 240) return TSountoryValue();
  int valueKind = kind;
  if (kind == GHDWavePos) {
    valueKind = (pick >> 4) % 3 == 0 ? GHDWaveCount : (pick >> 4) % 3 == 1 ? GHDFactor : GHDTime;
  } else if (kind > GHDWeight) {
    valueKind = (pick >> 4) % 2 == 0 ? GHDFactor : GHDTime;
  }
  return TSountoryValue(number, static_cast<TValueKind>(valueKind));
}

// Counts of a billion echoes or passes are work, not a hang: as a user
// would, the watchdog asks a run that takes too long to stop, and the run
// must then end with the stop's message. One thread for all runs (a thread
// per run would make every run look as if it leaked).
class Watchdog {
 public:
  Watchdog() : thread([this] { Loop(); }) { thread.detach(); }
  void Arm() {
    std::lock_guard<std::mutex> lock(mutex);
    armed = true;
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    changed.notify_one();
  }
  void Disarm() {
    std::lock_guard<std::mutex> lock(mutex);
    armed = false;
    changed.notify_one();
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return armed; });
      if (!changed.wait_until(lock, deadline, [this] { return !armed; })) {
        RuntimeEngine().StopRun("Stopped by User.");
        armed = false;
      }
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  std::chrono::steady_clock::time_point deadline;
  std::thread thread;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  Bytes bytes(data, size);
  const std::vector<int>& codes = SoundActions();
  const int action = codes[bytes.Next() % codes.size()];
  rtl::setSeedState(bytes.Next());
  {
    TUnitSountory factory("F", "");
    factory.FactoriesWindow = &world.tabs;
    auto* node = new TSountoryNodeBuiltin("N", static_cast<std::uint8_t>(action), &factory, {20, 20, 120, 80}, true);
    // Multi Mix and Multi Concat may get a third channel.
    if ((action == builtinMultiMix || action == builtinMultiConcat) && bytes.Next() % 2 == 1) {
      node->ExecuteAddInputMenuItem(1);
    }
    for (TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext()) {
      const std::uint8_t how = bytes.Next();
      if (how % 4 == 0) continue;  // the template's default
      input->SetValue(ValueFor(input->GetValueDomType(), bytes));
    }
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      if (bytes.Next() % 5 == 0) continue;  // no consumer
      const int kind = output->GetValueDomType() == GHDWave ? GHDWave : GHDAllValue;
      Out(factory, output->GetName(), kind)->Connect(output);
    }
    auto* runtime = new TSountoryRuntime(&factory);
    factory.SetRuntime(runtime);
    RuntimeEngine().SetState(engineRunning);
    std::string error;
    bool ok = false;
    static Watchdog* watchdog = new Watchdog;  // lives as long as the process
    watchdog->Arm();
    ok = runtime->RunCustom(7, 100, 0, error);
    watchdog->Disarm();
    if (!ok) Check(!error.empty());
    RuntimeEngine().SetState(engineIdle);
    RuntimeEngine().SetMessage("");
  }
  return 0;
}
