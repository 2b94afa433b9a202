// One-players: the kind records, the settings, the stack, playing a note and
// resolving. Rendering a note of each kind is in MuzNotePlayRender.cpp.
#include "music/MuzNotePlay.h"

#include "music/MuzAssert.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzSoundPart.h"
#include "music/PlayFileRules.h"
#include "music/PlayersFrame.h"
#include "sound/sound.h"

namespace {

// The values as the players file reads them (PlayFileRules.h).
unitValue Percent(double value) { return PlayersFileValue("InputVolumeFactor", value, EHPerc); }
// A period shown as a frequency, never zero.
unitValue PeriodInHz(double seconds) { return PlayersFileValue("BasicFreq", seconds, EHHZ); }

}  // namespace

TMidiPlayerProps::TMidiPlayerProps() : MidiProgram(PlayersFileValue("MidiProgram", 1.0, EHNone)) {}
TFactoryPlayerProps::TFactoryPlayerProps() : Factory("Factory 1"), InputVolumeFactor(Percent(1.0)) {}
TReferencePlayerProps::TReferencePlayerProps() : InputVolumeFactor(Percent(1.0)) {}
// BasicFreq holds a period, so 1/440 s means that the sample sounds at 440 Hz. Rendering divides
// the note's period by it to get the stretch ratio.
TSimpleSamplerProps::TSimpleSamplerProps() : SampleWave("sample"), BasicFreq(PeriodInHz(1.0 / 440.0)) {}
TRollOutSamplerProps::TRollOutSamplerProps() : SampleWave("sample"), BasicFreq(PeriodInHz(1.0 / 440.0)) {}
TRepeatWaveFormProps::TRepeatWaveFormProps() : SampleWave("sample") {}
TRollOutWaveFormProps::TRollOutWaveFormProps() : SampleWave("sample") {}
TResonantSamplerProps::TResonantSamplerProps()
    : SampleWave("sample"), ResFactor(PlayersFileValue("ResFactor", 0.05, EHPerc)) {}

// Reads only what Resolve stored, without a new lookup, so a reference that was never resolved
// fails here. The error text is left alone on success.
TCompoundPlayer* TReferencePlayerProps::GetResolvedPlayer(bool& ok, std::string& error) const {
  ok = ResolvedPlayer != nullptr;
  if (!ok) error = "No Player found for Player \"" + Player + "\"in Player Set \"" + PlayerSet + "\".";
  return ResolvedPlayer;
}

TOnePlayerProps::TOnePlayerProps(const unitValue& volumeFactor, const unitValue& freqUp, const unitValue& freqFactor,
                                 const unitValue& timeOffset, bool balance, const unitValue& balanceFactor,
                                 std::uint8_t volDiff, bool timeDiff)
    : FreqUp(freqUp),
      FreqFactor(freqFactor),
      VolumeFactor(volumeFactor),
      TimeOffset(timeOffset),
      Balance(balance ? 1 : 0),
      BalanceFactor(balanceFactor),
      VolDiff(volDiff),
      TimeDiff(timeDiff ? 1 : 0) {}

// The pointer leads into this record, so it lives no longer than the record, and setting the same
// kind again changes what it points to.
const unitUnitWave* TOnePlayerProps::SampleWave() const {
  switch (NotePlayerKind) {
    case notePlayerSimpleSampler: return &SimpleSamplerProps.SampleWave;
    case notePlayerResonantSampler: return &ResonantSamplerProps.SampleWave;
    case notePlayerRepeatWaveForm: return &RepeatWaveFormProps.SampleWave;
    case notePlayerRollOutSampler: return &RollOutSamplerProps.SampleWave;
    case notePlayerRollOutWaveForm: return &RollOutWaveFormProps.SampleWave;
    default: return nullptr;
  }
}

namespace {

std::string InSet(const TReferencePlayerProps& reference) {
  return "Player \"" + reference.Player + "\" in Player Set \"" + reference.PlayerSet + "\".";
}

}  // namespace

// Must run before a reference can play, since PlayNote takes the player found here. A lookup that
// finds nothing also overwrites an earlier result with null, so no old target stays behind.
bool TOnePlayerProps::Resolve(std::string& error) {
  switch (NotePlayerKind) {
    case notePlayerFactory:
      FactoryPlayerProps.UnitSountory = PlayersFrame().FindFactoryDocument(FactoryPlayerProps.Factory);
      if (FactoryPlayerProps.UnitSountory != nullptr) return true;
      error = "Cannot Find Factory \"" + FactoryPlayerProps.Factory + "\".";
      return false;
    case notePlayerReference: {
      TReferencePlayerProps& reference = ReferencePlayerProps;
      // Met again while its own resolve runs: the players refer in a circle.
      // The flag stays for the call that set it to clear.
      if (reference.Resolving) {
        error = "infinite recursion found in referenced " + InSet(reference);
        return false;
      }
      // Set before ResolvePlayers, because that call can come back to this same record through
      // other players; the test above then ends the circle.
      reference.Resolving = 1;
      reference.ResolvedPlayer = PlayersFrame().FindPlayer(reference.PlayerSet, reference.Player);
      bool resolved = false;
      if (reference.ResolvedPlayer != nullptr) {
        resolved = reference.ResolvedPlayer->ResolvePlayers(error);
      } else {
        error = "Cannot find " + InSet(reference);
      }
      // Cleared after failure as well as success, otherwise the next resolve would report a circle
      // that is not there.
      reference.Resolving = 0;
      return resolved;
    }
    default:
      // The document is only checked for, not stored; rendering looks it up again for each note.
      if (const unitUnitWave* sample = SampleWave()) return sample->FindWaveDocument(error) != nullptr;
      return true;  // MIDI, and a kind not set
  }
}

