/*
 * Stateless number helpers; several answer input they cannot handle with a fallback value or
 * false. TruncToInt is the shared way from double to int: SplitBinaryFraction and IntersectRanges
 * pass their results through it, so large values stop at the 32-bit ends.
 */
#include "foundation/Values/NumericAlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/guialg.h"

double Max(double a, double b) { return a > b ? a : b; }
double Min(double a, double b) { return a >= b ? b : a; }

double Clamp(double x, double lo, double hi) {
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

double MapRange(double x, double fromLow, double fromHigh, double toLow, double toHigh) {
  return toLow + (x - fromLow) / (fromHigh - fromLow) * (toHigh - toLow);
}

double WrapIntoRange(double x, double min, double max) {
  GUI_ASSERT(max > min);
  if (!(max > min) || !std::isfinite(x)) return x;
  const double p = max - min;
  // Lifts x by enough periods to reach min or more. A whole number of periods below min lands on
  // max, and the next step brings it down: -12 in [0, 12) goes to 12, then to 0.
  if (x < min) x = x + p * std::trunc((min - x) / p + 1);
  x = x - p * std::trunc((x - min) / p);
  return x;
}

double NiceStep(double x) {
  if (!(x > 0) || !std::isfinite(x)) return 1;
  const double e = std::floor(std::log10(x));
  const double power = std::pow(10.0, e);
  // Only the leading digit counts; 0.01 absorbs rounding just below a whole digit. 25 gives 20, 30
  // gives 50, 60 gives 100.
  const double d = std::trunc(x / power + 0.01);
  if (d <= 2) return 2 * power;
  if (d <= 5) return 5 * power;
  return 10 * power;
}

double NextMultiple(double a, double b) { return b * (std::floor(a / b) + 1); }

int TruncToInt(double x) {
  if (!(x == x)) return 0;
  // The ends are tested before the cast, since casting a double outside the int range is
  // undefined.
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(x);
}

void SplitBinaryFraction(double x, int& whole, int& numerator, int& denominator) {
  denominator = 128;
  for (int d = 1; d <= 64; d *= 2) {
    // Scaling by a power of two is exact, so the comparison needs no tolerance: 2.375 stops at d =
    // 8 and gives 2, 3, 8.
    const double scaled = x * d;
    if (scaled == std::trunc(scaled)) {
      denominator = d;
      break;
    }
  }
  whole = TruncToInt(x);
  numerator = TruncToInt((x - std::trunc(x)) * denominator);
}

bool IntersectRanges(double s1, double e1, double s2, double e2, int& first, int& last) {
  if (e1 < s2 || e2 < s1) return false;
  first = TruncToInt(Max(s1, s2));
  last = TruncToInt(Min(e1, e2));
  return true;
}

bool Invert2x2(double& a, double& b, double& c, double& d) {
  const double det = a * d - b * c;
  if (det == 0) return false;
  const double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
  a = na;
  b = nb;
  c = nc;
  d = nd;
  return true;
}

double VectorAngle(int sourceX, int sourceY, int targetX, int targetY) {
  struct Point {
    int x, y;
  };
  const Point pointSource{sourceX, sourceY};
  const Point pointTarget{targetX, targetY};
  GUI_ASSERT(pointTarget.x != pointSource.x || pointTarget.y != pointSource.y);
  if (pointTarget.x == pointSource.x) return pointSource.y < pointTarget.y ? 1.57076465 : 4.71229395;
  const double dx = static_cast<double>(pointTarget.x) - pointSource.x;
  const double dy = static_cast<double>(pointTarget.y) - pointSource.y;
  // atan covers only the right half plane, so PI is added for targets to the left; the vertical
  // case returned earlier because dx would be 0.
  double angle = std::atan(dy / dx);
  if (pointTarget.x < pointSource.x) angle += PI;
  return angle;
}

int CountLines(const std::string& text) {
  int lines = 1;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n') ++lines;
  }
  return lines;
}

int ParseNumberedName(const std::string& prefix, const std::string& name, bool whenNoDigit) {
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size()) return 0;
  const std::size_t start = prefix.size() + 1;
  if (start >= name.size() || name[start] < '0' || name[start] > '9') return whenNoDigit ? 1 : 0;
  // Up to ten characters from there, read in place: the factory rules count
  // instances this way per sample.
  const std::size_t end = std::min(name.size(), start + 10);
  std::int64_t n = 0;
  for (std::size_t i = start; i < end; ++i) {
    const char ch = name[i];
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  // Ten digits fit the 64-bit sum, so the limit can be tested afterwards: 2147483648 gives 0.
  return n > INT32_MAX ? 0 : static_cast<int>(n);
}
