/*
 * Checks the arithmetic and logic of values that carry a kind, such as Time or Factor, beside
 * their number. Most tests walk a table of operands and compare the kind and number of the result;
 * where an operation can refuse its operands, the exact message is compared too. An Empty operand
 * stands for an unknown value and makes the arithmetic results Empty, while in logic a known
 * operand can still settle the outcome. Several operations write their result into the first
 * operand, so the loops work on copies of the rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"
#include "tests/support/sountory_values.h"

namespace {

// One row for an operation on a list of operands. Where ok is false, expected stays unset and only
// the message counts. Add reports no failure, so its test reads just the operands and the expected
// value.
struct ListCase {
  std::vector<TSountoryValue> operands;
  bool ok;
  TSountoryValue expected;  // kind and number that count
  std::string message;
};

// For an expected Empty only the kind is compared, since its number means nothing. The unit is not
// compared; other numbers may differ by the few last bits that EXPECT_DOUBLE_EQ allows.
void ExpectValue(const TSountoryValue& expected, const TSountoryValue& got, const std::string& where) {
  EXPECT_EQ(got.GetValueKind(), expected.GetValueKind()) << where << ": " << Show(got);
  if (!expected.IsEmpty()) EXPECT_DOUBLE_EQ(got.Number(), expected.Number()) << where << ": " << Show(got);
}

std::string Operands(const std::vector<TSountoryValue>& operands) {
  std::string text;
  for (const TSountoryValue& v : operands) text += Show(v) + "; ";
  return text;
}

const TSountoryValue WaveValue(double x) { return Num(x, GHDWaveValue); }

}  // namespace

// Operands of one kind keep it; mixed kinds fall back to Factor, so Time 1 plus Frequency 2 is
// Factor 3. One Empty operand anywhere makes the sum Empty.
TEST(SountoryValueArith, AddTakesTheCommonKindOrFactor) {
  const std::vector<ListCase> cases = {
      {{Int(2), Int(3)}, true, Int(5), ""},
      {{Int(2), Fac(0.5)}, true, Fac(2.5), ""},
      {{Time(1), Time(0.25), Time(2)}, true, Time(3.25), ""},
      {{Time(1), Freq(2)}, true, Fac(3), ""},
      {{Int(1), Empty(), Int(2)}, true, Empty(), ""},
  };
  for (const ListCase& c : cases) {
    // Starts from a value that no row expects, so a sum that was added on top of the old contents,
    // or never stored, shows up.
    TSountoryValue result = Fac(99);
    TSountoryValue::Add(result, static_cast<int>(c.operands.size()), c.operands.data());
    ExpectValue(c.expected, result, Operands(c.operands));
  }
}

// The left operand's kind wins, unlike in Add: Time 2 minus Factor 1 stays Time 1. Only Integer
// and Factor mixed give a Factor, whichever comes first: Integer 5 minus Factor 0.5 is Factor 4.5.
TEST(SountoryValueArith, SubtractKeepsTheKindUnlessTwoUnitFreeKindsMeet) {
  struct Case {
    TSountoryValue a, b, expected;
  };
  for (const Case& c : {Case{Int(5), Int(7), Int(-2)}, Case{Int(5), Fac(0.5), Fac(4.5)}, Case{Fac(5), Int(1), Fac(4)},
                        Case{Time(2), Time(0.5), Time(1.5)}, Case{Time(2), Fac(1), Time(1)},
                        Case{Empty(), Int(1), Empty()}, Case{Int(1), Empty(), Empty()}}) {
    TSountoryValue a = c.a;
    TSountoryValue::Subtract(a, c.b);
    ExpectValue(c.expected, a, Show(c.a) + " - " + Show(c.b));
  }
}

// Kinds combine as physical units do: Speed 3 times Time 2 is Length 6, and Frequency 4 times Time
// 0.5 cancels to Factor 2. A product without a kind of its own, such as Time times Time, is
// refused. Wave Value accepts only unit-free factors here: 100 * 0.5 * 2 stays Wave Value 100.
// Messages count operands from 1, so the Boolean at index 2 is called Operator 3.
TEST(SountoryValueArith, MultiplyFollowsTheAlgebraOfLengthsAndTimes) {
  const std::vector<ListCase> cases = {
      {{Int(2), Int(3)}, true, Int(6), ""},
      {{Int(2), Fac(0.5)}, true, Fac(1), ""},
      {{Speed(3), Time(2)}, true, Length(6), ""},
      {{Length(10), Freq(2)}, true, Speed(20), ""},
      {{Freq(4), Time(0.5)}, true, Fac(2), ""},
      {{Time(2), Fac(3)}, true, Time(6), ""},
      {{Fac(2), Freq(3)}, true, Freq(6), ""},
      {{WaveValue(100), Fac(0.5), Int(2)}, true, WaveValue(100), ""},
      {{Time(1), Time(1)}, false, {}, "Wrong combination of types Time, Frequency are used when multiplying."},
      {{Length(1), Length(1)},
       false,
       {},
       "At most one Type of Fysical Distance or Fysical Speed is allowed for multiplying."},
      {{Length(1), Time(1)},
       false,
       {},
       "Wrong combination of types Time, Frequency and Fysical Speed are used when multiplying."},
      {{WaveValue(1), Fac(2), Bool(true)},
       false,
       {},
       "Cannot multiply Types of Wave Value (Input \"Operator 1\") and Boolean (Input \"Operator 3\")"},
      {{Fac(2), WaveValue(1), Length(3)},
       false,
       {},
       "Cannot multiply Types of Wave Value (Input \"Operator 2\") and Fysical Distance or Fysical Speed."},
      {{Num(0.5, GHDBalanceAngle), Time(3)},
       false,
       {},
       "Cannot multiply Types of Balance Angle (Input \"Operator 1\") and Frequency or Time."},
      // An Empty operand decides before any kind is judged.
      {{WaveValue(1), Bool(true), Empty()}, true, Empty(), ""},
      {{Time(1), Time(1), Empty()}, true, Empty(), ""},
  };
  for (const ListCase& c : cases) {
    TSountoryValue result = Fac(0);
    std::string error;
    EXPECT_EQ(TSountoryValue::Multiply(result, static_cast<int>(c.operands.size()), c.operands.data(), error), c.ok)
        << Operands(c.operands);
    // Compared for successful rows as well: their message is empty, so a multiplication that
    // succeeds must not leave any text behind.
    EXPECT_EQ(error, c.message) << Operands(c.operands);
    if (c.ok) ExpectValue(c.expected, result, Operands(c.operands));
  }
}

// The product replaces the value passed in: Time 2 by Speed 3 turns it into Length 6, the same as
// with Speed first. In a refusal the value counts as Operator 1 and the multiplier as Operator 2.
TEST(SountoryValueArith, MultiplyByUsesTheValueAsFirstOperand) {
  TSountoryValue value = Time(2);
  std::string error;
  EXPECT_TRUE(TSountoryValue::MultiplyBy(value, Speed(3), error));
  ExpectValue(Length(6), value, "time by speed");
  value = Num(1, GHDWaveCount);
  EXPECT_FALSE(TSountoryValue::MultiplyBy(value, WaveValue(2), error));
  EXPECT_EQ(error,
            "Cannot multiply Types of Wave Position Count (Input \"Operator 1\") and Wave Value (Input \"Operator 2\")");
}

// The rules apply in a fixed order: Empty first, then zero, then the kinds. So Empty divided by 0
// is Empty and no error, and Frequency 1 by Time 0 complains about the zero, not about the kind.
// Equal kinds cancel to a Factor, even two Integers: 3 / 2 is Factor 1.5. A unit-free number
// divided by Time 4 turns into a Frequency, 1 / 4 = 0.25.
TEST(SountoryValueArith, DivideRulesInTheirOrder) {
  struct Case {
    TSountoryValue a, b;
    bool ok;
    TSountoryValue expected;
    std::string message;
  };
  // The message for pairs that no rule covers: with Frequency 1 by Time 2 the divisor would have
  // to be unit-free.
  const std::string notFactor = "Second operator must be a type which can be used as a Factor.";
  const std::vector<Case> cases = {
      {Empty(), Fac(0), true, Empty(), ""},
      {Fac(0), Empty(), true, Empty(), ""},
      {Fac(1), Fac(0), false, {}, "Cannot divide by zero."},
      {Freq(1), Time(0), false, {}, "Cannot divide by zero."},
      {Fac(1), Time(4), true, Freq(0.25), ""},
      {Int(2), Freq(4), true, Time(0.5), ""},
      {Length(10), Speed(5), true, Time(2), ""},
      {Length(10), Time(5), true, Speed(2), ""},
      {Length(10), Freq(2), true, Speed(20), ""},
      {Int(3), Fac(2), true, Fac(1.5), ""},
      {Int(3), Int(2), true, Fac(1.5), ""},
      {Time(3), Time(2), true, Fac(1.5), ""},
      {Time(3), Int(2), true, Time(1.5), ""},
      {Freq(1), Time(2), false, {}, notFactor},
      {Fac(1), Length(2), false, {}, notFactor},
  };
  for (const Case& c : cases) {
    TSountoryValue a = c.a;
    std::string error;
    EXPECT_EQ(TSountoryValue::Divide(a, c.b, error), c.ok) << Show(c.a) << " / " << Show(c.b);
    EXPECT_EQ(error, c.message) << Show(c.a) << " / " << Show(c.b);
    if (c.ok) ExpectValue(c.expected, a, Show(c.a) + " / " + Show(c.b));
  }
}

// Quotient times denominator plus remainder gives the numerator back: -3 * 2 + -1 = -7, so the
// remainder takes the numerator's sign. The quotient must fit 32 signed bits: 4294967295 / 2 is
// cut to 2147483647 and passes, while 4294967296 / 2 gives 2147483648, one too many. Both operands
// must have the same kind; Integer 7 by Factor 2 is refused.
TEST(SountoryValueArith, DivideWithRemainderTruncatesTowardZeroAndRefusesWhatAnIntegerCannotHold) {
  struct Case {
    TSountoryValue n, d;
    bool ok;
    // A bare number, because the quotient is an Integer whatever kind the operands have; the
    // remainder keeps their kind and is therefore a full value.
    double quotient;
    TSountoryValue remainder;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Int(-7), Int(2), true, -3, Int(-1), ""},
      {Int(7), Int(-2), true, -3, Int(1), ""},
      {Fac(7.5), Fac(2), true, 3, Fac(1.5), ""},
      // The remainder is exact whatever the quotient's size; a quotient an
      // Integer cannot hold is refused, never cut short.
      {Int(4294967295.0), Int(2), true, 2147483647, Int(1), ""},
      {Int(-4294967296.0), Int(2), true, -2147483648.0, Int(0), ""},
      {Fac(1e15 + 3), Fac(1e15), true, 1, Fac(3), ""},
      {Time(1e12), Time(1e-3), false, 0, {}, "Quotient Whole is too large for an Integer."},
      {Fac(1e300), Fac(1e-300), false, 0, {}, "Quotient Whole is too large for an Integer."},
      {Int(4294967296.0), Int(2), false, 0, {}, "Quotient Whole is too large for an Integer."},
      {Int(7), Fac(2), false, 0, {}, "ValueKind of Input Numerator must be the same as ValueKind of Input Denominator."},
      {Int(7), Int(0), false, 0, {}, "Cannot divide by zero."},
  };
  for (const Case& c : cases) {
    TSountoryValue q, r;
    std::string error;
    EXPECT_EQ(TSountoryValue::DivideWithRemainder(c.n, c.d, q, r, error), c.ok) << Show(c.n) << " / " << Show(c.d);
    EXPECT_EQ(error, c.message);
    // After a refusal neither output is judged, so callers should not read them.
    if (!c.ok) continue;
    ExpectValue(Int(c.quotient), q, "quotient of " + Show(c.n));
    ExpectValue(c.remainder, r, "remainder of " + Show(c.n));
  }
}

TEST(SountoryValueArith, AbsNegAbsAndNotChangeOnlyTheNumber) {
  // A kind and a unit that differ from plain numbers, to show that both survive when the sign
  // changes.
  TSountoryValue v(-2.5, GHDTime, EHMS);
  TSountoryValue::Abs(v);
  EXPECT_EQ(v.Number(), 2.5);
  EXPECT_EQ(v.GetValueKind(), GHDTime);
  EXPECT_EQ(v.GetUnit(), EHMS);
  TSountoryValue::NegAbs(v);
  EXPECT_EQ(v.Number(), -2.5);
  TSountoryValue b = Bool(false);
  TSountoryValue::Not(b);
  EXPECT_EQ(b.Number(), 1.0);
  TSountoryValue::Not(b);
  EXPECT_EQ(b.Number(), 0.0);
  // A value made without arguments is Empty, and Not leaves it so: the opposite of unknown is
  // unknown.
  TSountoryValue e;
  TSountoryValue::Not(e);
  EXPECT_TRUE(e.IsEmpty());
}

// A known operand decides where it can: false settles And and true settles Or, on either side of
// an Empty. Nand and Nor are the negations, so false nand Empty is true. Xor can never be settled
// that way, and gives Empty. With three operands Xor runs on: (t xor f) xor t = f.
TEST(SountoryValueArith, LogicTreatsEmptyAsUnknown) {
  struct Case {
    BuiltinAction action;
    std::vector<TSountoryValue> operands;
    TSountoryValue expected;
  };
  const TSountoryValue t = Bool(true), f = Bool(false), e = Empty();
  const std::vector<Case> cases = {
      {builtinAnd, {t, t, t}, t},   {builtinAnd, {t, f}, f},      {builtinAnd, {t, e}, e},
      {builtinAnd, {f, e}, f},      {builtinAnd, {e, f}, f},      {builtinAnd, {e, e}, e},
      {builtinNand, {t, t}, f},     {builtinNand, {f, e}, t},     {builtinNand, {t, e}, e},
      {builtinOr, {f, f}, f},       {builtinOr, {e, t}, t},       {builtinOr, {f, e}, e},
      {builtinNor, {f, f}, t},      {builtinNor, {t, e}, f},      {builtinXor, {t, f, t}, f},
      {builtinXor, {t, f}, t},      {builtinXor, {t, e}, e},      {builtinImp, {t, f}, f},
      {builtinImp, {f, f}, t},      {builtinImp, {t, e}, e},
      // Imp reads left to right: (f imp t) imp f = t imp f.
      {builtinImp, {f, t, f}, f},
  };
  for (const Case& c : cases) {
    TSountoryValue result;
    TSountoryValue::Logic(result, c.action, static_cast<int>(c.operands.size()), c.operands.data());
    ExpectValue(c.expected, result, "action " + std::to_string(c.action) + ": " + Operands(c.operands));
  }
}

// The kind is compared along with the number, so Integer 3 differs from Factor 3; text is compared
// with regard to case.
TEST(SountoryValueArith, EqualsByKindAndStore) {
  EXPECT_TRUE(TSountoryValue::Equals(Int(3), Int(3)));
  EXPECT_FALSE(TSountoryValue::Equals(Int(3), Fac(3)));
  EXPECT_TRUE(TSountoryValue::Equals(Str("abc"), Str("abc")));
  EXPECT_FALSE(TSountoryValue::Equals(Str("abc"), Str("ABC")));
  EXPECT_TRUE(TSountoryValue::Equals(Empty(), Empty()));
  // A value of this kind is not even equal to itself, so Equals cannot serve to find one again in
  // a list.
  const TSountoryValue wave("Wave 1", GHDWave);
  EXPECT_FALSE(TSountoryValue::Equals(wave, wave));
  EXPECT_TRUE(TSountoryValue::NotEquals(wave, wave));
}

TEST(SountoryValueArith, DefaultValuesOfKindsAndGroups) {
  EXPECT_EQ(DefaultSountoryValue(GHDWaveSampleFrequency).Number(), 44100);
  EXPECT_EQ(DefaultSountoryValue(GHDDirection).Number(), 1.0);
  EXPECT_EQ(DefaultSountoryValue(GHDTime).GetValueKind(), GHDTime);
  // For these kind numbers the default is a plain Factor 0 without unit, so the kind of the result
  // is not the one asked for.
  for (int kind : {22, 23, 26, 29}) {
    const TSountoryValue v = DefaultSountoryValue(kind);
    EXPECT_EQ(v.GetValueKind(), GHDFactor) << kind;
    EXPECT_EQ(v.Number(), 0.0);
    EXPECT_EQ(v.GetUnit(), EHNone);
  }
}

TEST(SountoryValueArith, PairsOfKindsMultiplyLikeLongerLists) {
  // Two operands take a quicker road than three; an Integer 1 more must not
  // change the outcome.
  for (int a = 0; a <= GHDEmpty; ++a) {
    // Runs over both orders of each pair, since the messages name operands by position.
    for (int b = 0; b <= GHDEmpty; ++b) {
      TSountoryValue pair[] = {Fac(3), Fac(5)};
      pair[0].SetValueKind(static_cast<TValueKind>(a));
      pair[1].SetValueKind(static_cast<TValueKind>(b));
      // The 1 is unit-free and leaves the product as it is. It stands last so that the first two
      // keep their positions, and with them the wording of the messages.
      const TSountoryValue three[] = {pair[0], pair[1], Int(1)};
      TSountoryValue r2, r3;
      std::string e2, e3;
      const bool ok2 = TSountoryValue::Multiply(r2, 2, pair, e2);
      const bool ok3 = TSountoryValue::Multiply(r3, 3, three, e3);
      ASSERT_EQ(ok2, ok3) << a << " x " << b;
      EXPECT_EQ(e2, e3) << a << " x " << b;
      // Compared after refusals too: both roads must leave the same contents in the result.
      EXPECT_EQ(Show(r2), Show(r3)) << a << " x " << b;
    }
  }
}
