// Small numeric helpers of the value library: ranges, grid steps, binary
// fractions of music positions, 2x2 inversion, vector angles, counting lines
// and reading the number of a numbered name such as "Wave 12".
#pragma once

#include <string>

#include "foundation/Values/SystemPi.h"

double Max(double a, double b);
double Min(double a, double b);
double Clamp(double x, double lo, double hi);
double MapRange(double x, double fromLow, double fromHigh, double toLow, double toHigh);
// x moved by whole periods (max - min) into [min, max). With max <= min the
// assertion box is shown and x comes back unchanged.
double WrapIntoRange(double x, double min, double max);
// The grid step 2, 5 or 10 times the power of ten of x (x > 0; 1 otherwise).
double NiceStep(double x);
// The first multiple of b above a.
double NextMultiple(double a, double b);
// x truncated toward zero as a 32-bit number: beyond its ends it stops at
// them, NaN gives 0.
int TruncToInt(double x);
// x as whole + numerator / denominator with denominator 1, 2, 4 .. 64, or 128
// when none of them makes x * denominator whole.
void SplitBinaryFraction(double x, int& whole, int& numerator, int& denominator);
// The overlap of [s1, e1] and [s2, e2] as whole numbers; false when none.
bool IntersectRanges(double s1, double e1, double s2, double e2, int& first, int& last);
// Inverts the matrix (a b / c d) in place; false (nothing changed) when singular.
bool Invert2x2(double& a, double& b, double& c, double& d);
// Angle in radians of the vector from the source to the target point,
// about -pi/2 to 3pi/2 (with the program's pi).
double VectorAngle(int sourceX, int sourceY, int targetX, int targetY);
// 1 + the number of line feeds among all characters but the last.
int CountLines(const std::string& text);
// The number in a name made of the prefix, one separator and digits; 0 when
// the name does not begin with the prefix, whenNoDigit (0 or 1) when no digit
// stands after the separator.
int ParseNumberedName(const std::string& prefix, const std::string& name, bool whenNoDigit);
