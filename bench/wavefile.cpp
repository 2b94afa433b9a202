// WAV files and sound handles: reading and writing a 60-second 16-bit stereo
// 44100 Hz file in frames per second, side by side with sox converting the
// same file to raw samples and back in the same run, and copy on write through
// sound handles. Compare the frames/s counters of BM_ReadWave with
// BM_SoxWavToRaw and of BM_WriteWave with BM_SoxRawToWav.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

constexpr std::int32_t kFreq = 44100;
constexpr std::int64_t kFrames = 60LL * kFreq;

// A private folder with the 60-second noise file (made by sox) and its raw samples.
struct Files {
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brumaphon-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    wav = dir + "/noise.wav";
    raw = dir + "/noise.raw";
    ok = std::system(("sox -R -n -r 44100 -c 2 -b 16 -e signed-integer " + wav +
                      " synth 60 whitenoise vol 0.5 2>/dev/null && sox " + wav + " -t raw " + raw + " 2>/dev/null")
                         .c_str()) == 0;
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir, wav, raw;
  bool ok = false;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void Frames(benchmark::State& state, std::int64_t framesPerRun) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(framesPerRun * state.iterations()), benchmark::Counter::kIsRate);
}

Sound* ReadNoise(benchmark::State& state) {
  Sound* sound = nullptr;
  std::string error;
  if (!TheFiles().ok || !readWaveFile(TheFiles().wav, sound, error)) state.SkipWithError(("no file: " + error).c_str());
  return sound;
}

void BM_ReadWave(benchmark::State& state) {
  TheFiles();  // made before the clock runs
  for (auto _ : state) {
    Sound* sound = ReadNoise(state);
    if (sound == nullptr) return;
    benchmark::DoNotOptimize(sound->GetValues());
    delete sound;
  }
  Frames(state, kFrames);
}
BENCHMARK(BM_ReadWave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoxWavToRaw(benchmark::State& state) {
  TheFiles();
  const std::string cmd = "sox " + TheFiles().wav + " -t raw " + TheFiles().dir + "/out.raw 2>/dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) return state.SkipWithError("sox failed");
  }
  Frames(state, kFrames);
}
BENCHMARK(BM_SoxWavToRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteWave(benchmark::State& state) {
  std::unique_ptr<Sound> sound(ReadNoise(state));
  if (sound == nullptr) return;
  const std::string out = TheFiles().dir + "/out.wav";
  std::string error;
  for (auto _ : state) {
    if (!writeWaveFile(*sound, out, error, true, 0, sound->GetValues())) return state.SkipWithError(error.c_str());
  }
  Frames(state, kFrames);
}
BENCHMARK(BM_WriteWave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoxRawToWav(benchmark::State& state) {
  const std::string cmd = "sox -t raw -r 44100 -c 2 -b 16 -e signed-integer " + TheFiles().raw + " " +
                          TheFiles().dir + "/out.wav 2>/dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) return state.SkipWithError("sox failed");
  }
  Frames(state, kFrames);
}
BENCHMARK(BM_SoxRawToWav)->Unit(benchmark::kMillisecond)->UseRealTime();

// A holder edits a sound that a second handle shares: every edit copies the
// 60-second stereo sound, and the old one goes when its last handle does.
void BM_EditSharedSound(benchmark::State& state) {
  Sound* sound = ReadNoise(state);
  if (sound == nullptr) return;
  TSountorySound holder(sound);
  for (auto _ : state) {
    TSountorySound snapshot(holder);
    benchmark::DoNotOptimize(holder.GetEditSound());
  }
  Frames(state, kFrames);
}
BENCHMARK(BM_EditSharedSound)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same edit when no other handle shares the sound: no copy.
void BM_EditOwnSound(benchmark::State& state) {
  Sound* sound = ReadNoise(state);
  if (sound == nullptr) return;
  TSountorySound holder(sound);
  TSountorySound other(nullptr);  // registered handles on other sounds are counted past
  for (auto _ : state) benchmark::DoNotOptimize(holder.GetEditSound());
}
BENCHMARK(BM_EditOwnSound);

}  // namespace
