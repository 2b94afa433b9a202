// Costs on a single part of 8 staves x 1,250 symbols: building it by inserting
// the symbols in time order, walking one staff's notes with the staff filter,
// a quarter note inserted before a staff's first note (every later symbol of
// the staff shifts), filling 1,000 gaps of a staff with rests, and laying out
// the automatic stems of one staff.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "document/Pref.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

constexpr int kStaves = 8;
constexpr int kSymbolsPerStaff = 1250;

struct Music {
  TPrefMusic pref;
  TMuzData data{&pref};
  std::vector<TNoteStave*> staves;
  TSinglePartMuz* part = nullptr;
};

// The music data with its staves and an empty single part in the tree.
std::unique_ptr<Music> EmptyMusic() {
  auto music = std::make_unique<Music>();
  TNoteStave* after = nullptr;
  for (int s = 0; s < kStaves; ++s) {
    after = music->data.NewStaff(after, "", 0, 0xFFFFFF, unitValue(GHDInteger, 80, EHNone),
                                 unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0);
    auto* group = new TNoteGroup(after);
    after->InsertNoteGroupAfter(nullptr, group);
    after->SetSelectedNoteGroup(group);
    music->staves.push_back(after);
  }
  music->part = new TSinglePartMuz(&music->data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(music->part, 4, 4, 0);
  music->data.SetRootChild(music->part);
  return music;
}

// Each staff: its initial clef, then notes of the length kind with a rest in
// every tenth place, one after the other.
void InsertInTimeOrder(Music& music, int kind = 4, DrawStickKind stem = drawStickUp) {
  for (TNoteStave* staff : music.staves)
    music.data.InsertSymbol(new TClef(&music.data, clefKindG, 0, 0.0, staff, 1, music.part));
  for (int i = 1; i < kSymbolsPerStaff; ++i) {
    const double position = (i - 1) * (1.0 / kind);
    for (int s = 0; s < kStaves; ++s) {
      TNoteStave* staff = music.staves[s];
      TStaveSymbol* symbol;
      if (i % 10 == 0)
        symbol = new TRest(position, staff, kind, 0, 1, 0, music.part);
      else
        symbol = new TMuzNote(&music.data, staff->GetSelectedNoteGroup(), kind, 0, position, (i + s) % 15 - 7, staff,
                              noteShiftNormal, 1, 0, noteArtNormal, music.part, stem, accordNone, accord4None, 0);
      music.data.InsertSymbol(symbol);
    }
  }
}

void BM_BuildSinglePartInTimeOrder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Music> music = EmptyMusic();
    state.ResumeTiming();
    InsertInTimeOrder(*music);
    state.PauseTiming();
    music.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kStaves * kSymbolsPerStaff);
}
BENCHMARK(BM_BuildSinglePartInTimeOrder)->Unit(benchmark::kMillisecond);

void BM_WalkOneStaffWithNextNote(benchmark::State& state) {
  std::unique_ptr<Music> music = EmptyMusic();
  InsertInTimeOrder(*music);
  int s = 0;
  for (auto _ : state) {
    TStaveSymbolIterator it(music->part, music->staves[s]);
    int notes = 0;
    while (it.NextNote()) ++notes;
    benchmark::DoNotOptimize(notes);
    s = (s + 1) % kStaves;
  }
}
BENCHMARK(BM_WalkOneStaffWithNextNote)->Unit(benchmark::kMicrosecond);

TMuzNote* FirstNoteOf(TSinglePartMuz* part, TNoteStave* staff) {
  TStaveSymbolIterator it(part, staff);
  return it.NextNote();
}

void BM_InsertQuarterBeforeFirstNote(benchmark::State& state) {
  std::unique_ptr<Music> music = EmptyMusic();
  InsertInTimeOrder(*music);
  TNoteStave* staff = music->staves[3];
  TMuzNote* first = FirstNoteOf(music->part, staff);
  for (auto _ : state) {
    TMuzNote* note = nullptr;
    music->data.InsertNote(staff, first, muzPlaceBefore, 2, 0, noteShiftNone, 4, 0, noteArtNormal, drawStickUp,
                           accordNone, accord4None, 0, staff->GetSelectedNoteGroup(), note, false);
    state.PauseTiming();
    music->data.DeleteSymbol(note);
    music->data.ShiftStaffSymbols(first, -0.25, false, staff);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertQuarterBeforeFirstNote)->Unit(benchmark::kMillisecond);

void BM_FillRestsOfAThousandGaps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Music> music = EmptyMusic();
    InsertInTimeOrder(*music);
    // The first staff: 1,000 quarter notes, each followed by a quarter's gap.
    TNoteStave* staff = music->staves[0];
    music->part->StaveRemoved(staff);
    music->part->AddClef(staff);
    for (int i = 0; i < 1000; ++i)
      music->data.CreateNote(staff, i * 0.5, 4, 0, i % 9, staff->GetSelectedNoteGroup(), noteShiftNormal, 1, 0,
                             noteArtNormal, music->part, drawStickUp, accordNone, accord4None, 0);
    state.ResumeTiming();
    music->data.FillRests(staff);
    state.PauseTiming();
    music.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillRestsOfAThousandGaps)->Unit(benchmark::kMillisecond);

void BM_RelayoutStaveOfAutomaticStems(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Music> music = EmptyMusic();
    InsertInTimeOrder(*music, 8, drawStickAuto);
    state.ResumeTiming();
    music->part->RelayoutStave(music->staves[5]);
    state.PauseTiming();
    music.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RelayoutStaveOfAutomaticStems)->Unit(benchmark::kMillisecond);

}  // namespace
