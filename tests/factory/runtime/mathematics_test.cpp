// Advanced mathematics and Boolean actions, each case a one-node factory
// from the program's template run through the runtime.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/factory/runtime/action_rows.h"

namespace {

// Runs built-in actions through the runtime by way of tables of rows: each row names an action,
// its input values, and either the outputs wanted or the error message wanted. The fixture's Check
// carries out a row on its own. Two tests go further: the Gaussian test runs one built node
// repeatedly, and the Boolean connectives test also calls the operation on the bare value, so that
// node and value are held to the same answer. Rows with two wrong inputs pin down which check
// comes first, so the order of checks in an action is part of what is tested.
class MathematicsTest : public ActionRowTest {};

// The program's pi, which angles in turns are converted with.
const double pi = 3.1415293;

// Angles go in and come out as fractions of a full turn. The forward functions multiply by 2 x pi
// before taking the sine, so 0.25 becomes 0.5 x pi; the arc functions multiply by 0.5 / pi
// afterwards, so the arc sine of 1 comes out at about 0.25. The expected values use the constant
// above, because the standard value of pi would give slightly different numbers.
TEST_F(MathematicsTest, AnglesInTurns) {
  // The kind of the angle is what counts, not its value: an Integer 1 is refused although a Factor
  // 1 would be a whole turn.
  const char* const notFactor = "Type of Angle must be a Factor.";
  // At a pole the tangent must be 0 by a case of its own: with this pi, plain tan(0.5 x pi) would
  // give about 31570. The limits come after that, so Min 0.5 lifts the 0 to 0.5. They also apply
  // after the multiplication: 4 x 0.99997 as a time is held at 3. Max is applied before Min, so
  // with Max 0.5 and Min 0.7 the result is 0.7. The arc functions divide first and test the range
  // afterwards: 3 / 2 = 1.5 is refused, while 3 / 6 = 0.5 passes.
  const std::vector<Row> rows = {
      {"sine of a right angle", builtinSine, {{"Angle", Fac(0.25)}}, {{"Expression", Fac(std::sin(0.5 * pi))}}},
      {"sine times a time", builtinSine, {{"Angle", Fac(0.25)}, {"Factor", Time(2)}},
       {{"Expression", Time(2 * std::sin(0.5 * pi))}}},
      {"sine of an integer", builtinSine, {{"Angle", Int(1)}}, {}, notFactor},
      {"sine times a length per time", builtinSine, {{"Angle", Fac(0.1)}, {"Factor", Speed(3)}},
       {{"Expression", Speed(3 * std::sin(0.2 * pi))}}},
      {"cosine of 0", builtinCosine, {{"Angle", Fac(0)}}, {{"Expression", Fac(1)}}},
      {"cosine of a time", builtinCosine, {{"Angle", Time(0)}}, {}, notFactor},
      {"tangent at the pole", builtinTangent, {{"Angle", Fac(0.25)}}, {{"Expression", Fac(0)}}},
      {"tangent at the pole a half turn on", builtinTangent, {{"Angle", Fac(0.75)}}, {{"Expression", Fac(0)}}},
      {"tangent at a pole held up by Min", builtinTangent, {{"Angle", Fac(-0.25)}, {"Min", Fac(0.5)}},
       {{"Expression", Fac(0.5)}}},
      {"tangent held down by Max", builtinTangent, {{"Angle", Fac(0.125)}, {"Max", Fac(0.5)}},
       {{"Expression", Fac(0.5)}}},
      {"tangent below Min above Max: Min wins", builtinTangent,
       {{"Angle", Fac(0.125)}, {"Max", Fac(0.5)}, {"Min", Fac(0.7)}}, {{"Expression", Fac(0.7)}}},
      // tan(angle x 2 x 3.1415293) of the angle as given, worked out by hand:
      // not of the angle moved by half turns, which the program's pi would shift.
      {"tangent of an eighth turn", builtinTangent, {{"Angle", Fac(0.125)}}, {{"Expression", Fac(0.9999683237)}}},
      {"tangent of a negative angle", builtinTangent, {{"Angle", Fac(-0.1)}}, {{"Expression", Fac(-0.7265231690)}}},
      {"tangent with a factor of 0 is that factor", builtinTangent, {{"Angle", Fac(0.1)}, {"Factor", Time(0)}},
       {{"Expression", Time(0)}}},
      {"tangent times a time clamped in time", builtinTangent,
       {{"Angle", Fac(0.125)}, {"Factor", Time(4)}, {"Max", Time(3)}}, {{"Expression", Time(3)}}},
      {"tangent of an integer, checked first", builtinTangent, {{"Angle", Int(0)}, {"Min", Int(1)}}, {}, notFactor},
      {"tangent factor and min", builtinTangent, {{"Angle", Fac(0)}, {"Factor", Time(1)}, {"Min", Fac(0)}}, {},
       "Inputs Factor and Min must be of the same type."},
      {"tangent min without a factor", builtinTangent, {{"Angle", Fac(0)}, {"Min", Int(0)}, {"Max", Time(1)}}, {},
       "Type of Min must be type Factor, if Input Factor is not used."},
      {"tangent factor and max", builtinTangent,
       {{"Angle", Fac(0)}, {"Factor", Time(1)}, {"Min", Time(0)}, {"Max", Fac(1)}}, {},
       "Inputs Factor and Max must be of the same type."},
      {"tangent max without a factor", builtinTangent, {{"Angle", Fac(0)}, {"Max", Time(1)}}, {},
       "Type of Max must be type Factor, if Input Factor is not used."},
      {"arc sine of 1", builtinArcSine, {{"Expression", Fac(1)}}, {{"Angle", Fac(std::asin(1.0) * 0.5 / pi)}}},
      {"arc sine of a ratio of lengths", builtinArcSine, {{"Expression", Length(3)}, {"Factor Repricoke", Length(6)}},
       {{"Angle", Fac(std::asin(0.5) * 0.5 / pi)}}},
      {"arc sine above 1", builtinArcSine, {{"Expression", Fac(1.5)}}, {},
       "Cannot take an Arc Sine of a value greater than 1."},
      {"arc sine below -1", builtinArcSine, {{"Expression", Fac(-1.5)}}, {},
       "Cannot take an Arc Sine of a value less than -1."},
      {"arc cosine above 1 after the division", builtinArcCosine,
       {{"Expression", Time(3)}, {"Factor Repricoke", Time(2)}}, {},
       "Cannot take an Arc Cosine of a value greater than 1."},
      {"arc cosine below -1", builtinArcCosine, {{"Expression", Fac(-2)}}, {},
       "Cannot take an Arc Cosine of a value less than -1."},
      {"arc cosine of 0", builtinArcCosine, {{"Expression", Fac(0)}}, {{"Angle", Fac(std::acos(0.0) * 0.5 / pi)}}},
      {"arc tangent of a large ratio", builtinArcTangent, {{"Expression", Fac(1e6)}},
       {{"Angle", Fac(std::atan(1e6) * 0.5 / pi)}}},
      {"arc function of two kinds", builtinArcTangent, {{"Expression", Length(3)}, {"Factor Repricoke", Fac(6)}}, {},
       "Expression and Factor Repricoke must be of the same type."},
      {"arc function divided by zero", builtinArcSine, {{"Expression", Fac(1)}, {"Factor Repricoke", Fac(0)}}, {},
       "Cannot divide by zero."},
      {"arc function of a time", builtinArcTangent, {{"Expression", Time(1)}}, {},
       "Type of Expression must be a Factor, if Factor Repricoke is not used."},
  };
  for (const Row& row : rows) Check(row);
}

// The results are Factors unless an input Factor or the operands bring in another kind: Integer 0
// to the power 2 gives Factor 0, and log 1000 to the base 10 times a length of 2 gives a length of
// 6.
TEST_F(MathematicsTest, PowersRootsAndLogarithms) {
  // The kind of the exponent decides, not whether it is whole: -2 to the Integer 3 gives -8, but
  // -2 to the Factor 3 gives this message. A base of 0 is refused with a Factor exponent as well.
  const char* const notPositive = "Value of Input Base must be greater than 0, when Input Exponent is not an Integer.";
  // Both 10 to the 400 and 10 to the 400.5 pass the largest double, about 1.8e308. The same
  // message is wanted for Integer and Factor exponents, so an infinite result must not slip
  // through on either way of calculating.
  const char* const tooLarge = "The result of \"Power\" is too large or undefined.";
  // The log mean is the n-th root of the product of n operands: 2 x 8 = 16 gives 4, and 1 x 3 x 9
  // = 27 gives 3 with the kind of the operands kept. A single operand gives an empty value and no
  // error, and so does a gap, as with operands 1 and 3 set but not 2. A negative product such as
  // -2 x 8 is an error instead.
  const std::vector<Row> rows = {
      {"negative base, integer exponent", builtinPower, {{"Base", Fac(-2)}, {"Exponent", Int(3)}},
       {{"Expression", Fac(-8)}}},
      {"negative base, factor exponent", builtinPower, {{"Base", Fac(-2)}, {"Exponent", Fac(3)}}, {}, notPositive},
      {"base 0, factor exponent", builtinPower, {{"Base", Fac(0)}, {"Exponent", Fac(2)}}, {}, notPositive},
      {"base 0, integer exponent", builtinPower, {{"Base", Int(0)}, {"Exponent", Int(2)}}, {{"Expression", Fac(0)}}},
      {"exponent 0", builtinPower, {{"Base", Fac(-5)}, {"Exponent", Int(0)}}, {{"Expression", Fac(1)}}},
      {"fractional exponent", builtinPower, {{"Base", Fac(9)}, {"Exponent", Fac(0.5)}}, {{"Expression", Fac(3)}}},
      {"times a frequency", builtinPower, {{"Base", Fac(2)}, {"Exponent", Int(3)}, {"Factor", Freq(0.5)}},
       {{"Expression", Freq(4)}}},
      {"0 to a negative power", builtinPower, {{"Base", Fac(0)}, {"Exponent", Int(-1)}}, {},
       "Cannot raise 0 to a negative Exponent."},
      {"overflow", builtinPower, {{"Base", Fac(10)}, {"Exponent", Int(400)}}, {}, tooLarge},
      {"overflow by a fraction", builtinPower, {{"Base", Fac(10)}, {"Exponent", Fac(400.5)}}, {}, tooLarge},
      {"root of 27", builtinRoot, {{"Base", Fac(27)}, {"Root", Int(3)}}, {{"Expression", Fac(3)}}},
      {"square root times a time", builtinRoot, {{"Base", Fac(16)}, {"Root", Fac(2)}, {"Factor", Time(2)}},
       {{"Expression", Time(8)}}},
      {"negative root of 0", builtinRoot, {{"Base", Fac(0)}, {"Root", Int(-2)}}, {},
       "Cannot take a negative Root of 0."},
      {"log of 8 to the base 2", builtinLog, {{"Base", Fac(2)}, {"X", Fac(8)}}, {{"Expression", Fac(3)}}},
      {"log times a length", builtinLog, {{"Base", Int(10)}, {"X", Int(1000)}, {"Factor", Length(2)}},
       {{"Expression", Length(6)}}},
      {"log mean of 2 and 8", builtinLogMeanValue, {{"Operand 1", Fac(2)}, {"Operand 2", Fac(8)}},
       {{"Expression", Fac(4)}}},
      {"log mean of three times", builtinLogMeanValue,
       {{"Operand 1", Time(1)}, {"Operand 2", Time(3)}, {"Operand 3", Time(9)}}, {{"Expression", Time(3)}}},
      {"log mean of one operand", builtinLogMeanValue, {{"Operand 1", Fac(5)}}, {{"Expression", Empty()}}},
      {"log mean of two kinds", builtinLogMeanValue, {{"Operand 1", Fac(2)}, {"Operand 2", Time(8)}}, {},
       "Inputs Operand 1 and Operand 2 must be of the same type."},
      {"log mean with an empty operand", builtinLogMeanValue, {{"Operand 1", Fac(2)}, {"Operand 3", Fac(8)}},
       {{"Expression", Empty()}}, "", false},
      {"log mean of a negative product", builtinLogMeanValue, {{"Operand 1", Fac(-2)}, {"Operand 2", Fac(8)}}, {},
       "Cannot take a Log Mean Value of values whose product is negative."},
  };
  for (const Row& row : rows) Check(row);
}

// Covers two ways of relating a value to a range: wrapping it round by whole widths of the range,
// and mapping it in a straight line from one range onto another.
TEST_F(MathematicsTest, RangesWrapAndMap) {
  // Wanted here for equal bounds: the width of the range is the divisor, so a range of width 0 has
  // no whole steps to count.
  const char* const beginAndEnd = "Input \"Range Begin\" must be smaller than \"Range End\".";
  // Whole Steps is (Value - Begin) / width rounded down, and Put in Range is Begin plus the
  // Remainder. For 17 in 10 to 15 that is 7 / 5, so 1 step, Remainder 2 and 12 in range; for -10
  // in 0 to 360 it is -1 step and Remainder 350. The end itself is outside the range: 3 in 1 to 3
  // wraps to 1. The mapping does not clamp: 20 from 0..10 onto 100..200 gives 300, and a falling
  // output range works alike, 2 from 0..8 onto 1..-1 giving 0.5.
  const std::vector<Row> rows = {
      {"one turn on", builtinModuloInRange, {{"Value", Fac(370)}, {"Range Begin", Fac(0)}, {"Range End", Fac(360)}},
       {{"Whole Steps", Int(1)}, {"Remainder", Fac(10)}, {"Put in Range", Fac(10)}}},
      {"below the range, toward minus infinity", builtinModuloInRange,
       {{"Value", Fac(-10)}, {"Range Begin", Fac(0)}, {"Range End", Fac(360)}},
       {{"Whole Steps", Int(-1)}, {"Remainder", Fac(350)}, {"Put in Range", Fac(350)}}},
      {"at the end of the range", builtinModuloInRange,
       {{"Value", Time(3)}, {"Range Begin", Time(1)}, {"Range End", Time(3)}},
       {{"Whole Steps", Int(1)}, {"Remainder", Time(0)}, {"Put in Range", Time(1)}}},
      {"integers give factors", builtinModuloInRange, {{"Value", Int(17)}, {"Range Begin", Int(10)}, {"Range End", Fac(15)}},
       {{"Whole Steps", Int(1)}, {"Remainder", Fac(2)}, {"Put in Range", Fac(12)}}},
      {"whole steps held at 32 bits", builtinModuloInRange,
       {{"Value", Fac(1e12)}, {"Range Begin", Fac(0)}, {"Range End", Fac(1)}}, {{"Whole Steps", Int(2147483647)}}},
      {"equal bounds", builtinModuloInRange, {{"Value", Fac(1)}, {"Range Begin", Fac(2)}, {"Range End", Fac(2)}}, {},
       beginAndEnd},
      {"value and begin of two kinds", builtinModuloInRange,
       {{"Value", Time(1)}, {"Range Begin", Fac(0)}, {"Range End", Time(2)}}, {},
       "Inputs \"Value\" and \"Range Begin\" must be of the same type."},
      {"value and end of two kinds", builtinModuloInRange,
       {{"Value", Time(1)}, {"Range Begin", Time(0)}, {"Range End", Freq(2)}}, {},
       "Inputs \"Value\" and \"Range End\" must be of the same type."},
      {"map into the output range", builtinConvertRange,
       {{"Value", Fac(5)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Fac(10)},
        {"Range Output Begin", Fac(100)}, {"Range Output End", Fac(200)}},
       {{"Value", Fac(150)}}},
      {"extrapolate", builtinConvertRange,
       {{"Value", Fac(20)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Fac(10)},
        {"Range Output Begin", Fac(100)}, {"Range Output End", Fac(200)}},
       {{"Value", Fac(300)}}},
      {"the kind of the output range", builtinConvertRange,
       {{"Value", Time(1)}, {"Range Input Begin", Time(0)}, {"Range Input End", Time(2)},
        {"Range Output Begin", Freq(100)}, {"Range Output End", Freq(300)}},
       {{"Value", Freq(200)}}},
      {"falling output range", builtinConvertRange,
       {{"Value", Fac(2)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Fac(8)},
        {"Range Output Begin", Fac(1)}, {"Range Output End", Fac(-1)}},
       {{"Value", Fac(0.5)}}},
      {"equal input bounds", builtinConvertRange,
       {{"Value", Fac(2)}, {"Range Input Begin", Fac(3)}, {"Range Input End", Fac(3)},
        {"Range Output Begin", Fac(1)}, {"Range Output End", Fac(-1)}},
       {}, "Inputs \"Range Input Begin\" and \"Range Input End\" must have a different value."},
      {"output bounds of two kinds", builtinConvertRange,
       {{"Value", Fac(2)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Fac(3)},
        {"Range Output Begin", Time(1)}, {"Range Output End", Freq(1)}},
       {}, "Inputs \"Range Output Begin\" and \"Range Output End\" must be of the same type."},
      {"value and input end of two kinds, checked before the outputs", builtinConvertRange,
       {{"Value", Fac(2)}, {"Range Input Begin", Fac(0)}, {"Range Input End", Time(3)},
        {"Range Output Begin", Time(1)}, {"Range Output End", Freq(1)}},
       {}, "Inputs \"Value\" and \"Range Input End\" must be of the same type."},
  };
  for (const Row& row : rows) Check(row);
}

// The draws depend on the state of the shared random generator, so the two series below match only
// if node and bare operation take the same amount of random numbers per draw, in the same order.
TEST_F(MathematicsTest, GaussianDrawsRepeatFromASeedAndKeepTheirBounds) {
  // With a Max Dev of 0 the only value allowed is the mean itself, so this row has a fixed answer
  // without any seeding.
  Check({"no deviation allowed", builtinGaussianRandomValue,
         {{"Mean", Time(2)}, {"Std Dev", Time(1)}, {"Max Dev", Time(0)}}, {{"Expression", Time(2)}}});
  Check({"mean and deviation of two kinds", builtinGaussianRandomValue, {{"Mean", Time(2)}, {"Std Dev", Fac(1)}}, {},
         "Mean and Std Dev must be of the same type."});
  Check({"mean and max dev of two kinds", builtinGaussianRandomValue,
         {{"Mean", Time(2)}, {"Std Dev", Time(1)}, {"Max Dev", Fac(1)}}, {}, "Mean and Max Dev must be of the same type."});

  // One node drawn again and again from a seed gives what the bare value
  // operation gives from the same seed, and stays within Max Dev.
  Build(builtinGaussianRandomValue, {{"Mean", Freq(10)}, {"Std Dev", Freq(2)}, {"Max Dev", Freq(3)}},
        {{"Expression", Empty()}}, true);
  // Seeded after the checks and the build above, so that nothing they might draw shifts the
  // series.
  rtl::srand(1234);
  std::vector<double> drawn;
  for (int i = 0; i < 50; ++i) {
    // A failed run ends the test here, before a missing result could be stored and compared as if
    // it were a draw.
    ASSERT_TRUE(Run()) << error;
    const TSountoryValue value = Result("Expression");
    EXPECT_EQ(value.GetValueKind(), GHDFrequency);
    // The bounds are the mean less and plus Max Dev: 10 - 3 = 7 and 10 + 3 = 13, both ends
    // included.
    EXPECT_GE(value.Number(), 7.0);
    EXPECT_LE(value.Number(), 13.0);
    drawn.push_back(value.Number());
  }
  // Back to the same seed, so that the bare operation starts where the first run of the node did.
  rtl::srand(1234);
  std::string bareError;
  bool spread = false;
  for (double x : drawn) {
    // The value goes in as the mean and comes out as the draw, so it has to be set to 10 afresh on
    // each round; otherwise every draw would be centred on the one before.
    TSountoryValue bare = Freq(10);
    ASSERT_TRUE(TSountoryValue::GaussianRandom(bare, Freq(2), true, Freq(3), bareError));
    // Compared exactly, without a tolerance: the same seed has to give the same double.
    EXPECT_EQ(bare.Number(), x);
    // One draw more than 0.5 from the mean is enough. Without this, a node and an operation that
    // both just returned the mean of 10 would pass everything above.
    spread = spread || std::fabs(x - 10.0) > 0.5;
  }
  EXPECT_TRUE(spread);
}

// ---- Boolean actions ----

enum class B { f, t, e };
// Turns the short letters of the table into values: e is an empty value, which stands for
// undetermined and is distinct from false.
TSountoryValue Of(B b) { return b == B::e ? Empty() : Bool(b == B::t); }

// An undetermined operand matters only where the others leave the answer open: false settles And
// and Nand, true settles Or and Nor, whatever stands beside it. Xor has no such settling value, so
// an empty operand leaves it empty.
TEST_F(MathematicsTest, BooleanConnectivesWithUndeterminedOperands) {
  struct Case {
    BuiltinAction action;
    std::vector<B> operands;
    B result;
  };
  // Xor over more than two operands is a parity: three trues give true, two give false. Imp of
  // false and empty is wanted as empty, although a false first operand gives true beside a false
  // one; keep this in mind before simplifying Imp.
  const std::vector<Case> cases = {
      {builtinAnd, {B::t, B::t}, B::t},        {builtinAnd, {B::t, B::f}, B::f},
      {builtinAnd, {B::t, B::e}, B::e},        {builtinAnd, {B::f, B::e}, B::f},
      {builtinAnd, {B::e, B::e}, B::e},        {builtinAnd, {B::t, B::t, B::f}, B::f},
      {builtinNand, {B::f, B::e}, B::t},       {builtinNand, {B::t, B::e}, B::e},
      {builtinNand, {B::t, B::t}, B::f},       {builtinNand, {B::e, B::e}, B::e},
      {builtinOr, {B::t, B::e}, B::t},         {builtinOr, {B::f, B::e}, B::e},
      {builtinOr, {B::f, B::f, B::t}, B::t},   {builtinOr, {B::f, B::f}, B::f},
      {builtinNor, {B::t, B::e}, B::f},        {builtinNor, {B::f, B::f}, B::t},
      {builtinNor, {B::e, B::e, B::e}, B::e},  {builtinXor, {B::t, B::t, B::t}, B::t},
      {builtinXor, {B::t, B::f}, B::t},        {builtinXor, {B::t, B::t}, B::f},
      {builtinXor, {B::t, B::e}, B::e},        {builtinXor, {B::f, B::e, B::f}, B::e},
      {builtinImp, {B::t, B::f, B::f}, B::t},  {builtinImp, {B::t, B::f}, B::f},
      {builtinImp, {B::f, B::f}, B::t},        {builtinImp, {B::f, B::e}, B::e},
  };
  for (const Case& c : cases) {
    // The rows checked below have an empty name, so the action's caption and the number of
    // operands are what identify a failing case.
    SCOPED_TRACE(std::string(BuiltinActionCaptions[c.action]) + " of " + std::to_string(c.operands.size()));
    Values inputs;
    std::vector<TSountoryValue> operands;
    // Builds the operands twice: by name for the node, leaving out the empty ones, and by position
    // for the bare operation, which needs the empty ones to keep its count right. Names count from
    // 1, positions from 0.
    for (std::size_t i = 0; i < c.operands.size(); ++i) {
      if (c.operands[i] != B::e) inputs.push_back({"Operand " + std::to_string(i + 1), Of(c.operands[i])});
      operands.push_back(Of(c.operands[i]));
    }
    // Every operand instance exists, including those left without a value.
    inputs.push_back({"Operand " + std::to_string(c.operands.size()), Of(c.operands.back())});
    // The false at the end goes with operands left without a value: here an empty operand has to
    // reach the action and give a result, not an error about a missing input.
    Check({"", c.action, inputs, {{"Expression", Of(c.result)}}, "", false});
    // The one call on the value gives the same.
    TSountoryValue bare;
    // Takes the number of operands and a pointer to the first, so the vector must hold exactly the
    // case's operands, empty ones included.
    TSountoryValue::Logic(bare, c.action, static_cast<int>(operands.size()), operands.data());
    EXPECT_EQ(Show(bare), Show(Of(c.result)));
  }
}

// The two Not rows without an operand differ in their last field: with false the result is empty,
// without it the missing input is an error. A number given to And counts as undetermined and
// raises no error: true with Integer 1 stays empty, while Factor 1 with false is still false.
TEST_F(MathematicsTest, BooleanNotAndNonBooleanOperands) {
  const std::vector<Row> rows = {
      {"not of true", builtinNot, {{"Operand", Bool(true)}}, {{"Expression", Bool(false)}}},
      {"not of false", builtinNot, {{"Operand", Bool(false)}}, {{"Expression", Bool(true)}}},
      {"not of nothing", builtinNot, {}, {{"Expression", Empty()}}, "", false},
      {"a mandatory operand", builtinNot, {}, {}, "Input \"Operand\" is mandatory."},
      {"an operand of another kind is undetermined", builtinAnd,
       {{"Operand 1", Bool(true)}, {"Operand 2", Int(1)}}, {{"Expression", Empty()}}},
      {"and decided by false beside a number", builtinAnd, {{"Operand 1", Fac(1)}, {"Operand 2", Bool(false)}},
       {{"Expression", Bool(false)}}},
  };
  for (const Row& row : rows) Check(row);
}

}  // namespace
