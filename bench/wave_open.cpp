// Opening a one-hour 44.1 kHz 16-bit stereo WAV file in the main window, the
// file in the page cache: from OpenWaveDocument to the end of the first paint
// of both panes, beside the sound core's readWaveFile of the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "bench/check_run.h"
#include "bench/main_form_bench.h"
#include "platform/messagebox.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "wave/unitwave.h"
#include "wave/ui/viewwave.h"

namespace {
const std::int32_t HourSeconds = MeasuredOr(3600, 60);  // a minute in a check run
const std::int32_t HourFrames = HourSeconds * 44100;

// The hour written once, in a folder of its own that goes with the run.
class HourFile {
 public:
  HourFile() {
    folder = std::filesystem::temp_directory_path() / ("brumaphon_bench_open_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path = (folder / "hour.wav").string();
    unsigned char header[waveHeaderSize];
    BuildWaveHeader(header, 2, 44100, 2, static_cast<std::uint32_t>(HourFrames) * 4);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), waveHeaderSize);
    std::vector<std::int16_t> block(2 * 44100);
    for (std::int32_t second = 0; second < HourSeconds; ++second) {
      for (std::int32_t i = 0; i < 44100; ++i) {
        const double t = (second * 44100.0 + i) / 44100.0;
        const double swell = 0.5 + 0.5 * std::sin(t / 300);
        block[2 * i] = static_cast<std::int16_t>(20000 * swell * std::sin(2 * M_PI * 440 * t));
        block[2 * i + 1] = static_cast<std::int16_t>(20000 * swell * std::sin(2 * M_PI * 330 * t + 1));
      }
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
    }
  }
  ~HourFile() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string path;
};

HourFile& Hour() {
  static HourFile hour;
  return hour;
}

// Notes the first paint of each wave pane.
class PaintWatch : public QObject {
 public:
  std::set<QObject*> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && dynamic_cast<TViewWave*>(watched) != nullptr) painted.insert(watched);
    return false;
  }
};

void BM_ReadWaveFile(benchmark::State& state) {
  const std::string& path = Hour().path;
  for (auto _ : state) {
    Sound* sound = nullptr;
    std::string error;
    if (!readWaveFile(path, sound, error)) state.SkipWithError(error.c_str());
    delete sound;
  }
}
BENCHMARK(BM_ReadWaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(MeasuredOr(5, 1));

void BM_OpenAndShowFirstScreen(benchmark::State& state) {
  const std::string& path = Hour().path;
  PaintWatch watch;
  qApp->installEventFilter(&watch);
  for (auto _ : state) {
    watch.painted.clear();
    TUnitWave* document = MainForm->OpenWaveDocument(0, path, std::string());
    if (document == nullptr) {
      state.SkipWithError("the file did not open");
      break;
    }
    // The paint has ended once the loop returns from the event that brought it.
    while (watch.painted.size() < 2) QApplication::processEvents();
    state.PauseTiming();
    MainForm->ReleaseDocumentWindow(dynamic_cast<TMDIChildWave*>(document->Window));
    QApplication::processEvents();
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&watch);
}
BENCHMARK(BM_OpenAndShowFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(MeasuredOr(5, 1));
}  // namespace

int main(int argc, char** argv) {
  // The hour is written before any figure is taken, so it is in the page cache.
  return RunMainFormBenchmarks(argc, argv, [] { Hour(); });
}
