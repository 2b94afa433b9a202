// Reading a unitValue from typed text: the parser of each kind converts the
// number from the typed unit into the base unit, checks the kind's limits and
// the value's domain, and keeps the typed unit for showing the value later
// where the kind's text shows it (else the unit of the quantity).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "foundation/Values/NumberFormat.h"
#include "foundation/Values/NumberParse.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

namespace {

const double speedOfSound = 343;  // metres per second

bool Fail(std::string& message, const char* text) {
  message = text;
  return false;
}

bool UnitFail(TUnitKind unit, std::string& message, const std::string& units) {
  message = (unit == EHError ? "This unit does not exist, use: " : "Wrong unit used, use: ") + units;
  return false;
}

// The lower-case word of a length unit, for the zero message of a reciprocal.
const char* const lengthWords[] = {"m", "dm", "cm", "mm", "km", "mile", "nmile", "feet", "inch"};

bool ZeroFail(std::string& message, const std::string& word) {
  message = "You cannot use 0 with '" + word + "'.";
  return false;
}

// The parsers of the kinds: x typed in unit becomes out in the base unit;
// false with the message when the unit or the number does not fit the kind.
bool ParseFactor(double x, TUnitKind unit, double& out, std::string& message) {
  switch (unit) {
    case EHNone: out = x; break;
    case EHPerc: out = x / 100; break;
    case EHDB: out = std::pow(10.0, x / 20); break;
    case EHPitch: out = std::pow(2.0, x / 12); break;
    case EHOctave: out = std::pow(2.0, x); break;
    case EHAngle: out = x / 360; break;
    default: return UnitFail(unit, message, "'%' or no unit.");
  }
  return true;
}

bool ParseBalance(double x, TUnitKind unit, double& out, std::string& message) {
  switch (unit) {
    case EHNone: out = x; break;
    case EHPerc: out = x / 100; break;
    case EHAngle:
      if (x < -90) return Fail(message, "Balance Angle is too low. (minimum: -90' )");
      if (x > 90) return Fail(message, "Balance Angle is too high. (maximum: 90' )");
      out = x / 90;
      break;
    default: return UnitFail(unit, message, "'%', ' ' ' or no unit.");
  }
  return true;
}

bool ParseLength(double x, TUnitKind unit, double& out, std::string& message) {
  if (IsUnitIn(unit, EHM, EHInch)) {
    out = x * UnitFactor(unit);
  } else if (unit == EHS) {
    out = x * speedOfSound;
  } else if (unit == EHMS) {
    out = x * 0.343;
  } else if (unit == EHHZ) {
    if (x == 0) return ZeroFail(message, "Hz");
    out = speedOfSound / x;
  } else if (unit == EHKHZ) {
    if (x == 0) return ZeroFail(message, "kHz");
    out = 0.343 / x;
  } else {
    return UnitFail(unit, message, "'m', 'dm', 'cm', 'mm', 'km', 'mile' or 'nmile'.");
  }
  return true;
}

bool ParseSpeed(double x, TUnitKind unit, double& out, std::string& message) {
  if (!IsUnitIn(unit, EHMpS, EHKnots)) return UnitFail(unit, message, "'m/s', 'km/h', 'mph', 'mach' or 'knots'.");
  out = x * UnitFactor(unit);
  return true;
}

const char* const timeUnits = "'s', 'ms', 'Hz', 'kHz', 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile', 'feet' or 'inch'.";

bool ParseTime(double x, TUnitKind unit, double& out, std::string& message) {
  if (unit == EHS) {
    out = x;
  } else if (unit == EHMS) {
    out = x * 0.001;
  } else if (unit == EHHZ) {
    if (x == 0) return ZeroFail(message, "Hz");
    out = 1 / x;
  } else if (unit == EHKHZ) {
    if (x == 0) return ZeroFail(message, "kHz");
    out = 0.001 / x;
  } else if (IsUnitIn(unit, EHM, EHInch)) {
    out = x * UnitFactor(unit) / speedOfSound;
  } else {
    return UnitFail(unit, message, timeUnits);
  }
  return true;
}

bool ParseFrequency(double x, TUnitKind unit, double& out, std::string& message) {
  if (unit == EHS) {
    if (x == 0) return ZeroFail(message, "s");
    out = 1 / x;
  } else if (unit == EHMS) {
    if (x == 0) return ZeroFail(message, "ms");
    out = 1000 / x;
  } else if (unit == EHHZ) {
    out = x;
  } else if (unit == EHKHZ) {
    out = x * 1000;
  } else if (IsUnitIn(unit, EHM, EHInch)) {
    if (x == 0) return ZeroFail(message, lengthWords[unit - EHM]);
    out = speedOfSound / x / UnitFactor(unit);
  } else {
    return UnitFail(unit, message, timeUnits);
  }
  return true;
}

bool ParseWaveValue(double x, TUnitKind unit, double& out, std::string& message) {
  double sample = 0;
  switch (unit) {
    case EHNone:
      if (x > 1) return Fail(message, "Wave Value is too high. (maximum: 1)");
      if (x < -1) return Fail(message, "Wave Value is too low. (minimum: -1)");
      sample = std::trunc(x * 32767);
      break;
    case EHPerc:
      if (x > 100) return Fail(message, "Wave Value is too high. (maximum: 100 %)");
      if (x < -100) return Fail(message, "Wave Value is too low. (minimum: -100 %)");
      sample = std::trunc(x * 327.67);
      break;
    case EHValue:
      if (x > 32767) return Fail(message, "Wave Value is too high. (maximum: 32767 $)");
      if (x < -32768) return Fail(message, "Wave Value is too low. (minimum: -32768 $)");
      sample = std::trunc(x);
      break;
    default: return UnitFail(unit, message, "'%', '$' or no unit.");
  }
  out = static_cast<double>(static_cast<std::int16_t>(sample));
  return true;
}

bool ParseWaveCount(double x, TUnitKind unit, double& out, std::string& message) {
  switch (unit) {
    case EHNone:
    case EHWavePos: out = x; break;
    case EHPerc: out = x / 100; break;
    case EHS:
    case EHMS:
    case EHHZ:
    case EHKHZ: return ParseTime(x, unit, out, message);
    case EHAngle:
      if (x < -360) return Fail(message, "Fase is too low. (minimum: -360' )");
      if (x >= 360) return Fail(message, "Fase is too high. (maximum: less than 360' )");
      out = (x < 0 ? x + 360 : x) / 360;
      // A phase just below 0 can round to a whole turn, which is the start.
      if (out >= 1) out = 0;
      break;
    default:
      // A length is the time sound takes to travel it, as for a Time.
      if (IsUnitIn(unit, EHM, EHInch)) return ParseTime(x, unit, out, message);
      return UnitFail(unit, message, "'s', 'ms', 'Hz', 'kHz'.");
  }
  return true;
}

bool ParseMemory(double x, TUnitKind unit, double& out, std::string& message) {
  if (!IsUnitIn(unit, EHBytes, EHEBytes)) return UnitFail(unit, message, "'b', 'Kb', 'Mb', 'Gb', 'Tb' , 'Pb' or 'Eb'.");
  out = x * UnitFactor(unit);
  return true;
}

bool ParseWeight(double x, TUnitKind unit, double& out, std::string& message) {
  if (!IsUnitIn(unit, EHUG, EHStone)) {
    return UnitFail(unit, message, "'ug', 'mg', 'g', 'ons', 'pond', 'kg', 'ton', 'ounche', 'pound' or 'stone'.");
  }
  out = x * UnitFactor(unit);
  return true;
}

using NumberParser = bool (*)(double, TUnitKind, double&, std::string&);

// The parser of the numbers of a kind; null for Integer (a grammar of its
// own) and for the kinds without one. notes: the kind also reads note names.
NumberParser ParserOfKind(TValueKind kind, bool& notes) {
  notes = kind == GHDTime || kind == GHDFrequency || kind == GHDWaveCount;
  switch (kind) {
    case GHDFactor: return ParseFactor;
    case GHDBalanceAngle: return ParseBalance;
    case GHDFysicalLength: return ParseLength;
    case GHDFysicalSpeed: return ParseSpeed;
    case GHDTime: return ParseTime;
    case GHDFrequency: return ParseFrequency;
    case GHDWaveValue: return ParseWaveValue;
    case GHDWaveCount: return ParseWaveCount;
    case GHDMemory: return ParseMemory;
    case GHDWeight: return ParseWeight;
    default: return nullptr;
  }
}

// The double of a number text as the writer makes it ("-12.345", "1.5E-5"),
// rounded once as the reader rounds it: where it has no exponent, its
// digits fit 2^53 and the power of ten of its decimals is exact, by one
// division; otherwise by std::from_chars.
bool ReadWrittenDecimal(const char* first, const char* last, double& x) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0;  // digits read, leading zeros too
  int scale = 0;  // the power of ten of the last digit read
  for (; p != last && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  if (p != last && *p == '.') {
    for (++p; p != last && *p >= '0' && *p <= '9'; ++p, ++count, --scale)
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  // Nineteen digits always fit; an exponent or more digits take the long road.
  if (p != last || count == 0 || count > 19 || digits > (std::uint64_t{1} << 53) || scale < -22) {
    const auto [end, ec] = std::from_chars(first, last, x);
    return ec == std::errc() && end == last;
  }
  const double m = static_cast<double>(digits);
  x = scale == 0 ? m : m / PowerOfTen(-scale);
  if (negative) x = -x;
  return true;
}

}  // namespace

bool unitValue::NumberInBaseUnit(double x, TUnitKind typed, double& parsed, std::string& message) const {
  bool notes = false;
  const NumberParser parser = ParserOfKind(ValueKind, notes);
  if (parser == nullptr) return false;
  if (!parser(x, typed, parsed, message)) return false;
  if (!std::isfinite(parsed)) {
    message = "Input is out of range.";
    return false;
  }
  if (!CheckValueDomain(parsed, domain, typed, message)) return false;
  if (ValueKind == GHDBalanceAngle) {
    if (parsed < -1) return Fail(message, "Balance Factor is too low. (minimum: -1 or -100 %)");
    if (parsed > 1) return Fail(message, "Balance Factor is too high. (maximum: 1 or 100 %)");
  }
  return true;
}

bool unitValue::ReadsNumberBack(const char* first, const char* last, TUnitKind typed, double& back) const {
  std::string message;
  if (ValueKind == GHDInteger) {
    long long number = 0;
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || number < INT32_MIN || number > INT32_MAX) return false;
    if (typed != EHNone || !CheckValueDomain(static_cast<double>(number), domain, EHNone, message)) return false;
    back = static_cast<double>(number);
    return true;
  }
  double x = 0;
  return ReadWrittenDecimal(first, last, x) && NumberInBaseUnit(x, typed, back, message);
}

