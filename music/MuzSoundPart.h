// TMuzSoundPart: a sound being assembled from rendered notes on a time axis
// in seconds from the start of the music. One-players add each note's sound
// at the note's time; the music-to-sound job keeps one per staff or note
// group whose sound goes through a music processor and merges them at the end.
#pragma once

#include <cstdint>

class Sound;
class TSountorySound;

enum TAddToSilKind : std::uint8_t {
  AddToSilCut = 0,  // what falls outside the sound is left out; the length stays
  AddToSilFit = 1,  // the sound grows so that whatever is added fits
};

class TMuzSoundPart {
 public:
  // A silent sound of the format (mono for 1 channel, stereo otherwise) of
  // trunc((maximumEnd - minimumStart) * sampleFreq) + 1 samples, on a new handle.
  TMuzSoundPart(std::int16_t channels, std::int32_t sampleFreq, std::int16_t bytesPerSample, std::uint8_t mode,
                double start, double minimumStart, double maximumEnd);
  ~TMuzSoundPart();
  TMuzSoundPart(const TMuzSoundPart&) = delete;
  TMuzSoundPart& operator=(const TMuzSoundPart&) = delete;

  TSountorySound* GetSound() const { return SoundHandle; }
  // Deletes the old handle and keeps this one.
  void SetSound(TSountorySound* handle);

  // Adds the sound, times the factor, at time (seconds of the music); the
  // sound is converted to the part's frequency and channels first. Always true.
  bool AddSound(const Sound* sound, double time, double volumeFactor);
  // Adds the other part's sound at its own start with factor 1.0.
  void Merge(const TMuzSoundPart& other);
  // After a music processor replaced the sound: it begins that much earlier.
  void ShiftStart(double seconds);

  std::uint8_t GetMode() const { return Mode; }
  double GetStart() const { return Start; }
  double GetMinimumStart() const { return MinimumStart; }
  double GetMaximumEnd() const { return MaximumEnd; }

 private:
  // The part's own sound for changing in place (null without one).
  Sound* EditSound();
  // Adds sound at offset seconds from the part's start, as the mode says.
  void AddAt(const Sound* sound, double offset, double factor, double time);
  void Cover(double from, double to);

  TSountorySound* SoundHandle = nullptr;
  std::uint8_t Mode;
  double Start;
  double MinimumStart;
  double MaximumEnd;
};
