// Saving a project of ten changed documents, one of them the size of a 60 s
// stereo 16-bit wave, against the same documents written by their writers
// alone; and opening the project against reading the files one by one. Then
// saves of other shapes: ten changed documents of 1 MB, one changed document
// among a hundred, and a hundred documents without files of their own.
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
  // A project without documents yet.
  explicit ProjectBench(int) {
    folder = fs::temp_directory_path() / ("brumaphon_bench_project_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    manager.SetFrame(&frame);
  }
  // The wave and nine music documents.
  ProjectBench() : ProjectBench(0) {
    frame.Add(DocumentKindWave, "w", "", std::string(kWaveBytes, 'w'), true);
    for (int i = 0; i < 9; ++i)
      frame.Add(DocumentKindMusic, "m" + std::to_string(i), (folder / ("m" + std::to_string(i) + ".bqm")).string(),
                std::string(20000, 'm'), true);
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

// A project of count music documents of the size given, each with a file of
// its own when named; every save writes the first changed of them, and every
// one without a file.
struct ProjectShape {
  ProjectShape(int count, std::size_t bytes, int changed, bool named) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "m" + std::to_string(i);
      bench.frame.Add(DocumentKindMusic, name, named ? (bench.folder / (name + ".bqm")).string() : "",
                      std::string(bytes, static_cast<char>('a' + i % 26)), i < changed);
    }
  }
  ProjectBench bench{0};
};

void SaveEveryRound(benchmark::State& state, ProjectShape& shape) {
  for (auto _ : state)
    if (!shape.bench.manager.SaveTo(shape.bench.project(), false)) state.SkipWithError("not saved");
}

void BM_ProjectSaveTenChangedMegabytes(benchmark::State& state) {
  ProjectShape shape(10, MeasuredOr<std::size_t>(1 << 20, 1000), 10, true);
  SaveEveryRound(state, shape);
}
BENCHMARK(BM_ProjectSaveTenChangedMegabytes)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(40, 1));

void BM_ProjectSaveOneChangedAmongHundred(benchmark::State& state) {
  ProjectShape shape(100, MeasuredOr<std::size_t>(20000, 100), 1, true);
  SaveEveryRound(state, shape);
}
BENCHMARK(BM_ProjectSaveOneChangedAmongHundred)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(100, 1));

void BM_ProjectSaveHundredUnnamed(benchmark::State& state) {
  ProjectShape shape(100, MeasuredOr<std::size_t>(20000, 100), 0, false);
  SaveEveryRound(state, shape);
}
BENCHMARK(BM_ProjectSaveHundredUnnamed)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(40, 1));

}  // namespace
