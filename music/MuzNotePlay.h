// One-players: the links of a compound player's chain, each turning one note
// into sound in one of eight ways (its kind), with the common settings of
// frequency, volume, time offset and balance. While a note travels through
// reference one-players into other compound players, the one-players it
// passes are held on a one-player stack, which combines their frequency
// transforms and decides which balance applies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "wave/unitUnitWave.h"

class Sound;
class TCompoundPlayer;
class TMuzSoundPart;
class TUnitSountory;

enum TNotePlayerKind : std::uint8_t {
  notePlayerFactory = 0,
  notePlayerMidi = 1,
  notePlayerReference = 2,
  notePlayerSimpleSampler = 3,
  notePlayerResonantSampler = 4,
  notePlayerRepeatWaveForm = 5,
  notePlayerRollOutSampler = 6,
  notePlayerRollOutWaveForm = 7,
  notePlayerNone = 255,  // no kind set yet
};

// ---- the kind records; each default constructor gives the defaults of a new one-player ----

struct TMidiPlayerProps {
  TMidiPlayerProps();
  unitValue MidiProgram;
};

struct TFactoryPlayerProps {
  TFactoryPlayerProps();
  std::string Factory;
  unitValue InputVolumeFactor;
  TUnitSountory* UnitSountory = nullptr;  // resolved; not owned
};

struct TReferencePlayerProps {
  TReferencePlayerProps();
  std::string PlayerSet;
  std::string Player;
  unitValue InputVolumeFactor;
  TCompoundPlayer* ResolvedPlayer = nullptr;  // resolved; not owned
  std::uint8_t Resolving = 0;                 // set while it is being resolved

  // ResolvedPlayer; when there is none, ok false and the error text says so.
  TCompoundPlayer* GetResolvedPlayer(bool& ok, std::string& error) const;
};

// A sampler with the period of the pitch its sample has.
struct TSimpleSamplerProps {
  TSimpleSamplerProps();
  unitUnitWave SampleWave;
  unitValue BasicFreq;  // a period in seconds, shown as a frequency
};

struct TRollOutSamplerProps {
  TRollOutSamplerProps();
  unitUnitWave SampleWave;
  unitValue BasicFreq;
};

struct TRepeatWaveFormProps {
  TRepeatWaveFormProps();
  unitUnitWave SampleWave;
};

struct TRollOutWaveFormProps {
  TRollOutWaveFormProps();
  unitUnitWave SampleWave;
};

struct TResonantSamplerProps {
  TResonantSamplerProps();
  unitUnitWave SampleWave;
  unitValue ResFactor;  // the width of the resonant filter, 0..1
};

// The settings of one one-player. All eight kind records are always there;
// only the one of NotePlayerKind is used.
struct TOnePlayerProps {
  TOnePlayerProps(const unitValue& volumeFactor, const unitValue& freqUp, const unitValue& freqFactor,
                  const unitValue& timeOffset, bool balance, const unitValue& balanceFactor, std::uint8_t volDiff,
                  bool timeDiff);

  // Looks up what the one-player refers to; false with the error text when
  // something is missing.
  bool Resolve(std::string& error);
  // The sample wave of the kind, null for the kinds without one.
  const unitUnitWave* SampleWave() const;

  unitValue FreqUp;
  unitValue FreqFactor;
  unitValue VolumeFactor;
  unitValue TimeOffset;
  std::uint8_t Balance;
  unitValue BalanceFactor;
  std::uint8_t VolDiff;  // 0 none, 1 volume difference, 2 filter difference
  std::uint8_t TimeDiff;
  // Balance was switched off here: its factor and differences wait for the
  // next switch-on (a file keeps no balance that is off).
  bool BalanceKept = false;
  TMidiPlayerProps MidiPlayerProps;
  TFactoryPlayerProps FactoryPlayerProps;
  TReferencePlayerProps ReferencePlayerProps;
  TSimpleSamplerProps SimpleSamplerProps;
  TRollOutSamplerProps RollOutSamplerProps;
  TRepeatWaveFormProps RepeatWaveFormProps;
  TRollOutWaveFormProps RollOutWaveFormProps;
  TResonantSamplerProps ResonantSamplerProps;
  std::uint8_t NotePlayerKind = notePlayerNone;
};

class TOnePlayer;

// An item of the one-player stack; the head is the one-player most recently
// entered, the bottom the first one-player of the outermost compound player.
struct TOnePlayerStackItem {
  TOnePlayerStackItem* Next;
  TOnePlayer* OnePlayer;
};

void InitOnePlayerStack(TOnePlayerStackItem*& root);
void PushOnePlayerStack(TOnePlayerStackItem*& root, TOnePlayer* onePlayer);
// Removes and deletes the top item (an empty stack is a programming error).
void PopOnePlayerStack(TOnePlayerStackItem*& root);
// The period through the transform of every one-player on the stack, from the top down.
double ApplyFrequencyChain(const TOnePlayerStackItem* root, double period);
// The one-player nearest the bottom whose Balance is on, or null.
TOnePlayer* FindBalanceOnePlayer(const TOnePlayerStackItem* root);

