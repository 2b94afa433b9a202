// Reading the number of a value from a dialog's text against the field's
// domain, keeping the value's own domain.
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

bool unitValue::SetNumberFromText(const std::string& input, const std::string& fieldName, TValueDomain checkDomain) {
  const bool numeric =
      (ValueKind >= GHDFactor && ValueKind <= GHDWaveCount) || ValueKind == GHDMemory || ValueKind == GHDWeight;
  if (!numeric) {
    TGuiAlg().InputError("Value has Wrong Type (" + ValueKindName(ValueKind) + ") to set text to.");
    return false;
  }
  unitValue read(declaredKind, ValueKind);
  read.SetDomain(checkDomain);
  bool ok = true;
  read.FromTextWithMessage(ok, input, fieldName);
  if (!ok) return false;
  value = read.value;
  unit = read.unit;
  return true;
}
