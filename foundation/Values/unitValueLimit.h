// A value with a limit and a limit mode, which the music staves set and read.
#pragma once

#include "foundation/Values/ValuesAlg.h"

class unitValueLimit : public unitValue {
 public:
  // unitValue(declaredKind, value, unit); limit 0.0, limit mode 0.
  unitValueLimit(TValueKind declaredKind, double value, TUnitKind unit) : unitValue(declaredKind, value, unit) {}

  double Limit = 0.0;
  unsigned char LimitMode = 0;
};
