/*
 * Reads and checks action inputs, reporting trouble through run.Error and a false return. The
 * helpers are built to be chained with ||, so the first failure ends the chain and its text
 * stands. An out-parameter is meaningful only after true, and a null sound from an optional input
 * is a success that the caller must test for.
 */
#include "factory/runtime/actions/SoundActionArgs.h"

#include <cmath>

#include "sound/sound.h"

namespace sound_actions {

bool WorkSound(TBuiltinRun& run, const Sound*& sound) {
  sound = run.InputSound;
  if (sound != nullptr) return true;
  if (run.RequireInput("Wave") != nullptr) run.Error = "Input \"Wave\" has no Wave.";
  return false;
}

bool Number(TBuiltinRun& run, const std::string& name, double& number) {
  return run.Number(name, number) && CheckNumber(run, name, number);
}

bool CheckNumber(TBuiltinRun& run, const std::string& name, double number) {
  if (std::isfinite(number)) return true;
  return Fail(run, "Input \"" + name + "\" must be a number.");
}

bool Height(TBuiltinRun& run, const std::string& name, std::int16_t& height) {
  std::int32_t number = 0;
  if (!run.Integer(name, number)) return false;
  // Narrows without clamping, so 40000 is stored as -25536.
  height = static_cast<std::int16_t>(number);
  return true;
}

bool OptionalWave(TBuiltinRun& run, const std::string& name, TRuntimeSoundLease& lease, const Sound*& sound) {
  sound = nullptr;
  if (!run.HasValue(name)) return true;
  Sound* found = nullptr;
  if (!run.Wave(name, lease, found)) return false;
  sound = found;
  return true;
}

bool IsConsumed(const TBuiltinRun& run, const std::string& name) {
  const TSountoryRuntimeNodeOutput* output = run.Output(name);
  return output != nullptr && output->GetResultUseCounter() >= 1;
}

}  // namespace sound_actions
