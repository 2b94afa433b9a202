// The media player through the tests' own sound server: what it plays comes
// back sample for sample from the sink's monitor, what it records is what was
// played, and the ends of plays are reported once the sound has been heard.
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/mediaplayer.h"
#include "platform/audio/mididevice.h"
#include "sound/sound.h"
#include "tests/platform/audio/audio_support.h"
#include "tests/support/audio_server.h"
#include "tests/support/wave_memory.h"

namespace {

const auto* audioServer = ::testing::AddGlobalTestEnvironment(new TestAudioServer);

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    player.OnNotify = [this] { ++notifications; };
    player.OnFailure = [this](const std::string& text) { failures.push_back(text); };
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  static std::unique_ptr<Sound> ReadRecording(const std::string& path) {
    Sound* recorded = nullptr;
    std::string error;
    EXPECT_TRUE(readWaveFile(path, recorded, error)) << error;
    return std::unique_ptr<Sound>(recorded);
  }
  // Plays the file with Notify on and waits for its end; the frames of the
  // sound the output took (16-bit stereo, 4 bytes a frame, for MIDI).
  qint64 PlayToEnd(const std::string& file) {
    player.SetFileName(file);
    EXPECT_TRUE(player.Open()) << player.ErrorText();
    EXPECT_EQ(player.Mode(), mediaOpen);
    const int before = notifications;
    player.SetNotify(true);
    EXPECT_TRUE(player.Play()) << player.ErrorText();
    EXPECT_EQ(player.Mode(), mediaPlaying);
    EXPECT_TRUE(WaitFor([&] { return notifications > before; }));
    return player.PulledSoundBytes();
  }

  QTemporaryDir dir;
  TQtMediaPlayer player;
  int notifications = 0;
  std::vector<std::string> failures;
};

TEST_F(MediaPlayerTest, PlaysAWaveSampleExactAndReportsItsEndOnceHeard) {
  const auto sound = TestSamples(22050, 2);  // 0.5 s
  WriteWav(Path("play.wav"), 2, 44100, 2, sound);
  std::size_t heardAtEnd = 0;
  const TListened listened = ListenOnMonitor(sound, [&](MonitorRecorder& monitor) {
    const int before = notifications;
    EXPECT_EQ(PlayToEnd(Path("play.wav")), static_cast<qint64>(sound.size() * 2)) << "the whole sound was taken";
    // The end comes when the last sample has been heard, not when the sink has taken it.
    heardAtEnd = static_cast<std::size_t>(monitor.Collect()) / 2;
    EXPECT_EQ(player.Mode(), mediaStopped);
    EXPECT_EQ(notifications, before + 1);
  });
  ASSERT_TRUE(listened.heard);
  const std::vector<std::int16_t>& recording = listened.recording;
  const auto first = static_cast<std::size_t>(
      std::find_if(recording.begin(), recording.end(), [](std::int16_t v) { return v != 0; }) - recording.begin());
  EXPECT_GE(heardAtEnd + 2 * 44100 / 20, first + sound.size()) << "the end came before the sound was heard";
  player.Close();
  EXPECT_EQ(player.Mode(), mediaNotReady);
  EXPECT_TRUE(failures.empty());
}

