#include "frame/AudioPlayer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "document/Pref.h"
#include "foundation/guialg.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

bool IsFolder(const char* path) {
  struct stat st {};
  return path != nullptr && *path != '\0' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's runtime folder (private to the user), else the temporary folder.
std::string DefaultTempBase() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); IsFolder(runtime)) return runtime;
  if (const char* tmp = std::getenv("TMPDIR"); IsFolder(tmp)) return tmp;
  return "/tmp";
}

}  // namespace

TAudioPlayer::TAudioPlayer(TMediaPlayer* media, TAudioPlayerActions* playerActions, const TPref* preferences,
                           const std::string& tempBase)
    : mediaPlayer(media), actions(playerActions), pref(preferences) {
  // A folder of this player alone: nobody else can put or replace files in it.
  const std::string pattern = (tempBase.empty() ? DefaultTempBase() : tempBase) + "/brumaphon-XXXXXX";
  std::string folder = pattern;
  if (::mkdtemp(folder.data()) == nullptr) {
    TGuiAlg().DirectoryNotCreated(pattern);
    usable = 0;
  } else {
    tempFolder = folder;
    playFile = tempFolder + "/" + playFileName;
    recordFile = tempFolder + "/" + recordFileName;
    midiFile = tempFolder + "/" + midiFileName;
  }
  mediaPlayer->OnNotify = [this] { Notify(); };
  mediaPlayer->OnFailure = [this](const std::string& text) { Fail(text); };
}

