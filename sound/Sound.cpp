/*
 * Gives callers their own copies of a sound's waves, and passes saving and playing on. A copy
 * method asks a getter for the wave, and OwnedCopy duplicates it unless it was made for the call.
 * Frequency 0 skips the AtFreq getters.
 */
#include "sound/sound.h"

#include "foundation/Fundamenteel/installed.h"
#include "sound/SoundPlay.h"
#include "sound/WaveFile.h"

namespace {
constinit TInstalled<TSoundPlayer> installedPlayer;

// A new wave that the caller owns: a new getter result as it is, the sound's
// own wave copied.
Wave* OwnedCopy(Wave* w, bool isNew) {
  // Null passes through, so the copy methods can return null.
  if (isNew || w == nullptr) return w;
  return new Wave(*w);
}
}  // namespace

TSoundPlayer* SetSoundPlayer(TSoundPlayer* player) { return installedPlayer.Install(player); }
TSoundPlayer* GetSoundPlayer() { return installedPlayer.Installed(); }

Sound::Sound(std::int32_t sampleFreq, std::int16_t bytesPerSample)
    : SampleFreq(sampleFreq), BytesPerSample(bytesPerSample) {}

Sound::~Sound() = default;

void Sound::Check() {}

Wave* Sound::CopyWaveMono(std::int32_t freq) const {
  bool isNew = false;
  Wave* w = freq == 0 ? GetMonoWave(isNew) : GetMonoWaveAtFreq(freq, isNew);
  return OwnedCopy(w, isNew);
}

Wave* Sound::CopyWaveLeft(std::int32_t freq) const {
  // GetLeftWave reports no flag, so isNew stays false and the sound's own wave gets copied.
  bool isNew = false;
  Wave* w = freq == 0 ? GetLeftWave() : GetLeftWaveAtFreq(freq, isNew);
  return OwnedCopy(w, isNew);
}

Wave* Sound::CopyWaveRight(std::int32_t freq) const {
  bool isNew = false;
  Wave* w = freq == 0 ? GetRightWave() : GetRightWaveAtFreq(freq, isNew);
  return OwnedCopy(w, isNew);
}

bool Sound::SaveWave(const std::string& fileName, std::int32_t begin, std::int32_t end) const {
  return saveWaveFile(*this, fileName, true, begin, end);
}

bool Sound::Play(bool maximal, std::uint8_t playKind) const {
  TSoundPlayer* player = GetSoundPlayer();
  // With no player installed, nothing is played and the result is false.
  return player != nullptr && player->PlaySound(*this, maximal, playKind);
}
