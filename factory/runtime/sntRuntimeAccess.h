// What the builtin actions read through: the sound of a node input, the
// values of the numbered "Operand" inputs, and the type and path checks the
// actions share.
#pragma once

#include <string>
#include <vector>

#include "factory/runtime/sntRuntimeSound.h"
#include "foundation/Values/SountoryValue.h"

class Sound;
class TSountoryRuntimeNode;
class TSountoryRuntimeNodeInput;
class TSountoryRuntimeNodeOutput;

// The input's sound handle (the lease owns it when the input's own value
// named a wave window). True when a handle with a sound was obtained; else
// the lease holds what was found and the error reads "Node Input "<input>":
// cannot find Wave with name "<own value>".".
bool GetInputSound(const TSountoryRuntimeNodeInput& input, TRuntimeSoundLease& lease, std::string& error);
// GetInputSound, and the sound itself (owned by the lease's handle).
bool GetInputWave(const TSountoryRuntimeNodeInput& input, TRuntimeSoundLease& lease, Sound*& sound,
                  std::string& error);

// The number a numbered input's name gives from the character at `from` on
// (ten characters at most): a whole decimal number, blanks before it and a
// sign allowed; anything else (or a name too short) gives 0.
int NumberInNameTail(const std::string& name, std::size_t from);
// A node's inputs whose name begins with "Operand", each with the number its
// name gives from the ninth character on (ten characters at most: a whole
// decimal number, blanks before it and a sign allowed; anything else 0).
using TOperandInputs = std::vector<std::pair<int, TSountoryRuntimeNodeInput*>>;
void FindOperandInputs(const TSountoryRuntimeNode& node, TOperandInputs& operands);

// The values of a node's "Operand" inputs by their numbers: value N - 1 is
// "Operand N"; values with no input of their number are Empty. Keeps its
// room between uses, so that a node run again allocates nothing.
class TOperandValues {
 public:
  int Count() const { return count; }
  const TSountoryValue* Data() const { return values.data(); }
  const TSountoryValue& operator[](int i) const { return values[static_cast<std::size_t>(i)]; }

 private:
  friend int GetOperandValues(const TOperandInputs& inputs, TOperandValues& operands);
  std::vector<TSountoryValue> values;
  int count = 0;
};

// Counts the inputs whose name begins with "Operand" and reads each into the
// place its number gives. A number above the count shows the assertion box
// "volgNummer <= countOperands"; a number outside 1..count is not read.
// Answers the count.
int GetOperandValues(const TSountoryRuntimeNode& node, TOperandValues& operands);
// The same over inputs found before (FindOperandInputs).
int GetOperandValues(const TOperandInputs& inputs, TOperandValues& operands);
// Every value has the numeric kind of the first one that is not Empty
// (Integer counting as Factor); an Empty value passes unless emptyCounts.
// Else "Inputs Operand <i> and Operand <j> must be of the same type.".
bool CheckOperandsSameType(int count, const TSountoryValue values[], bool emptyCounts, std::string& error);
// The two inputs' values have the same numeric kind; else
// "Inputs "<a>" and "<b>" must be of the same type.".
bool CheckInputsSameType(const TSountoryRuntimeNodeInput& a, const TSountoryRuntimeNodeInput& b, std::string& error);

// A file (kind File) or directory (kind Directory) name checked, then its
// domain against the wanted one; the texts name the caption and the name.
bool CheckPathValue(std::string& error, const std::string& path, int kind, int wantedDomain, const std::string& name,
                    const std::string& caption);
// CheckPathValue with the declared kind, domain, name and caption of the input or output.
bool CheckPathValueOfInput(std::string& error, const std::string& path, const TSountoryRuntimeNodeInput& input);
bool CheckPathValueOfOutput(std::string& error, const std::string& path, const TSountoryRuntimeNodeOutput& output);
