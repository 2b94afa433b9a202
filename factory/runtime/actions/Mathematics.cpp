// Advanced mathematics actions: sine, cosine and tangent of angles in turns
// and their arc functions, powers, roots and logarithms, Gaussian random
// values, the geometric mean, wrapping a value into a range and mapping it
// from one range onto another. The computations are the factory value's;
// these read the inputs, call them and write the outputs. A result that is
// no finite number (an overflow, or 0 to a negative power) fails the node
// rather than travel on through the factory.
#include <cmath>
#include <string>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "factory/sntVocabulary.h"
#include "foundation/Values/NumericAlg.h"

namespace {

// Names made once, so that a node run again allocates nothing for them.
const std::string angleName = "Angle";
const std::string factorName = "Factor";
const std::string maxName = "Max";
const std::string minName = "Min";
const std::string expressionName = "Expression";
const std::string repricokeName = "Factor Repricoke";
const std::string baseName = "Base";
const std::string exponentName = "Exponent";
const std::string rootName = "Root";
const std::string xName = "X";
const std::string meanName = "Mean";
const std::string stdDevName = "Std Dev";
const std::string maxDevName = "Max Dev";
const std::string valueName = "Value";
const std::string rangeBeginName = "Range Begin";
const std::string rangeEndName = "Range End";
const std::string inputBeginName = "Range Input Begin";
const std::string inputEndName = "Range Input End";
const std::string outputBeginName = "Range Output Begin";
const std::string outputEndName = "Range Output End";
const std::string wholeStepsName = "Whole Steps";
const std::string remainderName = "Remainder";
const std::string putInRangeName = "Put in Range";

// The number is finite (an Empty value passes); else the node fails. The
// executor checks every expression result as it writes it; these check what
// an action uses or writes itself.
bool Finite(TBuiltinRun& run, double number) {
  if (std::isfinite(number)) return true;
  run.Error = run.NonFiniteText();
  return false;
}
bool Finite(TBuiltinRun& run, const TSountoryValue& value) { return value.IsEmpty() || Finite(run, value.Number()); }

// The optional input's value, and whether it has one.
bool Optional(TBuiltinRun& run, const std::string& name, bool& has, TSountoryValue& value) {
  has = run.HasValue(name);
  return !has || run.Value(name, value);
}

bool SineOrCosine(TBuiltinRun& run, const TExpressionOperands&, TSountoryValue& result) {
  bool hasFactor = false;
  TSountoryValue factor;
  if (!run.Value(angleName, result) || !Optional(run, factorName, hasFactor, factor)) return false;
  const bool ok = run.Action == builtinSine ? TSountoryValue::Sine(result, hasFactor, factor, run.Error)
                                            : TSountoryValue::Cosine(result, hasFactor, factor, run.Error);
  return ok;
}

bool Tangent(TBuiltinRun& run, const TExpressionOperands&, TSountoryValue& result) {
  bool hasFactor = false;
  bool hasMax = false;
  bool hasMin = false;
  TSountoryValue factor;
  TSountoryValue max;
  TSountoryValue min;
  if (!run.Value(angleName, result) || !Optional(run, factorName, hasFactor, factor) ||
      !Optional(run, maxName, hasMax, max) || !Optional(run, minName, hasMin, min)) {
    return false;
  }
  return TSountoryValue::Tangent(result, hasFactor, factor, hasMin, min, hasMax, max, run.Error);
}

// Arc Sine, Arc Cosine and Arc Tangent write the angle in turns to "Angle".
bool ArcFunction(TBuiltinRun& run) {
  TSountoryValue x;
  bool hasDivisor = false;
  TSountoryValue divisor;
  if (!run.Value(expressionName, x) || !Optional(run, repricokeName, hasDivisor, divisor)) return false;
  bool ok;
  switch (run.Action) {
    case builtinArcSine: ok = TSountoryValue::ArcSine(x, hasDivisor, divisor, run.Error); break;
    case builtinArcCosine: ok = TSountoryValue::ArcCosine(x, hasDivisor, divisor, run.Error); break;
    default: ok = TSountoryValue::ArcTangent(x, hasDivisor, divisor, run.Error); break;
  }
  if (!ok || !Finite(run, x)) return false;
  run.SetValue(angleName, x);
  return true;
}

// Power, Root and Log: the base, a second operand and the optional factor.
bool PowerRootOrLog(TBuiltinRun& run, const TExpressionOperands&, TSountoryValue& result) {
  const std::string& secondName =
      run.Action == builtinPower ? exponentName : run.Action == builtinRoot ? rootName : xName;
  TSountoryValue second;
  bool hasFactor = false;
  TSountoryValue factor;
  if (!run.Value(baseName, result) || !run.Value(secondName, second) ||
      !Optional(run, factorName, hasFactor, factor)) {
    return false;
  }
  bool ok;
  switch (run.Action) {
    case builtinPower: ok = TSountoryValue::Power(result, second, hasFactor, factor, run.Error); break;
    case builtinRoot: ok = TSountoryValue::Root(result, second, hasFactor, factor, run.Error); break;
    default: ok = TSountoryValue::Log(result, second, hasFactor, factor, run.Error); break;
  }
  return ok;
}

bool GaussianRandomValue(TBuiltinRun& run, const TExpressionOperands&, TSountoryValue& result) {
  TSountoryValue stdDev;
  bool hasMaxDev = false;
  TSountoryValue maxDev;
  if (!run.Value(meanName, result) || !run.Value(stdDevName, stdDev) ||
      !Optional(run, maxDevName, hasMaxDev, maxDev)) {
    return false;
  }
  return TSountoryValue::GaussianRandom(result, stdDev, hasMaxDev, maxDev, run.Error);
}

// Only with two operands or more: a single one leaves the mean Empty.
bool LogMeanValue(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!CheckOperandsSameType(operands.Values->Count(), operands.Values->Data(), run.Node.GetMandatoryIOs(),
                             run.Error)) {
    return false;
  }
  return TSountoryValue::Mean(result, run.Action, operands.Values->Count(), operands.Values->Data(), run.Error);
}

