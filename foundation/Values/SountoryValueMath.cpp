// Angles in turns, powers, roots, logarithms and random values of factory
// values. Turns and radians convert with the program's own pi.
#include <cmath>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/SystemPi.h"
#include "foundation/Values/ValueKindRules.h"

namespace {

// Why RaisePower gave no number. On either fault its result is left untouched, and Power and Root
// each choose their own message for it.
enum class PowerFault { none, negativeBaseFraction, zeroToNegative };

// base raised to exponent: 1 for exponent 0, 0 for base 0 and a positive
// exponent, whole exponents by multiplication (squaring, so that an exponent
// of two billion is as quick as one of two), otherwise exp(exponent ln base).
PowerFault RaisePower(double base, double exponent, double& result) {
  // Tested ahead of the base, so 0 raised to 0 gives 1.
  if (exponent == 0.0) {
    result = 1.0;
    return PowerFault::none;
  }
  if (base == 0.0) {
    if (exponent > 0.0) {
      result = 0.0;
      return PowerFault::none;
    }
    return PowerFault::zeroToNegative;
  }
  // The bound is the largest 32-bit integer. Whole exponents beyond it take the logarithm path
  // below, which needs a positive base.
  if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0) {
    auto n = static_cast<unsigned long long>(std::fabs(exponent));
    double r = 1.0;
    double b = base;
    // Each set bit of n multiplies in the matching square of the base. For 3 raised to 5 (binary
    // 101), r becomes 3, b runs through 9 to 81, and r ends as 3 * 81 = 243.
    while (n != 0) {
      if ((n & 1u) != 0) r *= b;
      b *= b;
      n >>= 1;
    }
    // The loop works on the size of the exponent, and its sign is applied here: 2 raised to -3
    // gives r = 8 and a result of 0.125.
    result = exponent < 0.0 ? 1.0 / r : r;
    return PowerFault::none;
  }
  if (base < 0.0) return PowerFault::negativeBaseFraction;
  result = std::exp(exponent * std::log(base));
  return PowerFault::none;
}

// A uniform number 0 <= u < 1 from one wide draw of the program's generator.
double UniformDraw() {
  return static_cast<double>(rtl::randomWide(rtl::RANDOM_WIDE_RANGE)) / static_cast<double>(rtl::RANDOM_WIDE_RANGE);
}

const char* const kAngleNotFactor = "Type of Angle must be a Factor.";

}  // namespace

// The angle is operand and result at once and counts in turns, so 0.25 gives about 1. The optional
// factor is applied last, and a failure in MultiplyBy becomes the failure of the whole call.
bool TSountoryValue::Sine(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor, std::string& error) {
  if (angle.ValueKind != GHDFactor) {
    error = kAngleNotFactor;
    return false;
  }
  angle.value = std::sin(2 * PI * angle.value);
  return !hasFactor || MultiplyBy(angle, factor, error);
}

bool TSountoryValue::Cosine(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor,
                            std::string& error) {
  if (angle.ValueKind != GHDFactor) {
    error = kAngleNotFactor;
    return false;
  }
  angle.value = std::cos(2 * PI * angle.value);
  return !hasFactor || MultiplyBy(angle, factor, error);
}

// The kinds of both bounds are checked before the angle is touched. Then the order matters: pole,
// zero factor, tangent, scaling by the factor, and last the bounds, which therefore limit the
// scaled result and not the bare tangent.
bool TSountoryValue::Tangent(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor, bool hasMin,
                             const TSountoryValue& min, bool hasMax, const TSountoryValue& max, std::string& error) {
  if (angle.ValueKind != GHDFactor) {
    error = kAngleNotFactor;
    return false;
  }
  // A bound takes the factor's kind, or is a plain Factor without one.
  auto boundFits = [&](const TSountoryValue& bound, const char* name) {
    if (hasFactor && bound.ValueKind != factor.ValueKind) {
      error = std::string("Inputs Factor and ") + name + " must be of the same type.";
      return false;
    }
    if (!hasFactor && bound.ValueKind != GHDFactor) {
      error = std::string("Type of ") + name + " must be type Factor, if Input Factor is not used.";
      return false;
    }
    return true;
  };
  if (hasMin && !boundFits(min, "Min")) return false;
  if (hasMax && !boundFits(max, "Max")) return false;
  // A quarter turn plus whole half turns is a pole. The wrapped angle only
  // finds it: the tangent is taken of the angle itself, since with the
  // program's pi a half turn is not quite the tangent's period.
  const bool pole = WrapIntoRange(angle.value, 0.25, 0.75) == 0.25;
  // A pole counts as 0 instead of a huge number, and the tangent below is skipped for it. The
  // bounds still apply, so a Min of 2 turns this 0 into 2.
  if (pole) angle.value = 0.0;
  // A zero factor is itself the result, taken over whole with its kind, and returns before Min and
  // Max are looked at.
  if (hasFactor && factor.value == 0.0) {
    angle = factor;
    return true;
  }
  if (!pole) angle.value = std::tan(2 * PI * angle.value);
  if (hasFactor && !MultiplyBy(angle, factor, error)) return false;
  // Max goes first, so Min wins if the two cross: with Min 5 and Max 3, a 4 becomes 3 and then 5.
  if (hasMax && angle.value > max.value) angle.value = max.value;
  if (hasMin && angle.value < min.value) angle.value = min.value;
  return true;
}

