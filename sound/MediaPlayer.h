// The media player that the audio player drives: it opens one WAV file (to
// play it, or to record into it in its format) or one MIDI file, and reports
// the end of a play or recording started with Notify on. The window side
// implements it over the system's sound devices; tests install a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The modes the player reports.
enum TMediaMode : std::uint8_t {
  mediaNotReady = 0,  // no file open
  mediaStopped = 1,   // a play or recording has ended or was stopped
  mediaPlaying = 2,
  mediaRecording = 3,
  mediaSeeking = 4,
  mediaPaused = 5,
  mediaOpen = 6,  // a file is open and nothing has started yet
};

class TMediaPlayer {
 public:
  virtual ~TMediaPlayer() = default;

  virtual TMediaMode Mode() const = 0;
  // The file that Open opens and Save writes.
  virtual void SetFileName(const std::string& fileName) = 0;
  // For the next Play or StartRecording only: its end is reported through
  // OnNotify, on the main thread and never from inside a command. A play ends
  // once its last sample has been heard; a play or recording also ends when
  // Pause, Stop, Close or another Play cuts it off.
  virtual void SetNotify(bool notify) = 0;

  // Opens the file (mode open); false with ErrorText when it cannot be played or recorded into.
  virtual bool Open() = 0;
  // Stops what runs and forgets the file and anything recorded but not saved (mode not ready).
  virtual void Close() = 0;
  // Plays the open file from where it stands, or resumes what was paused.
  virtual bool Play() = 0;
  // Records from the default input in the open file's format (channels, rate, 8 or 16 bits).
  virtual bool StartRecording() = 0;
  // Ends a play or recording (mode stopped); the recorded sound is kept for Save.
  virtual void Stop() = 0;
  // Pauses a play or recording, resumes a paused one; else nothing.
  virtual void Pause() = 0;
  // Writes what was recorded to the file; it replaces the file only when complete.
  virtual bool Save() = 0;
  // The reason of the last failed command.
  virtual const std::string& ErrorText() const = 0;

  // The end of a command started with Notify on.
  std::function<void()> OnNotify;
  // A device failed while playing or recording (the player is stopped).
  std::function<void(const std::string& text)> OnFailure;
};
