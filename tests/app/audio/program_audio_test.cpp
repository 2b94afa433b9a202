// The program's audio player on the tests' own sound server, heard through the
// sink's monitor: Play Maximal of a selection in a wave window, a recording
// into an empty wave, and a sound played from a job's thread.
#include <thread>

#include <gtest/gtest.h>

#include "frame/AudioPlayer.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/app/music_sound_fixture.h"
#include "tests/app/player_window_fixture.h"
#include "tests/platform/audio/audio_support.h"
#include "tests/support/audio_server.h"

namespace {

const auto* audioServer = ::testing::AddGlobalTestEnvironment(new TestAudioServer);

// Interleaved samples of a stereo sound.
std::vector<std::int16_t> Interleaved(const Sound& sound) {
  std::vector<std::int16_t> s;
  for (std::int32_t i = 0; i < sound.GetValues(); ++i) {
    s.push_back(sound.GetLeftWave()->data[i]);
    s.push_back(sound.GetRightWave()->data[i]);
  }
  return s;
}

// A stereo 16-bit 44100 Hz sound of the samples (interleaved).
Sound* StereoOf(const std::vector<std::int16_t>& samples) {
  const auto frames = static_cast<std::int32_t>(samples.size() / 2);
  Wave* left = NewWave(frames);
  Wave* right = NewWave(frames);
  for (std::int32_t i = 0; i < frames; ++i) {
    left->data[i] = samples[2 * static_cast<std::size_t>(i)];
    right->data[i] = samples[2 * static_cast<std::size_t>(i) + 1];
  }
  return new StereoSound(left, right, 44100, 2);
}

using ProgramAudioTest = PlayerWindowTest;

TEST_F(ProgramAudioTest, PlayMaximalOfASelectionIsHeardAtFullLevelAndNothingElse) {
  // A quiet sound whose loudest sample in the selection is 8192, a quarter of
  // full level (a power of two: the scaled peak is 32767 exactly, not 32766.99...).
  std::vector<std::int16_t> quiet = TestSamples(13230, 2);  // 0.3 s
  for (std::int16_t& v : quiet) v = static_cast<std::int16_t>(v / 4);
  quiet[2 * 5000 + 1] = 8192;
  TMDIChildWave* window = OpenWindow(StereoOf(quiet), "Quiet");
  TUnitWave* document = window->GetUnitWave();
  document->SetSelection(2000, 10000);
  const std::unique_ptr<Sound> expected(document->GetSound()->NormalizeMax(2000, 10000));
  // The copy holds the whole sound with the range scaled: the play takes the range.
  const std::vector<std::int16_t> scaled = Interleaved(*expected);
  const std::vector<std::int16_t> loud(scaled.begin() + 2 * 2000, scaled.begin() + 2 * 10000);
  ASSERT_EQ(LoudnessOf(loud).peak, 32767);

  const TListened listened = ListenOnMonitor(loud, [&](MonitorRecorder&) {
    Trigger(act_FilePlayMax);
    EXPECT_TRUE(Action(act_FilePlayMax)->isChecked());
    EXPECT_TRUE(WaitFor([&] { return !Action(act_FilePlayMax)->isChecked(); })) << "the play's end";
  });
  ASSERT_TRUE(listened.heard);
  const std::vector<std::int16_t>& heard = listened.recording;
  EXPECT_EQ(LoudnessOf(heard).peak, 32767);
  EXPECT_EQ(SoundingFrames(heard), 8000u);
  EXPECT_EQ(form.GetAudioPlayer()->GetStatus(), audioPlayerNone);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ProgramAudioTest, RecordingIntoAnEmptyWaveHoldsWhatWasPlayedAndMarksItChanged) {
  const std::vector<std::int16_t> known = TestSamples(22050, 2, 5);
  const std::string file = FreshFolder("program_audio") + "known.wav";
  WriteWav(file, 2, 44100, 2, known);
  // Each listen records into an empty wave of its own.
  const TListened listened = ListenUntilWhole(known, [&] {
    TMDIChildWave* window = OpenWindow(new StereoSound(44100, 2), "Empty");
    TUnitWave* document = window->GetUnitWave();
    EXPECT_EQ(document->GetValues(), 0);
    Trigger(act_FileRecord);
    EXPECT_TRUE(Action(act_FileRecord)->isChecked());
    Spin(100);
    PlayWithServerPlayer(file);
    Spin(300);
    Trigger(act_FileStop);
    EXPECT_FALSE(Action(act_FileRecord)->isChecked());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_GT(document->GetValues(), 0);
    EXPECT_TRUE(document->WaveChanged);
    return Interleaved(*document->GetSound());
  });
  EXPECT_TRUE(listened.heard);
}

// A wave made while it is recorded into, then Play: the recording ends and
// becomes the wave, and the play is of the recording, to its end.
TEST_F(ProgramAudioTest, PlayAfterAMakeWhileRecordingPlaysTheRecording) {
  const TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
  TMDIChildWave* window = OpenWindow(new StereoSound(44100, 2), "Empty");
  TUnitWave* document = window->GetUnitWave();
  Trigger(act_FileRecord);
  ASSERT_TRUE(Action(act_FileRecord)->isChecked());
  Spin(200);
  Trigger(act_MakeTriangle);
  ASSERT_GT(document->GetValues(), 0);
  const std::vector<std::int16_t> made = Interleaved(*document->GetSound());
  Trigger(act_FilePlay);
  EXPECT_FALSE(Action(act_FileRecord)->isChecked());
  EXPECT_NE(Interleaved(*document->GetSound()), made) << "the recording is the wave";
  EXPECT_TRUE(document->WaveChanged);
  if (document->GetValues() > 0) {
    EXPECT_TRUE(Action(act_FilePlay)->isChecked());
    EXPECT_TRUE(WaitFor([&] { return !Action(act_FilePlay)->isChecked(); })) << "the play's end";
  }
  EXPECT_TRUE(boxes.boxes.empty());
  SetModalDialogHook(previous);
}

TEST_F(ProgramAudioTest, SoundPlayedFromAJobsThreadIsHeard) {
  const std::vector<std::int16_t> samples = TestSamples(8820, 2, 3);  // 0.2 s
  const std::unique_ptr<Sound> sound(StereoOf(samples));
  const TListened listened = ListenOnMonitor(samples, [&](MonitorRecorder&) {
    bool played = false;
    std::atomic<bool> returned{false};
    std::thread job([&] {
      played = sound->Play(false, audioPlayerPlayOther);
      returned = true;
    });
    EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
    job.join();
    EXPECT_TRUE(played);
    EXPECT_TRUE(WaitFor([&] { return !Action(act_FilePlay)->isChecked(); })) << "the play's end";
  });
  EXPECT_TRUE(listened.heard);
}

// What a music sound must be heard as: its interleaved samples from the first
// sounding frame to the last.
std::vector<std::int16_t> SoundingPart(const Sound& sound) {
  const std::vector<std::int16_t> all = Interleaved(sound);
  const std::pair<int, int> sounding = Sounding(all);
  if (sounding.first < 0) return {};
  return std::vector<std::int16_t>(all.begin() + sounding.first / 2 * 2, all.begin() + (sounding.second / 2 + 1) * 2);
}

// Music of 44.1 kHz stereo with short margins, as the monitor hears it.
class MusicAudioTest : public MusicSoundWindows {
 protected:
  MusicAudioTest() : MusicSoundWindows(44100, 2) {}
  void ShortMargins() {
    music->GetMuzData().SetAllMargins(unitValue(GHDTime, 0.05, EHS), unitValue(GHDTime, 0.1, EHS));
    form.GetPref()->prefMusic->ModifyMarginKind = ModifyMarginNever;
  }
  // Runs the command with the monitor listening until the expected sound is
  // heard whole (a play in which the server ran dry is played again): whether it was.
  ::testing::AssertionResult Heard(const std::function<void()>& command, const std::vector<std::int16_t>& expected) {
    return ListenOnMonitor(expected, [&](MonitorRecorder&) {
             command();
             EXPECT_TRUE(WaitForTheEnd());
             EXPECT_TRUE(WaitFor([&] { return !Action(act_FilePlay)->isChecked(); })) << "the play's end";
           }).heard;
  }
};

TEST_F(MusicAudioTest, PlayOnAMusicWindowIsHeardSampleForSample) {
  SamplerPlayers();
  Music(3);
  ShortMargins();
  Trigger(act_MusicGenerate);
  ASSERT_TRUE(WaitForTheEnd());
  const std::vector<std::int16_t> rendered = SoundingPart(*LastWaveWindow()->GetUnitWave()->GetSound());
  ASSERT_FALSE(rendered.empty());
  ActivateMusic();
  EXPECT_TRUE(Heard([&] { Trigger(act_FilePlay); }, rendered));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MusicAudioTest, ANoteEntryPreviewsItsNote) {
  SamplerPlayers();
  Music(1);
  TMuzNote* note = FirstNote();
  ASSERT_NE(note, nullptr);
  const std::unique_ptr<TSountorySound> alone(note->CreateSymbolSound());
  ASSERT_NE(alone, nullptr);
  const std::vector<std::int16_t> expected = SoundingPart(*alone->GetContentSoundConst());
  ASSERT_FALSE(expected.empty());
  // Selected as after it was entered.
  EXPECT_TRUE(Heard([&] { music->SelectAndShow(note); }, expected));
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
