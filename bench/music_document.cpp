// Costs of the music document at every idle moment and every mouse move, on
// new music grown to one single part of 8 staves x 1,250 symbols with the
// last note of a staff selected: one pass of the music action rules (every
// command asked check-only, every checked state read), and one check-only
// click in Add mode behind that note.
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/ActionRules.h"
#include "document/Pref.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace {

constexpr int kStaves = 8;
constexpr int kSymbolsPerStaff = 1250;

struct Music {
  TPrefMusic pref;
  TUnitMuz doc{"Music 1", "", &pref};
  TNoteStave* staff = nullptr;  // the staff of the selected note
  TMuzNote* last = nullptr;
};

// Each staff: its clef, then quarter notes with a rest in every tenth place;
// the last note of the fourth staff is selected in Select mode.
std::unique_ptr<Music> ScoreWithTheLastNoteSelected() {
  auto music = std::make_unique<Music>();
  TUnitMuz& doc = music->doc;
  doc.InitNew();
  TMuzData& data = doc.GetMuzData();
  TNoteStave* after = data.GetStartStave();
  for (int s = 1; s < kStaves; ++s) after = data.AddDefaultStaff(after, &doc);
  TSinglePartMuz* part = data.GetFirstSinglePart();
  int s = 0;
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave(), ++s) {
    for (int i = 1; i < kSymbolsPerStaff; ++i) {
      const double position = (i - 1) * 0.25;
      if (i % 10 == 0) {
        data.CreateRest(staff, position, 4, 0, 1, 0, part);
      } else {
        TMuzNote* note = data.CreateNote(staff, position, 4, 0, (i + s) % 15 - 7, staff->GetSelectedNoteGroup(),
                                         noteShiftNormal, 1, 0, noteArtNormal, part, drawStickUp, accordNone,
                                         accord4None, 0);
        if (s == 3) {
          music->staff = staff;
          music->last = note;
        }
      }
    }
  }
  doc.SetModeSelect();
  doc.SelectSymbol(music->last);
  return music;
}

void BM_UpdateActionsMusic(benchmark::State& state) {
  std::unique_ptr<Music> music = ScoreWithTheLastNoteSelected();
  TActionSituation situation;
  situation.activeKind = DocumentKindMusic;
  situation.music = &music->doc;
  TActionStates states;
  for (auto _ : state) {
    UpdateActionsMusic(situation, states);
    benchmark::DoNotOptimize(states);
  }
}
BENCHMARK(BM_UpdateActionsMusic)->Unit(benchmark::kMillisecond);

void BM_CheckOnlyAddSymbolAt(benchmark::State& state) {
  std::unique_ptr<Music> music = ScoreWithTheLastNoteSelected();
  music->doc.SetModeAdd();
  for (auto _ : state) {
    const bool ok = music->doc.AddSymbolAt(music->staff, nullptr, nullptr, music->last, nullptr, 3, true);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_CheckOnlyAddSymbolAt)->Unit(benchmark::kMicrosecond);

}  // namespace
