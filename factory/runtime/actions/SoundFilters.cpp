// Sound-filter actions: the low and high filters (one cascade, or one pass at
// a time renormalised), the resonant and notch filters, the block filter,
// and the two splits into both halves of a filter. The sound core filters;
// this chooses its filter functions and arguments.
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "sound/FilterPasses.h"
#include "sound/sound.h"

namespace {

using namespace sound_actions;

// One call of the action's filter: count passes in all, passes of them carried out.
struct TLowHighCall {
  // When null, the constant filter runs with seconds; otherwise the envelope replaces seconds and
  // that field is never read.
  const Sound* envelope;
  TFilterPair pair;
  double seconds;
  double factor;
  // The full number of passes the node asks for, handed to the core even when a call carries out
  // just one of them.
  std::int32_t count;

  // Count and passes are separate so that a cascade can be run in pieces: for a Filter Count of 4,
  // the plain route makes one call with count 4 and passes 4, while the normalised route makes
  // calls with count 4 and passes 1.
  Sound* On(const Sound& s, std::int32_t passes, std::int32_t begin, std::int32_t end) const {
    if (envelope != nullptr) {
      return s.ApplyFilterByEnvelope(nullptr, pair.byEnvelope, envelope, factor, count, passes, begin, end);
    }
    return s.ApplyFilter(pair.constant, seconds, factor, count, passes, begin, end);
  }
};

bool LowHigh(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  // Serves both the low and the high action; any action other than builtinLowFilter gets the high
  // pair. The zeros are placeholders that the reads below fill in.
  TLowHighCall call{nullptr, run.Action == builtinLowFilter ? FilterLowPair : FilterHighPair, 0.0, 0.0, 0};
  bool normalize = false;
  if (!WorkSound(run, s) || !run.Integer("Filter Count", call.count) || !run.Flag("Normalize Volume", normalize) ||
      !Number(run, "Volume Factor", call.factor) || !OptionalWave(run, "Envelope", envelopeLease, call.envelope)) {
    return false;
  }
  // Read only without an envelope, so a node with an envelope needs no Frequency value. The number
  // goes to the core unconverted.
  if (call.envelope == nullptr && !Number(run, "Frequency", call.seconds)) return false;
  if (!normalize) {
    result = call.On(*s, call.count, run.Begin, run.End);
    return true;
  }
  // Each pass renormalised to 0.7 of full scale.
  result = FilterPassesAt70(*s, call.count, run.Begin, run.End,
                            [&](const Sound& sound) { return call.On(sound, 1, run.Begin, run.End); });
  return true;
}

// The four forms of the resonant or notch filter, chosen by the core from
// which of frequency and width are constants.
bool ResNotch(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease frequencyLease, widthLease;
  const Sound* frequencyWave = nullptr;
  const Sound* widthWave = nullptr;
  if (!WorkSound(run, s)) return false;
  // A constant wins here: when it has a value, the matching envelope input is not even read.
  // ResonantNotch below decides the other way round, so the two cannot share their reading code as
  // it stands.
  const bool constantWidth = run.HasValue("Frequency Width");
  const bool constantFrequency = run.HasValue("Frequency");
  double width = 0.0, period = 0.0;
  if (constantWidth ? !Number(run, "Frequency Width", width)
                    : !OptionalWave(run, "Frequency Width Envelope", widthLease, widthWave)) {
    return false;
  }
  if (constantFrequency ? !Number(run, "Frequency", period)
                        : !OptionalWave(run, "Frequency Envelope", frequencyLease, frequencyWave)) {
    return false;
  }
  // Any action other than builtinResonantFilter gets the notch forms. All four functions of the
  // set are passed along with the two flags, so the choice among them stays with the core.
  const TResNotchForms& forms = run.Action == builtinResonantFilter ? FilterResForms : FilterNotchForms;
  result = s->ApplyResNotch(constantFrequency, constantWidth, period, width, nullptr, frequencyWave, nullptr, widthWave,
                            forms.constant, forms.byFreqEnvelope, forms.byWidthEnvelope, forms.byEnvelopes, run.Begin,
                            run.End);
  return true;
}

bool BlockFilter(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double blockTime = 0.0;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !Number(run, "Block Time", blockTime) ||
      !OptionalWave(run, "Envelope", envelopeLease, envelope)) {
    return false;
  }
  // The block time is required in both cases; the envelope is an addition to it, not a replacement
  // as in the low and high filters.
  result = envelope != nullptr ? s->BlockFilterByEnvelope(nullptr, envelope, blockTime, run.Begin, run.End)
                               : s->BlockFilter(blockTime, run.Begin, run.End);
  return true;
}

// ---- both halves, on the whole sound ----

template <class TChannels>
void SplitHighLow(const TChannels& s, const Sound* envelope, double seconds, double factor, Sound*& high,
                  Sound*& low) {
  // The factor applies to both forms, but seconds is ignored once there is an envelope.
  if (envelope != nullptr) {
    s.SplitHighLowByEnvelope(nullptr, envelope, factor, high, low);
  } else {
    s.SplitHighLow(seconds, factor, high, low);
  }
}

