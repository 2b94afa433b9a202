// The text of a unitValue: formatting kind by kind and unit, unit suffixes,
// reciprocal units, clock times and musical frequency texts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

namespace {

const char* const unknownUnitKind = "(unknown unitkind)";

bool IsFactorUnit(TUnitKind u) {
  return u == EHNone || u == EHPerc || u == EHDB || u == EHPitch || u == EHOctave || u == EHAngle;
}
bool IsLogUnit(TUnitKind u) { return u == EHDB || u == EHPitch || u == EHOctave; }
bool IsTimeUnit(TUnitKind u) { return u == EHS || u == EHMS || u == EHHZ || u == EHKHZ; }

// The formatting kind of a kind and unit pair; false when the pair is not shown.
bool FormattingKind(TValueKind kind, TUnitKind u, TValueKind& format) {
  format = kind;
  switch (kind) {
    case GHDFactor:
    case GHDBalanceAngle: return IsFactorUnit(u);
    case GHDInteger: return u == EHNone;
    case GHDFysicalLength: return IsUnitIn(u, EHM, EHNautMile);
    case GHDFysicalSpeed: return IsUnitIn(u, EHMpS, EHKnots);
    case GHDTime: return IsTimeUnit(u) || u == EHTime;
    case GHDFrequency: return IsTimeUnit(u) || u == EHFreq;
    case GHDWaveValue: return u == EHNone || u == EHPerc || u == EHValue;
    case GHDWaveCount:
      // A position count is shown as a factor or a time in those units.
      if (u == EHNone || u == EHPerc || u == EHAngle) {
        format = GHDFactor;
        return true;
      }
      if (IsTimeUnit(u)) {
        format = GHDTime;
        return true;
      }
      return u == EHWavePos;
    case GHDMemory: return IsUnitIn(u, EHBytes, EHEBytes);
    case GHDWeight: return IsUnitIn(u, EHUG, EHStone);
    default: return false;
  }
}

// Clock and musical frequency texts, notes and errors are shown only: they
// never read back in their own unit.
bool ReadsBackAsItsUnit(TUnitKind u) { return u != EHTime && u != EHFreq && u != EHNote && u != EHError; }

// The unit in which the double of a numeric kind shows as it is: the unit
// of its quantity (a count's as a time). False for the other kinds.
bool QuantityUnit(TValueKind kind, TUnitKind& u) {
  switch (kind) {
    case GHDFactor:
    case GHDBalanceAngle:
    case GHDInteger: u = EHNone; return true;
    case GHDFysicalLength: u = EHM; return true;
    case GHDFysicalSpeed: u = EHMpS; return true;
    case GHDTime:
    case GHDWaveCount: u = EHS; return true;
    case GHDFrequency: u = EHHZ; return true;
    case GHDWaveValue: u = EHValue; return true;
    case GHDMemory: u = EHBytes; return true;
    case GHDWeight: u = EHG; return true;
    default: return false;
  }
}

// The unit and formatting kind of a text of a value of the kind in unit u:
// u where the kind has a text in it (and, where readable is set, one that
// reads back in it), else the unit of the kind's quantity. False where the
// kind has no text of a number.
bool TextUnit(TValueKind kind, TUnitKind& u, TValueKind& format, bool readable) {
  if (FormattingKind(kind, u, format) && (!readable || ReadsBackAsItsUnit(u))) return true;
  return QuantityUnit(kind, u) && FormattingKind(kind, u, format);
}

int DefaultPrecision(TValueKind kind) {
  switch (kind) {
    case GHDFactor:
    case GHDBalanceAngle:
    case GHDFysicalLength:
    case GHDFysicalSpeed: return 99;
    case GHDWaveValue: return 0;
    default: return 7;
  }
}

const char* const lengthSuffixes[] = {" m", " dm", " cm", " mm", " km", " mile", " nmile", " feet", " inch"};
const char* const speedSuffixes[] = {" m/s", " km/h", " mph", " mach", " knots"};
const char* const memorySuffixes[] = {" b", " kb", " mb", " gb", " tb", " pb", " eb"};
const char* const weightSuffixes[] = {" ug", " mg", " g", " ons", " pond", " kg", " ton", " ounche", " pound", " stone"};

std::string IntText(double x) { return FormatFixedDigits(x, 1, 0, 0); }

// Hours, minutes and seconds of a time of 0 or more; a negative time gets a
// leading minus sign before the text of its size.
std::string ClockText(double x) {
  std::string sign;
  if (x < 0) {
    sign = "-";
    x = -x;
  }
  const double totalMinutes = std::trunc(x / 60);
  const double h = std::trunc(totalMinutes / 60);
  const double n = totalMinutes - 60 * h;
  const double s = x - 60 * totalMinutes;
  std::string result = sign;
  if (h > 0) result += IntText(h) + ":";
  if (h > 0 || n > 0) {
    std::string minutes = IntText(n);
    if (h > 0 && minutes.size() < 2) minutes = "0" + minutes;
    result += minutes + ":";
    result += FormatFixed(s, 2, 5, 5);
  } else {
    result += FormatFixed(s, 1, 5, 5) + " s";
  }
  return result;
}

std::string FrequencyText(double x, int precisie) {
  GUI_ASSERT(precisie >= 3);
  const int p = precisie;
  if (x < 100) return FormatFixed(x, 2, p - 2, p - 2) + " Hz";
  if (x < 1000) return FormatFixed(x, 3, p - 3, p - 3) + " Hz";
  if (x < 10000) return FormatFixed(x * 0.001, 1, p - 1, p - 1) + " kHz";
  return FormatFixed(x * 0.001, 2, p - 2, p - 2) + " kHz";
}

// A number that shows as zero is shown without a sign: "-0" would read back
// as a zero that shows as "0". "-INF" keeps its sign.
std::string WithoutSignOfZero(std::string number) {
  if (!number.empty() && number[0] == '-' && number.find_first_not_of("0.", 1) == std::string::npos) {
    number.erase(0, 1);
  }
  return number;
}

// scale / x where 1 / x passes the largest double (x among the smallest
// numbers); otherwise (1 / x) * scale, as the texts have always been made.
double ScaledReciprocal(double x, double scale) {
  const double reciprocal = 1 / x;
  return std::isinf(reciprocal) && x != 0 ? scale / x : reciprocal * scale;
}

// How a number is written in a text: with the kind's digits and extraDigits
// more, or with the fewest digits that read back as the number (shortest),
// the number first brought into the finite doubles and multiplied by scale.
struct TNumberForm {
  int extraDigits = 0;
  bool shortest = false;
  double scale = 1;
};

std::string ShortestText(double y, double scale) {
  if (std::isinf(y)) y = std::copysign(std::numeric_limits<double>::max(), y);
  return FormatShortest(y * scale);
}

// Whether a number rounded at that many significant digits or fewer keeps
// its text through a few roundings of its own size (some 1e-15 of it): half
// a unit of its last rounded digit lies far beyond them. Among the smallest
// doubles a rounding is no longer that small.
constexpr int wideMarginDigits = 10;
constexpr double wideMarginSize = 1e10;  // 10 to the power wideMarginDigits
constexpr double wideMarginSmallest = 1e-290;

bool WithinWideMargin(double y, double bound) {
  const double size = std::fabs(y);
  return size < bound && (size == 0 || size >= wideMarginSmallest);
}

// The decimals of a wave value as a fraction of full scale and as a
// percentage: a step of 1e-4 of full scale, some three samples.
constexpr int waveFractionDecimals = 4;
constexpr int wavePercentDecimals = 2;

// The text of x formatted as `format` in unit u with precision p, written in
// form. wideMargin (when given) tells whether the number was rounded at
// wideMarginDigits significant digits or fewer.
std::string TextWithUnit(double x, TValueKind format, TUnitKind u, int p, bool trimZeros, const TNumberForm& form,
                         bool* wideMargin = nullptr) {
  auto sig = [&](double y) {
    if (form.shortest) return ShortestText(y, form.scale);
    if (wideMargin != nullptr) {
      *wideMargin = p + form.extraDigits <= wideMarginDigits && WithinWideMargin(y, wideMarginSize);
    }
    return WithoutSignOfZero(FormatSignificant(y, p + form.extraDigits, trimZeros));
  };
  auto fix = [&](double y, int before, int minAfter, int maxAfter) {
    if (form.shortest) return ShortestText(y, form.scale);
    maxAfter += form.extraDigits;
    if (wideMargin != nullptr) {
      static const double integerBounds[] = {1e10, 1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
      *wideMargin = maxAfter >= 0 && maxAfter <= wideMarginDigits && WithinWideMargin(y, integerBounds[maxAfter]);
    }
    return WithoutSignOfZero(FormatFixed(y, before, minAfter, maxAfter));
  };
  const bool reciprocal = format == GHDFrequency;  // seconds shown from a frequency
  // A zero has no reciprocal: only the starred suffix is shown.
  if (x == 0) {
    if (format == GHDTime && u == EHHZ) return " * hz";
    if (format == GHDTime && u == EHKHZ) return " * khz";
    if (format == GHDFrequency && u == EHS) return " * s";
    if (format == GHDFrequency && u == EHMS) return " * ms";
  }
  // A logarithmic unit cannot show 0 or less: such a value shows its plain number.
  if (IsLogUnit(u) && !(x > 0)) u = EHNone;
  switch (u) {
    case EHNone:
      if (format == GHDWaveValue) return fix(x / 32767, 1, 0, waveFractionDecimals);
      return sig(x);
    case EHPerc:
      if (format == GHDWaveValue) return fix(x * 100 / 32767, 1, 0, wavePercentDecimals) + " %";
      return sig(x * 100) + " %";
    case EHDB: return fix(20 * std::log10(x), 1, 0, 3) + " dB";
    case EHPitch: return fix(12 * std::log2(x), 1, 0, 3) + " #";
    case EHOctave: return fix(std::log2(x), 1, 0, 3) + " octave";
    case EHS: return sig(reciprocal ? ScaledReciprocal(x, 1) : x) + " s";
    case EHMS: return sig(reciprocal ? ScaledReciprocal(x, 1000) : x * 1000) + " ms";
    case EHHZ: return sig(reciprocal ? x : ScaledReciprocal(x, 1)) + " hz";
    case EHKHZ: return sig(reciprocal ? x * 0.001 : ScaledReciprocal(x, 0.001)) + " khz";
    case EHTime: return ClockText(x);
    case EHFreq: return FrequencyText(x, p);
    case EHValue: return fix(x, 1, 0, 0) + " $";
    case EHAngle: return sig(x * (format == GHDBalanceAngle ? 90 : 360)) + " '";
    case EHWavePos: return fix(x, 1, 0, 6) + " &";
    case EHNote:
    case EHError: return "***";
    default: break;
  }
  if (IsUnitIn(u, EHM, EHInch)) return sig(x / UnitFactor(u)) + lengthSuffixes[u - EHM];
  if (IsUnitIn(u, EHMpS, EHKnots)) return sig(x / UnitFactor(u)) + speedSuffixes[u - EHMpS];
  if (IsUnitIn(u, EHBytes, EHEBytes)) return sig(x / UnitFactor(u)) + memorySuffixes[u - EHBytes];
  if (IsUnitIn(u, EHUG, EHStone)) return sig(x / UnitFactor(u)) + weightSuffixes[u - EHUG];
  return unknownUnitKind;
}

// What the number of a text goes through when it is read back and written
// again: nothing where the unit is the base unit of the value's quantity, a
// few roundings of its own size (a factor, a reciprocal, a logarithm), or
// the whole steps of a sample (wave values).
enum class TRoundTrip : std::uint8_t { exact, close, steps };
// Where the number of the text itself is written again as the same text.
constexpr double exactRangeLow = 1e-4;
constexpr double exactRangeHigh = 1e15;

// The text, as a wave value's is written with one decimal more than the
// kind's, of the first number at or beyond the whole sample x (away from
// zero) on the grid of those decimals: a fraction of full scale with five,
// a percentage with three, both steps of 1e-5 of full scale, a third of a
// sample. That number is the one the reader truncates back to x. Empty for
// another unit and for 0.
std::string SampleGridText(double x, TUnitKind u) {
  if ((u != EHNone && u != EHPerc) || x == 0) return std::string();
  int count = (u == EHNone ? waveFractionDecimals : wavePercentDecimals) + 1;
  std::int64_t perWhole = 1;
  for (int i = 0; i < count; ++i) perWhole *= 10;
  const std::int64_t stepsPerScale = u == EHNone ? perWhole : perWhole * 100;
  const auto size = static_cast<std::int64_t>(std::fabs(x));
  const std::int64_t steps = (size * stepsPerScale + 32766) / 32767;  // rounded up
  std::int64_t decimals = steps % perWhole;
  // The kind writes no trailing zeros, and no point without decimals.
  for (; count > 0 && decimals % 10 == 0; --count) decimals /= 10;
  std::string text = x < 0 ? "-" : "";
  text += std::to_string(steps / perWhole);
  if (count > 0) {
    const std::string digits = std::to_string(decimals);
    text += '.';
    text.append(static_cast<std::size_t>(count) - digits.size(), '0');
    text += digits;
  }
  if (u == EHPerc) text += " %";
  return text;
}

TRoundTrip RoundTripOf(TValueKind kind, TUnitKind u) {
  switch (kind) {
    case GHDWaveValue: return TRoundTrip::steps;
    case GHDInteger: return TRoundTrip::exact;
    case GHDFactor:
    case GHDBalanceAngle: return u == EHNone ? TRoundTrip::exact : TRoundTrip::close;
    case GHDWaveCount: return u == EHNone || u == EHWavePos || u == EHS ? TRoundTrip::exact : TRoundTrip::close;
    case GHDTime: return u == EHS ? TRoundTrip::exact : TRoundTrip::close;
    case GHDFrequency: return u == EHHZ ? TRoundTrip::exact : TRoundTrip::close;
    case GHDFysicalLength: return u == EHM ? TRoundTrip::exact : TRoundTrip::close;
    case GHDFysicalSpeed: return u == EHMpS ? TRoundTrip::exact : TRoundTrip::close;
    case GHDMemory: return u == EHBytes ? TRoundTrip::exact : TRoundTrip::close;
    case GHDWeight: return u == EHG ? TRoundTrip::exact : TRoundTrip::close;
    default: return TRoundTrip::steps;
  }
}

// How often a default text is read back and written again to find the text
// that reads back as itself (the last digit of a long number can drop by one
// in a round; ordinary numbers need no round at all).
constexpr int stableTextRounds = 16;
// How many more digits than the kind's are tried for a text that does not
// read back, before the fewest digits that read back as the number.
constexpr int mostExtraDigits = 10;
// The number that no text of its own reads back as is moved toward zero, or
// away from it, by 2^-53 of itself, then twice, four times, ... up to this.
constexpr int mostStepBits = 52;
// A sample's text is looked for at numbers this many parts of a sample apart.
constexpr int sampleParts = 16;
// How far a read-back of a text rounded at its few digits may lie from the
// number it was made of: well beyond the rounding of every unit's digits
// (three decimals of an octave are 3.5e-4 of the factor), far below a turn
// that the reader of a phase adds.
constexpr double closeReadBack = 1e-3;

// The smallest size but 0 that the number of a value of the kind in unit u
// carries: where the reader multiplies the number by a factor above 1, that
// factor times the smallest double.
double SmallestSize(TValueKind kind, TUnitKind u) {
  double factor = 1;
  if (kind == GHDFysicalLength || kind == GHDFysicalSpeed || kind == GHDMemory || kind == GHDWeight) {
    factor = std::max(UnitFactor(u), 1.0);
  } else if (kind == GHDFrequency && u == EHKHZ) {
    factor = 1000;
  }
  return factor * std::numeric_limits<double>::denorm_min();
}

// The number nearest to x that the domain admits, where no number of size
// below smallest (but 0) reads back: a whole number (a sample or an
// integer) where wholeSteps is set. A domain that admits no whole number
// (between 0 and 1, both left out) leaves x.
double NearestInDomain(double x, TValueDomain domain, double smallest, bool wholeSteps) {
  if (wholeSteps) smallest = 1;
  const double belowOne = wholeSteps ? 0 : 1 - 0x1p-53;  // the double below 1
  const double aboveOne = wholeSteps ? 2 : 1 + 0x1p-52;  // the double above 1
  switch (domain) {
    case VDNotZero: return std::fabs(x) < smallest ? std::copysign(smallest, x) : x;
    case VDNegative: return x > 0 ? 0 : x;
    case VDPositive: return x < 0 ? 0 : x;
    case VDNegativeNotZero: return x > -smallest ? -smallest : x;
    case VDPositiveNotZero: return x < smallest ? smallest : x;
    case VDZeroInclOneIncl: return std::clamp(x, 0.0, 1.0);
    case VDZeroExclOneExcl: return wholeSteps ? x : std::clamp(x, smallest, belowOne);
    case VDZeroInclOneExcl: return std::clamp(x, 0.0, belowOne);
    case VDOneMore: return x < aboveOne ? aboveOne : x;
    case VDNegOneInclPosOneIncl: return std::clamp(x, -1.0, 1.0);
    default: return x;
  }
}

}  // namespace

bool unitValue::StoredForm(double& x, TUnitKind& u, bool intoDomain) const {
  // No reader gives a number that is not finite: shown as it is, such a
  // number is stored as the largest of its sign, or as 0 for no number.
  if (!std::isfinite(x)) {
    if (!intoDomain) return false;
    x = std::isnan(x) ? 0 : std::copysign(std::numeric_limits<double>::max(), x);
  }
  // The reader's own limits of the kind.
  switch (ValueKind) {
    case GHDInteger:
      x = std::clamp(std::round(x), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                     static_cast<double>(std::numeric_limits<std::int32_t>::max()));
      break;
    case GHDBalanceAngle: x = std::clamp(x, -1.0, 1.0); break;
    case GHDWaveValue:
      // Samples of 16 bits; a fraction or percentage of full scale reaches -32767 at most.
      x = std::clamp(x, u == EHValue ? -32768.0 : -32767.0, 32767.0);
      break;
    case GHDWaveCount:
      // Degrees are read as a phase of a turn: a count keeps its phase.
      if (u == EHAngle) {
        x -= std::floor(x);
        if (x >= 1) x = 0;  // a phase a hair below a whole turn is the start
      }
      break;
    default: break;
  }
  bool inside = true;
  if (domain != VDAllValues) {
    const bool wholeSteps = ValueKind == GHDInteger || ValueKind == GHDWaveValue;
    const double nearest = NearestInDomain(x, domain, SmallestSize(ValueKind, u), wholeSteps);
    if (nearest != x) {
      // A number inside the domain that no text of the unit reads back as
      // (one too small for the unit, where the domain leaves out 0) is
      // shown as the nearest that one does, as it is stored.
      inside = NearestInDomain(x, domain, std::numeric_limits<double>::denorm_min(), wholeSteps) == x;
      if (inside || intoDomain) x = nearest;
    }
  }
  // Units that cannot show the number: a logarithm of 0 or less, or of a
  // balance (whose reader takes no logarithmic unit), is shown as the plain
  // number; the reciprocal of 0 as 0 in the unit of the quantity itself.
  if (IsLogUnit(u) && (ValueKind == GHDBalanceAngle || !(x > 0))) u = EHNone;
  if (x == 0) {
    if ((ValueKind == GHDTime || ValueKind == GHDWaveCount) && (u == EHHZ || u == EHKHZ)) u = EHS;
    if (ValueKind == GHDFrequency && (u == EHS || u == EHMS)) u = EHHZ;
  }
  return inside || intoDomain;
}

std::string unitValue::ToText(int precision, bool trimZeros) const { return TextOf(precision, trimZeros, false); }

TUnitKind unitValue::ReadUnit(TUnitKind typed) const {
  TValueKind format = GHDEmpty;
  TextUnit(ValueKind, typed, format, true);
  return typed;
}

bool unitValue::TakeNearestStored() {
  double x = value;
  TUnitKind u = unit;
  TValueKind format = GHDEmpty;
  if (!TextUnit(ValueKind, u, format, true)) return false;
  StoredForm(x, u, true);
  // A zero keeps its sign: it is the same number.
  if (x == value) return false;
  value = x;
  return true;
}

std::string unitValue::StoredText() const { return TextOf(-1, true, true); }

std::string unitValue::TextOf(int precision, bool trimZeros, bool stored) const {
  const bool defaultPrecision = precision == -1;
  if (precision == -1) precision = DefaultPrecision(ValueKind);
  // A unit the kind has no text in shows the number in the unit of its
  // quantity; a file holds only texts that read back in their own unit.
  TUnitKind u = unit;
  TValueKind format = GHDEmpty;
  if (!TextUnit(ValueKind, u, format, stored)) return unknownUnitKind;
  if (!defaultPrecision || !ReadsBackAsItsUnit(u)) return TextWithUnit(GetValue(), format, u, precision, trimZeros, {});
  // The default text is the one stored in files: it must read back, inside
  // the value's domain, as a value that gives the same text, so that a
  // document saved, read and saved again keeps its bytes. A value that no
  // text reads back as is written as the nearest that one does; shown, a
  // value outside its domain (or not finite) keeps its own digits.
  double x = GetValue();
  if (!StoredForm(x, u, stored)) return TextWithUnit(x, format, u, precision, trimZeros, {});
  bool wideMargin = false;
  std::string text = TextWithUnit(x, format, u, precision, trimZeros, {}, &wideMargin);
  if (ProvesItself(text, x, u, format, precision, trimZeros, wideMargin)) return text;
  // A sample's text reads back as that very sample; a number between two
  // samples is written as the one toward zero, as the reader makes of digits.
  if (RoundTripOf(ValueKind, u) == TRoundTrip::steps) return SampleText(std::trunc(x), u, format, precision, trimZeros);
  return StableText(x, u, format, precision, trimZeros);
}

bool unitValue::ProvesItself(const std::string& text, double x, TUnitKind u, TValueKind format, int precision,
                             bool trimZeros, bool wideMargin) const {
  // A text that gives the number itself holds.
  double back = 0;
  if (!NumberReadBack(text, u, back)) return false;
  if (back == x) return true;
  switch (RoundTripOf(ValueKind, u)) {
    case TRoundTrip::exact:
      // The number of the text itself, rounded once: written again it gives
      // the same digits, for the writer's nudge upward outweighs the rounding
      // and the few roundings of its digits one by one. Far from 1 they are
      // many, and the last digit can drop.
      if (std::fabs(back) >= exactRangeLow && std::fabs(back) < exactRangeHigh) return true;
      break;
    case TRoundTrip::close:
      // Only a read-back near the number: one that the reader wrapped
      // (a phase of a turn more) is another number.
      if (wideMargin && (back == 0 || std::fabs(back) >= wideMarginSmallest) &&
          std::fabs(back - x) <= closeReadBack * std::fabs(x))
        return true;
      break;
    case TRoundTrip::steps:
      // A whole sample reads back as itself or it is another sample; a
      // number between two reads back as one of them, which may show alike.
      if (x == std::trunc(x)) return false;
      break;
  }
  return TextWithUnit(back, format, u, precision, trimZeros, {}) == text;
}

bool unitValue::NumberReadBack(const std::string& text, TUnitKind u, double& back) const {
  // The number ends where the suffix begins; only EHNone shows none.
  const std::size_t blank = text.find(' ');
  const std::size_t end = blank == std::string::npos ? text.size() : blank;
  if (end == 0 || (blank == std::string::npos) != (u == EHNone)) return false;
  const char first = text[text[0] == '-' ? 1 : 0];
  if (first < '0' || first > '9') return false;
  return ReadsNumberBack(text.data(), text.data() + end, u, back);
}

bool unitValue::TextReadsBack(const std::string& text) const {
  unitValue back(*this);
  std::string message;
  return back.ParseText(text, message);
}

std::string unitValue::ReadableText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const {
  const std::string text = TextWithUnit(x, format, u, precision, trimZeros, {});
  if (TextReadsBack(text)) return text;
  // More digits, then the fewest digits that give the number itself, then
  // that number moved ever further toward zero or away from it: the first
  // text that reads back, inside the domain.
  std::string tried = text;
  std::string found;
  auto reads = [&](const TNumberForm& form) {
    std::string candidate = TextWithUnit(x, format, u, precision, trimZeros, form);
    if (candidate == tried) return false;
    tried = candidate;
    if (!TextReadsBack(candidate)) return false;
    found = std::move(candidate);
    return true;
  };
  // Where the most digits give the same text, so do fewer (the number has
  // no more digits, or the formatting writes no more).
  if (TextWithUnit(x, format, u, precision, trimZeros, {mostExtraDigits, false, 1}) != text) {
    for (int extra = 1; extra <= mostExtraDigits; ++extra) {
      if (reads({extra, false, 1})) return found;
    }
  }
  if (reads({0, true, 1})) return found;
  for (int bits = 0; bits <= mostStepBits; ++bits) {
    const double step = std::ldexp(1.0, bits - 53);
    if (reads({0, true, 1 - step}) || reads({0, true, 1 + step})) return found;
  }
  return text;
}

std::string unitValue::SampleText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const {
  // The reader truncates toward zero to a whole sample: where the kind's
  // digits fall short, one digit more (or as few more as do), and of those
  // texts the one nearest the number: its own, or the first a little
  // farther from zero that lies inside the sample's step. Of a fraction or
  // a percentage of full scale that is the first number of one digit more
  // at or beyond the sample's own: made at once, it is taken where it reads
  // back as the sample.
  const std::string onGrid = SampleGridText(x, u);
  double gridBack = 0;
  if (!onGrid.empty() && NumberReadBack(onGrid, u, gridBack) && gridBack == x) return onGrid;
  for (int extra = 1; extra <= mostExtraDigits; ++extra) {
    for (int part = 0; part < sampleParts; ++part) {
      const double y = x + std::copysign(static_cast<double>(part) / sampleParts, x);
      std::string candidate = TextWithUnit(y, format, u, precision, trimZeros, {extra, false, 1});
      double back = 0;
      if (NumberReadBack(candidate, u, back) && back == x) return candidate;
    }
  }
  return StableText(x, u, format, precision, trimZeros);
}

std::string unitValue::StableText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const {
  std::string text = ReadableText(x, u, format, precision, trimZeros);
  for (int round = 0; round < stableTextRounds; ++round) {
    unitValue back(*this);
    std::string message;
    // A text that reads back as its own number is written again as itself.
    if (!back.ParseText(text, message) || back.unit != u || back.GetValue() == x) break;
    x = back.GetValue();
    std::string again = back.ReadableText(x, u, format, precision, trimZeros);
    if (again == text) break;
    text = std::move(again);
  }
  return text;
}

std::string unitValue::ExactText() const {
  TValueKind format = GHDEmpty;
  if (!FormattingKind(ValueKind, unit, format) || !ReadsBackAsItsUnit(unit)) return std::string();
  const double x = GetValue();
  for (const std::string& candidate :
       {ToText(), TextWithUnit(x, format, unit, DefaultPrecision(ValueKind), true, {0, true, 1})}) {
    unitValue back(*this);
    std::string message;
    if (back.ParseText(candidate, message) && back.GetValue() == x) return candidate;
  }
  return std::string();
}

std::string unitValue::ToTextInUnit(TUnitKind u, bool quote) const {
  switch (ValueKind) {
    case GHDString:
    case GHDFile:
    case GHDDirectory: return quote ? "\"" + text + "\"" : text;
    case GHDEmpty: return "Undefined";
    default: break;
  }
  if (ValueKind <= GHDWaveCount || ValueKind == GHDMemory || ValueKind == GHDWeight) {
    TValueKind format = GHDEmpty;
    if (!FormattingKind(ValueKind, u, format)) return unknownUnitKind;
    return TextWithUnit(GetValue(), format, u, DefaultPrecision(ValueKind), true, {});
  }
  GUI_ASSERT(false);
  return "Oops! Unknown value!";
}

std::string unitValue::ToTextBestUnit() const { return ToTextInUnit(BestUnit(), true); }

std::string unitValue::ToTextBestUnitPlain() const { return ToTextInUnit(BestUnit(), false); }

std::string unitValue::Describe(TUnitKind u) const {
  if (ValueKind == GHDEmpty) return "Undefined";
  std::string valueText;
  const double number = std::trunc(GetValue());
  auto pick = [&](std::initializer_list<std::pair<double, const char*>> choices) {
    for (const auto& [code, name] : choices) {
      if (number == code) return std::string(name);
    }
    return std::string();
  };
  switch (ValueKind) {
    case GHDWaveCount: valueText = ToTextInUnit(u, true) + " samples"; break;
    case GHDBoolean: valueText = pick({{0, "False"}, {1, "True"}}); break;
    case GHDWaveMonoStereo: valueText = pick({{1, "Mono"}, {2, "Stereo"}}); break;
    case GHDWaveBytesPerSample: valueText = pick({{1, "1 Byte per Sample"}, {2, "2 Bytes per Sample"}}); break;
    case GHDWaveSampleFrequency:
      valueText = pick({{5512, "5 kHz"},
                        {11025, "11 kHz"},
                        {22050, "22 kHz"},
                        {44100, "44 kHz"},
                        {88200, "88kHz"},
                        {176128, "176 kHz"}});
      break;
    case GHDMessageKind: valueText = pick({{0, "None"}, {1, "Info"}, {2, "Warning"}, {3, "Error"}}); break;
    case GHDDirection: valueText = pick({{1, "Left"}, {2, "Right"}}); break;
    case GHDValueDistribution:
      valueText = pick({{0, "Linear"}, {1, "Log"}, {2, "Linear Repricoke"}, {3, "Arc Tangens"}});
      break;
    default: valueText = ToTextInUnit(u, true); break;
  }
  return "Type: " + ValueKindName(ValueKind) + "\nValue: " + valueText;
}

std::string unitValue::DescribeBestUnit() const { return Describe(BestUnit()); }

std::string unitValue::ToFixedText(int minDigitsBefore, int minDigitsAfter, int maxDigitsAfter) const {
  return FormatFixed(GetValue(), minDigitsBefore, minDigitsAfter, maxDigitsAfter);
}
