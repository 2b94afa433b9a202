// Costs of the music document at every idle moment and every mouse move, on
// new music grown to one single part of 8 staves x 1,250 symbols with the
// last note of a staff selected: one pass of the music action rules (every
// command asked check-only, every checked state read), and one check-only
// click in Add mode behind that note.
// And an edit on a large score of two voices with tuplets (4 staves of 100
// and of 400 bars): a dot added to and taken from a quarter of the middle
// bar, each moving the rest of its staff, as the command makes it; the
// same edit of the music data alone, and under the net of an edit
// (TMuzEditNet), which the command opens: the difference is what the net
// costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/ActionRules.h"
#include "document/Pref.h"
#include "music/MuzData.h"
#include "music/MuzEditNet.h"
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

// Each staff, bar by bar: above a triplet of eighths and three quarters,
// below a half and a triplet of quarters (10 notes); the upper quarter at the
// bar's second beat of the middle bar of the second staff is selected.
struct Score {
  TPrefMusic pref;
  TUnitMuz doc{"Score", "", &pref};
  TMuzNote* selected = nullptr;
};

std::unique_ptr<Score> ScoreOfTwoVoices(int bars) {
  auto score = std::make_unique<Score>();
  TUnitMuz& doc = score->doc;
  doc.InitNew();
  TMuzData& data = doc.GetMuzData();
  TNoteStave* after = data.GetStartStave();
  for (int s = 1; s < 4; ++s) after = data.AddDefaultStaff(after, &doc);
  TSinglePartMuz* part = data.GetFirstSinglePart();
  int s = 0;
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave(), ++s) {
    TNoteGroup* group = staff->GetSelectedNoteGroup();
    TStaveSymbol* near = nullptr;
    auto note = [&](double t, int pitch, int kind, int multiOol, int posInOol, DrawStickKind stem) {
      near = data.CreateNote(staff, t, kind, 0, pitch, group, noteShiftNormal, multiOol, posInOol, noteArtNormal, part,
                             stem, accordNone, accord4None, 0, near);
      return AsNote(near);
    };
    for (int bar = 0; bar < bars; ++bar) {
      const double b = bar;
      const int p = (bar + s) % 5;
      for (int k = 0; k < 3; ++k) note(b, 7 + p + k, 4, 3, k, drawStickUp);
      note(b, p, 2, 1, 0, drawStickDown);
      TMuzNote* quarter = note(b + 0.25, 9 + p, 4, 1, 0, drawStickUp);
      if (s == 1 && bar == bars / 2) score->selected = quarter;
      note(b + 0.5, 10 + p, 4, 1, 0, drawStickUp);
      for (int k = 0; k < 3; ++k) note(b + 0.5, p - k, 2, 3, k, drawStickDown);
      note(b + 0.75, 8 + p, 4, 1, 0, drawStickUp);
    }
  }
  doc.SetModeSelect();
  doc.SelectSymbol(score->selected);
  return score;
}

void BM_DotOnALargeScore(benchmark::State& state) {
  std::unique_ptr<Score> score = ScoreOfTwoVoices(static_cast<int>(state.range(0)));
  bool add = true;
  for (auto _ : state) {
    const bool done = add ? score->doc.CmdPointAdd(false) : score->doc.CmdPointDelete(false);
    if (!done) {
      state.SkipWithError("the dot is refused");
      break;
    }
    add = !add;
  }
}
BENCHMARK(BM_DotOnALargeScore)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same edit alone, as the music data makes it.
void BM_DotOfTheDataOnALargeScore(benchmark::State& state) {
  std::unique_ptr<Score> score = ScoreOfTwoVoices(static_cast<int>(state.range(0)));
  TMuzNote* note = score->selected;
  bool add = true;
  for (auto _ : state) {
    score->doc.GetMuzData().SetVoiceLength(note, note->GetNoteLengthKind(), add ? 1 : 0);
    add = !add;
  }
}
BENCHMARK(BM_DotOfTheDataOnALargeScore)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same edit of the music data under the net of an edit, which keeps
// what the edit touches and judges the staff where it changed.
void BM_DotOfTheDataUnderItsNetOnALargeScore(benchmark::State& state) {
  std::unique_ptr<Score> score = ScoreOfTwoVoices(static_cast<int>(state.range(0)));
  TMuzNote* note = score->selected;
  TMuzData& data = score->doc.GetMuzData();
  bool add = true;
  for (auto _ : state) {
    TMuzEditNet net(data, note->GetSinglePartMuz(), note->GetNoteStave());
    data.SetVoiceLength(note, note->GetNoteLengthKind(), add ? 1 : 0);
    if (!net.Holds()) {
      state.SkipWithError("the net finds a fault");
      break;
    }
    add = !add;
  }
}
BENCHMARK(BM_DotOfTheDataUnderItsNetOnALargeScore)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
