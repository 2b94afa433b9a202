// The inputs and outputs of a runtime around its runs: the values dialog,
// binding inputs to open wave windows, the checks of inputs and outputs, the
// hand-over between iterations and the freeing of a child runtime's sounds.
#include <algorithm>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeRequests.h"
#include "factory/unitSnt.h"
#include "foundation/Fundamenteel/installed.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

namespace {

// Moves waves and values into and out of a runtime's InputList and OutputList. Throughout, a value
// type domain of GHDWave selects the sound path and anything else the plain value path. Inputs can
// be filled from the dialog or from open wave windows, and ValidateInputs and ValidateOutput then
// pass what is held to CheckHeld, so both sides follow the same rules. For a following iteration,
// outputs are matched to the next runtime's inputs by name.
constinit TInstalled<TRuntimeValuesDialog> valuesDialog;

// The checks a factory input and output share: the channels of a wave, a
// mandatory wave or value.
bool CheckHeld(const char* word, const std::string& name, int kind, int domain, bool mandatory, const Sound* sound,
               bool hasValue, std::string& error) {
  // The text is made only for a failure: a passing check allocates nothing.
  const auto named = [&] { return std::string(word) + " " + Quoted(name); };
  // For a wave only the sound counts and hasValue is ignored; the branch returns on every path, so
  // the value check below is for the other kinds.
  if (kind == GHDWave) {
    if (sound != nullptr) {
      const int channels = sound->MonoStereo;
      // Only a clear mismatch fails: VDMono with 2 channels or VDStereo with 1. A wave input with
      // another domain accepts either.
      if (domain == VDMono && channels == 2) {
        error = named() + " is type of \"Mono\", but the Wave is Stereo.";
        return false;
      }
      if (domain == VDStereo && channels == 1) {
        error = named() + " is type of \"Stereo\", but the Wave is Mono.";
        return false;
      }
      return true;
    }
    if (mandatory) {
      error = named() + " is mandatory, but has no Wave.";
      return false;
    }
    return true;
  }
  if (mandatory && !hasValue) {
    error = named() + " is mandatory, but has no value.";
    return false;
  }
  return true;
}

}  // namespace

TRuntimeValuesDialog* SetRuntimeValuesDialog(TRuntimeValuesDialog* dialog) { return valuesDialog.Install(dialog); }

// True means the run may go on, which includes having nothing to ask. Error is written only when
// the dialog is refused.
bool TSountoryRuntime::AskInputValues(std::string& error, bool onlyPublic, TFileUnit* owner,
                                      const std::vector<const TSountoryRuntimeInput*>& leaveOut) {
  const int count = Factory->CountInputs(onlyPublic);
  if (count == 0) return true;
  std::vector<TSountoryRuntimeInput*> shown;
  for (const auto& input : InputList) {
    const bool listed = std::find(leaveOut.begin(), leaveOut.end(), input.get()) != leaveOut.end();
    // leaveOut counts only together with onlyPublic; without it every input is shown, listed or
    // not.
    if (onlyPublic && (!input->IsPublic() || listed)) continue;
    const int declared = input->GetValueTypeDomain();
    const TSountoryValue value = input->GetDialogValue();
    // This happens before the dialog is looked up, so an unfitting value is replaced by zero even
    // when no dialog is installed. A declared domain from GHDAllComputable upwards is not used as
    // a kind itself and gets GHDFactor.
    if (!ValueKindFits(value.GetValueKind(), declared, input->IsMandatory())) {
      // The dialog starts from a value of the declared kind.
      input->SetValue(TSountoryValue(0.0, declared >= GHDAllComputable ? GHDFactor : static_cast<TValueKind>(declared)));
    }
    shown.push_back(input.get());
  }
  // Fewer shown than counted is normal, as leaveOut may drop some; more means InputList and the
  // factory disagree.
  if (static_cast<int>(shown.size()) > count) {
    TGuiAlg().AssertionFailed("inputIndex <= countInputValues", "sntRuntime", __LINE__);
  }
  TRuntimeValuesDialog* dialog = valuesDialog.Installed();
  if (shown.empty() || dialog == nullptr) return true;
  if (dialog->AskValues(*this, shown, owner)) return true;
  error = "Stopped by user.";
  return false;
}

// ExecFactoryJob calls this before the run and ends the job on false. The first name without a
// window stops the loop, and inputs bound before it keep their new sounds.
bool TSountoryRuntime::TakeInputSoundsFromWindows(std::string& error) {
  for (const auto& input : InputList) {
    if (input->GetValueTypeDomain() != GHDWave || !input->HasPlainValue()) continue;
    TSountorySound* handle = NewHandleOnWaveWindow(input->GetWaveName());
    if (handle == nullptr) {
      error = "Cannot find Sound " + Quoted(input->GetWaveName()) + " at Input " + Quoted(input->GetName()) + ".";
      return Fail(error);
    }
    input->SetSound(handle);
  }
  return true;
}

// Stops at the first failing input, so error describes that one only.
bool TSountoryRuntime::ValidateInputs(std::string& error) const {
  for (const auto& input : InputList) {
    const Sound* sound = input->HasSound() ? input->GetSound()->GetContentSound() : nullptr;
    if (!CheckHeld("Input", input->GetName(), input->GetValueTypeDomain(), input->GetValueDomain(),
                   input->IsMandatory(), sound, !input->IsEmpty(), error)) {
      return false;
    }
  }
  return true;
}

bool TSountoryRuntime::ValidateOutput(const TSountoryRuntimeOutput& output, std::string& error) const {
  // The lease is held in a local until the return, so the Sound taken from it is checked while
  // still leased.
  const TRuntimeSoundLease lease =
      output.GetValueTypeDomain() == GHDWave ? output.GetSound() : TRuntimeSoundLease();
  return CheckHeld("Output", output.GetName(), output.GetValueTypeDomain(), output.GetValueDomain(),
                   output.IsMandatory(), lease.GetSound(), output.HasValue(), error);
}

// The outputs stay as they are, which lets TRuntimeIteration hand on from the same copy again
// after an unselected iteration.
void TSountoryRuntime::CopyValsSntOutputsToSntInputs(TSountoryRuntime& next) const {
  for (const auto& output : OutputList) {
    if (output->IsTableColumn()) continue;
    TSountoryRuntimeInput* input = next.FindInput(output->GetName());
    if (input == nullptr) continue;
    if (output->GetValueTypeDomain() == GHDWave) {
      TSountorySound* handle = output->GetSound().NewSharedHandle();
      // Only the naming needs a handle: a null one still goes to SetSound below.
      if (handle != nullptr) handle->SetName("aangemaakt binnen: CopyValsSntOutputsToSntInputs");
      input->SetSound(handle);
    } else {
      input->SetValue(output->GetValue());
    }
  }
}

void TSountoryRuntime::UnreserveSoundAllOutputsAfterRun() {
  for (const auto& output : OutputList) {
    // Sounds with GetMemSave set are kept, and plain values are not touched.
    if (output->GetValueTypeDomain() == GHDWave && output->HasSound() && !output->GetMemSave()) output->DeleteSound();
  }
  RequestRepaint();
}

void TSountoryRuntime::UnreserveSoundAllInputsAfterRun() {
  for (const auto& input : InputList) {
    if (input->GetValueTypeDomain() == GHDWave && input->HasSound() && !input->GetMemSave()) input->DeleteSound();
  }
  RequestRepaint();
}
