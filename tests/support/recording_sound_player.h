// For tests: the program's audio player replaced, while it lives, by one that
// records how many samples each sound it is asked to play has.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/SoundPlay.h"
#include "sound/sound.h"

class RecordingSoundPlayer : public TSoundPlayer {
 public:
  RecordingSoundPlayer() : previous(SetSoundPlayer(this)) {}
  ~RecordingSoundPlayer() override { SetSoundPlayer(previous); }
  RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
  RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

  bool PlaySound(const Sound& sound, bool, std::uint8_t) override {
    played.push_back(sound.GetValues());
    return true;
  }

  std::vector<int> played;

 private:
  TSoundPlayer* previous;
};
