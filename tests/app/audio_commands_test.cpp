// Playing and recording in the real main window on a fake media player: the
// commands on the active wave window with the files they write and the marks
// the idle update keeps, recording into an empty wave, a recording whose
// window closes, a job's Sound::Play from another thread, the player's folder
// going with the main window, and the memory windows.
#include <QMdiSubWindow>
#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntimeEngine.h"
#include "frame/AudioPlayer.h"
#include "jobs/RuntimeState.h"
#include "platform/mainthread.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "sound/ui/FormMemory.h"
#include "tests/app/player_window_fixture.h"
#include "tests/support/fake_media_player.h"
#include "tests/support/sound_samples.h"

namespace {

// Tells on which thread the player was opened.
class ThreadAwareMedia : public FakeMediaPlayer {
 public:
  bool Open() override {
    openedOnMain.push_back(IsMainThread());
    return FakeMediaPlayer::Open();
  }
  std::vector<bool> openedOnMain;
};

class AudioCommandsTest : public PlayerWindowTest {
 protected:
  AudioCommandsTest() {
    auto fake = std::make_unique<ThreadAwareMedia>();
    media = fake.get();
    form.ReplaceMediaPlayer(std::move(fake));
  }

  // A window for a mono 16-bit document at 8000 Hz: sample i is i * 100 - 1000.
  TMDIChildWave* Open(int count, const std::string& name = "Wave 1") {
    Wave* wave = NewWave(count);
    for (int i = 0; i < count; ++i) wave->data[i] = static_cast<std::int16_t>(i * 100 - 1000);
    return OpenWindow(new MonoSound(wave, 8000, 2), name);
  }
  // The marks after an idle update: P play, M play maximal, W pause, R record, S stop enabled.
  std::string Marks() {
    Spin(10);
    std::string m;
    if (Action(act_FilePlay)->isChecked()) m += "P";
    if (Action(act_FilePlayMax)->isChecked()) m += "M";
    if (Action(act_FilePause)->isChecked()) m += "W";
    if (Action(act_FileRecord)->isChecked()) m += "R";
    if (Action(act_FileStop)->isEnabled()) m += "S";
    return m;
  }
  TAudioPlayer& Player() { return *form.GetAudioPlayer(); }
  // What the fake media player records: 1000, 2000, 3000, 4000 at 8000 Hz.
  static std::unique_ptr<Sound> Recording() {
    std::unique_ptr<Sound> recorded(new MonoSound(NewWave(4), 8000, 2));
    for (int i = 0; i < 4; ++i) recorded->GetLeftWave()->data[i] = static_cast<std::int16_t>(1000 * (i + 1));
    return recorded;
  }
  std::vector<std::int16_t> PlayFile() {
    Sound* sound = nullptr;
    std::string error;
    EXPECT_TRUE(readWaveFile(Player().GetPlayFile(), sound, error)) << error;
    std::unique_ptr<Sound> owned(sound);
    return owned ? MonoSamples(*owned) : std::vector<std::int16_t>();
  }
  void EndOfPlay() {
    media->End();
    media->Deliver();
  }

  ThreadAwareMedia* media = nullptr;
};

TEST_F(AudioCommandsTest, PlayWritesTheSelectionOrTheWholeWaveAndItsEndClearsTheMarks) {
  TMDIChildWave* window = Open(10);
  Trigger(act_FilePlay);
  EXPECT_EQ(PlayFile(), (std::vector<std::int16_t>{-1000, -900, -800, -700, -600, -500, -400, -300, -200, -100}));
  EXPECT_EQ(media->mode, mediaPlaying);
  EXPECT_EQ(Marks(), "PS");
  EXPECT_EQ(Player().GetStatus(), audioPlayerPlayOther);
  EndOfPlay();
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(Player().GetStatus(), audioPlayerNone);
  EXPECT_FALSE(std::filesystem::exists(Player().GetPlayFile()));

  window->GetUnitWave()->SetSelection(2, 5);
  Trigger(act_FilePlay);
  EXPECT_EQ(PlayFile(), (std::vector<std::int16_t>{-800, -700, -600}));
}

TEST_F(AudioCommandsTest, PlayMaximalWritesOnlyTheSelectionAtFullLevel) {
  TMDIChildWave* window = Open(10);
  window->GetUnitWave()->SetSelection(1, 4);  // -900, -800, -700
  Trigger(act_FilePlayMax);
  const std::vector<std::int16_t> played = PlayFile();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0], -32767);
  EXPECT_NEAR(played[2], -32767 * 7 / 9, 1);
  EXPECT_EQ(Marks(), "MS");
  // Play over Play Maximal: the cut-off play's end does not end the new one.
  Trigger(act_FilePlay);
  EXPECT_EQ(Marks(), "PS");
  media->Deliver();
  EXPECT_EQ(Marks(), "PS");
}

