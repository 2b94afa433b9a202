// For tests: short ways to write factory values in tables of cases.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"

inline TSountoryValue Num(double number, TValueKind kind) { return TSountoryValue(number, kind); }
inline TSountoryValue Fac(double number) { return TSountoryValue(number, GHDFactor); }
inline TSountoryValue Int(double number) { return TSountoryValue(number, GHDInteger); }
inline TSountoryValue Bool(bool b) { return TSountoryValue(b ? 1.0 : 0.0, GHDBoolean); }
inline TSountoryValue Str(const std::string& text) { return TSountoryValue(text, GHDString); }
inline TSountoryValue Empty() { return TSountoryValue(); }
inline TSountoryValue Time(double seconds) { return TSountoryValue(seconds, GHDTime); }
inline TSountoryValue Freq(double hertz) { return TSountoryValue(hertz, GHDFrequency); }
inline TSountoryValue Length(double metres) { return TSountoryValue(metres, GHDFysicalLength); }
inline TSountoryValue Speed(double metresPerSecond) { return TSountoryValue(metresPerSecond, GHDFysicalSpeed); }

// Kind and number (or text, for text kinds) as one line, for comparing
// results in failure output.
inline std::string Show(const TSountoryValue& v) {
  const std::string kind = ValueKindName(v.GetValueKind());
  if (v.IsEmpty()) return kind;
  if (InternalStoreOfValueKind(v.GetValueKind()) != internalStoreDouble) return kind + " \"" + v.GetText() + "\"";
  return kind + " " + std::to_string(v.Number());
}
