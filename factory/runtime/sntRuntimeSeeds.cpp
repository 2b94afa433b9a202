// The seed inputs a run reads before it evaluates its factory.
#include "factory/ResetDieProps.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"

bool TRuntimeEngine::ReadSeedInputs(const TSountoryRuntime& runtime, TResetDieProps& seeds, std::string& error) {
  // Without seed inputs the sequence goes on where it stands.
  seeds.SetMode(2);
  const TSountoryRuntimeInput* timer = runtime.FindInput("Seed Timer");
  const TSountoryRuntimeInput* value = runtime.FindInput("Seed Value");
  const bool fromTimer = timer != nullptr && !timer->IsEmpty() && timer->GetValueRef().Number() == 1.0;
  const bool fromValue = value != nullptr && !value->IsEmpty();
  if (fromTimer) seeds.SetMode(TResetDieProps::seedFromTimer);
  if (fromValue) {
    seeds.SetMode(TResetDieProps::seedFromValue);
    seeds.SetSeedValue(unitValue(GHDInteger, value->GetValueRef().Number(), EHNone, VDPositive));
  }
  if (fromTimer && fromValue) {
    error = "Input \"Seed Value\" cannot be used when \"Seed Timer\" is true.";
    return false;
  }
  return true;
}
