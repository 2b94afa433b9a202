// The MIDI export, reader and writer on long music: one staff of two voices
// (chords of two notes, each voice its own program), 20,000 and 200,000
// notes. Exporting ten times the notes should take about ten times as long;
// reading and writing the exported file should take no longer than making it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/check_run.h"
#include "music/MidiExport.h"
#include "music/MidiFile.h"
#include "music/MidiFileReader.h"
#include "music/MidiFileWriter.h"
#include "tests/support/midi_export_fakes.h"
#include "tests/support/muz_builder.h"

namespace {

struct LongMusic {
  explicit LongMusic(int notes) {
    staff = music.AddStaff("Voices");
    TNoteGroup* upper = staff->GetSelectedNoteGroup();
    TNoteGroup* lower = music.AddGroup(staff, "lower");
    part = music.RootSingle();
    for (int i = 0; i < notes / 2; ++i) {
      music.Note(part, staff, i * 0.25, 5 + i % 7, 4, 0, 1, 0, noteShiftNormal, upper);
      music.Note(part, staff, i * 0.25, -3 - i % 5, 4, 0, 1, 0, noteShiftNormal, lower);
    }
    piano.Midi(0);
    strings.Midi(48, 0.8);
    FakeMidiNode& node = root.Child(part, 0.0, notes / 2 * 0.25);
    node.Item(upper, &piano).Item(lower, &strings, 0.5, 1.0);
    node.tempoEnd = 1.2;  // 20 tempo steps
  }
  std::unique_ptr<TMidiFile> Export() {
    std::string error;
    auto model = music.data.BuildMidiFile(root, error, nullptr, nullptr, nullptr);
    if (!model) std::fprintf(stderr, "%s\n", error.c_str());
    return model;
  }

  MuzBuilder music;
  TNoteStave* staff;
  TSinglePartMuz* part;
  FakeMidiPlayer piano, strings;
  FakeMidiNode root;
};

// 200 and 2,000 notes in a check run.
const int kFewNotes = MeasuredOr(20000, 200);
const int kManyNotes = MeasuredOr(200000, 2000);

LongMusic& Music(int notes) {
  static LongMusic few(kFewNotes), many(kManyNotes);
  return notes == kFewNotes ? few : many;
}

// A private folder in the temporary folder (TMPDIR, else /tmp) for the
// files the benchmarks write and read, removed with them at the end.
struct Folder {
  Folder() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string pattern = (temp / "brumaphon-bench-midi-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;  // empty when it could not be made
};

// The file of that name in the folder; empty without a folder.
std::string FileNamed(const std::string& name) {
  static Folder folder;
  return folder.path.empty() ? std::string() : folder.path + "/" + name;
}

void BM_ExportMidi(benchmark::State& state) {
  LongMusic& music = Music(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto model = music.Export();
    benchmark::DoNotOptimize(model.get());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExportMidi)->Arg(kFewNotes)->Arg(kManyNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteMidiFile(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  auto model = Music(notes).Export();
  const std::string file = FileNamed("written.mid");
  if (!model || file.empty()) return state.SkipWithError("no music or no folder to write it into");
  std::string error;
  for (auto _ : state) {
    if (!TMidiFileWriter(file).Write(error, *model)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_WriteMidiFile)->Arg(kManyNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadMidiFile(benchmark::State& state) {
  // The file read is the music exported and written, made here untimed.
  const int notes = static_cast<int>(state.range(0));
  auto exported = Music(notes).Export();
  const std::string file = FileNamed("read.mid");
  if (!exported || file.empty()) return state.SkipWithError("no music or no folder to write it into");
  std::string error;
  if (!TMidiFileWriter(file).Write(error, *exported)) return state.SkipWithError(error.c_str());
  exported.reset();
  // A large block asked for merges the small ones the export gave back, as
  // it happens between two benchmarks: the read alone is timed.
  {
    std::vector<char> large(1 << 20);
    benchmark::DoNotOptimize(large.data());
  }
  for (auto _ : state) {
    std::unique_ptr<TMidiFile> model;
    if (!TMidiFileReader(file).Read(error, model)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadMidiFile)->Arg(kManyNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