TEST_F(AudioCommandsTest, PauseArmedBeforePlayStaysCheckedThroughIdleUpdatesAndStartsThePlay) {
  Open(10);
  Trigger(act_FilePause);
  EXPECT_EQ(Marks(), "W");
  Trigger(act_FilePlay);
  EXPECT_EQ(media->mode, mediaOpen);  // waits for Pause
  EXPECT_EQ(Marks(), "PWS");
  Trigger(act_FilePause);
  EXPECT_EQ(media->mode, mediaPlaying);
  EXPECT_EQ(Marks(), "PS");
  // Pause and resume while it plays.
  Trigger(act_FilePause);
  EXPECT_EQ(media->mode, mediaPaused);
  EXPECT_EQ(Marks(), "PWS");
  Trigger(act_FilePause);
  EXPECT_EQ(media->mode, mediaPlaying);
  Trigger(act_FileStop);
  EXPECT_EQ(media->mode, mediaNotReady);
  EXPECT_EQ(Marks(), "");
}

TEST_F(AudioCommandsTest, RecordFillsTheEmptyWaveAndMarksItChanged) {
  TMDIChildWave* window = Open(0, "Empty");
  TUnitWave* document = window->GetUnitWave();
  ASSERT_FALSE(document->NeedsSave());
  Trigger(act_FileRecord);
  EXPECT_EQ(media->mode, mediaRecording);
  EXPECT_EQ(Marks(), "RS");
  // The recording takes the wave's format from the record file.
  Sound* format = nullptr;
  std::string error;
  ASSERT_TRUE(readWaveFile(Player().GetRecordFile(), format, error)) << error;
  EXPECT_EQ(format->SampleFreq, 8000);
  delete format;

  const std::unique_ptr<Sound> recorded = Recording();
  media->recorded = recorded.get();
  Trigger(act_FileRecord);  // Record again stops it
  EXPECT_EQ(MonoSamples(*document->GetSound()), (std::vector<std::int16_t>{1000, 2000, 3000, 4000}));
  EXPECT_TRUE(document->NeedsSave());
  EXPECT_EQ(Marks(), "");
  EXPECT_TRUE(boxes.boxes.empty());
  // A wave with samples is not recorded into.
  Spin(10);
  EXPECT_FALSE(Action(act_FileRecord)->isEnabled());
  form.FileRecordExecute();
  EXPECT_EQ(media->mode, mediaNotReady);
  EXPECT_EQ(Marks(), "");
}

TEST_F(AudioCommandsTest, ClosingTheWindowBeingRecordedIntoDropsTheRecording) {
  TMDIChildWave* window = Open(0, "Empty");
  Open(5, "Other");
  window->parentWidget()->show();
  form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
  Spin(20);
  Trigger(act_FileRecord);
  ASSERT_EQ(media->mode, mediaRecording);
  window->parentWidget()->close();
  Spin(20);
  EXPECT_EQ(media->mode, mediaNotReady);
  EXPECT_EQ(Player().GetStatus(), audioPlayerNone);
  EXPECT_EQ(Marks(), "");
  // Stop afterwards has nothing to read back into.
  Trigger(act_FilePlay);
  Trigger(act_FileStop);
  EXPECT_TRUE(boxes.boxes.empty());
}

