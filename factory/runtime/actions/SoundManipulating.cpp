// Sound-manipulating actions: volume, balance, levels, reversal, channel
// mixes, distortion, length, rolling, horizontal moves, blocks, echoes and
// tempo and pitch, each one operation of the sound core on the selection of
// "Wave"; and Test, which carries out nothing.
#include <cmath>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "foundation/Values/NumericAlg.h"
#include "sound/sound.h"

namespace {

using namespace sound_actions;

// The selection's length in seconds.
double SelectionSeconds(const TBuiltinRun& run, const Sound& s) {
  // The cast comes before the division, so fractions of a second survive: 22050 samples at 44100
  // per second give 0.5. An empty selection gives exactly 0, which callers dividing by the result
  // test for.
  return static_cast<double>(run.End - run.Begin) / s.SampleFreq;
}

// "Factor" wins over "Envelope". The envelope is fetched first, so an envelope input that fails
// ends the action even when a factor is given. With neither, the action succeeds and leaves result
// as the caller set it.
bool Volume(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !OptionalWave(run, "Envelope", envelopeLease, envelope)) return false;
  if (run.HasValue("Factor")) {
    double factor = 0.0;
    if (!Number(run, "Factor", factor)) return false;
    result = s->ChangeVolume(factor, run.Begin, run.End);
  } else if (envelope != nullptr) {
    result = s->ChangeVolumeByEnvelope(nullptr, envelope, run.Begin, run.End);
  }
  return true;
}

// Makes its result from a mono wave, by a fixed angle or by an envelope; the angle wins when both
// are given. With neither, it succeeds without setting result.
bool Balance(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  bool time = false, volume = false, filter = false;
  if (!WorkSound(run, s) || !run.Flag("Time Difference", time) || !run.Flag("Volume Difference", volume) ||
      !run.Flag("Filter Difference", filter)) {
    return false;
  }
  // The time difference may be combined with either of the other two; only volume and filter
  // exclude each other.
  if (volume && filter) return Fail(run, "You cannot set both flags \"Volume Difference\" and \"Filter Difference\".");
  // The balance operations belong to MonoSound, so the cast both tests the wave and gives access
  // to them. It yields null for any other kind of sound.
  const auto* mono = dynamic_cast<const MonoSound*>(s);
  if (mono == nullptr) return Fail(run, "Input \"Wave\" must be a mono Wave.");
  if (!OptionalWave(run, "Envelope", envelopeLease, envelope)) return false;
  if (run.HasValue("Angle")) {
    double angle = 0.0;
    if (!Number(run, "Angle", angle)) return false;
    // Unlike the other operations here, this one is given no selection bounds.
    result = mono->MakeBalanced(angle, time, volume, filter);
  } else if (envelope != nullptr) {
    result = mono->MakeBalancedByEnvelope(envelope, time, volume, filter);
  }
  return true;
}

// The actions that take the selection alone.
bool SelectionOnly(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  // Only two codes have a case of their own; reversal is the default. A new code registered for
  // this function needs its own case, or it will reverse the selection.
  switch (run.Action) {
    case builtinMaxVolume:
      result = s->NormalizeMax(run.Begin, run.End);
      break;
    case builtinNormalizeVertically:
      result = s->NormalizeVertically(run.Begin, run.End);
      break;
    default:
      result = s->Reverse(run.Begin, run.End);
      break;
  }
  return true;
}

// The envelope is fetched with Wave rather than OptionalWave, since Distort has no other input to
// work from.
bool Distort(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !run.Wave("Envelope", envelopeLease, envelope)) return false;
  result = s->Distort(envelope, run.Begin, run.End);
  return true;
}

bool RollIn(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double length = 0.0;
  if (!WorkSound(run, s) || !Number(run, "Length", length)) return false;
  // The roll's length in whole samples, with the fraction cut off: 0.5 s at 44100 gives 22050. The
  // positions below are fractions of this length.
  const std::int32_t rolled = TruncToInt(length * s->SampleFreq);
  // Also ensures that the range used for wrapping below is not empty.
  if (rolled < 1) return Fail(run, "Input \"Length\" must be at least one sample long.");
  double start = 0.0;
  if (run.HasValue("Position Roll Begin")) {
    double at = 0.0;
    if (!Number(run, "Position Roll Begin", at)) return false;
    // Places the selection's start: 0.25 of a roll of 22050 samples is 5512.5, cut to 5512.
    start = TruncToInt(at * rolled);
  }
  if (run.HasValue("Position Roll End")) {
    double at = 0.0;
    if (!Number(run, "Position Roll End", at)) return false;
    // Places the selection's end, so the selection's length is taken off to get its start: 0.5 of
    // 22050 is 11025, less a selection of 4410 gives 6615. This overwrites a start set by
    // "Position Roll Begin", so the end position wins when both are given.
    start = TruncToInt(at * rolled + run.Begin - run.End);
  }
  // A start may lie outside the roll: an end position of 0 with a selection of 4410 gives -4410,
  // which wraps to 17640 in a roll of 22050. With neither position given the start is 0.
  const std::int32_t target = TruncToInt(WrapIntoRange(start, 0, rolled));
  // The length goes to the core in seconds, the target in samples.
  result = s->RollIn(length, target, run.Begin, run.End);
  return true;
}

