// The Wave Formula runner: the factory gives one sample value per
// evaluation, at evenly spread steps; the samples between two steps follow a
// straight line, so a wave of any length costs steps + 1 evaluations.
#include <cmath>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeIteration.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/samples.h"
#include "sound/sound.h"
#include "sound/wave.h"

namespace {

TSountoryRuntimeInput* RequireInput(TSountoryRuntime& runtime, const char* name, const char* assertion,
                                    std::string& error) {
  TSountoryRuntimeInput* input = runtime.FindInput(name);
  if (input == nullptr) {
    RuntimeAssertion(__FILE__, assertion, __LINE__);
    error = std::string("Input \"") + name + "\" does not exists.";
  }
  return input;
}

}  // namespace

bool TRuntimeEngine::RunWaveFormulaStep(TSountoryRuntime& runtime, std::uint8_t filter, int maxDepth, int depth,
                                        std::string& error, double factorPosition, double timePosition,
                                        std::int16_t& sampleValue) {
  TSountoryRuntimeInput* factor = RequireInput(runtime, "Factor Position", "iFactorPosition", error);
  TSountoryRuntimeInput* time = RequireInput(runtime, "Time Position", "iTimePosition", error);
  if (factor == nullptr || time == nullptr) return false;
  factor->SetValue(TSountoryValue(factorPosition, GHDFactor));
  time->SetValue(TSountoryValue(timePosition, GHDTime));
  if (!runtime.ValidateInputs(error)) return false;
  const bool ok = runtime.RunChecked(filter, maxDepth, depth, error);
  if (IsStopRequested()) {
    error = "Stopped by user.";
    return false;
  }
  if (!ok) {
    error = "Running Wave Formula Factory failed:\n" + error;
    return false;
  }
  const TSountoryRuntimeOutput* value = runtime.FindOutput("Wave Value");
  if (value == nullptr) {
    RuntimeAssertion(__FILE__, "oWaveValue", __LINE__);
    error = "Output \"Wave Value\" does not exists.";
    return false;
  }
  // Truncated and kept to 16 bits, as every sample the program computes.
  sampleValue = ToSample(value->GetValue().Number());
  return true;
}

bool TRuntimeEngine::RunWaveFormula(std::uint8_t createRuntime, TSountoryRuntime& runtime, std::uint8_t filter,
                                    int maxDepth, int depth, std::string& error, Sound*& sound) {
  sound = nullptr;
  TSountoryRuntimeInput* timeLength = RequireInput(runtime, "Time Length", "iTimeLength", error);
  TSountoryRuntimeInput* countLength = RequireInput(runtime, "Wave Count Length", "iWaveCountLength", error);
  TSountoryRuntimeInput* stepsInput = RequireInput(runtime, "Steps", "iSteps", error);
  TSountoryRuntimeInput* freqInput = RequireInput(runtime, "Sample Frequency", "iSampleFreq", error);
  TSountoryRuntimeInput* bytesInput = RequireInput(runtime, "Bytes per Sample", "iBytesperSample", error);
  if (timeLength == nullptr || countLength == nullptr || stepsInput == nullptr || freqInput == nullptr ||
      bytesInput == nullptr) {
    return false;
  }
  const int sampleFreq = TruncToInt(freqInput->GetValueRef().Number());
  const int bytesPerSample = TruncToInt(bytesInput->GetValueRef().Number());
  // A frequency of 0 would give a wave of no time; below 1 sample or 1 step
  // nothing can be drawn (and a step count of 0 would divide by zero).
  if (sampleFreq <= 0) {
    error = "Input \"Sample Frequency\" must be more than 0.";
    return false;
  }
  double length = 0.0;
  double seconds = 0.0;
  if (!timeLength->IsEmpty()) {
    seconds = timeLength->GetValueRef().Number();
    length = std::trunc(seconds * sampleFreq);
  }
  if (!countLength->IsEmpty()) {
    length = std::trunc(countLength->GetValueRef().Number());
    seconds = length / sampleFreq;
  }
  if (!(length >= 1.0) || length > 2147483647.0) {
    error = "Wave Formula has no samples: \"Time Length\" or \"Wave Count Length\" must give at least 1.";
    return false;
  }
  TIterationOutcome outcome;
  TRuntimeIteration loop(*this, createRuntime, runtime, outcome, runtimeImageWaveFormula);
  if (!loop.ReadSeeds(error)) return false;
  const int steps = TruncToInt(stepsInput->GetValueRef().Number());
  if (steps < 1) {
    error = "Input \"Steps\" must be 1 or more.";
    return false;
  }
  const auto samples = static_cast<std::int32_t>(length);
  Wave* wave = NewWave(samples);
  if (wave == nullptr) {
    error = "Not enough memory for the Wave of the Wave Formula.";
    return false;
  }
  auto* result = new MonoSound(wave, sampleFreq, static_cast<std::int16_t>(bytesPerSample));
  TSountoryRuntime* previous = nullptr;
  // With CreateRuntimeForNode no copy stays on view and nothing is handed
  // on between steps, so one copy serves every step: each evaluation sets
  // the two position inputs and recomputes every node.
  const auto stepCopy = [&]() -> TSountoryRuntime* {
    if (createRuntime == CreateRuntimeForNode && previous != nullptr) {
      previous->SetSntStatus(sntNodeBefore);
      return previous;
    }
    previous = loop.NewCopy();
    return previous;
  };
  bool ok = true;
  if (steps == 1) {
    std::int16_t value = 0;
    loop.Reseed();
    TSountoryRuntime* copy = stepCopy();
    ok = copy != nullptr && RunWaveFormulaStep(*copy, filter, maxDepth, depth, error, 0.5, seconds / 2.0, value);
    if (ok) wave->DrawLine(0, value, samples, value);
  } else {
    std::int32_t lastPosition = 0;
    std::int16_t lastValue = 0;
    for (int i = 0; i <= steps && ok; ++i) {
      // Seeds each step when asked, like every iteration.
      loop.Reseed();
      TSountoryRuntime* copy = stepCopy();
      if (copy == nullptr) {
        ok = false;
        break;
      }
      const double h = static_cast<double>(i) / steps;
      const auto position = static_cast<std::int32_t>(std::trunc(h * (length - 1.0)));
      std::int16_t value = 0;
      ok = RunWaveFormulaStep(*copy, filter, maxDepth, depth, error, h, h * seconds, value);
      if (!ok) break;
      if (i > 0 && position > lastPosition) wave->DrawLine(lastPosition, lastValue, position, value);
      lastPosition = position;
      lastValue = value;
    }
    if (ok) wave->data[samples - 1] = lastValue;
  }
  if (createRuntime == CreateRuntimeForNode && previous != nullptr) loop.Release(previous);
  loop.Finish();
  if (!ok) {
    delete result;
    return false;
  }
  sound = result;
  return true;
}

bool TRuntimeEngine::RunWaveFormulaToWindow(std::uint8_t createRuntime, TSountoryRuntime& runtime,
                                            std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  Sound* sound = nullptr;
  if (!RunWaveFormula(createRuntime, runtime, filter, maxDepth, depth, error, sound)) return false;
  // The main window's new document takes the sound; without one it goes.
  if (mainWindow == nullptr) {
    delete sound;
    return true;
  }
  // "0": the main window names the new document after the factory.
  NewWaveWindow("0", 0, sound->GetValues(), sound, runtime.GetFactory());
  return true;
}
