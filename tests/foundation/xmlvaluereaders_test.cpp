/*
 * Checks the functions that turn an XML string element into an integer or a unitValue. A test
 * builds an element, passes it to a reader along with the target and the error, line and column
 * variables, then looks at the result, the message and the kind or domain left in the target.
 */
#include "foundation/Files/xmlvaluereaders.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ValuesAlg.h"

namespace {
// The fixed position 12, 5 differs from the zeros the tests start with, so a reader that reports
// it can be told from one that does not.
std::unique_ptr<TXMLStringElement> Element(const std::string& name, const std::string& text) {
  auto e = std::make_unique<TXMLStringElement>(name, text);
  e->SetPosition(12, 5);
  return e;
}
}  // namespace

TEST(XMLValueReaders, IntegersTruncatedAndMessagesNamedAfterTheElement) {
  std::string error;
  std::int32_t value = 7, line = 0, column = 0;
  auto left = Element("Left", "-42");
  EXPECT_TRUE(IntegerOfXMLElement(left.get(), value, error, line, column));
  EXPECT_EQ(value, -42);
  EXPECT_EQ(line, 12);
  EXPECT_EQ(column, 5);
  auto bad = Element("Top", "4.2");
  EXPECT_FALSE(IntegerOfXMLElement(bad.get(), value, error, line, column));
  // A refused text leaves the target alone: it still holds -42 from the first read, not 4.
  EXPECT_EQ(value, -42);
  EXPECT_EQ(error, "In Top: Invalid value: \"4.2\".");
}

TEST(XMLValueReaders, KindAndDomainPreparedByEachReader) {
  std::string error;
  std::int32_t line = 0, column = 0;
  auto time = Element("Period", "1500 ms");
  unitValue t(GHDTime);
  EXPECT_TRUE(TimeOfXMLElement(time.get(), t, error, line, column));
  EXPECT_DOUBLE_EQ(t.GetValue(), 1.5);
  EXPECT_EQ(t.GetValueKind(), GHDTime);

  auto negative = Element("Length", "-1 s");
  unitValue p(GHDTime);
  EXPECT_FALSE(PositiveTimeOfXMLElement(negative.get(), p, error, line, column));
  EXPECT_EQ(error, "In Length: Value must be positive.");
  // The reader sets the domain itself, even when it refuses the text.
  EXPECT_EQ(p.GetDomain(), VDPositive);

  unitValue allTimes(GHDTime);
  // The same "-1 s" passes here, so the sign rule belongs to the reader.
  EXPECT_TRUE(TimeOfXMLElement(negative.get(), allTimes, error, line, column));
  EXPECT_DOUBLE_EQ(allTimes.GetValue(), -1.0);

  auto count = Element("Count", "-3");
  unitValue n(GHDInteger);
  EXPECT_FALSE(PositiveIntegerOfXMLElement(count.get(), n, error, line, column));
  EXPECT_EQ(error, "In Count: Value must be positive.");
  EXPECT_EQ(n.GetValueKind(), GHDInteger);

  auto gain = Element("Gain", "50 %");
  unitValue f(GHDFactor);
  EXPECT_TRUE(FactorOfXMLElement(gain.get(), f, error, line, column));
  EXPECT_DOUBLE_EQ(f.GetValue(), 0.5);
  EXPECT_EQ(f.GetValueKind(), GHDFactor);

  unitValue asPrepared(GHDFrequency);
  auto freq = Element("Frequency", "2 kHz");
  EXPECT_TRUE(ValueOfXMLElement(freq.get(), asPrepared, error, line, column));
  EXPECT_DOUBLE_EQ(asPrepared.GetValue(), 2000.0);
}
