// Adding many notes one by one, on the roads that do so, each at two sizes:
// 8 staves of 1,002 and of 8,016 notes (1 : 8). Building the staves note by
// note through TMuzData::CreateNote, staff after staff; and cutting their
// single part in two at its middle and merging it back. The time per note
// should stay about the same at both sizes: it grew with the number of notes
// while every note searched its place from an end of the part's list.
// Also notes added one by one at two distant places of one staff in turn,
// without a symbol at hand (4,096, 16,384 and 65,536 notes): the search
// starts where the part linked a symbol of late, so the time per note stays
// the same; it grew with the square while only the last link was kept.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/music_rounds.h"
#include "document/Pref.h"

namespace {

constexpr int kStaves = 8;

TPrefMusic pref;

int Rounds(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void CountNotes(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kStaves * Rounds(state) * kNotesPerRound);
}

void BM_CreateNotesStaffByStaff(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_unique<TMuzData>(&pref);
    state.ResumeTiming();
    BuildMusicOfRounds(*data, kStaves, Rounds(state));
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
  CountNotes(state);
}
BENCHMARK(BM_CreateNotesStaffByStaff)->Arg(167)->Arg(1336)->Unit(benchmark::kMillisecond);

// A cut at a round's start halfway, and the merge that gives the part back.
void BM_SplitAndMergeSinglePart(benchmark::State& state) {
  TMuzData data(&pref);
  TSinglePartMuz* part = BuildMusicOfRounds(data, kStaves, Rounds(state));
  const double middle = Rounds(state) / 2 * 0.625;
  for (auto _ : state) {
    TSinglePartMuz* second = data.SplitSinglePart(middle, part);
    if (!second) {
      state.SkipWithError("the part does not split");
      break;
    }
    data.MergeSingleParts(part, second, false, part->GetTempoStart(), second->GetTempoEnd());
    delete second;
  }
  CountNotes(state);
}
BENCHMARK(BM_SplitAndMergeSinglePart)->Arg(167)->Arg(1336)->Unit(benchmark::kMillisecond);

// Eighth notes at a place from 0 and at one from 5,000 in turn, each found
// from where the part's own searches start.
void BM_CreateNotesAtTwoPlacesInTurn(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_unique<TMuzData>(&pref);
    TSinglePartMuz* part = BuildMusicOfRounds(*data, 1, 0);
    TNoteStave* staff = data->GetStartStave();
    TNoteGroup* group = staff->GetSelectedNoteGroup();
    state.ResumeTiming();
    for (int i = 0; i < notes; ++i) {
      const double position = (i % 2 ? 5000.0 : 0.0) + (i / 2) * 0.125;
      data->CreateNote(staff, position, 8, 0, i % 9, group, noteShiftNormal, 1, 0, noteArtNormal, part, drawStickUp,
                       accordNone, accord4None, 0);
    }
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateNotesAtTwoPlacesInTurn)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
