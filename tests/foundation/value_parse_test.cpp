/*
 * Pins down how typed text becomes a number with a unit, first through the grammar functions and
 * then through unitValue, which adds the kind, the domain and the field name. Tables drive most
 * tests: a row holds a text and the expected outcome, and a loop reports the text of a row that
 * fails. The grammar tests settle which characters are accepted and how decimals round, and the
 * unitValue tests build on this with conversion, range messages and the rule that a failed read
 * leaves the old value. The last test closes the circle by writing values as text and reading them
 * back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/Values/NumberParse.h"
#include "foundation/Values/ValuesAlg.h"
#include "tests/support/recording_sink.h"

// The sign comes first, blanks may follow it, and comma and point both work as the decimal mark.
// The unit is whatever stands after the number, so a malformed tail such as "1e" is still a
// successful read, with EHError as its unit. Failure is kept for a missing number, a bad fraction
// or an overflow.
TEST(NumberGrammar, Cases) {
  struct Case {
    const char* text;
    bool ok;
    double number;      // when ok
    TUnitKind unit;     // when ok
    const char* message;  // when not ok
  };
  const Case cases[] = {
      {"42", true, 42, EHNone, ""},
      {"-42", true, -42, EHNone, ""},
      {"+42", true, 42, EHNone, ""},
      {"- 42", true, -42, EHNone, ""},
      {" 42", true, 42, EHNone, ""},
      {" -42", false, 0, EHNone, "Input has no digits."},  // no blank before the sign
      {"1,5", true, 1.5, EHNone, ""},
      {"1.5", true, 1.5, EHNone, ""},
      {"1 .5", true, 1.5, EHNone, ""},
      {".5", true, 0.5, EHNone, ""},
      {".", true, 0, EHNone, ""},
      {"3.", true, 3, EHNone, ""},
      {"2.5e-1", true, 0.25, EHNone, ""},
      {"2.5 E +2", true, 250, EHNone, ""},
      {"1e+3", true, 1000, EHNone, ""},
      {"1e3", true, 1, EHError, ""},  // an exponent needs its sign: "E3" is the unit text
      {"1e", true, 1, EHError, ""},
      {"1/4", true, 0.25, EHNone, ""},
      {"-3/4 s", true, -0.75, EHS, ""},
      {"/4", false, 0, EHNone, "Input has no value before '/'."},
      {"1/", false, 0, EHNone, "Input has no value after '/'."},
      {"1/0", false, 0, EHNone, "Broke is invalid."},
      {"", false, 0, EHNone, "Input has no digits."},
      {"abc", false, 0, EHNone, "Input has no digits."},
      {"e+3", false, 0, EHNone, "Input has no digits."},
      {"1e+999", false, 0, EHNone, "Input is out of range."},
      {"0.000000000000000000000000000001", true, 1e-30, EHNone, ""},
      {"5 kg", true, 5, EHKG, ""},
      {"5kg", true, 5, EHKG, ""},
      {"5 kgs and more", true, 5, EHKG, ""},  // anything after the word is ignored
      {"5 xyz", true, 5, EHError, ""},
  };
  for (const Case& c : cases) {
    // Neither -99 nor EHNote is expected by a row, so a reader that returns true without writing
    // its outputs fails the comparisons below.
    double number = -99;
    TUnitKind unit = EHNote;
    std::string message;
    const bool ok = ReadNumberAndUnit(c.text, number, unit, message);
    // The quotes make blanks and the empty text visible in a failure report.
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    // Number and unit are compared when success was both expected and reported. If a text fails
    // unexpectedly, the other branch compares its message with the row's empty one, which prints
    // the reader's reason.
    if (ok && c.ok) {
      // This comparison allows a few units in the last place. Exact rounding is demanded by the
      // next test, which uses EXPECT_EQ.
      EXPECT_DOUBLE_EQ(number, c.number) << c.text;
      EXPECT_EQ(unit, c.unit) << c.text;
    } else if (!ok) {
      EXPECT_EQ(message, c.message) << c.text;
    }
  }
}

// However many digits and however small or large: the double nearest to the
// decimal number, rounded once.
TEST(NumberGrammar, DecimalTextsReadAsTheNearestDouble) {
  // The text is a std::string here, not a pointer, because some rows are built by repeating zeros
  // and must own the result.
  struct Case {
    std::string text;
    bool ok;
    double number;
  };
  // Both ends of the double range are covered. A "0." with 319 zeros and a 1 is 1e-320, a
  // subnormal that must not collapse to 0. Too small a number is accepted as 0, while too large a
  // one fails. Length alone is no overflow: 500 leading zeros before ".5" still give 0.5, and
  // 1e300 written out over 1e299 written out gives 10.
  const Case cases[] = {
      {"0.3", true, 0.3},
      {"0.1", true, 0.1},
      {"123456789012345678901234567890", true, 123456789012345678901234567890.0},
      {"9.99988867182683E-321", true, 1e-320},
      {"8.98211344139386E-321", true, 8.98211344139386e-321},
      {"4.94065645841247E-324", true, 4.94065645841247e-324},
      {"2.4703282292062328e-324", true, 4.94065645841247e-324},  // just above half the smallest
      {"2.4703282292062327e-324", true, 0},
      {"0." + std::string(319, '0') + "1", true, 1e-320},
      {"1" + std::string(300, '0'), true, 1e300},
      {"1" + std::string(300, '0') + "/1" + std::string(299, '0'), true, 10},
      {"1.7976931348623157E+308", true, 1.7976931348623157e308},
      {"1.7976931348623159e+308", false, 0},
      {"1" + std::string(309, '0'), false, 0},
      {"1e-400", true, 0},
      {std::string(500, '0') + ".5", true, 0.5},
  };
  for (const Case& c : cases) {
    double number = -99;
    TUnitKind unit = EHNote;
    std::string message;
    // The texts run to hundreds of digits, so the report shows their first 40 characters.
    EXPECT_EQ(ReadNumberAndUnit(c.text, number, unit, message), c.ok) << c.text.substr(0, 40);
    if (c.ok) EXPECT_EQ(number, c.number) << c.text.substr(0, 40);
    if (!c.ok) EXPECT_EQ(message, "Input is out of range.") << c.text.substr(0, 40);
  }
  // Starting from 1 proves that the zero checked below was written by the reader.
  double number = 1;
  TUnitKind unit = EHNote;
  std::string message;
  ASSERT_TRUE(ReadNumberAndUnit("-1e-400", number, unit, message));
  // A negative number that underflows keeps its sign. Because -0.0 == 0 holds, the sign bit has to
  // be tested separately.
  EXPECT_TRUE(number == 0 && std::signbit(number));
}

// Numbers of few digits, most of what files hold, are read by a shorter
// road: at the edges of that road and on numbers drawn at random, every
// text reads as the double that the library's conversion gives.
TEST(NumberGrammar, ShortDecimalsReadAsTheLibraryReadsThem) {
  // The reference is std::from_chars, which does not depend on the locale. It would leave x at 0
  // for a number out of range, but the texts below stay far inside the range of a double.
  auto library = [](const std::string& text) {
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
  };
  // These texts sit around the limits of exact double arithmetic: whole numbers are exact up to
  // 2^53 = 9007199254740992, which has 16 digits, and powers of ten are exact up to 1e22. On
  // either side of these limits the nearest double must still come out.
  std::vector<std::string> texts = {
      "999999999999999",     "9999999999999999",         "1234567890123456", "0.000000000000000000001",
      "1e+22",               "1e+23",                    "123456789012345e+22", "123456789012345e-22",
      "123456789012345e-23", "0.1e-21",                  "1.5e+22",          "8.5e-23",
      "0.30000000000000004", "100000000000000000000000", "0.000",            "7.0000"};
  // The seed is fixed and the standard defines this generator's output, so a failing text turns up
  // again in the next run. Taking remainders avoids the distribution classes, whose results may
  // differ between libraries.
  std::mt19937_64 random(101);
  for (int i = 0; i < 20000; ++i) {
    // One to 17 digits, so the drawn numbers fall on both sides of the 15 digits that a double can
    // always hold.
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // The position runs from 0 to the length. For "123", 0 gives ".123", 2 gives "12.3" and 3
    // means no point at all, so a drawn text never ends in a bare point.
    const std::size_t point = random() % (text.size() + 1);
    if (point < text.size()) text.insert(point, ".");
    if (random() % 2) {
      // The exponent runs from -30 to 30 and is written with its sign, even as "e+0". Without the
      // sign the grammar would end the number before the "e" and take the rest as a unit.
      const int exponent = static_cast<int>(random() % 61) - 30;
      text += (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double number = -99;
    TUnitKind unit = EHNote;
    std::string message;
    ASSERT_TRUE(ReadNumberAndUnit(text, number, unit, message)) << text;
    // The comparison is exact: a difference in the last bit is a failure.
    EXPECT_EQ(number, library(text)) << text;
  }
}

// Many unit words begin with another one: "mile", "mm", "ms", "mph" and "m/s" all start with "m".
// The longer word has to win, or "5 mm" would read as metres with a tail. What follows a
// recognised word is ignored, so "sec" gives EHS and "min" gives EHM, the unit of "m". "ounces"
// begins with no known word and gives EHError, whereas an empty rest gives EHNone.
TEST(NumberGrammar, UnitWordsInOrder) {
  struct Case {
    const char* rest;
    TUnitKind unit;
  };
  const Case cases[] = {
      {"", EHNone},           {"octave", EHOctave}, {"ounche", EHOunche}, {"nmile", EHNautMile},
      {"knots", EHKnots},     {"pound", EHPound},   {"stone", EHStone},   {"mile", EHMile},
      {"feet", EHFeet},       {"inch", EHInch},     {"km/h", EHKMpH},     {"Mach", EHMach},
      {"pond", EHPond},       {"kHz", EHKHZ},       {"m/s", EHMpS},       {"mph", EHMpH},
      {"ons", EHOns},         {"ton", EHTon},       {"ms", EHMS},         {"Hz", EHHZ},
      {"dB", EHDB},           {"dm", EHDM},         {"cm", EHCM},         {"mm", EHMM},
      {"km", EHKM},           {"Kb", EHKBytes},     {"Mb", EHMBytes},     {"Gb", EHGBytes},
      {"Tb", EHTBytes},       {"Pb", EHPBytes},     {"Eb", EHEBytes},     {"ug", EHUG},
      {"mg", EHMG},           {"kg", EHKG},         {"%", EHPerc},        {"$", EHValue},
      {"s", EHS},             {"b", EHBytes},       {"g", EHG},           {"'", EHAngle},
      {"m", EHM},             {"#", EHPitch},       {"&", EHWavePos},     {"sec", EHS},
      {"min", EHM},           {"ounces", EHError},    {"x", EHError},       {"*", EHError},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitOfWord(c.rest), c.unit) << c.rest;
}

// Whole numbers follow stricter rules than ReadNumberAndUnit: a leading blank is refused, and so
// is anything but blanks after the digits. A plus may stand before a minus, but not the other way
// round.
TEST(NumberGrammar, Integers) {
  int n = 0;
  EXPECT_TRUE(ReadIntegerText("42", n));
  EXPECT_EQ(n, 42);
  EXPECT_TRUE(ReadIntegerText("+-42  ", n));
  EXPECT_EQ(n, -42);
  // The lowest 32-bit value must be read with its sign in mind, because 2147483648 without the
  // minus does not fit an int and is refused below.
  EXPECT_TRUE(ReadIntegerText("-2147483648", n));
  EXPECT_EQ(n, INT32_MIN);
  // The last two texts overflow in different ways: 2147483648 is one above the int range, and the
  // 20 nines do not fit 64 bits either.
  for (const char* bad : {" 42", "4.2", "", "-+42", "42x", "+", "2147483648", "99999999999999999999"}) {
    EXPECT_FALSE(ReadIntegerText(bad, n)) << bad;
  }
}

namespace {

// What one read leaves behind. After a failure, value and unit are those the fresh unitValue
// started with, so they say nothing about the text.
struct Outcome {
  bool ok;
  double value;
  TUnitKind unit;
  std::string error;
};

// Reads the text into a new unitValue, so no row can influence the next. The field name is fixed
// to "F", which is why the expected errors begin with "In F: ".
Outcome Parse(TValueKind kind, const std::string& text, TValueDomain domain = VDAllValues) {
  unitValue v(kind, domain);
  std::string error;
  const bool ok = v.FromText(text, "F", error);
  return {ok, v.GetValue(), v.GetUnit(), error};
}

}  // namespace

TEST(ValueParse, AcceptedTexts) {
  struct Case {
    TValueKind kind;
    const char* text;
    double value;
    TUnitKind unit;
  };
  // Notes are reckoned from C5 = 523.26 Hz as 2^(octave + semitone/12 - 5) * 523.26. A is semitone
  // 9, so A4 is 2^(-0.25) * 523.26, about 440.007 Hz. A note typed without an octave is expected
  // to be in octave 4.
  const double a4 = std::pow(2.0, 4 + 9 / 12.0 - 5) * 523.26;
  // The same unit can convert differently by kind: 90 degrees is 90/360 = 0.25 as a factor, but
  // -45 degrees is -45/90 = -0.5 as a balance. Lengths, times and frequencies convert into each
  // other at 343 m/s, so "2 s" is 686 m and "343 m" is 1 s. Wave values are cut to whole samples:
  // 0.5 * 32767 = 16383.5 gives 16383. A negative phase in a wave count wraps round, so -90
  // degrees becomes 270/360 = 0.75.
  const Case cases[] = {
      {GHDFactor, "50 %", 0.5, EHPerc},
      {GHDFactor, "-6.0206 dB", std::pow(10.0, -6.0206 / 20), EHDB},
      {GHDFactor, "12 #", 2, EHPitch},
      {GHDFactor, "-1 octave", 0.5, EHOctave},
      {GHDFactor, "90 '", 0.25, EHAngle},
      {GHDFactor, "1/4", 0.25, EHNone},
      {GHDFactor, "1,5", 1.5, EHNone},
      {GHDFactor, "2.5e-1", 0.25, EHNone},
      {GHDBalanceAngle, "-45 '", -0.5, EHAngle},
      {GHDBalanceAngle, "25 %", 0.25, EHPerc},
      {GHDInteger, "42", 42, EHNone},
      {GHDInteger, "+-42", -42, EHNone},
      {GHDFysicalLength, "2.5 km", 2500, EHKM},
      {GHDFysicalLength, "2 feet", 0.6096, EHM},
      {GHDFysicalLength, "2 s", 686, EHM},
      {GHDFysicalLength, "2 ms", 0.686, EHM},
      {GHDFysicalLength, "343 Hz", 1, EHM},
      {GHDFysicalLength, "0.343 kHz", 1, EHM},
      {GHDFysicalSpeed, "2 mach", 686, EHMach},
      {GHDFysicalSpeed, "10 knots", 5.41, EHKnots},
      {GHDFysicalSpeed, "36 km/h", 36 * 0.27778, EHKMpH},
      {GHDTime, "440 Hz", 1.0 / 440, EHHZ},
      {GHDTime, "2 kHz", 0.0005, EHKHZ},
      {GHDTime, "1500 ms", 1.5, EHMS},
      {GHDTime, "343 m", 1, EHS},
      {GHDTime, "A", 1 / a4, EHS},
      {GHDFrequency, "C5", 523.26, EHHZ},
      {GHDFrequency, "f#4", std::pow(2.0, 6 / 12.0 - 1) * 523.26, EHHZ},
      {GHDFrequency, "c-2", std::pow(2.0, -7.0) * 523.26, EHHZ},
      {GHDFrequency, "G+12", std::pow(2.0, 7 + 7 / 12.0) * 523.26, EHHZ},
      {GHDFrequency, "0.5 s", 2, EHS},
      {GHDFrequency, "2 ms", 500, EHMS},
      {GHDFrequency, "2 kHz", 2000, EHKHZ},
      {GHDFrequency, "343 m", 1, EHHZ},
      {GHDWaveValue, "0.5", 16383, EHNone},
      {GHDWaveValue, "100 %", 32767, EHPerc},
      {GHDWaveValue, "-100 %", -32767, EHPerc},
      {GHDWaveValue, "-32768 $", -32768, EHValue},
      {GHDWaveCount, "0.5", 0.5, EHNone},
      {GHDWaveCount, "2 s", 2, EHS},
      {GHDWaveCount, "1234 &", 1234, EHWavePos},
      {GHDWaveCount, "25 %", 0.25, EHPerc},
      {GHDWaveCount, "250 ms", 0.25, EHMS},
      {GHDWaveCount, "4 Hz", 0.25, EHHZ},
      {GHDWaveCount, "2 kHz", 0.0005, EHKHZ},
      {GHDWaveCount, "343 m", 1, EHS},
      {GHDWaveCount, "-90 '", 0.75, EHAngle},
      {GHDWaveCount, "-1e-300 '", 0, EHAngle},  // rounds to a whole turn: the start of it
      {GHDWaveCount, "A", 1 / a4, EHS},
      {GHDMemory, "1.5 Kb", 1536, EHKBytes},
      {GHDMemory, "2 Eb", 2 * 1152921504606846976.0, EHEBytes},
      {GHDWeight, "2 stone", 12700, EHStone},
      {GHDWeight, "500 ug", 0.0005, EHUG},
  };
  for (const Case& c : cases) {
    const Outcome o = Parse(c.kind, c.text);
    EXPECT_TRUE(o.ok) << c.text << ": " << o.error;
    // The tolerance is relative, so a row that expects 0 gets a tolerance of 0 and must match
    // exactly.
    EXPECT_NEAR(o.value, c.value, std::fabs(c.value) * 1e-12) << c.text;
    EXPECT_EQ(o.unit, c.unit) << c.text;
  }
}

// Messages are compared in full, so rewording one means changing its row here. Two unit errors are
// kept apart: a word that is no unit at all, and a known unit that this kind does not take.
TEST(ValueParse, Messages) {
  struct Case {
    TValueKind kind;
    const char* text;
    TValueDomain domain;
    const char* message;
  };
  const char* timeUnits = "'s', 'ms', 'Hz', 'kHz', 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile', 'feet' or 'inch'.";
  // This string has to outlive the table, because one row keeps a pointer to its characters.
  const std::string timeWrong = std::string("Wrong unit used, use: ") + timeUnits;
  const std::string timeUnknown = std::string("This unit does not exist, use: ") + timeUnits;
  // The wording of a limit follows the unit typed. At the upper bound of 1, "100 %" is answered in
  // percent, "360 '" in degrees and "6 dB", a factor of about 1.995, with a plain number. Some
  // kinds also have limits of their own that hold under VDAllValues: a balance stays within -1 to
  // 1, and a wave count in degrees stays below 360.
  const Case cases[] = {
      {GHDFactor, "1e3", VDAllValues, "This unit does not exist, use: '%' or no unit."},
      {GHDFactor, "1 kg", VDAllValues, "Wrong unit used, use: '%' or no unit."},
      {GHDFactor, "0", VDPositiveNotZero, "Value must be positive and more than 0."},
      {GHDFactor, "0", VDNotZero, "Value must be not 0."},
      {GHDFactor, "1", VDNegative, "Value must be negative."},
      {GHDFactor, "-1", VDPositive, "Value must be positive."},
      {GHDFactor, "0", VDNegativeNotZero, "Value must be negative and less than 0."},
      {GHDFactor, "-1", VDZeroInclOneIncl, "Value must be positive."},
      {GHDFactor, "2", VDZeroInclOneIncl, "Value must be no more than 1."},
      {GHDFactor, "0", VDZeroExclOneExcl, "Value must be positive and more than 0."},
      {GHDFactor, "1", VDZeroExclOneExcl, "Value must be less than 1."},
      {GHDFactor, "-1", VDZeroInclOneExcl, "Value must be positive."},
      {GHDFactor, "100 %", VDZeroInclOneExcl, "Value is too high. (maximum: less than 1 or 100 %)"},
      {GHDFactor, "360 '", VDZeroInclOneExcl, "Fase is too high. (maximum: less than 360' )"},
      {GHDFactor, "6 dB", VDZeroInclOneExcl, "Value must be less than 1."},
      {GHDFactor, "1", VDOneMore, "Value must be more than 1."},
      {GHDFactor, "-2", VDNegOneInclPosOneIncl, "Value is too low. (minimum: -1 or -100 %)"},
      {GHDFactor, "200 %", VDNegOneInclPosOneIncl, "Value is too high. (maximum: less than 1 or 100 %)"},
      {GHDFactor, "-400 '", VDNegOneInclPosOneIncl, "Fase is too low. (minimum: -360' )"},
      {GHDFactor, "400 '", VDNegOneInclPosOneIncl, "Fase is too high. (maximum: less than 360' )"},
      {GHDFactor, "1/0", VDAllValues, "Broke is invalid."},
      {GHDBalanceAngle, "-91 '", VDNegOneInclPosOneIncl, "Balance Angle is too low. (minimum: -90' )"},
      {GHDBalanceAngle, "91 '", VDNegOneInclPosOneIncl, "Balance Angle is too high. (maximum: 90' )"},
      {GHDBalanceAngle, "2", VDNegOneInclPosOneIncl, "Value is too high. (maximum: less than 1 or 100 %)"},
      {GHDBalanceAngle, "-2", VDAllValues, "Balance Factor is too low. (minimum: -1 or -100 %)"},
      {GHDBalanceAngle, "150 %", VDAllValues, "Balance Factor is too high. (maximum: 1 or 100 %)"},
      {GHDBalanceAngle, "1 x", VDAllValues, "This unit does not exist, use: '%', ' ' ' or no unit."},
      {GHDBalanceAngle, "1 s", VDAllValues, "Wrong unit used, use: '%', ' ' ' or no unit."},
      {GHDInteger, " 42", VDAllValues, "Invalid value: \" 42\"."},
      {GHDInteger, "4.2", VDAllValues, "Invalid value: \"4.2\"."},
      {GHDInteger, "", VDAllValues, "Invalid value: \"\"."},
      {GHDInteger, "0", VDPositiveNotZero, "Value must be positive and more than 0."},
      {GHDFysicalLength, "1 x", VDAllValues,
       "This unit does not exist, use: 'm', 'dm', 'cm', 'mm', 'km', 'mile' or 'nmile'."},
      {GHDFysicalLength, "1 kg", VDAllValues,
       "Wrong unit used, use: 'm', 'dm', 'cm', 'mm', 'km', 'mile' or 'nmile'."},
      {GHDFysicalLength, "0 Hz", VDAllValues, "You cannot use 0 with 'Hz'."},
      {GHDFysicalSpeed, "1 x", VDAllValues,
       "This unit does not exist, use: 'm/s', 'km/h', 'mph', 'mach' or 'knots'."},
      {GHDFysicalSpeed, "1 m", VDAllValues, "Wrong unit used, use: 'm/s', 'km/h', 'mph', 'mach' or 'knots'."},
      {GHDTime, "0 Hz", VDAllValues, "You cannot use 0 with 'Hz'."},
      {GHDTime, "0 kHz", VDAllValues, "You cannot use 0 with 'kHz'."},
      {GHDTime, "-1 s", VDPositive, "Value must be positive."},
      {GHDTime, "A-3", VDAllValues, "The minimum Octave number is -2."},
      {GHDTime, "B13", VDAllValues, "The maximum Octave number is 12."},
      {GHDFrequency, "0 s", VDAllValues, "You cannot use 0 with 's'."},
      {GHDFrequency, "0 ms", VDAllValues, "You cannot use 0 with 'ms'."},
      {GHDFrequency, "0 m", VDAllValues, "You cannot use 0 with 'm'."},
      {GHDFrequency, "H", VDAllValues, "Input has no digits."},
      {GHDFrequency, "1 %", VDAllValues, timeWrong.c_str()},
      {GHDWaveValue, "1.5", VDAllValues, "Wave Value is too high. (maximum: 1)"},
      {GHDWaveValue, "-1.5", VDAllValues, "Wave Value is too low. (minimum: -1)"},
      {GHDWaveValue, "101 %", VDAllValues, "Wave Value is too high. (maximum: 100 %)"},
      {GHDWaveValue, "-101 %", VDAllValues, "Wave Value is too low. (minimum: -100 %)"},
      {GHDWaveValue, "32768 $", VDAllValues, "Wave Value is too high. (maximum: 32767 $)"},
      {GHDWaveValue, "-32769 $", VDAllValues, "Wave Value is too low. (minimum: -32768 $)"},
      {GHDWaveValue, "1 x", VDAllValues, "This unit does not exist, use: '%', '$' or no unit."},
      {GHDWaveValue, "1 s", VDAllValues, "Wrong unit used, use: '%', '$' or no unit."},
      {GHDWaveValue, "-1 $", VDPositive, "Value must be positive."},
      {GHDWaveCount, "0 Hz", VDAllValues, "You cannot use 0 with 'Hz'."},
      {GHDWaveCount, "0 kHz", VDAllValues, "You cannot use 0 with 'kHz'."},
      {GHDWaveCount, "-361 '", VDAllValues, "Fase is too low. (minimum: -360' )"},
      {GHDWaveCount, "360 '", VDAllValues, "Fase is too high. (maximum: less than 360' )"},
      {GHDWaveCount, "1 x", VDAllValues, "This unit does not exist, use: 's', 'ms', 'Hz', 'kHz'."},
      {GHDWaveCount, "1 kg", VDAllValues, "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz'."},
      {GHDMemory, "1 x", VDAllValues,
       "This unit does not exist, use: 'b', 'Kb', 'Mb', 'Gb', 'Tb' , 'Pb' or 'Eb'."},
      {GHDMemory, "1 kg", VDAllValues, "Wrong unit used, use: 'b', 'Kb', 'Mb', 'Gb', 'Tb' , 'Pb' or 'Eb'."},
      {GHDWeight, "1 x", VDAllValues,
       "This unit does not exist, use: 'ug', 'mg', 'g', 'ons', 'pond', 'kg', 'ton', 'ounche', 'pound' or 'stone'."},
      {GHDWeight, "1 b", VDAllValues,
       "Wrong unit used, use: 'ug', 'mg', 'g', 'ons', 'pond', 'kg', 'ton', 'ounche', 'pound' or 'stone'."},
  };
  for (const Case& c : cases) {
    const Outcome o = Parse(c.kind, c.text, c.domain);
    EXPECT_FALSE(o.ok) << c.text;
    // The kind is printed as well because texts such as "1 x" and "0 Hz" occur under several
    // kinds.
    EXPECT_EQ(o.error, std::string("In F: ") + c.message) << int(c.kind) << " " << c.text;
  }
  // Time and frequency share one list of units. The table tests it for frequency, these two lines
  // for time.
  EXPECT_EQ(Parse(GHDTime, "5 kg").error, "In F: " + timeWrong);
  EXPECT_EQ(Parse(GHDTime, "5 xyz").error, "In F: " + timeUnknown);
}

// A note is checked against the domain as the number it stands for.
TEST(ValueParse, NotesMeetTheDomainAndFailureLeavesTheValue) {
  // The starting value 2.0 lies outside the negative domain, and the constructor keeps it all the
  // same. The note A stands for a period of about 0.00227 s, which is positive and therefore
  // refused.
  unitValue time(GHDTime, 2.0, EHMS, VDNegative);
  std::string error;
  EXPECT_FALSE(time.FromText("A", "Period", error));
  EXPECT_EQ(error, "In Period: Value must be negative.");
  EXPECT_EQ(time.GetValue(), 2.0);
  EXPECT_EQ(time.GetUnit(), EHMS);
  // c-2 is 523.26 / 128, about 4.09 Hz, which is above 1. The words after the note do not stop it
  // from being read, so the error concerns the domain and not the text.
  unitValue frequency(GHDFrequency, 2.0, EHKHZ, VDZeroInclOneIncl);
  EXPECT_FALSE(frequency.FromText("c-2 and more", "Pitch", error));
  EXPECT_EQ(error, "In Pitch: Value must be no more than 1.");
  // The same object now accepts a note, and its unit changes from EHMS to EHS, since a note read
  // as a time is given in seconds.
  time.SetDomain(VDPositiveNotZero);
  ASSERT_TRUE(time.FromText("a4", "Period", error));
  EXPECT_EQ(time.GetUnit(), EHS);
  EXPECT_GT(time.GetValue(), 0);

  // "-50 %" is a well-formed factor, so this read fails at the domain check, after number and unit
  // are known. Neither may reach the object: it keeps 0.3 and has not taken on the percent unit.
  unitValue factor(GHDFactor, 0.3, EHNone, VDPositive);
  EXPECT_FALSE(factor.FromText("-50 %", "Gain", error));
  EXPECT_EQ(error, "In Gain: Value must be positive.");
  EXPECT_EQ(factor.GetValue(), 0.3);
  EXPECT_EQ(factor.GetUnit(), EHNone);
}

// For these kinds FromText reports success without reading anything, so a true result does not
// mean that the text was meaningful.
TEST(ValueParse, KindsWithoutParserTakeAnyText) {
  for (TValueKind kind : {GHDBoolean, GHDWaveMonoStereo, GHDWave, GHDString, GHDFile, GHDDirection, GHDEmpty}) {
    unitValue v(GHDAny, kind, 1.0, EHNone, VDAllValues);
    // The marker text shows that a successful call does not even clear the error string.
    std::string error = "untouched";
    EXPECT_TRUE(v.FromText("nonsense", "F", error));
    EXPECT_EQ(v.GetValue(), 1.0);
    EXPECT_EQ(error, "untouched");
  }
}

TEST(ValueParse, WithMessageAndWithError) {
  RecordingSink sink;
  unitValue a(GHDTime), b(GHDTime);
  bool ok = true;
  // The flag is both input and output: a failure sets it to false, and a call that finds it false
  // does nothing. Several fields can thus be read in a row with just the first error reported,
  // which is why the call for "Other" adds no second message.
  a.FromTextWithMessage(ok, "0 Hz", "Length");
  b.FromTextWithMessage(ok, "0 Hz", "Other");
  EXPECT_FALSE(ok);
  // This must stop the test on failure, because the next lines index the first message.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "In Length: You cannot use 0 with 'Hz'.");
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");

  // A successful read does not raise a flag that is already false, since it would not be read at
  // all, so the caller sets it to true before a new series.
  ok = true;
  a.FromTextWithMessage(ok, "2 s", "Length");
  EXPECT_TRUE(ok);
  EXPECT_EQ(a.GetValue(), 2);

  ok = true;
  std::string error;
  // This variant hands the error to the caller's string. The message count at the end is still 1,
  // so nothing went to the sink.
  b.FromTextWithError(ok, "x", "Other", error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "In Other: Input has no digits.");
  error.clear();
  b.FromTextWithError(ok, "1 s", "Other", error);  // ok is false: nothing is read
  // Both earlier reads into b failed or were skipped, so it still holds its initial 0.
  EXPECT_EQ(b.GetValue(), 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(sink.messages().size(), 1u);
}

// Every admitted unit of every numeric kind: the text reads back as the same
// value in the same unit.
TEST(ValueRoundTrip, EveryKindInEveryAdmittedUnit) {
  struct Kind {
    TValueKind kind;
    double value;
    std::vector<TUnitKind> units;
  };
  // Feet are missing from the lengths because the reader turns them into metres, so that unit
  // would not come back. The wave count has a second row because EHWavePos counts positions, for
  // which 0.375 would be no fitting value. The clock row is 3725.5 s = 1 h, 2 min and 5.5 s.
  const Kind kinds[] = {
      {GHDFactor, 0.37, {EHNone, EHPerc, EHDB, EHPitch, EHOctave, EHAngle}},
      {GHDBalanceAngle, -0.37, {EHNone, EHPerc, EHAngle}},
      {GHDInteger, -1234, {EHNone}},
      {GHDFysicalLength, 1234.5, {EHM, EHDM, EHCM, EHMM, EHKM, EHMile, EHNautMile}},
      {GHDFysicalSpeed, 12.5, {EHMpS, EHKMpH, EHMpH, EHMach, EHKnots}},
      {GHDTime, 0.125, {EHS, EHMS, EHHZ, EHKHZ}},
      {GHDTime, 3725.5, {EHTime}},
      {GHDFrequency, 440, {EHS, EHMS, EHHZ, EHKHZ, EHFreq}},
      {GHDWaveValue, -16000, {EHNone, EHPerc, EHValue}},
      {GHDWaveCount, 0.375, {EHNone, EHPerc, EHAngle, EHS, EHMS, EHHZ, EHKHZ}},
      {GHDWaveCount, 4410, {EHWavePos}},
      {GHDMemory, 3 * 1048576.0, {EHBytes, EHKBytes, EHMBytes, EHGBytes, EHTBytes, EHPBytes, EHEBytes}},
      {GHDWeight, 1500, {EHUG, EHMG, EHG, EHOns, EHPond, EHKG, EHTon, EHOunche, EHPound, EHStone}},
  };
  for (const Kind& k : kinds) {
    for (TUnitKind unit : k.units) {
      const unitValue original(k.kind, k.value, unit);
      const std::string text = original.ToText();
      unitValue back(k.kind);
      std::string error;
      if (unit == EHTime) {
        // Clock texts are shown only; they are not read back.
        EXPECT_EQ(text, "1:02:05.50000");
        continue;
      }
      // A musical frequency text reads back in hertz.
      const TUnitKind readUnit = unit == EHFreq ? EHHZ : unit;
      // If the text cannot be read, the comparisons below would look at an empty value, so the
      // test ends here.
      ASSERT_TRUE(back.FromText(text, "F", error)) << text << ": " << error;
      EXPECT_EQ(back.GetUnit(), readUnit) << text;
      // Seven significant digits at most; logarithmic units show three decimals.
      const bool logUnit = unit == EHDB || unit == EHPitch || unit == EHOctave;
      // Samples are cut to whole numbers when read, so their tolerance is absolute. The others are
      // relative: rounding an octave to three decimals shifts it by up to 0.0005, which changes
      // the factor by 2^0.0005 - 1, about 0.00035, and so needs the wider 1e-3.
      const double tolerance = k.kind == GHDWaveValue ? 3.0 : std::fabs(k.value) * (logUnit ? 1e-3 : 1e-5);
      EXPECT_NEAR(back.GetValue(), k.value, tolerance) << text;
      // Rounding may move the value slightly, but the text must not drift when it is written
      // again. EHFreq is excepted because the value read back is in hertz and is shown
      // differently.
      if (unit != EHFreq) EXPECT_EQ(back.ToText(), text);
    }
  }
}
