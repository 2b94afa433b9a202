// Sound-making actions (Add ... on "Wave", Create ... on the empty sound of
// the format inputs): silence, lines, block and triangle waves, sines and
// noise, each one insert operation of the sound core on the selection, which
// the core moves onto the inserted content.
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "sound/sound.h"

namespace {

using namespace sound_actions;

// Serves both the silence and the new-wave action. WorkSound must come first: it supplies s, and
// the short-circuit keeps s from being used when it fails.
bool Silence(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double length = 0.0;
  if (!WorkSound(run, s) || !Number(run, "Length", length)) return false;
  result = s->InsertSilence(length, run.Begin, run.End);
  return true;
}

bool Line(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  double length = 0.0;
  std::int16_t h1 = 0, h2 = 0;
  bool linear = false, exponential = false;
  if (!WorkSound(run, s) || !Number(run, "Length", length) || !Height(run, "Height Begin", h1) ||
      !Height(run, "Height End", h2) || !run.Flag("Linear", linear) || !run.Flag("Exponential", exponential)) {
    return false;
  }
  // Exactly one flag may be set. Past these two checks "exponential" alone tells the shape, so
  // "linear" is not passed to the core.
  if (linear && exponential) return Fail(run, "You cannot set both flags \"Linear\" and \"Exponential\".");
  if (!linear && !exponential) return Fail(run, "You must set one of the flags \"Linear\" or \"Exponential\".");
  // The product is positive just when both heights are non-zero and have the same sign: 100 and
  // -50 give -5000 and fail, as does a height of 0. An exponential curve keeps its sign and does
  // not reach 0. The product of two 16-bit heights fits in an int.
  if (exponential && !(int{h1} * int{h2} > 0)) return Fail(run, "A exponential line cannot cross the x-axis.");
  result = s->InsertLine(h1, h2, length, exponential, run.Begin, run.End);
  return true;
}

// Add Block and Create Block make a block wave, Add Triangle and Create Triangle a triangle.
bool BlockTriangle(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  std::int16_t h1 = 0, h2 = 0;
  double period = 0.0, start = 0.0, middle = 0.0, length = 0.0;
  // Declared at function level so that the lease is still held when the core reads middleWave at
  // the end.
  TRuntimeSoundLease middleLease;
  const Sound* middleWave = nullptr;
  if (!WorkSound(run, s) || !Height(run, "Height 1", h1) || !Height(run, "Height 2", h2) ||
      !Number(run, "Frequency", period) || !Number(run, "Start Position", start) ||
      !OptionalWave(run, "Middle Envelope", middleLease, middleWave)) {
    return false;
  }
  // A middle wave replaces the number, so "Middle" is required only without one.
  if (middleWave == nullptr && !Number(run, "Middle", middle)) return false;
  // "Length" wins when both are given; "Count" is then not read at all.
  if (run.HasValue("Length")) {
    if (!Number(run, "Length", length)) return false;
  } else {
    double count = 0.0;
    if (!Number(run, "Count", count)) return false;
    // "Frequency" holds the period in seconds, so 10 periods of 0.002 s give a length of 0.02 s.
    length = count * period;  // periods as seconds
  }
  // One function serves four actions, and the action code alone picks the shape: any code other
  // than these two makes a block wave.
  const bool triangle = run.Action == builtinMakeTriangle || run.Action == builtinCreateTriangle;
  result = middleWave != nullptr ? s->InsertBlockTriangleByEnvelope(h1, h2, period, middleWave, length, start,
                                                                    triangle, run.Begin, run.End)
                                 : s->InsertBlockTriangle(h1, h2, period, middle, length, start, triangle, run.Begin,
                                                          run.End);
  return true;
}

// Works like BlockTriangle but towards the opposite unit: this core operation takes a number of
// periods, so "Count" is used as given and wins over "Length", which has to be converted.
bool Sinus(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  std::int16_t h1 = 0, h2 = 0;
  double period = 0.0, count = 0.0, start = 0.0;
  if (!WorkSound(run, s) || !Height(run, "Height 1", h1) || !Height(run, "Height 2", h2) ||
      !Number(run, "Frequency", period) || !Number(run, "Start Position", start)) {
    return false;
  }
  if (run.HasValue("Count")) {
    if (!Number(run, "Count", count)) return false;
  } else {
    double length = 0.0;
    if (!Number(run, "Length", length)) return false;
    // For example, 0.5 s at a period of 0.002 s makes 250 periods.
    count = length / period;  // "Frequency" holds the period
  }
  // "Height 1" is the core's first height, whatever it calls it.
  result = s->InsertSinus(h1, h2, period, count, start, run.Begin, run.End);
  return true;
}

bool Noise(TBuiltinRun& run, Sound*& result) {
  const Sound* s = nullptr;
  std::int16_t volume = 0;
  double length = 0.0;
  if (!WorkSound(run, s) || !Height(run, "Volume", volume) || !Number(run, "Length", length)) return false;
  result = s->InsertNoise(volume, length, run.Begin, run.End);
  return true;
}

}  // namespace

// Ties each action code to its function. An Add action and its Create counterpart share one
// function.
void RegisterSoundMakingActions(TBuiltinActionTable& table) {
  table.RegisterResult(builtinMakeSilence, Silence);
  table.RegisterResult(builtinMakeNewWave, Silence);
  table.RegisterResult(builtinMakeLine, Line);
  table.RegisterResult(builtinCreateLine, Line);
  // BlockTriangle reads the code back from run.Action, so a further triangle code must also be
  // added to its test there.
  for (BuiltinAction code : {builtinMakeBlock, builtinMakeTriangle, builtinCreateBlock, builtinCreateTriangle}) {
    table.RegisterResult(code, BlockTriangle);
  }
  table.RegisterResult(builtinMakeSinus, Sinus);
  table.RegisterResult(builtinCreateSinus, Sinus);
  table.RegisterResult(builtinMakeNoise, Noise);
  table.RegisterResult(builtinCreateNoise, Noise);
}