// The note as every one-player of a chain receives it.
struct TPlayedNote {
  double MusicPosition = 0.0;   // whole notes
  double StartTime = 0.0;       // seconds
  double TotalMusicBars = 0.0;
  std::int16_t Channels = 1;    // of the result: 1 mono, 2 stereo
  double Period = 0.0;          // seconds
  double InputVolume = 1.0;
  double OutputVolume = 1.0;
  double Length = 0.0;          // whole notes
  double Tempo = 0.0;           // seconds per whole note
};

// What Render gives: the sound (null for none) with the factor the caller
// adds it with and the seconds to add to the start time. A sound the
// renderer made is owned here; a factory run's output is only borrowed and
// kept alive by Keep.
struct TRenderedNote {
  const Sound* Result = nullptr;
  std::unique_ptr<Sound> Owned;
  std::shared_ptr<void> Keep;
  double VolumeFactor = 1.0;
  double TimeShift = 0.0;

  void TakeOwned(Sound* sound);
  void Borrow(const Sound* sound, std::shared_ptr<void> keep);
};

class TOnePlayer {
 public:
  // The common settings in this order; no next; kind none with the default kind records.
  TOnePlayer(TCompoundPlayer* owner, const unitValue& volumeFactor, const unitValue& freqUp,
             const unitValue& freqFactor, const unitValue& timeOffset, bool balance, const unitValue& balanceFactor,
             std::uint8_t volDiff, bool timeDiff);
  virtual ~TOnePlayer() = default;
  TOnePlayer(const TOnePlayer&) = delete;
  TOnePlayer& operator=(const TOnePlayer&) = delete;

  TOnePlayerProps& GetOnePlayerProps() { return OnePlayerProps; }
  const TOnePlayerProps& GetOnePlayerProps() const { return OnePlayerProps; }
  TOnePlayer* GetNext() const { return Next; }
  void SetNext(TOnePlayer* next) { Next = next; }
  TCompoundPlayer* GetOwnerPlayer() const { return OwnerPlayer; }

  void SetBalance() { OnePlayerProps.Balance = 1; }
  void ClearBalance() { OnePlayerProps.Balance = 0; }
  void SetVolDiff(std::uint8_t volDiff) { OnePlayerProps.VolDiff = volDiff; }
  void SetTimeDiff(std::uint8_t timeDiff) { OnePlayerProps.TimeDiff = timeDiff; }

  // Each setter stores a copy of the whole record and sets the kind; each
  // getter answers a copy and requires the one-player to be of its kind.
  void SetFactoryPlayer(const TFactoryPlayerProps& props);
  void SetMidiPlayer(const TMidiPlayerProps& props);
  void SetReferencePlayer(const TReferencePlayerProps& props);
  void SetSimpleSampler(const TSimpleSamplerProps& props);
  void SetResonantSampler(const TResonantSamplerProps& props);
  void SetRepeatWaveForm(const TRepeatWaveFormProps& props);
  void SetRollOutSampler(const TRollOutSamplerProps& props);
  void SetRollOutWaveForm(const TRollOutWaveFormProps& props);
  TFactoryPlayerProps GetFactoryPlayerProps() const;
  TMidiPlayerProps GetMidiPlayerProps() const;
  TReferencePlayerProps GetReferencePlayerProps() const;
  TSimpleSamplerProps GetSimpleSamplerProps() const;
  TResonantSamplerProps GetResonantSamplerProps() const;
  TRepeatWaveFormProps GetRepeatWaveFormProps() const;
  TRollOutSamplerProps GetRollOutSamplerProps() const;
  TRollOutWaveFormProps GetRollOutWaveFormProps() const;

  // Plays the note through this one-player into the part (see the kinds).
  bool PlayNote(TMuzSoundPart& part, const TPlayedNote& note, TOnePlayerStackItem*& stack, std::string& error);
  // This one-player's sound of the note; never for MIDI and reference one-players.
  virtual bool Render(const TPlayedNote& note, const TOnePlayerStackItem* stack, TRenderedNote& rendered,
                      std::string& error);
  bool ResolveReferences(std::string& error) { return OnePlayerProps.Resolve(error); }
  // From period x: 1 / (FreqFactor * (1 / x) + FreqUp).
  double ApplyFrequency(double period) const;

 private:
  bool RenderKind(double period, const TPlayedNote& note, TRenderedNote& rendered, double& startShift,
                  bool& done, std::string& error);
  // Places the sound in the stereo field of the balance one-player.
  void ApplyBalance(const TOnePlayer& balance, TRenderedNote& rendered) const;

  TOnePlayer* Next = nullptr;
  TCompoundPlayer* OwnerPlayer;
  TOnePlayerProps OnePlayerProps;
};
