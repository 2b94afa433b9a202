// How a sound reaches the audio player: Sound::Play hands the sound to the
// player that the main window installs at start-up (tests install a fake).
#pragma once

#include <cstdint>

class Sound;

// What the audio player is busy with; a play passes one of the two play kinds.
enum TAudioPlayerStatus : std::uint8_t {
  audioPlayerNone = 0,
  audioPlayerRecord = 1,
  audioPlayerPlayAutoNote = 2,  // a note preview plays
  audioPlayerPlayOther = 3,     // anything else plays
};

class TSoundPlayer {
 public:
  virtual ~TSoundPlayer() = default;
  // Plays [0, sound.GetValues()) of the sound (a copy at full level when
  // maximal is set); returns whether it plays.
  virtual bool PlaySound(const Sound& sound, bool maximal, std::uint8_t playKind) = 0;
};

// Installs the player; returns the previous one. Without a player nothing plays.
TSoundPlayer* SetSoundPlayer(TSoundPlayer* player);
TSoundPlayer* GetSoundPlayer();
