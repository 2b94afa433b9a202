// The first save of a process, for every file kind: a user's first Ctrl+S.
// Each save runs in a process of its own (the program starts itself again
// for it), which makes the document as a user would have it and the
// grammar of its kind as the start-up does, then saves it once. The time
// reported is the CPU time of that save alone (all its threads); "faults"
// the pages it took from the system. The documents are those of the other
// file benchmarks: a table of 10,000 rows, music of 8 staves of 1,002
// notes, a factory of 1,000 nodes, 200 players, a project of 100
// documents, the preferences, a colour palette and the shadow of a drawn
// wave.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/chain_factory.h"
#include "bench/check_run.h"
#include "bench/music_rounds.h"
#include "bench/takes_table.h"
#include "document/DocumentKind.h"
#include "document/Pref.h"
#include "factory/SntXMLGrammar.h"
#include "factory/TableXML.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/Grafisch/ColorPalette1D.h"
#include "music/MuzXMLGrammar.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectManager.h"
#include "sound/Memory.h"
#include "sound/sound.h"
#include "tests/support/fake_project_frame.h"
#include "wave/UnitWaveDTD.h"
#include "wave/unitwave.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* childFlag = "--first-save-of=";

// The folder of one child's files, which goes with the child.
struct TChildFolder {
  TChildFolder() : path(fs::temp_directory_path() / ("brumaphon_bench_first_save_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TChildFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }
  fs::path path;
};

// A document made, ready to be saved once.
struct TPrepared {
  std::function<bool()> save;
  std::vector<std::shared_ptr<void>> held;  // what the document needs while it is saved
  template <class T>
  T* Hold(std::shared_ptr<T> thing) {
    held.push_back(thing);
    return thing.get();
  }
};

TPrefMusic musicPreferences;

TPrepared Table(const TChildFolder& folder) {
  TPrepared p;
  auto* table = p.Hold(std::make_shared<TUnitTable>("Takes", ""));
  BuildTakesTable(*table, MeasuredOr(10000, 1000));
  UnitTableGrammar();
  p.save = [table, file = folder.File("takes.bqt")] { return table->SaveToFile(file); };
  return p;
}

TPrepared Music(const TChildFolder& folder) {
  TPrepared p;
  auto* music = p.Hold(std::make_shared<TUnitMuz>("Music 1", "", &musicPreferences));
  BuildMusicOfRounds(music->GetMuzData(), 8, MeasuredOr(167, 17));
  MuzGrammarOfVersion("10.0");
  p.save = [music, file = folder.File("music.bqm")] { return music->SaveToFile(file); };
  return p;
}

TPrepared Factory(const TChildFolder& folder) {
  TPrepared p;
  auto* factory = p.Hold(std::make_shared<TUnitSountory>("Chain", ""));
  BuildChainFactory(*factory, MeasuredOr(1000, 100));
  UnitFactGrammarOfVersion("10.0");
  p.save = [factory, file = folder.File("chain.bqf")] { return factory->SaveToFile(file); };
  return p;
}

TPrepared Players(const TChildFolder& folder) {
  TPrepared p;
  auto* players = p.Hold(std::make_shared<TUnitPlayers>("Strings", ""));
  for (int i = MeasuredOr(200, 20); i > 0; --i) players->AddDefaultPlayer();
  PlayersGrammarOfVersion("10.0");
  p.save = [players, file = folder.File("strings.bqy")] { return players->SaveToFile(file); };
  return p;
}

// A project of 100 music documents with files of their own, one of them
// changed: the save writes that one and the project's text.
struct TProject {
  explicit TProject(const TChildFolder& folder) : folder(folder) {
    manager.SetFrame(&frame);
    for (int i = 0; i < MeasuredOr(100, 10); ++i) {
      const std::string name = "m" + std::to_string(i);
      frame.Add(DocumentKindMusic, name, folder.File(name + ".bqm"), std::string(1000, static_cast<char>('a' + i % 26)),
                i == 0);
    }
  }
  const TChildFolder& folder;
  FakeProjectFrame frame;
  TProjectManager manager{nullptr};
};

TPrepared Project(const TChildFolder& folder) {
  TPrepared p;
  auto* project = p.Hold(std::make_shared<TProject>(folder));
  ProjectGrammarOfVersion("10.0");
  p.save = [project, file = folder.File("demo.bqp")] { return project->manager.SaveTo(file, false); };
  return p;
}

TPrepared Preferences(const TChildFolder& folder) {
  TPrepared p;
  auto* preferences = p.Hold(std::make_shared<TPref>());
  preferences->fileName = folder.File("pref_10_0.bqc");
  CurrentPreferencesGrammar();
  p.save = [preferences] {
    std::string error;
    return preferences->Save(error);
  };
  return p;
}

TPrepared Palette(const TChildFolder& folder) {
  TPrepared p;
  auto* palette = p.Hold(std::make_shared<TColorPalette1D>(false, 0x000000, 0xFFFFFF));
  TColorPalette1DItem* item = palette->GetFirstItem();
  for (int i = 1; i < 10; ++i)
    item = item->AddItem(PalettePosition(i / 10.0), 0x102030 * i, PaletteTransFactor(0.5, EHNone));
  BuildColorPalette1DFileDTD20();
  p.save = [palette, file = folder.File("colours.cp1")] { return palette->SaveToFile(file); };
  return p;
}

// The shadow of a second of wave drawn by hand through 200 nodes.
TPrepared Shadow(const TChildFolder& folder) {
  TPrepared p;
  CreateWaveMemory();
  auto* wave = p.Hold(std::make_shared<TUnitWave>(new MonoSound(NewWave(44100), 44100, 2), "Take", ""));
  wave->StartDrawing(DrawLinear);
  for (int i = 1; i < MeasuredOr(200, 20); ++i)
    wave->InsertDrawNode(new TDrawNode(static_cast<std::int16_t>((i * 997) % 20000 - 10000), i / 200.0, 0));
  UnitWaveDTDOfVersion("10.0");
  p.save = [wave, file = folder.File("take.wav")] { return wave->SaveShadowFile(file); };
  return p;
}

struct TKind {
  const char* name;
  TPrepared (*prepare)(const TChildFolder&);
};
const TKind kinds[] = {{"Table", Table},     {"Music", Music},
                       {"Factory", Factory}, {"Players", Players},
                       {"Project", Project}, {"Preferences", Preferences},
                       {"Palette", Palette}, {"Shadow", Shadow}};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long Faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// The child: makes the document of the kind, saves it once and prints the
// CPU seconds and faults of the save; 1 when it does not save.
int SaveOnce(const std::string& kindName) {
  for (const TKind& kind : kinds) {
    if (kindName != kind.name) continue;
    const TChildFolder folder;
    TPrepared prepared = kind.prepare(folder);
    const double cpu = CpuSeconds();
    const long faults = Faults();
    const bool saved = prepared.save();
    const double seconds = CpuSeconds() - cpu;
    const long faulted = Faults() - faults;
    if (!saved) return 1;
    std::printf("%.9f %ld\n", seconds, faulted);
    return 0;
  }
  return 2;
}

// Runs a child that saves the kind once; false when it failed.
bool MeasureInChild(const char* kind, double& seconds, long& faults) {
  int out[2];
  if (::pipe(out) != 0) return false;
  const std::string flag = std::string(childFlag) + kind;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl("/proc/self/exe", "bench_first_save", flag.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  return std::sscanf(answer.c_str(), "%lf %ld", &seconds, &faults) == 2;
}

void BM_FirstSave(benchmark::State& state, const char* kind) {
  long allFaults = 0;
  for (auto _ : state) {
    double seconds = 0;
    long faults = 0;
    if (!MeasureInChild(kind, seconds, faults)) {
      state.SkipWithError("the child did not save");
      return;
    }
    state.SetIterationTime(seconds);
    allFaults += faults;
  }
  state.counters["faults"] = benchmark::Counter(static_cast<double>(allFaults), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], childFlag, std::strlen(childFlag)) == 0)
    return SaveOnce(argv[1] + std::strlen(childFlag));
  for (const TKind& kind : kinds)
    benchmark::RegisterBenchmark((std::string("BM_FirstSave/") + kind.name).c_str(), BM_FirstSave, kind.name)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(MeasuredOr(10, 1));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
