// Evaluating a runtime node: pulling its inputs, the checks before it runs,
// running it, and the lazy evaluation of the switches and pick-first actions.
#include "factory/runtime/actions/BuiltinExecutor.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "foundation/Fundamenteel/installed.h"
#include "foundation/Values/NumericAlg.h"

namespace {

// Carry reads this slot each time a node that uses a factory runs. While nothing is installed,
// such a node fails with a text instead of calling through null.
constinit TInstalled<TUseFactoryNodeRunner> useFactoryRunner;

const std::string switchName = "Switch";
const std::string whenTrueName = "When True";
const std::string whenFalseName = "When False";

std::string Absent(const std::string& name) { return "Input \"" + name + "\" does not exists."; }

}  // namespace

TUseFactoryNodeRunner* SetUseFactoryNodeRunner(TUseFactoryNodeRunner* runner) { return useFactoryRunner.Install(runner); }

// Pulls depth first: each input asks its source before this node runs, and the first failing input
// ends the loop. A node that is already done returns at once, so a node feeding several consumers
// runs once per evaluation. On failure, local tells whether the error arose at this input, in
// which case the node is marked as failed here.
bool TSountoryRuntimeNode::RunAskResults(int maxDepth, int depth, std::string& error) {
  if (IsDone()) return true;
  for (const auto& input : Inputs()) {
    bool local = false;
    if (!input->RunAskResults(maxDepth, depth, error, local)) {
      // A failure further upstream keeps the text its own node wrote.
      return local ? FailHere(error) : false;
    }
  }
  // The check has to follow the loop, since only then have all inputs been asked.
  if (!CheckBeforeRun(error)) return FailHere(error);
  // Run has already marked the node as failed when it returns false, so FailHere is not called a
  // second time.
  if (!Run(maxDepth, depth, error)) return false;
  FinishRun();
  return true;
}

bool TSountoryRuntimeNodeBuiltin::Carry(int, int, std::string& error) {
  return TBuiltinExecutor::RunFactory(*this, error);
}

bool TSountoryRuntimeNodeUseFactory::Carry(int maxDepth, int depth, std::string& error) {
  TUseFactoryNodeRunner* runner = useFactoryRunner.Installed();
  if (runner != nullptr) return runner->RunUseFactoryNode(maxDepth, depth, *this, error);
  error = "Nodes that use a Factory cannot run here.";
  return false;
}

// The status goes to running before Carry and to done only after it succeeded. The stop request is
// tested before ok, so even a node that finished its work counts as failed once a stop is asked
// for.
bool TSountoryRuntimeNode::Run(int maxDepth, int depth, std::string& error) {
  SetStatus(sntNodeRunning);
  const bool ok = Carry(maxDepth, depth, error);
  if (RuntimeEngine().IsStopRequested()) {
    // Whatever the node gave, a stop fails it; without a text of its own it
    // takes the engine's.
    const bool noText = error.empty() || error == "0";
    // An error of "0" counts as no text, just like an empty one; any other text the node wrote is
    // kept.
    const std::string text = noText ? RuntimeEngine().GetMessage() : error;
    error = text;
    return FailHere(error);
  }
  if (!ok) return FailHere(error);
  SetStatus(sntNodeDone);
  return true;
}

// ---- The lazy actions -----------------------------------------------------------

bool TSountoryRuntimeNodeBuiltin::RunAskResults(int maxDepth, int depth, std::string& error) {
  if (IsDone()) return true;
  // The base version pulls every input. The actions listed here first pull what decides between
  // their inputs and then only what they need, so upstream nodes that feed just an unused branch
  // do not run.
  switch (Action) {
    case builtinSwitchWave:
    case builtinSwitchValue:
      return RunSwitch(maxDepth, depth, error);
    case builtinIntegerSwitchWave:
      // The trailing space is part of the input names: with number 2 this gives "Choice Wave 2".
      // RunIntegerSwitch cuts it off again to get the group's name.
      return RunIntegerSwitch(maxDepth, depth, error, "Choice Wave ");
    case builtinIntegerSwitchValue:
      return RunIntegerSwitch(maxDepth, depth, error, "Choice Value ");
    case builtinPickFirstValue:
      return RunPickFirst(maxDepth, depth, error, "Value");
    case builtinPickFirstWave:
      return RunPickFirst(maxDepth, depth, error, "Wave");
    default:
      return TSountoryRuntimeNode::RunAskResults(maxDepth, depth, error);
  }
}

