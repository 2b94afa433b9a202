// The text of a unitValue: formatting kind by kind and unit, unit suffixes,
// reciprocal units, clock times and musical frequency texts.
#include <cmath>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"

namespace {

const char* const unknownUnitKind = "(unknown unitkind)";

bool IsIn(TUnitKind u, TUnitKind first, TUnitKind last) { return u >= first && u <= last; }

bool IsFactorUnit(TUnitKind u) {
  return u == EHNone || u == EHPerc || u == EHDB || u == EHPitch || u == EHOctave || u == EHAngle;
}
bool IsTimeUnit(TUnitKind u) { return u == EHS || u == EHMS || u == EHHZ || u == EHKHZ; }

// The formatting kind of a kind and unit pair; false when the pair is not shown.
bool FormattingKind(TValueKind kind, TUnitKind u, TValueKind& format) {
  format = kind;
  switch (kind) {
    case GHDFactor:
    case GHDBalanceAngle: return IsFactorUnit(u);
    case GHDInteger: return u == EHNone;
    case GHDFysicalLength: return IsIn(u, EHM, EHNautMile);
    case GHDFysicalSpeed: return IsIn(u, EHMpS, EHKnots);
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
    case GHDMemory: return IsIn(u, EHBytes, EHEBytes);
    case GHDWeight: return IsIn(u, EHUG, EHStone);
    default: return false;
  }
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
// as a zero that shows as "0".
std::string WithoutSignOfZero(std::string number) {
  if (!number.empty() && number[0] == '-' && number.find_first_of("123456789") == std::string::npos) {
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

// How often a default text is read back and written again to find the text
// that reads back as itself (the last digit of a long number can drop by one
// in a round; ordinary numbers need no round at all).
constexpr int stableTextRounds = 16;

}  // namespace

std::string unitValue::ToText(int precision, bool trimZeros) const {
  const bool defaultPrecision = precision == -1;
  if (precision == -1) precision = DefaultPrecision(ValueKind);
  TValueKind format = GHDEmpty;
  if (!FormattingKind(ValueKind, unit, format)) return unknownUnitKind;
  std::string text = FormatWithUnit(format, unit, precision, trimZeros);
  if (!defaultPrecision) return text;
  // The default text is the one stored in files: it must read back as a value
  // that gives the same text, so that a document saved, read and saved again
  // keeps its bytes.
  for (int round = 0; round < stableTextRounds; ++round) {
    unitValue back(*this);
    std::string message;
    if (!back.ParseText(text, message) || back.unit != unit) break;
    std::string again = back.FormatWithUnit(format, unit, precision, trimZeros);
    if (again == text) break;
    text = std::move(again);
  }
  return text;
}

std::string unitValue::FormatWithUnit(TValueKind format, TUnitKind u, int p, bool trimZeros) const {
  const double x = GetValue();
  auto sig = [&](double y) { return WithoutSignOfZero(FormatSignificant(y, p, trimZeros)); };
  auto fix = [](double y, int before, int minAfter, int maxAfter) {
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
  if ((u == EHDB || u == EHPitch || u == EHOctave) && !(x > 0)) u = EHNone;
  switch (u) {
    case EHNone:
      if (format == GHDWaveValue) return fix(x / 32767, 1, 0, 4);
      return sig(x);
    case EHPerc:
      if (format == GHDWaveValue) return fix(x * 100 / 32767, 1, 0, 2) + " %";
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
  if (IsIn(u, EHM, EHInch)) return sig(x / UnitFactor(u)) + lengthSuffixes[u - EHM];
  if (IsIn(u, EHMpS, EHKnots)) return sig(x / UnitFactor(u)) + speedSuffixes[u - EHMpS];
  if (IsIn(u, EHBytes, EHEBytes)) return sig(x / UnitFactor(u)) + memorySuffixes[u - EHBytes];
  if (IsIn(u, EHUG, EHStone)) return sig(x / UnitFactor(u)) + weightSuffixes[u - EHUG];
  return unknownUnitKind;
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
    return FormatWithUnit(format, u, DefaultPrecision(ValueKind), true);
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