bool MoveVertically(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  std::int16_t add = 0;
  if (!WorkSound(run, s) || !Height(run, "Add Value", add)) return false;
  result = s->MoveVertically(add, run.Begin, run.End);
  return true;
}

bool MixLeftRight(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double ll = 0.0, lr = 0.0, rl = 0.0, rr = 0.0;
  if (!WorkSound(run, s) || !Number(run, "Volume Left to Left", ll) || !Number(run, "Volume Left to Right", lr) ||
      !Number(run, "Volume Right to Left", rl) || !Number(run, "Volume Right to Right", rr)) {
    return false;
  }
  bool invert = false;
  // The node may lack this input; the factors are then used as given.
  if (run.Input("Invert") != nullptr) run.Flag("Invert", invert);
  // Replaces the four factors by those of the inverse matrix, which undoes the mix they describe:
  // 2, 0, 0, 2 become 0.5, 0, 0, 0.5. Four factors of 1 have the determinant 1 * 1 - 1 * 1 = 0 and
  // no inverse, so the action fails.
  if (invert && !Invert2x2(ll, lr, rl, rr)) {
    return Fail(run,
                "Inversion not possible. There exists no invert function for these values. (The matrix is singular.)");
  }
  // Mixing needs two channels. The test stands after the inputs, so a bad input is reported before
  // a wave of the wrong kind.
  const auto* stereo = dynamic_cast<const StereoSound*>(s);
  if (stereo == nullptr) return Fail(run, "Input \"Wave\" must be a stereo Wave.");
  result = stereo->MixLeftRight(ll, lr, rl, rr, run.Begin, run.End);
  return true;
}

bool ChangeLength(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  double factor = 0.0;
  if (run.HasValue("Length")) {
    const double selection = SelectionSeconds(run, *s);
    // Guards the division below. It applies only to "Length"; a length factor alone needs no
    // selection length.
    if (selection == 0.0) return Fail(run, "No part of the Wave is selected.");
    double length = 0.0;
    if (!Number(run, "Length", length)) return false;
    // A wanted length of 3 s over a selection of 2 s gives the factor 1.5.
    factor = length / selection;
  }
  // Overwrites the factor from "Length" when both are given, though "Length" has by then been read
  // and checked and may already have failed.
  if (run.HasValue("Length Factor") && !Number(run, "Length Factor", factor)) return false;
  result = s->ChangeLength(factor, run.Begin, run.End);
  return true;
}

// The length factor of Roll out and Tempo and Pitch: "Length Factor", or
// "Length" over the selection, or "Count" over the speed.
bool LengthFactor(TBuiltinRun& run, const Sound& s, double speed, double& lengthFactor) {
  // The first input present decides and the later ones are not read. When none is present the
  // function succeeds and leaves lengthFactor as the caller set it.
  if (run.HasValue("Length Factor")) return Number(run, "Length Factor", lengthFactor);
  if (run.HasValue("Length")) {
    const double selection = SelectionSeconds(run, s);
    if (selection == 0.0) return Fail(run, "No part of the Wave is selected.");
    double length = 0.0;
    if (!Number(run, "Length", length)) return false;
    lengthFactor = length / selection;
    return true;
  }
  if (run.HasValue("Count")) {
    // Speed matters only on this path, so a speed of 0 is accepted here with the other two inputs.
    if (speed == 0.0) return Fail(run, "Input \"Speed Factor\" must not be 0.");
    double count = 0.0;
    if (!Number(run, "Count", count)) return false;
    // At speed 0.5 one pass lasts twice the selection, so 3 passes give the length factor 3 / 0.5
    // = 6.
    lengthFactor = count / speed;
  }
  return true;
}

