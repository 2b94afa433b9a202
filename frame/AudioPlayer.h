// The program's one audio player: it plays a sound by writing it to a
// temporary WAV file that the media player plays, records into a temporary
// WAV file that it reads back into an empty wave document, and owns the check
// marks of Play, Play Maximal, Pause and Record. Note previews ask it whether
// they may play. Its temporary files sit in a private folder made when it is
// created and removed with it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/ActionIds.h"
#include "sound/MediaPlayer.h"
#include "sound/SoundPlay.h"

class Sound;
class TPref;

// The player's actions as it sees them: check marks, and Stop's enabled state.
class TAudioPlayerActions {
 public:
  virtual ~TAudioPlayerActions() = default;
  virtual bool IsChecked(TActionId action) const = 0;
  virtual void SetChecked(TActionId action, bool checked) = 0;
  virtual void SetEnabled(TActionId action, bool enabled) = 0;
};

// The wave document that a recording fills (the wave document with its window).
class TRecordTarget {
 public:
  virtual ~TRecordTarget() = default;
  // The document's sound: only one without samples is recorded into, and in its format.
  virtual const Sound* GetRecordSound() const = 0;
  // Takes over the recorded sound as the document's sound, refreshes the
  // window's views and marks the document changed.
  virtual void TakeRecordedSound(Sound* sound) = 0;
};

class TAudioPlayer : public TSoundPlayer {
 public:
  // The names of the temporary files inside the private folder.
  static constexpr const char* playFileName = "bqtempplaywave.wav";
  static constexpr const char* recordFileName = "bqtemprecwave.wav";
  static constexpr const char* midiFileName = "bqtempplaymidi.mid";

  // The private folder is made under tempBase; an empty tempBase takes the
  // user's runtime folder, else the system's temporary folder. The player
  // receives the media player's notifications and failures.
  TAudioPlayer(TMediaPlayer* mediaPlayer, TAudioPlayerActions* actions, const TPref* pref,
               const std::string& tempBase = std::string());
  // Stops what plays or records (an unsaved recording is dropped) and removes the folder.
  ~TAudioPlayer() override;
  TAudioPlayer(const TAudioPlayer&) = delete;
  TAudioPlayer& operator=(const TAudioPlayer&) = delete;

  // Whether a play of this kind may start now (a note preview follows PlayNoteKind).
  bool MayPlay(std::uint8_t kind) const;
  // Plays [0, GetValues()) of the sound.
  bool PlaySound(const Sound& sound, bool maximal, std::uint8_t kind) override;
  // Plays samples [begin, end): a copy at full level when maximal. A
  // recording that runs ends, but its document takes what was recorded only
  // after the sound given has been written: the sound stays whole meanwhile.
  bool PlayRange(const Sound& sound, std::int32_t begin, std::int32_t end, bool maximal, std::uint8_t kind);
  // A recording that runs ends and its document takes what was recorded; one
  // that waits for Pause is dropped. A play of a document's sound calls this
  // first and asks the document for its sound afterwards.
  void EndRecording();
  // Plays the temporary MIDI file.
  bool PlayMidi();
  void Stop();
  void Pause();
  // The media player reports the end of a play or recording.
  void Notify();
  // Starts recording into the target's empty wave, or stops a running recording.
  void Record(TRecordTarget* target);
  // The target's document is going away: a recording into it stops and is dropped.
  void ForgetRecordTarget(TRecordTarget* target);

  bool IsUsable() const { return usable != 0; }
  // A recording was opened while paused and waits for Pause to start.
  bool RecordWaitsForPause() const { return recordPending != 0; }
  std::uint8_t GetStatus() const { return audioPlayerStatus; }
  const std::string& GetTempFolder() const { return tempFolder; }
  const std::string& GetPlayFile() const { return playFile; }
  const std::string& GetRecordFile() const { return recordFile; }
  const std::string& GetMidiFile() const { return midiFile; }

 private:
  bool Checked(TActionId a) const { return actions->IsChecked(a); }
  void Check(TActionId a, bool checked) { actions->SetChecked(a, checked); }
  void UncheckPlay();
  // Closes the media player after a play and removes the play file.
  void ClosePlay();
  // Opens the file and plays it, or lets it wait for Pause; marks the action.
  bool OpenAndPlay(const std::string& file, TActionId mark);
  // Starts the open file's play with Notify on; after a failure everything is reset.
  bool StartPlay();
  // A media command failed or a device gave out: one box, nothing plays or records, no marks.
  void Fail(const std::string& text);
  // Ends a recording that has not started: nothing was recorded.
  void DropRecording();
  // What a recording left: read back, not yet taken by its document.
  struct TRecording {
    TRecordTarget* target = nullptr;
    std::unique_ptr<Sound> sound;
  };
  // A play is about to take the media player from a recording: what was
  // recorded is read back for its document (one waiting for Pause is dropped).
  TRecording FinishRecording();
  // Stops and saves the running recording and reads it back; a failure shows its box.
  TRecording StopRecording();
  // The document takes what was recorded (nothing without a sound or document).
  static void HandOver(TRecording recording);
  // A recording runs (or was paused): the media player holds what it recorded.
  bool Recording() const;

  TMediaPlayer* mediaPlayer;
  TAudioPlayerActions* actions;
  const TPref* pref;
  std::string tempFolder;
  std::string playFile;
  std::string recordFile;
  std::string midiFile;
  std::uint8_t paused = 0;
  std::uint8_t usable = 1;
  std::uint8_t playPending = 0;
  std::uint8_t recordPending = 0;
  std::uint8_t ignoreNextNotify = 0;
  TRecordTarget* RecordUnitWave = nullptr;
  std::uint8_t audioPlayerStatus = audioPlayerNone;
};
