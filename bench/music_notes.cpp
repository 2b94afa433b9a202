// Adding many notes one by one, on the roads that do so, each at two sizes:
// 8 staves of 1,002 and of 8,016 notes (1 : 8). Building the staves note by
// note through TMuzData::CreateNote, staff after staff; and cutting their
// single part in two at its middle and merging it back. The time per note
// should stay about the same at both sizes: it grew with the number of notes
// while every note searched its place from an end of the part's list.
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

}  // namespace
