// The number texts of the program. Every number shown or stored goes through
// these functions; they build the digits one by one, so the text never depends
// on the C library's formatting or on the locale (the point is always ".").
#pragma once

#include <string>

// precision significant digits (at least 1); trimZeros drops trailing zeros
// and the point of a whole number.
std::string FormatSignificant(double x, int precision, bool trimZeros);
// Rounds half away from zero at maxAfter decimals, then FormatFixedDigits.
std::string FormatFixed(double x, int minBefore, int minAfter, int maxAfter);
// The digits of x without rounding: at least minBefore integer digits, at
// least minAfter and at most maxAfter decimals, at most 14 significant digits;
// decimals beyond minAfter are written only up to the last non-zero one.
std::string FormatFixedDigits(double x, int minBefore, int minAfter, int maxAfter);
