// The players document's settings typed as text: each read into its place in
// the current compound player or one-player, or refused with the text of the
// "Input Error" box the window shows.
#include "music/PlayFileRules.h"
#include "music/unitplay.h"

namespace {

// A kind's setting: a copy of the kind's record with the one value read, stored only when it reads.
template <class Props>
bool ReadKindValue(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
                   unitValue Props::*member, const std::string& text, const std::string& field,
                   std::string& error) {
  // The getter hands out a copy, so a text that does not read leaves the one-player's record as it
  // was. The other values of the record go back unchanged with the new one.
  Props props = (one.*get)();
  if (!(props.*member).FromText(text, field, error)) return false;
  (one.*set)(props);
  return true;
}

// A sample wave: a wave reference by name, as the players file reads it
// (PlayFileRules.h); the name is not checked against the open waves.
template <class Props>
bool ReadSampleWave(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
                    const std::string& text, const std::string& field, std::string& error) {
  Props props = (one.*get)();
  // This works for each kind whose record calls its wave SampleWave; a kind that names it
  // otherwise needs its own reader.
  if (!ReadTypedSampleWave(text, field, props.SampleWave, error)) return false;
  (one.*set)(props);
  return true;
}

// A name of a factory, a player set or a player: as the players file keeps
// the text of its element (PlayFileRules.h).
template <class Props>
bool ReadName(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
              std::string Props::*member, const char* element, const std::string& text, const std::string& field,
              std::string& error) {
  Props props = (one.*get)();
  // The element name goes to the rule and the field name to the message: a refused factory name is
  // judged as "Factory" but reported as "In Name Factory: ...".
  if (!ReadTypedPlayersName(element, text, field, props.*member, error)) return false;
  (one.*set)(props);
  return true;
}

// Reads the program like ReadKindValue but adds an upper limit, which the general value reader is
// not told about.
bool ReadMidiProgram(TOnePlayer& one, const std::string& text, std::string& error) {
  TMidiPlayerProps props = one.GetMidiPlayerProps();
  const std::string field = PlayersFieldName(TPlayersField::midiProgram);
  if (!props.MidiProgram.FromText(text, field, error)) return false;
  // 127 passes and 128 is refused. The value has already been read into props by then, but props
  // is a local copy and is dropped with the refusal.
  if (props.MidiProgram.GetValue() > 127) {
    error = "In " + field + ": Maximum Value is 127.";
    return false;
  }
  one.SetMidiPlayer(props);
  return true;
}

// Sends one typed text to its place. The common settings are read straight into the one-player's
// properties; the settings of a kind go through a copy of that kind's record and its setter. The
// field decides which record is written, not the kind the one-player has at the moment.
bool ReadOnePlayerField(TOnePlayer& one, TPlayersField field, const std::string& text, std::string& error) {
  TOnePlayerProps& props = one.GetOnePlayerProps();
  switch (field) {
    // These values are read in place, without a copy in between, so that a refusal stores nothing
    // rests on FromText leaving its value alone when it fails.
    case TPlayersField::freqFactor: return props.FreqFactor.FromText(text, PlayersFieldName(field), error);
    case TPlayersField::freqUp: return props.FreqUp.FromText(text, PlayersFieldName(field), error);
    case TPlayersField::volumeFactor: return props.VolumeFactor.FromText(text, PlayersFieldName(field), error);
    case TPlayersField::timeOffset: return props.TimeOffset.FromText(text, PlayersFieldName(field), error);
    case TPlayersField::balance:
      if (!props.BalanceFactor.FromText(text, PlayersFieldName(field), error)) return false;
      // A factor that reads also switches balance on; a refused one leaves the switch as it is.
      // The differences are not touched here: StartCurrentBalance is the call that gives a first
      // balance its defaults.
      one.SetBalance();
      return true;
    case TPlayersField::factory:
      return ReadName(one, &TOnePlayer::GetFactoryPlayerProps, &TOnePlayer::SetFactoryPlayer,
                      &TFactoryPlayerProps::Factory, "Factory", text, PlayersFieldName(field), error);
    case TPlayersField::factoryInputVolume:
      return ReadKindValue(one, &TOnePlayer::GetFactoryPlayerProps, &TOnePlayer::SetFactoryPlayer,
                           &TFactoryPlayerProps::InputVolumeFactor, text, PlayersFieldName(field), error);
    case TPlayersField::midiProgram: return ReadMidiProgram(one, text, error);
    case TPlayersField::playerSet:
      // Player set and player share one record. Each is typed on its own, and the copy carries the
      // other one along unchanged.
      return ReadName(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                      &TReferencePlayerProps::PlayerSet, "PlayerSet", text, PlayersFieldName(field), error);
    case TPlayersField::player:
      return ReadName(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                      &TReferencePlayerProps::Player, "Player", text, PlayersFieldName(field), error);
    case TPlayersField::referenceInputVolume:
      return ReadKindValue(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                           &TReferencePlayerProps::InputVolumeFactor, text, PlayersFieldName(field), error);
    case TPlayersField::simpleSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetSimpleSamplerProps, &TOnePlayer::SetSimpleSampler,
                            text, PlayersFieldName(field), error);
    case TPlayersField::simpleBasicFreq:
      return ReadKindValue(one, &TOnePlayer::GetSimpleSamplerProps, &TOnePlayer::SetSimpleSampler,
                           &TSimpleSamplerProps::BasicFreq, text, PlayersFieldName(field), error);
    case TPlayersField::resonantSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetResonantSamplerProps, &TOnePlayer::SetResonantSampler,
                            text, PlayersFieldName(field), error);
    case TPlayersField::resonantFactor:
      return ReadKindValue(one, &TOnePlayer::GetResonantSamplerProps, &TOnePlayer::SetResonantSampler,
                           &TResonantSamplerProps::ResFactor, text, PlayersFieldName(field), error);
    case TPlayersField::repeatSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRepeatWaveFormProps, &TOnePlayer::SetRepeatWaveForm,
                            text, PlayersFieldName(field), error);
    case TPlayersField::rollOutSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRollOutSamplerProps, &TOnePlayer::SetRollOutSampler,
                            text, PlayersFieldName(field), error);
    case TPlayersField::rollOutBasicFreq:
      return ReadKindValue(one, &TOnePlayer::GetRollOutSamplerProps, &TOnePlayer::SetRollOutSampler,
                           &TRollOutSamplerProps::BasicFreq, text, PlayersFieldName(field), error);
    case TPlayersField::rollOutWaveFormSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRollOutWaveFormProps, &TOnePlayer::SetRollOutWaveForm,
                            text, PlayersFieldName(field), error);
    // SetFieldText handles these two before it comes here. They are listed so that the switch
    // names each field, which lets a compiler warn when a new one is added without a case.
    case TPlayersField::namePlayer:
    case TPlayersField::inputVolume: break;
  }
  return true;
}

}  // namespace