TAudioPlayer::~TAudioPlayer() {
  mediaPlayer->OnNotify = nullptr;
  mediaPlayer->OnFailure = nullptr;
  mediaPlayer->Close();
  if (tempFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(tempFolder, ec);
}

bool TAudioPlayer::MayPlay(std::uint8_t kind) const {
  if (kind != audioPlayerPlayAutoNote) return true;
  const std::uint8_t rule = pref != nullptr && pref->prefMusic != nullptr ? pref->prefMusic->PlayNoteKind
                                                                         : static_cast<std::uint8_t>(PlayNoteIntPlayNote);
  switch (rule) {
    case PlayNoteNone:
      return false;
    case PlayNoteIntNever:
      return audioPlayerStatus != audioPlayerPlayAutoNote && audioPlayerStatus != audioPlayerPlayOther;
    case PlayNoteIntPlayNote:
      return audioPlayerStatus != audioPlayerPlayOther;
    default:
      return true;
  }
}

bool TAudioPlayer::PlaySound(const Sound& sound, bool maximal, std::uint8_t kind) {
  return PlayRange(sound, 0, sound.GetValues(), maximal, kind);
}

bool TAudioPlayer::PlayRange(const Sound& sound, std::int32_t begin, std::int32_t end, bool maximal,
                             std::uint8_t kind) {
  GUI_ASSERT(kind == audioPlayerPlayAutoNote || kind == audioPlayerPlayOther);
  // Without the folder nothing can be written to play (the actions are disabled; jobs and previews ask too).
  if (!usable) return false;
  if (!MayPlay(kind)) return false;
  // The media player is needed for the play. What it recorded goes to its
  // document only once the sound to play is written: the document then
  // replaces its sound, which may be the very sound given here.
  TRecording recorded = FinishRecording();
  audioPlayerStatus = kind;
  mediaPlayer->Close();
  const TActionId mark = maximal ? act_FilePlayMax : act_FilePlay;
  std::unique_ptr<Sound> copy;
  if (maximal) copy.reset(sound.NormalizeMax(begin, end));
  // Sound::SaveWave, but the file is played at once and thrown away: it need not reach the disk first.
  const bool written = (!maximal || copy != nullptr) &&
                       saveWaveFile(maximal ? *copy : sound, playFile, true, begin, end, TWaveFileFlush::none);
  copy.reset();
  // The sound given is not touched from here on.
  HandOver(std::move(recorded));
  if (!written) {
    // Nothing plays now: a refused preview must not be blamed on a play that is gone.
    audioPlayerStatus = audioPlayerNone;
    UncheckPlay();
    return false;
  }
  return OpenAndPlay(playFile, mark);
}

bool TAudioPlayer::PlayMidi() {
  if (!usable) return false;
  HandOver(FinishRecording());
  mediaPlayer->Close();
  return OpenAndPlay(midiFile, act_FilePlay);
}

bool TAudioPlayer::OpenAndPlay(const std::string& file, TActionId mark) {
  mediaPlayer->SetFileName(file);
  if (!mediaPlayer->Open()) {
    Fail(mediaPlayer->ErrorText());
    return false;
  }
  if (paused) {
    playPending = 1;
  } else {
    // A play that ran on reports its end later, unless it was paused (that was reported at the pause).
    const bool cutOff = (Checked(act_FilePlay) || Checked(act_FilePlayMax)) && !Checked(act_FilePause);
    if (!StartPlay()) return false;
    if (cutOff) ignoreNextNotify = 1;
    Check(act_FilePause, false);  // a paused play that was cut off is over
  }
  UncheckPlay();
  Check(mark, true);
  return true;
}

void TAudioPlayer::Stop() {
  playPending = 0;
  const bool recordWasPending = recordPending != 0;
  recordPending = 0;
  paused = Checked(act_FilePause) ? 1 : 0;
  audioPlayerStatus = audioPlayerNone;
  if (!Recording()) {
    ClosePlay();
    UncheckPlay();
    // A recording that waited for Pause never started: it is over too.
    if (recordWasPending) DropRecording();
    return;
  }
  HandOver(StopRecording());
}

void TAudioPlayer::EndRecording() { HandOver(FinishRecording()); }

TAudioPlayer::TRecording TAudioPlayer::StopRecording() {
  GUI_ASSERT(RecordUnitWave != nullptr);
  mediaPlayer->Stop();
  const bool saved = mediaPlayer->Save();
  const std::string saveError = saved ? std::string() : mediaPlayer->ErrorText();
  mediaPlayer->Close();
  TRecordTarget* target = RecordUnitWave;
  RecordUnitWave = nullptr;
  audioPlayerStatus = audioPlayerNone;
  // The Record mark goes whether the recording could be read back or not: nothing records any more.
  Check(act_FileRecord, false);
  if (!saved) {
    ShowSinkMessage(saveError, "FileError", TMessageIcon::information);
    return {};
  }
  Sound* sound = nullptr;
  std::string errorText;
  if (!readWaveFile(recordFile, sound, errorText)) {
    ShowSinkMessage("Cannot read the file: \"" + recordFile + "\", " + errorText, "File Error",
                TMessageIcon::information);
    return {};
  }
  TRecording recording;
  recording.target = target;
  recording.sound.reset(sound);
  return recording;
}

void TAudioPlayer::HandOver(TRecording recording) {
  if (recording.target == nullptr || recording.sound == nullptr) return;
  recording.target->TakeRecordedSound(recording.sound.release());
}

void TAudioPlayer::Pause() {
  if (playPending) {
    if (!StartPlay()) return;
    Check(act_FilePause, false);
    paused = 0;
    playPending = 0;
    return;
  }
  if (recordPending) {
    mediaPlayer->SetNotify(true);
    if (!mediaPlayer->StartRecording()) {
      Fail(mediaPlayer->ErrorText());
      return;
    }
    Check(act_FilePause, false);
    paused = 0;
    recordPending = 0;
    return;
  }
  const TMediaMode mode = mediaPlayer->Mode();
  if (mode == mediaPlaying || mode == mediaRecording || mode == mediaPaused) {
    if (Checked(act_FilePause)) {
      if (!StartPlay()) return;  // goes on where it stood
    } else {
      mediaPlayer->Pause();
      ignoreNextNotify = 1;
    }
    Check(act_FilePause, mediaPlayer->Mode() == mediaPaused);
  } else {
    // Pause before Play or Record: the next one waits for Pause.
    paused = paused ? 0 : 1;
    Check(act_FilePause, paused != 0);
  }
}

void TAudioPlayer::Notify() {
  const TMediaMode mode = mediaPlayer->Mode();
  if (ignoreNextNotify) {
    ignoreNextNotify = 0;
    return;
  }
  if (mode == mediaStopped || mode == mediaPlaying) {
    ClosePlay();
    actions->SetEnabled(act_FileStop, false);
    UncheckPlay();
    paused = 0;
    audioPlayerStatus = audioPlayerNone;
  }
}

void TAudioPlayer::Record(TRecordTarget* target) {
  if (Recording()) {
    Stop();
    return;
  }
  if (recordPending) DropRecording();
  mediaPlayer->Close();
  UncheckPlay();  // a play that ran is cut off
  const Sound* sound = target != nullptr ? target->GetRecordSound() : nullptr;
  if (!usable || sound == nullptr || sound->GetValues() > 0) return;
  // The recording takes the document's format from this file.
  if (!saveWaveFile(*sound, recordFile, true, 0, 0)) return;
  RecordUnitWave = target;
  mediaPlayer->SetFileName(recordFile);
  if (!mediaPlayer->Open()) {
    Fail(mediaPlayer->ErrorText());
    return;
  }
  audioPlayerStatus = audioPlayerRecord;
  if (paused) {
    recordPending = 1;
  } else {
    mediaPlayer->SetNotify(true);
    if (!mediaPlayer->StartRecording()) {
      Fail(mediaPlayer->ErrorText());
      return;
    }
  }
  Check(act_FileRecord, false);
  Check(act_FileRecord, true);
}

void TAudioPlayer::ForgetRecordTarget(TRecordTarget* target) {
  if (target == nullptr || target != RecordUnitWave) return;
  if (Recording() || recordPending) {
    mediaPlayer->Close();  // what was recorded is dropped with the document
    audioPlayerStatus = audioPlayerNone;
  }
  DropRecording();
}

void TAudioPlayer::ClosePlay() {
  mediaPlayer->Close();
  // The played file is not needed any more. Letting it go now, rather than
  // when the next play replaces it, keeps the release of a long sound's file
  // out of the time until the next play is heard.
  std::remove(playFile.c_str());
}

void TAudioPlayer::UncheckPlay() {
  Check(act_FilePlayMax, false);
  Check(act_FilePlay, false);
}

bool TAudioPlayer::StartPlay() {
  mediaPlayer->SetNotify(true);
  if (mediaPlayer->Play()) return true;
  Fail(mediaPlayer->ErrorText());
  return false;
}

void TAudioPlayer::Fail(const std::string& text) {
  ShowSinkMessage(text, "Error", TMessageIcon::error);
  mediaPlayer->Close();
  for (TActionId a : {act_FilePlay, act_FilePlayMax, act_FileRecord, act_FilePause}) Check(a, false);
  paused = 0;
  playPending = 0;
  recordPending = 0;
  ignoreNextNotify = 0;
  RecordUnitWave = nullptr;
  audioPlayerStatus = audioPlayerNone;
}

void TAudioPlayer::DropRecording() {
  recordPending = 0;
  RecordUnitWave = nullptr;
  if (audioPlayerStatus == audioPlayerRecord) audioPlayerStatus = audioPlayerNone;
  Check(act_FileRecord, false);
}

TAudioPlayer::TRecording TAudioPlayer::FinishRecording() {
  if (Recording()) return StopRecording();
  if (recordPending) {
    mediaPlayer->Close();
    DropRecording();
  }
  return {};
}

bool TAudioPlayer::Recording() const {
  const TMediaMode mode = mediaPlayer->Mode();
  return RecordUnitWave != nullptr && !recordPending && (mode == mediaRecording || mode == mediaPaused);
}
