#include "foundation/Values/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// The digits from pos; pos is left after them.
std::string_view ReadDigits(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return std::string_view(text).substr(start, pos - start);
}

// The double nearest to the digits of whole followed by those of fraction
// times ten to the power exponent, rounded once, however many digits there
// are and however small the result (so that every text written for a number
// reads back as that number); false when it is too large for a double. A
// result too small for a double is 0.
bool DecimalValue(std::string_view whole, std::string_view fraction, long long exponent, double& value) {
  const std::size_t size = whole.size() + fraction.size();
  auto digit = [&](std::size_t i) { return i < whole.size() ? whole[i] : fraction[i - whole.size()]; };
  std::size_t first = 0;
  while (first < size && digit(first) == '0') ++first;
  if (first == size) {
    value = 0;
    return true;
  }
  std::size_t last = size - 1;
  while (digit(last) == '0') --last;
  exponent += static_cast<long long>(size - 1 - last);
  const std::size_t count = last + 1 - first;
  // The place of the leading digit decides the far ranges without a conversion.
  const long long leading = exponent + static_cast<long long>(count) - 1;
  if (leading > 400) return false;
  if (leading < -400) {
    value = 0;
    return true;
  }
  if (count <= 15 && exponent >= -22 && exponent <= 22) {
    // The digits and the power of ten are both doubles as they are: one
    // multiplication or division rounds their exact product once.
    std::int64_t significant = 0;
    for (std::size_t i = first; i <= last; ++i) significant = significant * 10 + (digit(i) - '0');
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double m = static_cast<double>(significant);
    value = exponent >= 0 ? m * powers[exponent] : m / powers[-exponent];
    return true;
  }
  std::string scientific;
  scientific.reserve(count + 8);
  for (std::size_t i = first; i <= last; ++i) scientific += digit(i);
  scientific += 'e';
  scientific += std::to_string(exponent);
  double result = 0;
  const auto [end, ec] = std::from_chars(scientific.data(), scientific.data() + scientific.size(), result);
  if (ec == std::errc::result_out_of_range) {
    if (leading > 0) return false;
    result = 0;
  }
  value = result;
  return true;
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
constexpr UnitWord unitWords[] = {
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

// The words by their first character, each character's in the order above:
// only those can begin the rest.
struct TWordsByFirst {
  static constexpr std::size_t count = sizeof unitWords / sizeof unitWords[0];
  std::uint8_t from[257] = {};  // the words of character c stand at [from[c], from[c + 1])
  std::uint8_t words[count] = {};
  constexpr TWordsByFirst() {
    for (std::size_t w = 0; w < count; ++w) ++from[static_cast<unsigned char>(unitWords[w].word[0]) + 1];
    for (int c = 0; c < 256; ++c) from[c + 1] += from[c];
    std::uint8_t next[256] = {};
    for (int c = 0; c < 256; ++c) next[c] = from[c];
    for (std::size_t w = 0; w < count; ++w)
      words[next[static_cast<unsigned char>(unitWords[w].word[0])]++] = static_cast<std::uint8_t>(w);
  }
};
constexpr TWordsByFirst wordsByFirst;

}  // namespace

bool ReadNumber(const std::string& text, std::size_t& pos, double& number, std::string& message) {
  std::size_t p = 0;
  double sign = 1;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
    if (text[p] == '-') sign = -1;
    ++p;
  }
  SkipBlanks(text, p);
  const std::string_view integer = ReadDigits(text, p);
  SkipBlanks(text, p);
  double magnitude = 0;
  bool inRange = true;
  if (p < text.size() && (text[p] == '.' || text[p] == ',')) {
    ++p;
    const std::string_view fraction = ReadDigits(text, p);
    const int exponent = ReadExponent(text, p);
    // integer * 10^E + fraction * 10^(E - fraction digits), as one decimal number.
    inRange = DecimalValue(integer, fraction, exponent - static_cast<long long>(fraction.size()), magnitude);
  } else if (p < text.size() && text[p] == '/') {
    ++p;
    const std::string_view denominatorDigits = ReadDigits(text, p);
    if (integer.empty()) {
      message = "Input has no value before '/'.";
      return false;
    }
    if (denominatorDigits.empty()) {
      message = "Input has no value after '/'.";
      return false;
    }
    double numerator = 0;
    double denominator = 0;
    inRange = DecimalValue(integer, {}, 0, numerator) && DecimalValue(denominatorDigits, {}, 0, denominator);
    if (inRange && denominator == 0) {
      message = "Broke is invalid.";
      return false;
    }
    if (inRange) magnitude = numerator / denominator;
  } else {
    const int exponent = ReadExponent(text, p);
    if (integer.empty()) {
      message = "Input has no digits.";
      return false;
    }
    inRange = DecimalValue(integer, {}, exponent, magnitude);
  }
  const double result = sign * magnitude;
  if (!inRange || !std::isfinite(result)) {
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
  // The rest in upper case, compared as far as each word goes.
  const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  const auto first = static_cast<unsigned char>(upper(rest[0]));
  for (std::size_t k = wordsByFirst.from[first]; k < wordsByFirst.from[first + 1]; ++k) {
    const UnitWord& w = unitWords[wordsByFirst.words[k]];
    std::size_t i = 1;
    while (w.word[i] != '\0' && i < rest.size() && upper(rest[i]) == w.word[i]) ++i;
    if (w.word[i] == '\0') return w.unit;
  }
  return EHError;
}

bool ReadNumberAndUnit(const std::string& text, double& number, TUnitKind& unit, std::string& message) {
  std::size_t pos = 0;
  if (!ReadNumber(text, pos, number, message)) return false;
  unit = pos == text.size() ? EHNone : UnitOfWord(text.substr(pos));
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
