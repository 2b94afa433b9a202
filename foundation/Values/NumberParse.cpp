#include "foundation/Values/NumberParse.h"

#include <cmath>
#include <cstdint>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// Digits from pos as a double; count is the number of digits read.
double ReadDigits(const std::string& text, std::size_t& pos, int& count) {
  double value = 0;
  count = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // Digits past the 300th cannot change a double; they are read and skipped.
    if (count < 300) value = value * 10 + (text[pos] - '0');
    ++count;
    ++pos;
  }
  return value;
}

// The exponent: blanks, "e" or "E", blanks, a sign, blanks, digits. Nothing is
// consumed and the exponent is 0 unless every part is there.
int ReadExponent(const std::string& text, std::size_t& pos) {
  std::size_t p = pos;
  SkipBlanks(text, p);
  if (p >= text.size() || (text[p] != 'e' && text[p] != 'E')) return 0;
  ++p;
  SkipBlanks(text, p);
  if (p >= text.size() || (text[p] != '+' && text[p] != '-')) return 0;
  const int sign = text[p] == '-' ? -1 : 1;
  ++p;
  SkipBlanks(text, p);
  if (p >= text.size() || !IsDigit(text[p])) return 0;
  int exponent = 0;
  while (p < text.size() && IsDigit(text[p])) {
    if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
    ++p;
  }
  pos = p;
  return sign * exponent;
}

struct UnitWord {
  const char* word;
  TUnitKind unit;
};

// Tried in this order; the first word with which the rest begins is taken.
const UnitWord unitWords[] = {
    {"OCTAVE", EHOctave}, {"OUNCHE", EHOunche}, {"NMILE", EHNautMile}, {"KNOTS", EHKnots}, {"POUND", EHPound},
    {"STONE", EHStone},   {"MILE", EHMile},     {"FEET", EHFeet},      {"INCH", EHInch},   {"KM/H", EHKMpH},
    {"MACH", EHMach},     {"POND", EHPond},     {"KHZ", EHKHZ},        {"M/S", EHMpS},     {"MPH", EHMpH},
    {"ONS", EHOns},       {"TON", EHTon},       {"MS", EHMS},          {"HZ", EHHZ},       {"DB", EHDB},
    {"DM", EHDM},         {"CM", EHCM},         {"MM", EHMM},          {"KM", EHKM},       {"KB", EHKBytes},
    {"MB", EHMBytes},     {"GB", EHGBytes},     {"TB", EHTBytes},      {"PB", EHPBytes},   {"EB", EHEBytes},
    {"UG", EHUG},         {"MG", EHMG},         {"KG", EHKG},          {"%", EHPerc},      {"$", EHValue},
    {"S", EHS},           {"B", EHBytes},       {"G", EHG},            {"'", EHAngle},     {"M", EHM},
    {"#", EHPitch},       {"&", EHWavePos},
};

}  // namespace

bool ReadNumber(const std::string& text, std::size_t& pos, double& number, std::string& message) {
  std::size_t p = 0;
  double sign = 1;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
    if (text[p] == '-') sign = -1;
    ++p;
  }
  SkipBlanks(text, p);
  int integerDigits = 0;
  const double integer = ReadDigits(text, p, integerDigits);
  SkipBlanks(text, p);
  double result = 0;
  if (p < text.size() && (text[p] == '.' || text[p] == ',')) {
    ++p;
    int fractionDigits = 0;
    const double fraction = ReadDigits(text, p, fractionDigits);
    if (fractionDigits > 300) fractionDigits = 300;
    const int exponent = ReadExponent(text, p);
    result = sign * (integer * std::pow(10.0, exponent) + fraction * std::pow(10.0, exponent - fractionDigits));
  } else if (p < text.size() && text[p] == '/') {
    ++p;
    int denominatorDigits = 0;
    const double denominator = ReadDigits(text, p, denominatorDigits);
    if (integerDigits == 0) {
      message = "Input has no value before '/'.";
      return false;
    }
    if (denominatorDigits == 0) {
      message = "Input has no value after '/'.";
      return false;
    }
    if (denominator == 0) {
      message = "Broke is invalid.";
      return false;
    }
    result = sign * integer / denominator;
  } else {
    const int exponent = ReadExponent(text, p);
    if (integerDigits == 0) {
      message = "Input has no digits.";
      return false;
    }
    result = sign * integer * std::pow(10.0, exponent);
  }
  if (!std::isfinite(result)) {
    message = "Input is out of range.";
    return false;
  }
  SkipBlanks(text, p);
  number = result;
  pos = p;
  return true;
}

TUnitKind UnitOfWord(const std::string& rest) {
  if (rest.empty()) return EHNone;
  std::string upper = rest;
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  for (const UnitWord& w : unitWords) {
    if (upper.compare(0, std::char_traits<char>::length(w.word), w.word) == 0) return w.unit;
  }
  return EHError;
}

bool ReadNumberAndUnit(const std::string& text, double& number, TUnitKind& unit, std::string& message) {
  std::size_t pos = 0;
  if (!ReadNumber(text, pos, number, message)) return false;
  unit = UnitOfWord(text.substr(pos));
  return true;
}

bool IsNoteText(const std::string& text) {
  if (text.empty()) return false;
  const char ch = text[0];
  return (ch >= 'A' && ch <= 'G') || (ch >= 'a' && ch <= 'g');
}

bool ReadNoteFrequency(const std::string& text, double& frequency, std::string& message) {
  static const int semitonesAboveC[7] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  if (!IsNoteText(text)) {
    message = "Input has no digits.";
    return false;
  }
  const char letter = text[0] >= 'a' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
  int semitones = semitonesAboveC[letter - 'A'];
  std::size_t p = 1;
  if (p < text.size() && text[p] == '#') {
    ++semitones;
    ++p;
  }
  if (p < text.size() && text[p] == '+') ++p;
  int sign = 1;
  if (p < text.size() && text[p] == '-') {
    sign = -1;
    ++p;
  }
  int octave = 4;
  if (p < text.size() && IsDigit(text[p])) {
    int digits = 0;
    while (p < text.size() && IsDigit(text[p])) {
      if (digits < 1000) digits = digits * 10 + (text[p] - '0');
      ++p;
    }
    octave = sign * digits;
  }
  if (octave < -2) {
    message = "The minimum Octave number is -2.";
    return false;
  }
  if (octave > 12) {
    message = "The maximum Octave number is 12.";
    return false;
  }
  frequency = std::pow(2.0, octave + semitones / 12.0 - 5) * 523.26;
  return true;
}

bool ReadIntegerText(const std::string& text, int& number) {
  std::size_t p = 0;
  if (p < text.size() && text[p] == '+') ++p;
  bool negative = false;
  if (p < text.size() && text[p] == '-') {
    negative = true;
    ++p;
  }
  if (p >= text.size() || !IsDigit(text[p])) return false;
  std::int64_t value = 0;
  while (p < text.size() && IsDigit(text[p])) {
    value = value * 10 + (text[p] - '0');
    if (value > 2147483648LL) return false;
    ++p;
  }
  while (p < text.size()) {
    if (!IsBlank(text[p])) return false;
    ++p;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  number = static_cast<int>(value);
  return true;
}
