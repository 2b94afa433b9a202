// Sums, products, quotients and logic of factory values.
#include <array>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"

namespace {

// Factor and Integer carry no physical unit.
bool IsUnitFree(TValueKind kind) { return ValueKindFits(kind, GHDNoUnit, true); }

// A product's kind comes from a small algebra: lengths count +1 (a speed +1
// too), times +1, frequencies and speeds -1 in the time count; at most one
// operand may be of a kind outside that algebra, and then only alone with
// factors and integers. An Empty operand anywhere wins over every complaint.
// The tables give per internal kind what it adds to the length and time
// counts, and whether it is an Integer (0), a kind of the algebra (1), a
// foreign kind (2) or Empty (3).
constexpr signed char kLengthsOf[BasicValueKindCount] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr signed char kTimesOf[BasicValueKindCount] = {0, 0, 0, 0, -1, 1, -1, 0, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char kClassOf[BasicValueKindCount] = {1, 2, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                                         2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3};

// What the kinds of the factors add up to; the first two foreign operands
// are the ones a complaint names.
struct ProductScan {
  int lengths = 0;
  int times = 0;
  bool onlyIntegers = true;
  bool empty = false;
  int other = -1;
  int secondOther = -1;
  TValueKind otherKind = GHDEmpty;
  TValueKind secondOtherKind = GHDEmpty;
};

constexpr void ScanFactorKind(ProductScan& scan, int position, TValueKind kind) {
  const int k = kind < BasicValueKindCount ? kind : GHDBalanceAngle;  // an unknown kind is foreign
  const int c = kClassOf[k];
  scan.lengths += kLengthsOf[k];
  scan.times += kTimesOf[k];
  scan.onlyIntegers = scan.onlyIntegers && c == 0;
  scan.empty = scan.empty || c == 3;
  if (c == 2 && scan.other < 0) {
    scan.other = position;
    scan.otherKind = kind;
  } else if (c == 2 && scan.secondOther < 0) {
    scan.secondOther = position;
    scan.secondOtherKind = kind;
  }
}

enum class ProductFault { none, twoForeign, foreignWithLength, foreignWithTime, twoLengths, lengthAndTimes, times };

// The product's kind, or what forbids one.
constexpr ProductFault KindOfProduct(const ProductScan& s, TValueKind& kind) {
  if (s.secondOther >= 0) return ProductFault::twoForeign;
  if (s.onlyIntegers) {
    kind = GHDInteger;
  } else if (s.other >= 0) {
    if (s.lengths != 0) return ProductFault::foreignWithLength;
    if (s.times != 0) return ProductFault::foreignWithTime;
    kind = s.otherKind;
  } else if (s.lengths >= 2) {
    return ProductFault::twoLengths;
  } else if (s.lengths == 1) {
    if (s.times == 0) {
      kind = GHDFysicalLength;
    } else if (s.times == -1) {
      kind = GHDFysicalSpeed;
    } else {
      return ProductFault::lengthAndTimes;
    }
  } else if (s.times == 0) {
    kind = GHDFactor;
  } else if (s.times == 1) {
    kind = GHDTime;
  } else if (s.times == -1) {
    kind = GHDFrequency;
  } else {
    return ProductFault::times;
  }
  return ProductFault::none;
}

// The kind of every product of two operands, worked out by the same rules
// when the program is compiled (Formula Wave factories multiply pairs per
// sample); kNoPairKind where the pair fails and the full path must say why.
constexpr unsigned char kNoPairKind = 0xFF;
constexpr auto kPairKinds = [] {
  std::array<std::array<unsigned char, BasicValueKindCount>, BasicValueKindCount> table{};
  for (int a = 0; a < BasicValueKindCount; ++a) {
    for (int b = 0; b < BasicValueKindCount; ++b) {
      ProductScan scan;
      ScanFactorKind(scan, 0, static_cast<TValueKind>(a));
      ScanFactorKind(scan, 1, static_cast<TValueKind>(b));
      TValueKind kind = GHDEmpty;
      table[a][b] = scan.empty                                      ? GHDEmpty
                    : KindOfProduct(scan, kind) == ProductFault::none ? kind
                                                                      : kNoPairKind;
    }
  }
  return table;
}();

std::string OperatorText(TValueKind kind, int position) {
  return ValueKindName(kind) + " (Input \"Operator " + std::to_string(position) + "\")";
}

// Kept out of line: the texts are built only when a product fails.
[[gnu::noinline]] void SetProductFault(std::string& error, ProductFault fault, const ProductScan& s) {
  const std::string named = "Cannot multiply Types of " + OperatorText(s.otherKind, s.other + 1);
  switch (fault) {
    case ProductFault::twoForeign: error = named + " and " + OperatorText(s.secondOtherKind, s.secondOther + 1); break;
    case ProductFault::foreignWithLength: error = named + " and Fysical Distance or Fysical Speed."; break;
    case ProductFault::foreignWithTime: error = named + " and Frequency or Time."; break;
    case ProductFault::twoLengths:
      error = "At most one Type of Fysical Distance or Fysical Speed is allowed for multiplying.";
      break;
    case ProductFault::lengthAndTimes:
      error = "Wrong combination of types Time, Frequency and Fysical Speed are used when multiplying.";
      break;
    case ProductFault::times: error = "Wrong combination of types Time, Frequency are used when multiplying."; break;
    case ProductFault::none: break;
  }
}

// The product of the operands into result (which may be one of them: it is
// written last).
template <class Operand>
bool MultiplyInto(TSountoryValue& result, int count, Operand operand, std::string& error) {
  if (count == 2) {
    const unsigned a = operand(0).GetValueKind();
    const unsigned b = operand(1).GetValueKind();
    if (a < BasicValueKindCount && b < BasicValueKindCount && kPairKinds[a][b] != kNoPairKind) {
      const auto kind = static_cast<TValueKind>(kPairKinds[a][b]);
      if (kind != GHDEmpty) result.SetRawNumber(operand(0).Number() * operand(1).Number());
      result.SetValueKind(kind);
      return true;
    }
  }
  ProductScan scan;
  double product = 1.0;
  for (int i = 0; i < count; ++i) {
    ScanFactorKind(scan, i, operand(i).GetValueKind());
    product *= operand(i).Number();
  }
  if (scan.empty) {
    result.SetValueKind(GHDEmpty);
    return true;
  }
  TValueKind kind = GHDEmpty;
  const ProductFault fault = KindOfProduct(scan, kind);
  if (fault != ProductFault::none) {
    SetProductFault(error, fault, scan);
    return false;
  }
  result.SetRawNumber(product);
  result.SetValueKind(kind);
  return true;
}

}  // namespace

bool TSountoryValue::AnyEmpty(int count, const TSountoryValue operands[]) {
  for (int i = 0; i < count; ++i) {
    if (operands[i].IsEmpty()) return true;
  }
  return false;
}

void TSountoryValue::Add(TSountoryValue& result, int count, const TSountoryValue operands[]) {
  if (AnyEmpty(count, operands)) {
    result.value = 0.0;
    result.ValueKind = GHDEmpty;
    return;
  }
  double sum = 0.0;
  bool oneKind = true;
  for (int i = 0; i < count; ++i) {
    sum += operands[i].value;
    if (operands[i].ValueKind != operands[0].ValueKind) oneKind = false;
  }
  result.value = sum;
  if (count > 0) result.ValueKind = oneKind ? operands[0].ValueKind : GHDFactor;
}

void TSountoryValue::Subtract(TSountoryValue& a, const TSountoryValue& b) {
  if (a.IsEmpty() || b.IsEmpty()) {
    a.ValueKind = GHDEmpty;
    return;
  }
  a.value -= b.value;
  if (IsUnitFree(a.ValueKind) && IsUnitFree(b.ValueKind) && a.ValueKind != b.ValueKind) a.ValueKind = GHDFactor;
}

bool TSountoryValue::Multiply(TSountoryValue& result, int count, const TSountoryValue operands[],
                              std::string& error) {
  return MultiplyInto(
      result, count, [operands](int i) -> const TSountoryValue& { return operands[i]; }, error);
}

bool TSountoryValue::MultiplyBy(TSountoryValue& value, const TSountoryValue& factor, std::string& error) {
  return MultiplyInto(
      value, 2, [&value, &factor](int i) -> const TSountoryValue& { return i == 0 ? value : factor; }, error);
}

bool TSountoryValue::Divide(TSountoryValue& a, const TSountoryValue& b, std::string& error) {
  if (a.IsEmpty() || b.IsEmpty()) {
    a.ValueKind = GHDEmpty;
    return true;
  }
  if (b.value == 0.0) {
    error = "Cannot divide by zero.";
    return false;
  }
  const TValueKind ka = a.ValueKind;
  const TValueKind kb = b.ValueKind;
  TValueKind kind;
  double quotient = a.value / b.value;
  if (IsUnitFree(ka) && kb == GHDTime) {
    kind = GHDFrequency;
  } else if (IsUnitFree(ka) && kb == GHDFrequency) {
    kind = GHDTime;
  } else if (ka == GHDFysicalLength && kb == GHDFysicalSpeed) {
    kind = GHDTime;
  } else if (ka == GHDFysicalLength && kb == GHDTime) {
    kind = GHDFysicalSpeed;
  } else if (ka == GHDFysicalLength && kb == GHDFrequency) {
    // A length per period is a length times the frequency.
    quotient = a.value * b.value;
    kind = GHDFysicalSpeed;
  } else if ((ka == GHDInteger && kb == GHDFactor) || ka == kb) {
    kind = GHDFactor;
  } else if (IsUnitFree(kb)) {
    kind = ka;
  } else {
    error = "Second operator must be a type which can be used as a Factor.";
    return false;
  }
  a.value = quotient;
  a.ValueKind = kind;
  return true;
}

void TSountoryValue::Abs(TSountoryValue& value) { value.value = std::fabs(value.value); }

void TSountoryValue::NegAbs(TSountoryValue& value) { value.value = -std::fabs(value.value); }

bool TSountoryValue::DivideWithRemainder(const TSountoryValue& numerator, const TSountoryValue& denominator,
                                         TSountoryValue& quotient, TSountoryValue& remainder, std::string& error) {
  if (numerator.ValueKind != denominator.ValueKind) {
    error = "ValueKind of Input Numerator must be the same as ValueKind of Input Denominator.";
    return false;
  }
  if (numerator.IsEmpty()) {
    quotient.ValueKind = GHDEmpty;
    remainder.ValueKind = GHDEmpty;
    return true;
  }
  if (denominator.value == 0.0) {
    error = "Cannot divide by zero.";
    return false;
  }
  const double n = numerator.value;
  const double d = denominator.value;
  // The remainder is exact (it has the numerator's sign and is smaller than
  // the denominator); the quotient is what is left, a whole number, and must
  // fit the Integer it is given as.
  double r = std::fmod(n, d);
  if (r == 0) r = 0;  // no negative zero
  const double q = std::round((n - r) / d);
  if (!std::isfinite(r) || !(q >= -2147483648.0 && q <= 2147483647.0)) {
    error = "Quotient Whole is too large for an Integer.";
    return false;
  }
  quotient.value = q;
  quotient.ValueKind = GHDInteger;
  remainder.value = r;
  remainder.ValueKind = numerator.ValueKind;
  return true;
}

void TSountoryValue::Not(TSountoryValue& value) { value.value = value.value == 0.0 ? 1.0 : 0.0; }

void TSountoryValue::Logic(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[]) {
  const bool isAnd = action == builtinAnd || action == builtinNand;
  const bool isOr = action == builtinOr || action == builtinNor;
  if (!isAnd && !isOr && action != builtinXor && action != builtinImp) {
    GUI_ASSERT(false);
    return;
  }
  bool seen = false;
  bool missing = false;
  bool acc = false;
  for (int i = 0; i < count; ++i) {
    if (operands[i].ValueKind != GHDBoolean) {
      missing = true;
      continue;
    }
    const bool b = operands[i].value != 0.0;
    if (!seen) {
      acc = b;
      seen = true;
    } else if (isAnd) {
      acc = acc && b;
    } else if (isOr) {
      acc = acc || b;
    } else if (action == builtinXor) {
      acc = acc != b;
    } else {
      acc = !acc || b;
    }
  }
  result.ValueKind = GHDBoolean;
  // A missing operand leaves the answer open unless the known ones decide it.
  if (missing && !(seen && ((isAnd && !acc) || (isOr && acc)))) result.ValueKind = GHDEmpty;
  const bool negate = action == builtinNand || action == builtinNor;
  result.value = (acc != negate) ? 1.0 : 0.0;
}
