// Shared fixture of the sound tests: a small sample pool, an idle job engine,
// recorded boxes, and helpers to build sounds from sample lists and read them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "jobs/RuntimeState.h"
#include "sound/Memory.h"
#include "sound/sound.h"
#include "tests/support/recording_sink.h"

using Samples = std::vector<int>;
using SoundPtr = std::unique_ptr<Sound>;

class SoundTest : public ::testing::Test {
 protected:
  // pool is declared before previousPool, so it is built when its address goes to SetWaveMemory;
  // swapping the two would install a pool that does not exist yet.
  SoundTest() : pool(64000000, 64000000, 100, 0.95), previousPool(SetWaveMemory(&pool)) { ResetEngine(); }
  ~SoundTest() override {
    ResetEngine();
    // The old pool goes back before the member pool is destroyed. Waves made from it must be gone
    // by then, as the locals of a test body are.
    SetWaveMemory(previousPool);
  }

  // Runs before and after a test, so that a stop or an error message does not carry over into the
  // next one.
  static void ResetEngine() {
    RuntimeEngine().SetState(engineIdle);
    RuntimeEngine().SetMessage("");
  }

  static Wave* MakeWave(const Samples& samples) {
    Wave* w = NewWave(static_cast<std::int32_t>(samples.size()));
    // An empty wave stands in when the pool gives none, so callers get a usable pointer.
    if (w == nullptr) return new Wave();
    for (std::size_t i = 0; i < samples.size(); ++i) w->data[i] = static_cast<std::int16_t>(samples[i]);
    return w;
  }
  static SoundPtr Mono(const Samples& samples, std::int32_t freq = 8000, std::int16_t bytes = 2) {
    return SoundPtr(new MonoSound(MakeWave(samples), freq, bytes));
  }
  static SoundPtr Stereo(const Samples& left, const Samples& right, std::int32_t freq = 8000, std::int16_t bytes = 2) {
    return SoundPtr(new StereoSound(MakeWave(left), MakeWave(right), freq, bytes));
  }
  static Samples Read(const Wave* w) {
    Samples s;
    if (w == nullptr) return s;
    for (std::int32_t i = 0; i < w->values; ++i) s.push_back(w->data[i]);
    return s;
  }
  static Samples Left(const Sound& s) { return Read(s.GetLeftWave()); }
  static Samples Right(const Sound& s) { return Read(s.GetRightWave()); }

  Memory pool;
  Memory* previousPool;
  RecordingSink sink;
};
