// One evaluation of a runtime and the role runs built on it: counting the
// consumers, the message outputs, the iteration filter, pulling the outputs,
// the nodes that always run; Custom, Change Wave Window and Actions.
#include <algorithm>
#include <optional>

#include "factory/FactoryMainWindow.h"
#include "factory/ResetDieProps.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeRequests.h"
#include "factory/unitSnt.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveChangeMark.h"
#include "wave/unitwave.h"

namespace {

const std::string messageKindName = "Message Kind";
const std::string messageTextName = "Message Text";
const std::string selectName = "Select";
const std::string nextName = "Next";
const std::string positionBeginName = "Position Begin";
const std::string positionEndName = "Position End";
const std::string resultName = "Result";

// The text of a value in a message box: a text as it is, anything else in its best unit.
std::string MessageTextOf(const TSountoryValue& value) {
  return InternalStoreOfValueKind(value.GetValueKind()) == internalStoreString ? value.GetText()
                                                                              : value.ToTextBestUnit();
}

}  // namespace

bool TSountoryRuntime::Fail(std::string&) {
  Status = sntNodeError;
  return false;
}

bool TSountoryRuntime::LeftOutByFilter(const TSountoryRuntimeOutput& output, std::uint8_t filter) const {
  // The filter acts only on instances of the role's output groups.
  switch (output.GetRoleGroup()) {
    case TSountoryRuntimeOutput::groupNone:
      return false;
    case TSountoryRuntimeOutput::groupWaveWindow:
      if ((filter & runFilterWaveWindows) == 0) return true;
      break;
    case TSountoryRuntimeOutput::groupWriteFile:
      if ((filter & runFilterWriteFiles) == 0) return true;
      break;
    default:
      break;
  }
  return output.IsTableColumn() && (filter & runFilterTableColumns) == 0;
}

bool TSountoryRuntime::Run(std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  if (!TakeInputSoundsFromWindows(error)) return false;
  if (!ValidateInputs(error)) {
    error += " at Factory \"" + GetName() + "\".";
    return Fail(error);
  }
  Status = sntNodeRunning;
  for (const auto& node : NodeList) {
    node->ResetDone();
    node->InitResultUseCounter();
  }
  // Count the consumers: what the filter lets through, and what always runs.
  for (const auto& output : OutputList) {
    if (!LeftOutByFilter(*output, filter)) output->PrepareRunResultUseCounter();
  }
  for (const auto& node : NodeList) {
    if (node->GetRunAlways()) node->PrepareRunResultUseCounter();
  }
  for (const auto& node : NodeList) node->ResetDone();

  if (!RunMessages(maxDepth, depth, error)) return false;
  bool selected = true;
  if (!RunFilterResult(maxDepth, depth, error, selected)) return false;
  if (selected && !PullOutputs(filter, maxDepth, depth, error)) return false;
  if (!RunAlwaysNodes(maxDepth, depth, error)) return false;
  Status = sntNodeDone;
  return true;
}

bool TSountoryRuntime::RunMessages(int maxDepth, int depth, std::string& error) {
  if (!HasMessageGroup) return true;
  for (int n = 1; n <= MessageCount; ++n) {
    const TSountoryRuntimeOutput* kindOutput = FindOutputNumbered(messageKindName, n, false);
    if (kindOutput == nullptr) continue;
    bool local = false;
    if (!kindOutput->RunAskResults(maxDepth, depth, error, local)) return Fail(error);
    const int kind = kindOutput->HasValue() ? TruncToInt(kindOutput->GetValue().Number()) : 0;
    if (kind == 0) continue;
    const std::string& name = kindOutput->GetName();
    // A kind outside 1..3 is shown as a warning.
    std::string text = kind == 1   ? "Info at Output \"" + name + "\""
                       : kind == 3 ? "Error at Output \"" + name + "\""
                                   : "Warning at Output \"" + name + "\"";
    if (const TSountoryRuntimeOutput* textOutput = FindOutputNumbered(messageTextName, n, false)) {
      if (!textOutput->RunAskResults(maxDepth, depth, error, local)) return Fail(error);
      if (textOutput->HasValue()) {
        text = "At Factory \"" + GetName() + "\" :\r\n" + MessageTextOf(textOutput->GetValue());
      }
    }
    if (kind == 3) {
      error = text;
      return Fail(error);
    }
    // The box is shown on the main thread; the run waits until it is closed.
    ShowSinkMessage(text, "Message at output", kind == 1 ? TMessageIcon::information : TMessageIcon::warning);
  }
  return true;
}

