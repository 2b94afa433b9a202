// Shorthands for the numeric fields of the wave-command settings records:
// each is a unitValue of a declared kind, shown in a unit, bounded by a
// domain, holding its number in the kind's base unit (seconds, a plain
// factor, a 16-bit sample value). Frequencies are kept as their period.
#pragma once


#include "foundation/Values/ValuesAlg.h"

inline unitValue TimeValue(double seconds, TUnitKind unit, TValueDomain domain) {
  return unitValue(GHDTime, seconds, unit, domain);
}
// A frequency kept as its period in seconds, shown in kHz.
inline unitValue PeriodValue(double seconds) { return unitValue(GHDTime, seconds, EHKHZ, VDPositiveNotZero); }
inline unitValue FactorValue(double factor, TUnitKind unit, TValueDomain domain) {
  return unitValue(GHDFactor, factor, unit, domain);
}
// A 16-bit sample value shown in percent of 32767.
inline unitValue WaveValueValue(double sample, TValueDomain domain = VDAllValues) {
  return unitValue(GHDWaveValue, sample, EHPerc, domain);
}
inline unitValue IntegerValue(double number, TValueDomain domain) {
  return unitValue(GHDInteger, number, EHNone, domain);
}

// a / b, and 0 where b is 0 or the quotient is not a finite number: derived
// numbers of the settings never divide by zero.
double DivideOrZero(double a, double b);
