// Music to sound in the real main window with its real worker, offscreen, on
// a fake media player: "&Generate" opens "Wave n of <music>" and shows
// "Generating Music" while it runs, Play on a music window plays the same
// sound, Stop Run mid-job opens the notes rendered so far, a pool filled
// mid-job fails under "Run Error" and opens nothing, a refused start leaves
// no part forced on, the request a music dialog makes becomes the job, and
// the sound of one note while music is edited.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/ModelessDials.h"
#include "app/MusicSoundJobs.h"
#include "frame/AudioPlayer.h"
#include "factory/runtime/ActionCreateSound.h"
#include "music/MuzNotePlayerRun.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuzSoundJobs.h"
#include "sound/Memory.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/app/music_sound_fixture.h"
#include "tests/support/fake_media_player.h"
#include "tests/support/sound_samples.h"

namespace {

constexpr std::int32_t kFreq = 8000;

// A Note Player factory's runs stand in for the engine's: each gives a short
// wave of 500s; the test may have a note wait for the user's Stop Run or fill
// the sample pool first.
class NoteRunner : public TNotePlayerRunner {
 public:
  NoteRunner() : previous(SetNotePlayerRunner(this)) {}
  ~NoteRunner() override {
    SetNotePlayerRunner(previous);
    for (Wave* w : pool) delete w;
  }
  // The main window's answer: what the players of a job use.
  int MaxDepth() override { return previous->MaxDepth(); }
  bool RunNotePlayer(TOnePlayer&, const TNotePlayerInputs& in, TNotePlayerOutputs& out, std::string& error) override {
    const int run = ++runs;
    depths.push_back(in.MaxDepth);
    if (run == waitForStopAt) {
      // The user presses Stop Run while this note renders; the factory's run stops.
      reached = true;
      for (int i = 0; i < 60000 && !RuntimeEngine().IsStopRequested(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      error = "Stopped by user.";
      return false;
    }
    if (run == fillPoolAt) {
      // Everything the pool has left goes to something else.
      for (std::int32_t size : {1000000, 10000, 100}) {
        while (Wave* w = NewWave(size)) pool.push_back(w);
      }
    }
    auto* wave = NewWave(10);
    if (wave == nullptr) {
      error = "No room.";
      return false;
    }
    for (int i = 0; i < 10; ++i) wave->data[i] = 500;
    sounds.emplace_back(new MonoSound(wave, kFreq, 2));
    out.Wave = sounds.back().get();
    out.HorizontalShift = 0.0;
    out.Keep.reset();
    return true;
  }

  int waitForStopAt = 0;
  int fillPoolAt = 0;
  std::atomic<bool> reached{false};
  std::atomic<int> runs{0};
  std::vector<int> depths;
  std::vector<std::unique_ptr<Sound>> sounds;
  std::vector<Wave*> pool;
  TNotePlayerRunner* previous;
};

class MusicSoundTest : public MusicSoundWindows {
 protected:
  MusicSoundTest() : MusicSoundWindows(kFreq, 1) {
    auto fake = std::make_unique<FakeMediaPlayer>();
    media = fake.get();
    form.ReplaceMediaPlayer(std::move(fake));
  }
  std::vector<std::int16_t> PlayFile() {
    Sound* sound = nullptr;
    std::string error;
    EXPECT_TRUE(readWaveFile(form.GetAudioPlayer()->GetPlayFile(), sound, error)) << error;
    std::unique_ptr<Sound> owned(sound);
    return owned ? MonoSamples(*owned) : std::vector<std::int16_t>();
  }

  FakeMediaPlayer* media = nullptr;
};

// Start the test with a pool small enough to fill: the main window keeps the
// pool it finds (and deletes it with itself).
struct SmallPool {
  SmallPool() : installed(WaveMemory == nullptr) {
    if (installed) WaveMemory = new Memory(8000000, 4000000, 1000, 0.95);
  }
  bool installed;
};

class MusicSoundSmallPoolTest : public SmallPool, public MusicSoundTest {};

}  // namespace

TEST_F(MusicSoundTest, GenerateOpensWaveNOfTheMusicAndPlayPlaysTheSameSound) {
  SamplerPlayers();
  Music();
  const int before = SubWindows();
  Trigger(act_MusicGenerate);
  // The window shows from the start of the job to its end.
  TDlgMusGenerateProgress* progress = ProgressWindow();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->GetDocument(), music);
  EXPECT_EQ(progress->editCountTotal->text().toStdString(), "3");
  EXPECT_EQ(progress->editCount->text().toStdString(), "1");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;

