// Boolean actions: Not of one operand, and And, Or, Nand, Nor, Xor and Imp
// over two operands or more. An operand without a Boolean value is not
// known: a connective still answers when the known operands decide it, and
// is Empty otherwise. No operand's type is checked.
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"

namespace {

// The operand "Operand" alone: its number turned over, its kind kept (Empty stays Empty).
bool Not(TBuiltinRun&, const TExpressionOperands& operands, TSountoryValue& result) {
  result = operands.A->GetValue();
  TSountoryValue::Not(result);
  return true;
}

bool Connective(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  TSountoryValue::Logic(result, run.Action, operands.Values->Count(), operands.Values->Data());
  return true;
}

}  // namespace

void RegisterBooleanActions(TBuiltinActionTable& table) {
  table.RegisterExpression(builtinNot, TOperandShape::onlyA, Not);
  for (BuiltinAction code : {builtinAnd, builtinOr, builtinNand, builtinNor, builtinXor, builtinImp}) {
    table.RegisterExpression(code, TOperandShape::both, Connective);
  }
}
