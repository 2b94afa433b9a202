/*
 * Looks up a node's inputs and outputs by name for the action families. The readers go through
 * RequireInput, directly or by way of Value and Number, so a missing input leaves its text in
 * Error and the caller's variable unchanged. The writers return nothing: a missing output is
 * passed over, and a refused number is only noted in NonFiniteRefused while the family carries on.
 */
#include "factory/runtime/actions/BuiltinRun.h"

#include <algorithm>

#include "factory/sntVocabulary.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SountoryValueXML.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

TSountoryRuntimeNodeInput* TBuiltinRun::RequireInput(const std::string& name) {
  TSountoryRuntimeNodeInput* input = Node.GetInput(name);
  if (input == nullptr) Error = "Input \"" + name + "\" does not exists.";
  return input;
}

// Leaves Error alone, so a caller can probe an optional input without failing the action.
bool TBuiltinRun::HasValue(const std::string& name) const {
  const TSountoryRuntimeNodeInput* input = Node.GetInput(name);
  return input != nullptr && input->HasValue();
}

bool TBuiltinRun::Value(const std::string& name, TSountoryValue& value) {
  const TSountoryRuntimeNodeInput* input = RequireInput(name);
  if (input == nullptr) return false;
  value = input->GetValue();
  return true;
}

bool TBuiltinRun::Number(const std::string& name, double& number) {
  const TSountoryRuntimeNodeInput* input = RequireInput(name);
  if (input == nullptr) return false;
  number = input->GetValue().Number();
  return true;
}

// 2.9 gives 2 and -2.9 gives -2.
bool TBuiltinRun::Integer(const std::string& name, std::int32_t& number) {
  double x = 0.0;
  if (!Number(name, x)) return false;
  number = TruncToInt(x);
  return true;
}

bool TBuiltinRun::Flag(const std::string& name, bool& flag) {
  double x = 0.0;
  if (!Number(name, x)) return false;
  flag = x != 0.0;
  return true;
}

bool TBuiltinRun::Text(const std::string& name, std::string& text) {
  TSountoryValue value;
  if (!Value(name, value)) return false;
  text = value.GetText();
  return true;
}

// RequireInput's text stays in Error for a missing input, because GetInputWave is then not called.
bool TBuiltinRun::Wave(const std::string& name, TRuntimeSoundLease& handle, Sound*& sound) {
  const TSountoryRuntimeNodeInput* input = RequireInput(name);
  return input != nullptr && GetInputWave(*input, handle, sound, Error);
}

bool TBuiltinRun::CheckSampleFrequency(std::int32_t sampleFreq) {
  if (sampleFreq >= 1) return true;
  Error = "Input \"Sample Frequency\" must be at least 1.";
  return false;
}

// The byte count is clamped before the cast, so 40000 becomes 32767 instead of wrapping to -25536.
bool TBuiltinRun::NewEmptySound(std::unique_ptr<Sound>& sound) {
  std::int32_t sampleFreq = 0;
  std::int32_t bytesPerSample = 0;
  std::int32_t monoStereo = 0;
  if (!Integer("Sample Frequency", sampleFreq) || !Integer("Bytes Per Sample", bytesPerSample) ||
      !Integer("Mono Stereo", monoStereo)) {
    return false;
  }
  if (!CheckSampleFrequency(sampleFreq)) return false;
  // Bytes per sample are a 16-bit number.
  const auto bytes = static_cast<std::int16_t>(std::clamp(bytesPerSample, -32768, 32767));
  if (monoStereo == 1) {
    sound = std::make_unique<MonoSound>(sampleFreq, bytes);
  } else {
    sound = std::make_unique<StereoSound>(sampleFreq, bytes);
  }
  return true;
}

std::string TBuiltinRun::NonFiniteText() const {
  // Action is cast from the node's own number, so a code beyond the caption table is shown as
  // digits instead of indexing past its end.
  const std::string caption = Action < BuiltinActionCount ? BuiltinActionCaptions[Action] : std::to_string(Action);
  return "The result of \"" + caption + "\" is too large or undefined.";
}

// The output is looked up first, so an unwritable number meant for a missing output does not set
// NonFiniteRefused.
void TBuiltinRun::SetValue(const std::string& name, const TSountoryValue& value) const {
  TSountoryRuntimeNodeOutput* output = Node.GetOutput(name);
  if (output == nullptr) return;
  if (!IsWritableSountoryValue(value)) {
    NonFiniteRefused = true;
    return;
  }
  output->SetValue(value);
}

// On the early return no handle is made and the sound stays the caller's; ReadWave deletes its
// sound itself in that case.
void TBuiltinRun::SetSound(const std::string& name, Sound* sound, const std::string& handleName) const {
  TSountoryRuntimeNodeOutput* output = Node.GetOutput(name);
  if (output == nullptr || sound == nullptr) return;
  auto* handle = new TSountorySound(sound);
  if (!handleName.empty()) handle->SetName(handleName);
  output->SetSound(handle);
}

void TBuiltinRun::SetSharedSound(const std::string& name, const TSountorySound& handle) const {
  // The output gets a handle of its own, so the caller's lease keeps the one it holds.
  if (TSountoryRuntimeNodeOutput* output = Node.GetOutput(name)) output->SetSound(new TSountorySound(handle));
}