// Every command that may run while an empty wave is recorded into, then
// Play, Play Maximal, Stop or Record again: what was recorded becomes the
// wave, a play after it plays the recording, and no sound is used after its
// document let it go (the sanitizers watch).
TEST_F(AudioCommandsTest, EveryCommandWhileRecordingLeavesTheRecordingInTheWave) {
  const std::unique_ptr<Sound> recorded = Recording();
  const std::vector<std::int16_t> recordedSamples{1000, 2000, 3000, 4000};
  const std::string folder = FreshFolder("record_walk");
  FileDialogAnswerer files;
  const TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
  TUnitWave* document = nullptr;
  const struct Case {
    const char* name;
    std::function<void()> during;
    TActionId end;  // Play, Play Maximal, Stop or Record
  } cases[] = {
      {"make", [&] { Trigger(act_MakeTriangle); }, act_FilePlay},
      {"make, maximal", [&] { Trigger(act_MakeTriangle); }, act_FilePlayMax},
      {"make a selection past the recording's end",
       [&] {
         Trigger(act_MakeTriangle);
         document->SetSelection(2, document->GetValues() - 1);
       },
       act_FilePlay},
      {"draw", [&] { Trigger(act_DrawWaveLin); }, act_FilePlay},
      {"draw, maximal", [&] { Trigger(act_DrawWaveLin); }, act_FilePlayMax},
      {"draw, stop", [&] { Trigger(act_DrawWaveLin); }, act_FileStop},
      {"make, cut, paste",
       [&] {
         Trigger(act_MakeTriangle);
         document->SetSelection(0, document->GetValues() / 2);
         Trigger(act_EditCut);
         Trigger(act_EditPaste);
       },
       act_FilePlay},
      {"make, delete all, undo",
       [&] {
         Trigger(act_MakeTriangle);
         document->SetSelection(0, document->GetValues());
         Trigger(act_EditDelete);
         Trigger(act_Undo);
       },
       act_FilePlayMax},
      {"make, volume", [&] { Trigger(act_MakeTriangle); Trigger(act_MaxVolume); }, act_FilePlay},
      {"make, undo, record", [&] { Trigger(act_MakeTriangle); Trigger(act_Undo); }, act_FileRecord},
      {"make, save as",
       [&] {
         Trigger(act_MakeTriangle);
         files.answer = folder + "saved.wav";
         Trigger(act_FileSaveAs);
         files.answer.clear();
       },
       act_FileStop},
      {"paste", [&] { Trigger(act_EditPaste); }, act_FilePlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Something on the clipboard to paste.
      std::unique_ptr<Sound> clip(new MonoSound(NewWave(100), 8000, 2));
      for (int i = 0; i < 100; ++i) clip->GetLeftWave()->data[i] = static_cast<std::int16_t>(i * 10);
      form.SetClipBoardSound(new TSountorySound(clip.release()));
    }
    TMDIChildWave* window = Open(0, "Empty");
    document = window->GetUnitWave();
    media->recorded = recorded.get();
    Trigger(act_FileRecord);
    ASSERT_EQ(media->mode, mediaRecording);
    c.during();
    Spin(10);
    Trigger(c.end);
    EXPECT_EQ(MonoSamples(*document->GetSound()), recordedSamples);
    EXPECT_FALSE(document->UserDrawing);
    EXPECT_LE(document->GetSelMax(), 4);
    EXPECT_TRUE(document->NeedsSave());
    if (c.end == act_FilePlay) {
      const std::vector<std::int16_t> selected(recordedSamples.begin() + document->GetSelBegin(),
                                               recordedSamples.begin() + document->GetSelEnd());
      EXPECT_EQ(PlayFile(), selected);
      EXPECT_EQ(Marks(), "PS");
    } else if (c.end == act_FilePlayMax) {
      EXPECT_EQ(PlayFile(), (std::vector<std::int16_t>{8191, 16383, 24575, 32767}));
      EXPECT_EQ(Marks(), "MS");
    } else {
      EXPECT_EQ(Marks(), "");
    }
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    boxes.boxes.clear();
    form.FileStopExecute();
    window->parentWidget()->close();
    Spin(20);
  }
  EXPECT_EQ(MonoSamples(*recorded), recordedSamples);
  // The wave saved while recording kept what it held then.
  Sound* saved = nullptr;
  std::string error;
  ASSERT_TRUE(readWaveFile(folder + "saved.wav", saved, error)) << error;
  EXPECT_GT(saved->GetValues(), 4);
  delete saved;
  SetModalDialogHook(previous);
  std::filesystem::remove_all(folder);
}

