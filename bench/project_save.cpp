// Saving a project of ten changed documents, one of them the size of a 60 s
// stereo 16-bit wave, against the same documents written by their writers
// alone; and opening the project against reading the files one by one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/check_run.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

const std::size_t kWaveBytes = MeasuredOr<std::size_t>(60, 1) * 44100 * 2 * 2;  // 1 s in a check run

struct ProjectBench {
  ProjectBench() {
    folder = fs::temp_directory_path() / ("brumaphon_bench_project_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    frame.Add(DocumentKindWave, "w", "", std::string(kWaveBytes, 'w'), true);
    for (int i = 0; i < 9; ++i)
      frame.Add(DocumentKindMusic, "m" + std::to_string(i), (folder / ("m" + std::to_string(i) + ".bqm")).string(),
                std::string(20000, 'm'), true);
    manager.SetFrame(&frame);
  }
  ~ProjectBench() { fs::remove_all(folder); }
  std::string project() const { return (folder / "demo.bqp").string(); }

  RecordingSink sink;
  fs::path folder;
  FakeProjectFrame frame;
  TProjectManager manager{nullptr};
};

void BM_WritersAlone(benchmark::State& state) {
  ProjectBench bench;
  for (auto _ : state) {
    int n = 0;
    for (auto& doc : bench.frame.documents) {
      const std::string path = (bench.folder / ("alone" + std::to_string(n++))).string();
      bench.frame.WriteCopy(doc->unit.get(), path, false);
      DiskFileSystem().SyncFile(path);
    }
  }
}
BENCHMARK(BM_WritersAlone)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(20, 1));

void BM_ProjectSave(benchmark::State& state) {
  ProjectBench bench;
  for (auto _ : state)
    if (!bench.manager.SaveTo(bench.project(), false)) state.SkipWithError("not saved");
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(20, 1));

void BM_FilesOneByOne(benchmark::State& state) {
  ProjectBench bench;
  bench.manager.SaveTo(bench.project(), false);
  const fs::path copies = bench.folder / "demoTempSaveFiles";
  for (auto _ : state) {
    FakeProjectFrame reader;
    for (const auto& entry : fs::directory_iterator(copies)) {
      std::string error;
      reader.OpenDocument(DocumentKindMusic, "", entry.path().string(), error);
    }
  }
}
BENCHMARK(BM_FilesOneByOne)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(20, 1));

void BM_ProjectOpen(benchmark::State& state) {
  ProjectBench bench;
  bench.manager.SaveTo(bench.project(), false);
  for (auto _ : state) {
    FakeProjectFrame reader;
    TProjectManager manager(nullptr);
    manager.SetFrame(&reader);
    std::string error;
    if (manager.Read(bench.project(), error) != 1) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(20, 1));

}  // namespace
