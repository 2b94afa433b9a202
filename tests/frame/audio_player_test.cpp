// The audio player's state machine on a fake media player: sequences of
// commands and media events with the check marks, status and media mode they
// leave, the note-preview rule, the files it writes and reads, and failures.
#include "frame/AudioPlayer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "document/Pref.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/support/fake_media_player.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sound_samples.h"
#include "tests/support/wave_memory.h"
#include "tests/support/sound_samples.h"

namespace {

class FakeActions : public TAudioPlayerActions {
 public:
  bool IsChecked(TActionId a) const override { return checked.count(a) != 0 && checked.at(a); }
  void SetChecked(TActionId a, bool c) override { checked[a] = c; }
  void SetEnabled(TActionId a, bool e) override { enabled[a] = e; }
  std::map<TActionId, bool> checked, enabled;
};

Sound* MonoOf(const std::vector<std::int16_t>& samples, std::int32_t freq = 8000, std::int16_t bytes = 2) {
  Wave* w = NewWave(static_cast<std::int32_t>(samples.size()));
  for (std::size_t i = 0; i < samples.size(); ++i) w->data[i] = samples[i];
  return new MonoSound(w, freq, bytes);
}

std::unique_ptr<Sound> ReadFile(const std::string& path) {
  Sound* s = nullptr;
  std::string error;
  EXPECT_TRUE(readWaveFile(path, s, error)) << error;
  return std::unique_ptr<Sound>(s);
}

// An empty wave document to record into.
class FakeTarget : public TRecordTarget {
 public:
  explicit FakeTarget(Sound* s) : sound(s) {}
  const Sound* GetRecordSound() const override { return sound.get(); }
  void TakeRecordedSound(Sound* s) override {
    sound.reset(s);
    ++taken;
  }
  std::unique_ptr<Sound> sound;
  int taken = 0;
};

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "audioplayer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base = pattern;
    player = std::make_unique<TAudioPlayer>(&media, &actions, &pref, base);
  }
  void TearDown() override {
    player.reset();
    std::filesystem::remove_all(base);
  }

  // The marks: P play, M play maximal, W pause, R record.
  std::string Marks() const {
    std::string m;
    if (actions.IsChecked(act_FilePlay)) m += 'P';
    if (actions.IsChecked(act_FilePlayMax)) m += 'M';
    if (actions.IsChecked(act_FilePause)) m += 'W';
    if (actions.IsChecked(act_FileRecord)) m += 'R';
    return m;
  }
  // p play, m play maximal, n note preview, i MIDI, w pause, s stop, r record,
  // e the media player reaches the end, d its notifications arrive.
  void Run(const std::string& steps) {
    for (char c : steps) {
      switch (c) {
        case 'p': player->PlaySound(*wave, false, audioPlayerPlayOther); break;
        case 'm': player->PlaySound(*wave, true, audioPlayerPlayOther); break;
        case 'n': player->PlaySound(*wave, false, audioPlayerPlayAutoNote); break;
        case 'i': player->PlayMidi(); break;
        case 'w': player->Pause(); break;
        case 's': player->Stop(); break;
        case 'r': player->Record(&target); break;
        case 'e': media.End(); break;
        case 'd': media.Deliver(); break;
        default: FAIL() << c;
      }
    }
  }

  ScopedWaveMemory memory{20000000, 20000000};
  RecordingSink sink;
  TPref pref;
  FakeMediaPlayer media;
  FakeActions actions;
  std::string base;
  std::unique_ptr<TAudioPlayer> player;
  std::unique_ptr<Sound> wave{MonoOf({100, -200, 300, -400, 500, -600, 700, -800})};
  FakeTarget target{MonoOf({}, 11025, 1)};
};

