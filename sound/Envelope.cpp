/*
 * Converts envelope samples to numbers and back along the curve that ValueDistribution selects.
 * GetValue goes from sample to value and GetSample is its inverse, so a change to a curve in one
 * must be matched in the other. The relative forms turn a position into a sample and then rely on
 * GetValue.
 */
#include "sound/Envelope.h"

#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SystemPi.h"
#include "foundation/guialg.h"

namespace {

constexpr double sampleLow = -32767;
constexpr double sampleHigh = 32767;

// A mapped sample position, clamped to the sample range; NaN counts as out of
// range at 0.
std::int16_t ClampSample(double x, bool& outOfRange) {
  // Must come first: NaN fails both comparisons below and would reach the cast, whose result is
  // then undefined.
  if (std::isnan(x)) {
    outOfRange = true;
    return 0;
  }
  if (x > sampleHigh) {
    outOfRange = true;
    return 32767;
  }
  if (x < sampleLow) {
    outOfRange = true;
    return -32767;
  }
  // Cuts toward zero, so 100.9 and 100.0 both give sample 100.
  return static_cast<std::int16_t>(std::trunc(x));
}

}  // namespace

TEnvelope::TEnvelope()
    : ValueTop(1.0, GHDFactor),
      ValueBottom(-1.0, GHDFactor),
      ValueTan(1.0, GHDFactor),
      ValueKind(GHDFactor),
      ValueDistribution(valueLinear),
      EnvelopeFunction(envelopeVolumeFactor),
      ConvertEnvelopeWave(false) {}

TValue TEnvelope::GetValue(std::int16_t sample) const {
  const double s = sample == -32768 ? sampleLow : sample;
  const double dValueTop = ValueTop.GetValue();
  const double dValueBottom = ValueBottom.GetValue();
  double v = 0;
  switch (ValueDistribution) {
    case valueLinear:
      v = MapRange(s, sampleLow, sampleHigh, dValueBottom, dValueTop);
      break;
    case valueLog:
      // Logarithm and reciprocal need both ends to be nonzero and of one sign. With 20 at the
      // bottom and 20000 at the top, sample 0 gives about 632, the geometric mean.
      GUI_ASSERT(dValueTop * dValueBottom > 0);
      v = std::exp(MapRange(s, sampleLow, sampleHigh, std::log(std::fabs(dValueBottom)),
                            std::log(std::fabs(dValueTop))));
      break;
    case valueReprLinear:
      GUI_ASSERT(dValueTop * dValueBottom > 0);
      // Linear in 1 / v: with 1 at the bottom and 3 at the top, sample 0 gives 1.5, not 2.
      v = 1 / MapRange(s, sampleLow, sampleHigh, 1 / dValueBottom, 1 / dValueTop);
      break;
    case valueArcTan:
      // Top and bottom play no part here; ValueTan sets the scale and is the value at sample
      // 16384. The poles lie at -32768 and 32768, which s does not reach, so the tangent stays
      // finite.
      v = std::tan(MapRange(s, -32768, 32768, -PI / 2, PI / 2)) * ValueTan.GetValue();
      break;
    default:
      break;
  }
  return TValue(v, static_cast<TValueKind>(ValueKind));
}

std::int16_t TEnvelope::GetSample(const unitValue& value, bool& outOfRange) const {
  return GetSample(value.GetValue(), outOfRange);
}

std::int16_t TEnvelope::GetSample(double v, bool& outOfRange) const {
  outOfRange = false;
  const double dValueTop = ValueTop.GetValue();
  const double dValueBottom = ValueBottom.GetValue();
  // Zero or the other sign than top has no place on a log or reciprocal curve:
  // it lies beyond the end nearest to zero.
  auto beyondZeroEnd = [&]() -> std::int16_t {
    outOfRange = true;
    // With bottom 1 and top 100, a value of -5 gives -32767, the bottom end.
    return std::fabs(dValueBottom) >= std::fabs(dValueTop) ? 32767 : -32767;
  };
  double x = 0;
  switch (ValueDistribution) {
    case valueLinear:
      x = MapRange(v, dValueBottom, dValueTop, sampleLow, sampleHigh);
      break;
    case valueLog:
      GUI_ASSERT(dValueTop * dValueBottom > 0);
      // Negated so that NaN also ends here and does not reach the logarithm.
      if (!(v * dValueTop > 0)) return beyondZeroEnd();
      x = MapRange(std::log(std::fabs(v)), std::log(std::fabs(dValueBottom)), std::log(std::fabs(dValueTop)),
                   sampleLow, sampleHigh);
      break;
    case valueReprLinear:
      GUI_ASSERT(dValueTop * dValueBottom > 0);
      if (!(v * dValueTop > 0)) return beyondZeroEnd();
      x = MapRange(1 / v, 1 / dValueBottom, 1 / dValueTop, sampleLow, sampleHigh);
      break;
    case valueArcTan:
      // The same 32768 limits as in GetValue. A very large v comes out above 32767 and is then
      // clamped and reported as out of range.
      x = MapRange(std::atan(v / ValueTan.GetValue()), -PI / 2, PI / 2, -32768, 32768);
      break;
    default:
      // An unknown curve maps every sample to 0: only 0 is in its range.
      outOfRange = v != 0;
      return 0;
  }
  return ClampSample(x, outOfRange);
}

TValue TEnvelope::GetValueAtRelative(double rel) const {
  double s = std::trunc(-32767 + rel * 65534);
  // Limited before the cast, since a double outside the 16-bit range has no defined conversion.
  // GetValue then treats -32768 as -32767.
  if (!(s >= -32768)) s = -32768;  // also NaN
  if (s > 32767) s = 32767;
  return GetValue(static_cast<std::int16_t>(s));
}

namespace {

// Compares unit, domain and text besides the number, so equal numbers given in different units
// count as different.
bool SameValue(const unitValue& a, const unitValue& b) {
  return a.GetValueKind() == b.GetValueKind() && a.GetDeclaredKind() == b.GetDeclaredKind() &&
         a.GetUnit() == b.GetUnit() && a.GetDomain() == b.GetDomain() && a.GetValue() == b.GetValue() &&
         a.GetText() == b.GetText();
}

}  // namespace

bool TEnvelope::operator==(const TEnvelope& o) const {
  return SameValue(ValueTop, o.ValueTop) && SameValue(ValueBottom, o.ValueBottom) && SameValue(ValueTan, o.ValueTan) &&
         ValueKind == o.ValueKind && ValueDistribution == o.ValueDistribution &&
         EnvelopeFunction == o.EnvelopeFunction && ConvertEnvelopeWave == o.ConvertEnvelopeWave;
}

std::string TEnvelope::GetValueTextAtRelative(double rel) const { return GetValueAtRelative(rel).ToTextBestUnit(); }
