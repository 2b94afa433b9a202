// Rendering notes through players: 1,000 notes of 0.5 s, each through a
// Simple One Sampler and a Roll Out Sampler that place it in the stereo
// field, into a stereo 44.1 kHz sound part; against the same sound-core
// calls in a plain loop in the same run. Seconds of music per second of
// rendering are reported as "music_s".
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/check_run.h"
#include "bench/sample_main_window.h"
#include "music/MuzSoundPart.h"
#include "music/unitplay.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

namespace {

constexpr int kFreq = 44100;
const int kNotes = MeasuredOr(1000, 50);  // 50 in a check run
constexpr double kNoteSeconds = 0.5;
// Pitch is handled as a period in seconds, so a note's period divided by this one is the factor by
// which the sample is stretched.
constexpr double kBasicPeriod = 1.0 / 440;
constexpr std::int32_t kLoopBegin = 1000;
constexpr std::int32_t kLoopEnd = 1100;

// What both benchmarks read: a mono sine of one second and a compound player with the two
// samplers, so that they render from the same sample.
struct Setup {
  Setup() {
    CreateWaveMemory();
    Wave* wave = NewWave(kFreq);
    // A step of 0.0627 radians repeats after about 100.2 samples, which is 440 Hz at 44,100. That
    // agrees with kBasicPeriod and makes the 100-sample loop almost exactly one wave.
    for (int i = 0; i < kFreq; ++i) wave->data[i] = static_cast<std::int16_t>(10000 * std::sin(i * 0.0627));
    sample = std::make_unique<TUnitWave>(new MonoSound(wave, kFreq, 2), "sample", "");
    sample->SetSelection(kLoopBegin, kLoopEnd);
    main.samples.push_back(sample.get());
    SetWaveMainWindow(&main);

    player = new TCompoundPlayer(&players, "P", unitValue(GHDFactor, 1.0, EHNone));
    players.InsertPlayerAfter(nullptr, player);
    TOnePlayer* simple = NewDefaultOnePlayer(player);
    TSimpleSamplerProps simpleProps;
    simpleProps.BasicFreq = unitValue(GHDTime, kBasicPeriod, EHHZ);
    simple->SetSimpleSampler(simpleProps);
    TOnePlayer* rollOut = NewDefaultOnePlayer(player);
    TRollOutSamplerProps rollOutProps;
    rollOutProps.BasicFreq = unitValue(GHDTime, kBasicPeriod, EHHZ);
    rollOut->SetRollOutSampler(rollOutProps);
    for (TOnePlayer* one : {simple, rollOut}) {
      one->SetBalance();
      one->GetOnePlayerProps().BalanceFactor = one == simple ? -0.5 : 0.5;
      one->SetVolDiff(1);
    }
    player->InsertOnePlayerAfter(nullptr, simple);
    player->InsertOnePlayerAfter(simple, rollOut);
    player->SetCurrentOnePlayer(simple);
  }
  // The global pointer is cleared while main still exists, since the members are destroyed after
  // this body.
  ~Setup() { SetWaveMainWindow(nullptr); }

  // The note's period: a scale of eight pitches around 440 Hz.
  static double Period(int i) { return kBasicPeriod / std::pow(2.0, (i % 8 - 4) / 12.0); }

  // Declared before sample and so destroyed after it; its list holds only a plain pointer to the
  // sample.
  SampleMainWindow main;
  std::unique_ptr<TUnitWave> sample;
  TUnitPlayers players{"Set", ""};
  TCompoundPlayer* player = nullptr;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// A full run renders 1000 * 0.5 = 500 s of music per iteration; kIsRate divides the total by the
// measured time.
void ReportMusic(benchmark::State& state) {
  state.counters["music_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kNotes * kNoteSeconds, benchmark::Counter::kIsRate);
}

void Players(benchmark::State& state) {
  Setup& setup = TheSetup();
  for (auto _ : state) {
    // A new part each round keeps rounds from adding up. In a full run the last note starts at
    // 499.5 s, and the extra second leaves room for sound beyond its end.
    TMuzSoundPart part(2, kFreq, 2, AddToSilCut, 0.0, 0.0, kNotes * kNoteSeconds + 1.0);
    TOnePlayerStackItem* stack = nullptr;
    std::string error;
    for (int i = 0; i < kNotes; ++i) {
      TPlayedNote note;
      note.Period = Setup::Period(i);
      note.StartTime = i * kNoteSeconds;
      // Length times Tempo is the note's time: 0.25 * 2.0 = 0.5 s, the kNoteSeconds of the plain
      // loop.
      note.Length = 0.25;
      note.Tempo = 2.0;
      note.Channels = 2;
      if (!setup.player->RenderInto(part, note, stack, error)) state.SkipWithError(error.c_str());
    }
    benchmark::DoNotOptimize(part.GetSound());
  }
  ReportMusic(state);
}

// The same sound-core calls, written out.
void PlainLoop(benchmark::State& state) {
  Setup& setup = TheSetup();
  const Sound* sample = setup.sample->GetSound();
  for (auto _ : state) {
    TMuzSoundPart part(2, kFreq, 2, AddToSilCut, 0.0, 0.0, kNotes * kNoteSeconds + 1.0);
    Sound* own = part.GetSound()->GetEditSound();
    for (int i = 0; i < kNotes; ++i) {
      // For i = 0 the period is 2^(4/12) times the basic one, a ratio of about 1.26; for i = 4 it
      // is 1.
      const float ratio = static_cast<float>(Setup::Period(i) / kBasicPeriod);
      const double time = i * kNoteSeconds;
      std::unique_ptr<Sound> simple(sample->ChangeLengthByFactor(ratio));
      std::unique_ptr<Sound> placed(static_cast<MonoSound*>(simple.get())->MakeBalanced(-0.5, false, true, false));
      own->AddAtSeconds(placed.get(), time, 0.5);
      const double loop = (kLoopEnd - kLoopBegin) * static_cast<double>(ratio) / kFreq;
      // Adding 0.5 rounds to the nearest whole loop: at ratio 1.26 a loop lasts 0.002857 s and the
      // note takes 175 of them.
      const std::int32_t count = static_cast<std::int32_t>(kNoteSeconds / loop + 0.5);
      std::int32_t begin = kLoopBegin;
      std::int32_t end = kLoopEnd;
      // The roll out works on the sample before it is stretched, so the loop time is divided by
      // ratio again.
      std::unique_ptr<Sound> rolled(sample->RollOut(loop / ratio, count, 0.0, begin, end));
      std::unique_ptr<Sound> resampled(rolled->ChangeLengthByFactor(ratio));
      std::unique_ptr<Sound> placed2(
          static_cast<MonoSound*>(resampled.get())->MakeBalanced(0.5, false, true, false));
      // Starts early by the stretched 1,000 samples before the loop, so that the loop itself
      // begins at the note's time.
      own->AddAtSeconds(placed2.get(), time - kLoopBegin * static_cast<double>(ratio) / kFreq, 0.5);
    }
    benchmark::DoNotOptimize(own);
  }
  ReportMusic(state);
}

// Wall time is measured, so music_s is seconds of music per real second.
BENCHMARK(Players)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