TEST_F(AudioPlayerTest, SequencesLeaveTheirMarksStatusAndMode) {
  struct Case {
    const char* steps;
    const char* marks;
    int status;
    TMediaMode mode;
  } cases[] = {
      {"p", "P", 3, mediaPlaying},
      {"pded", "", 0, mediaNotReady},  // the end closes the player
      {"m", "M", 3, mediaPlaying},
      {"pm", "M", 3, mediaPlaying},
      // Pause before Play arms the wait; Pause then starts the play.
      {"w", "W", 0, mediaNotReady},
      {"ww", "", 0, mediaNotReady},
      {"wp", "PW", 3, mediaOpen},
      {"wpw", "P", 3, mediaPlaying},
      {"wpwed", "", 0, mediaNotReady},
      // Pause during a play, and again to go on; the cut-off notification is swallowed.
      {"pw", "PW", 3, mediaPaused},
      {"pwd", "PW", 3, mediaPaused},
      {"pwdw", "P", 3, mediaPlaying},
      {"pwdwed", "", 0, mediaNotReady},
      // Play over a play: the first one's end does not end the second.
      {"pp", "P", 3, mediaPlaying},
      {"ppd", "P", 3, mediaPlaying},
      {"ppded", "", 0, mediaNotReady},
      // Play over a paused play: the new play is not paused, and its end is reported.
      {"pwdp", "P", 3, mediaPlaying},
      {"pwdpd", "P", 3, mediaPlaying},
      {"pwdped", "", 0, mediaNotReady},
      {"ps", "", 0, mediaNotReady},
      {"psd", "", 0, mediaNotReady},
      // Stop on a paused play keeps Pause armed for the next one.
      {"pwds", "W", 0, mediaNotReady},
      {"pwdsp", "PW", 3, mediaOpen},
      // Record toggles.
      {"r", "R", 1, mediaRecording},
      {"rr", "", 0, mediaNotReady},
      {"rrd", "", 0, mediaNotReady},
      {"wr", "WR", 1, mediaOpen},
      {"wrw", "R", 1, mediaRecording},
      {"wrws", "", 0, mediaNotReady},
      // A recording that waited for Pause and is stopped is over.
      {"wrs", "W", 0, mediaNotReady},
      // A play while recording keeps the recording; Record cuts off a play.
      {"rp", "P", 3, mediaPlaying},
      {"pr", "R", 1, mediaRecording},
      // Note previews: a wave that plays is not cut off (PlayNoteIntPlayNote); a preview cuts off a preview.
      {"pn", "P", 3, mediaPlaying},
      {"n", "P", 2, mediaPlaying},
      {"nn", "P", 2, mediaPlaying},
      {"nnded", "", 0, mediaNotReady},
      {"np", "P", 3, mediaPlaying},
      // MIDI neither asks nor sets the status.
      {"i", "P", 0, mediaPlaying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    TearDown();
    actions.checked.clear();
    media = FakeMediaPlayer();
    target.sound.reset(MonoOf({}, 11025, 1));
    SetUp();
    Run(c.steps);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(player->GetStatus(), c.status);
    EXPECT_EQ(media.Mode(), c.mode);
    EXPECT_EQ(player->RecordWaitsForPause(), std::string(c.steps) == "wr");
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(AudioPlayerTest, NotePreviewsFollowPlayNoteKind) {
  // PlayNoteKind x what the player is busy with (none, recording, preview, other play).
  const char* busy[] = {"", "r", "n", "p"};
  const bool mayPlay[4][4] = {
      {false, false, false, false},  // PlayNoteNone
      {true, true, false, false},    // PlayNoteIntNever
      {true, true, true, false},     // PlayNoteIntPlayNote
      {true, true, true, true},      // PlayNoteAlways
  };
  for (int kind = 0; kind < 4; ++kind) {
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(std::to_string(kind) + " while " + busy[b]);
      pref.prefMusic->PlayNoteKind = PlayNoteAlways;
      player->Stop();
      Run(busy[b]);
      pref.prefMusic->PlayNoteKind = static_cast<std::uint8_t>(kind);
      EXPECT_EQ(player->MayPlay(audioPlayerPlayAutoNote), mayPlay[kind][b]);
      EXPECT_TRUE(player->MayPlay(audioPlayerPlayOther));
    }
  }
  // Refused, the playing wave goes on and nothing is written.
  player->Stop();
  pref.prefMusic->PlayNoteKind = PlayNoteIntNever;
  Run("p");
  const auto logged = media.log.size();
  EXPECT_FALSE(player->PlaySound(*wave, false, audioPlayerPlayAutoNote));
  EXPECT_EQ(media.log.size(), logged);
  EXPECT_EQ(media.Mode(), mediaPlaying);
  EXPECT_EQ(player->GetStatus(), audioPlayerPlayOther);
}

TEST_F(AudioPlayerTest, APlayWritesTheRangeToThePlayFileAndPlaysThat) {
  ASSERT_TRUE(player->PlayRange(*wave, 2, 6, false, audioPlayerPlayOther));
  EXPECT_EQ(media.fileName, player->GetPlayFile());
  EXPECT_EQ(player->GetPlayFile(), player->GetTempFolder() + "/bqtempplaywave.wav");
  EXPECT_EQ(MonoSamples(*ReadFile(player->GetPlayFile())), (std::vector<std::int16_t>{300, -400, 500, -600}));
  // Maximal: only the selection, at full level.
  ASSERT_TRUE(player->PlayRange(*wave, 1, 3, true, audioPlayerPlayOther));
  auto played = ReadFile(player->GetPlayFile());
  const auto samples = MonoSamples(*played);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(std::max(std::abs(samples[0]), std::abs(samples[1])), 32767);
  EXPECT_NEAR(samples[0] * 3.0 / 2.0, -samples[1], 2.0);
  EXPECT_EQ(played->SampleFreq, 8000);
  EXPECT_EQ((std::vector<std::string>{"Open " + player->GetPlayFile(), "Play", "Close"}),
            std::vector<std::string>(media.log.begin(), media.log.begin() + 3));
}

TEST_F(AudioPlayerTest, TheTemporaryFolderIsPrivateAndGoesWithThePlayer) {
  const std::string folder = player->GetTempFolder();
  ASSERT_EQ(folder.rfind(base + "/brumaphon-", 0), 0u) << folder;
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  Run("p");
  EXPECT_TRUE(std::filesystem::exists(player->GetPlayFile()));
  Run("ed");
  EXPECT_FALSE(std::filesystem::exists(player->GetPlayFile())) << "a play that ended leaves no file";
  Run("p");
  EXPECT_EQ(player->GetMidiFile(), folder + "/bqtempplaymidi.mid");
  player.reset();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(media.Mode(), mediaNotReady);
}

TEST_F(AudioPlayerTest, WithoutItsFolderThePlayerIsNotUsable) {
  player.reset();
  player = std::make_unique<TAudioPlayer>(&media, &actions, &pref, base + "/missing");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text,
            "Could not create directory \"" + base + "/missing/brumaphon-XXXXXX\". Play and Record disabled");
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::warning);
  EXPECT_FALSE(player->IsUsable());
  EXPECT_FALSE(wave->Play(false, audioPlayerPlayOther));  // no player installed: the sound core answers
  EXPECT_FALSE(player->PlaySound(*wave, false, audioPlayerPlayOther));
  Run("r");
  EXPECT_EQ(Marks(), "");
  EXPECT_TRUE(media.log.empty() || media.log.back() != "StartRecording");
  EXPECT_EQ(sink.messages().size(), 1u);
}

