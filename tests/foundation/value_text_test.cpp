/*
 * Pins the exact text that numbers and unit-carrying values turn into, and the state a value gets
 * from its constructors and setters. The number tests call the formatting functions directly; the
 * value tests build a unitValue from a kind, a number and a display unit, and compare what it
 * gives. Where a call should complain, a RecordingSink declared before it collects the assertion
 * messages, so both the message and the returned result can be checked. The sink collects until it
 * is cleared, so message counts depend on the order of calls. One test reads texts back for all
 * 16-bit samples, another switches the process locale and restores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>

#include "foundation/Values/NumberFormat.h"
#include "foundation/Values/ValuesAlg.h"
#include "tests/support/recording_sink.h"

TEST(NumberFormat, FixedDigitsAndRounding) {
  // Each row holds two expected texts for the same arguments. FormatFixedDigits cuts the number at
  // maxAfter and FormatFixed rounds it there, with halves going away from zero: 2.5 without
  // decimals gives "2" and "3", and -2.5 gives "-2" and "-3".
  struct Case {
    double x;
    // before is a minimum that is filled up with zeros and never cuts: 5 with before 3 gives
    // "005", while 100 with before 1 stays whole. Decimals up to minAfter are written even when
    // zero; those between minAfter and maxAfter appear only as far as the last one that is not
    // zero.
    int before, minAfter, maxAfter;
    const char* fixedDigits;  // FormatFixedDigits
    const char* fixed;        // FormatFixed
  };
  const Case cases[] = {
      {5, 3, 0, 0, "005", "005"},
      {2.5, 1, 0, 0, "2", "3"},
      {-2.5, 1, 0, 0, "-2", "-3"},
      {0.05, 1, 2, 4, "0.05", "0.05"},
      {0.5, 1, 2, 4, "0.50", "0.50"},
      {0, 1, 0, 3, "0", "0"},
      {0, 2, 2, 2, "00.00", "00.00"},
      {-0.0001, 1, 0, 2, "-0", "-0"},          // a negative that rounds to zero keeps its sign
      {-0.0001, 1, 2, 2, "-0.00", "-0.00"},
      {1.25, 1, 0, 1, "1.2", "1.3"},            // decimals beyond minAfter are written when non-zero
      {1.05, 1, 0, 3, "1.05", "1.05"},          // held-back zero written before a later digit
      {1.0000000000001, 1, 0, 20, "1.0000000000001", "1.0000000000001"},  // ... however many come before it
      {7.0000001, 1, 0, 6, "7", "7"},           // a digit past maxAfter is none
      {7.0000001, 1, 0, 7, "7.0000001", "7.0000001"},
      {100, 1, 0, 5, "100", "100"},             // trailing zeros beyond minAfter are never written
      {1234.5678, 6, 1, 2, "001234.56", "001234.57"},
      {0.1, 1, 0, 20, "0.1", "0.1"},            // the nudge keeps 0.1 from reading 0.0999..
      {1.0 / 3, 1, 0, 20, "0.33333333333333", "0.33333333333333"},  // at most 14 significant digits
      {123456789.123456789, 1, 0, 10, "123456789.12345", "123456789.12345"},  // rounding at maxAfter, cut at 14 digits
      {1e20, 1, 0, 0, "100000000000000000000", "100000000000000000000"},  // keeps its size
      {-1e20, 1, 2, 2, "-100000000000000000000", "-100000000000000000000"},
      // Just below a power of ten the count of integer digits holds: no leading zero.
      {9999999999.9999886, 1, 0, 20, "10000000000", "10000000000"},
      {9999999999999.9883, 1, 0, 20, "9999999999999.9", "9999999999999.9"},
      {9999999999999988.0, 1, 0, 0, "9999999999999900", "9999999999999900"},
  };
  for (const Case& c : cases) {
    // Both functions get the same arguments, so a row whose two texts differ shows the effect of
    // rounding alone. The number is printed on failure to find the row.
    EXPECT_EQ(FormatFixedDigits(c.x, c.before, c.minAfter, c.maxAfter), c.fixedDigits) << c.x;
    EXPECT_EQ(FormatFixed(c.x, c.before, c.minAfter, c.maxAfter), c.fixed) << c.x;
  }
}

TEST(NumberFormat, BadArgumentsAssertAndStillGiveText) {
  // The sink must exist before the first bad call, because the messages are checked by position
  // further down.
  RecordingSink sink;
  EXPECT_EQ(FormatFixedDigits(1.5, 0, 0, 1), "1.5");
  // When the minimum exceeds the maximum the minimum wins: two decimals are written although
  // maxDigAfter is 1.
  EXPECT_EQ(FormatFixedDigits(1.5, 1, 2, 1), "1.50");
  EXPECT_EQ(FormatFixedDigits(1.5, 1, -1, 1), "1.5");
  // A precision of 0 still writes one digit, so 1.5 rounds to "2".
  EXPECT_EQ(FormatSignificant(1.5, 0, true), "2");
  // This has to stop the test on failure, since the next lines index four messages.
  ASSERT_EQ(sink.messages().size(), 4u);
  EXPECT_NE(sink.messages()[0].text.find("\"minDigBefore >= 1\""), std::string::npos);
  EXPECT_NE(sink.messages()[1].text.find("\"minDigAfter <= maxDigAfter\""), std::string::npos);
  EXPECT_NE(sink.messages()[2].text.find("\"minDigAfter >= 0\""), std::string::npos);
  EXPECT_NE(sink.messages()[3].text.find("\"precisie >= 1\""), std::string::npos);
  // Emptied here so that the last check covers only the infinite and undefined numbers, which
  // become words without any assertion.
  sink.clear();
  EXPECT_EQ(FormatFixed(INFINITY, 1, 0, 2), "INF");
  EXPECT_EQ(FormatSignificant(NAN, 7, true), "NAN");
  EXPECT_TRUE(sink.messages().empty());
}

TEST(NumberFormat, Significant) {
  // A precision far above what a double holds is accepted without padding or noise digits when
  // trimming is on.
  EXPECT_EQ(FormatSignificant(0.5, 99, true), "0.5");
  // Seven digits are one before the point and six after it; without trimming the zeros stay.
  EXPECT_EQ(FormatSignificant(1.5, 7, false), "1.500000");
  EXPECT_EQ(FormatSignificant(1.5, 7, true), "1.5");
  // Below 1 the leading zero takes one digit of the precision, and the zeros right after the point
  // take none: 7 leaves the six digits 227273.
  EXPECT_EQ(FormatSignificant(1.0 / 440, 7, true), "0.00227273");
  EXPECT_EQ(FormatSignificant(0, 7, true), "0");
  EXPECT_EQ(FormatSignificant(0, 7, false), "0.00000");
  // The precision limits decimals but not the integer part: with precision 3 all seven integer
  // digits remain, rounded to a whole number.
  EXPECT_EQ(FormatSignificant(-1234567.89, 3, true), "-1234568");
  // Texts of more than 300 digits take an exponent.
  EXPECT_EQ(FormatSignificant(1e-280, 2, true), "0." + std::string(279, '0') + "1");
  // Written out, 1e-300 would need the leading zero and 300 decimals, 301 digits in all. The row
  // above needs 281 and is still written in full.
  EXPECT_EQ(FormatSignificant(1e-300, 2, true), "1E-300");
  EXPECT_EQ(FormatSignificant(-2.5e300, 7, true), "-2.5E+300");
}

namespace {
// A precision of -1 leaves the number of digits to the kind: an untrimmed time of 1.5 s gets six
// decimals, a factor of 1/3 gets fourteen.
std::string Text(TValueKind kind, double x, TUnitKind unit, int precision = -1, bool trim = true) {
  return unitValue(kind, x, unit).ToText(precision, trim);
}
}  // namespace

TEST(ValueText, EveryAdmittedUnit) {
  struct Case {
    TValueKind kind;
    // The number is in the base unit of its kind whatever unit is shown: metres, seconds, hertz,
    // bytes or grams. A length of 3218 shown in miles is 3218 / 1609 = 2, and a time of 0.5 shown
    // in khz is 1 / 0.5 / 1000 = 0.002.
    double x;
    // For a factor, decibels are 20 * log10(x), so 0.5 gives -6.021; pitch counts twelve and
    // octave one per doubling. An angle takes 1 as a full turn for a factor (0.25 is 90) but as a
    // quarter turn for a balance angle (-0.5 is -45).
    TUnitKind unit;
    // EHTime and EHFreq choose their layout by size: 5 s keeps its suffix, 65 s becomes 1:05 and
    // 3605 s becomes 1:00:05, while 1000 Hz moves on to kHz. The frequency layout keeps seven
    // digits in total, as in 05.00000 and 440.0000.
    const char* text;
  };
  // Large byte counts show the limit of fourteen digits: 1152921504606846976 keeps 11529215046068
  // and is filled up with zeros to its full size.
  const Case cases[] = {
      {GHDFactor, 0.5, EHNone, "0.5"},
      {GHDFactor, 0.5, EHPerc, "50 %"},
      {GHDFactor, 0.5, EHDB, "-6.021 dB"},
      {GHDFactor, 2, EHDB, "6.021 dB"},
      {GHDFactor, 2, EHPitch, "12 #"},
      {GHDFactor, 0.5, EHOctave, "-1 octave"},
      {GHDFactor, 0.25, EHAngle, "90 '"},
      {GHDFactor, 0, EHDB, "0"},  // a logarithmic unit cannot show 0: the plain number
      {GHDBalanceAngle, -0.5, EHAngle, "-45 '"},
      {GHDBalanceAngle, 0.25, EHPerc, "25 %"},
      {GHDInteger, 42, EHNone, "42"},
      {GHDFysicalLength, 2500, EHKM, "2.5 km"},
      {GHDFysicalLength, 1.5, EHM, "1.5 m"},
      {GHDFysicalLength, 0.15, EHDM, "1.5 dm"},
      {GHDFysicalLength, 0.015, EHCM, "1.5 cm"},
      {GHDFysicalLength, 0.0015, EHMM, "1.5 mm"},
      {GHDFysicalLength, 3218, EHMile, "2 mile"},
      {GHDFysicalLength, 926, EHNautMile, "0.5 nmile"},
      {GHDFysicalSpeed, 10, EHMpS, "10 m/s"},
      {GHDFysicalSpeed, 686, EHMach, "2 mach"},
      {GHDFysicalSpeed, 5.41, EHKnots, "10 knots"},
      {GHDFysicalSpeed, 0.44694, EHMpH, "1 mph"},
      {GHDFysicalSpeed, 0.27778, EHKMpH, "1 km/h"},
      {GHDTime, 1.5, EHS, "1.5 s"},
      {GHDTime, 1.5, EHMS, "1500 ms"},
      {GHDTime, 1.5, EHHZ, "0.666667 hz"},
      {GHDTime, 0.5, EHKHZ, "0.002 khz"},
      // 0 has no reciprocal: it is stored in the unit of its quantity.
      {GHDTime, 0, EHHZ, "0 s"},
      {GHDTime, 0, EHKHZ, "0 s"},
      {GHDTime, 5, EHTime, "5.00000 s"},
      {GHDTime, 65, EHTime, "1:05.00000"},
      {GHDTime, 3605, EHTime, "1:00:05.00000"},
      {GHDTime, 36000 + 754.25, EHTime, "10:12:34.25000"},
      {GHDTime, -5, EHTime, "-5.00000 s"},
      {GHDFrequency, 440, EHHZ, "440 hz"},
      {GHDFrequency, 440, EHS, "0.00227273 s"},
      {GHDFrequency, 500, EHMS, "2 ms"},
      {GHDFrequency, 22050, EHKHZ, "22.05 khz"},
      {GHDFrequency, 0, EHS, "0 hz"},
      {GHDFrequency, 0, EHMS, "0 hz"},
      {GHDFrequency, 5, EHFreq, "05.00000 Hz"},
      {GHDFrequency, 440, EHFreq, "440.0000 Hz"},
      {GHDFrequency, 1000, EHFreq, "1.000000 kHz"},
      {GHDFrequency, 22050, EHFreq, "22.05000 kHz"},
      {GHDWaveValue, 32767.0 / 2, EHNone, "0.5"},
      {GHDWaveValue, 32767, EHPerc, "100 %"},
      {GHDWaveValue, 1000, EHValue, "1000 $"},
      {GHDWaveValue, -32768, EHValue, "-32768 $"},
      {GHDWaveCount, 0.25, EHNone, "0.25"},
      {GHDWaveCount, 0.25, EHPerc, "25 %"},
      {GHDWaveCount, 0.25, EHAngle, "90 '"},
      {GHDWaveCount, 0.25, EHMS, "250 ms"},
      {GHDWaveCount, 0.25, EHHZ, "4 hz"},
      {GHDWaveCount, 1234, EHWavePos, "1234 &"},
      {GHDWaveCount, 12.5, EHWavePos, "12.5 &"},
      {GHDMemory, 1536, EHKBytes, "1.5 kb"},
      {GHDMemory, 100, EHBytes, "100 b"},
      {GHDMemory, 3 * 1048576.0, EHMBytes, "3 mb"},
      {GHDMemory, 1152921504606846976.0, EHBytes, "1152921504606800000 b"},
      {GHDMemory, 1152921504606846976.0, EHEBytes, "1 eb"},
      {GHDWeight, 0.0005, EHUG, "500 ug"},
      {GHDWeight, 1500, EHKG, "1.5 kg"},
      {GHDWeight, 2e6, EHTon, "2 ton"},
      {GHDWeight, 100, EHOns, "1 ons"},
      {GHDWeight, 453.593, EHPound, "1 pound"},
      {GHDWeight, 28.35, EHOunche, "1 ounche"},
      {GHDWeight, 12700, EHStone, "2 stone"},
      {GHDWeight, 250, EHPond, "0.5 pond"},
      {GHDWeight, 0.5, EHMG, "500 mg"},
      {GHDWeight, 5, EHG, "5 g"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.kind, c.x, c.unit), c.text) << int(c.kind) << " " << c.x << " " << int(c.unit);
  }
}

// A number in a unit its kind has no text in shows in the unit of its
// quantity; the kinds without numbers have no text.
TEST(ValueText, UnitsNotShownForTheKind) {
  // Falling back to another unit is normal behaviour here, not an error, so the sink must still be
  // empty at the end of the test.
  RecordingSink sink;
  // The number is not converted on the fallback: 0.3048 stays 0.3048 and gets the metre sign.
  EXPECT_EQ(Text(GHDFysicalLength, 0.3048, EHFeet), "0.3048 m");
  EXPECT_EQ(Text(GHDTime, 0.25, EHNote), "0.25 s");
  EXPECT_EQ(Text(GHDFrequency, 440, EHNote), "440 hz");
  // A wave count falls back to seconds, and further down a wave value falls back to the sample
  // sign; an integer has no sign at all.
  EXPECT_EQ(Text(GHDWaveCount, 0.5, EHM), "0.5 s");
  EXPECT_EQ(Text(GHDInteger, 1, EHPerc), "1");
  EXPECT_EQ(Text(GHDWaveValue, 100, EHKG), "100 $");
  EXPECT_EQ(Text(GHDWeight, 100, EHError), "100 g");
  EXPECT_EQ(unitValue(GHDBoolean, 1.0, EHNone).ToText(), "(unknown unitkind)");
  EXPECT_EQ(unitValue(GHDString, std::string("abc")).ToText(), "(unknown unitkind)");
  EXPECT_EQ(unitValue().ToText(), "(unknown unitkind)");
  EXPECT_TRUE(sink.messages().empty());
}

// A wave value shown in a dialog or stored in a file reads back as the very
// sample it shows, in every unit: a fraction or a percentage of full scale
// with the kind's digits where they give the sample, with one digit more
// where they fall short (their step is some three samples), and then the
// text of those nearest the sample.
TEST(ValueText, EveryWholeSampleReadsBackAsItselfInEveryUnit) {
  struct Unit {
    TUnitKind unit;
    // With four decimals one step is 0.0001 * 32767 = 3.28 samples, so neighbours share a text. A
    // fifth decimal makes it 0.33 of a sample, enough to tell them apart. A percentage has two
    // decimals fewer for the same steps.
    int mostDecimals;  // the kind's own, and one more
  };
  const Unit units[] = {{EHNone, 5}, {EHPerc, 3}, {EHValue, 0}};
  // Counts the characters between the point and the unit, or the end of the text when there is no
  // unit: "-0.01 %" gives 2.
  auto decimals = [](const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    // Without a space find returns npos, which min replaces by the length. The cast is needed
    // because both returns of the lambda must have the same type.
    return static_cast<int>(std::min(text.find(' '), text.size()) - point - 1);
  };
  for (const Unit& u : units) {
    SCOPED_TRACE(int(u.unit));
    int lengthened = 0;
    std::string first;  // the first sample that does not hold
    // The loop ends at the first sample that fails, so a broken rule gives one message instead of
    // thousands.
    for (int sample = -32768; sample <= 32767 && first.empty(); ++sample) {
      const unitValue value(GHDWaveValue, sample, u.unit);
      const std::string text = value.ToText();
      // A fraction or percentage of full scale reaches -32767 at most.
      const double expected = u.unit != EHValue && sample == -32768 ? -32767 : sample;
      // Built without the unit under test, so the unit compared below has to come out of the text
      // that was read.
      unitValue back(GHDWaveValue);
      std::string error;
      // The kind's digits, as a text of another precision gives them: kept
      // where they read back as the sample.
      const std::string own = value.ToText(0, true);
      unitValue ownBack(GHDWaveValue);
      // A text equal to the kind's own counts as holding without being read here, since the check
      // further down reads that same text anyway.
      const bool ownHolds = text == own || (ownBack.FromText(own, "F", error) && ownBack.GetValue() == expected);
      // With the digit more, the text is the one of those nearest the
      // sample: one step of that digit toward zero reads as another sample.
      std::string nearer;
      // A neighbouring text only matters when the extra digit was needed; in the other cases
      // nearer stays empty.
      if (!ownHolds && u.unit != EHValue) {
        double shown = 0;
        // Reads the number and stops at the space before the percent sign. Unlike strtod, it does
        // not depend on the locale.
        std::from_chars(text.data(), text.data() + text.size(), shown);
        char number[32];
        // Sample 16384 shows as 0.50002, which is 16384.16 samples. One step toward zero is
        // 0.50001, or 16383.83 samples, and that must not read back as 16384. copysign makes the
        // step go toward zero for negative samples too.
        const auto end = std::to_chars(number, number + sizeof number,
                                       shown - std::copysign(std::pow(10.0, -u.mostDecimals), shown),
                                       std::chars_format::fixed, u.mostDecimals);
        // to_chars writes no terminating zero, so the string is bounded by the returned end. The
        // percent sign goes back on to have the number read as a percentage.
        nearer = std::string(number, end.ptr) + (u.unit == EHPerc ? " %" : "");
      }
      unitValue nearerBack(GHDWaveValue);
      const bool nearerHolds =
          !nearer.empty() && nearerBack.FromText(nearer, "F", error) && nearerBack.GetValue() == expected;
      // A sample holds when its text reads back as the expected number in the same unit, stays
      // with the kind's digits where those suffice, has no more than the allowed decimals, and has
      // no neighbour nearer to zero that would do as well.
      if (!back.FromText(text, "F", error) || back.GetValue() != expected || back.GetUnit() != u.unit ||
          (ownHolds && text != own) || decimals(text) > u.mostDecimals || nearerHolds) {
        first = std::to_string(sample) + " shows as " + text + " (own digits " + own + "), read back " +
                std::to_string(back.GetValue()) + " " + error + (nearerHolds ? ", and so does " + nearer : "");
      }
      lengthened += ownHolds ? 0 : 1;
    }
    // Comparing with an empty string prints the collected description of the failing sample.
    EXPECT_EQ(first, "");
    // Most samples need the digit more: the kind's step is some three samples.
    if (u.unit != EHValue) EXPECT_GT(lengthened, 30000);
  }
  // The texts the kind's digits give stay as they were.
  EXPECT_EQ(Text(GHDWaveValue, 16383, EHNone), "0.5");
  // 16384 / 32767 is 0.500015. Four decimals would give 0.5, the text of sample 16383, so a fifth
  // one is added.
  EXPECT_EQ(Text(GHDWaveValue, 16384, EHNone), "0.50002");
  // 3 / 32767 is 0.0000916, which rounds to 0.0001; that is 3.28 samples and reads back as 3, so
  // no extra digit is needed.
  EXPECT_EQ(Text(GHDWaveValue, 3, EHNone), "0.0001");
  EXPECT_EQ(Text(GHDWaveValue, -3, EHPerc), "-0.01 %");
  EXPECT_EQ(Text(GHDWaveValue, 32767, EHPerc), "100 %");
}

TEST(ValueText, PrecisionAndTrim) {
  EXPECT_EQ(Text(GHDTime, 1.5, EHS, -1, false), "1.500000 s");
  EXPECT_EQ(Text(GHDFactor, 1.0 / 3, EHNone), "0.33333333333333");
  EXPECT_EQ(Text(GHDFactor, 1.0 / 3, EHNone, 3), "0.33");  // below 1 the count starts at the point
  EXPECT_EQ(Text(GHDFactor, 10.0 / 3, EHNone, 3), "3.33");
  // The precision counts digits on both sides of the point: three before it leave two after it.
  EXPECT_EQ(Text(GHDFrequency, 440, EHFreq, 5), "440.00 Hz");
  RecordingSink sink;
  // Only the presence of a text is checked here, not its form, because the precision is below the
  // asserted minimum of 3.
  EXPECT_FALSE(Text(GHDFrequency, 440, EHFreq, 2).empty());
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_NE(sink.messages()[0].text.find("\"precisie >= 3\""), std::string::npos);
}

TEST(ValueText, OtherTextForms) {
  RecordingSink sink;
  // Text values are quoted in this form and bare in the plain form on the next line.
  EXPECT_EQ(unitValue(GHDString, std::string("abc")).ToTextBestUnit(), "\"abc\"");
  EXPECT_EQ(unitValue(GHDFile, std::string("a.wav")).ToTextBestUnitPlain(), "a.wav");
  // An empty value reads "Undefined" here, whereas ToText gives "(unknown unitkind)" for it.
  EXPECT_EQ(unitValue().ToTextBestUnit(), "Undefined");
  EXPECT_EQ(unitValue(GHDTime, 0.25, EHS).ToTextBestUnit(), "250 ms");
  EXPECT_EQ(unitValue(GHDTime, 0.25, EHS).ToTextInUnit(EHHZ, true), "4 hz");
  EXPECT_EQ(unitValue(GHDMemory, 1536.0, EHBytes).ToTextBestUnit(), "1.5 kb");
  EXPECT_EQ(unitValue(GHDFactor, 0.5, EHNone).ToFixedText(1, 3, 3), "0.500");
  EXPECT_TRUE(sink.messages().empty());

  // Asking for a boolean in a unit does assert, unlike ToText on the same value, so the sink is
  // checked for emptiness just before this call.
  EXPECT_EQ(unitValue(GHDBoolean, 1.0, EHNone).ToTextInUnit(EHNone, true), "Oops! Unknown value!");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"false\""), std::string::npos);
}

TEST(ValueText, Describe) {
  EXPECT_EQ(unitValue(GHDBoolean, 1.0, EHNone).Describe(EHNone), "Type: Boolean\nValue: True");
  // No number is given, so the default of 44100 is described. These names come out as fixed texts:
  // this one has a space before kHz and the one for 88200 has none.
  EXPECT_EQ(unitValue(GHDWaveSampleFrequency).Describe(EHNone), "Type: Sample Frequency\nValue: 44 kHz");
  EXPECT_EQ(unitValue(GHDWaveSampleFrequency, 88200.0, EHNone).Describe(EHNone),
            "Type: Sample Frequency\nValue: 88kHz");
  EXPECT_EQ(unitValue(GHDDirection).Describe(EHNone), "Type: Direction\nValue: Left");
  EXPECT_EQ(unitValue(GHDValueDistribution, 2.0, EHNone).Describe(EHNone),
            "Type: Value Distribution\nValue: Linear Repricoke");
  // A number outside the names of the kind leaves the value part empty instead of failing.
  EXPECT_EQ(unitValue(GHDMessageKind, 7.0, EHNone).Describe(EHNone), "Type: Message Kind\nValue: ");
  EXPECT_EQ(unitValue(GHDWaveCount, 100.0, EHWavePos).DescribeBestUnit(),
            "Type: Wave Position Count\nValue: 100 & samples");
  EXPECT_EQ(unitValue(GHDDirectory, std::string("d")).Describe(EHNone), "Type: Dir\nValue: \"d\"");
  EXPECT_EQ(unitValue(GHDTime, 2.0, EHS).DescribeBestUnit(), "Type: Time\nValue: 2 s");
  EXPECT_EQ(unitValue().Describe(EHNone), "Undefined");
}

TEST(ValueObject, ConstructorsAndKinds) {
  RecordingSink sink;
  const unitValue empty;
  // The declared kind says what a value may hold, the value kind what it holds now. A default
  // value accepts everything and holds nothing.
  EXPECT_EQ(empty.GetDeclaredKind(), GHDAllValue);
  EXPECT_EQ(empty.GetValueKind(), GHDEmpty);

  const unitValue balance(GHDBalanceAngle);
  EXPECT_EQ(balance.GetUnit(), EHAngle);
  EXPECT_EQ(balance.GetDomain(), VDNegOneInclPosOneIncl);
  EXPECT_EQ(unitValue(GHDWaveSampleFrequency).GetValue(), 44100);
  EXPECT_EQ(unitValue(GHDDirection).GetValue(), 1.0);
  // A generic kind cannot be stored itself, so a concrete one is chosen: an integer for discrete,
  // a factor for continuous.
  EXPECT_EQ(unitValue(GHDDiscrete).GetValueKind(), GHDInteger);
  EXPECT_EQ(unitValue(GHDContinue).GetValueKind(), GHDFactor);
  EXPECT_EQ(unitValue(GHDAny).GetUnit(), EHPerc);

  // With two kinds the first is the declared one and the second the stored one; the unit follows
  // the stored kind. A domain as second argument selects another constructor.
  const unitValue internal(GHDAllValue, GHDTime);
  EXPECT_EQ(internal.GetValueKind(), GHDTime);
  EXPECT_EQ(internal.GetUnit(), EHS);
  const unitValue withDomain(GHDTime, VDPositive);
  EXPECT_EQ(withDomain.GetDomain(), VDPositive);
  EXPECT_EQ(withDomain.GetUnit(), EHS);
  const unitValue full(GHDAny, GHDMemory, 5.0, EHKBytes, VDPositive);
  EXPECT_EQ(full.GetValueKind(), GHDMemory);
  EXPECT_EQ(full.GetUnit(), EHKBytes);
  const unitValue copy(full);
  EXPECT_EQ(copy.ToText(), full.ToText());
  EXPECT_TRUE(sink.messages().empty());

  // A number given to a text kind records an assertion, and so does a text given to a number kind
  // below. The objects are still constructed, and the second one keeps its text.
  const unitValue wrongNumber(GHDString, 1.0, EHNone);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"valueKindInternalStore[ValueKind] == internalStoreDouble || "
                                         "valueKindInternalStore[ValueKind] == internalStoreNone\""),
            std::string::npos);
  const unitValue wrongText(GHDFactor, std::string("x"));
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_NE(sink.messages()[1].text.find("\"valueKindInternalStore[ValueKind] == internalStoreString || "
                                         "valueKindInternalStore[ValueKind] == internalStoreWave\""),
            std::string::npos);
  EXPECT_EQ(wrongText.GetText(), "x");
}

TEST(ValueObject, SetValueNormalisesLogUnits) {
  unitValue factor(GHDFactor, 2.0, EHDB);
  EXPECT_EQ(factor.ToText(), "6.021 dB");
  // Zero has no logarithm, so the value gives up decibels for the plain number. Seconds can show
  // zero, which is why the time below keeps its unit.
  factor.SetValue(0);
  EXPECT_EQ(factor.GetUnit(), EHNone);
  unitValue pitch(GHDFactor, 2.0, EHPitch);
  // Assigning a number follows the same rule as SetValue: a negative number cannot be shown as a
  // pitch, so the unit is dropped and the number kept.
  pitch = -1.0;
  EXPECT_EQ(pitch.GetUnit(), EHNone);
  EXPECT_EQ(pitch.GetValue(), -1.0);
  unitValue time(GHDTime, 2.0, EHS);
  time.SetValue(0);
  EXPECT_EQ(time.GetUnit(), EHS);
  // Scaling by -1 turns 2 into -2, which an octave cannot express, so the result loses that unit
  // as well.
  const unitValue scaled = unitValue(GHDFactor, 2.0, EHOctave).Scaled(-1);
  EXPECT_EQ(scaled.GetUnit(), EHNone);
  EXPECT_EQ(scaled.GetValue(), -2.0);
  EXPECT_EQ(unitValue(GHDFactor, 2.25, EHNone).WrappedFraction(), 0.25);
  EXPECT_EQ(unitValue(GHDInteger).NumericKind(), GHDFactor);
  EXPECT_EQ(unitValue(GHDTime).NumericKind(), GHDTime);
}

TEST(ValueObject, BestUnit) {
  struct Case {
    TValueKind kind;
    double x;
    TUnitKind unit;
  };
  // The rows sit on both sides of the switching points: 999 hertz stays while 1000 becomes khz,
  // and 1023 bytes stay while 1024 become kb. The size is judged without the sign, so -0.5 s goes
  // to milliseconds.
  const Case cases[] = {
      {GHDFactor, 0.5, EHPerc},       {GHDFactor, -1, EHNone},       {GHDBalanceAngle, 0, EHAngle},
      {GHDFysicalLength, 0.005, EHMM}, {GHDFysicalLength, 0.05, EHCM}, {GHDFysicalLength, 0.5, EHDM},
      {GHDFysicalLength, 5, EHM},      {GHDFysicalLength, 5000, EHKM}, {GHDFysicalSpeed, 99, EHMpS},
      {GHDTime, 1, EHS},               {GHDTime, -0.5, EHMS},         {GHDFrequency, 1000, EHKHZ},
      {GHDFrequency, 999, EHHZ},       {GHDWaveValue, 9, EHPerc},     {GHDWaveCount, 9, EHWavePos},
      {GHDMemory, 1023, EHBytes},      {GHDMemory, 1024, EHKBytes},   {GHDMemory, 1e30, EHEBytes},
      {GHDWeight, 0.0005, EHUG},       {GHDWeight, 0.5, EHMG},        {GHDWeight, 500, EHG},
      {GHDWeight, 5000, EHKG},         {GHDWeight, 5e6, EHTon},       {GHDInteger, 5, EHNone},
  };
  for (const Case& c : cases) {
    // Starts without a unit, so the expected one can only come from ChooseBestUnit.
    unitValue v(c.kind, c.x, EHNone);
    v.ChooseBestUnit();
    EXPECT_EQ(v.GetUnit(), c.unit) << int(c.kind) << " " << c.x;
  }
}

TEST(ValueText, LocaleNeverChangesNumbers) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The name must be copied, because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "nl_NL.UTF-8", "fr_FR.UTF-8"};
  const char* chosen = nullptr;
  for (const char* name : names) {
    // setlocale returns null and changes nothing when a locale is not installed, so the skip below
    // has nothing to restore.
    if (std::setlocale(LC_ALL, name)) {
      chosen = name;
      break;
    }
  }
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  const std::string text = unitValue(GHDTime, 1.5, EHS).ToText();
  const std::string fixed = FormatFixed(-2.25, 1, 2, 2);
  // Both texts are made under the decimal-comma locale, and the old one is restored before the
  // comparisons, so later tests do not run under the changed locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "1.5 s");
  EXPECT_EQ(fixed, "-2.25");
}