// Gives the label for messages. Labels are not unique, so a field cannot be found back from its
// label: "Name Player" stands for the compound player's own name and for the player a reference
// points to, and the five wave fields share "Sample Wave".
std::string PlayersFieldName(TPlayersField field) {
  switch (field) {
    case TPlayersField::namePlayer: return "Name Player";
    case TPlayersField::inputVolume: return "Input / Midi Volume";
    case TPlayersField::freqFactor: return "Freq Factor";
    case TPlayersField::freqUp: return "Freq Up";
    case TPlayersField::volumeFactor: return "Output Volume Factor";
    case TPlayersField::timeOffset: return "Time Offset";
    case TPlayersField::balance: return "Balance";
    case TPlayersField::factory: return "Name Factory";
    case TPlayersField::factoryInputVolume:
    case TPlayersField::referenceInputVolume: return "Input Volume Factor";
    case TPlayersField::midiProgram: return "Midi Program Number";
    case TPlayersField::playerSet: return "Name Player Set";
    case TPlayersField::player: return "Name Player";
    case TPlayersField::simpleBasicFreq:
    case TPlayersField::rollOutBasicFreq: return "Basic Frequency";
    case TPlayersField::resonantFactor: return "Resonant Factor";
    case TPlayersField::simpleSampleWave:
    case TPlayersField::resonantSampleWave:
    case TPlayersField::repeatSampleWave:
    case TPlayersField::rollOutSampleWave:
    case TPlayersField::rollOutWaveFormSampleWave: return "Sample Wave";
  }
  // Reached just for a value outside the enumeration.
  return std::string();
}

bool TUnitPlayers::SetFieldText(TPlayersField field, const std::string& text, std::string& error) {
  // Whether this changed what a save writes is decided by comparing: a
  // refusal or a value typed again leaves the document as its file holds it.
  Edited();
  // Nothing to store into is not a refusal: the answer is true and error stays as the caller
  // passed it, so the caller has no message to show.
  if (CurrentPlayer == nullptr) return true;
  // The two settings of the compound player are handled here; the default case leaves the switch
  // for those of its current one-player.
  switch (field) {
    case TPlayersField::namePlayer: {
      std::string name;
      // The name is read into a local first and stored after both checks, so a name refused as a
      // duplicate does not reach the player.
      if (!ReadTypedPlayersName("NamePlayer", text, PlayersFieldName(field), name, error)) return false;
      // The current player is left out of the search, so typing its own name again is accepted.
      // With "Player 1" and "Player 2", the second may be given "Player 2" again but not "Player
      // 1".
      if (NameExists(name, CurrentPlayer)) {
        error = "In " + PlayersFieldName(field) + ": Name already exists in the set of Players.";
        return false;
      }
      CurrentPlayer->SetNamePlayer(name);
      return true;
    }
    case TPlayersField::inputVolume:
      // Read in place in the compound player, under the same reliance on FromText as the common
      // one-player settings.
      return CurrentPlayer->GetInputVolumeFactor().FromText(text, PlayersFieldName(field), error);
    default: break;
  }
  TOnePlayer* one = CurrentPlayer->GetCurrentOnePlayer();
  // A missing one-player counts as success, like a missing player; the test also keeps the
  // dereference behind it from running on null.
  return one == nullptr || ReadOnePlayerField(*one, field, text, error);
}