// A busy machine holds the player up: the server runs dry and plays silence
// until the samples come, then plays on from where it stopped. Such a play is
// told from a wrong one and listened to again.
TEST_F(MediaPlayerTest, APlayTheServerRanDryInIsListenedToAgain) {
  const auto sound = TestSamples(44100, 2, 9);  // 1 s
  WriteWav(Path("dry.wav"), 2, 44100, 2, sound);
  bool heldUp = false;
  player.SetFileName(Path("dry.wav"));
  const TListened listened = ListenOnMonitor(sound, [&](MonitorRecorder& monitor) {
    EXPECT_TRUE(player.Open()) << player.ErrorText();
    EXPECT_TRUE(player.Play()) << player.ErrorText();
    if (!heldUp) {
      // Held up once it is heard, far longer than the sound the server holds.
      heldUp = WaitFor([&] { return LoudnessOf(monitor.SoFar()).sounding > 0; });
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    EXPECT_TRUE(WaitFor([&] { return player.Mode() == mediaStopped; }));
    player.Close();
  });
  ASSERT_GE(listened.listens.size(), 2u);
  EXPECT_EQ(listened.listens.front().hearing, THearing::ranDry) << listened.listens.front().text;
  EXPECT_TRUE(listened.heard);
}

TEST_F(MediaPlayerTest, RecordsWhatIsPlayedSampleExactInTheOpenFilesFormat) {
  ScopedWaveMemory memory(20000000, 20000000);
  const auto sound = TestSamples(22050, 2, 7);
  WriteWav(Path("known.wav"), 2, 44100, 2, sound);
  const TListened listened = ListenUntilWhole(sound, [&] {
    std::vector<std::int16_t> samples;
    WriteWav(Path("rec.wav"), 2, 44100, 2, {});
    player.SetFileName(Path("rec.wav"));
    EXPECT_TRUE(player.Open()) << player.ErrorText();
    player.SetNotify(true);
    const int before = notifications;
    EXPECT_TRUE(player.StartRecording()) << player.ErrorText();
    EXPECT_EQ(player.Mode(), mediaRecording);
    Spin(100);
    PlayWithServerPlayer(Path("known.wav"));
    Spin(300);
    player.Stop();
    EXPECT_EQ(player.Mode(), mediaStopped);
    EXPECT_TRUE(player.Save()) << player.ErrorText();
    player.Close();
    EXPECT_TRUE(WaitFor([&] { return notifications == before + 1; })) << "the stopped recording reports its end";

    const auto recorded = ReadRecording(Path("rec.wav"));
    if (recorded == nullptr) return samples;
    EXPECT_EQ(recorded->MonoStereo, 2);
    EXPECT_EQ(recorded->SampleFreq, 44100);
    EXPECT_EQ(recorded->BytesPerSample, 2);
    if (recorded->MonoStereo != 2) return samples;
    for (std::int32_t i = 0; i < recorded->GetValues(); ++i) {
      samples.push_back(recorded->GetLeftWave()->data[i]);
      samples.push_back(recorded->GetRightWave()->data[i]);
    }
    return samples;
  });
  EXPECT_TRUE(listened.heard);
}

TEST_F(MediaPlayerTest, RecordsEightBitMonoWhenTheFileIsSo) {
  ScopedWaveMemory memory(20000000, 20000000);
  WriteWav(Path("known.wav"), 2, 44100, 2, TestSamples(11025, 2));
  WriteWav(Path("rec.wav"), 1, 11025, 1, {});
  player.SetFileName(Path("rec.wav"));
  ASSERT_TRUE(player.Open());
  ASSERT_TRUE(player.StartRecording()) << player.ErrorText();
  PlayWithServerPlayer(Path("known.wav"));
  Spin(200);
  ASSERT_TRUE(player.Save()) << player.ErrorText();  // stops the recording first
  player.Close();
  const auto recorded = ReadRecording(Path("rec.wav"));
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->MonoStereo, 1);
  EXPECT_EQ(recorded->SampleFreq, 11025);
  EXPECT_EQ(recorded->BytesPerSample, 1);
  std::int16_t max = 0, minAbs = 0, peak = 0;
  recorded->GetMaxMin(0, recorded->GetValues(), max, minAbs, peak);
  EXPECT_GT(peak, 5000);
}