  ASSERT_EQ(SubWindows(), before + 1);
  TMDIChildWave* window = LastWaveWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetUnitWave()->Name, "Wave 1 of Music 1");
  const std::vector<std::int16_t> generated = MonoSamples(*window->GetUnitWave()->GetSound());
  // One second before the music: the first note starts at sample 8000.
  EXPECT_EQ(Sounding(generated).first, kFreq);
  EXPECT_GT(generated.size(), 6u * kFreq);
  // The engine keeps the job, with the factories' depth it was started with, but not its sound.
  ASSERT_NE(Engine().GetMusicJob(), nullptr);
  EXPECT_EQ(Engine().GetMusicJob()->MaxDepth, 100);
  EXPECT_EQ(Engine().GetMusicJob()->ProgressEvery, 10);  // the worker hands over every tenth step
  EXPECT_EQ(Engine().GetMusicJob()->GetResultSound(), nullptr);

  // Play on the music window renders again and plays it.
  ActivateMusic();
  Trigger(act_FilePlay);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(SubWindows(), before + 1);
  EXPECT_EQ(form.GetAudioPlayer()->GetStatus(), audioPlayerPlayOther);
  EXPECT_EQ(PlayFile(), generated);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MusicSoundTest, WithoutProgressPreferencesNoWindowShowsAndNoStepIsHandedOver) {
  TPrefMusic& pref = *form.GetPref()->prefMusic;
  pref.ShowProgressByPosition = 0;
  pref.ShowProgressByCount = 0;
  SamplerPlayers();
  Music(2);
  const int before = SubWindows();
  Trigger(act_MusicGenerate);
  const TDlgMusGenerateProgress* progress = ProgressWindow();
  EXPECT_TRUE(progress == nullptr || !progress->isVisible());
  EXPECT_EQ(Engine().GetMusicJob()->ProgressEvery, 0);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(SubWindows(), before + 1);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
}

TEST_F(MusicSoundTest, TheJobCarriesTheFactoriesWindowsMaxDepth) {
  FactoryPlayers();
  NoteRunner runner;
  TFormFactories::Instance()->SetMaxDepth(unitValue(GHDInteger, 7.0, EHNone));
  Music(2);
  Trigger(act_MusicGenerate);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(Engine().GetMusicJob()->MaxDepth, 7);
  EXPECT_EQ(runner.depths, (std::vector<int>{7, 7}));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
  // The engine keeps the job until Reset Runtime in the factories window.
  TFormFactories::Instance()->ResetRuntime();
  EXPECT_EQ(Engine().GetMusicJob(), nullptr);
}

TEST_F(MusicSoundTest, StopRunMidJobOpensTheNotesRenderedSoFar) {
  FactoryPlayers();
  NoteRunner runner;
  runner.waitForStopAt = 2;
  Music(3);
  const int before = SubWindows();
  Trigger(act_MusicGenerate);
  SpinUntil([&] { return runner.reached.load(); });
  ASSERT_TRUE(runner.reached);
  // As the user does, while the second note renders.
  Trigger(act_actStopRun);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
  EXPECT_EQ(runner.runs, 2);
  ASSERT_EQ(SubWindows(), before + 1);
  const std::vector<std::int16_t> samples = MonoSamples(*LastWaveWindow()->GetUnitWave()->GetSound());
  // Only the first note: its ten samples one second in.
  EXPECT_EQ(Sounding(samples), std::make_pair(kFreq, kFreq + 9));
}

TEST_F(MusicSoundSmallPoolTest, APoolFilledMidJobFailsUnderRunErrorAndOpensNothing) {
  ASSERT_TRUE(installed);  // never fill the program's own pool
  FactoryPlayers();
  NoteRunner runner;
  runner.fillPoolAt = 2;
  Music(3);
  const int before = SubWindows();
  Trigger(act_MusicGenerate);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(SubWindows(), before);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, "Cannot create music: Out of memory.");
  EXPECT_EQ(boxes.boxes.back().caption, "Run Error");
  EXPECT_EQ(ProgressWindow(), nullptr);
  for (Wave* w : runner.pool) delete w;
  runner.pool.clear();
}

