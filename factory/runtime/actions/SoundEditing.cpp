// Sound-editing actions: Delete, Trim, Cut, Insert/Replace, Mix and Set Wave
// Properties compute "Result" from the selection; Split Horizontally,
// Extract and Split Vertically set two sounds each, only the halves someone
// consumes. Every sample operation is the sound core's.
#include <memory>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "foundation/Values/NumericAlg.h"
#include "sound/sound.h"
#include "wave/SoundStep.h"

namespace {

using namespace sound_actions;

bool Delete(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  result = s->Delete(run.Begin, run.End);
  // The selection collapses to the point where the removed part was: 100 to 300 becomes 100 to
  // 100. It is changed only after the core call, which still needs the old end.
  run.End = run.Begin;
  return true;
}

bool Trim(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  result = s->Extract(run.Begin, run.End);
  // End has to shrink before Begin is zeroed, since it needs the old Begin: a selection of 100 to
  // 300 becomes 0 to 200, the whole of the result.
  run.End -= run.Begin;
  run.Begin = 0;
  return true;
}

bool Cut(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !OptionalWave(run, "Volume Envelope", envelopeLease, envelope)) return false;
  const bool hasFactor = run.HasValue("Volume Factor");
  // Stays 1.0 when the input has no value, so the envelope call below always has a factor to pass.
  // Unlike Trim, this action leaves run.Begin and run.End as they were.
  double factor = 1.0;
  if (hasFactor && !Number(run, "Volume Factor", factor)) return false;
  // An envelope takes precedence and takes the factor along; the factor alone matters only without
  // one.
  if (envelope != nullptr) {
    result = s->ExtractByEnvelope(run.Begin, run.End, factor, envelope);
  } else if (hasFactor) {
    result = s->ExtractScaled(run.Begin, run.End, factor);
  } else {
    result = s->Extract(run.Begin, run.End);
  }
  return true;
}

bool InsertReplace(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease insertLease;
  Sound* insert = nullptr;
  if (!WorkSound(run, s) || !run.Wave("Insert Wave", insertLease, insert)) return false;
  // Begin stays at the insertion point and only End moves. The insert's length is converted to the
  // rate of s: 22050 samples at 22050 Hz, put at 1000 into a 44100 Hz wave, give an End of 1000 +
  // 44100 = 45100. The product is formed in double because 100000 samples times 44100 would
  // already exceed 32 bits.
  result = s->Replace(insert, run.Begin, run.End);
  // The inserted part, in samples of the result.
  run.End = TruncToInt(run.Begin + static_cast<double>(insert->GetValues()) * s->SampleFreq / insert->SampleFreq);
  return true;
}

bool Mix(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease mixLease;
  Sound* mix = nullptr;
  bool alignBegin = false, alignEnd = false, stretch = false;
  if (!WorkSound(run, s) || !run.Wave("Mix Wave", mixLease, mix) || !run.Flag("Align Begin", alignBegin) ||
      !run.Flag("Align End", alignEnd) || !run.Flag("Stretch", stretch)) {
    return false;
  }
  // With no span selected, or an empty wave, -1 is passed in place of a length, so a bare cursor
  // does not arrive at the core as a length of 0.
  const std::int32_t length = run.Begin == run.End || s->GetValues() == 0 ? -1 : run.End - run.Begin;
  // Counts the flags that are set, so none (0) fails just like two (2).
  if (int{alignBegin} + int{alignEnd} + int{stretch} != 1) {
    return Fail(run, "You must set exactly one of the flags \"Align Begin\", \"Align End\" or \"Stretch\".");
  }
  const std::string name = run.Node.GetName();
  if (alignEnd) {
    // WaveCreator lives outside the run. Each branch sets it just before its core call and it is
    // cleared after the branches; the failing returns all come before it is set, so none of them
    // leaves a label behind.
    WaveCreator = " BuiltInNode-Mix, MixBefore, Name: " + name;
    result = s->MixAlignEnd(mix, run.End, length, true);
  } else if (alignBegin) {
    WaveCreator = " BuiltInNode-Mix, MixAfter, Name: " + name;
    result = s->MixAlignBegin(mix, run.Begin, length, false);
  } else {
    // Stretching needs a span, so a bare cursor is widened to the whole wave. This is written into
    // run and remains the selection after the action.
    if (run.Begin == run.End) {
      run.Begin = 0;
      run.End = s->GetValues();
    }
    // Reached with 0 when the widened wave has no samples, as well as when End was given as 0.
    if (run.End == 0) return Fail(run, "Cannot Stretch into an empty Wave.");
    WaveCreator = " BuiltInNode-Mix, MixStretch, Name: " + name;
    result = s->MixStretch(mix, run.Begin, run.End);
  }
  WaveCreator = "";
  return true;
}