TEST_F(AudioPlayerTest, ARecordingFillsTheEmptyWaveInItsFormat) {
  std::unique_ptr<Sound> recorded(MonoOf({256, -512, 1024}, 11025, 1));
  media.recorded = recorded.get();
  Run("r");
  EXPECT_EQ(media.fileName, player->GetRecordFile());
  // The record file was made from the document's empty sound before it was opened.
  TWaveFileLayout layout;
  std::string error;
  ASSERT_TRUE(readWaveFileLayout(player->GetRecordFile(), layout, error));
  EXPECT_EQ(layout.channels, 1);
  EXPECT_EQ(layout.sampleFreq, 11025);
  EXPECT_EQ(layout.bytesPerSample, 1);
  EXPECT_EQ(target.taken, 0);
  Run("r");
  ASSERT_EQ(target.taken, 1);
  EXPECT_EQ(MonoSamples(*target.sound), (std::vector<std::int16_t>{256, -512, 1024}));
  EXPECT_EQ(target.sound->BytesPerSample, 1);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ((std::vector<std::string>{"StartRecording", "Stop", "Save", "Close"}),
            std::vector<std::string>(media.log.end() - 4, media.log.end()));
  EXPECT_TRUE(sink.messages().empty());
}

// A play of the very sound that the recording's end replaces: the document
// takes what was recorded only after the play file is written.
TEST_F(AudioPlayerTest, APlayOfTheRecordedWavesOwnSoundEndsTheRecordingAfterTheWrite) {
  std::unique_ptr<Sound> recorded(MonoOf({256, -512, 1024}, 11025, 1));
  media.recorded = recorded.get();
  for (const bool maximal : {false, true}) {
    SCOPED_TRACE(maximal);
    target.sound.reset(MonoOf({}, 11025, 1));
    target.taken = 0;
    Run("r");
    // Something the document got meanwhile, as a command would give it.
    target.sound.reset(MonoOf({-2560, 1280}, 11025, 1));
    ASSERT_TRUE(player->PlayRange(*target.sound, 0, 2, maximal, audioPlayerPlayOther));
    const std::vector<std::int16_t> played = MonoSamples(*ReadFile(player->GetPlayFile()));
    ASSERT_EQ(played.size(), 2u);
    // 8-bit samples: within one step of 256.
    EXPECT_NEAR(played[0], maximal ? -32767 : -2560, 256);
    EXPECT_NEAR(played[1], maximal ? 16383 : 1280, 256);
    ASSERT_EQ(target.taken, 1);
    EXPECT_EQ(MonoSamples(*target.sound), (std::vector<std::int16_t>{256, -512, 1024}));
    EXPECT_EQ(Marks(), maximal ? "M" : "P");
  }
  // EndRecording alone: the document takes it at once; without a recording nothing happens.
  target.sound.reset(MonoOf({}, 11025, 1));
  Run("r");
  player->EndRecording();
  EXPECT_EQ(target.taken, 2);
  EXPECT_EQ(Marks(), "");
  player->EndRecording();
  EXPECT_EQ(target.taken, 2);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(AudioPlayerTest, RecordOnAWaveWithSamplesDoesNothing) {
  FakeTarget full(MonoOf({1, 2, 3}));
  player->Record(&full);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(media.Mode(), mediaNotReady);
  EXPECT_EQ(player->GetStatus(), 0);
  EXPECT_FALSE(std::filesystem::exists(player->GetRecordFile()));
  EXPECT_EQ(full.taken, 0);
}

TEST_F(AudioPlayerTest, ARecordingThatCannotBeReadBackLeavesTheWaveEmpty) {
  media.badRecording = true;
  Run("rr");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot read the file: \"" + player->GetRecordFile() + "\", \"RIFF\" not found.");
  EXPECT_EQ(sink.messages()[0].caption, "File Error");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(Marks(), "") << "Record is unchecked in both cases";
  EXPECT_EQ(target.taken, 0);
  EXPECT_EQ(target.sound->GetValues(), 0);
}

