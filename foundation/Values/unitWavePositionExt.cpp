#include "foundation/Values/unitWavePositionExt.h"

#include "foundation/Values/NumberParse.h"
#include "foundation/guialg.h"

namespace {

constexpr double speedOfSound = 343;

bool Fail(std::string& message, const char* text) {
  message = text;
  return false;
}

}  // namespace

unitWavePositionExt::unitWavePositionExt(double seconds, TUnitKind unit, bool fromEnd)
    : unitValue(GHDWaveCount, seconds, unit), FromEnd(fromEnd) {}

void unitWavePositionExt::SetWaveLength(double length) {
  GUI_ASSERT(length > 0);
  if ((unit == EHNone || unit == EHPerc || unit == EHAngle) && WaveLength != 0) value *= length / WaveLength;
  WaveLength = length;
}

// The texts are those of a position count (a fraction of the wave, below a
// whole one) or a time, with seven digits, that read back: a phase just
// below a whole turn shows more digits rather than "360 '".
std::string unitWavePositionExt::ToText() const {
  switch (unit) {
    case EHNone:
    case EHPerc:
    case EHAngle: {
      const double fraction = WaveLength != 0 ? value / WaveLength : 0;
      return unitValue(GHDWaveCount, fraction, unit, VDZeroInclOneExcl).ToText();
    }
    case EHS:
    case EHMS:
    case EHHZ:
    case EHKHZ:
      return unitValue(GHDTime, FromEnd ? value - WaveLength : value, unit, VDAllValues).ToText();
    default:
      return std::string();
  }
}

bool unitWavePositionExt::SetFromText(const std::string& text, const std::string& fieldName, std::string& error) {
  std::string message;
  if (ParsePosition(text, message)) return true;
  error = "In " + fieldName + ": " + message;
  return false;
}

bool unitWavePositionExt::ParsePosition(const std::string& text, std::string& message) {
  const double L = WaveLength;
  double x = 0;
  TUnitKind typed = EHNone;
  double p = 0;
  // A note is the time of its period, checked and shown as a typed time.
  if (IsNoteText(text)) {
    double frequency = 0;
    if (!ReadNoteFrequency(text, frequency, message)) return false;
    x = 1 / frequency;
    typed = EHS;
  } else if (!ReadNumberAndUnit(text, x, typed, message)) {
    return false;
  }
  switch (typed) {
    case EHNone: p = x * L; break;
    case EHPerc: p = L * x * 0.01; break;
    case EHS: p = x; break;
    case EHMS: p = x * 0.001; break;
    case EHHZ:
      if (x == 0) return Fail(message, "You cannot use 0 with 'Hz'.");
      p = 1 / x;
      break;
    case EHKHZ:
      if (x == 0) return Fail(message, "You cannot use 0 with 'kHz'.");
      p = 0.001 / x;
      break;
    case EHAngle:
      if (x < -360) return Fail(message, "Fase is too low. (minimum: -360' )");
      if (x >= 360) return Fail(message, "Fase is too high. (maximum: less than 360' )");
      if (x < 0) x += 360;
      p = x / 360 * L;
      break;
    case EHError: return Fail(message, "This unit does not exist, use: 's', 'ms', 'Hz', 'kHz'.");
    default:
      // A length is the time sound takes to travel it, as for a Time.
      if (typed >= EHM && typed <= EHInch) {
        p = x * UnitFactor(typed) / speedOfSound;
        typed = EHS;  // shown as the time it stands for
        break;
      }
      return Fail(message, "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz'.");
  }
  if (!CheckValueDomain(p, domain, typed, message)) return false;
  if (p >= L) return Fail(message, "Position must be before the end of the wave");
  if (p < -L) return Fail(message, "Position must be not before the start of the previous wave");
  FromEnd = p < 0;
  value = FromEnd ? L + p : p;
  unit = typed;
  return true;
}
