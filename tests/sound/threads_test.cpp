// The main thread and the job engine's worker use the pool, the sound handles
// and the creator text at the same time.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Fundamenteel/samplehold.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/support/engine_state.h"
#include "tests/support/wave_memory.h"

namespace {

std::int16_t Pattern(int owner, int wave, int i) { return static_cast<std::int16_t>(owner * 10000 + wave * 7 + i); }

// Makes, fills, checks and frees waves in a pool too small to hold them all
// without compaction; the main thread also compacts the whole pool now and then.
void Churn(int owner, bool compact, std::atomic<int>& broken, std::atomic<int>& made) {
  TSampleHold hold;
  struct Made {
    Wave* wave;
    int id;
  };
  std::vector<Made> mine;
  for (int round = 0; round < 400; ++round) {
    const int n = 50 + (round * 37 + owner * 11) % 600;
    WaveCreator = owner == 1 ? "worker" : "main";
    if (Wave* w = NewWave(n)) {
      ++made;
      for (int i = 0; i < n; ++i) w->data[i] = Pattern(owner, round, i);
      if (w->Creator != "worker" && w->Creator != "main") ++broken;
      mine.push_back({w, round});
    }
    if (compact && round % 25 == 0) WaveMemory->DefragAll();
    if (mine.size() > 12) {
      const std::size_t victim = static_cast<std::size_t>(round) % mine.size();
      delete mine[victim].wave;
      mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    for (const Made& m : mine) {
      for (int i = 0; i < m.wave->values; ++i) {
        if (m.wave->data[i] != Pattern(owner, m.id, i)) {
          ++broken;
          break;
        }
      }
    }
  }
  for (const Made& m : mine) delete m.wave;
}

TEST(Threads, WavesOfBothThreadsKeepTheirSamplesWhileTheOtherAllocatesAndCompacts) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(24000, 24000, 100);  // 12000 samples
  std::atomic<int> broken{0}, made{0};
  std::thread worker([&] { Churn(1, false, broken, made); });
  Churn(2, true, broken, made);
  worker.join();
  WaveCreator.clear();
  EXPECT_EQ(broken, 0);
  EXPECT_GT(made, 400);
  for (int b = 0; b < pool->GetBlockCount(); ++b) EXPECT_TRUE(pool->GetBlock(b)->waves.empty());
}

// Both threads wait here until both have arrived `count` times in all, so that
// what follows starts on both at nearly the same moment.
// Then the thread waits `lag` steps more: a lag that varies from round to
// round shifts the two threads against each other, so that some round hits
// the narrowest window.
void Rendezvous(std::atomic<int>& arrived, int count, int lag) {
  arrived.fetch_add(1);
  for (int spins = 0; arrived.load() < count; ++spins) {
    if (spins > 1000) std::this_thread::yield();
  }
  for (volatile int step = 0; step < lag; step = step + 1) {
  }
}

TEST(Threads, TwoThreadsEditingOneSharedSoundEachGetACopyAndTheOriginalGoesOnce) {
  ScopedEngineState engine;
  ScopedWaveMemory pool(4000000, 4000000, 100);
  CreateMainSoundContainer();
  const int handlesBefore = MainSoundContainer->Count();
  // Round after round the two threads start their edits together: the one
  // that lets go of the shared sound last must be the only one to delete it.
  constexpr int rounds = 5000;
  std::atomic<int> arrived{0}, finished{0};
  TSountorySound* first = nullptr;
  Sound* editedByWorker = nullptr;
  std::thread worker([&] {
    for (int round = 1; round <= rounds; ++round) {
      {
        TSampleHold hold;
        Rendezvous(arrived, 2 * round, round % 2 == 0 ? round / 2 % 100 * 10 : 0);
        editedByWorker = first->GetEditSound();
      }
      delete first;
      finished.store(round);
    }
  });
  for (int round = 1; round <= rounds; ++round) {
    Wave* w = NewWave(200);
    for (int i = 0; i < 200; ++i) w->data[i] = static_cast<std::int16_t>(i);
    auto* original = new TSountorySound(new MonoSound(w, 8000, 2));
    first = new TSountorySound(*original);
    auto* second = new TSountorySound(*original);
    Sound* shared = original->GetContentSound();
    delete original;  // the two others still need it
    Sound* editedByMain = nullptr;
    {
      TSampleHold hold;
      Rendezvous(arrived, 2 * round, round % 2 == 1 ? round / 2 % 100 * 10 : 0);
      editedByMain = second->GetEditSound();
    }
    while (finished.load() < round) std::this_thread::yield();
    // At most one of them may keep the shared sound; whichever copied, nothing leaks.
    EXPECT_FALSE(editedByMain == shared && editedByWorker == shared);
    EXPECT_EQ(second->GetContentSound(), editedByMain);
    EXPECT_EQ(second->GetValues(), 200);
    delete second;
  }
  worker.join();
  EXPECT_EQ(MainSoundContainer->Count(), handlesBefore);
}

}  // namespace
