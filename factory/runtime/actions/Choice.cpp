// Choice actions: the switches, the constants, the presence tests, the
// pick-first actions and the conversions between no wave and an empty wave.
// Waves are handed on as new handles sharing the sound, never copied. Which
// inputs the switches and pick-first actions evaluate at all is the runtime
// node's business (it asks only the inputs they need).
#include <memory>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

namespace {

TSountoryValue Boolean(bool flag) { return TSountoryValue(flag ? 1.0 : 0.0, GHDBoolean); }

// The output gets a new handle sharing the sound of the named input.
bool PassWave(TBuiltinRun& run, const std::string& input, const std::string& output) {
  const TSountoryRuntimeNodeInput* source = run.RequireInput(input);
  if (source == nullptr) return false;
  TRuntimeSoundLease lease;
  if (!GetInputSound(*source, lease, run.Error)) return false;
  run.SetSharedSound(output, *lease.Handle());
  return true;
}

bool SwitchWave(TBuiltinRun& run) {
  bool condition = false;
  if (!run.Flag("Switch", condition)) return false;
  return PassWave(run, condition ? "When True" : "When False", "Chosen");
}

bool SwitchValue(TBuiltinRun& run) {
  TSountoryValue whenTrue;
  TSountoryValue whenFalse;
  bool condition = false;
  if (!run.Value("When True", whenTrue) || !run.Value("When False", whenFalse) || !run.Flag("Switch", condition)) {
    return false;
  }
  run.SetValue("Chosen", condition ? whenTrue : whenFalse);
  return true;
}

bool ConstantValue(TBuiltinRun& run) {
  TSountoryValue value;
  if (!run.Value("Constant", value)) return false;
  run.SetValue("Constant", value);
  return true;
}

bool ConstantWave(TBuiltinRun& run) { return PassWave(run, "Constant", "Constant"); }

bool IntegerSwitchWave(TBuiltinRun& run) {
  std::int32_t n = 0;
  if (!run.Integer("Switch", n)) return false;
  return PassWave(run, "Choice Wave " + std::to_string(n), "Chosen");
}

bool IntegerSwitchValue(TBuiltinRun& run) {
  std::int32_t n = 0;
  TSountoryValue value;
  if (!run.Integer("Switch", n) || !run.Value("Choice Value " + std::to_string(n), value)) return false;
  run.SetValue("Chosen", value);
  return true;
}

bool HasValue(TBuiltinRun& run) {
  const TSountoryRuntimeNodeInput* input = run.RequireInput("Value");
  if (input == nullptr) return false;
  run.SetValue("Result", Boolean(input->HasValue()));
  return true;
}

bool HasWave(TBuiltinRun& run) {
  const bool has = run.HasValue("Wave");
  run.SetValue("Has Wave", Boolean(has));
  run.SetValue("Has Filled Wave", Boolean(has && run.Values >= 1));
  return true;
}

// The first of the inputs "<member> 1" ... "<member> M" that has a value
// goes to "Picked Value" (for waves, a new handle sharing its sound to
// "Picked Wave"), with its number; nothing is picked when none has one.
bool PickFirst(TBuiltinRun& run, const std::string& member, bool wave) {
  run.SetValue("Number Picked", TSountoryValue());
  const int count = run.Node.GetGroupInstanceCount(member);
  bool picked = false;
  for (int k = 1; k <= count && !picked; ++k) {
    const TSountoryRuntimeNodeInput* input = run.Input(member + " " + std::to_string(k));
    if (input == nullptr || !input->HasValue()) continue;
    if (wave) {
      TRuntimeSoundLease lease;
      if (!GetInputSound(*input, lease, run.Error)) return false;
      run.SetSharedSound("Picked Wave", *lease.Handle());
    } else {
      run.SetValue("Picked Value", input->GetValue());
    }
    run.SetValue("Number Picked", TSountoryValue(k, GHDInteger));
    picked = true;
  }
  run.SetValue("Has Picked", Boolean(picked));
  return true;
}

bool PickFirstValue(TBuiltinRun& run) { return PickFirst(run, "Value", false); }

bool PickFirstWave(TBuiltinRun& run) { return PickFirst(run, "Wave", true); }

bool EmptyWaveAsNone(TBuiltinRun& run) {
  if (run.HasValue("Wave") && run.Values >= 1) {
    run.SetSharedSound("Filled Wave", *run.InputHandle.Handle());
  } else if (TSountoryRuntimeNodeOutput* output = run.Output("Filled Wave")) {
    output->SetSound(nullptr);
    output->SetValue(TSountoryValue());
  }
  return true;
}

bool NoneWaveAsEmpty(TBuiltinRun& run) {
  // The format is read in every case.
  std::unique_ptr<Sound> sound;
  if (!run.NewEmptySound(sound)) return false;
  if (run.HasValue("Wave")) {
    run.SetSharedSound("Mandatory Wave", *run.InputHandle.Handle());
  } else if (TSountoryRuntimeNodeOutput* output = run.Output("Mandatory Wave")) {
    output->SetSound(new TSountorySound(sound.release()));
  }
  return true;
}

}  // namespace

void RegisterChoiceActions(TBuiltinActionTable& table) {
  table.RegisterOwn(builtinSwitchWave, SwitchWave);
  table.RegisterOwn(builtinSwitchValue, SwitchValue);
  table.RegisterOwn(builtinConstantValue, ConstantValue);
  table.RegisterOwn(builtinConstantWave, ConstantWave);
  table.RegisterOwn(builtinIntegerSwitchWave, IntegerSwitchWave);
  table.RegisterOwn(builtinIntegerSwitchValue, IntegerSwitchValue);
  table.RegisterOwn(builtinHasValue, HasValue);
  table.RegisterOwn(builtinHasWave, HasWave);
  table.RegisterOwn(builtinPickFirstValue, PickFirstValue);
  table.RegisterOwn(builtinPickFirstWave, PickFirstWave);
  table.RegisterOwn(builtinEmptyWaveAsNone, EmptyWaveAsNone);
  table.RegisterOwn(builtinNoneWaveAsEmpty, NoneWaveAsEmpty);
}
