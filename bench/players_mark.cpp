// What the changed mark of a players document costs: after each typed value
// the next question (the idle update of the actions) builds the file's text
// and compares it with what the file held. A set of 200 compound players of
// four one-players each, far more than a set in use holds; against the typed
// value alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/check_run.h"
#include "music/unitplay.h"

namespace {

const int playerCount = MeasuredOr(200, 5);

// A set with a file, as it was read: players of four one-players each.
void Fill(TUnitPlayers& set) {
  set.AddDefaultPlayer();
  for (int i = 1; i < playerCount; ++i) set.InsertPlayer(true);
  for (TCompoundPlayer* p = set.GetFirstPlayer(); p != nullptr; p = p->GetNext()) {
    set.SetCurrentPlayer(p);
    set.InsertOnePlayer(true);
    set.InsertOnePlayer(true);
  }
  set.ClearModified();
}

// Two values typed in turn, so that each changes what a save writes.
const char* const typed[] = {"2", "3"};

void BM_PlayersTypedValue(benchmark::State& state) {
  TUnitPlayers set("Band", "/nowhere/band.bqy");
  Fill(set);
  std::string error;
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(set.SetFieldText(TPlayersField::freqFactor, typed[n++ % 2], error));
}
BENCHMARK(BM_PlayersTypedValue)->Unit(benchmark::kMicrosecond);

void BM_PlayersTypedValueAndMark(benchmark::State& state) {
  TUnitPlayers set("Band", "/nowhere/band.bqy");
  Fill(set);
  std::string error;
  int n = 0;
  for (auto _ : state) {
    set.SetFieldText(TPlayersField::freqFactor, typed[n++ % 2], error);
    benchmark::DoNotOptimize(set.IsModified());
  }
}
BENCHMARK(BM_PlayersTypedValueAndMark)->Unit(benchmark::kMicrosecond);

}  // namespace