bool RollOut(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double speed = 0.0, start = 0.0, lengthFactor = 0.0;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !Number(run, "Speed Factor", speed)) return false;
  // Checked here because LengthFactor, which reads the same input again below, accepts 0, and
  // TempoPitch shares it.
  if (run.HasValue("Length Factor")) {
    double given = 0.0;
    if (!Number(run, "Length Factor", given)) return false;
    if (given == 0.0) return Fail(run, "Length Factor must be greater than 0.");
  }
  // The speed has to be read before this line, since LengthFactor divides by it when "Count" is
  // given.
  if (!Number(run, "Start Position", start) || !LengthFactor(run, *s, speed, lengthFactor) ||
      !OptionalWave(run, "Speed Envelope", envelopeLease, envelope)) {
    return false;
  }
  if (envelope != nullptr) {
    result = s->RollOutByEnvelope(nullptr, envelope, lengthFactor, speed, start, run.Begin, run.End);
    return true;
  }
  // Only the form without an envelope divides by the speed here, so the test stands after the
  // envelope branch.
  if (speed == 0.0) return Fail(run, "Input \"Speed Factor\" must not be 0.");
  // Turns speed and length factor into the time of one pass and the number of passes. A selection
  // of 2 s at speed 0.5 with length factor 6 gives 4 s and 3 passes, 12 s in all, which is 6 times
  // the selection. A negative speed keeps its sign in the time, while fabs keeps it out of the
  // count.
  result = s->RollOut(SelectionSeconds(run, *s) / speed, std::fabs(speed) * lengthFactor, start, run.Begin, run.End);
  return true;
}

bool MoveHorizontally(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  TRuntimeSoundLease envelopeLease;
  const Sound* envelope = nullptr;
  if (!WorkSound(run, s) || !OptionalWave(run, "Envelope", envelopeLease, envelope)) return false;
  // The action code, not the wave's type, decides which inputs are read; the wave must then match
  // it. The mono action takes one move, the stereo action one for each channel.
  if (run.Action == builtinMoveHorizontallyMono) {
    double move = 0.0;
    if (!Number(run, "Time Move", move)) return false;
    const auto* mono = dynamic_cast<const MonoSound*>(s);
    if (mono == nullptr) return Fail(run, "Input \"Wave\" must be a mono Wave.");
    result = envelope != nullptr ? mono->MoveHorizontallyByEnvelope(move, nullptr, envelope, run.Begin, run.End)
                                 : mono->MoveHorizontally(move, run.Begin, run.End);
    return true;
  }
  double left = 0.0, right = 0.0;
  if (!Number(run, "Time Move Left", left) || !Number(run, "Time Move Right", right)) return false;
  const auto* stereo = dynamic_cast<const StereoSound*>(s);
  if (stereo == nullptr) return Fail(run, "Input \"Wave\" must be a stereo Wave.");
  result = envelope != nullptr
               ? stereo->MoveHorizontallyByEnvelope(left, right, nullptr, envelope, run.Begin, run.End)
               : stereo->MoveHorizontally(left, right, run.Begin, run.End);
  return true;
}

// Both directions can be given in two ways, and the later input below overwrites the earlier one.
// A direction with no input goes to the core as 0.
bool Block(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  double blockTime = 0.0;
  std::int32_t count = 0;
  if (run.HasValue("Count Horizontal")) {
    double blocks = 0.0;
    if (!Number(run, "Count Horizontal", blocks)) return false;
    // 8 blocks over a selection of 2 s are 0.25 s each.
    blockTime = SelectionSeconds(run, *s) / blocks;
  }
  if (run.HasValue("Time Horizontal") && !Number(run, "Time Horizontal", blockTime)) return false;
  if (run.HasValue("Count Vertical")) run.Integer("Count Vertical", count);
  if (run.HasValue("Height")) {
    std::int32_t height = 0;
    run.Integer("Height", height);
    // An integer division by 0 is undefined, so this test must stay ahead of the next line.
    if (height == 0) return Fail(run, "Input \"Height\" must not be 0.");
    // Integer division drops the remainder: a height of 1000 gives 65.
    count = 65572 / height;
  }
  result = s->Block(blockTime, count, run.Begin, run.End);
  return true;
}