// ---- the stack ----

void InitOnePlayerStack(TOnePlayerStackItem*& root) { root = nullptr; }

// The new item becomes the head and points to the old one. The stack owns its items but not the
// one-players in them.
void PushOnePlayerStack(TOnePlayerStackItem*& root, TOnePlayer* onePlayer) {
  root = new TOnePlayerStackItem{root, onePlayer};
}

void PopOnePlayerStack(TOnePlayerStackItem*& root) {
  TOnePlayerStackItem* RootOnePlayerStackItem = root;
  MUZ_ASSERT(RootOnePlayerStackItem);
  // The head moves on before the delete, since Next cannot be read afterwards.
  root = RootOnePlayerStackItem->Next;
  delete RootOnePlayerStackItem;
}

// The order matters, as each transform both scales and adds. With a factor of 2 on top and a
// FreqUp of 10 below it, 440 Hz becomes 880 and then 890; the other way round it would be 900. An
// empty stack returns the period unchanged.
double ApplyFrequencyChain(const TOnePlayerStackItem* root, double period) {
  for (const TOnePlayerStackItem* item = root; item != nullptr; item = item->Next) {
    period = item->OnePlayer->ApplyFrequency(period);
  }
  return period;
}

// The loop does not stop at the first match: a later one lies nearer the bottom and replaces it,
// so the balance of an outer compound player wins over those inside it.
TOnePlayer* FindBalanceOnePlayer(const TOnePlayerStackItem* root) {
  TOnePlayer* found = nullptr;
  for (const TOnePlayerStackItem* item = root; item != nullptr; item = item->Next) {
    if (item->OnePlayer->GetOnePlayerProps().Balance) found = item->OnePlayer;
  }
  return found;
}

// ---- the one-player ----

void TRenderedNote::TakeOwned(Sound* sound) {
  Owned.reset(sound);
  Result = sound;
  Keep.reset();
}

// The caller's sound is not deleted here; keep has to hold whatever keeps it alive for as long as
// Result is read.
void TRenderedNote::Borrow(const Sound* sound, std::shared_ptr<void> keep) {
  Owned.reset();
  Result = sound;
  Keep = std::move(keep);
}

TOnePlayer::TOnePlayer(TCompoundPlayer* owner, const unitValue& volumeFactor, const unitValue& freqUp,
                       const unitValue& freqFactor, const unitValue& timeOffset, bool balance,
                       const unitValue& balanceFactor, std::uint8_t volDiff, bool timeDiff)
    : OwnerPlayer(owner),
      OnePlayerProps(volumeFactor, freqUp, freqFactor, timeOffset, balance, balanceFactor, volDiff, timeDiff) {}

// In this and the following setters the records of the other kinds keep their contents; only
// NotePlayerKind decides which one counts.
void TOnePlayer::SetFactoryPlayer(const TFactoryPlayerProps& props) {
  OnePlayerProps.FactoryPlayerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerFactory;
}
void TOnePlayer::SetMidiPlayer(const TMidiPlayerProps& props) {
  OnePlayerProps.MidiPlayerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerMidi;
}
// The copy includes ResolvedPlayer. A newly made record has null there, so ResolveReferences must
// run before the next note.
void TOnePlayer::SetReferencePlayer(const TReferencePlayerProps& props) {
  OnePlayerProps.ReferencePlayerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerReference;
}
void TOnePlayer::SetSimpleSampler(const TSimpleSamplerProps& props) {
  OnePlayerProps.SimpleSamplerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerSimpleSampler;
}
void TOnePlayer::SetResonantSampler(const TResonantSamplerProps& props) {
  OnePlayerProps.ResonantSamplerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerResonantSampler;
}
void TOnePlayer::SetRepeatWaveForm(const TRepeatWaveFormProps& props) {
  OnePlayerProps.RepeatWaveFormProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerRepeatWaveForm;
}
void TOnePlayer::SetRollOutSampler(const TRollOutSamplerProps& props) {
  OnePlayerProps.RollOutSamplerProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerRollOutSampler;
}
void TOnePlayer::SetRollOutWaveForm(const TRollOutWaveFormProps& props) {
  OnePlayerProps.RollOutWaveFormProps = props;
  OnePlayerProps.NotePlayerKind = notePlayerRollOutWaveForm;
}

