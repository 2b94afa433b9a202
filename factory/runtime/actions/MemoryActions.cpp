// Memory actions: how many bytes a wave takes, from the wave itself or from
// its properties, as a Memory value.
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "sound/sound.h"

namespace {

// A Memory value of that many bytes, in the kind's default unit.
TSountoryValue Memory(double bytes) {
  TSountoryValue value(GHDMemory);
  value.SetNumber(bytes);
  return value;
}

// Without a wave the Memory value zero (never Empty).
bool MemoryOfWave(TBuiltinRun& run) {
  const Sound* s = run.HasValue("Wave") ? run.InputSound : nullptr;
  double bytes = 0.0;
  if (s != nullptr) bytes = static_cast<double>(s->BytesPerSample) * s->MonoStereo * s->GetValues();
  run.SetValue("Memory", Memory(bytes));
  return true;
}

bool MemoryOfProps(TBuiltinRun& run) {
  std::int32_t values = 0, bytes = 0, channels = 0;
  if (!run.Integer("Values", values) || !run.Integer("Bytes Per Sample", bytes) ||
      !run.Integer("Mono Stereo", channels)) {
    return false;
  }
  run.SetValue("Memory", Memory(static_cast<double>(bytes) * channels * values));
  return true;
}

}  // namespace

void RegisterMemoryActions(TBuiltinActionTable& table) {
  table.RegisterOwn(builtinMmemoryOfWave, MemoryOfWave);
  table.RegisterOwn(builtinMemoryOfProps, MemoryOfProps);
}
