/*
 * Reads a node's inputs on behalf of the actions and checks what was read. Operands go through
 * three steps: their names give numbers, the numbers give places in an array of values, and the
 * filled array is compared for one common kind. Sounds are reached through a lease that the caller
 * keeps. Nothing is remembered here between calls, and the checks answer false with a text in
 * error, which stays untouched on success.
 */
#include "factory/runtime/sntRuntimeAccess.h"

#include <charconv>
#include <string_view>

#include "factory/runtime/sntRuntimeNode.h"
#include "factory/sntNodeInOut.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"
#include "sound/SoundContainer.h"

namespace {

constexpr std::string_view operandPrefix = "Operand";

// The number from the ninth character of an operand's name on.
int OperandNumber(const std::string& name) { return NumberInNameTail(name, 8); }

bool IsOperand(const std::string& name) { return std::string_view(name).substr(0, operandPrefix.size()) == operandPrefix; }

}  // namespace

int NumberInNameTail(const std::string& name, std::size_t from) {
  if (name.size() <= from) return 0;
  // The ten characters are counted before blanks are skipped, so blanks use up room. With from 8,
  // "Operand 12" leaves "12" and gives 12, while "Operand 1a" stops at the letter and gives 0.
  std::string_view tail = std::string_view(name).substr(from, 10);
  while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
  // from_chars takes a minus sign but no plus, so the plus is dropped by hand.
  if (!tail.empty() && tail.front() == '+') tail.remove_prefix(1);
  int number = 0;
  const auto [end, code] = std::from_chars(tail.data(), tail.data() + tail.size(), number);
  // Catches an empty tail, a number too large for int and characters left over after the digits.
  if (code != std::errc() || end != tail.data() + tail.size()) return 0;
  return number;
}

bool GetInputSound(const TSountoryRuntimeNodeInput& input, TRuntimeSoundLease& lease, std::string& error) {
  lease = input.GetSound();
  if (lease.HasSound()) return true;
  error = "Node Input " + Quoted(input.GetName()) + ": cannot find Wave with name " + Quoted(input.GetOwnValueText()) +
          ".";
  return false;
}

bool GetInputWave(const TSountoryRuntimeNodeInput& input, TRuntimeSoundLease& lease, Sound*& sound,
                  std::string& error) {
  const bool found = GetInputSound(input, lease, error);
  // Assigned on failure too, so the caller keeps no old pointer. It must not be used after the
  // lease has gone.
  sound = lease.GetSound();
  return found;
}

// Numbers are not judged here: 0, negative and duplicate ones are passed on, and GetOperandValues
// deals with them. The input pointers stay owned by the node.
void FindOperandInputs(const TSountoryRuntimeNode& node, TOperandInputs& operands) {
  operands.clear();
  for (const auto& input : node.Inputs()) {
    if (IsOperand(input->GetName())) operands.emplace_back(OperandNumber(input->GetName()), input.get());
  }
}

int GetOperandValues(const TSountoryRuntimeNode& node, TOperandValues& operands) {
  TOperandInputs inputs;
  FindOperandInputs(node, inputs);
  return GetOperandValues(inputs, operands);
}

int GetOperandValues(const TOperandInputs& inputs, TOperandValues& operands) {
  const int count = static_cast<int>(inputs.size());
  operands.count = count;
  if (operands.values.size() < inputs.size()) operands.values.resize(inputs.size());
  // The array never shrinks, so the places in use are emptied first; otherwise a missing number
  // would show the value of an earlier use.
  for (int i = 0; i < count; ++i) operands.values[static_cast<std::size_t>(i)] = TSountoryValue();
  for (const auto& [number, input] : inputs) {
    // Operands numbered 1, 2 and 4 give a count of 3: the 4 raises the assertion and is skipped,
    // and the third place stays Empty. Of two inputs with the same number, the later in the list
    // wins.
    if (number > count) TGuiAlg().AssertionFailed("volgNummer <= countOperands", "sntRuntimeAccess", __LINE__);
    // Nothing is written outside the values.
    if (number < 1 || number > count) continue;
    operands.values[static_cast<std::size_t>(number - 1)] = input->GetValue();
  }
  return count;
}

bool CheckOperandsSameType(int count, const TSountoryValue values[], bool emptyCounts, std::string& error) {
  int reference = 0;
  while (reference < count && values[reference].IsEmpty()) ++reference;
  // For Empty, Factor, String the reference is index 1. Without emptyCounts the first value passes
  // and the error names Operand 2 and Operand 3; with it, the first value already fails.
  const TValueKind kind = reference < count ? values[reference].NumericKind() : GHDEmpty;
  for (int i = 0; i < count; ++i) {
    if (values[i].NumericKind() == kind) continue;
    if (values[i].IsEmpty() && !emptyCounts) continue;
    error = "Inputs Operand " + std::to_string(reference + 1) + " and Operand " + std::to_string(i + 1) +
            " must be of the same type.";
    return false;
  }
  return true;
}

// Unlike CheckOperandsSameType, this makes no exception for an Empty value.
bool CheckInputsSameType(const TSountoryRuntimeNodeInput& a, const TSountoryRuntimeNodeInput& b, std::string& error) {
  if (a.GetValue().NumericKind() == b.GetValue().NumericKind()) return true;
  error = "Inputs " + Quoted(a.GetName()) + " and " + Quoted(b.GetName()) + " must be of the same type.";
  return false;
}

bool CheckPathValue(std::string& error, const std::string& path, int kind, int wantedDomain, const std::string& name,
                    const std::string& caption) {
  TValueDomain found = VDAllValues;
  std::string reason;
  const std::string named = caption + " " + Quoted(name);
  if (!CheckFileName(path, static_cast<TValueKind>(kind), found, reason)) {
    error = named + " has an invalid " + (kind == GHDFile ? "File" : "Directory") + ": " + reason;
    return false;
  }
  // Runs only after the name check has passed, because that check also finds the domain compared
  // here.
  if (!DomainFitsDomain(found, wantedDomain)) {
    error = named + " has value domain " + Quoted(DomainName(wantedDomain)) +
            " which cannot contain result value that has domain " + Quoted(DomainName(found)) + ".";
    return false;
  }
  return true;
}

bool CheckPathValueOfInput(std::string& error, const std::string& path, const TSountoryRuntimeNodeInput& input) {
  return CheckPathValue(error, path, input.GetValueTypeDomain(), input.GetValueDomain(), input.GetName(),
                        input.GetDesignInput()->GetKindText());
}

bool CheckPathValueOfOutput(std::string& error, const std::string& path, const TSountoryRuntimeNodeOutput& output) {
  return CheckPathValue(error, path, output.GetValueTypeDomain(), output.GetValueDomain(), output.GetName(),
                        output.GetDesignOutput()->GetKindText());
}