// The kind is checked in each of these getters because the record of another kind exists too, and
// would quietly give defaults or settings from an earlier use.
TFactoryPlayerProps TOnePlayer::GetFactoryPlayerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerFactory);
  return OnePlayerProps.FactoryPlayerProps;
}
TMidiPlayerProps TOnePlayer::GetMidiPlayerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerMidi);
  return OnePlayerProps.MidiPlayerProps;
}
TReferencePlayerProps TOnePlayer::GetReferencePlayerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerReference);
  return OnePlayerProps.ReferencePlayerProps;
}
TSimpleSamplerProps TOnePlayer::GetSimpleSamplerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerSimpleSampler);
  return OnePlayerProps.SimpleSamplerProps;
}
TResonantSamplerProps TOnePlayer::GetResonantSamplerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerResonantSampler);
  return OnePlayerProps.ResonantSamplerProps;
}
TRepeatWaveFormProps TOnePlayer::GetRepeatWaveFormProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerRepeatWaveForm);
  return OnePlayerProps.RepeatWaveFormProps;
}
TRollOutSamplerProps TOnePlayer::GetRollOutSamplerProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerRollOutSampler);
  return OnePlayerProps.RollOutSamplerProps;
}
TRollOutWaveFormProps TOnePlayer::GetRollOutWaveFormProps() const {
  MUZ_ASSERT(OnePlayerProps.NotePlayerKind == notePlayerRollOutWaveForm);
  return OnePlayerProps.RollOutWaveFormProps;
}

// Works on the frequency, not the period: with a FreqFactor of 2 and a FreqUp of 10, 1/440 s
// becomes 1/890 s. A negative FreqUp can bring the frequency to zero or below; Render then adds no
// sound.
double TOnePlayer::ApplyFrequency(double period) const {
  return 1.0 / (OnePlayerProps.FreqFactor.GetValue() * (1.0 / period) + OnePlayerProps.FreqUp.GetValue());
}

// A reference passes the note on to another compound player, while the sounding kinds render it
// and add it to the part. The stack must leave as it came, so between the push and the pop
// failures are noted in ok and do not return early.
bool TOnePlayer::PlayNote(TMuzSoundPart& part, const TPlayedNote& note, TOnePlayerStackItem*& stack,
                          std::string& error) {
  if (OnePlayerProps.NotePlayerKind == notePlayerMidi) return true;  // sounds only in the MIDI export
  // Whether this one-player already carries the note: a reference that was
  // resolved into a circle of players would otherwise play for ever.
  bool circle = false;
  // Searched before the push, since afterwards this one-player would always find itself. Only the
  // reference branch uses the answer, as only a reference leads on to further players.
  for (const TOnePlayerStackItem* item = stack; item != nullptr && !circle; item = item->Next) {
    circle = item->OnePlayer == this;
  }
  PushOnePlayerStack(stack, this);
  bool ok = true;
  if (OnePlayerProps.NotePlayerKind == notePlayerReference) {
    const TReferencePlayerProps& reference = OnePlayerProps.ReferencePlayerProps;
    if (circle) {
      error = "infinite recursion found in referenced " + InSet(reference);
      ok = false;
    } else {
      TPlayedNote passed = note;  // the period unchanged: the chain applies this one's transform
      // Offsets and volumes build up in the copy from link to link: two references with a volume
      // factor of 0.5 each leave a quarter of the output volume. The caller's note stays as it was
      // for the other one-players of its chain.
      passed.StartTime = note.StartTime + OnePlayerProps.TimeOffset.GetValue();
      passed.OutputVolume = OnePlayerProps.VolumeFactor.GetValue() * note.OutputVolume;
      passed.InputVolume = reference.InputVolumeFactor.GetValue() * note.InputVolume;
      TCompoundPlayer* player = reference.GetResolvedPlayer(ok, error);
      // The stack goes along, so the one-players inside add themselves on top of this one and
      // their frequency chain includes it.
      if (ok) ok = player->RenderInto(part, passed, stack, error);
    }
  } else {
    TRenderedNote rendered;
    // This one-player is on the stack already, so its own frequency settings and balance take part
    // in the rendering.
    ok = Render(note, stack, rendered, error);
    // Success without a sound is normal, for instance when the frequency is not above zero; the
    // part then gets nothing.
    if (ok && rendered.Result != nullptr) {
      part.AddSound(rendered.Result, note.StartTime + rendered.TimeShift, rendered.VolumeFactor);
    }
  }
  // The one pop for every path after the push, failed ones included.
  PopOnePlayerStack(stack);
  return ok;
}
