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

#include "frame/AudioPlayer.h"
#include "platform/mainthread.h"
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

  std::unique_ptr<Sound> recorded(new MonoSound(NewWave(4), 8000, 2));
  for (int i = 0; i < 4; ++i) recorded->GetLeftWave()->data[i] = static_cast<std::int16_t>(1000 * (i + 1));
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
