/*
 * Guards derived settings numbers: overflowing and NaN quotients also become 0.
 */
#include "wave/PropsValues.h"

#include <cmath>

double DivideOrZero(double a, double b) {
  if (b == 0) return 0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0;
}
