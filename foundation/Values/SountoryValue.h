// TSountoryValue: the value that travels through factories, table cells and
// envelopes. This is the value type with its constructors; the arithmetic of
// the factory actions builds on it.
#pragma once

#include <string>

#include "foundation/Values/TValue.h"

class TSountoryValue : public TValue {
 public:
  // Empty: internal kind 22, declared kind 23 (All Values), EHNone, 0.0.
  TSountoryValue() = default;
  // The default value of a declared kind (Sample Frequency 44100, Direction
  // 1.0, otherwise 0.0) in the kind's default unit.
  explicit TSountoryValue(TValueKind kind) : TValue(unitValue(kind)) {}
  // The number as a value of the kind, unit EHNone.
  TSountoryValue(double number, TValueKind kind) : TValue(number, kind) {}
  // A text value of a String, File, Directory or Wave kind.
  TSountoryValue(const std::string& text, TValueKind kind) : TValue(text, kind) {}
  TSountoryValue(double number, TValueKind kind, TUnitKind unit) : TValue(number, kind, unit) {}
  // A copy of all six fields of any value.
  TSountoryValue(const unitValue& value) : TValue(value) {}
};
