// A music file of 8 staves of 1,002 notes each (chords, triplets and
// accidentals) in one single part: saving it should take under 0.2 s and
// opening it (tokenising, validating, reading) under 0.5 s. The reader's
// share of the opening is measured on its own, and so is the file's text
// built in memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/check_run.h"
#include "bench/music_rounds.h"
#include "document/Pref.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "music/MuzXMLGrammar.h"
#include "music/MuzXMLLoad.h"
#include "music/MuzXMLSave.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

constexpr int staffCount = 8;
const int roundsPerStaff = MeasuredOr(167, 17);  // 1,002 notes per staff (102 in a check run)

void BuildMusic(TUnitMuz& doc) { BuildMusicOfRounds(doc.GetMuzData(), staffCount, roundsPerStaff); }

// The folder of this run's files, which goes when the program ends.
struct TRunFolder {
  TRunFolder()
      : path(std::filesystem::temp_directory_path().string() + "/brumaphon_bench_music_" + std::to_string(getpid()) +
             "/") {
    std::filesystem::create_directories(path);
  }
  ~TRunFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  std::string path;
};

std::string Folder() {
  static const TRunFolder folder;
  return folder.path;
}

TPrefMusic pref;

// The music saved once; empty when the save refused it.
const std::string& SavedFile() {
  static const std::string path = [] {
    TUnitMuz doc("Music 1", "", &pref);
    BuildMusic(doc);
    const std::string file = Folder() + "music.bqm";
    return doc.SaveToFile(file) ? file : std::string();
  }();
  return path;
}

void BM_SaveMusicFile(benchmark::State& state) {
  TUnitMuz doc("Music 1", "", &pref);
  BuildMusic(doc);
  const std::string file = Folder() + "saved.bqm";
  for (auto _ : state)
    if (!doc.SaveToFile(file)) {
      state.SkipWithError("the music does not save");
      return;
    }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveMusicFile)->Unit(benchmark::kMillisecond);

// What a save would write, built in memory only: the cost of deciding the
// changed mark by comparing texts.
void BM_MusicFileText(benchmark::State& state) {
  TUnitMuz doc("Music 1", "", &pref);
  BuildMusic(doc);
  for (auto _ : state) {
    std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
    benchmark::DoNotOptimize(XMLFileText(root.get(), xmlSuffixUnitMuz));
  }
}
BENCHMARK(BM_MusicFileText)->Unit(benchmark::kMillisecond);

void BM_OpenMusicFile(benchmark::State& state) {
  const std::string& file = SavedFile();
  if (file.empty()) return state.SkipWithError("the music does not save");
  for (auto _ : state) {
    auto doc = std::make_unique<TUnitMuz>("Music 1", file, &pref);
    std::string error;
    TMDIChildMuzInitProps props;
    if (!doc->LoadFromFile(error, props)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMusicFile)->Unit(benchmark::kMillisecond);

// The file tokenised and validated into the container.
bool Validate(const std::string& file, TXMLComplexElement& container) {
  std::string version;
  TXMLToken head(file, version, musicFileMaxBytes);
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  return MuzGrammarOfVersion(version)->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal);
}

// Tokenising and validating the file alone.
void BM_TokeniseAndValidateMusicFile(benchmark::State& state) {
  const std::string& file = SavedFile();
  if (file.empty()) return state.SkipWithError("the music does not save");
  for (auto _ : state) {
    TXMLComplexElement container("Root");
    benchmark::DoNotOptimize(Validate(file, container));
  }
}
BENCHMARK(BM_TokeniseAndValidateMusicFile)->Unit(benchmark::kMillisecond);

// The reader's share: the validated tree into a new document.
void BM_ReadMusicTree(benchmark::State& state) {
  const std::string& file = SavedFile();
  if (file.empty()) return state.SkipWithError("the music does not save");
  TXMLComplexElement container("Root");
  if (!Validate(file, container)) return state.SkipWithError("the file does not validate");
  std::string error;
  for (auto _ : state) {
    auto doc = std::make_unique<TUnitMuz>("Music 1", file, &pref);
    TMDIChildMuzInitProps props;
    std::int32_t line = 0, column = 0;
    if (!BuildUnitMuzOfXMLTree(*doc, container.GetFirstChild(), props, error, line, column)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadMusicTree)->Unit(benchmark::kMillisecond);

}  // namespace
