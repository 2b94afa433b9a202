// Music to sound: 2,000 quarter notes on four staves (125 s of music), each
// staff through a Simple One Sampler of its own, at 22050 Hz, rendered by the
// music job on a worker thread with progress by count (MusicJob/10: every
// 10th note handed to the main thread, as the dialog shows it; MusicJob/0:
// none, to tell the hand-overs' cost), against the bare ChangeLengthByFactor
// and AddAtSeconds calls the players make for the same notes (their values
// worked out before) in the same run. Seconds of music per second are
// reported as "music_s".
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/Pref.h"
#include "bench/sample_main_window.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzBar.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/PlayersFrame.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/jobs/fake_job_host.h"
#include "wave/unitwave.h"

namespace {

constexpr int kFreq = 22050;
constexpr int kStaves = 4;
constexpr int kNotesPerStaff = 500;
constexpr double kMusicSeconds = kNotesPerStaff * 0.25;  // quarters at 1 s per whole note
constexpr double kBasicPeriod = 1.0 / 440;

class BenchPlayersFrame : public TPlayersFrame {
 public:
  TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName) override {
    return playersName == players.GetName() ? players.FindPlayer(playerName) : nullptr;
  }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  TUnitPlayers players{"Set", ""};
};

// One bare call pair of a note: the sample of its staff at the note's ratio, added at its time.
struct BareNote {
  int staff;
  float ratio;
  double offset;  // seconds from the window's start
  double factor;
};

struct Setup {
  Setup() {
    CreateWaveMemory();
    SetWaveMainWindow(&main);
    SetPlayersFrame(&frame);
    pref.ModifyMarginKind = ModifyMarginNever;
    TMuzData& music = doc.GetMuzData();
    music.SetWaveFileProps(TWaveFileProps(1, kFreq, 2), TWaveFileProps(1, kFreq, 2));
    auto* part = new TSinglePartMuz(&music, PartTempoFactor(1.0), PartTempoFactor(1.0));
    new TMuzBar(part, 4, 4, 0);
    delete music.SetRootChild(part);
    TNoteStave* after = nullptr;
    for (int s = 0; s < kStaves; ++s) {
      const std::string name = "P" + std::to_string(s);
      // 0.3 s of a sine of its own per staff.
      Wave* wave = NewWave(kFreq * 3 / 10);
      for (int i = 0; i < wave->values; ++i)
        wave->data[i] = static_cast<std::int16_t>(6000 * std::sin(i * (0.05 + 0.01 * s)));
      sampleDocuments.push_back(std::make_unique<TUnitWave>(new MonoSound(wave, kFreq, 2), "S" + name, ""));
      main.samples.push_back(sampleDocuments.back().get());
      samples.push_back(sampleDocuments.back()->GetSound());
      auto* player = new TCompoundPlayer(&frame.players, name, unitValue(GHDFactor, 1.0, EHNone));
      frame.players.InsertPlayerAfter(nullptr, player);
      TOnePlayer* one = NewDefaultOnePlayer(player);
      TSimpleSamplerProps props;
      props.SampleWave = unitUnitWave("S" + name);
      props.BasicFreq = unitValue(GHDTime, kBasicPeriod, EHHZ);
      one->SetSimpleSampler(props);
      player->InsertOnePlayerAfter(nullptr, one);
      player->SetCurrentOnePlayer(one);

      after = music.NewStaff(after, "", 0, 0xFFFFFF, unitValue(GHDInteger, 80, EHNone),
                             unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0);
      auto* group = new TNoteGroup(after);
      group->SetPlayerSet("Set");
      group->SetPlayer(name);
      after->InsertNoteGroupAfter(nullptr, group);
      after->SetSelectedNoteGroup(group);
      after->SetCursorNoteGroup(group);
      music.CreateClef(after, 0.0, 0, clefKindG, 1, part);
      for (int i = 0; i < kNotesPerStaff; ++i) {
        TMuzNote* note = music.CreateNote(after, 0.25 * i, 4, 0, (i * 3 + s) % 9, group, noteShiftNormal, 1, 0,
                                          noteArtNormal, part, drawStickUp, accordNone, accord4None, 0);
        // The Simple One Sampler resamples by the single-precision ratio of
        // the periods and adds at the note's time with the note's factors.
        bare.push_back({s, static_cast<float>(note->GetPeriodWithFreqFactor() / kBasicPeriod), 1.0 + 0.25 * i,
                        note->GetInputVolumeFactor() * note->GetOutputVolumeFactor()});
      }
    }
  }
  ~Setup() {
    SetPlayersFrame(nullptr);
    SetWaveMainWindow(nullptr);
  }

  SampleMainWindow main;
  std::vector<std::unique_ptr<TUnitWave>> sampleDocuments;
  BenchPlayersFrame frame;
  TPrefMusic pref;
  TUnitMuz doc{"Music", "", &pref};
  std::vector<const Sound*> samples;
  std::vector<BareNote> bare;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void ReportMusic(benchmark::State& state) {
  state.counters["music_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMusicSeconds, benchmark::Counter::kIsRate);
}

void MusicJob(benchmark::State& state) {
  Setup& setup = TheSetup();
  FakeJobHost host;
  TRuntimeEngine engine(&host, nullptr);
  int shown = 0;
  engine.Hooks.PrepareCreateSound = [&](TActionCreateSound* job) { setup.doc.PrepareCreateSound(*job); };
  engine.Hooks.GenerateSound = [&](TActionCreateSound* job, std::string& error) {
    return setup.doc.CreateSound(engine, *job, error);
  };
  engine.Hooks.ProgressCreateSound = [&](TActionCreateSound*, int, double) { ++shown; };
  for (auto _ : state) {
    auto job = std::make_unique<TActionCreateSound>(&setup.doc);
    job->ProgressEvery = static_cast<int>(state.range(0));
    if (!engine.RunActionCreateSound(std::move(job), 100)) state.SkipWithError("the job did not start");
    host.ServeUntil([&] { return !engine.JobPending(); });
    if (!engine.GetResult()) state.SkipWithError(engine.GetMessage().c_str());
    benchmark::DoNotOptimize(engine.GetMusicJob()->GetResultSound());
  }
  state.counters["steps_shown"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
  ReportMusic(state);
}

// The calls the players make, written out, into the same window.
void BareCalls(benchmark::State& state) {
  Setup& setup = TheSetup();
  for (auto _ : state) {
    TMuzSoundPart part(1, kFreq, 2, AddToSilCut, -1.0, -1.0, kMusicSeconds + 5.0);
    Sound* own = part.GetSound()->GetEditSound();
    for (const BareNote& note : setup.bare) {
      std::unique_ptr<Sound> sound(setup.samples[static_cast<std::size_t>(note.staff)]->ChangeLengthByFactor(note.ratio));
      own->AddAtSeconds(sound.get(), note.offset, note.factor);
    }
    benchmark::DoNotOptimize(own);
  }
  ReportMusic(state);
}

BENCHMARK(MusicJob)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
