/*
 * Sets, compares and kind-checks values and builds default ones; the kind decides which field
 * holds the content.
 */
#include "foundation/Values/SountoryValue.h"

#include "foundation/Values/ValueKindRules.h"

void TSountoryValue::SetNumber(double number) { SetValue(number); }

bool TSountoryValue::Equals(const TSountoryValue& a, const TSountoryValue& b) {
  if (a.ValueKind != b.ValueKind) return false;
  // The kinds are equal here, so one lookup serves both values.
  switch (InternalStoreOfValueKind(a.ValueKind)) {
    case internalStoreDouble: return a.value == b.value;
    case internalStoreString: return a.text == b.text;
    case internalStoreWave: return false;
    case internalStoreNone: return true;
  }
  return false;
}

bool TSountoryValue::FitsKind(const TSountoryValue& value, int group, bool mandatory) {
  return ValueKindFits(value.ValueKind, group, mandatory);
}

TSountoryValue DefaultSountoryValue(int kind) {
  // The range is tested before the cast; a number outside it becomes Factor 0.0.
  if (kind < 0 || kind > GHDWeight) return TSountoryValue(0.0, GHDFactor);
  return TSountoryValue(static_cast<TValueKind>(kind));
}