bool HighLow(TBuiltinRun& run) {
  const Sound* s = nullptr;
  double factor = 0.0, seconds = 0.0;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !Number(run, "Volume Factor", factor) ||
      !OptionalWave(run, "Envelope", envelopeLease, envelope)) {
    return false;
  }
  if (envelope == nullptr && !Number(run, "Frequency", seconds)) return false;
  Sound* high = nullptr;
  Sound* low = nullptr;
  // The split is called on the concrete class, mono or stereo, which the template then binds to. A
  // sound of neither class leaves both halves null.
  if (const auto* mono = dynamic_cast<const MonoSound*>(s)) {
    SplitHighLow(*mono, envelope, seconds, factor, high, low);
  } else if (const auto* stereo = dynamic_cast<const StereoSound*>(s)) {
    SplitHighLow(*stereo, envelope, seconds, factor, high, low);
  }
  // One core call yields both halves, so they are computed whether or not a consumer waits, unlike
  // the splits that test IsConsumed. Each half is offered to its output first and deleted here
  // only if that output does not exist; deleting a null half does nothing.
  run.SetSound("High", high);
  run.SetSound("Low", low);
  // An output the node lacks took nothing.
  if (run.Output("High") == nullptr) delete high;
  if (run.Output("Low") == nullptr) delete low;
  return true;
}

// Chooses one of four core calls by which waves are present. A wave replaces its own constant
// only: with a frequency wave and no width wave, width is still used and period is not.
template <class TChannels>
void SplitResNotch(const TChannels& s, const Sound* frequencyWave, double period, const Sound* widthWave, double width,
                   Sound*& resonant, Sound*& notch) {
  if (frequencyWave == nullptr) {
    if (widthWave == nullptr) {
      s.SplitResNotch(period, width, resonant, notch);
    } else {
      s.SplitResNotchByWidthEnvelope(period, nullptr, widthWave, resonant, notch);
    }
  } else if (widthWave == nullptr) {
    s.SplitResNotchByFreqEnvelope(nullptr, frequencyWave, width, resonant, notch);
  } else {
    s.SplitResNotchByEnvelopes(nullptr, frequencyWave, nullptr, widthWave, resonant, notch);
  }
}

// An envelope with a value wins over its constant; without either the
// filter has nothing to work with.
bool ResonantNotch(TBuiltinRun& run) {
  const Sound* s = nullptr;
  TRuntimeSoundLease frequencyLease, widthLease;
  const Sound* frequencyWave = nullptr;
  const Sound* widthWave = nullptr;
  double period = 0.0, width = 0.0;
  if (!WorkSound(run, s) || !OptionalWave(run, "Frequency Envelope", frequencyLease, frequencyWave) ||
      !OptionalWave(run, "Frequency Width Envelope", widthLease, widthWave)) {
    return false;
  }
  if (frequencyWave == nullptr) {
    // Tested before reading so that the error can name both inputs that would do, rather than
    // Frequency alone.
    if (!run.HasValue("Frequency")) {
      return Fail(run, "Input \"Frequency\" or \"Frequency Envelope\" must have a value.");
    }
    if (!Number(run, "Frequency", period)) return false;
  }
  if (widthWave == nullptr) {
    if (!run.HasValue("Frequency Width")) {
      return Fail(run, "Input \"Frequency Width\" or \"Frequency Width Envelope\" must have a value.");
    }
    if (!Number(run, "Frequency Width", width)) return false;
  }
  // Both start null because a sound that is neither mono nor stereo skips the split, and the lines
  // after it still use the pointers.
  Sound* resonant = nullptr;
  Sound* notch = nullptr;
  if (const auto* mono = dynamic_cast<const MonoSound*>(s)) {
    SplitResNotch(*mono, frequencyWave, period, widthWave, width, resonant, notch);
  } else if (const auto* stereo = dynamic_cast<const StereoSound*>(s)) {
    SplitResNotch(*stereo, frequencyWave, period, widthWave, width, resonant, notch);
  }
  run.SetSound("Resonant", resonant);
  run.SetSound("Notch", notch);
  // Same ownership rule as in HighLow: a half without an output to hold it is freed here, after
  // SetSound.
  if (run.Output("Resonant") == nullptr) delete resonant;
  if (run.Output("Notch") == nullptr) delete notch;
  return true;
}

}  // namespace

// LowHigh and ResNotch are each registered twice and tell their actions apart by run.Action.
// Registering either for a further action would silently give it the high or the notch filter
// unless that test is extended.
void RegisterSoundFilterActions(TBuiltinActionTable& table) {
  table.RegisterResult(builtinLowFilter, LowHigh);
  table.RegisterResult(builtinHighFilter, LowHigh);
  table.RegisterResult(builtinResonantFilter, ResNotch);
  table.RegisterResult(builtinNotchFilter, ResNotch);
  table.RegisterResult(builtinBlockFilter, BlockFilter);
  table.RegisterOwn(builtinHighLowFilter, HighLow);
  table.RegisterOwn(builtinResonantNotchFilter, ResonantNotch);
}
