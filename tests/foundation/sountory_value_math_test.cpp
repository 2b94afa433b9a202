/*
 * Exercises the trigonometric, power, logarithm and random functions of TSountoryValue. The
 * functions under test overwrite their first argument with the result and report failure through
 * the return value and an error string. The table tests therefore copy an operand from a row, make
 * the call and give value, flag and message to one shared checker. The random tests cannot predict
 * single numbers, so they seed the program-wide generator and judge ranges, counts and averages
 * over many draws. Their fixture puts the generator's state back afterwards, which keeps these
 * seeds from leaking into tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/SountoryValue.h"
#include "tests/support/sountory_values.h"

namespace {

// Outcome of one operation: success, kind, number (when ok) or message.
struct Outcome {
  bool ok;
  // Left at GHDEmpty for expected failures, where it is not compared.
  TValueKind kind;
  double number;
  // Compared on success too: a call that succeeds must leave the error string empty.
  std::string message;
};

// Checks the flag and the message for every outcome, but kind and number only when success was
// both wanted and reached. What a failed call leaves in its first argument is thus not tested
// here. The EXPECT macros let the table loop go on after a mismatch, so where has to tell the rows
// apart.
void Expect(const Outcome& want, bool ok, const TSountoryValue& got, const std::string& error,
            const std::string& where) {
  EXPECT_EQ(ok, want.ok) << where;
  EXPECT_EQ(error, want.message) << where;
  if (!want.ok || !ok) return;
  EXPECT_EQ(got.GetValueKind(), want.kind) << where << ": " << Show(got);
  // The tolerance absorbs rounding, yet it is tight enough to tell the program's pi from the exact
  // one in the arc results.
  EXPECT_NEAR(got.Number(), want.number, 1e-9) << where << ": " << Show(got);
}

Outcome Ok(TValueKind kind, double number) { return {true, kind, number, ""}; }
Outcome Fails(const std::string& message) { return {false, GHDEmpty, 0, message}; }

// Saves and restores the program's random sequence around a test.
class SountoryValueRandom : public ::testing::Test {
 protected:
  void SetUp() override { saved = rtl::seedState(); }
  // GoogleTest runs TearDown even when a failed ASSERT leaves the test body early, so the old
  // state comes back in that case as well.
  void TearDown() override { rtl::setSeedState(saved); }
  std::uint32_t saved = 0;
};

// Differs from the exact value in the fifth decimal, and the expected numbers depend on it. With
// exact pi the arc sine of 0.5 would be 0.0833333 turns, while the program gives 0.0833350, a gap
// far above the 1e-9 that Expect allows.
const double pi = 3.1415293;

}  // namespace

TEST(SountoryValueMath, SineAndCosineInTurns) {
  struct Case {
    bool cosine;
    TSountoryValue angle;
    bool hasFactor;
    TSountoryValue factor;
    Outcome want;
  };
  // Angles are in turns, so 0.25 is a quarter circle, and only the Factor kind is accepted as an
  // angle. Without a factor the result is a Factor; with one it is multiplied by that factor and
  // takes its kind, even if that is Boolean. A Time of 2 at a quarter turn gives a Time just under
  // 2.
  const std::vector<Case> cases = {
      {false, Fac(0.25), false, {}, Ok(GHDFactor, std::sin(2 * pi * 0.25))},
      {true, Fac(0.5), false, {}, Ok(GHDFactor, std::cos(2 * pi * 0.5))},
      {false, Fac(0.25), true, Num(0.5, GHDWaveValue), Ok(GHDWaveValue, 0.5 * std::sin(2 * pi * 0.25))},
      {false, Fac(0.25), true, Num(2, GHDTime), Ok(GHDTime, 2 * std::sin(2 * pi * 0.25))},
      {false, Int(1), false, {}, Fails("Type of Angle must be a Factor.")},
      {true, Empty(), false, {}, Fails("Type of Angle must be a Factor.")},
      {false, Fac(0.25), true, Bool(true), Ok(GHDBoolean, std::sin(2 * pi * 0.25))},
  };
  for (const Case& c : cases) {
    // The call overwrites v, so it works on a copy and the row's own angle stays intact for the
    // failure text.
    TSountoryValue v = c.angle;
    std::string error;
    const bool ok = c.cosine ? TSountoryValue::Cosine(v, c.hasFactor, c.factor, error)
                             : TSountoryValue::Sine(v, c.hasFactor, c.factor, error);
    Expect(c.want, ok, v, error, Show(c.angle) + " by " + Show(c.factor));
  }
  // The program's pi is not the exact one: a quarter turn falls a hair short of 1.
  TSountoryValue quarter = Fac(0.25);
  std::string error;
  TSountoryValue::Sine(quarter, false, {}, error);
  // Half of the program's pi misses the exact right angle by about 3.2e-5, and the sine falls
  // short by half the square of that, about 5e-10.
  EXPECT_NEAR(quarter.Number(), 1.0, 1e-8);
}

TEST(SountoryValueMath, TangentPolesBoundsAndFactor) {
  // Each optional input travels with a flag of its own. Where the flag is false the row holds a
  // placeholder.
  struct Case {
    TSountoryValue angle;
    bool hasFactor;
    TSountoryValue factor;
    bool hasMin;
    TSountoryValue min;
    bool hasMax;
    TSountoryValue max;
    Outcome want;
  };
  const TSountoryValue none;
  // Odd multiples of a quarter turn, such as -0.25 and 1.75, are poles of the tangent and are
  // expected to give 0 instead of a huge number. Otherwise the value is scaled by the factor and
  // then bounded: at 0.2 turns the tangent is about 3.08, so a max of 2 yields 2. Min and max must
  // share the factor's kind, or be Factors when no factor is given.
  const std::vector<Case> cases = {
      // tan(angle x 2 x 3.1415293) of the angle itself, worked out by hand.
      {Fac(0.1), false, none, false, none, false, none, Ok(GHDFactor, 0.7265231690)},
      {Fac(0.125), false, none, false, none, false, none, Ok(GHDFactor, 0.9999683237)},
      {Fac(0.25), false, none, false, none, false, none, Ok(GHDFactor, 0.0)},
      {Fac(-0.25), false, none, false, none, false, none, Ok(GHDFactor, 0.0)},
      {Fac(1.75), false, none, false, none, false, none, Ok(GHDFactor, 0.0)},
      {Fac(0.125), true, Time(2), false, none, false, none, Ok(GHDTime, 1.9999366474)},
      {Fac(0.1), false, none, true, Fac(5), true, Fac(6), Ok(GHDFactor, 5)},
      {Fac(0.2), false, none, false, none, true, Fac(2), Ok(GHDFactor, 2)},
      // Min above max: min is applied last and wins.
      {Fac(0.1), false, none, true, Fac(3), true, Fac(1), Ok(GHDFactor, 3)},
      // A factor of 0 is handed back whole, bounds ignored.
      {Fac(0.1), true, Num(0, GHDWaveValue), true, Num(5, GHDWaveValue), false, none, Ok(GHDWaveValue, 0)},
      {Int(0), false, none, false, none, false, none, Fails("Type of Angle must be a Factor.")},
      {Fac(0.1), true, Time(1), true, Fac(0), false, none, Fails("Inputs Factor and Min must be of the same type.")},
      {Fac(0.1), false, none, true, Int(0), false, none,
       Fails("Type of Min must be type Factor, if Input Factor is not used.")},
      {Fac(0.1), true, Time(1), false, none, true, Fac(0), Fails("Inputs Factor and Max must be of the same type.")},
      {Fac(0.1), false, none, false, none, true, Time(0),
       Fails("Type of Max must be type Factor, if Input Factor is not used.")},
  };
  for (const Case& c : cases) {
    TSountoryValue v = c.angle;
    std::string error;
    const bool ok = TSountoryValue::Tangent(v, c.hasFactor, c.factor, c.hasMin, c.min, c.hasMax, c.max, error);
    Expect(c.want, ok, v, error, "tangent of " + Show(c.angle));
  }
  // The copied factor keeps its unit too.
  TSountoryValue v = Fac(0.1);
  // A zero Time with a unit set explicitly, to show that the result takes more from the factor
  // than its kind and number.
  const TSountoryValue zero(0.0, GHDTime, EHMS);
  std::string error;
  ASSERT_TRUE(TSountoryValue::Tangent(v, true, zero, false, {}, false, {}, error));
  EXPECT_EQ(v.GetUnit(), EHMS);
}

TEST(SountoryValueMath, ArcFunctionsGiveTurns) {
  enum Fn { asin_, acos_, atan_ };
  struct Case {
    Fn fn;
    TSountoryValue expression;
    bool hasDivisor;
    TSountoryValue divisor;
    Outcome want;
  };
  // The optional divisor must have the kind of the expression, and the quotient goes into the arc
  // function: a Time of 1 over a Time of 2 is the arc sine of 0.5. The result is a Factor in turns
  // whatever kind went in. Arc sine and arc cosine reject arguments outside -1 to 1, while arc
  // tangent takes 100 without complaint.
  const std::vector<Case> cases = {
      {asin_, Fac(0.5), false, {}, Ok(GHDFactor, std::asin(0.5) * 0.5 / pi)},
      {acos_, Fac(0), false, {}, Ok(GHDFactor, std::acos(0.0) * 0.5 / pi)},
      {atan_, Fac(100), false, {}, Ok(GHDFactor, std::atan(100.0) * 0.5 / pi)},
      {asin_, Time(1), true, Time(2), Ok(GHDFactor, std::asin(0.5) * 0.5 / pi)},
      {asin_, Fac(1.5), false, {}, Fails("Cannot take an Arc Sine of a value greater than 1.")},
      {asin_, Fac(-1.5), false, {}, Fails("Cannot take an Arc Sine of a value less than -1.")},
      {acos_, Fac(2), false, {}, Fails("Cannot take an Arc Cosine of a value greater than 1.")},
      {acos_, Fac(-2), false, {}, Fails("Cannot take an Arc Cosine of a value less than -1.")},
      {atan_, Time(1), true, Fac(2), Fails("Expression and Factor Repricoke must be of the same type.")},
      {atan_, Time(1), true, Time(0), Fails("Cannot divide by zero.")},
      {atan_, Int(1), false, {}, Fails("Type of Expression must be a Factor, if Factor Repricoke is not used.")},
  };
  for (const Case& c : cases) {
    TSountoryValue v = c.expression;
    std::string error;
    bool ok = false;
    switch (c.fn) {
      case asin_: ok = TSountoryValue::ArcSine(v, c.hasDivisor, c.divisor, error); break;
      case acos_: ok = TSountoryValue::ArcCosine(v, c.hasDivisor, c.divisor, error); break;
      case atan_: ok = TSountoryValue::ArcTangent(v, c.hasDivisor, c.divisor, error); break;
    }
    Expect(c.want, ok, v, error, "arc of " + Show(c.expression));
  }
  TSountoryValue twelfth = Fac(0.5);
  std::string error;
  TSountoryValue::ArcSine(twelfth, false, {}, error);
  // The tolerance is chosen finely enough to matter: the exact twelfth, 0.0833333, lies about
  // 1.7e-6 from the expected number and would fail.
  EXPECT_NEAR(twelfth.Number(), 0.083335, 1e-6);
}

TEST(SountoryValueMath, PowerRootAndLog) {
  enum Fn { power, root, log };
  struct Case {
    Fn fn;
    // The role of second depends on the function: exponent for power, degree for root, and for log
    // the value whose logarithm is taken, with base as the logarithm's base.
    TSountoryValue base, second;
    bool hasFactor;
    TSountoryValue factor;
    Outcome want;
  };
  const std::string baseMessage = "Value of Input Base must be greater than 0, when Input Exponent is not an Integer.";
  // For power, the kind of the exponent decides, not its value: -2 to the Integer 3 is -8, but to
  // the Factor 3 it is an error. A root is the power 1 / degree, so -8 with degree 0.5 becomes -8
  // squared, 64, while degree 3 has no whole reciprocal and fails. A factor scales the result and
  // gives it its kind: log 8 to base 2 is 3, times a Frequency of 2 makes 6. The exponents next to
  // the integer limits are odd, hence the -1 for base -1.
  const std::vector<Case> cases = {
      {power, Fac(-2), Int(3), false, {}, Ok(GHDFactor, -8)},
      {power, Fac(-2), Fac(3), false, {}, Fails(baseMessage)},
      {power, Fac(0), Fac(2), false, {}, Fails(baseMessage)},
      {power, Fac(2), Int(-2), false, {}, Ok(GHDFactor, 0.25)},
      {power, Fac(0), Int(3), false, {}, Ok(GHDFactor, 0)},
      {power, Fac(-3), Int(0), false, {}, Ok(GHDFactor, 1)},
      {power, Fac(4), Fac(0.5), true, Time(2), Ok(GHDTime, 4)},
      {power, Fac(0), Int(-1), false, {}, Fails("Cannot raise 0 to a negative Exponent.")},
      {power, Fac(1), Int(2147483647), false, {}, Ok(GHDFactor, 1)},
      {power, Fac(-1), Int(2147483647), false, {}, Ok(GHDFactor, -1)},
      {power, Fac(-1), Int(-2147483647), false, {}, Ok(GHDFactor, -1)},
      {root, Fac(27), Fac(3), false, {}, Ok(GHDFactor, 3)},
      {root, Fac(-8), Fac(0.5), false, {}, Ok(GHDFactor, 64)},
      {root, Fac(-8), Fac(3), false, {},
       Fails("Cannot take a Root of a negative value, unless 1 / Root is a whole number.")},
      {root, Fac(8), Fac(0), false, {}, Fails("Cannot take a Root of degree 0.")},
      {root, Fac(0), Fac(-2), false, {}, Fails("Cannot take a negative Root of 0.")},
      {log, Fac(10), Fac(1000), false, {}, Ok(GHDFactor, 3)},
      {log, Fac(2), Fac(8), true, Freq(2), Ok(GHDFrequency, 6)},
      {log, Fac(10), Fac(0), false, {}, Fails("Cannot take a Log of a value that is not greater than 0.")},
      {log, Fac(-2), Fac(4), false, {}, Fails("Cannot take a Log to a Base that is not greater than 0.")},
      {log, Fac(1), Fac(4), false, {}, Fails("Cannot take a Log to Base 1.")},
  };
  for (const Case& c : cases) {
    TSountoryValue v = c.base;
    std::string error;
    bool ok = false;
    switch (c.fn) {
      case power: ok = TSountoryValue::Power(v, c.second, c.hasFactor, c.factor, error); break;
      case root: ok = TSountoryValue::Root(v, c.second, c.hasFactor, c.factor, error); break;
      case log: ok = TSountoryValue::Log(v, c.second, c.hasFactor, c.factor, error); break;
    }
    Expect(c.want, ok, v, error, Show(c.base) + " with " + Show(c.second));
  }
}

TEST(SountoryValueMath, HugeWholeExponentIsQuick) {
  const auto start = std::chrono::steady_clock::now();
  TSountoryValue v = Fac(1.0000000001);
  std::string error;
  ASSERT_TRUE(TSountoryValue::Power(v, Int(2147483646), false, {}, error));
  // The reference goes through logarithms and comes to about 1.24. The tolerance leaves room for
  // rounding errors that add up across such an exponent.
  EXPECT_NEAR(v.Number(), std::exp(2147483646 * std::log(1.0000000001)), 1e-3);
  // One multiplication per unit of the exponent would mean over two billion steps, so this limit
  // guards against a plain loop. Repeated squaring needs about 31 rounds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(SountoryValueRandom, RandomWholeValuesAreEvenAndInRange) {
  // A fixed seed makes the counts below the same on every run, so the test cannot fail by chance.
  rtl::srand(12345);
  std::map<int, int> seen;
  std::string error;
  for (int i = 0; i < 6000; ++i) {
    TSountoryValue v = Int(1);
    // For whole numbers both ends of the range can be drawn, so 1 to 6 has six outcomes.
    ASSERT_TRUE(TSountoryValue::RandomInRange(v, Int(6), Bool(false), error));
    ASSERT_EQ(v.GetValueKind(), GHDInteger);
    ++seen[static_cast<int>(v.Number())];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [value, count] : seen) {
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 6);
    // With 6000 draws over six values each count has a standard deviation near 29, so 150 is about
    // five of them.
    EXPECT_NEAR(count, 1000, 150) << value;
  }
  // Negative ranges round down, so -5 is as likely as -1.
  seen.clear();
  for (int i = 0; i < 5000; ++i) {
    TSountoryValue v = Int(-5);
    ASSERT_TRUE(TSountoryValue::RandomInRange(v, Int(-1), Bool(false), error));
    ++seen[static_cast<int>(v.Number())];
  }
  ASSERT_EQ(seen.size(), 5u);
  // The map is ordered by key, so its first entry is the lowest number drawn. With five distinct
  // values, the lowest being -5, nothing below the range can have slipped in.
  EXPECT_EQ(seen.begin()->first, -5);
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST_F(SountoryValueRandom, RandomContinuousLogarithmicAndErrors) {
  rtl::srand(7);
  std::string error;
  // Both start outside the drawn range of 0.5 to 2.5, so the first draw replaces them.
  double lowest = 10, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    TSountoryValue v(0.5, GHDTime, EHMS);
    ASSERT_TRUE(TSountoryValue::RandomInRange(v, Time(2.5), Bool(false), error));
    ASSERT_EQ(v.GetValueKind(), GHDTime);
    ASSERT_EQ(v.GetUnit(), EHMS);
    ASSERT_GE(v.Number(), 0.5);
    // For continuous kinds the end of the range is excluded, unlike the whole-number draw, which
    // can return it.
    ASSERT_LT(v.Number(), 2.5);
    lowest = std::min(lowest, v.Number());
    highest = std::max(highest, v.Number());
    // A whole number is not rounded when drawn logarithmically.
    TSountoryValue w = Int(1);
    ASSERT_TRUE(TSountoryValue::RandomInRange(w, Int(1000), Bool(true), error));
    ASSERT_GE(w.Number(), 1);
    ASSERT_LT(w.Number(), 1000);
  }
  // The draws must also come near both ends, or a generator stuck in the middle of the range would
  // pass.
  EXPECT_LT(lowest, 0.6);
  EXPECT_GT(highest, 2.4);
  TSountoryValue v = Fac(-1);
  // A logarithmic range cannot cross zero, since no logarithm exists on the way from -1 to 10.
  EXPECT_FALSE(TSountoryValue::RandomInRange(v, Fac(10), Bool(true), error));
  EXPECT_EQ(error,
            "If Logaritmic is true, Range Begin and Range End must be both Positive or both Negative, never zero.");
  EXPECT_FALSE(TSountoryValue::RandomInRange(v, Int(10), Bool(false), error));
  EXPECT_EQ(error, "Range Begin and Range End must be of the same type.");
}

TEST_F(SountoryValueRandom, FixedSeedRepeatsRandomValues) {
  // Mixes uniform and Gaussian draws, so the comparison covers both functions and the way they
  // take turns on one sequence.
  auto draw = [] {
    std::vector<double> numbers;
    std::string error;
    for (int i = 0; i < 20; ++i) {
      TSountoryValue v = Fac(0);
      TSountoryValue::RandomInRange(v, Fac(1), Bool(false), error);
      numbers.push_back(v.Number());
      TSountoryValue g = Fac(0);
      TSountoryValue::GaussianRandom(g, Fac(1), false, {}, error);
      numbers.push_back(g.Number());
    }
    return numbers;
  };
  rtl::srand(12);
  const std::vector<double> first = draw();
  rtl::srand(12);
  // Compared without tolerance: the same seed has to reproduce every number exactly.
  EXPECT_EQ(draw(), first);
  rtl::srand(13);
  EXPECT_NE(draw(), first);
}

TEST_F(SountoryValueRandom, GaussianSpreadBoundsAndMessages) {
  rtl::srand(99);
  std::string error;
  double sum = 0, squares = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    TSountoryValue v = Time(10);
    // A max dev of 5 around a mean of 10 bounds the values to 5 to 15, that is 2.5 standard
    // deviations to each side.
    ASSERT_TRUE(TSountoryValue::GaussianRandom(v, Time(2), true, Time(5), error));
    ASSERT_EQ(v.GetValueKind(), GHDTime);
    ASSERT_GE(v.Number(), 5);
    // Values beyond a bound are set to the bound itself, so 5 and 15 can occur and the comparisons
    // include them.
    ASSERT_LE(v.Number(), 15);
    sum += v.Number();
    squares += v.Number() * v.Number();
  }
  const double mean = sum / n;
  EXPECT_NEAR(mean, 10, 0.15);
  // The spread is the root of the mean square minus the squared mean. Bounding the tails lowers it
  // only to about 1.98, well within the tolerance.
  EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2, 0.15);
  // A max dev below zero makes both bounds cross: the lower one, applied last, wins.
  TSountoryValue v = Fac(1);
  // The upper bound becomes 1 - 0.5 = 0.5 and the lower one 1 + 0.5 = 1.5, so the result is 1.5
  // whatever number was drawn.
  ASSERT_TRUE(TSountoryValue::GaussianRandom(v, Fac(1), true, Fac(-0.5), error));
  EXPECT_EQ(v.Number(), 1.5);
  v = Fac(1);
  EXPECT_FALSE(TSountoryValue::GaussianRandom(v, Int(1), false, {}, error));
  EXPECT_EQ(error, "Mean and Std Dev must be of the same type.");
  // The max dev's kind is judged after the draw, which has used the sequence.
  const std::uint32_t before = rtl::seedState();
  v = Fac(1);
  EXPECT_FALSE(TSountoryValue::GaussianRandom(v, Fac(1), true, Int(1), error));
  EXPECT_EQ(error, "Mean and Max Dev must be of the same type.");
  EXPECT_NE(rtl::seedState(), before);
}
