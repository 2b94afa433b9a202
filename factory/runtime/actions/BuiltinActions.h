// The dispatch of a builtin action code to the family that computes it. Each
// code belongs to one family:
//   result      computes the sound of the output "Result" from the run's
//               input sound and selection (only while "Result" has a
//               consumer); the executor gives it its handle and reports the
//               selection at "Position Begin" and "Position End";
//   expression  one of the "Operand" actions and their kin that write the
//               output "Expression": one function per operand shape;
//   own         computes and sets its own outputs (values, the two-sound
//               splits and filters, tables, files ...);
//   nothing     carries out nothing and succeeds.
// Every family fills its codes from a file of its own with a function named
// in BuiltinFamilies.h, called once when the table is first used; tests may
// put an entry of their own in place for a while (Replace).
#pragma once

#include <cstdint>

#include "foundation/Values/BuiltinAction.h"

class Sound;
class TBuiltinRun;
class TSountoryRuntimeNodeInput;
class TSountoryValue;
class TOperandValues;

// The operands the "Expression" branch found. A is "Operand 1", or "Operand"
// when there is no "Operand 1"; B is "Operand 2". With both, values holds
// every operand by number and a and b the values of A and B.
struct TExpressionOperands {
  TSountoryRuntimeNodeInput* A = nullptr;
  TSountoryRuntimeNodeInput* B = nullptr;
  const TOperandValues* Values = nullptr;
  const TSountoryValue* ValueA = nullptr;
  const TSountoryValue* ValueB = nullptr;
};

// Result family: sets result to a new sound (owned by the executor from
// then on), to run.InputSound for "unchanged", or leaves it null; may move
// run.Begin and run.End. False with run.Error.
using TResultAction = bool (*)(TBuiltinRun& run, Sound*& result);
// Expression family: result starts Empty. False with run.Error.
using TExpressionAction = bool (*)(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result);
// Own family: sets the action's outputs. False with run.Error.
using TOwnAction = bool (*)(TBuiltinRun& run);

enum class TBuiltinFamily : std::uint8_t { unset, result, expression, own, nothing };

// Which operands an expression function needs: A and B, A alone, or neither.
enum class TOperandShape : std::uint8_t { both, onlyA, none };

struct TBuiltinActionEntry {
  TBuiltinFamily Family = TBuiltinFamily::unset;
  TResultAction Result = nullptr;
  TOwnAction Own = nullptr;
  // The expression function per shape (null: the result stays Empty).
  TExpressionAction WithBoth = nullptr;
  TExpressionAction WithOnlyA = nullptr;
  TExpressionAction WithNone = nullptr;
};

class TBuiltinActionTable {
 public:
  static constexpr int CodeCount = 131;

  void RegisterResult(BuiltinAction code, TResultAction action);
  void RegisterOwn(BuiltinAction code, TOwnAction action);
  // A code of the expression family may register one function per shape.
  void RegisterExpression(BuiltinAction code, TOperandShape shape, TExpressionAction action);
  void RegisterNothing(BuiltinAction code);

  // The entry of a code; an unset one for a code outside 0..130.
  const TBuiltinActionEntry& Entry(int code) const;
  // Puts an entry in place and answers the one it replaces (tests plug in families of their own).
  TBuiltinActionEntry Replace(BuiltinAction code, const TBuiltinActionEntry& entry);

 private:
  TBuiltinActionEntry entries[CodeCount];
};

// The program's table, filled by every family on first use.
TBuiltinActionTable& BuiltinActions();