namespace {

// The ratio an arc function starts from: the expression, first divided by
// the divisor when there is one; it must be a plain Factor.
bool ArcRatio(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor, std::string& error) {
  if (hasDivisor) {
    if (divisor.GetValueKind() != expression.GetValueKind()) {
      error = "Expression and Factor Repricoke must be of the same type.";
      return false;
    }
    if (!TSountoryValue::Divide(expression, divisor, error)) return false;
  }
  // This also tests the quotient when there was a divisor, so the arc functions can rely on a
  // plain ratio from here on.
  if (expression.GetValueKind() != GHDFactor) {
    error = "Type of Expression must be a Factor, if Factor Repricoke is not used.";
    return false;
  }
  return true;
}

// Arc sine and arc cosine exist only from -1 to 1. Both ends pass; the function name only fills in
// the message.
bool InUnitRange(double y, const char* function, std::string& error) {
  if (y > 1) {
    error = std::string("Cannot take an Arc ") + function + " of a value greater than 1.";
    return false;
  }
  if (y < -1) {
    error = std::string("Cannot take an Arc ") + function + " of a value less than -1.";
    return false;
  }
  return true;
}

// The inverse of the 2 * PI scaling in Sine, Cosine and Tangent, so it must use the same PI. Half
// a pi becomes 0.25 turn.
double RadiansToTurns(double radians) { return radians * 0.5 / PI; }

}  // namespace

bool TSountoryValue::ArcSine(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                             std::string& error) {
  // The ratio must come first, because the range test reads the value that the division leaves in
  // expression. An expression of 3 with a divisor of 6 gives 0.5, whose arc sine is a twelfth of a
  // turn.
  if (!ArcRatio(expression, hasDivisor, divisor, error) || !InUnitRange(expression.value, "Sine", error)) {
    return false;
  }
  expression.value = RadiansToTurns(std::asin(expression.value));
  return true;
}

bool TSountoryValue::ArcCosine(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                               std::string& error) {
  if (!ArcRatio(expression, hasDivisor, divisor, error) || !InUnitRange(expression.value, "Cosine", error)) {
    return false;
  }
  // The arc cosine runs from 0 to half a turn: a ratio of 1 gives 0, and -1 gives about 0.5.
  expression.value = RadiansToTurns(std::acos(expression.value));
  return true;
}

bool TSountoryValue::ArcTangent(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                                std::string& error) {
  // An arc tangent exists for every ratio, so there is no range test. A ratio of 1 gives about
  // 0.125, and results stay around a quarter turn at most to either side of 0.
  if (!ArcRatio(expression, hasDivisor, divisor, error)) return false;
  expression.value = RadiansToTurns(std::atan(expression.value));
  return true;
}

bool TSountoryValue::Power(TSountoryValue& base, const TSountoryValue& exponent, bool hasFactor,
                           const TSountoryValue& factor, std::string& error) {
  const char* const baseMessage =
      "Value of Input Base must be greater than 0, when Input Exponent is not an Integer.";
  // The kind of the exponent decides here, not its value: a base of -3 with a Factor exponent of 2
  // is refused, while an Integer 2 gives 9. The negated test also refuses a base that is not a
  // number.
  if (exponent.ValueKind != GHDInteger && !(base.value > 0)) {
    error = baseMessage;
    return false;
  }
  double result = 0;
  switch (RaisePower(base.value, exponent.value, result)) {
    case PowerFault::none: break;
    // Reached only with an Integer exponent, since a base of 0 with another kind of exponent was
    // refused above.
    case PowerFault::zeroToNegative: error = "Cannot raise 0 to a negative Exponent."; return false;
    case PowerFault::negativeBaseFraction: error = baseMessage; return false;
  }
  base.value = result;
  // A power is a plain number whatever kind the base had. The kind is set before MultiplyBy, which
  // then sees a Factor.
  base.ValueKind = GHDFactor;
  return !hasFactor || MultiplyBy(base, factor, error);
}