// Both inputs exist and their values are of one kind (Integer counting as Factor).
bool SameType(TBuiltinRun& run, const std::string& a, const std::string& b) {
  const TSountoryRuntimeNodeInput* first = run.RequireInput(a);
  if (first == nullptr) return false;
  const TSountoryRuntimeNodeInput* second = run.RequireInput(b);
  return second != nullptr && CheckInputsSameType(*first, *second, run.Error);
}

// Modulo in Range: how many whole ranges the value lies from the range, and
// where it lands in it.
bool ModuloInRange(TBuiltinRun& run) {
  if (!SameType(run, valueName, rangeBeginName) || !SameType(run, valueName, rangeEndName)) return false;
  TSountoryValue value;
  double b = 0.0;
  double e = 0.0;
  if (!run.Value(valueName, value) || !run.Number(rangeBeginName, b) || !run.Number(rangeEndName, e)) return false;
  const TValueKind kind = value.NumericKind();
  const double v = value.Number();
  if (!(b < e)) {
    run.Error = "Input \"Range Begin\" must be smaller than \"Range End\".";
    return false;
  }
  const double w = e - b;
  // Toward minus infinity: -10 in [0, 360) is one step below the range.
  const double steps = std::floor((v - b) / w);
  const double put = v - steps * w;
  const double rest = put - b;
  if (!Finite(run, steps) || !Finite(run, put) || !Finite(run, rest)) return false;
  // The count is a 32-bit Integer; the value in range is worked out from the
  // whole count, so that it lies in the range even where the count is held.
  run.SetValue(wholeStepsName, TSountoryValue(TruncToInt(steps), GHDInteger));
  run.SetValue(remainderName, TSountoryValue(rest, kind));
  run.SetValue(putInRangeName, TSountoryValue(put, kind));
  return true;
}

// Convert Range: the value mapped from the input range onto the output
// range; outside the input range it extrapolates.
bool ConvertRange(TBuiltinRun& run) {
  if (!SameType(run, valueName, inputBeginName) || !SameType(run, valueName, inputEndName) ||
      !SameType(run, outputBeginName, outputEndName)) {
    return false;
  }
  TSountoryValue outputBegin;
  double v = 0.0;
  double ib = 0.0;
  double ie = 0.0;
  double oe = 0.0;
  if (!run.Value(outputBeginName, outputBegin) || !run.Number(valueName, v) || !run.Number(inputBeginName, ib) ||
      !run.Number(inputEndName, ie) || !run.Number(outputEndName, oe)) {
    return false;
  }
  if (ib == ie) {
    run.Error = "Inputs \"Range Input Begin\" and \"Range Input End\" must have a different value.";
    return false;
  }
  const double mapped = MapRange(v, ib, ie, outputBegin.Number(), oe);
  if (!Finite(run, mapped)) return false;
  run.SetValue(valueName, TSountoryValue(mapped, outputBegin.NumericKind()));
  return true;
}

}  // namespace

void RegisterMathematicsActions(TBuiltinActionTable& table) {
  table.RegisterExpression(builtinSine, TOperandShape::none, SineOrCosine);
  table.RegisterExpression(builtinCosine, TOperandShape::none, SineOrCosine);
  table.RegisterExpression(builtinTangent, TOperandShape::none, Tangent);
  table.RegisterOwn(builtinArcSine, ArcFunction);
  table.RegisterOwn(builtinArcCosine, ArcFunction);
  table.RegisterOwn(builtinArcTangent, ArcFunction);
  table.RegisterExpression(builtinPower, TOperandShape::none, PowerRootOrLog);
  table.RegisterExpression(builtinRoot, TOperandShape::none, PowerRootOrLog);
  table.RegisterExpression(builtinLog, TOperandShape::none, PowerRootOrLog);
  table.RegisterExpression(builtinGaussianRandomValue, TOperandShape::none, GaussianRandomValue);
  // A single operand leaves the mean Empty.
  table.RegisterExpression(builtinLogMeanValue, TOperandShape::both, LogMeanValue);
  table.RegisterOwn(builtinModuloInRange, ModuloInRange);
  table.RegisterOwn(builtinConvertRange, ConvertRange);
}