bool unitValue::ParseText(const std::string& input, std::string& message) {
  if (ValueKind == GHDInteger) {
    int number = 0;
    if (!ReadIntegerText(input, number)) {
      message = "Invalid value: \"" + input + "\".";
      return false;
    }
    if (!CheckValueDomain(number, domain, EHNone, message)) return false;
    value = number;
    unit = EHNone;
    return true;
  }
  bool notes = false;
  // The other kinds are set through their controls or constructors.
  if (ParserOfKind(ValueKind, notes) == nullptr) return true;

  // A note is the frequency in hertz, or its period in seconds: units the
  // value's text shows and reads back.
  if (notes && IsNoteText(input)) {
    double frequency = 0;
    if (!ReadNoteFrequency(input, frequency, message)) return false;
    const bool frequencyKind = ValueKind == GHDFrequency;
    const double x = frequencyKind ? frequency : 1 / frequency;
    const TUnitKind noteUnit = frequencyKind ? EHHZ : EHS;
    if (domain != VDAllValues && !CheckValueDomain(x, domain, noteUnit, message)) return false;
    value = x;
    unit = noteUnit;
    return true;
  }

  double x = 0;
  TUnitKind typed = EHNone;
  if (!ReadNumberAndUnit(input, x, typed, message)) return false;
  double parsed = 0;  // the number in the base unit
  if (!NumberInBaseUnit(x, typed, parsed, message)) return false;
  value = parsed;
  unit = ReadUnit(typed);
  return true;
}

