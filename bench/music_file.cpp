// A music file of 8 staves of 1,000 notes each (chords, triplets and
// accidentals) in one single part: saving it should take under 0.2 s and
// opening it (tokenising, validating, reading) under 0.5 s. The reader's
// share of the opening is measured on its own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/Pref.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLGrammar.h"
#include "music/MuzXMLLoad.h"
#include "music/MuzXMLSave.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

constexpr int staffCount = 8;
constexpr int notesPerStaff = 1000;

// Per staff, again and again: a chord of two eighths, a triplet of eighths
// and a quarter with a sharp.
void BuildMusic(TUnitMuz& doc) {
  TMuzData& data = doc.GetMuzData();
  auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(part, 4, 4, 0);
  delete data.SetRootChild(part);
  TNoteStave* previous = nullptr;
  for (int s = 0; s < staffCount; ++s) {
    const unitValue room(GHDInteger, 80, EHNone);
    TNoteStave* staff = data.NewStaff(previous, "", 0, 0xFFFFFF, room, room, groupFlags1_4, 0, 0, "", 1, 0);
    auto* group = new TNoteGroup(staff);
    staff->InsertNoteGroupAfter(nullptr, group);
    staff->SetCursorNoteGroup(group);
    staff->SetSelectedNoteGroup(group);
    data.CreateClef(staff, 0.0, 0, clefKindG, 1, part);
    double t = 0.0;
    int notes = 0;
    auto note = [&](double position, int pitch, int kind, int multiOol, int posInOol, NoteShiftKind shift) {
      data.CreateNote(staff, position, kind, 0, pitch, group, shift, multiOol, posInOol, noteArtNormal, part,
                      drawStickUp, accordNone, accord4None, 0);
      ++notes;
    };
    for (int i = 0; notes < notesPerStaff; ++i) {
      const int pitch = (i * 3 + s) % 20 - 10;
      note(t, pitch + 4, 8, 1, 0, noteShiftNormal);
      if (notes < notesPerStaff) note(t, pitch, 8, 1, 0, noteShiftNormal);
      for (int m = 0; m < 3 && notes < notesPerStaff; ++m) note(t + 0.125, pitch + m, 4, 3, m, noteShiftMol);
      if (notes < notesPerStaff) note(t + 0.375, pitch + 1, 4, 1, 0, noteShiftKruis);
      t += 0.625;
    }
    previous = staff;
  }
}

std::string Folder() {
  static const std::string folder = [] {
    const std::string path = std::filesystem::temp_directory_path().string() + "/brumaphon_bench_music_" +
                             std::to_string(getpid()) + "/";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

TPrefMusic pref;

const std::string& SavedFile() {
  static const std::string path = [] {
    TUnitMuz doc("Music 1", "", &pref);
    BuildMusic(doc);
    const std::string file = Folder() + "music.bqm";
    doc.SaveToFile(file);
    return file;
  }();
  return path;
}

void BM_SaveMusicFile(benchmark::State& state) {
  TUnitMuz doc("Music 1", "", &pref);
  BuildMusic(doc);
  const std::string file = Folder() + "saved.bqm";
  for (auto _ : state) benchmark::DoNotOptimize(doc.SaveToFile(file));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveMusicFile)->Unit(benchmark::kMillisecond);

void BM_OpenMusicFile(benchmark::State& state) {
  const std::string& file = SavedFile();
  for (auto _ : state) {
    auto doc = std::make_unique<TUnitMuz>("Music 1", file, &pref);
    std::string error;
    TMDIChildMuzInitProps props;
    if (!doc->LoadFromFile(error, props)) state.SkipWithError(error.c_str());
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
  for (auto _ : state) {
    TXMLComplexElement container("Root");
    benchmark::DoNotOptimize(Validate(file, container));
  }
}
BENCHMARK(BM_TokeniseAndValidateMusicFile)->Unit(benchmark::kMillisecond);

// The reader's share: the validated tree into a new document.
void BM_ReadMusicTree(benchmark::State& state) {
  const std::string& file = SavedFile();
  TXMLComplexElement container("Root");
  Validate(file, container);
  std::string error;
  for (auto _ : state) {
    auto doc = std::make_unique<TUnitMuz>("Music 1", file, &pref);
    TMDIChildMuzInitProps props;
    std::int32_t line = 0, column = 0;
    if (!BuildUnitMuzOfXMLTree(*doc, container.GetFirstChild(), props, error, line, column))
      state.SkipWithError(error.c_str());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadMusicTree)->Unit(benchmark::kMillisecond);

}  // namespace