bool PeriodEcho(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double time = 0.0, volume = 0.0;
  std::int32_t echoes = 0;
  TRuntimeSoundLease volumeLease, timeLease;
  const Sound* volumeWave = nullptr;
  const Sound* timeWave = nullptr;
  if (!WorkSound(run, s) || !Number(run, "Time", time) || !run.Integer("Echo Count", echoes) ||
      !OptionalWave(run, "Volume Envelope", volumeLease, volumeWave) ||
      !OptionalWave(run, "Time Envelope", timeLease, timeWave)) {
    return false;
  }
  // The volume wave stands in for the number, so "Volume" is required only without it. "Time" is
  // different: it is read above and passed on even when there is a time envelope.
  if (volumeWave == nullptr && !Number(run, "Volume", volume)) return false;
  std::int32_t& b = run.Begin;
  std::int32_t& e = run.End;
  // Each combination of the two optional envelopes has its own core operation, hence the four
  // calls. Their argument lists differ, so a change to one must be carried over to the others by
  // hand.
  if (volumeWave == nullptr) {
    result = timeWave == nullptr ? s->PeriodEcho(time, volume, echoes, b, e)
                                 : s->PeriodEchoTimeEnvelope(time, nullptr, timeWave, volume, echoes, b, e);
  } else {
    result = timeWave == nullptr
                 ? s->PeriodEchoVolumeEnvelope(time, nullptr, volumeWave, echoes, b, e)
                 : s->PeriodEchoEnvelopes(time, nullptr, timeWave, nullptr, volumeWave, echoes, b, e);
  }
  return true;
}

bool TempoPitch(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  bool highQuality = false;
  double blockSize = 0.0, pitch = 0.0, speed = 0.0, start = 0.0, lengthFactor = 0.0;
  TRuntimeSoundLease pitchLease, speedLease;
  const Sound* pitchWave = nullptr;
  const Sound* speedWave = nullptr;
  // The inputs are read from left to right and the first failure ends the chain. LengthFactor
  // comes last because it needs both s and the speed read before it.
  if (!WorkSound(run, s) || !run.Flag("High Quality", highQuality) || !Number(run, "Block Size", blockSize) ||
      !Number(run, "Frequency Factor", pitch) || !Number(run, "Speed Factor", speed) ||
      !OptionalWave(run, "Frequency Factor Envelope", pitchLease, pitchWave) ||
      !OptionalWave(run, "Speed Factor Envelope", speedLease, speedWave) || !Number(run, "Start Position", start) ||
      !LengthFactor(run, *s, speed, lengthFactor)) {
    return false;
  }
  const std::uint8_t quality = highQuality ? 1 : 0;
  std::int32_t& b = run.Begin;
  std::int32_t& e = run.End;
  // As in PeriodEcho, the envelopes present pick one of four core operations. The plain speed and
  // pitch factors are passed in each of them, beside any envelope, so both inputs are always
  // required.
  if (speedWave == nullptr) {
    result = pitchWave == nullptr
                 ? s->TempoPitchRange(speed, start, lengthFactor, pitch, blockSize, quality, b, e)
                 : s->TempoPitchFreqWave(speed, start, lengthFactor, pitch, nullptr, pitchWave, blockSize, quality, b,
                                         e);
  } else {
    result = pitchWave == nullptr ? s->TempoPitchSpeedEnvelope(speed, nullptr, speedWave, start, lengthFactor, pitch,
                                                               blockSize, quality, b, e)
                                  : s->TempoPitchBoth(speed, nullptr, speedWave, start, lengthFactor, pitch, nullptr,
                                                      pitchWave, blockSize, quality, b, e);
  }
  return true;
}

}  // namespace

// Where several codes share a function, it tells them apart by run.Action, so registering a new
// code for SelectionOnly or MoveHorizontally also means checking its branches.
void RegisterSoundManipulatingActions(TBuiltinActionTable& table) {
  table.RegisterResult(builtinVolume, Volume);
  table.RegisterResult(builtinBalance, Balance);
  for (BuiltinAction code : {builtinMaxVolume, builtinNormalizeVertically, builtinReverse}) {
    table.RegisterResult(code, SelectionOnly);
  }
  table.RegisterResult(builtinRollIn, RollIn);
  table.RegisterResult(builtinMoveVertically, MoveVertically);
  table.RegisterResult(builtinMixLeftRight, MixLeftRight);
  table.RegisterResult(builtinDistort, Distort);
  table.RegisterResult(builtinChangeLength, ChangeLength);
  table.RegisterResult(builtinRollOut, RollOut);
  table.RegisterResult(builtinMoveHorizontallyMono, MoveHorizontally);
  table.RegisterResult(builtinMoveHorizontallyStereo, MoveHorizontally);
  table.RegisterResult(builtinBlock, Block);
  table.RegisterResult(builtinPeriodEcho, PeriodEcho);
  table.RegisterResult(builtinTempoPitch, TempoPitch);
  table.RegisterNothing(builtinTest);
}
