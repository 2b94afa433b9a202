// Arithmetic and comparison actions: sums, products, differences and
// quotients with units, comparisons, extremes, means, absolute values,
// division with remainder, random values and rounding to whole numbers.
#include <cmath>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "foundation/Values/NumericAlg.h"

namespace {

// The operands' kinds agree (an Empty one counts when the node makes its operands mandatory).
bool SameTypes(TBuiltinRun& run, const TExpressionOperands& operands) {
  // The refusal text goes straight into run.Error, so callers only have to return false.
  return CheckOperandsSameType(operands.Values->Count(), operands.Values->Data(), run.Node.GetMandatoryIOs(),
                               run.Error);
}

bool Plus(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!SameTypes(run, operands)) return false;
  TSountoryValue::Add(result, operands.Values->Count(), operands.Values->Data());
  return true;
}

bool Multiply(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  // SameTypes is not asked here, so factors of different kinds reach the multiplication, which can
  // itself refuse through run.Error.
  return TSountoryValue::Multiply(result, operands.Values->Count(), operands.Values->Data(), run.Error);
}

bool Minus(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!SameTypes(run, operands)) return false;
  // Subtract works in place on its first argument, so the result starts as a copy of A and B is
  // taken from it.
  result = *operands.ValueA;
  TSountoryValue::Subtract(result, *operands.ValueB);
  return true;
}

bool Divide(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  // As with Multiply, the kinds may differ. The copy of A is divided in place, and a refusal comes
  // back through run.Error.
  result = *operands.ValueA;
  return TSountoryValue::Divide(result, *operands.ValueB, run.Error);
}

bool Compare(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!SameTypes(run, operands)) return false;
  // One function serves six codes; run.Action tells the comparison which of them was asked for.
  TSountoryValue::Compare(result, run.Action, operands.Values->Count(), operands.Values->Data());
  return true;
}

bool MinMax(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!SameTypes(run, operands)) return false;
  TSountoryValue::MinMax(result, run.Action, operands.Values->Count(), operands.Values->Data());
  return true;
}

bool Mean(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!SameTypes(run, operands)) return false;
  // Unlike Compare and MinMax, the mean can still fail after the kinds agree, so its own answer is
  // passed on.
  return TSountoryValue::Mean(result, run.Action, operands.Values->Count(), operands.Values->Data(), run.Error);
}

// The operands go unused because this is registered for the shape without operands; the inputs are
// read by name instead.
bool RandomValue(TBuiltinRun& run, const TExpressionOperands&, TSountoryValue& result) {
  TSountoryValue begin;
  TSountoryValue end;
  TSountoryValue logarithmic;
  if (!run.Value("Range Begin", begin) || !run.Value("Range End", end) || !run.Value("Logaritmic", logarithmic)) {
    return false;
  }
  if (!TSountoryValue::RandomInRange(begin, end, logarithmic, run.Error)) return false;
  // RandomInRange hands the drawn value back in begin, overwriting the start of the range.
  result = begin;
  return true;
}

bool Abs(TBuiltinRun& run) {
  TSountoryValue positive;
  if (!run.Value("Operand", positive)) return false;
  // Abs and NegAbs change their argument in place, so each output needs its own copy of the
  // operand.
  TSountoryValue negative = positive;
  TSountoryValue::Abs(positive);
  TSountoryValue::NegAbs(negative);
  run.SetValue("Expression Positive", positive);
  run.SetValue("Expression Negative", negative);
  return true;
}

bool DivideWithRemainer(TBuiltinRun& run) {
  TSountoryValue numerator;
  TSountoryValue denominator;
  if (!run.Value("Numerator", numerator) || !run.Value("Denominator", denominator)) return false;
  TSountoryValue quotient;
  TSountoryValue remainder;
  // Neither output is set unless the division succeeds.
  if (!TSountoryValue::DivideWithRemainder(numerator, denominator, quotient, remainder, run.Error)) return false;
  run.SetValue("Quotient Whole", quotient);
  run.SetValue("Remaining", remainder);
  return true;
}

bool ConvertFactorToInteger(TBuiltinRun& run) {
  double x = 0.0;
  bool ceiling = false;
  bool floor = false;
  bool towardZero = false;
  bool awayFromZero = false;
  if (!run.Number("Factor", x) || !run.Flag("Ceiling", ceiling) || !run.Flag("Floor", floor) ||
      !run.Flag("Toward Zero", towardZero) || !run.Flag("Away From Zero", awayFromZero)) {
    return false;
  }
  // Each bool adds 0 or 1, so the sum counts the flags that are set: two give 2 and are refused.
  // None set is allowed and rounds to the nearest whole number.
  if (ceiling + floor + towardZero + awayFromZero > 1) {
    run.Error =
        "At most one of the inputs \"Ceiling\", \"Floor\" \"Toward Zero\" or \"Away From Zero\" must be set to true.";
    return false;
  }
  double whole;
  // From zero up, "Floor" and "Toward Zero" agree, as do "Ceiling" and "Away From Zero": 2.3
  // becomes 2 or 3. Without a flag, 2.5 + 0.5 is 3.0 and gives 3.
  if (x >= 0) {
    whole = ceiling || awayFromZero ? std::ceil(x) : floor || towardZero ? std::trunc(x) : std::trunc(x + 0.5);
  } else {
    // Below zero the pairs swap: "Ceiling" goes with "Toward Zero" and "Floor" with "Away From
    // Zero", so -2.3 becomes -2 or -3. Without a flag, -2.5 - 0.5 gives -3, so halves move away
    // from zero on both sides.
    whole = ceiling || towardZero ? std::trunc(x) : floor || awayFromZero ? std::floor(x) : std::trunc(x - 0.5);
  }
  run.SetValue("Integer", TSountoryValue(TruncToInt(whole), GHDInteger));
  return true;
}

}  // namespace

void RegisterArithmeticActions(TBuiltinActionTable& table) {
  // With the shape "both", the executor calls the function only when A and B exist, which is why
  // the functions above use Values, ValueA and ValueB without a null check.
  table.RegisterExpression(builtinPlus, TOperandShape::both, Plus);
  table.RegisterExpression(builtinMultiply, TOperandShape::both, Multiply);
  table.RegisterExpression(builtinMinus, TOperandShape::both, Minus);
  table.RegisterExpression(builtinDivide, TOperandShape::both, Divide);
  for (BuiltinAction code : {builtinUnequal, builtinEqual, builtinGreater, builtinGreaterEqual, builtinLesser,
                             builtinLesserEqual}) {
    table.RegisterExpression(code, TOperandShape::both, Compare);
  }
  table.RegisterExpression(builtinMinimum, TOperandShape::both, MinMax);
  table.RegisterExpression(builtinMaximum, TOperandShape::both, MinMax);
  // A single operand leaves the mean Empty.
  table.RegisterExpression(builtinMeanValue, TOperandShape::both, Mean);
  // This runs only for a node with neither operand; the executor looks for A first.
  table.RegisterExpression(builtinRandomValue, TOperandShape::none, RandomValue);
  // These three write outputs of their own names, two of them a pair, so they cannot hand back a
  // single "Expression" value.
  table.RegisterOwn(builtinAbs, Abs);
  table.RegisterOwn(builtinDivideWithRemainer, DivideWithRemainer);
  table.RegisterOwn(builtinConvertFactor2Integer, ConvertFactorToInteger);
}