bool TSountoryRuntimeNodeBuiltin::RunSwitch(int maxDepth, int depth, std::string& error) {
  const TCommonPorts& ports = CommonPorts();
  const TSountoryRuntimeNodeInput* condition = ports.Switch;
  const TSountoryRuntimeNodeInput* whenTrue = ports.WhenTrue;
  const TSountoryRuntimeNodeInput* whenFalse = ports.WhenFalse;
  // All three ports are tested before anything is pulled, so an incomplete switch fails without
  // running upstream nodes. The text names the first absent one in the order switch, true, false.
  if (condition == nullptr || whenTrue == nullptr || whenFalse == nullptr) {
    error = Absent(condition == nullptr ? switchName : whenTrue == nullptr ? whenTrueName : whenFalseName);
    return FailHere(error);
  }
  bool local = false;
  if (!condition->RunAskResults(maxDepth, depth, error, local)) return false;
  // Any number other than zero holds, so 0.5 and -1 both take the true branch.
  const bool holds = condition->GetValue().Number() != 0.0;
  const TSountoryRuntimeNodeInput* taken = holds ? whenTrue : whenFalse;
  const TSountoryRuntimeNodeInput* aside = holds ? whenFalse : whenTrue;
  // The outcome is kept rather than returned at once, because the other branch must give back its
  // consumer even when this one fails.
  const bool asked = taken->RunAskResults(maxDepth, depth, error, local);
  // The branch left aside never runs: its consumer is given back.
  aside->UnPrepareRunResultUseCounter();
  return FinishSwitch(asked, *condition, *taken, maxDepth, depth, error);
}

// The common end of both kinds of switch, called after the unused branches were given back. It
// frees only the condition and the taken input, the two that were pulled, and only after Run,
// which still needs their values.
bool TSountoryRuntimeNodeBuiltin::FinishSwitch(bool asked, const TSountoryRuntimeNodeInput& condition,
                                               const TSountoryRuntimeNodeInput& taken, int maxDepth, int depth,
                                               std::string& error) {
  if (!asked) return false;
  if (!Run(maxDepth, depth, error)) return false;
  condition.RunFreeResults();
  taken.RunFreeResults();
  MarkDone();
  return true;
}

bool TSountoryRuntimeNodeBuiltin::RunIntegerSwitch(int maxDepth, int depth, std::string& error, const char* choice) {
  const TSountoryRuntimeNodeInput* condition = CommonPorts().Switch;
  if (condition == nullptr) {
    error = Absent(switchName);
    return FailHere(error);
  }
  bool local = false;
  if (!condition->RunAskResults(maxDepth, depth, error, local)) return false;
  // The fraction is dropped before the range test: 2.9 picks choice 2, while 0.9 becomes 0 and is
  // refused.
  const int n = TruncToInt(condition->GetValue().Number());
  const std::string prefix(choice);
  // The group is counted under its name without the trailing space, "Choice Wave" for the prefix
  // "Choice Wave ".
  const int count = GetGroupInstanceCount(prefix.substr(0, prefix.size() - 1));
  if (n < 1 || n > count) {
    error = "Switch Value " + std::to_string(n) + " is out of range of " + std::to_string(count) + " given choices.";
    return FailHere(error);
  }
  const std::string takenName = prefix + std::to_string(n);
  const TSountoryRuntimeNodeInput* taken = GetInput(takenName);
  if (taken == nullptr) {
    error = Absent(takenName);
    return FailHere(error);
  }
  const bool asked = taken->RunAskResults(maxDepth, depth, error, local);
  // With three choices and n = 2, inputs 1 and 3 give back their consumers. This happens before
  // FinishSwitch looks at asked, so it also holds when the taken choice failed.
  for (int k = 1; k <= count; ++k) {
    if (k == n) continue;
    if (const TSountoryRuntimeNodeInput* other = GetInput(prefix + std::to_string(k))) {
      other->UnPrepareRunResultUseCounter();
    }
  }
  return FinishSwitch(asked, *condition, *taken, maxDepth, depth, error);
}

bool TSountoryRuntimeNodeBuiltin::RunPickFirst(int maxDepth, int depth, std::string& error, const char* member) {
  const int count = GetGroupInstanceCount(member);
  const std::string prefix = std::string(member) + " ";
  // Choices count from 1, so 0 means none found yet and keeps the search going. If it stays 0, the
  // loop that gives consumers back does nothing, and the node still runs provided the last ask
  // succeeded.
  int chosen = 0;
  bool asked = true;
  for (int k = 1; k <= count && chosen == 0; ++k) {
    const TSountoryRuntimeNodeInput* input = GetInput(prefix + std::to_string(k));
    if (input == nullptr) continue;
    bool local = false;
    // A failing ask does not end the search; only the last one counts.
    asked = input->RunAskResults(maxDepth, depth, error, local);
    // The first input with a value ends the search: if 1 and 2 are empty and 3 has a value, input
    // 4 is not asked.
    if (input->HasValue()) chosen = k;
  }
  // The inputs before the chosen one give their consumers back; the chosen
  // one and those after it keep theirs.
  for (int k = 1; k < chosen; ++k) {
    if (const TSountoryRuntimeNodeInput* input = GetInput(prefix + std::to_string(k))) {
      input->UnPrepareRunResultUseCounter();
    }
  }
  if (!asked) return false;
  if (!Run(maxDepth, depth, error)) return false;
  MarkDone();
  return true;
}
