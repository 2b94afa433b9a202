// Playing a long wave: the time from Play to the first buffer the sound
// output takes, for a 60-second and a one-hour 16-bit stereo 44100 Hz wave,
// and the part of it spent writing and opening the play file, beside a plain
// buffered write of the same bytes into the same folder in the same run.
// It plays through a sound server of its own (pulseaudio with a null sink),
// so it runs on a machine without a sound card.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/check_run.h"
#include "frame/AudioPlayer.h"
#include "document/Pref.h"
#include "platform/audio/mediaplayer.h"
#include "sound/Memory.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

constexpr std::int32_t kFreq = 44100;
// The lengths played, in seconds: 1 and 2 in a check run.
const int kMinute = MeasuredOr(60, 1);
const int kHour = MeasuredOr(3600, 2);

// A sound server in a private folder, for the lifetime of the program.
struct SoundServer {
  SoundServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brumaphon-bench-audio-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
    ok = Run("start") == 0;
  }
  ~SoundServer() { Run("stop"); }
  int Run(const char* command) const {
    return std::system((std::string("'") + BRUMAPHON_SOURCE_DIR "/tests/support/audio-server' " + command + " '" +
                        dir + "'")
                           .c_str());
  }
  std::string dir;
  bool ok = false;
};

class NoMarks : public TAudioPlayerActions {
 public:
  bool IsChecked(TActionId) const override { return false; }
  void SetChecked(TActionId, bool) override {}
  void SetEnabled(TActionId, bool) override {}
};

// A stereo sound of noise-like samples, kept for all runs of one length.
const Sound& SoundOfSeconds(int seconds) {
  static std::map<int, std::unique_ptr<Sound>> sounds;
  auto& s = sounds[seconds];
  if (!s) {
    const std::int32_t n = seconds * kFreq;
    Wave* left = NewWave(n);
    Wave* right = NewWave(n);
    for (std::int32_t i = 0; i < n; ++i) {
      left->data[i] = static_cast<std::int16_t>(static_cast<std::int64_t>(i) * 7919 % 30000 - 15000);
      right->data[i] = static_cast<std::int16_t>(static_cast<std::int64_t>(i) * 104729 % 30000 - 15000);
    }
    s = std::make_unique<StereoSound>(left, right, kFreq, 2);
  }
  return *s;
}

struct Players {
  TQtMediaPlayer media;
  NoMarks marks;
  TPref pref;
  TAudioPlayer player{&media, &marks, &pref};
};
Players* players = nullptr;  // made by main, with the application
Players& ThePlayers() { return *players; }

void SpinUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_PlayToFirstBuffer(benchmark::State& state) {
  const Sound& sound = SoundOfSeconds(static_cast<int>(state.range(0)));
  Players& p = ThePlayers();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!p.player.PlaySound(sound, false, audioPlayerPlayOther)) return state.SkipWithError("no play");
    SpinUntil([&] { return p.media.PulledSoundBytes() > 0; });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    p.player.Stop();
    // The stopped play's end arrives before the next Play, as it would between two key presses.
    QElapsedTimer clock;
    clock.start();
    SpinUntil([&] { return clock.elapsed() > 50; });
  }
}
BENCHMARK(BM_PlayToFirstBuffer)
    ->Arg(kMinute)
    ->Arg(kHour)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(MeasuredOr(5, 1));

// What Play spends on the file: writing it and opening it (the previous play's file was removed when it ended).
void BM_WriteAndOpenPlayFile(benchmark::State& state) {
  const Sound& sound = SoundOfSeconds(static_cast<int>(state.range(0)));
  Players& p = ThePlayers();
  const std::string file = p.player.GetPlayFile();
  for (auto _ : state) {
    if (!saveWaveFile(sound, file, true, 0, sound.GetValues(), TWaveFileFlush::none))
      return state.SkipWithError("no file");
    p.media.SetFileName(file);
    if (!p.media.Open()) return state.SkipWithError("no open");
    state.PauseTiming();
    p.media.Close();
    std::remove(file.c_str());  // as the end of the previous play does
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * (std::int64_t(sound.GetValues()) * 4 + 44));
}
BENCHMARK(BM_WriteAndOpenPlayFile)
    ->Arg(kMinute)
    ->Arg(kHour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(MeasuredOr(5, 1));

// The same bytes written with the C library's buffered writer into the same folder.
void BM_PlainBufferedWrite(benchmark::State& state) {
  const std::int64_t bytes = std::int64_t(state.range(0)) * kFreq * 4 + 44;
  const std::string file = ThePlayers().player.GetTempFolder() + "/plain.bin";
  std::vector<char> block(1 << 16, 'x');
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    for (std::int64_t left = bytes; left > 0; left -= static_cast<std::int64_t>(block.size()))
      std::fwrite(block.data(), 1, static_cast<std::size_t>(std::min<std::int64_t>(left, block.size())), f);
    std::fclose(f);
    state.PauseTiming();
    std::remove(file.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PlainBufferedWrite)
    ->Arg(kMinute)
    ->Arg(kHour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(MeasuredOr(5, 1));

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SoundServer server;
  if (!server.ok) {
    std::fprintf(stderr, "the sound server did not start\n");
    return 1;
  }
  CreateWaveMemory();
  Players made;
  players = &made;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
