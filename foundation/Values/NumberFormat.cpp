#include "foundation/Values/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/guialg.h"

double PowerOfTen(int e) {
  static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return e >= 0 && e <= 22 ? exact[e] : std::pow(10.0, e);
}

namespace {

// std::pow(base, e) as it is, looked up for the exponents that number texts
// use: a table of them is filled once, with std::pow itself.
constexpr int powerTableReach = 400;
using TPowerTable = std::array<double, 2 * powerTableReach + 1>;

TPowerTable PowersOf(double base) {
  TPowerTable powers{};
  for (int e = -powerTableReach; e <= powerTableReach; ++e)
    powers[static_cast<std::size_t>(e + powerTableReach)] = std::pow(base, e);
  return powers;
}

double PowerLookedUp(const TPowerTable& powers, double base, int e) {
  if (e < -powerTableReach || e > powerTableReach) return std::pow(base, e);
  return powers[static_cast<std::size_t>(e + powerTableReach)];
}

double TenToThe(int e) {
  static const TPowerTable powers = PowersOf(10.0);
  return PowerLookedUp(powers, 10.0, e);
}

double TenthToThe(int e) {
  static const TPowerTable powers = PowersOf(0.1);
  return PowerLookedUp(powers, 0.1, e);
}

// trunc(d) for a digit: a number from 0 to below 10 truncates as an integer does.
double TruncDigit(double d) { return d >= 0 && d < 10 ? static_cast<double>(static_cast<int>(d)) : std::trunc(d); }

// trunc(log10 ax) for a finite ax > 0, as an int. log10 rounds a number just
// below a power of ten of 1 or more up to that power: such a number has one
// integer digit fewer.
int TruncLog10(double ax) {
  const int c = static_cast<int>(std::trunc(std::log10(ax)));
  return c > 0 && ax < PowerOfTen(c) ? c - 1 : c;
}

std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// "1.5e-05" becomes "1.5E-5": upper-case E, signed exponent without leading zeros.
std::string WithReadersExponent(const char* first, const char* last) {
  std::string text(first, last);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const char sign = text[e + 1];
  std::string exponent = text.substr(e + 2);
  const std::size_t firstDigit = exponent.find_first_not_of('0');
  exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
  return mantissa + "E" + sign + exponent;
}

}  // namespace

std::string FormatFixedDigits(double x, int minDigBefore, int minDigAfter, int maxDigAfter) {
  GUI_ASSERT(minDigAfter <= maxDigAfter);
  GUI_ASSERT(minDigBefore >= 1);
  GUI_ASSERT(minDigAfter >= 0);
  if (!std::isfinite(x)) return NonFiniteText(x);
  // Go on with arguments that make sense.
  minDigBefore = std::max(minDigBefore, 1);
  minDigAfter = std::max(minDigAfter, 0);
  maxDigAfter = std::max(maxDigAfter, minDigAfter);

  std::string text;  // most numbers fit in the string itself
  if (x < 0) text += '-';
  const double ax = std::fabs(x);

  int c;
  if (ax == 0) {
    c = 1;
  } else if (ax >= 1) {
    c = TruncLog10(ax) + 1;
  } else {
    c = TruncLog10(ax);
  }
  const int n = std::max(c, minDigBefore);
  const int lastDigit = -std::min(maxDigAfter, 14 - c);
  // A number of more than 14 integer digits keeps its size: the integer
  // positions under its 14 significant digits are written as zeros.
  const int lastPosition = std::min(lastDigit, 0);

  double d;
  if (n > 300) {
    d = ax / TenToThe(n - 10) / 1e10 * 1.000000000000001;
  } else {
    d = ax / TenToThe(n) * 1.000000000000001;
  }

  bool started = false;
  int heldZeros = 0;  // zeros (beyond minDigAfter decimals) not written yet
  bool pointHeld = false;
  for (int i = n; i >= lastPosition; --i) {
    // Decimals past minDigAfter are written only up to the last non-zero
    // one: where every digit left is 0 (the rest of d is below a unit of
    // the last digit by far more than the roundings of the steps), none is.
    if (i < 0 && -i > minDigAfter && (i < lastDigit || d * TenToThe(i - lastDigit) < 0.99)) break;
    int digit = 0;
    if (i >= lastDigit) {
      double t = TruncDigit(d);
      if (t < 0) t = 0;
      if (t > 9) t = 9;
      digit = static_cast<int>(t);
      d = (d - t) * 10;
    }
    if (i >= 0) {
      if (!started && (digit != 0 || i <= n - 1)) started = true;
      if (started) text += static_cast<char>('0' + digit);
      if (i == 0 && minDigAfter > 0 && lastDigit <= 0) text += '.';
      if (i == 0 && minDigAfter == 0) pointHeld = true;
    } else if (-i <= minDigAfter) {
      text += static_cast<char>('0' + digit);
    } else if (digit == 0) {
      ++heldZeros;
    } else {
      if (pointHeld) {
        text += '.';
        pointHeld = false;
      }
      text.append(static_cast<std::size_t>(heldZeros), '0');
      heldZeros = 0;
      text += static_cast<char>('0' + digit);
    }
  }
  return text;
}

std::string FormatFixed(double x, int minBefore, int minAfter, int maxAfter) {
  const double half = 0.5 * TenthToThe(maxAfter);
  if (x >= 0) {
    x += half;
  } else {
    x -= half;
  }
  return FormatFixedDigits(x, minBefore, minAfter, maxAfter);
}

std::string FormatSignificant(double x, int precisie, bool trimZeros) {
  GUI_ASSERT(precisie >= 1);
  if (!std::isfinite(x)) return NonFiniteText(x);
  const int c = x == 0 ? 1 : TruncLog10(std::fabs(x));
  const int a = std::max(0, precisie - 1 - c);
  // A fixed text of more than 300 digits (before or after the point) never
  // read back, and at those sizes its digits are not even those of x (the
  // smallest numbers have few bits): such a number gets an exponent instead.
  if (c + 1 > 300 || std::min(a, 14 - c) > 300) return FormatGeneral(x, std::min(std::max(precisie, 1), 15));
  return FormatFixed(x, std::max(c, 1), trimZeros ? 0 : a, a);
}

std::string FormatGeneral(double x, int digits) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  digits = std::clamp(digits, 1, 17);
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, digits);
  // Digits of a number far from the ends of the doubles read back inside them.
  const double size = std::fabs(x);
  const bool farFromTheEnds = size == 0 || (size >= 1e-300 && size < 1e307);
  double back = 0;
  if (!farFromTheEnds && std::from_chars(buffer, written.ptr, back).ec == std::errc::result_out_of_range) {
    written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general);
  }
  return WithReadersExponent(buffer, written.ptr);
}

std::string FormatShortest(double x) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  if (x == 0) return "0";
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
  return WithReadersExponent(buffer, written.ptr);
}
