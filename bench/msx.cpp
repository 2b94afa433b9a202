// The cassette decoder on a ten-minute 44100 Hz recording of a tape (a
// typed ASCII file: its header block and 256-byte text blocks, each behind
// its leader), in one run: (a) a pass that reads every sample; (b) the five
// stages with their four logs over the filtered recording, every block into a
// cassette image; (c) the decode command's model path (mono copy, filter, log
// waves, the stages, the image).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include "bench/check_run.h"
#include "sound/sound.h"
#include "tests/support/msx_tape.h"
#include "wave/Msx2.h"

namespace {

constexpr int kFreq = 44100;
const double kSeconds = MeasuredOr(600, 30);  // 30 s in a check run

// Writes every image into one file in memory, removed after each run.
class ImageChooser : public TMsxFileChooser {
 public:
  ImageChooser() {
    char name[] = "/dev/shm/brumaphon_msx_bench_XXXXXX";
    char fallback[] = "/tmp/brumaphon_msx_bench_XXXXXX";
    const char* made = mkdtemp(name);
    if (made == nullptr) made = mkdtemp(fallback);
    folder = made != nullptr ? made : "/tmp";
    SetMsxFileChooser(this);
  }
  ~ImageChooser() override {
    SetMsxFileChooser(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool ChooseFile(TMsxSaveDialog, std::string& fileName, int) override {
    fileName = Image();
    return true;
  }
  std::string Image() const { return folder + "/tape.cas"; }
  void Clear() const {
    std::error_code ec;
    std::filesystem::remove(Image(), ec);
  }

 private:
  std::string folder;
};

// The recording, made once.
const MonoSound& Recording() {
  static MonoSound* sound = [] {
    MsxTapeStyle style;
    style.sine = true;
    style.noise = 500;
    MsxTapeEncoder tape(style);
    tape.Silence(0.5);
    tape.Header(MsxTypeAscii, "BENCH", 8000);
    std::vector<std::uint8_t> text(256);
    for (int block = 0; tape.Samples().size() < kSeconds * kFreq - 150000; ++block) {
      std::iota(text.begin(), text.end(), static_cast<std::uint8_t>(block));
      tape.Block(text, 2000, 0.1);
    }
    const auto& s = tape.Samples();
    Wave* w = NewWave(static_cast<std::int32_t>(kSeconds * kFreq));
    std::fill(w->data, w->data + w->values, 0);
    std::copy(s.begin(), s.end(), w->data);
    return new MonoSound(w, kFreq, 2);
  }();
  return *sound;
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * std::int64_t(Recording().GetValues()));
  state.counters["x real time"] =
      benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadEverySample(benchmark::State& state) {
  const Wave* w = Recording().GetWave();
  for (auto _ : state) {
    const std::int16_t* s = w->data;
    const std::int32_t n = w->values;
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < n; ++i) sum += s[i];
    benchmark::DoNotOptimize(sum);
  }
  Report(state);
}
BENCHMARK(BM_ReadEverySample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stages(benchmark::State& state) {
  ImageChooser chooser;
  const MonoSound& recording = Recording();
  std::unique_ptr<Sound> filtered(
      recording.ApplyFilter(FilterHighHandle, MsxFilterSeconds, MsxFilterFactor, 1, 1, 0, recording.GetValues()));
  const std::int32_t n = filtered->GetValues();
  std::unique_ptr<Wave> logs[4];
  for (auto& log : logs) log.reset(new Wave(n, true));
  std::int64_t blocks = 0;
  for (auto _ : state) {
    chooser.Clear();
    Wave* wave = static_cast<MonoSound*>(filtered.get())->GetWave();
    MsxPulseStreamer pulses(wave, MsxThreshold, -MsxThreshold, logs[0].get(), logs[1].get());
    MsxBitStreamer bits(&pulses, MsxBit0Min, MsxBit0Max, MsxBit1Min, MsxBit1Max, logs[2].get());
    MsxByteStreamer bytes(&bits, logs[3].get());
    MsxByteBlockStreamer blockStage(&bytes);
    MsxFileStreamer files(&blockStage, "bench");
    int errorBegin = 0, errorEnd = 0;
    if (!files.WriteCasFile(errorBegin, errorEnd)) state.SkipWithError("the recording did not decode");
    blocks = static_cast<std::int64_t>(std::filesystem::file_size(chooser.Image()));
  }
  state.counters["image bytes"] = static_cast<double>(blocks);
  Report(state);
}
BENCHMARK(BM_Stages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Command(benchmark::State& state) {
  ImageChooser chooser;
  TMsxDecodeRequest request;
  request.Recording = &Recording();
  request.FileName = "/tapes/bench.wav";
  request.DocumentName = "Wave 1";
  request.Operation = TMsxOperation::casFile;
  for (auto _ : state) {
    chooser.Clear();
    TMsxDecodeResult result;
    if (!DecodeMsxWave(request, result) || !result.Decoded) state.SkipWithError("the recording did not decode");
  }
  Report(state);
}
BENCHMARK(BM_Command)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
