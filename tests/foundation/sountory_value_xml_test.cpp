/*
 * Follows a TSountoryValue into its XML element and back. A value becomes an element with a number
 * or text child, a kind and a unit; the tests read those children directly, or write the element
 * out, validate it with the value grammar and read it again. Numbers are normally stored with
 * fifteen significant digits, so the checks ask for stable text and near values, not for identical
 * doubles. The reader also gets a version string, which decides whether retired kind names are
 * still accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"
#include "foundation/Values/SountoryValueDTD.h"
#include "foundation/Values/SountoryValueXML.h"
#include "tests/support/xml_body.h"

namespace {

TDTDCompound* ValueGrammar() {
  // Built on first use and then shared by all bodies that are validated here; it lives until the
  // process ends.
  static TDTDCompound* const value = new TDTDCompound("Value", ValueContentDoubleOrString());
  return value;
}

// The "Value" element of a body validated with the value grammar, in container.
TXMLItem* ReadBody(const std::string& body, TXMLComplexElement& container) {
  // Each caller keeps its container in the same scope as the returned pointer and checks the
  // pointer for null before reading from it.
  return ValidateBody(ValueGrammar(), body, container);
}

// Lists the direct children in order as name=text pairs. The name of the element itself is left
// out, so two elements can be compared by content alone.
std::string ChildrenText(TXMLItem* element) {
  std::string out;
  for (TXMLItem* c = element->GetFirstChild(); c; c = c->next)
    out += c->GetElement() + "=" + c->GetText() + ";";
  return out;
}

}  // namespace

TEST(SountoryValueXML, DoubleTexts) {
  struct Case {
    double x;
    const char* text;
  };
  // Trailing digits beyond fifteen are rounded away, so 0.1 + 0.2 becomes "0.3". The exponent is
  // written with a capital E and without leading zeros, its sign shown even when positive.
  // Negative zero keeps its sign. The number nearest to 1e-320 is a coarse multiple of the
  // smallest double, hence the 9.99988867182683E-321.
  for (const Case& c : {Case{0.5, "0.5"}, Case{-2, "-2"}, Case{0, "0"}, Case{1e20, "1E+20"}, Case{1.5e-5, "1.5E-5"},
                        Case{1.0 / 3, "0.333333333333333"}, Case{0.1 + 0.2, "0.3"}, Case{44100, "44100"},
                        Case{123456789012345678.0, "1.23456789012346E+17"}, Case{-2.5e-300, "-2.5E-300"},
                        Case{-0.0, "-0"}, Case{1e-320, "9.99988867182683E-321"},
                        Case{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
                        // Fifteen digits would round the largest doubles past the largest.
                        Case{std::numeric_limits<double>::max(), "1.7976931348623157E+308"}})
    EXPECT_EQ(SountoryDoubleText(c.x), c.text) << c.x;
}

// Read as the factory reader reads a number and written again: the same text,
// from the first save on (a position of 1e-320 once lost a digit at each save).
TEST(SountoryValueXML, DoubleTextsReadBackAsThemselves) {
  // Chosen around the limits of a double: subnormal numbers, the smallest normal one, both
  // extremes, and values whose rounding to fifteen digits changes them. The last one is written as
  // "1" and has to stay "1".
  const double numbers[] = {1e-320, 8.98e-321, std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(), 1e300, -0.0, 0.1 + 0.2, 1.0 / 3, 0.3,
                            123456789012345678.0, 2.5e-300, 0.99999999999999989};
  for (const double x : numbers) {
    const std::string text = SountoryDoubleText(x);
    // Read as a plain Factor, whichever kind the number had before, since the Double child carries
    // no unit of its own.
    unitValue back(GHDFactor);
    std::string error;
    ASSERT_TRUE(back.FromText(text, "Double", error)) << text << ": " << error;
    // Texts are compared, not doubles: 0.1 + 0.2 comes back as 0.3, which is a different double
    // with the same text.
    EXPECT_EQ(SountoryDoubleText(back.GetValue()), text);
  }
}

// Two values are alike exactly where their elements hold the same texts:
// what a table cell compares before it stores.
TEST(SountoryValueXML, ValuesWrittenAlikeAreThoseOfTheSameElement) {
  struct Case {
    TSountoryValue a, b;
    bool alike;
  };
  // The unit and the kind count as well as the number, since each has a child of its own. A File
  // and a String with equal text therefore differ, and so do an Empty and a Factor of 0, although
  // both store 0.
  const Case cases[] = {
      {TSountoryValue(0.1 + 0.2, GHDFactor), TSountoryValue(0.3, GHDFactor), true},  // past fifteen digits
      {TSountoryValue(0.5, GHDFactor), TSountoryValue(0.5, GHDFactor, EHPerc), false},
      {TSountoryValue(0.5, GHDFactor), TSountoryValue(0.5, GHDTime), false},
      {TSountoryValue(0.5, GHDFactor), TSountoryValue(0.25, GHDFactor), false},
      {TSountoryValue(-0.0, GHDFactor), TSountoryValue(0.0, GHDFactor), false},  // "-0" and "0"
      {TSountoryValue("Wave 1", GHDWave), TSountoryValue("Wave 1", GHDWave), true},
      {TSountoryValue("Wave 1", GHDWave), TSountoryValue("Wave 2", GHDWave), false},
      {TSountoryValue("a", GHDString), TSountoryValue("a", GHDFile), false},
      {TSountoryValue("a", GHDString), TSountoryValue("A", GHDString), false},
      {TSountoryValue(), TSountoryValue(), true},
      {TSountoryValue(), TSountoryValue(0.0, GHDFactor), false},
  };
  for (const Case& c : cases) {
    TXMLComplexElement container("C");
    TXMLItem* a = CreateSountoryValueElement(c.a, "Cell");
    TXMLItem* b = CreateSountoryValueElement(c.b, "Cell");
    container.Add(a);
    container.Add(b);
    SCOPED_TRACE(ChildrenText(a) + " / " + ChildrenText(b));
    EXPECT_EQ(WrittenAlike(c.a, c.b), c.alike);
    // Ties WrittenAlike to what the writer really produces: if the written form changes without
    // the comparison, or the other way round, one of the two checks fails.
    EXPECT_EQ(ChildrenText(a) == ChildrenText(b), c.alike);
  }
}

TEST(SountoryValueXML, ElementByStorageOfTheKind) {
  struct Case {
    TSountoryValue value;
    const char* children;
  };
  // The kind decides between a Double and a String child, and an Empty value is stored as a Double
  // of 0. For Memory the written unit becomes EHKBytes while the number stays 2048. A value made
  // from the kind WaveSampleFrequency alone starts at 44100.
  const Case cases[] = {
      {TSountoryValue(0.5, GHDFactor, EHPerc), "Double=0.5;ValueType=Factor;UnitKind=EHPerc;"},
      {TSountoryValue(std::string("a b<c"), GHDString), "String=a b<c;ValueType=String;UnitKind=EHNone;"},
      {TSountoryValue(std::string("Wave 1"), GHDWave), "String=Wave 1;ValueType=Wave;UnitKind=EHNone;"},
      {TSountoryValue(std::string("/tmp"), GHDDirectory), "String=/tmp;ValueType=Directory;UnitKind=EHNone;"},
      {TSountoryValue(), "Double=0;ValueType=Empty;UnitKind=EHNone;"},
      {TSountoryValue(2048, GHDMemory, EHBytes), "Double=2048;ValueType=Memory;UnitKind=EHKBytes;"},
      {TSountoryValue(GHDWaveSampleFrequency), "Double=44100;ValueType=WaveSampleFrequency;UnitKind=EHNone;"},
  };
  for (const Case& c : cases) {
    // The caller owns the new element, so it is released at the end of each round.
    std::unique_ptr<TXMLComplexElement> e(CreateSountoryValueElement(c.value, "Value"));
    EXPECT_EQ(e->GetElement(), "Value");
    EXPECT_EQ(ChildrenText(e.get()), c.children);
  }
}

TEST(SountoryValueXML, RoundTripThroughAFile) {
  const TSountoryValue values[] = {
      TSountoryValue(0.5, GHDFactor, EHPerc), TSountoryValue(1.0 / 3, GHDTime, EHMS),
      TSountoryValue(20000, GHDFrequency, EHKHZ), TSountoryValue(std::string(""), GHDString),
      TSountoryValue(std::string("x^y z"), GHDFile), TSountoryValue(), TSountoryValue(3, GHDInteger),
      TSountoryValue(12, GHDWeight, EHStone), TSountoryValue(-1e-7, GHDWaveValue),
  };
  for (const TSountoryValue& v : values) {
    std::unique_ptr<TXMLComplexElement> e(CreateSountoryValueElement(v, "Value"));
    std::string body;
    // Goes through real text and the validator rather than handing the element straight to the
    // reader, so escaping and the order of the children are tested too.
    e->WriteXML(body, 0);
    TXMLComplexElement container("Root");
    TXMLItem* xmlValue = ReadBody(body, container);
    ASSERT_NE(xmlValue, nullptr);
    std::string error;
    int line = 0, column = 0;
    auto back = ReadSountoryValueElement(xmlValue, "10.0", line, column, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetValueKind(), v.GetValueKind()) << body;
    EXPECT_EQ(back->GetDeclaredKind(), v.GetDeclaredKind()) << body;
    EXPECT_EQ(back->GetUnit(), v.GetUnit()) << body;
    EXPECT_EQ(back->GetText(), v.GetText()) << body;
    // Fifteen significant digits are stored.
    EXPECT_NEAR(back->GetValue(), v.GetValue(), std::fabs(v.GetValue()) * 1e-14) << body;
  }
}

TEST(SountoryValueXML, ReadingOldFormsAndErrors) {
  struct Case {
    const char* version;
    const char* body;
    bool ok;
    TValueKind kind;
    double value;
    const char* text;
    // For rows that fail, kind, value and text are fillers and only this string is compared.
    const char* error;  // with the position as line:column
  };
  const Case cases[] = {
      {"9.0", "<Value>\r\n<Double>0.25</Double>\r\n<ValueType>Angle</ValueType>\r\n<UnitKind>EHNone</UnitKind>\r\n</Value>",
       true, GHDFactor, 0.25, "", ""},
      {"9.0", "<Value><Double>1</Double><ValueType>PlaceInWindow</ValueType><UnitKind>EHNone</UnitKind></Value>", true,
       GHDFactor, 1, "", ""},
      {"10.0", "<Value>\r\n<Double>1</Double>\r\n<ValueType>Angle</ValueType>\r\n<UnitKind>EHNone</UnitKind>\r\n</Value>",
       false, GHDFactor, 0, "", "ValueType \"Angle\" does not exists.@6:11"},
      {"10.0", "<Value>\r\n<Double>1</Double>\r\n<ValueType>Time</ValueType>\r\n<UnitKind>EHKnots</UnitKind>\r\n</Value>",
       false, GHDFactor, 0, "", "UnitKind \"EHKnots\" does not exists.@7:10"},
      {"10.0", "<Value>\r\n<Double>1x</Double>\r\n<ValueType>Time</ValueType>\r\n<UnitKind>EHS</UnitKind>\r\n</Value>",
       false, GHDFactor, 0, "", "In Double: This unit does not exist, use: '%' or no unit.@5:8"},
      {"10.0", "<Value><Double>5</Double><ValueType>String</ValueType><UnitKind>EHNone</UnitKind></Value>", true,
       GHDString, 0, "", ""},
      {"10.0", "<Value><String>abc</String><ValueType>Empty</ValueType><UnitKind>EHNone</UnitKind></Value>", true,
       GHDEmpty, 0, "", ""},
      {"10.0", "<Value><Double>1,5</Double><ValueType>Time</ValueType><UnitKind>EHS</UnitKind></Value>", true, GHDTime,
       1.5, "", ""},
  };
  for (const Case& c : cases) {
    TXMLComplexElement container("Root");
    TXMLItem* xmlValue = ReadBody(c.body, container);
    ASSERT_NE(xmlValue, nullptr) << c.body;
    std::string error;
    int line = 0, column = 0;
    auto v = ReadSountoryValueElement(xmlValue, c.version, line, column, error);
    // Failure is an expected result here, so this does not stop the test; the branch below looks
    // into v only if there is one.
    EXPECT_EQ(static_cast<bool>(v), c.ok) << c.body;
    if (v) {
      EXPECT_EQ(v->GetValueKind(), c.kind) << c.body;
      EXPECT_EQ(v->GetValue(), c.value) << c.body;
      EXPECT_EQ(v->GetText(), c.text) << c.body;
    } else {
      EXPECT_EQ(error + "@" + std::to_string(line) + ":" + std::to_string(column), c.error) << c.body;
    }
  }
}

TEST(SountoryValueXML, NameSoundIsAWaveName) {
  TXMLComplexElement value("Value");
  // Built by hand, because the grammar used by ReadBody has no NameSound child. The element has
  // neither a kind nor a unit, so the Wave kind must follow from the child's name alone.
  value.Add(new TXMLStringElement("NameSound", "Wave 3"));
  std::string error;
  int line = 0, column = 0;
  auto v = ReadSountoryValueElement(&value, "9.1", line, column, error);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->GetValueKind(), GHDWave);
  EXPECT_EQ(v->GetText(), "Wave 3");
}

TEST(SountoryValueXML, GrammarText) {
  // Uses a grammar of its own, so that writing the text and clearing the written state leave the
  // shared one from ValueGrammar alone.
  TDTDCompound* g = new TDTDCompound("Value", ValueContentDoubleOrString());
  // Compared character by character, tabs and line ends included. Either Double or String comes
  // first, then kind and unit in a fixed order, which the writer has to follow for its elements to
  // validate.
  EXPECT_EQ(g->GetDTDText(),
            "  <!ELEMENT Value\t ((Double|String),ValueType,UnitKind)>\r\n"
            "  <!ELEMENT Double\t (#PCDATA)>\r\n"
            "  <!ELEMENT String\t (#PCDATA)>\r\n"
            "  <!ELEMENT ValueType\t (#PCDATA)>\r\n"
            "  <!ELEMENT UnitKind\t (#PCDATA)>\r\n");
  g->ClearWritten();
}
