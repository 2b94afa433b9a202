// The runners of the iterating roles: a Counter Iterator repeats its factory
// "Count" times, a File Iterator once per WAV file. Every iteration runs in a
// copy of the iterated runtime; the outputs of the last selected iteration
// go into the same-named inputs of the next copy, and the results of every
// selected iteration are carried out on the main thread as it ends.
#include "factory/ResetDieProps.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeIteration.h"
#include "factory/sntNodeUseFactory.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

const char* const stoppedByUser = "Stopped by user.";

}  // namespace

void SetIterationInteger(TSountoryRuntime& copy, const char* name, int value) {
  if (TSountoryRuntimeInput* input = copy.FindInput(name)) input->SetValue(TSountoryValue(value, GHDInteger));
}

bool YesUnlessZero(const TSountoryRuntimeOutput* output) {
  return output == nullptr || !output->HasValue() || output->GetValue().Number() != 0.0;
}

TRuntimeIteration::TRuntimeIteration(TRuntimeEngine& engine, std::uint8_t createRuntime, TSountoryRuntime& runtime,
                                     TIterationOutcome& outcome, std::uint8_t image)
    : Engine(engine), CreateRuntime(createRuntime), Runtime(runtime), Outcome(outcome), Image(image) {}

TRuntimeIteration::~TRuntimeIteration() { Finish(); }

void TRuntimeIteration::Release(TSountoryRuntime* copy) {
  if (copy == nullptr) return;
  Runtime.UnhookChild(copy);
  delete copy;
}

TSountoryRuntime* TRuntimeIteration::NewCopy() {
  TSountoryRuntime* copy = Runtime.AppendCopy();
  if (copy == nullptr) {
    RuntimeAssertion(__FILE__, "sountoryRuntimeToRun", __LINE__);
    return nullptr;
  }
  if (CreateRuntime == CreateRuntimeForIteration) Engine.AddRuntimeToTree(copy, nullptr, &Runtime, Image);
  copy->SetSntStatus(sntNodeBefore);
  return copy;
}

void TRuntimeIteration::HandOn(TSountoryRuntime& copy) {
  // The last selected copy stays until a later selected one takes its place:
  // after an unselected iteration it hands on again.
  if (LastSelected != nullptr) LastSelected->CopyValsSntOutputsToSntInputs(copy);
}

void TRuntimeIteration::Reseed() {
  if (SeedEachIteration) Seeds.Apply();
}

bool TRuntimeIteration::Iterate(bool handOnFirst, const TSetInputs& setInputs, std::uint8_t filter, int maxDepth,
                                int depth, bool& next, std::string& error) {
  next = false;
  failedInEvaluation = false;
  Reseed();
  TSountoryRuntime* copy = NewCopy();
  if (copy == nullptr) return false;
  if (handOnFirst) HandOn(*copy);
  if (!setInputs(*copy, error)) {
    if (CreateRuntime == CreateRuntimeForNode) Release(copy);
    return false;
  }
  const TSountoryRuntimeOutput* select = copy->FindOutput("Select");
  const TSountoryRuntimeOutput* nextOutput = copy->FindOutput("Next");
  if (!handOnFirst) HandOn(*copy);
  bool ok = copy->RunChecked(filter, maxDepth, depth, error);
  if (Engine.IsStopRequested()) ok = false;
  failedInEvaluation = !ok;
  const bool selected = ok && YesUnlessZero(select);
  next = ok && YesUnlessZero(nextOutput);
  if (selected) {
    if (!copy->CarryOutResultsInMainThread(filter, error)) {
      if (CreateRuntime == CreateRuntimeForNode) Release(copy);
      next = false;
      return false;
    }
    // The earlier selected copy has handed on all it will: without copies on view it goes.
    if (CreateRuntime == CreateRuntimeForNode) Release(LastSelected);
    LastSelected = copy;
    ++Outcome.SelectedCount;
  } else if (CreateRuntime == CreateRuntimeForNode) {
    // Nothing of an unselected or failed iteration is kept.
    Release(copy);
  }
  return ok;
}

void TRuntimeIteration::Finish() {
  if (finished) return;
  finished = true;
  if (LastSelected != nullptr) Outcome.LastSelected = LastSelected;
  if (CreateRuntime != CreateRuntimeForNode) return;
  // Only the iterated runtime stays on view; the last selected copy is the caller's.
  if (LastSelected != nullptr) Runtime.UnhookChild(LastSelected);
  Runtime.DetachChildren();
}

// ---- Seeds ----------------------------------------------------------------------

