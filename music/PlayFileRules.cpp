/*
 * Turns values and names from a players file or a typed field into what the players hold. A number
 * gets its kind and domain from the name of its element, and a wave's text is taken apart by
 * unitUnitWave. FindUnreadablePlayers puts the wave names through that same reading, to find one
 * that would come back changed.
 */
#include "music/PlayFileRules.h"

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlreadback.h"
#include "music/MuzAssert.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitplay.h"

unitValue PlayersFileValue(std::string_view element, double value, TUnitKind unit) {
  // The domain of the kind where the file names none.
  constexpr int kindsDomain = -1;
  static constexpr struct {
    std::string_view element;
    TValueKind kind;
    int domain;
  } values[] = {
      {"InputVolumeFactor", GHDFactor, VDPositive}, {"FreqFactor", GHDFactor, kindsDomain},
      {"FreqUp", GHDFrequency, kindsDomain},        {"VolumeFactor", GHDFactor, kindsDomain},
      {"TimeOffset", GHDTime, kindsDomain},         {"BalanceFactor", GHDBalanceAngle, kindsDomain},
      {"MidiProgram", GHDInteger, VDPositive},      {"ResFactor", GHDFactor, VDZeroInclOneIncl},
      {"BasicFreq", GHDTime, VDPositiveNotZero},
  };
  for (const auto& v : values) {
    if (element != v.element) continue;
    if (v.domain == kindsDomain) return unitValue(v.kind, value, unit);
    return unitValue(v.kind, value, unit, static_cast<TValueDomain>(v.domain));
  }
  // Callers must pass an element from the table; should the assertion let another one through, it
  // becomes a plain factor.
  MUZ_ASSERT(false);
  return unitValue(GHDFactor, value, unit);
}

unitUnitWave SampleWaveOfFileText(const std::string& text) {
  unitUnitWave wave(text);
  // A text that yields no name is kept whole as the name.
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
  // Only the name is replaced; the rest of wave stays, and a refused text leaves it untouched.
  wave.Name = typed.Name;
  return true;
}

bool ReadTypedPlayersName(const char* element, const std::string& text, const std::string& fieldName,
                          std::string& name, std::string& error) {
  return TakeXMLText(PlayersGrammarOfVersion("10.0"), element, text, fieldName, name, error);
}

bool SampleWaveReadsBack(const unitUnitWave& wave) {
  // An empty name is the writer's own refusal: no file keeps an empty text.
  return SampleWaveOfFileText(wave.Name).Name == wave.Name;
}

// Stops at the first misfit; reason is set only then.
bool FindUnreadablePlayers(const TUnitPlayers& players, std::string& reason) {
  for (const TCompoundPlayer* player = players.GetFirstPlayer(); player != nullptr; player = player->GetNext()) {
    int place = 1;
    // Skipped entries count too, so place is the position in the player's list, from 1.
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
