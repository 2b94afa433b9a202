/*
 * Checks that values carrying a unit survive the trip through text: a value is written as a child
 * element, the element is read into a second value of the same kind, and number, unit and text are
 * compared. The tables run from ordinary numbers over the edges of the doubles to values the
 * reader would refuse as they stand. Wave positions, pointers and colours have tests of their own
 * text forms. Where a call breaks a precondition, a RecordingSink is set up before it, so that the
 * message can be examined afterwards. The tests share no objects of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/TValue.h"
#include "foundation/Values/unitColor.h"
#include "foundation/Values/unitPointer.h"
#include "foundation/Values/unitValueLimit.h"
#include "foundation/Values/unitWavePositionExt.h"
#include "tests/support/recording_sink.h"

namespace {

// The element has no parent, so the caller owns it through the pointer. The default position is
// not 0, the value the tests start their line and column from, so a position that was never handed
// over would show.
std::unique_ptr<TXMLStringElement> TextElement(const std::string& name, const std::string& text, int line = 7,
                                               int column = 3) {
  auto e = std::make_unique<TXMLStringElement>(name, text);
  e->SetPosition(line, column);
  return e;
}

}  // namespace

// Stored numbers are in the base unit of the quantity and the text is converted: 1000 hertz with
// the unit EHKHZ is written as "1 khz". A boolean has no text of this sort, and the placeholder
// for an unknown unit is what lands in the element.
TEST(ValueXML, ElementTextIsTheDisplayTextWithUnit) {
  struct Case {
    unitValue value;
    const char* text;
  };
  const Case cases[] = {
      {unitValue(GHDFactor, 0.5, EHPerc), "50 %"},
      {unitValue(GHDTime, 0.01, EHS), "0.01 s"},
      {unitValue(GHDFrequency, 1000, EHKHZ), "1 khz"},
      {unitValue(GHDBoolean, 1, EHNone), "(unknown unitkind)"},
  };
  for (const Case& c : cases) {
    TXMLComplexElement parent("Parent");
    // A child that is already there makes the order visible: the written element has to come after
    // it to be found by GetLastChild.
    parent.Add(new TXMLStringElement("First", "x"));
    c.value.WriteXMLElement("ValueTop", &parent);
    TXMLItem* last = parent.GetLastChild();
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetElement(), "ValueTop");
    EXPECT_EQ(last->GetText(), c.text);
  }
}

// The kind is fixed by the constructor and decides what the text may mean; the text supplies
// number and unit. "50 %" becomes 0.5 with the unit EHPerc, while "0.5" without a unit gives the
// same number with EHNone.
TEST(ValueXML, ReadingParsesWithTheKindAndNamesTheElement) {
  struct Case {
    TValueKind kind;
    const char* text;
    bool ok;
    double value;
    TUnitKind unit;
    const char* error;
  };
  // "0 Hz" is refused for a time because the time would be the reciprocal of 0. In the two failing
  // rows value and unit are fillers that the loop does not compare.
  const Case cases[] = {
      {GHDFactor, "50 %", true, 0.5, EHPerc, ""},
      {GHDFactor, "0.5", true, 0.5, EHNone, ""},
      {GHDTime, "0 Hz", false, 0, EHS, "In ValueTop: You cannot use 0 with 'Hz'."},
      {GHDFactor, "abc", false, 0, EHPerc, "In ValueTop: Input has no digits."},
  };
  for (const Case& c : cases) {
    unitValue v(c.kind);
    auto e = TextElement("ValueTop", c.text, 12, 5);
    std::string error;
    int line = 0, column = 0;
    EXPECT_EQ(v.FromXMLElement(e.get(), error, line, column), c.ok) << c.text;
    // The position of the element is expected on failing rows too, so a caller can point the user
    // at the place the message is about.
    EXPECT_EQ(line, 12);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(error, c.error) << c.text;
    if (c.ok) {
      EXPECT_EQ(v.GetValue(), c.value) << c.text;
      EXPECT_EQ(v.GetUnit(), c.unit) << c.text;
    }
  }
  // A kind without a parser keeps its value.
  unitValue b(GHDBoolean, 1, EHNone);
  // The text is no number, so success together with an unchanged 1 shows that it was not parsed.
  auto e = TextElement("Flag", "anything");
  std::string error;
  int line = 0, column = 0;
  EXPECT_TRUE(b.FromXMLElement(e.get(), error, line, column));
  EXPECT_EQ(b.GetValue(), 1);
}

TEST(ValueXML, WrittenTextsReadBack) {
  const unitValue values[] = {unitValue(GHDFactor, 0.125, EHPerc), unitValue(GHDFactor, 0.5, EHNone),
                              unitValue(GHDTime, 1.5, EHMS), unitValue(GHDFrequency, 440, EHHZ),
                              unitValue(GHDFysicalLength, 2500, EHKM), unitValue(GHDMemory, 1536, EHKBytes)};
  for (const unitValue& v : values) {
    TXMLComplexElement parent("P");
    v.WriteXMLElement("V", &parent);
    // The reader has to be given the kind beforehand, because the element holds just the text and
    // a bare number does not tell what it measures.
    unitValue back(v.GetDeclaredKind());
    std::string error;
    int line = 0, column = 0;
    ASSERT_TRUE(back.FromXMLElement(parent.GetFirstChild(), error, line, column)) << error;
    // The tolerance is relative to the value, so new rows need positive numbers: a negative one
    // would give a negative tolerance, and the check would fail even on an exact match.
    EXPECT_NEAR(back.GetValue(), v.GetValue(), 1e-9 * v.GetValue());
    EXPECT_EQ(back.GetUnit(), v.GetUnit());
  }
}

// A value read from a file, saved, read and saved again: the second text is
// the first. Where the first text is given, it is the one expected.
TEST(ValueXML, SavedTextsReadBackAsTheSameText) {
  // The typed text, not a double, is where a row starts, so parsing is part of what is tested. The
  // domain narrows which numbers the kind accepts, and the same domain is used for reading back.
  struct Case {
    TValueKind kind;
    TValueDomain domain;
    const char* typed;
    const char* saved;  // null: not checked
  };
  // Both strings must outlive the table, which keeps pointers into them. This one is about 3.1e-63
  // written out in full, and it is expected back without an exponent.
  const std::string tinyFixed = "0." + std::string(62, '0') + "310158461";
  // With 400 zeros after the point this is 2.5e-401, far below the smallest double, so it is read
  // as 0 and saved as "0".
  const std::string manyDigits = "0." + std::string(400, '0') + "25";
  // Numbers near the bottom of the doubles have few bits left, which explains the odd looking
  // texts. "1e-320 %" is stored as 1e-322, which rounds to 20 times the smallest double,
  // 9.88E-323; turned back into percent that is the expected 9.88131291682493E-321.
  const Case cases[] = {
      // Ordinary numbers keep the texts they always had.
      {GHDFactor, VDAllValues, "50 %", "50 %"},
      {GHDFactor, VDAllValues, "0.1", "0.1"},
      {GHDFactor, VDAllValues, "-6.0206 dB", "-6.021 dB"},
      {GHDFactor, VDAllValues, "1/3", "0.33333333333333"},
      {GHDTime, VDAllValues, "440 Hz", "440 hz"},
      {GHDTime, VDPositive, "1.5 s", "1.5 s"},
      {GHDFysicalLength, VDAllValues, "2500 km", "2500 km"},
      {GHDMemory, VDAllValues, "1.5 kb", "1.5 kb"},
      {GHDWaveValue, VDAllValues, "50 %", "50 %"},
      {GHDFactor, VDAllValues, tinyFixed.c_str(), tinyFixed.c_str()},
      // The smallest numbers: a few bits, written with an exponent.
      {GHDFactor, VDPositive, "1e-320 %", "9.88131291682493E-321 %"},
      {GHDFactor, VDAllValues, "4.9406564584124654e-324", "4.94065645841247E-324"},
      {GHDFactor, VDAllValues, manyDigits.c_str(), "0"},
      {GHDFactor, VDAllValues, "5.7536111640523040e-83", nullptr},
      {GHDBalanceAngle, VDAllValues, "-1e-320 '", "-9.78249978765668E-321 '"},
      {GHDTime, VDPositiveNotZero, "1e-320 s", "9.999889E-321 s"},
      {GHDFysicalLength, VDAllValues, "1e-320 km", "9.99988867182683E-321 km"},
      {GHDMemory, VDAllValues, "1e-320 eb", "9.999889E-321 eb"},
      {GHDFrequency, VDAllValues, "1e-310 hz", "1E-310 hz"},
      // The largest numbers, and times whose reciprocal is among them.
      {GHDFactor, VDAllValues, "1.7976931348623157e+308", "1.7976931348623157E+308"},
      {GHDFactor, VDAllValues, "-2.5e+300", "-2.5E+300"},
      {GHDTime, VDAllValues, "8.2262121669078638e+305 khz", "8.226212E+305 khz"},
      {GHDTime, VDAllValues, "4.5e+306 khz", nullptr},
      // Just below a power of ten: no leading zero, on either save.
      {GHDFactor, VDAllValues, "9999999999.9999886", "10000000000"},
      {GHDFactor, VDAllValues, "99999999999999.98", "100000000000000"},
      {GHDFactor, VDAllValues, "999999999999999.9", "1000000000000000"},
      {GHDTime, VDAllValues, "9999999999.9999886 s", "10000000000 s"},
      // What shows as zero shows no sign.
      {GHDFactor, VDAllValues, "-0", "0"},
      {GHDFactor, VDAllValues, "-9e-17 octave", "0 octave"},
      {GHDFactor, VDAllValues, "-1e-9 dB", "0 dB"},
      {GHDWaveValue, VDAllValues, "-0.00001", "0"},
      // Where the kind's digits would leave the domain, more are written.
      {GHDFactor, VDZeroExclOneExcl, "0.999999999999999", "0.999999999999999"},
      {GHDFactor, VDZeroExclOneExcl, "99.99999999999999 %", "99.99999999999999 %"},
      {GHDFactor, VDZeroInclOneExcl, "359.99999999999994 '", "359.99999999999994 '"},
      {GHDFactor, VDOneMore, "1.0000000000000002", "1.0000000000000002"},
      {GHDFactor, VDZeroExclOneExcl, "-0.0000001 dB", "-0.0000001 dB"},
      {GHDWaveCount, VDAllValues, "359.99999 '", "359.99999 '"},
      {GHDWaveCount, VDZeroInclOneExcl, "99.999999 %", "99.999999 %"},
      {GHDBalanceAngle, VDAllValues, "89.99999999999999 '", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Kind and domain are set before FromText, as the parser works within them: a text that is
    // fine for VDAllValues can be refused in a narrower domain.
    unitValue value(c.kind, c.domain);
    std::string error;
    ASSERT_TRUE(value.FromText(c.typed, "F", error)) << error;
    // One slot for each save; the loop below fills them in order and changes value in between.
    std::string texts[2];
    for (std::string& text : texts) {
      TXMLComplexElement parent("P");
      value.WriteXMLElement("V", &parent);
      text = parent.GetFirstChild()->GetText();
      // A fresh value with the domain of the row, so a text that had been rounded onto the edge of
      // the domain would be refused here. That is why 0.999999999999999 must not be shortened to 1
      // under VDZeroExclOneExcl.
      unitValue back(c.kind, c.domain);
      int line = 0, column = 0;
      ASSERT_TRUE(back.FromXMLElement(parent.GetFirstChild(), error, line, column)) << text << ": " << error;
      // The second pass saves what was read and not what was typed. Without this line both texts
      // would come from the same value and their equality would prove nothing.
      value = back;
    }
    if (c.saved != nullptr) EXPECT_EQ(texts[0], c.saved);
    EXPECT_EQ(texts[1], texts[0]);
  }
}

// Values that no text of their own digits reads back as: a time whose
// reciprocal passes the largest double, the largest double in units that
// multiply it or take its logarithm, and numbers at the edge of a domain
// whose unit conversion rounds onto the edge. Each is saved as the nearest
// text that reads back inside the domain, and that text stays.
TEST(ValueXML, ValuesAtTheEdgesOfTheDoublesSaveAsTheNearestTextThatReadsBack) {
  // The largest finite double: multiplying it by 100 for percent, or going one step above it,
  // leaves the range.
  const double largest = 1.7976931348623157e308;
  struct Case {
    unitValue value;
    const char* saved;
  };
  // Two rows worked out: the reciprocal of 4.94E-324 seconds is about 2E+323 hertz, beyond the
  // doubles, so the largest double is written instead. The largest double is a hair under 1024
  // octaves, but its logarithm rounds to 1024, and 2 to the power 1024 overflows on reading; the
  // text is therefore one step lower, 1023.9999999999999. In EHPitch, with 12 steps to the octave,
  // the same happens just below 12288.
  const Case cases[] = {
      {unitValue(GHDTime, 4.9406564584124654e-324, EHHZ, VDPositiveNotZero), "1.7976931348623157E+308 hz"},
      {unitValue(GHDTime, 4.9406564584124654e-324, EHKHZ, VDAllValues), "1.797693E+308 khz"},
      {unitValue(GHDFrequency, 4.9406564584124654e-324, EHMS, VDAllValues), "1.797693E+308 ms"},
      {unitValue(GHDFactor, largest, EHPitch, VDAllValues), "12287.999999999998 #"},
      {unitValue(GHDFactor, largest, EHOctave, VDAllValues), "1023.9999999999999 octave"},
      {unitValue(GHDFactor, largest, EHDB, VDAllValues), nullptr},
      {unitValue(GHDFactor, largest, EHPerc, VDAllValues), "1.7976931348623157E+308 %"},
      {unitValue(GHDFysicalLength, largest, EHMM, VDAllValues), nullptr},
      {unitValue(GHDMemory, largest, EHBytes, VDAllValues), "1.797693E+308 b"},
      {unitValue(GHDFactor, 1.0000000000000002, EHPerc, VDOneMore), "100.00000000000003 %"},
      {unitValue(GHDFactor, 0.9999999999999999, EHPerc, VDZeroExclOneExcl), nullptr},
      {unitValue(GHDWaveCount, 0.9999999999999999, EHAngle, VDAllValues), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.GetValue());
    const std::string text = c.value.ToText();
    if (c.saved != nullptr) EXPECT_EQ(text, c.saved);
    // Starts as a copy to get the kind and the domain of the row; the parsed text then replaces
    // the number.
    unitValue back(c.value);
    std::string error;
    ASSERT_TRUE(back.FromText(text, "F", error)) << text << ": " << error;
    EXPECT_EQ(back.GetUnit(), c.value.GetUnit());
    // The numbers are deliberately not compared: the nearest readable text may stand for a
    // slightly different double. What has to hold is that the text no longer changes once it was
    // read.
    EXPECT_EQ(back.ToText(), text);
  }
}

// Values that the reader of their kind does not take as they are: beyond
// the kind's limits, outside the domain, a count in degrees that is no
// phase of a turn, a logarithm of 0 or less or of a balance, 0 in a
// reciprocal unit. Each is saved as the nearest value the reader takes
// (read back as back), and the second save writes the same text. Shown, a
// value outside its domain keeps its own digits (shown; null: as saved).
TEST(ValueXML, ValuesTheReaderDoesNotTakeSaveAsTheNearestItTakes) {
  // The smallest positive double, which is the nearest permitted number to 0 or below in a domain
  // that asks for more than 0.
  const double tiny = 4.9406564584124654e-324;
  // A null saved and a NAN back mean that the row does not check that part. The unit read back is
  // given separately from the unit of the value, since a value without a text in its own unit
  // falls back to another one.
  struct Case {
    unitValue value;
    const char* saved;
    double back;
    TUnitKind backUnit;
    const char* shown = nullptr;
  };
  // Some rows worked out: -0.25 turns plus one whole turn is 0.75, hence 270 degrees. A wave value
  // of -40000 stops at -32768 when written as a value, but at -32767 in percent, because 100 %
  // stands for 32767. A length that must be positive, in kilometres, stops at the smallest double
  // in kilometres, which is 1000 times that in metres. And 20 times the base 10 logarithm of the
  // smallest double gives -6466.124 dB.
  const Case cases[] = {
      // The limits of the kind.
      {unitValue(GHDWaveValue, 40000, EHValue), "32767 $", 32767, EHValue},
      {unitValue(GHDWaveValue, -40000, EHValue), "-32768 $", -32768, EHValue},
      {unitValue(GHDWaveValue, 40000, EHNone), "1", 32767, EHNone},
      {unitValue(GHDWaveValue, -40000, EHPerc), "-100 %", -32767, EHPerc},
      {unitValue(GHDBalanceAngle, 1.5, EHAngle), "90 '", 1, EHAngle},
      {unitValue(GHDBalanceAngle, -1.5, EHPerc), "-100 %", -1, EHPerc},
      {unitValue(GHDInteger, 3e9, EHNone), "2147483647", 2147483647, EHNone},
      {unitValue(GHDInteger, 2.5, EHNone), "3", 3, EHNone},
      // A count in degrees keeps its phase of a turn.
      {unitValue(GHDWaveCount, 1.5, EHAngle), "180 '", 0.5, EHAngle},
      {unitValue(GHDWaveCount, -0.25, EHAngle), "270 '", 0.75, EHAngle},
      {unitValue(GHDWaveCount, -1e-20, EHAngle), "0 '", 0, EHAngle},
      // The domain.
      {unitValue(GHDFactor, 1.5, EHPerc, VDZeroInclOneIncl), "100 %", 1, EHPerc, "150 %"},
      {unitValue(GHDFactor, 0.5, EHNone, VDOneMore), "1.0000000000000002", 1.0000000000000002, EHNone, "0.5"},
      {unitValue(GHDFactor, 1, EHPerc, VDZeroExclOneExcl), "99.99999999999999 %", 0.9999999999999999, EHPerc,
       "100 %"},
      {unitValue(GHDWaveCount, 1.5, EHNone, VDZeroInclOneExcl), "0.9999999999999999", 0.9999999999999999, EHNone,
       "1.5"},
      {unitValue(GHDFactor, -2, EHNone, VDPositiveNotZero), "4.94065645841247E-324", tiny, EHNone, "-2"},
      {unitValue(GHDFactor, 0, EHPerc, VDZeroExclOneExcl), "4.94065645841247E-322 %", tiny, EHPerc, "0 %"},
      {unitValue(GHDFactor, 0, EHDB, VDPositiveNotZero), "-6466.124 dB", tiny, EHDB, "0"},
      {unitValue(GHDFysicalLength, -5, EHKM, VDPositiveNotZero), "4.94065645841247E-324 km", 1000 * tiny, EHKM,
       "-0.005 km"},
      {unitValue(GHDWaveValue, 0.3, EHValue, VDNotZero), "1 $", 1, EHValue, "0 $"},
      {unitValue(GHDWaveValue, -0.3, EHNone, VDNegativeNotZero), "-0.00004", -1, EHNone, "0"},
      // A logarithm of 0 or less, and any of a balance, is the plain number.
      {unitValue(GHDFactor, -0.5, EHDB), "-0.5", -0.5, EHNone},
      {unitValue(GHDFactor, -2.2333437869000878e-206, EHDB), nullptr, NAN, EHNone},
      {unitValue(GHDFactor, -1.6599568888554441e-131, EHPitch), nullptr, NAN, EHNone},
      {unitValue(GHDFactor, 0, EHDB), "0", 0, EHNone},
      {unitValue(GHDFactor, 0, EHPitch), "0", 0, EHNone},
      {unitValue(GHDFactor, 0, EHOctave), "0", 0, EHNone},
      {unitValue(GHDFactor, -2, EHOctave), "-2", -2, EHNone},
      {unitValue(GHDBalanceAngle, 0, EHOctave), "0", 0, EHNone},
      {unitValue(GHDBalanceAngle, 0.5, EHDB), "0.5", 0.5, EHNone},
      {unitValue(GHDBalanceAngle, -1.5120731207048035, EHPitch), "-1", -1, EHNone},
      // 0 in a reciprocal unit is 0 in the unit of the quantity.
      {unitValue(GHDTime, 0, EHHZ), "0 s", 0, EHS},
      {unitValue(GHDWaveCount, 0, EHKHZ), "0 s", 0, EHS},
      {unitValue(GHDFrequency, 0, EHMS), "0 hz", 0, EHHZ},
      {unitValue(GHDTime, 0, EHKHZ, VDPositiveNotZero), "1.797693E+308 khz", 0.001 / 1.797693e308, EHKHZ, "0 s"},
      // No number is 0, an infinity the largest number of its sign; shown, they keep their own texts.
      {unitValue(GHDFactor, NAN, EHNone), "0", 0, EHNone, "NAN"},
      {unitValue(GHDFactor, NAN, EHPerc, VDPositiveNotZero), "4.94065645841247E-322 %", tiny, EHPerc, "NAN %"},
      {unitValue(GHDFactor, INFINITY, EHNone), "1.7976931348623157E+308", 1.7976931348623157e308, EHNone, "INF"},
      {unitValue(GHDBalanceAngle, -INFINITY, EHAngle), "-90 '", -1, EHAngle, "-INF '"},
      {unitValue(GHDInteger, -INFINITY, EHNone), "-2147483648", -2147483648.0, EHNone, "-INF"},
      {unitValue(GHDTime, INFINITY, EHS), "1.797693E+308 s", 1.797693e308, EHS, "INF s"},
      {unitValue(GHDFrequency, -INFINITY, EHKHZ), "-1.797693E+305 khz", NAN, EHKHZ, "-INF khz"},
      {unitValue(GHDWaveValue, NAN, EHValue, VDNegativeNotZero), "-1 $", -1, EHValue, "NAN $"},
      // Clock and musical frequency texts are stored in seconds and hertz.
      {unitValue(GHDTime, 65, EHTime), "65 s", 65, EHS, "1:05.00000"},
      {unitValue(GHDFrequency, 440, EHFreq), "440 hz", 440, EHHZ, "440.0000 Hz"},
      // A unit the kind has no text in: the unit of its quantity, shown too.
      {unitValue(GHDTime, 0.01, EHNote), "0.01 s", 0.01, EHS},
      {unitValue(GHDFrequency, 440, EHNote), "440 hz", 440, EHHZ},
      {unitValue(GHDFysicalLength, 0.3048, EHFeet), "0.3048 m", 0.3048, EHM},
      {unitValue(GHDWaveCount, 1, EHKM), "1 s", 1, EHS},
      // Inside a domain without 0, a number too small for its unit is the
      // smallest one that unit shows, shown as stored.
      {unitValue(GHDFysicalLength, tiny, EHKM, VDNotZero), "4.94065645841247E-324 km", 1000 * tiny, EHKM},
  };
  for (const Case& c : cases) {
    // The rows have no label, so kind, number and unit identify them in a failure. They are
    // printed as plain numbers, and to_string gives six decimals, so the tiny values appear as
    // 0.000000.
    SCOPED_TRACE(std::to_string(c.value.GetValueKind()) + " " + std::to_string(c.value.GetValue()) + " " +
                 std::to_string(c.value.GetUnit()));
    // A working copy, because the loop overwrites it, while the check of the shown text at the end
    // needs the value as the row gave it.
    unitValue value = c.value;
    std::string texts[2];
    for (std::string& text : texts) {
      TXMLComplexElement parent("P");
      value.WriteXMLElement("V", &parent);
      text = parent.GetFirstChild()->GetText();
      // Copied from the row and not from the working value, so both reads start with the kind,
      // domain and unit of the original.
      unitValue back(c.value);
      std::string error;
      int line = 0, column = 0;
      ASSERT_TRUE(back.FromXMLElement(parent.GetFirstChild(), error, line, column)) << text << ": " << error;
      value = back;
    }
    if (c.saved != nullptr) EXPECT_EQ(texts[0], c.saved);
    EXPECT_EQ(texts[1], texts[0]) << "the second save";
    // NAN serves as the mark for an unchecked number because it equals nothing, itself included,
    // and so could never be an expected result. The other rows are compared exactly, without a
    // tolerance.
    if (!std::isnan(c.back)) EXPECT_EQ(value.GetValue(), c.back);
    EXPECT_EQ(value.GetUnit(), c.backUnit);
    // ToText and WriteXMLElement may differ here: 1.5 in percent under VDZeroInclOneIncl is shown
    // as "150 %" but saved as "100 %". Rows that give no shown text expect the two to agree.
    EXPECT_EQ(c.value.ToText(), c.shown != nullptr ? c.shown : texts[0]);
  }
}

// A default value reports two different kinds: the kind of its content is GHDEmpty, while the
// declared kind is GHDAllValue. Code that has to choose between the two getters cannot treat them
// as the same.
TEST(TValueTest, ConstructorsAndScaled) {
  TValue empty;
  EXPECT_EQ(empty.GetValueKind(), GHDEmpty);
  EXPECT_EQ(empty.GetDeclaredKind(), GHDAllValue);
  TValue t(2.5, GHDTime);
  EXPECT_EQ(t.GetValueKind(), GHDTime);
  EXPECT_EQ(t.GetUnit(), EHNone);
  // Scaling works on the stored number and keeps the unit: 0.25 times 4 is 1.0, still in percent.
  // These numbers are exact in binary, so plain equality will do.
  TValue f(0.25, GHDFactor, EHPerc);
  EXPECT_EQ(f.Scaled(4).GetValue(), 1.0);
  EXPECT_EQ(f.Scaled(4).GetUnit(), EHPerc);
  TValue s("abc", GHDString);
  EXPECT_EQ(s.GetText(), "abc");
  // The 3 is the value itself; the limit and its mode are not set by this constructor call and
  // start at 0.
  unitValueLimit limit(GHDTime, 3, EHS);
  EXPECT_EQ(limit.Limit, 0.0);
  EXPECT_EQ(limit.LimitMode, 0);
  EXPECT_EQ(limit.GetValue(), 3);
}

// Percentages, bare numbers and degrees are fractions of the wave, while times and frequencies are
// absolute. In a wave of 2 s, "90 '" is a quarter and gives 0.5 s, and "2 Hz" gives the same
// through its reciprocal. A negative input counts back from the end: "-0.5 s" is 2 - 0.5 = 1.5 s.
// The end itself is excluded, so "2 s" is refused.
TEST(WavePositionExt, ParseAndShow) {
  // fromEnd is not simply the sign of the input: "-90 '" is turned into 270 degrees and counts
  // from the start, while "-0.25" is marked as from the end although it is shown as 0.75.
  struct Case {
    const char* text;
    bool ok;
    double seconds;
    bool fromEnd;
    const char* shown;
    const char* message;
  };
  // A wave of 2 s.
  const Case cases[] = {
      {"50 %", true, 1.0, false, "50 %", ""},
      {"0.25", true, 0.5, false, "0.25", ""},
      {"90 '", true, 0.5, false, "90 '", ""},
      {"-90 '", true, 1.5, false, "270 '", ""},
      {"359.99999 '", true, 359.99999 / 180, false, "359.99999 '", ""},
      {"99.9999999 %", true, 1.999999998, false, "99.9999999 %", ""},
      {"0.5 s", true, 0.5, false, "0.5 s", ""},
      {"500 ms", true, 0.5, false, "500 ms", ""},
      {"2 Hz", true, 0.5, false, "2 hz", ""},
      {"-0.5 s", true, 1.5, true, "-0.5 s", ""},
      {"-0.25", true, 1.5, true, "0.75", ""},
      {"2 s", false, 0, false, "", "Position must be before the end of the wave"},
      {"-2.5 s", false, 0, false, "", "Position must be not before the start of the previous wave"},
      {"0 Hz", false, 0, false, "", "You cannot use 0 with 'Hz'."},
      {"0 kHz", false, 0, false, "", "You cannot use 0 with 'kHz'."},
      {"360 '", false, 0, false, "", "Fase is too high. (maximum: less than 360' )"},
      {"-361 '", false, 0, false, "", "Fase is too low. (minimum: -360' )"},
      {"1 xyz", false, 0, false, "", "This unit does not exist, use: 's', 'ms', 'Hz', 'kHz'."},
      {"1 kg", false, 0, false, "", "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz'."},
      {"1 dB", false, 0, false, "", "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz'."},
  };
  for (const Case& c : cases) {
    // No row yields 0.1, so finding it again after a refused text proves that the position was
    // left alone.
    unitWavePositionExt p(0.1, EHS, false);
    // The length has to be set before parsing, since fractions and the checks against start and
    // end are worked out from it.
    p.SetWaveLength(2);
    std::string message;
    EXPECT_EQ(p.ParsePosition(c.text, message), c.ok) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
    if (c.ok) {
      EXPECT_NEAR(p.GetValue(), c.seconds, 1e-12) << c.text;
      EXPECT_EQ(p.IsFromEnd(), c.fromEnd) << c.text;
      EXPECT_EQ(p.ToText(), c.shown) << c.text;
    } else {
      EXPECT_EQ(p.GetValue(), 0.1) << c.text;
      EXPECT_EQ(p.GetUnit(), EHS) << c.text;
    }
  }
}

// A note and a length are the times they stand for: shown as times, and
// held to the wave as a typed time is.
TEST(WavePositionExt, NotesLengthsAndFieldNames) {
  // Notes become the time of one period and lengths the time sound needs for them: "343 m" gives 1
  // s.
  unitWavePositionExt p(0, EHNone, false);
  p.SetWaveLength(2);
  std::string message;
  ASSERT_TRUE(p.ParsePosition("A", message));
  // The looser tolerance is needed because the time shown, 0.00227269 s, is not exactly 1/440,
  // which is 0.00227273.
  EXPECT_NEAR(p.GetValue(), 1.0 / 440, 1e-6);
  EXPECT_EQ(p.GetUnit(), EHS);
  EXPECT_EQ(p.ToText(), "0.00227269 s");
  ASSERT_TRUE(p.ParsePosition(p.ToText(), message));
  EXPECT_NEAR(p.GetValue(), 1.0 / 440, 1e-6);
  ASSERT_TRUE(p.ParsePosition("343 m", message));
  EXPECT_NEAR(p.GetValue(), 1.0, 1e-12);
  EXPECT_EQ(p.ToText(), "1 s");
  unitWavePositionExt shortWave(0, EHNone, false);
  // A wave of one millisecond is shorter than one period of the low note that follows, so the note
  // is refused just as a typed time would be.
  shortWave.SetWaveLength(0.001);
  EXPECT_FALSE(shortWave.ParsePosition("c-2", message));
  EXPECT_EQ(message, "Position must be before the end of the wave");
  std::string error;
  // SetFromText applies the same rules as ParsePosition and puts the name of the field in front of
  // the message.
  EXPECT_FALSE(p.SetFromText("3 s", "Begin", error));
  EXPECT_EQ(error, "In Begin: Position must be before the end of the wave");
  EXPECT_TRUE(p.SetFromText("1 s", "Begin", error));
  EXPECT_EQ(p.GetValue(), 1.0);
}

// The unit decides what a new length does: 50 % moves from 1 s to 2 s when the wave grows from 2
// to 4 s, but a position typed as 1 s stays at 1 s.
TEST(WavePositionExt, NewWaveLengthKeepsFractions) {
  unitWavePositionExt perc(0, EHNone, false);
  perc.SetWaveLength(2);
  std::string message;
  ASSERT_TRUE(perc.ParsePosition("50 %", message));
  perc.SetWaveLength(4);
  EXPECT_EQ(perc.GetValue(), 2.0);
  EXPECT_EQ(perc.ToText(), "50 %");
  unitWavePositionExt time(0, EHNone, false);
  time.SetWaveLength(2);
  ASSERT_TRUE(time.ParsePosition("1 s", message));
  time.SetWaveLength(4);
  EXPECT_EQ(time.GetValue(), 1.0);
  // Must stand before the call below to receive its message. A length of 0 is reported there, and
  // GetWaveLength still returns 0 afterwards.
  RecordingSink sink;
  time.SetWaveLength(0);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("length > 0"), std::string::npos);
  EXPECT_EQ(time.GetWaveLength(), 0.0);
}

TEST(ValueObjects, PointerAndColourTexts) {
  // Pointers are shown as hexadecimal capitals in brackets, filled up with zeros to eight digits.
  EXPECT_EQ(unitPointer(reinterpret_cast<const void*>(0xABCDEF)).ToText(), "[00ABCDEF]");
  EXPECT_EQ(unitPointer(nullptr).ToText(), "[00000000]");
  struct Hex {
    TColor colour;
    const char* text;
  };
  // Colours are filled up to six digits, but a larger number is not cut: 0xABCDE gives 0ABCDE, and
  // 0x12345678 keeps its eight digits.
  for (const Hex& h : {Hex{0x0000FF, "0000FF"}, Hex{0, "000000"}, Hex{0xFF0000, "FF0000"},
                       Hex{0x12345678, "12345678"}, Hex{0xABCDE, "0ABCDE"}})
    EXPECT_EQ(HexOfColor(h.colour), h.text);
}

TEST(ValueObjects, ColourFromElement) {
  struct Case {
    const char* text;
    bool ok;
    TColor colour;
  };
  // Digits are accepted in either case. The nine digits of 1FFFFFFFF need 33 bits and are refused,
  // as are an empty text and a space between digits.
  for (const Case& c : {Case{"FF0000", true, 16711680}, Case{"0000ff", true, 255}, Case{"xyz", false, 0},
                        Case{"", false, 0}, Case{"1FFFFFFFF", false, 0}, Case{"12 34", false, 0}}) {
    // 42 is the result of no row, so it shows below that a refused text did not touch the colour.
    unitColor colour(42);
    auto e = TextElement("Color", c.text, 9, 11);
    std::string error;
    int line = 0, column = 0;
    EXPECT_EQ(colour.FromXMLElement(e.get(), error, line, column), c.ok) << c.text;
    EXPECT_EQ(line, 9);
    EXPECT_EQ(column, 11);
    if (c.ok) {
      EXPECT_EQ(colour.Color, c.colour) << c.text;
    } else {
      EXPECT_EQ(colour.Color, 42u) << c.text;
      EXPECT_EQ(error, std::string("In Color: Invalid Hexdecimal value: \"") + c.text + "\".");
    }
  }
  // Set up after the loop, so the count of one message covers just the call with a null element.
  // That call returns false and reports the condition it needs to the sink, in contrast to bad
  // text, which is explained in the error string.
  RecordingSink sink;
  unitColor colour;
  std::string error;
  int line = 0, column = 0;
  EXPECT_FALSE(colour.FromXMLElement(nullptr, error, line, column));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("xmlElement != NULL"), std::string::npos);
}
