// The number texts of the program. Every number shown or stored goes through
// these functions; they build the digits one by one, so the text never depends
// on the C library's formatting or on the locale (the point is always ".").
#pragma once

#include <string>

// precision significant digits (at least 1); trimZeros drops trailing zeros
// and the point of a whole number. A number whose text would need more than
// 300 digits before or after the point is written as FormatGeneral writes it,
// with at most 15 significant digits.
std::string FormatSignificant(double x, int precision, bool trimZeros);
// The power of ten as a double: exact from 10^0 to 10^22, else as std::pow gives it.
double PowerOfTen(int e);
// x with up to digits significant digits (1 to 17), trailing zeros dropped:
// without an exponent for ordinary sizes ("0.25", "1500"), else with an
// upper-case E and a signed exponent ("1.5E-5", "2E+20"), as the number
// reader takes it. Where rounding to those digits would pass the largest
// double, the digits that read back as x are written instead.
std::string FormatGeneral(double x, int digits);
// The fewest digits that read back as exactly x, written as FormatGeneral
// writes them ("0.1", "359.99999", "1.7976931348623157E+308"); a zero has no
// sign.
std::string FormatShortest(double x);
// Rounds half away from zero at maxAfter decimals, then FormatFixedDigits.
std::string FormatFixed(double x, int minBefore, int minAfter, int maxAfter);
// The digits of x without rounding: at least minBefore integer digits, at
// least minAfter and at most maxAfter decimals, at most 14 significant digits;
// decimals beyond minAfter are written only up to the last non-zero one.
std::string FormatFixedDigits(double x, int minBefore, int minAfter, int maxAfter);