// A long effect on the wave being recorded into runs on the worker when
// Stop ends the recording: the worker keeps the sound it works on, and the
// recording becomes the wave once the effect is over.
TEST_F(AudioCommandsTest, StopWhileAnEffectWorksOnTheRecordedWaveWaitsForIt) {
  const std::unique_ptr<Sound> recorded = Recording();
  TMDIChildWave* window = Open(0, "Empty");
  TUnitWave* document = window->GetUnitWave();
  media->recorded = recorded.get();
  Trigger(act_FileRecord);
  {
    // A minute at 44100 Hz pasted in: the effect runs long enough for the Stop.
    constexpr std::int32_t count = 44100 * 60;
    Wave* wave = NewWave(count);
    for (std::int32_t i = 0; i < count; ++i) wave->data[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    form.SetClipBoardSound(new TSountorySound(new MonoSound(wave, 8000, 2)));
  }
  Trigger(act_EditPaste);
  ASSERT_EQ(document->GetValues(), 44100 * 60);
  TTempoPitchProps tempo;
  tempo.SelSeconds = document->GetSelSeconds();
  tempo.SpeedFactor = 0.8;
  tempo.FreqFactor = 1.2;
  tempo.Quality = 1;
  document->TempoPitch(tempo);
  ASSERT_TRUE(RuntimeEngine().IsWaiting());
  Spin(10);
  ASSERT_TRUE(Action(act_FileStop)->isEnabled());
  Action(act_FileStop)->trigger();
  ASSERT_TRUE(form.GetRuntimeEngine()->JobPending()) << "the effect ended before the Stop";
  EXPECT_EQ(document->GetValues(), 44100 * 60) << "the recording waits";
  EXPECT_EQ(Marks(), "");
  ASSERT_TRUE(SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); }));
  Spin(10);
  EXPECT_EQ(MonoSamples(*document->GetSound()), (std::vector<std::int16_t>{1000, 2000, 3000, 4000}));
  EXPECT_TRUE(boxes.boxes.empty());
  RuntimeEngine().ResetFinished();
}

TEST_F(AudioCommandsTest, SoundPlayFromAnotherThreadPlaysOnTheMainThread) {
  std::unique_ptr<Sound> sound(new MonoSound(NewWave(8), 8000, 2));
  for (int i = 0; i < 8; ++i) sound->GetLeftWave()->data[i] = static_cast<std::int16_t>(i);
  bool played = false;
  std::atomic<bool> ended{false};
  std::thread job([&] {
    played = sound->Play(false, audioPlayerPlayOther);
    ended = true;
  });
  // The play needs the main thread: it runs events until the job has returned.
  EXPECT_TRUE(SpinUntil([&] { return ended.load(); }));
  job.join();
  EXPECT_TRUE(played);
  EXPECT_EQ(media->openedOnMain, std::vector<bool>{true});
  EXPECT_EQ(PlayFile(), (std::vector<std::int16_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Marks(), "PS");
}

TEST_F(AudioCommandsTest, MemoryOpensAnotherWindowEachTimeAndWaitsWhileAJobRuns) {
  Open(10);
  Trigger(act_MemoryAction);
  Trigger(act_MemoryAction);
  const std::vector<TFormMemory*> windows = form.MemoryWindows();
  ASSERT_EQ(windows.size(), 2u);
  for (TFormMemory* w : windows) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Memory");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_GE(w->Snapshot().RowCount(), 3);  // the titles, a block, the wave
  }
  form.SetRunState(1);
  EXPECT_FALSE(windows[0]->btnRefresh->isEnabled());
  EXPECT_FALSE(windows[1]->btnDefrag->isEnabled());
  form.SetRunState(0);
  EXPECT_TRUE(windows[0]->btnRefresh->isEnabled());
}

TEST(AudioPlayerFolder, GoesWithTheMainWindow) {
  std::string folder;
  {
    TMainForm form(nullptr, ProgramBinFolder());
    ASSERT_NE(form.GetAudioPlayer(), nullptr);
    folder = form.GetAudioPlayer()->GetTempFolder();
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(GetSoundPlayer() != nullptr, true);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(GetSoundPlayer(), nullptr);
}

}  // namespace
