// The players document's settings typed as text: each read into its place in
// the current compound player or one-player, or refused with the text of the
// "Input Error" box the window shows.
#include "music/PlayFileRules.h"
#include "music/unitplay.h"

namespace {

// A kind's setting: a copy of the kind's record with the one value read, stored only when it reads.
template <class Props>
bool ReadKindValue(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
                   unitValue Props::*member, const std::string& text, const char* field, std::string& error) {
  Props props = (one.*get)();
  if (!(props.*member).FromText(text, field, error)) return false;
  (one.*set)(props);
  return true;
}

// A sample wave: a wave reference by name, as the players file reads it
// (PlayFileRules.h); the name is not checked against the open waves.
template <class Props>
bool ReadSampleWave(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
                    const std::string& text, std::string& error) {
  Props props = (one.*get)();
  if (!ReadTypedSampleWave(text, props.SampleWave, error)) return false;
  (one.*set)(props);
  return true;
}

// A name stored as typed, without a check.
template <class Props>
bool StoreName(TOnePlayer& one, Props (TOnePlayer::*get)() const, void (TOnePlayer::*set)(const Props&),
               std::string Props::*member, const std::string& text) {
  Props props = (one.*get)();
  props.*member = text;
  (one.*set)(props);
  return true;
}

bool ReadMidiProgram(TOnePlayer& one, const std::string& text, std::string& error) {
  TMidiPlayerProps props = one.GetMidiPlayerProps();
  if (!props.MidiProgram.FromText(text, "Midi Program Number", error)) return false;
  if (props.MidiProgram.GetValue() > 127) {
    error = "In Midi Program Number: Maximum Value is 127.";
    return false;
  }
  one.SetMidiPlayer(props);
  return true;
}

bool ReadOnePlayerField(TOnePlayer& one, TPlayersField field, const std::string& text, std::string& error) {
  TOnePlayerProps& props = one.GetOnePlayerProps();
  switch (field) {
    case TPlayersField::freqFactor: return props.FreqFactor.FromText(text, "Freq Factor", error);
    case TPlayersField::freqUp: return props.FreqUp.FromText(text, "Freq Up", error);
    case TPlayersField::volumeFactor: return props.VolumeFactor.FromText(text, "Output Volume Factor", error);
    case TPlayersField::timeOffset: return props.TimeOffset.FromText(text, "Time Offset", error);
    case TPlayersField::balance:
      if (!props.BalanceFactor.FromText(text, "Balance", error)) return false;
      one.SetBalance();
      return true;
    case TPlayersField::factory:
      return StoreName(one, &TOnePlayer::GetFactoryPlayerProps, &TOnePlayer::SetFactoryPlayer,
                       &TFactoryPlayerProps::Factory, text);
    case TPlayersField::factoryInputVolume:
      return ReadKindValue(one, &TOnePlayer::GetFactoryPlayerProps, &TOnePlayer::SetFactoryPlayer,
                           &TFactoryPlayerProps::InputVolumeFactor, text, "Input Volume Factor", error);
    case TPlayersField::midiProgram: return ReadMidiProgram(one, text, error);
    case TPlayersField::playerSet:
      return StoreName(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                       &TReferencePlayerProps::PlayerSet, text);
    case TPlayersField::player:
      return StoreName(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                       &TReferencePlayerProps::Player, text);
    case TPlayersField::referenceInputVolume:
      return ReadKindValue(one, &TOnePlayer::GetReferencePlayerProps, &TOnePlayer::SetReferencePlayer,
                           &TReferencePlayerProps::InputVolumeFactor, text, "Input Volume Factor", error);
    case TPlayersField::simpleSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetSimpleSamplerProps, &TOnePlayer::SetSimpleSampler, text, error);
    case TPlayersField::simpleBasicFreq:
      return ReadKindValue(one, &TOnePlayer::GetSimpleSamplerProps, &TOnePlayer::SetSimpleSampler,
                           &TSimpleSamplerProps::BasicFreq, text, "Basic Frequency", error);
    case TPlayersField::resonantSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetResonantSamplerProps, &TOnePlayer::SetResonantSampler, text,
                            error);
    case TPlayersField::resonantFactor:
      return ReadKindValue(one, &TOnePlayer::GetResonantSamplerProps, &TOnePlayer::SetResonantSampler,
                           &TResonantSamplerProps::ResFactor, text, "Resonant Factor", error);
    case TPlayersField::repeatSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRepeatWaveFormProps, &TOnePlayer::SetRepeatWaveForm, text, error);
    case TPlayersField::rollOutSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRollOutSamplerProps, &TOnePlayer::SetRollOutSampler, text, error);
    case TPlayersField::rollOutBasicFreq:
      return ReadKindValue(one, &TOnePlayer::GetRollOutSamplerProps, &TOnePlayer::SetRollOutSampler,
                           &TRollOutSamplerProps::BasicFreq, text, "Basic Frequency", error);
    case TPlayersField::rollOutWaveFormSampleWave:
      return ReadSampleWave(one, &TOnePlayer::GetRollOutWaveFormProps, &TOnePlayer::SetRollOutWaveForm, text,
                            error);
    case TPlayersField::namePlayer:
    case TPlayersField::inputVolume: break;
  }
  return true;
}

}  // namespace

bool TUnitPlayers::SetFieldText(TPlayersField field, const std::string& text, std::string& error) {
  // Whether this changed what a save writes is decided by comparing: a
  // refusal or a value typed again leaves the document as its file holds it.
  Edited();
  if (CurrentPlayer == nullptr) return true;
  switch (field) {
    case TPlayersField::namePlayer:
      // The players file could not read an empty name back.
      if (text.empty()) {
        error = "In Name Player: Field should not be empty.";
        return false;
      }
      if (NameExists(text, CurrentPlayer)) {
        error = "In Name Player: Name already exists in the set of Players.";
        return false;
      }
      CurrentPlayer->SetNamePlayer(text);
      return true;
    case TPlayersField::inputVolume:
      return CurrentPlayer->GetInputVolumeFactor().FromText(text, "Input / Midi Volume", error);
    default: break;
  }
  TOnePlayer* one = CurrentPlayer->GetCurrentOnePlayer();
  return one == nullptr || ReadOnePlayerField(*one, field, text, error);
}