bool TRuntimeEngine::ReadSeedInputsIterating(const TSountoryRuntime& runtime, TResetDieProps& seeds, bool& seedOnce,
                                             bool& seedEachIteration, std::string& error) {
  seeds.SetMode(2);
  seedOnce = false;
  seedEachIteration = false;
  const TSountoryRuntimeInput* each = runtime.FindInput("Each Iteration");
  // Without a value of "Each Iteration" nothing is reseeded.
  if (each == nullptr || each->IsEmpty()) return true;
  if (!ReadSeedInputs(runtime, seeds, error)) return false;
  seedEachIteration = each->GetValueRef().Number() != 0.0;
  seedOnce = !seedEachIteration;
  return true;
}

bool TRuntimeIteration::ReadSeeds(std::string& error) {
  bool once = false;
  if (!TRuntimeEngine::ReadSeedInputsIterating(Runtime, Seeds, once, SeedEachIteration, error)) return false;
  if (once) Seeds.Apply();
  return true;
}

// ---- Counter Iterator -------------------------------------------------------------

bool TRuntimeEngine::RunCounterIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime,
                                        TIterationOutcome& outcome, std::uint8_t filter, int maxDepth, int depth,
                                        std::string& error) {
  const TSountoryRuntimeInput* countInput = runtime.FindInput("Count");
  if (countInput == nullptr) {
    RuntimeAssertion(__FILE__, "iCount", __LINE__);
    error = "Input \"Count\" does not exists.";
    return false;
  }
  const int count = TruncToInt(countInput->GetValueRef().Number());
  TRuntimeIteration loop(*this, createRuntime, runtime, outcome, runtimeImageCounterIterator);
  if (!loop.ReadSeeds(error)) return false;
  bool ok = true;
  for (int i = 1; i <= count; ++i) {
    const int selectedSoFar = outcome.SelectedCount;
    bool next = false;
    // The counter is set after the hand-over: it wins over an output "Counter".
    ok = loop.Iterate(
        true,
        [&](TSountoryRuntime& copy, std::string&) {
          SetIterationInteger(copy, "Counter", i);
          SetIterationInteger(copy, "Count Iterations Run", selectedSoFar);
          return true;
        },
        filter, maxDepth, depth, next, error);
    if (IsStopRequested()) {
      error = stoppedByUser;
      return false;
    }
    if (!ok || !next) break;
  }
  return ok;
}

// ---- File Iterator ----------------------------------------------------------------

bool TRuntimeEngine::RunFileIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime,
                                     const std::vector<std::string>& files, TIterationOutcome& outcome,
                                     std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  SetIterationInteger(runtime, "Count", static_cast<int>(files.size()));
  TRuntimeIteration loop(*this, createRuntime, runtime, outcome, runtimeImageFileIterator);
  // No files: nothing runs, and that is a success.
  bool ok = true;
  // A run over a folder names the file it failed with.
  const auto failedWith = [&error](const std::string& file, const std::string& reason) {
    error = "Running Convert File Factory failed with file\"" + file + "\":\n" + reason;
    return false;
  };
  for (std::size_t k = 0; k < files.size(); ++k) {
    const std::string& file = files[k];
    Sound* sound = nullptr;
    std::string readError;
    if (!readWaveFile(file, sound, readError)) return failedWith(file, readError);
    const int selectedSoFar = outcome.SelectedCount;
    const std::int32_t sampleFreq = sound->SampleFreq;
    const std::int16_t bytesPerSample = sound->BytesPerSample;
    const std::int16_t monoStereo = sound->MonoStereo;
    bool next = false;
    ok = loop.Iterate(
        false,
        [&](TSountoryRuntime& copy, std::string& inputError) {
          auto* handle = new TSountorySound(sound);
          sound = nullptr;
          const auto set = [&copy](const char* name, const TSountoryValue& value) {
            if (TSountoryRuntimeInput* input = copy.FindInput(name)) input->SetValue(value);
          };
          if (TSountoryRuntimeInput* wave = copy.FindInput("Wave From File")) {
            wave->SetSound(handle);
          } else {
            delete handle;
          }
          set("Read File", TSountoryValue(file, GHDFile));
          set("Sample Frequency", TSountoryValue(sampleFreq, GHDWaveSampleFrequency));
          set("Bytes Per Sample", TSountoryValue(bytesPerSample, GHDWaveBytesPerSample));
          set("Mono Stereo", TSountoryValue(monoStereo, GHDWaveMonoStereo));
          SetIterationInteger(copy, "Counter", static_cast<int>(k) + 1);
          SetIterationInteger(copy, "Count Iterations Run", selectedSoFar);
          return copy.ValidateInputs(inputError);
        },
        filter, maxDepth, depth, next, error);
    delete sound;  // not taken when no copy was made
    if (IsStopRequested()) {
      error = stoppedByUser;
      return false;
    }
    if (!ok) return loop.FailedInEvaluation() ? failedWith(file, error) : false;
    if (!next) break;
  }
  return ok;
}
