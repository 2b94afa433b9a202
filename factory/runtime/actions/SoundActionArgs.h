// What the sound action families read the same way: the sound the action
// works on, sample heights, optional envelope waves, and the named sound
// outputs that are computed only while someone consumes them.
#pragma once

#include <cstdint>
#include <string>

#include "factory/runtime/actions/BuiltinRun.h"

class Sound;

namespace sound_actions {

// The sound of "Wave" (or a create action's empty sound). Without one (a
// node of a hand-edited file lacking "Wave") false with a text.
bool WorkSound(TBuiltinRun& run, const Sound*& sound);

// The value of an input as a number the sound core can take: not a number
// and the infinities fail with a text naming the input.
bool Number(TBuiltinRun& run, const std::string& name, double& number);
// A number read otherwise (a group member's value) checked the same way.
bool CheckNumber(TBuiltinRun& run, const std::string& name, double number);

// The value of an input as a sample height: the integer stored in 16 bits.
bool Height(TBuiltinRun& run, const std::string& name, std::int16_t& height);

// An input that may give a wave (an envelope): with a value its wave,
// without one sound stays null. False with GetInputWave's text.
bool OptionalWave(TBuiltinRun& run, const std::string& name, TRuntimeSoundLease& lease, const Sound*& sound);

// The output exists and a consumer still needs its sound.
bool IsConsumed(const TBuiltinRun& run, const std::string& name);

// Fails the run with the text.
inline bool Fail(TBuiltinRun& run, const std::string& text) {
  run.Error = text;
  return false;
}

}  // namespace sound_actions
