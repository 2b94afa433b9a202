// Arithmetic and comparison actions, each case a one-node factory from the
// program's template run through the runtime: the "Expression" branch, Abs,
// Divide with Remainer, Random Value and Convert Factor to Integer.
#include <gtest/gtest.h>

#include <limits>

#include "tests/factory/runtime/action_rows.h"

namespace {

// Adds nothing of its own; it only gives these tests their suite name. The work is in Check, which
// builds the node, runs it and compares either the outputs or the error.
class ArithmeticTest : public ActionRowTest {};

// The text without the "At Node" line, which Check puts in front. It fits every row whose second
// operand is of another type than the first.
const char* const sameType = "Inputs Operand 1 and Operand 2 must be of the same type.";

// A third operand is not set up here: Build adds operand instances until the name exists. An empty
// operand gives an empty result when the node's inputs are not mandatory (the false at the end of
// a row), and an error naming the input when they are.
TEST_F(ArithmeticTest, TheExpressionActions) {
  // Units follow the calculation: length 2 times frequency 3 is speed 6, factor 1 divided by time
  // 0.5 is frequency 2, and time 6 divided by time 2 is a plain factor 3. Comparisons run along
  // the operands, each against the one before: 1, 2, 3 is Greater and 3, 2, 1 is Lesser, while for
  // Unequal the 4, 4, 5 is enough. The mean of 1, 2 and 6 stays an Integer 3, and the mean of a
  // single operand is empty without an error.
  const std::vector<Row> rows = {
      {"plus of times", builtinPlus, {{"Operand 1", Time(2)}, {"Operand 2", Time(3)}}, {{"Expression", Time(5)}}},
      {"plus of integer and factor", builtinPlus, {{"Operand 1", Int(2)}, {"Operand 2", Fac(0.5)}},
       {{"Expression", Fac(2.5)}}},
      {"plus of three", builtinPlus, {{"Operand 1", Int(2)}, {"Operand 2", Int(3)}, {"Operand 3", Int(4)}},
       {{"Expression", Int(9)}}},
      {"plus of time and frequency", builtinPlus, {{"Operand 1", Time(2)}, {"Operand 2", Freq(3)}}, {}, sameType},
      {"plus with an empty operand", builtinPlus, {{"Operand 1", Fac(1)}}, {{"Expression", Empty()}}, "", false},
      {"plus with a mandatory empty operand", builtinPlus, {{"Operand 1", Fac(1)}}, {},
       "Input \"Operand 2\" is mandatory."},
      {"multiply into a speed", builtinMultiply, {{"Operand 1", Length(2)}, {"Operand 2", Freq(3)}},
       {{"Expression", Speed(6)}}},
      {"multiply two lengths", builtinMultiply, {{"Operand 1", Length(2)}, {"Operand 2", Length(3)}}, {},
       "At most one Type of Fysical Distance or Fysical Speed is allowed for multiplying."},
      {"minus", builtinMinus, {{"Operand 1", Time(5)}, {"Operand 2", Time(2)}}, {{"Expression", Time(3)}}},
      {"minus of factor and integer", builtinMinus, {{"Operand 1", Fac(5)}, {"Operand 2", Int(2)}},
       {{"Expression", Fac(3)}}},
      {"minus of factor and time", builtinMinus, {{"Operand 1", Fac(5)}, {"Operand 2", Time(2)}}, {}, sameType},
      {"divide into a frequency", builtinDivide, {{"Operand 1", Fac(1)}, {"Operand 2", Time(0.5)}},
       {{"Expression", Freq(2)}}},
      {"divide into a speed", builtinDivide, {{"Operand 1", Length(3)}, {"Operand 2", Time(1.5)}},
       {{"Expression", Speed(2)}}},
      {"divide two times", builtinDivide, {{"Operand 1", Time(6)}, {"Operand 2", Time(2)}}, {{"Expression", Fac(3)}}},
      {"divide by a length", builtinDivide, {{"Operand 1", Time(6)}, {"Operand 2", Length(2)}}, {},
       "Second operator must be a type which can be used as a Factor."},
      {"divide by zero", builtinDivide, {{"Operand 1", Fac(6)}, {"Operand 2", Fac(0)}}, {}, "Cannot divide by zero."},
      {"greater rising", builtinGreater, {{"Operand 1", Int(1)}, {"Operand 2", Int(2)}, {"Operand 3", Int(3)}},
       {{"Expression", Bool(true)}}},
      {"greater falling", builtinGreater, {{"Operand 1", Int(3)}, {"Operand 2", Int(2)}},
       {{"Expression", Bool(false)}}},
      {"greater level", builtinGreater, {{"Operand 1", Int(1)}, {"Operand 2", Int(1)}}, {{"Expression", Bool(false)}}},
      {"greater or equal level", builtinGreaterEqual, {{"Operand 1", Int(1)}, {"Operand 2", Int(1)}},
       {{"Expression", Bool(true)}}},
      {"lesser falling", builtinLesser, {{"Operand 1", Fac(3)}, {"Operand 2", Int(2)}, {"Operand 3", Fac(1)}},
       {{"Expression", Bool(true)}}},
      {"lesser or equal", builtinLesserEqual, {{"Operand 1", Time(3)}, {"Operand 2", Time(3)}},
       {{"Expression", Bool(true)}}},
      {"unequal", builtinUnequal, {{"Operand 1", Int(4)}, {"Operand 2", Int(4)}, {"Operand 3", Int(5)}},
       {{"Expression", Bool(true)}}},
      {"equal texts by case", builtinEqual, {{"Operand 1", Str("abc")}, {"Operand 2", Str("ABC")}},
       {{"Expression", Bool(false)}}},
      {"compare with an empty operand", builtinEqual, {{"Operand 1", Int(4)}}, {{"Expression", Empty()}}, "", false},
      {"compare time and length", builtinEqual, {{"Operand 1", Time(4)}, {"Operand 2", Length(4)}}, {}, sameType},
      {"minimum of texts", builtinMinimum, {{"Operand 1", Str("b")}, {"Operand 2", Str("a")}, {"Operand 3", Str("c")}},
       {{"Expression", Str("a")}}},
      {"maximum", builtinMaximum, {{"Operand 1", Time(1)}, {"Operand 2", Time(7)}}, {{"Expression", Time(7)}}},
      {"mean", builtinMeanValue, {{"Operand 1", Int(1)}, {"Operand 2", Int(2)}, {"Operand 3", Int(6)}},
       {{"Expression", Int(3)}}},
      {"mean of one operand", builtinMeanValue, {{"Operand 1", Int(5)}}, {{"Expression", Empty()}}},
  };
  // Every row gets a new factory, so rows share nothing and can be added or reordered freely. A
  // failing row is named by its text and does not stop the others.
  for (const Row& row : rows) Check(row);
}

// Abs gives both signs at once, so -3 yields 3 and -3. Division with remainder cuts toward zero:
// -7 by 2 is -3 with -1 left, since -3 * 2 - 1 = -7. Unlike Plus, it does not mix Integer with
// Factor.
TEST_F(ArithmeticTest, AbsDivideWithRemainerAndConvertFactorToInteger) {
  // Far outside the range of an int. The conversion holds it at 2147483647, and gives 0 for a
  // value that is not a number; a plain cast of either would be undefined in C++.
  const double huge = 1e300;
  // Without a flag a half goes away from zero, so 2.5 gives 3 and -2.5 gives -3. The negative rows
  // tell the flags apart: -2.7 becomes -2 by ceiling as well as toward zero, while -2.3 becomes -3
  // by floor. A whole 2.0 stays 2 under ceiling. Two flags set together fail the action.
  const std::vector<Row> rows = {
      {"abs", builtinAbs, {{"Operand", Time(-3)}},
       {{"Expression Positive", Time(3)}, {"Expression Negative", Time(-3)}}},
      {"abs of nothing", builtinAbs, {}, {{"Expression Positive", Empty()}, {"Expression Negative", Empty()}}, "",
       false},
      {"remainder", builtinDivideWithRemainer, {{"Numerator", Int(7)}, {"Denominator", Int(2)}},
       {{"Quotient Whole", Int(3)}, {"Remaining", Int(1)}}},
      {"remainder below 0", builtinDivideWithRemainer, {{"Numerator", Int(-7)}, {"Denominator", Int(2)}},
       {{"Quotient Whole", Int(-3)}, {"Remaining", Int(-1)}}},
      {"remainder of kinds as they are", builtinDivideWithRemainer, {{"Numerator", Int(7)}, {"Denominator", Fac(2)}},
       {}, "ValueKind of Input Numerator must be the same as ValueKind of Input Denominator."},
      {"half up", builtinConvertFactor2Integer, {{"Factor", Fac(2.5)}}, {{"Integer", Int(3)}}},
      {"half away from zero", builtinConvertFactor2Integer, {{"Factor", Fac(-2.5)}}, {{"Integer", Int(-3)}}},
      {"floor", builtinConvertFactor2Integer, {{"Factor", Fac(-2.3)}, {"Floor", Bool(true)}}, {{"Integer", Int(-3)}}},
      {"ceiling", builtinConvertFactor2Integer, {{"Factor", Fac(2.0)}, {"Ceiling", Bool(true)}}, {{"Integer", Int(2)}}},
      {"ceiling below 0", builtinConvertFactor2Integer, {{"Factor", Fac(-2.7)}, {"Ceiling", Bool(true)}},
       {{"Integer", Int(-2)}}},
      {"toward zero", builtinConvertFactor2Integer, {{"Factor", Fac(-2.7)}, {"Toward Zero", Bool(true)}},
       {{"Integer", Int(-2)}}},
      {"away from zero", builtinConvertFactor2Integer, {{"Factor", Fac(2.1)}, {"Away From Zero", Bool(true)}},
       {{"Integer", Int(3)}}},
      {"huge", builtinConvertFactor2Integer, {{"Factor", Fac(huge)}}, {{"Integer", Int(2147483647)}}},
      {"not a number", builtinConvertFactor2Integer, {{"Factor", Fac(std::numeric_limits<double>::quiet_NaN())}},
       {{"Integer", Int(0)}}},
      {"two flags", builtinConvertFactor2Integer,
       {{"Factor", Fac(1)}, {"Floor", Bool(true)}, {"Ceiling", Bool(true)}}, {},
       "At most one of the inputs \"Ceiling\", \"Floor\" \"Toward Zero\" or \"Away From Zero\" must be set to true."},
  };
  for (const Row& row : rows) Check(row);
}

// A result that overflows to infinity must become an error and not a value. In the product of
// three, 1e200 * 1e100 is still held and only the last factor takes it to 1e400. The mean fails
// through its sum, although the mean itself would fit.
TEST_F(ArithmeticTest, ANumberNoFileCouldHoldFailsTheAction) {
  auto unheld = [](const char* caption) {
    return std::string("The result of \"") + caption + "\" is too large or undefined.";
  };
  // Just below the largest double, about 1.797e308: one such value is held, two added together are
  // not.
  const double big = 1.7e308;
  // The last row sits on the limit: 4294967295 is 2 * 2147483647 + 1, so the quotient is the
  // largest 32-bit int and 1 remains. Zero by zero is caught as a division by zero before it could
  // count as undefined.
  const std::vector<Row> rows = {
      {"product", builtinMultiply, {{"Operand 1", Fac(1e200)}, {"Operand 2", Fac(1e200)}}, {}, unheld("Multiply")},
      {"product of three", builtinMultiply,
       {{"Operand 1", Fac(1e200)}, {"Operand 2", Time(1e100)}, {"Operand 3", Fac(1e100)}}, {}, unheld("Multiply")},
      {"sum", builtinPlus, {{"Operand 1", Fac(big)}, {"Operand 2", Fac(big)}}, {}, unheld("Plus")},
      {"difference", builtinMinus, {{"Operand 1", Fac(-big)}, {"Operand 2", Fac(big)}}, {}, unheld("Minus")},
      {"quotient", builtinDivide, {{"Operand 1", Fac(1e300)}, {"Operand 2", Fac(1e-300)}}, {}, unheld("Divide")},
      {"zero by zero", builtinDivide, {{"Operand 1", Fac(0)}, {"Operand 2", Fac(0)}}, {}, "Cannot divide by zero."},
      {"mean", builtinMeanValue, {{"Operand 1", Fac(big)}, {"Operand 2", Fac(big)}}, {}, unheld("Mean Value")},
      {"huge quotient whole", builtinDivideWithRemainer, {{"Numerator", Fac(1e300)}, {"Denominator", Fac(1)}}, {},
       "Quotient Whole is too large for an Integer."},
      // What can be held still is.
      {"large product", builtinMultiply, {{"Operand 1", Fac(1e150)}, {"Operand 2", Fac(1e150)}},
       {{"Expression", Fac(1e150 * 1e150)}}},
      {"quotient whole at its limit", builtinDivideWithRemainer,
       {{"Numerator", Int(4294967295.0)}, {"Denominator", Int(2)}},
       {{"Quotient Whole", Int(2147483647)}, {"Remaining", Int(1)}}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(ArithmeticTest, RandomValuesFallInTheirRangeAndFailAsTheirBoundsSay) {
  // A logarithmic range cannot reach zero, so a bound of 0 is an error and not an empty result.
  Check({"logarithmic from 0", builtinRandomValue,
         {{"Range Begin", Fac(0)}, {"Range End", Fac(1)}, {"Logaritmic", Bool(true)}}, {},
         "If Logaritmic is true, Range Begin and Range End must be both Positive or both Negative, never zero."});
  // Integer and Factor count as different types here, though Plus takes them together.
  Check({"bounds of two kinds", builtinRandomValue,
         {{"Range Begin", Int(0)}, {"Range End", Fac(1)}, {"Logaritmic", Bool(false)}}, {},
         "Range Begin and Range End must be of the same type."});
  struct Range {
    TSountoryValue begin, end;
    bool whole;
  };
  for (const Range& range : {Range{Int(1), Int(6), true}, Range{Fac(0), Fac(1), false}}) {
    // Built once and then run 200 times. The Empty() only names the output to read; Build does not
    // look at expected values, and Check is not used because the result is random.
    Build(builtinRandomValue, {{"Range Begin", range.begin}, {"Range End", range.end}, {"Logaritmic", Bool(false)}},
          {{"Expression", Empty()}}, true);
    // Indexed by the value itself, so slot 0 stays unused for the range 1 to 6.
    bool seen[7] = {};
    // With even, independent draws, the chance that one of six numbers is missing after 200 runs
    // is about 1e-15, so the check below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(Run()) << error;
      const TSountoryValue value = RuntimeOut(factory->FindOutput("Expression"))->GetValue();
      EXPECT_EQ(value.GetValueKind(), range.begin.GetValueKind());
      const double x = value.Number();
      EXPECT_GE(x, range.begin.Number());
      // A whole range includes its end, so 6 must be able to come up. A Factor range stops short
      // of its end.
      if (range.whole) {
        EXPECT_LE(x, range.end.Number());
        EXPECT_EQ(x, static_cast<int>(x));
        seen[static_cast<int>(x)] = true;
      } else {
        EXPECT_LT(x, range.end.Number());
      }
    }
    if (range.whole) {
      for (int k = 1; k <= 6; ++k) EXPECT_TRUE(seen[k]) << k;
    }
  }
}

}  // namespace
