// TMuzSoundPart: a sound being assembled from rendered notes on a time axis
// in seconds from the start of the music. One-players add each note's sound
// at the note's time; the music-to-sound job keeps one per staff or note
// group whose sound goes through a music processor and merges them at the end.
#pragma once

#include <cstdint>

#include "document/Pref.h"  // TAddToSilKind: AddToSilCut leaves out what falls outside, AddToSilFit grows
#include "factory/runtime/FactoryPlayers.h"

class Sound;
class TSountorySound;

// What every sound part of one music-to-sound job is made with: the music's
// output format, the mode of the preferences and the window of the music.
struct TMuzSoundPartFormat {
  std::int16_t Channels = 1;
  std::int32_t SampleFreq = 22050;
  std::int16_t BytesPerSample = 2;
  std::uint8_t Mode = AddToSilCut;
  double Start = 0.0;
  double MinimumStart = 0.0;
  double MaximumEnd = 0.0;
};

// A music processor factory works on the part through TMusicProcessorPart.
class TMuzSoundPart final : public TMusicProcessorPart {
 public:
  // A silent sound of the format (mono for 1 channel, stereo otherwise) of
  // trunc((maximumEnd - minimumStart) * sampleFreq) + 1 samples, on a new handle.
  TMuzSoundPart(std::int16_t channels, std::int32_t sampleFreq, std::int16_t bytesPerSample, std::uint8_t mode,
                double start, double minimumStart, double maximumEnd);
  explicit TMuzSoundPart(const TMuzSoundPartFormat& format)
      : TMuzSoundPart(format.Channels, format.SampleFreq, format.BytesPerSample, format.Mode, format.Start,
                      format.MinimumStart, format.MaximumEnd) {}
  ~TMuzSoundPart();
  TMuzSoundPart(const TMuzSoundPart&) = delete;
  TMuzSoundPart& operator=(const TMuzSoundPart&) = delete;

  TSountorySound* GetSound() const override { return SoundHandle; }
  // Deletes the old handle and keeps this one.
  void SetSound(TSountorySound* handle) override;

  // Adds the sound, times the factor, at time (seconds of the music); the
  // sound is converted to the part's frequency and channels first. Always true.
  bool AddSound(const Sound* sound, double time, double volumeFactor);
  // Adds the other part's sound at its own start with factor 1.0.
  void Merge(const TMuzSoundPart& other);
  // After a music processor replaced the sound: it begins that much earlier.
  void ShiftStart(double seconds) override;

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
