#include "factory/runtime/actions/BuiltinExecutor.h"

#include <memory>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/sntNode.h"
#include "factory/sntVocabulary.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SountoryValueXML.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

namespace {

using TPorts = TSountoryRuntimeNodeBuiltin::TCommonPorts;

// The label of every wave the action makes (the memory window shows it).
std::string TraceOf(const TSountoryRuntimeNodeBuiltin& node) {
  return "TSountoryNodeBuiltin::RunFactory Node: " + node.GetName() + " Name: " + node.GetDesignNode()->GetName() +
         " Factory: " + node.GetOwnerRuntime()->GetName();
}

// The actions that insert at a point may have an empty selection.
bool InsertsAtPoint(int code) { return code == builtinInsertReplace || (code >= builtinMakeSilence && code <= builtinMix); }

bool IsCreateAction(int code) {
  return code == builtinMakeNewWave || (code >= builtinCreateLine && code <= builtinCreateNoise);
}

bool Fails(std::string& error, const char* text) {
  error = text;
  return false;
}

// Step 3: the selection the position inputs give on the input sound.
bool ReadSelection(TBuiltinRun& run, const TPorts& ports) {
  const TSountoryRuntimeNodeInput* begin = ports.PositionBegin;
  const TSountoryRuntimeNodeInput* end = ports.PositionEnd;
  if (begin != nullptr && begin->HasValue()) run.Begin = TruncToInt(begin->GetValue().Number());
  if (end != nullptr && end->HasValue()) run.End = TruncToInt(end->GetValue().Number());
  if (begin != nullptr && run.Begin < 0) return Fails(run.Error, "Position Begin must be at least 0.");
  if (begin != nullptr && run.Begin > run.Values) {
    return Fails(run.Error, "Position Begin must be before the end of the wave.");
  }
  if (end != nullptr && run.End < 0) return Fails(run.Error, "Position End must be at least 0.");
  if (end != nullptr && run.End > run.Values) return Fails(run.Error, "Position End must be before the end of the wave.");
  if (begin != nullptr && end != nullptr) {
    if (InsertsAtPoint(run.Action)) {
      if (run.End < run.Begin) return Fails(run.Error, "Position End must be greater or equal than Position Begin.");
    } else if (run.End <= run.Begin) {
      return Fails(run.Error, "Position End must be greater than Position Begin.");
    }
  }
  return true;
}

// Step 4: the empty sound a create action adds its content to.
bool CreateEmptySound(TBuiltinRun& run, std::unique_ptr<Sound>& created) {
  if (!run.NewEmptySound(created)) return false;
  run.InputSound = created.get();
  return true;
}

// Step 5: "Result" and its position outputs, while "Result" has a consumer.
bool RunResult(TBuiltinRun& run, const TPorts& ports, const TBuiltinActionEntry& entry,
               std::unique_ptr<Sound>& created) {
  TSountoryRuntimeNodeOutput* output = ports.Result;
  if (output == nullptr || output->GetResultUseCounter() < 1) return true;
  Sound* result = nullptr;
  if (entry.Family == TBuiltinFamily::result && entry.Result != nullptr) {
    const bool ok = entry.Result(run, result);
    if (!ok) {
      if (result != nullptr && result != run.InputSound) delete result;
      return false;
    }
  }
  if (result != nullptr) {
    TSountorySound* handle;
    if (result != run.InputSound) {
      handle = new TSountorySound(result);
      handle->SetName("'Builtin - met outputSound'");
    } else {
      // Nothing changed: the sound is shared, never copied.
      handle = created != nullptr && result == created.get() ? new TSountorySound(created.release())
                                                             : new TSountorySound(*run.InputHandle.Handle());
      handle->SetName("'Builtin - Copy van InputSound'");
    }
    output->SetSound(handle);
  }
  if (ports.ResultBegin != nullptr) ports.ResultBegin->SetValue(TSountoryValue(run.Begin, GHDWaveCount));
  if (ports.ResultEnd != nullptr) ports.ResultEnd->SetValue(TSountoryValue(run.End, GHDWaveCount));
  return true;
}

// The "Expression" branch: A is "Operand 1" (else "Operand"), B "Operand 2";
// the action's function for the operands found computes the value.
bool RunExpression(TBuiltinRun& run, const TPorts& ports, const TBuiltinActionEntry& entry) {
  TSountoryRuntimeNodeOutput* output = ports.Expression;
  if (output == nullptr) return true;
  TSountoryValue result;
  TExpressionOperands operands;
  operands.A = ports.OperandA;
  operands.B = ports.OperandB;
  TExpressionAction action = nullptr;
  // Kept between runs, so that a node run again allocates nothing.
  thread_local TOperandValues values;
  TSountoryValue a;
  TSountoryValue b;
  if (operands.A != nullptr && operands.B != nullptr) {
    GetOperandValues(ports.Operands, values);
    a = operands.A->GetValue();
    b = operands.B->GetValue();
    operands.Values = &values;
    operands.ValueA = &a;
    operands.ValueB = &b;
    action = entry.WithBoth;
  } else if (operands.A != nullptr) {
    action = entry.WithOnlyA;
  } else {
    action = entry.WithNone;
  }
  if (action != nullptr && !action(run, operands, result)) return false;
  if (!IsWritableSountoryValue(result)) {
    run.Error = run.NonFiniteText();
    return false;
  }
  output->SetValue(result);
  return true;
}

}  // namespace

bool TBuiltinExecutor::RunFactory(TSountoryRuntimeNodeBuiltin& node, std::string& error) {
  const TPorts& ports = node.CommonPorts();
  // Made once per node: a node run again allocates nothing.
  if (ports.Trace.empty()) ports.Trace = TraceOf(node);
  WaveCreator = ports.Trace;
  TBuiltinRun run(node, error);
  const TBuiltinActionEntry& entry = BuiltinActions().Entry(node.GetAction());
  if (entry.Family == TBuiltinFamily::unset) {
    const int code = node.GetAction();
    const std::string name = code < BuiltinActionCount ? BuiltinActionCaptions[code] : std::to_string(code);
    error = "The builtin action \"" + name + "\" cannot be carried out.";
    return false;
  }

  const TSountoryRuntimeNodeInput* wave = ports.Wave;
  if (wave != nullptr && wave->HasValue()) {
    if (!GetInputWave(*wave, run.InputHandle, run.InputSound, error)) return false;
    run.Values = run.InputSound->GetValues();
    run.End = run.Values;
    if (!ReadSelection(run, ports)) return false;
  }
  // Owned here until a handle takes it; an empty sound no handle took goes with the run.
  std::unique_ptr<Sound> created;
  if (IsCreateAction(run.Action) && !CreateEmptySound(run, created)) return false;
  if (!RunResult(run, ports, entry, created)) return false;

  switch (entry.Family) {
    case TBuiltinFamily::expression:
      if (!RunExpression(run, ports, entry)) return false;
      break;
    case TBuiltinFamily::own:
      if (entry.Own != nullptr && !entry.Own(run)) return false;
      if (run.NonFiniteRefused) {
        error = run.NonFiniteText();
        return false;
      }
      break;
    default:
      break;
  }
  WaveCreator.clear();
  return true;
}