// Four conversions in their order, each only when its part of the format
// changes; a format that stays gives the input itself.
bool SetWaveProperties(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  const std::int32_t oldFreq = s->SampleFreq;
  const std::int32_t oldBytes = s->BytesPerSample;
  const std::int32_t oldChannels = s->MonoStereo;
  // Each part of the format starts at the input's own value, so a part without an input counts as
  // unchanged below.
  std::int32_t freq = oldFreq, bytes = oldBytes, channels = oldChannels;
  if (run.HasValue("Sample Frequency")) run.Integer("Sample Frequency", freq);
  if (run.HasValue("Bytes Per Sample")) run.Integer("Bytes Per Sample", bytes);
  if (run.HasValue("Mono Stereo")) run.Integer("Mono Stereo", channels);
  if (bytes != 1 && bytes != 2) return Fail(run, "Input \"Bytes Per Sample\" must be 1 or 2.");
  if (channels != 1 && channels != 2) return Fail(run, "Input \"Mono Stereo\" must be 1 or 2.");
  if (!run.CheckSampleFrequency(freq)) return false;

  TSoundStep current(s);
  // Going to mono happens before resampling and going to stereo after it, so whenever either side
  // is mono only one channel is resampled.
  if (oldChannels == 2 && channels == 1) current.Become(new MonoSound(*current));
  if (freq != oldFreq) {
    current.Become(current->Resample(freq));
    if (current.get() == nullptr) return true;  // a stop: no sound
    // Sample positions depend on the rate alone, so the selection is rescaled only in this branch:
    // position 44100 going from 44100 to 22050 Hz becomes 22050.
    run.Begin = TruncToInt(static_cast<double>(run.Begin) * freq / oldFreq);
    run.End = TruncToInt(static_cast<double>(run.End) * freq / oldFreq);
  }
  if (oldChannels == 1 && channels == 2) current.Become(new StereoSound(*current));
  if (bytes != oldBytes) {
    // Nothing has replaced the input yet, and it must not be written to, so the new byte count
    // needs a copy to go on. Channels equal the input's here, because a change of them would have
    // counted as a step.
    if (!current.Changed()) {
      current.Become(channels == 1 ? static_cast<Sound*>(new MonoSound(*s)) : new StereoSound(*s));
    }
    Sound* own = current.Release();
    own->BytesPerSample = static_cast<std::int16_t>(bytes);
    result = own;
    return true;
  }
  result = current.Changed() ? current.Release() : run.InputSound;
  return true;
}

// ---- two sounds ----

// Split Horizontally: [0, p) and [p, n), each only for a consumer.
bool SplitHorizontally(TBuiltinRun& run) {
  // A node lacking either output succeeds without doing anything, before the wave or the position
  // is looked at.
  if (run.Output("Result Before") == nullptr || run.Output("Result After") == nullptr) return true;
  const Sound* s = nullptr;
  std::int32_t p = 0;
  if (!WorkSound(run, s) || !run.Integer("Position", p)) return false;
  const std::int32_t n = s->GetValues();
  // Both ends are allowed: with 1000 samples, p = 0 leaves the first range empty and p = 1000 the
  // second.
  if (p < 0 || p > n) return Fail(run, "Pointed outside the Wave.");
  if (IsConsumed(run, "Result Before")) run.SetSound("Result Before", s->Extract(0, p));
  if (IsConsumed(run, "Result After")) run.SetSound("Result After", s->Extract(p, n));
  return true;
}

// Extract: the sound with the selection silenced, and the selection alone.
bool Extract(TBuiltinRun& run) {
  if (run.Output("Result Rest") == nullptr || run.Output("Result Extract") == nullptr) return true;
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  if (IsConsumed(run, "Result Rest")) {
    // The silence is drawn into a clone because the input must keep its samples. When cloning
    // gives null, the drawing is skipped and the null is set as the output.
    Sound* rest = s->Clone();
    if (rest != nullptr) rest->DrawLine(run.Begin, 0, run.End, 0);
    run.SetSound("Result Rest", rest);
  }
  if (IsConsumed(run, "Result Extract")) run.SetSound("Result Extract", s->Extract(run.Begin, run.End));
  return true;
}

// Split Vertically: mono sounds on the stereo sound's own channel waves (shared).
bool SplitVertically(TBuiltinRun& run) {
  if (run.Output("Result Left") == nullptr || run.Output("Result Right") == nullptr) return true;
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  // Checked before any channel is asked for, and even when neither half has a consumer.
  if (s->MonoStereo != 2) return Fail(run, "Input \"Wave\" must be a stereo Wave.");
  if (IsConsumed(run, "Result Left")) {
    run.SetSound("Result Left", new MonoSound(s->GetLeftWave(), s->SampleFreq, s->BytesPerSample));
  }
  if (IsConsumed(run, "Result Right")) {
    run.SetSound("Result Right", new MonoSound(s->GetRightWave(), s->SampleFreq, s->BytesPerSample));
  }
  return true;
}

}  // namespace

// RegisterResult takes the functions that hand back one sound through result; RegisterOwn takes
// those that set their named outputs themselves.
void RegisterSoundEditingActions(TBuiltinActionTable& table) {
  table.RegisterResult(builtinDelete, Delete);
  table.RegisterResult(builtinTrim, Trim);
  table.RegisterResult(builtinCut, Cut);
  table.RegisterResult(builtinInsertReplace, InsertReplace);
  table.RegisterResult(builtinMix, Mix);
  table.RegisterResult(builtinSetWaveProperties, SetWaveProperties);
  table.RegisterOwn(builtinSplitHorizontally, SplitHorizontally);
  table.RegisterOwn(builtinExtract, Extract);
  table.RegisterOwn(builtinSplitVertically, SplitVertically);
}
