// TValue: the value that factory values and envelopes hand around, a
// unitValue with constructors for the common cases.
#pragma once

#include <string>

#include "foundation/Values/ValuesAlg.h"

class TValue : public unitValue {
 public:
  // The empty value (internal kind 22, declared kind 23).
  TValue() = default;
  // The number as a value of the declared kind, unit EHNone.
  TValue(double number, TValueKind declaredKind) : unitValue(declaredKind, number, EHNone) {}
  TValue(double number, TValueKind declaredKind, TUnitKind unit) : unitValue(declaredKind, number, unit) {}
  // A text value of a text or wave kind.
  TValue(const std::string& text, TValueKind declaredKind) : unitValue(declaredKind, text) {}
  TValue(const unitValue& value) : unitValue(value) {}

  // A copy whose number is multiplied by factor.
  TValue Scaled(double factor) const { return TValue(unitValue::Scaled(factor)); }
};