bool TSountoryValue::Root(TSountoryValue& base, const TSountoryValue& root, bool hasFactor,
                          const TSountoryValue& factor, std::string& error) {
  // Guards the division 1.0 / root.value below.
  if (root.value == 0.0) {
    error = "Cannot take a Root of degree 0.";
    return false;
  }
  double result = 0;
  // A root is a power with the reciprocal exponent: root 2 of 9 is exp(0.5 * ln 9) = 3. A negative
  // base passes only where the reciprocal is whole, as for a root of -1 or 0.5, so root 3 of -8 is
  // refused.
  switch (RaisePower(base.value, 1.0 / root.value, result)) {
    case PowerFault::none: break;
    case PowerFault::zeroToNegative: error = "Cannot take a negative Root of 0."; return false;
    case PowerFault::negativeBaseFraction:
      error = "Cannot take a Root of a negative value, unless 1 / Root is a whole number.";
      return false;
  }
  base.value = result;
  base.ValueKind = GHDFactor;
  return !hasFactor || MultiplyBy(base, factor, error);
}

bool TSountoryValue::Log(TSountoryValue& base, const TSountoryValue& x, bool hasFactor, const TSountoryValue& factor,
                         std::string& error) {
  // Negated so that a value that is not a number is refused as well; the test of the base below
  // works the same way.
  if (!(x.value > 0)) {
    error = "Cannot take a Log of a value that is not greater than 0.";
    return false;
  }
  if (!(base.value > 0)) {
    error = "Cannot take a Log to a Base that is not greater than 0.";
    return false;
  }
  // The logarithm of 1 is 0 and would be the divisor below.
  if (base.value == 1.0) {
    error = "Cannot take a Log to Base 1.";
    return false;
  }
  // Change of base: x = 8 with base 2 gives ln 8 / ln 2 = 3. The result replaces the base.
  base.value = std::log(x.value) / std::log(base.value);
  base.ValueKind = GHDFactor;
  return !hasFactor || MultiplyBy(base, factor, error);
}

bool TSountoryValue::RandomInRange(TSountoryValue& begin, const TSountoryValue& end,
                                   const TSountoryValue& logarithmic, std::string& error) {
  if (begin.ValueKind != end.ValueKind) {
    error = "Range Begin and Range End must be of the same type.";
    return false;
  }
  // One draw serves whichever of the three spreads is chosen below; begin is overwritten with the
  // result.
  const double u = UniformDraw();
  const double b = begin.value;
  const double e = end.value;
  if (logarithmic.value != 0.0) {
    // The product is positive only if both ends have the same sign and neither is 0, which is what
    // keeps e / b positive for the power below.
    if (!(b * e > 0)) {
      error =
          "If Logaritmic is true, Range Begin and Range End must be both Positive or both Negative, never zero.";
      return false;
    }
    double scale = 1.0;
    RaisePower(e / b, u, scale);  // e / b > 0: never a fault
    // The spread is even in the logarithm: from 1 to 100, u = 0.5 gives a scale of 10 and so the
    // value 10. With two negative ends the scale is still positive and b supplies the sign.
    begin.value = b * scale;
  } else if (ValueKindFits(begin.ValueKind, GHDContinue, true) || ValueKindFits(end.ValueKind, GHDContinue, true)) {
    begin.value = b + u * (e - b);
  } else {
    // Round down (not toward zero), so that every whole value from begin to
    // end, negative ones included, is equally likely.
    begin.value = std::floor(b + u * (e + 1 - b));
  }
  return true;
}

bool TSountoryValue::GaussianRandom(TSountoryValue& mean, const TSountoryValue& stdDev, bool hasMaxDev,
                                    const TSountoryValue& maxDev, std::string& error) {
  if (stdDev.ValueKind != mean.ValueKind) {
    error = "Mean and Std Dev must be of the same type.";
    return false;
  }
  // mean is overwritten with the drawn number, so the centre is kept here for the limits at the
  // end.
  const double m = mean.value;
  double x;
  double s;
  // Polar method; s = 0 has no logarithm, so it is drawn again like s >= 1.
  do {
    // x and y lie between -1 and 1, and s is their squared distance from 0. Points on or outside
    // the unit circle are drawn again, so the number of draws varies from call to call.
    x = 2 * UniformDraw() - 1;
    const double y = 2 * UniformDraw() - 1;
    s = x * x + y * y;
  } while (s >= 1 || s == 0);
  // x times the root is a normally distributed number with mean 0 and deviation 1, which is then
  // stretched by stdDev and moved to m.
  mean.value = m + stdDev.value * x * std::sqrt(-2 * std::log(s) / s);
  if (!hasMaxDev) return true;
  if (maxDev.ValueKind != mean.ValueKind) {
    error = "Mean and Max Dev must be of the same type.";
    return false;
  }
  // A number too far out is moved to the limit, not drawn again: with mean 10 and Max Dev 3, a 15
  // becomes 13.
  if (mean.value > m + maxDev.value) mean.value = m + maxDev.value;
  if (mean.value < m - maxDev.value) mean.value = m - maxDev.value;
  return true;
}