TEST_F(AudioPlayerTest, ClosingTheRecordedWaveDropsTheRecording) {
  std::unique_ptr<Sound> recorded(MonoOf({1, 2}, 11025, 1));
  media.recorded = recorded.get();
  Run("r");
  player->ForgetRecordTarget(&target);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(media.Mode(), mediaNotReady);
  EXPECT_EQ(player->GetStatus(), 0);
  Run("sd");
  EXPECT_EQ(target.taken, 0);
  EXPECT_EQ(std::count(media.log.begin(), media.log.end(), "Save"), 0);
}

TEST_F(AudioPlayerTest, AFailedWriteOfThePlayFilePlaysNothing) {
  pref.prefMusic->PlayNoteKind = PlayNoteIntNever;
  Run("p");
  // The play file's name taken by a folder: the writer cannot put the file there.
  std::filesystem::remove(player->GetPlayFile());
  std::filesystem::create_directory(player->GetPlayFile());
  EXPECT_FALSE(player->PlaySound(*wave, false, audioPlayerPlayOther));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(player->GetStatus(), 0);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(media.Mode(), mediaNotReady);
  EXPECT_TRUE(player->MayPlay(audioPlayerPlayAutoNote)) << "previews are not refused for a play that is gone";
}

TEST_F(AudioPlayerTest, AMediaFailureShowsOneBoxAndClearsTheMarks) {
  struct Case {
    const char* steps;
    bool FakeMediaPlayer::*fail;
  } cases[] = {{"p", &FakeMediaPlayer::failPlay},
               {"wpw", &FakeMediaPlayer::failPlay},
               {"r", &FakeMediaPlayer::failRecord},
               {"p", &FakeMediaPlayer::failOpen},
               {"i", &FakeMediaPlayer::failOpen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    sink.clear();
    player->Stop();
    actions.checked.clear();
    media.*(c.fail) = true;
    Run(c.steps);
    media.*(c.fail) = false;
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Error");
    EXPECT_EQ(sink.messages()[0].text, media.ErrorText());
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(player->GetStatus(), 0);
    EXPECT_EQ(media.Mode(), mediaNotReady);
  }
  // A device that gives out while playing.
  sink.clear();
  Run("p");
  media.OnFailure("The sound output failed.");
  EXPECT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(media.Mode(), mediaNotReady);
}

}  // namespace
