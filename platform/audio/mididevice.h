// Plays a MIDI file through a General MIDI synthesizer that renders as the
// sink pulls, so the sink's clock drives the file's timing (a pause pauses
// the music). The music ends when the file's last event is reached and the
// notes have died away.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/playdevice.h"

class TMidiDevice : public TPlayDevice {
 public:
  static constexpr int sampleRate = 44100;  // stereo, 16 bits

  explicit TMidiDevice(std::function<qint64()> tailBytes, QObject* parent = nullptr);
  ~TMidiDevice() override;
  // Whether the sound font is there and the file is a MIDI file; false with the reason.
  static bool CanPlay(const std::string& fileName, std::string& errorText);
  // Loads the sound font and the file; false with the reason.
  bool OpenFile(const std::string& fileName, std::string& errorText);

  // The General MIDI sound font the program renders with (found when the
  // program was built); another can be set.
  static std::string SoundFontFile();
  static void SetSoundFontFile(const std::string& fileName);

 protected:
  qint64 ReadSound(char* data, qint64 maxSize) override;

 private:
  struct Synth;
  std::unique_ptr<Synth> synth;
};