// Other rates and sample widths are converted by the server: they play for their length and are heard.
TEST_F(MediaPlayerTest, OtherFormatsPlayForTheirLength) {
  struct Case {
    int channels, rate, bytes;
  };
  for (const Case& c : {Case{1, 11025, 1}, Case{2, 176128, 2}}) {
    SCOPED_TRACE(std::to_string(c.rate));
    const int frames = c.rate / 2;
    WriteWav(Path("other.wav"), c.channels, c.rate, c.bytes, TestSamples(frames, c.channels));
    MonitorRecorder monitor;
    monitor.Start();
    EXPECT_EQ(PlayToEnd(Path("other.wav")), static_cast<qint64>(frames) * c.channels * 2);
    // Counted frame by frame: a server that ran dry plays silence inside the sound, which makes it no longer.
    WaitFor([&] { return LoudFrames(monitor.SoFar()) >= 22050 - 2205; });
    const auto recording = monitor.Stop();
    EXPECT_NEAR(static_cast<double>(LoudFrames(recording)), 22050.0, 2205.0);
    EXPECT_GT(LoudnessOf(recording).peak, 5000);
    player.Close();
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(MediaPlayerTest, PauseLeavesAGapAndPlayGoesOnWhereItStopped) {
  const auto sound = TestSamples(44100, 2, 3);  // 1 s
  WriteWav(Path("play.wav"), 2, 44100, 2, sound);
  MonitorRecorder monitor;
  monitor.Start();
  player.SetFileName(Path("play.wav"));
  ASSERT_TRUE(player.Open());
  player.SetNotify(true);
  ASSERT_TRUE(player.Play());
  // Paused once it is heard, well before its end.
  ASSERT_TRUE(WaitFor([&] { return LoudnessOf(monitor.SoFar()).sounding > 0; }));
  player.Pause();
  EXPECT_EQ(player.Mode(), mediaPaused);
  EXPECT_TRUE(WaitFor([&] { return notifications == 1; })) << "the paused play reports that it was cut off";
  Spin(600);  // the pause: at least this long, however busy the machine
  player.SetNotify(true);
  ASSERT_TRUE(player.Play());
  EXPECT_EQ(player.Mode(), mediaPlaying);
  ASSERT_TRUE(WaitFor([&] { return notifications == 2; }));
  EXPECT_EQ(player.Mode(), mediaStopped);
  WaitFor([&] { return LoudnessOf(monitor.SoFar()).sounding >= sound.size(); });
  auto recording = monitor.Stop();
  // The longest silence inside the sound is the pause.
  auto first = std::find_if(recording.begin(), recording.end(), [](std::int16_t v) { return v != 0; });
  auto last = std::find_if(recording.rbegin(), recording.rend(), [](std::int16_t v) { return v != 0; }).base();
  ASSERT_LT(first, last);
  std::size_t longest = 0, run = 0;
  std::vector<std::int16_t> heard;
  for (auto i = first; i != last; ++i) {
    run = *i == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
    if (*i != 0) heard.push_back(*i);
  }
  EXPECT_GT(longest / 2, 44100u * 4 / 10);
  EXPECT_EQ(heard, sound) << "every sample is heard once, in order";
}

TEST_F(MediaPlayerTest, CommandsThatCutOffAPlayReportItsEndAfterwards) {
  WriteWav(Path("play.wav"), 2, 44100, 2, TestSamples(44100, 2));
  player.SetFileName(Path("play.wav"));
  ASSERT_TRUE(player.Open());
  player.SetNotify(true);
  ASSERT_TRUE(player.Play());
  player.Close();
  EXPECT_EQ(notifications, 0) << "reported later, never from inside the command";
  EXPECT_TRUE(WaitFor([&] { return notifications == 1; }));
  Spin(100);  // a second report would come in this moment, if ever (a slow machine only hides it)
  EXPECT_EQ(notifications, 1);
  // Without Notify nothing is reported.
  ASSERT_TRUE(player.Open());
  ASSERT_TRUE(player.Play());
  player.Stop();
  EXPECT_EQ(player.Mode(), mediaStopped);
  Spin(100);
  EXPECT_EQ(notifications, 1);
  player.Close();
}

TEST_F(MediaPlayerTest, AMidiNoteIsHeardAndItsEndArrivesByTicks) {
  WriteOneNoteMidi(Path("note.mid"));
  MonitorRecorder monitor;
  monitor.Start();
  // The synthesizer renders by the sink's clock: what it rendered tells where
  // the end came. The note is half a second, its release at most a second;
  // the synthesizer's own player goes on reporting that it plays for about
  // 2 s after the last note: an end by ticks comes well before that.
  const qint64 frames = PlayToEnd(Path("note.mid")) / 4;
  EXPECT_GE(frames, 44100 / 2) << "the whole note";
  EXPECT_LT(frames, 44100 / 2 + 44100 + 4096) << "the end came by ticks";
  WaitFor([&] { return SoundingFrames(monitor.SoFar()) > 44100u * 4 / 10; });
  const auto recording = monitor.Stop();
  const Loudness l = LoudnessOf(recording);
  EXPECT_GT(l.peak, 3000) << "heard, at a raised gain";
  EXPECT_GT(SoundingFrames(recording), 44100u * 4 / 10);
  EXPECT_TRUE(failures.empty());
  player.Close();
}

TEST_F(MediaPlayerTest, FilesThatCannotBePlayedFailWithAReason) {
  player.SetFileName(Path("missing.wav"));
  EXPECT_FALSE(player.Open());
  EXPECT_NE(player.ErrorText().find("missing.wav"), std::string::npos);
  EXPECT_EQ(player.Mode(), mediaNotReady);
  EXPECT_FALSE(player.Play());

  WriteWav(Path("fast.wav"), 1, 1000000, 2, TestSamples(1000, 1));
  player.SetFileName(Path("fast.wav"));
  ASSERT_TRUE(player.Open());
  EXPECT_FALSE(player.Play()) << "a rate no device takes";
  EXPECT_NE(player.ErrorText().find("1000000 Hz"), std::string::npos) << player.ErrorText();
  player.Close();

  WriteOneNoteMidi(Path("note.mid"));
  const std::string font = TMidiDevice::SoundFontFile();
  TMidiDevice::SetSoundFontFile(Path("none.sf2"));
  player.SetFileName(Path("note.mid"));
  EXPECT_FALSE(player.Open());
  EXPECT_NE(player.ErrorText().find("sound font"), std::string::npos) << player.ErrorText();
  TMidiDevice::SetSoundFontFile(font);
  EXPECT_TRUE(player.Open()) << player.ErrorText();
  player.Close();
}

}  // namespace