bool TSountoryRuntime::RunFilterResult(int maxDepth, int depth, std::string& error, bool& selected) {
  if (!HasFilterResultGroup) return true;
  if (FilterResultCount > 1) TGuiAlg().AssertionFailed("countFilterResult <= 1", "sntRuntime", __LINE__);
  if (FilterResultCount != 1) return true;
  for (const std::string* name : {&selectName, &nextName}) {
    const TSountoryRuntimeOutput* output = FindOutput(*name);
    if (output == nullptr) continue;
    bool local = false;
    if (!output->RunAskResults(maxDepth, depth, error, local)) return Fail(error);
    // "Next" is read by the iterating runners.
    if (name == &selectName && output->HasValue()) selected = output->GetValue().Number() != 0.0;
  }
  return true;
}

bool TSountoryRuntime::PullOutputs(std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  for (const auto& output : OutputList) {
    const TSountoryRuntimeOutput::TRoleGroup group = output->GetRoleGroup();
    if (group == TSountoryRuntimeOutput::groupMessage || group == TSountoryRuntimeOutput::groupFilterResult) continue;
    if (LeftOutByFilter(*output, filter)) continue;
    bool local = false;
    if (!output->RunAskResults(maxDepth, depth, error, local)) return Fail(error);
    if (!ValidateOutput(*output, error)) {
      error = "At Factory \"" + GetName() + "\":\n" + error;
      RequestRepaint();
      return Fail(error);
    }
  }
  return true;
}

bool TSountoryRuntime::RunAlwaysNodes(int maxDepth, int depth, std::string& error) {
  for (const auto& node : NodeList) {
    if (!node->GetRunAlways()) continue;
    if (node->GetSntStatus() == sntNodeBefore) {
      if (!node->RunAskResults(maxDepth, depth, error)) return Fail(error);
    } else {
      node->UnPrepareRunResultUseCounter();
    }
  }
  return true;
}

bool TSountoryRuntime::RunChecked(std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  const bool ok = Run(filter, maxDepth, depth, error);
  if (!RuntimeEngine().IsStopRequested()) return ok;
  // A stop fails the run however far it got; it always says why.
  if (error.empty()) error = RuntimeEngine().GetMessage();
  return false;
}

bool TSountoryRuntime::RunCustom(std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  Status = sntNodeBefore;
  return RunChecked(filter, maxDepth, depth, error);
}

bool TSountoryRuntime::RunChangeWaveWindow(std::uint8_t filter, int maxDepth, int depth, TUnitWave* document,
                                           std::string& error) {
  std::int32_t begin = document->GetSelBegin();
  std::int32_t end = document->GetSelEnd();
  // The document's window is touched on the main thread only; so is what
  // its change mark compares the run's result with.
  std::optional<TWaveChangeMark> mark;
  RunOnEngineMainThread([&] {
    mark.emplace(*document);
    document->BeginEdit(begin, end);
  });
  Status = sntNodeBefore;
  bool ok = RunChecked(filter, maxDepth, depth, error);
  const TSountoryRuntimeOutput* beginOutput = FindOutput(positionBeginName);
  const TSountoryRuntimeOutput* endOutput = FindOutput(positionEndName);
  const TSountoryRuntimeOutput* result = FindOutput(resultName);
  if (ok) {
    const TRuntimeSoundLease lease = result != nullptr ? result->GetSound() : TRuntimeSoundLease();
    const Sound* sound = lease.GetSound();
    if (sound == nullptr) {
      error = "No Wave is generated, keeping old Wave.";
      ok = false;
    } else {
      TSountorySound* handle = lease.NewSharedHandle();
      RunOnEngineMainThread([&] {
        // The volume diagram's writer reads the old samples until it has
        // stopped; the job's end starts it again on the new ones.
        if (document->Form != nullptr) document->Form->StopVolumeWriter();
        document->SetTheSound(handle);
      });
      const std::int32_t samples = sound->GetValues();
      if (beginOutput != nullptr && beginOutput->HasValue()) begin = TruncToInt(beginOutput->GetValue().Number());
      if (endOutput != nullptr && endOutput->HasValue()) end = TruncToInt(endOutput->GetValue().Number());
      end = std::clamp(end, 0, samples);
      begin = std::clamp(begin, 0, end);
    }
  }
  // A result that is the sound there was (a save during the run cleared
  // the marks) and the selection there was are no change.
  RunOnEngineMainThread([&] {
    document->EndEdit(begin, end);
    mark->Mark();
    mark.reset();
  });
  return ok;
}

bool TSountoryRuntime::RunActions(std::uint8_t filter, int maxDepth, int depth, std::string& error) {
  Status = sntNodeBefore;
  TResetDieProps seeds;
  if (!TRuntimeEngine::ReadSeedInputs(*this, seeds, error)) return false;
  seeds.Apply();
  if (!RunChecked(filter, maxDepth, depth, error)) return false;
  if (!CarryOutResultsInMainThread(filter, error)) {
    RunOnEngineMainThread([] { FactoryMainWindow().RestoreCursor(); });
    return false;
  }
  return true;
}

bool TSountoryRuntime::CarryOutResultsInMainThread(std::uint8_t filter, std::string& error) {
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) return engine->CarryOutResults(this, filter, error);
  return CarryOutResults(filter, error);
}
