// The MIDI export, reader and writer on long music: one staff of two voices
// (chords of two notes, each voice its own program), 20,000 and 200,000
// notes. Exporting ten times the notes should take about ten times as long;
// reading and writing the exported file should take no longer than making it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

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

std::string FileOf(int notes) {
  return "/tmp/brumaphon_bench_midi_" + std::to_string(getpid()) + "_" + std::to_string(notes) + ".mid";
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
  std::string error;
  for (auto _ : state) {
    if (!TMidiFileWriter(FileOf(notes)).Write(error, *model)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_WriteMidiFile)->Arg(kManyNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadMidiFile(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  std::string error;
  for (auto _ : state) {
    std::unique_ptr<TMidiFile> model;
    if (!TMidiFileReader(FileOf(notes)).Read(error, model)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  std::remove(FileOf(notes).c_str());
}
BENCHMARK(BM_ReadMidiFile)->Arg(kManyNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