TEST_F(MusicSoundTest, AStartTheBusyEngineRefusesLeavesNoPartForcedOn) {
  SamplerPlayers();
  Music(1);
  TPartMuz* part = music->GetMuzData().GetFirstSinglePart();
  ASSERT_TRUE(Engine().BeginJob());  // another job runs
  TMuzSoundRequest request;
  request.Part = part;
  EXPECT_FALSE(music->RunCreateSound(request));
  EXPECT_EQ(part->IsPlayForced(), 0);
  EXPECT_EQ(Engine().GetMusicJob(), nullptr);  // the job was dropped
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("!IsWaiting()"), std::string::npos) << boxes.boxes[0].text;
  EXPECT_EQ(ProgressWindow(), nullptr);
  Engine().EndJob();
  Engine().ResetFinished();

  // Started, the part sounds on its own and is switched back at the end.
  const int before = SubWindows();
  request.Play = false;
  request.WindowKind = "Wave";
  request.WindowSuffix = "of Music Tree Music 1";
  ASSERT_TRUE(music->RunCreateSound(request));
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(part->IsPlayForced(), 0);
  ASSERT_EQ(SubWindows(), before + 1);
  EXPECT_EQ(LastWaveWindow()->GetUnitWave()->Name, "Wave 1 of Music Tree Music 1");
}

TEST(MusicSoundJob, TheRequestOfAMusicCommandBecomesTheJob) {
  TUnitMuz music("Song", "", nullptr);
  music.InitNew();
  TMuzData& data = music.GetMuzData();
  TNoteStave* staff = data.GetStartStave();
  TNoteGroup* group = staff->GetStartNoteGroup();
  TPartMuz* part = data.GetFirstSinglePart();
  auto* node = reinterpret_cast<TMusTreeItem*>(std::uintptr_t(0x40));  // read only by the music side
  struct Case {
    const char* name;
    TMuzSoundRequest request;
    std::uint8_t kind;
  };
  auto Request = [](auto fill) {
    TMuzSoundRequest r;
    fill(r);
    return r;
  };
  const Case cases[] = {
      {"staff played after its factory",
       Request([&](TMuzSoundRequest& r) {
         r.Staff = staff;
         r.StaveFactories = true;
         r.GroupFactories = true;
       }),
       0},
      {"group generated before its factory",
       Request([&](TMuzSoundRequest& r) {
         r.NoteGroup = group;
         r.StaveFactories = false;
         r.GroupFactories = false;
         r.Play = false;
         r.WindowKind = "Wave";
         r.WindowSuffix = "of Music Note Group G";
       }),
       1},
      {"part played at full level",
       Request([&](TMuzSoundRequest& r) {
         r.Part = part;
         r.PlayFrom = 1;
       }),
       0},
      {"result node generated", Request([&](TMuzSoundRequest& r) {
         r.ResultNode = node;
         r.Play = false;
         r.WindowKind = "Wave";
         r.WindowSuffix = "of Music Tree Song";
       }),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TActionCreateSound> job = MakeSoundJob(music, c.request, 42);
    EXPECT_EQ(job->GetMusicDocument(), &music);
    EXPECT_EQ(job->Stave, c.request.Staff);
    EXPECT_EQ(job->ProcessStave, c.request.StaveFactories);
    EXPECT_EQ(job->NoteGroup, c.request.NoteGroup);
    EXPECT_EQ(job->ProcessNoteGroup, c.request.GroupFactories);
    EXPECT_EQ(job->Part, c.request.Part);
    EXPECT_EQ(job->ResultNode, c.request.ResultNode);
    EXPECT_EQ(job->ResultTree, nullptr);
    EXPECT_EQ(job->MaxDepth, 42);
    EXPECT_EQ(job->GetResultKind(), c.kind);
    if (c.kind == 0) {
      EXPECT_EQ(job->GetPlayMaximal(), c.request.PlayFrom != 0);
      EXPECT_EQ(job->GetPlayStatus(), audioPlayerPlayOther);
    } else {
      EXPECT_EQ(job->GetKindWord(), "Wave");
      EXPECT_EQ(job->GetSuffix(), c.request.WindowSuffix);
    }
  }
}

TEST_F(MusicSoundTest, ANoteSoundsWhenEnteredAndWhenPlayedUnlessItCannot) {
  SamplerPlayers();
  Music(1);
  TMuzNote* note = FirstNote();
  ASSERT_NE(note, nullptr);
  TPrefMusic& pref = *form.GetPref()->prefMusic;
  struct Case {
    const char* name;
    std::uint8_t playNoteKind;
    bool jobRuns;
    bool playersOpen;
    std::uint8_t played;  // the player's status afterwards
  } cases[] = {
      {"a preview", PlayNoteIntPlayNote, false, true, audioPlayerPlayAutoNote},
      {"previews are off", PlayNoteNone, false, true, audioPlayerNone},
      {"a job runs", PlayNoteAlways, true, true, audioPlayerNone},
      {"its players are not open", PlayNoteAlways, false, false, audioPlayerNone},
  };
  const std::string set = note->GetNoteGroup()->GetPlayerSet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.GetAudioPlayer()->Stop();
    media->log.clear();
    pref.PlayNoteKind = c.playNoteKind;
    note->GetNoteGroup()->SetPlayerSet(c.playersOpen ? set : "Closed");
    if (c.jobRuns) ASSERT_TRUE(Engine().BeginJob());
    music->SelectAndShow(note);  // as after a note was entered
    if (c.jobRuns) {
      EXPECT_FALSE(Engine().JobPending());
      Engine().EndJob();
    }
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(form.GetAudioPlayer()->GetStatus(), c.played);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
  }
  // The note alone: the sampler's wave, resampled to A.
  note->GetNoteGroup()->SetPlayerSet(set);
  pref.PlayNoteKind = PlayNoteIntPlayNote;
  form.GetAudioPlayer()->Stop();
  music->SelectAndShow(note);
  ASSERT_TRUE(WaitForTheEnd());
  const std::vector<std::int16_t> preview = PlayFile();
  EXPECT_EQ(Sounding(preview).first, 0);
  EXPECT_GT(preview.size(), 800u);

  // "Play Note" plays whatever the preferences say about previews.
  pref.PlayNoteKind = PlayNoteNone;
  form.GetAudioPlayer()->Stop();
  ActivateMusic();
  Trigger(act_MusicPlayNote);
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(form.GetAudioPlayer()->GetStatus(), audioPlayerPlayOther);
  EXPECT_EQ(PlayFile(), preview);
}