bool unitValue::FromText(const std::string& input, const std::string& fieldName, std::string& error) {
  std::string message;
  if (ParseText(input, message)) return true;
  error = "In " + fieldName + ": " + message;
  return false;
}

void unitValue::FromTextWithMessage(bool& ok, const std::string& input, const std::string& fieldName) {
  if (!ok) return;
  std::string error;
  if (!FromText(input, fieldName, error)) {
    TGuiAlg().InputError(error);
    ok = false;
  }
}

void unitValue::FromTextWithError(bool& ok, const std::string& input, const std::string& fieldName,
                                  std::string& error) {
  if (!ok) return;
  if (!FromText(input, fieldName, error)) ok = false;
}

bool CheckValueDomain(double x, TValueDomain domain, TUnitKind unit, std::string& message) {
  const bool plain = unit == EHNone || unit == EHPerc;
  const bool phase = unit == EHAngle;
  switch (domain) {
    case VDNotZero:
      if (x == 0) return Fail(message, "Value must be not 0.");
      break;
    case VDNegative:
      if (x > 0) return Fail(message, "Value must be negative.");
      break;
    case VDPositive:
      if (x < 0) return Fail(message, "Value must be positive.");
      break;
    case VDNegativeNotZero:
      if (x >= 0) return Fail(message, "Value must be negative and less than 0.");
      break;
    case VDPositiveNotZero:
      if (x <= 0) return Fail(message, "Value must be positive and more than 0.");
      break;
    case VDZeroInclOneIncl:
      if (x < 0) return Fail(message, "Value must be positive.");
      if (x > 1) return Fail(message, "Value must be no more than 1.");
      break;
    case VDZeroExclOneExcl:
      if (x <= 0) return Fail(message, "Value must be positive and more than 0.");
      if (x >= 1) return Fail(message, "Value must be less than 1.");
      break;
    case VDZeroInclOneExcl:
      if (x < 0) return Fail(message, "Value must be positive.");
      if (x >= 1) {
        if (plain) return Fail(message, "Value is too high. (maximum: less than 1 or 100 %)");
        if (phase) return Fail(message, "Fase is too high. (maximum: less than 360' )");
        return Fail(message, "Value must be less than 1.");
      }
      break;
    case VDOneMore:
      if (x <= 1) return Fail(message, "Value must be more than 1.");
      break;
    case VDNegOneInclPosOneIncl:
      if (x < -1) {
        if (plain) return Fail(message, "Value is too low. (minimum: -1 or -100 %)");
        if (phase) return Fail(message, "Fase is too low. (minimum: -360' )");
        return Fail(message, "Value must be at least -1.");
      }
      if (x > 1) {
        if (plain) return Fail(message, "Value is too high. (maximum: less than 1 or 100 %)");
        if (phase) return Fail(message, "Fase is too high. (maximum: less than 360' )");
        return Fail(message, "Value must be no more than 1.");
      }
      break;
    default: break;  // All Values and the wave and name domains
  }
  return true;
}
