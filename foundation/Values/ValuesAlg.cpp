/*
 * Builds typed values and keeps internal kind, unit and number in step. Constructors given only a
 * declared kind derive the internal kind from it, and default unit and domain follow from the
 * internal kind. A number set through SetValue, operator= or Scaled passes NormaliseUnit, which
 * may drop a logarithmic unit; the constructors store their number without that step. BestUnit
 * picks a unit by magnitude and changes nothing, while ChooseBestUnit stores the pick.
 */
#include "foundation/Values/ValuesAlg.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"

namespace {

double InitialDouble(TValueKind kind) {
  if (kind == GHDWaveSampleFrequency) return 44100;
  if (kind == GHDDirection) return 1.0;
  return 0;
}

void AssertHoldsNumber(TValueKind ValueKind) {
  GUI_ASSERT(valueKindInternalStore[ValueKind] == internalStoreDouble ||
             valueKindInternalStore[ValueKind] == internalStoreNone);
}

void AssertHoldsText(TValueKind ValueKind) {
  GUI_ASSERT(valueKindInternalStore[ValueKind] == internalStoreString ||
             valueKindInternalStore[ValueKind] == internalStoreWave);
}

// The unit of the first limit that x stays below (limits rising), else last.
TUnitKind UnitBelowLimit(double x, std::initializer_list<std::pair<double, TUnitKind>> limits, TUnitKind last) {
  // The comparison is strict, so a limit itself belongs to the next unit: a length of 0.01 m
  // passes over {0.01, EHMM} and gives EHCM.
  for (const auto& [limit, unit] : limits)
    if (x < limit) return unit;
  return last;
}

}  // namespace

TValueDomain DefaultDomainOfValueKind(TValueKind kind) {
  return kind == GHDBalanceAngle ? VDNegOneInclPosOneIncl : VDAllValues;
}

TValueKind ValueKindOfDeclaredKind(TValueKind declaredKind) {
  // Code 22 lies above GHDWeight, so a value declared GHDEmpty becomes a Factor; an Empty value
  // needs the default constructor or an explicit internal kind.
  if (declaredKind <= GHDWeight) return declaredKind;
  if (declaredKind == GHDDiscrete) return GHDInteger;
  return GHDFactor;
}

unitValue::unitValue()
    : unit(EHNone), domain(VDAllValues), ValueKind(GHDEmpty), declaredKind(GHDAllValue), value(0) {}

unitValue::unitValue(TValueKind declared) : unitValue(declared, ValueKindOfDeclaredKind(declared)) {}

unitValue::unitValue(TValueKind declared, TValueKind internalKind)
    : unit(DefaultUnitOfValueKind(internalKind)), domain(DefaultDomainOfValueKind(internalKind)),
      ValueKind(internalKind), declaredKind(declared), value(InitialDouble(internalKind)) {}

unitValue::unitValue(TValueKind declared, TValueDomain d)
    : unit(EHNone), domain(d), ValueKind(ValueKindOfDeclaredKind(declared)), declaredKind(declared), value(0) {
  // Members are initialised in class order, unit before ValueKind, so the default unit can be
  // looked up only here, once ValueKind is set.
  unit = DefaultUnitOfValueKind(ValueKind);
}

unitValue::unitValue(TValueKind declared, double v, TUnitKind u)
    : unit(u), domain(VDAllValues), ValueKind(ValueKindOfDeclaredKind(declared)), declaredKind(declared), value(v) {
  domain = DefaultDomainOfValueKind(ValueKind);
  AssertHoldsNumber(ValueKind);
}

unitValue::unitValue(TValueKind declared, double v, TUnitKind u, TValueDomain d)
    : unit(u), domain(d), ValueKind(ValueKindOfDeclaredKind(declared)), declaredKind(declared), value(v) {}

unitValue::unitValue(TValueKind declared, TValueKind internalKind, double v, TUnitKind u, TValueDomain d)
    : unit(u), domain(d), ValueKind(internalKind), declaredKind(declared), value(v) {}

unitValue::unitValue(TValueKind declared, const std::string& t)
    : unit(EHNone), domain(VDAllValues), ValueKind(ValueKindOfDeclaredKind(declared)), declaredKind(declared),
      value(0), text(t) {
  AssertHoldsText(ValueKind);
}

double unitValue::GetValue() const { return value; }

void unitValue::SetValue(double v) {
  value = v;
  NormaliseUnit();
}

unitValue& unitValue::operator=(double v) {
  SetValue(v);
  return *this;
}

void unitValue::SetDeclaredKind(TValueKind kind) {
  declaredKind = kind;
  UpdateValueKind();
}

// Unit, domain and number stay as they were, even when the new kind is another quantity.
void unitValue::UpdateValueKind() { ValueKind = ValueKindOfDeclaredKind(declaredKind); }

void unitValue::NormaliseUnit() {
  if (ValueKind != GHDFactor && ValueKind != GHDBalanceAngle) return;
  // Written as !(value > 0) so that a NaN loses the unit too, which value <= 0 would miss.
  if ((unit == EHDB || unit == EHPitch || unit == EHOctave) && !(value > 0)) unit = EHNone;
}

unitValue unitValue::Scaled(double factor) const {
  unitValue copy(*this);
  // Goes through SetValue, so 0.5 in EHDB scaled by -1 comes back as -0.5 in EHNone.
  copy.SetValue(copy.value * factor);
  return copy;
}

double unitValue::WrappedFraction() const { return WrapIntoRange(GetValue(), 0, 1); }

TValueKind unitValue::NumericKind() const { return ValueKind == GHDInteger ? GHDFactor : ValueKind; }

void unitValue::ChooseBestUnit() { unit = BestUnit(); }

TUnitKind unitValue::BestUnit() const {
  TUnitKind unit = EHNone;
  // The sign is dropped so that -0.005 m gets millimetres just as 0.005 m does.
  const double x = std::fabs(GetValue());
  switch (ValueKind) {
    case GHDFactor: unit = x < 1 ? EHPerc : EHNone; break;
    case GHDBalanceAngle: unit = EHAngle; break;
    case GHDFysicalLength: unit = UnitBelowLimit(x, {{0.01, EHMM}, {0.1, EHCM}, {1, EHDM}, {1000, EHM}}, EHKM); break;
    case GHDFysicalSpeed: unit = EHMpS; break;
    case GHDTime: unit = x >= 1 ? EHS : EHMS; break;
    case GHDFrequency: unit = x >= 1000 ? EHKHZ : EHHZ; break;
    case GHDWaveValue: unit = EHPerc; break;
    case GHDWaveCount: unit = EHWavePos; break;
    case GHDMemory: {
      int step = 0;
      double limit = 1024.0;
      // Relies on EHBytes to EHEBytes being consecutive codes; the cap of six steps ends at
      // EHEBytes. For 1536 the first test passes, the limit becomes 1048576 and the loop stops at
      // step 1, EHKBytes.
      while (step < 6 && x >= limit) {
        ++step;
        limit *= 1024.0;
      }
      unit = static_cast<TUnitKind>(EHBytes + step);
      break;
    }
    case GHDWeight: unit = UnitBelowLimit(x, {{0.001, EHUG}, {1, EHMG}, {1000, EHG}, {1000000, EHKG}}, EHTon); break;
    default: unit = EHNone; break;
  }
  return unit;
}
