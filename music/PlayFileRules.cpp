#include "music/PlayFileRules.h"

#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/unitplay.h"

unitUnitWave SampleWaveOfFileText(const std::string& text) {
  unitUnitWave wave(text);
  if (wave.Name.empty()) wave.Name = text;
  return wave;
}

bool ReadTypedSampleWave(const std::string& text, const std::string& fieldName, unitUnitWave& wave,
                         std::string& error) {
  const unitUnitWave typed(text);
  if (typed.Name.empty()) {
    error = "In " + fieldName + ": Field should not be empty.";
    return false;
  }
  wave.Name = typed.Name;
  return true;
}

bool SampleWaveReadsBack(const unitUnitWave& wave) {
  // An empty name is the writer's own refusal: no file keeps an empty text.
  return SampleWaveOfFileText(wave.Name).Name == wave.Name;
}

bool FindUnreadablePlayers(const TUnitPlayers& players, std::string& reason) {
  for (const TCompoundPlayer* player = players.GetFirstPlayer(); player != nullptr; player = player->GetNext()) {
    int place = 1;
    for (const TOnePlayer* one = player->GetStartOnePlayer(); one != nullptr; one = one->GetNext(), ++place) {
      const unitUnitWave* wave = one->GetOnePlayerProps().SampleWave();
      if (wave == nullptr || SampleWaveReadsBack(*wave)) continue;
      reason = "In the player \"" + player->GetNamePlayer() + "\", one-player " + std::to_string(place) +
               ": In Sample Wave: ";
      reason += "\"" + wave->Name + "\" would open as \"" + SampleWaveOfFileText(wave->Name).Name +
                "\": the file keeps no blank at the ends of a wave's name.";
      return true;
    }
  }
  return false;
}