TEST_F(MusicSoundTest, TheMusicDialogsGenerateAStaffAndANodeOfTheResult) {
  SamplerPlayers();
  Music(3);
  Trigger(act_MusicGenerate);
  ASSERT_TRUE(WaitForTheEnd());
  const std::vector<std::int16_t> whole = MonoSamples(*LastWaveWindow()->GetUnitWave()->GetSound());
  ActivateMusic();
  Trigger(act_MusicDialogStaves);
  Trigger(act_MusicDialogParts);
  Spin(20);
  auto* staves = dynamic_cast<TDlgMusic*>(form.ActionSet->Dialogs().Staves()->Form());
  auto* parts = dynamic_cast<TDlgMusTree*>(form.ActionSet->Dialogs().Parts()->Form());
  ASSERT_TRUE(staves != nullptr && parts != nullptr);

  // The staff after its factory (it has none): the whole music. Both music
  // dialogs close while the job runs and show again at its end.
  staves->btnStaveGenAfterFact->click();
  EXPECT_FALSE(staves->isVisible());
  EXPECT_FALSE(parts->isVisible());
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_TRUE(staves->isVisible());
  EXPECT_TRUE(parts->isVisible());
  EXPECT_EQ(LastWaveWindow()->GetUnitWave()->Name, "Wave 1 of Music Staff " + music->GetMuzData().GetStartStave()->GetName());
  EXPECT_EQ(MonoSamples(*LastWaveWindow()->GetUnitWave()->GetSound()), whole);

  // The single part's node on the "Music Result" tab: its own times, the same notes.
  ActivateMusic();
  parts->tcMusic->setCurrentIndex(1);
  Spin(10);
  QTreeWidgetItem* root = parts->tvMusParts->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  QTreeWidgetItem* node = root->childCount() > 0 ? root->child(0) : root;
  parts->tvMusParts->setCurrentItem(node);
  ASSERT_TRUE(parts->btnGen->isEnabled());
  parts->btnGen->click();
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(LastWaveWindow()->GetUnitWave()->Name, "Wave 1 of Music Tree Music 1");
  EXPECT_EQ(MonoSamples(*LastWaveWindow()->GetUnitWave()->GetSound()), whole);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
}
