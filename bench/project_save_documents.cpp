// Saving a project of ten changed music documents of about 1 MB each, every
// copy written by the document's own writer as the program's frame writes
// it, with every flush of the save: what the writers' checks of the bytes
// they write cost a whole save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/check_run.h"
#include "bench/music_rounds.h"
#include "document/Pref.h"
#include "music/unitmuz.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

constexpr int staffCount = 8;
const int roundsPerStaff = MeasuredOr(105, 5);  // about 1 MB a document (some 50 kB in a check run)

// The frame's documents are music; each copy is written by the music's writer.
class MusicFrame : public FakeProjectFrame {
 public:
  bool WriteCopy(TFileUnit* unit, const std::string& path, bool) override {
    auto* music = dynamic_cast<TUnitMuz*>(unit);
    return music != nullptr && music->SaveToFile(path);
  }
};

struct MusicProject {
  MusicProject() {
    folder = fs::temp_directory_path() / ("brumaphon_bench_documents_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    manager.SetFrame(&frame);
    for (int i = 0; i < 10; ++i) {
      const std::string name = "m" + std::to_string(i);
      FakeProjectDocument& doc = frame.Add(DocumentKindMusic, name, (folder / (name + ".bqm")).string(), "", true);
      auto music = std::make_unique<TUnitMuz>(name, doc.unit->FileName, &pref);
      BuildMusicOfRounds(music->GetMuzData(), staffCount, roundsPerStaff);
      music->Window = doc.unit->Window;
      doc.unit = std::move(music);
    }
  }
  ~MusicProject() {
    std::error_code error;
    fs::remove_all(folder, error);
  }

  RecordingSink sink;
  TPrefMusic pref;
  fs::path folder;
  MusicFrame frame;
  TProjectManager manager{nullptr};
};

void BM_ProjectSaveTenMusicDocuments(benchmark::State& state) {
  MusicProject project;
  const std::string file = (project.folder / "demo.bqp").string();
  for (auto _ : state)
    if (!project.manager.SaveTo(file, false)) state.SkipWithError("not saved");
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(project.folder / "demoTempSaveFiles"))
    if (entry.path().extension() == ".bqm") bytes += entry.file_size();
  state.counters["copies_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProjectSaveTenMusicDocuments)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(10, 1));

}  // namespace
