// Shared fixture of the wave operation tests: a small sample pool, an idle
// job engine, recorded boxes, and helpers to build and read small waves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "jobs/RuntimeState.h"
#include "sound/Memory.h"
#include "sound/wave.h"
#include "sound/waveLoop.h"
#include "tests/support/recording_sink.h"

using WavePtr = std::unique_ptr<Wave>;
using Samples = std::vector<int>;

class WaveOpsTest : public ::testing::Test {
 protected:
  WaveOpsTest() : previousPool(SetWaveMemory(&pool)) { ResetEngine(); }
  ~WaveOpsTest() override {
    WavePollHook = nullptr;
    ResetEngine();
    SetWaveMemory(previousPool);
  }

  static void ResetEngine() {
    RuntimeEngine().SetState(engineIdle);
    RuntimeEngine().SetMessage("");
  }

  static WavePtr Make(const Samples& samples) {
    WavePtr w(NewWave(static_cast<std::int32_t>(samples.size())));
    if (w == nullptr) return w;
    for (std::size_t i = 0; i < samples.size(); ++i) w->data[i] = static_cast<std::int16_t>(samples[i]);
    return w;
  }
  static WavePtr Filled(std::int32_t count, int value) { return Make(Samples(static_cast<std::size_t>(count), value)); }
  static Samples Read(const Wave* w) {
    Samples s;
    if (w == nullptr) return s;
    for (std::int32_t i = 0; i < w->values; ++i) s.push_back(w->data[i]);
    return s;
  }
  // The condition texts of the assertion boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& m : sink.messages()) texts.push_back(m.text);
    return texts;
  }
  bool BoxShown(const std::string& condition) const {
    for (const auto& m : sink.messages())
      if (m.text.find(condition) != std::string::npos) return true;
    return false;
  }

  // Runs a job and asks it to stop at the given stop poll of the sample loops.
  void StopAtPoll(int poll) {
    RuntimeEngine().SetState(engineRunning);
    pollsUntilStop = poll;
    WavePollHook = [](std::int32_t) {
      if (--pollsUntilStop == 0) RuntimeEngine().StopRun("Stopped by User.");
    };
  }

  RecordingSink sink;
  Memory pool{8000000, 8000000, 100, 0.95};
  Memory* previousPool;
  static inline int pollsUntilStop = 0;
};
