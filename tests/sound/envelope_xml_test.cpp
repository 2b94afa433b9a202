/*
 * Checks that an envelope written as XML reads back equal, both in memory and through a file, and
 * that faulty input is refused. BodyOf writes the element, ReadBody validates the text against the
 * EnvelopeDTD grammar into a container, and FromXML builds the envelope from the resulting item.
 * FromXML fails in two ways: wrong content gives an error text with line and column, while a tree
 * of the wrong shape, which the tests have to build by hand, raises an assertion box.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/Values/SountoryValueXML.h"
#include "sound/Envelope.h"
#include "sound/EnvelopeDTD.h"
#include "tests/support/recording_sink.h"
#include "tests/support/xml_body.h"

namespace {

// Validates a body holding one "Envelope" element into container.
TXMLItem* ReadBody(const std::string& body, TXMLComplexElement& container) {
  return ValidateBody(EnvelopeDTD(), body, container);
}

// ToXML hands over a new tree, which is freed here once its text is written.
std::string BodyOf(const TEnvelope& e) {
  std::unique_ptr<TXMLComplexElement> xml(e.ToXML());
  std::string body;
  xml->WriteXML(body, 0);
  return body;
}

// Each field differs from its default, so one that gets lost in writing or reading makes the round
// trip unequal. The three values also carry units other than EHNone.
TEnvelope Custom() {
  TEnvelope e;
  e.SetValueTop(TSountoryValue(20000, GHDFrequency, EHKHZ));
  e.SetValueBottom(TSountoryValue(20, GHDFrequency, EHHZ));
  e.SetValueTan(TSountoryValue(0.25, GHDFactor, EHPerc));
  e.ValueKind = GHDFrequency;
  e.ValueDistribution = valueLog;
  e.EnvelopeFunction = envelopeHiLo;
  e.ConvertEnvelopeWave = true;
  return e;
}

// Changes the first match only, so a case aimed at a later element must include text that sets it
// apart. A missing text counts as a test failure, and the input comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// ConvertEnvelopeWave is false by default and so has no element here; when set, it is written as
// an empty element.
TEST(EnvelopeXML, DefaultElement) {
  EXPECT_EQ(BodyOf(TEnvelope()),
            "<Envelope>\r\n"
            "  <ValueTop>\r\n    <Double>1</Double>\r\n    <ValueType>Factor</ValueType>\r\n"
            "    <UnitKind>EHNone</UnitKind>\r\n  </ValueTop>\r\n"
            "  <ValueBottom>\r\n    <Double>-1</Double>\r\n    <ValueType>Factor</ValueType>\r\n"
            "    <UnitKind>EHNone</UnitKind>\r\n  </ValueBottom>\r\n"
            "  <ValueTan>\r\n    <Double>1</Double>\r\n    <ValueType>Factor</ValueType>\r\n"
            "    <UnitKind>EHNone</UnitKind>\r\n  </ValueTan>\r\n"
            "  <ValueKind>Factor</ValueKind>\r\n"
            "  <ValueDistribution>valueLinear</ValueDistribution>\r\n"
            "  <EnvelopeFunction>envelopeVolumeFactor</EnvelopeFunction>\r\n"
            "</Envelope>\r\n");
}

TEST(EnvelopeXML, RoundTrips) {
  for (const TEnvelope& e : {TEnvelope(), Custom()}) {
    const std::string body = BodyOf(e);
    TXMLComplexElement container("Root");
    TXMLItem* xml = ReadBody(body, container);
    std::string error;
    int line = 0, column = 0;
    auto back = TEnvelope::FromXML(xml, "10.0", error, line, column);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == e) << body;
    // Comparing the text as well means the test does not rely on the equality operator looking at
    // each field.
    EXPECT_EQ(BodyOf(*back), body);
  }
  EXPECT_NE(BodyOf(Custom()).find("<ConvertEnvelopeWave />"), std::string::npos);
}

TEST(EnvelopeXML, RoundTripThroughAFile) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brumaphon_envelope_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "shadow.bqw").string();
  TXMLComplexElement* root = new TXMLComplexElement("UnitWave");
  root->Add(Custom().ToXML());
  TDTDCompound* grammar = new TDTDCompound("UnitWave", EnvelopeDTD());
  std::string error;
  ASSERT_TRUE(WriteXMLFile(root, file, error, "_v9_2", waveShadowFileMaxBytes, grammar)) << error;
  // WriteXMLFile leaves the tree with the caller; the read below starts from the file alone.
  delete root;
  std::string version;
  TXMLToken head(file, version, waveShadowFileMaxBytes);
  ASSERT_NE(head.GetTokenKind(), xmlTokenError) << head.GetErrorText();
  TXMLComplexElement container("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  ASSERT_TRUE(grammar->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) << error;
  int line = 0, column = 0;
  // The container's first child is UnitWave, whose first child is the Envelope.
  auto back = TEnvelope::FromXML(container.GetFirstChild()->GetFirstChild(), "10.0", error, line, column);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(*back == Custom());
  std::filesystem::remove_all(dir);
}

TEST(EnvelopeXML, ReadErrorsNameTheElement) {
  struct Case {
    const char* from;
    const char* to;
    const char* error;  // with line:column of the faulty element's tag
  };
  const Case cases[] = {
      {"valueLinear", "valueCubic", "ValueDistribution \"valueCubic\" does not exists.@21:21"},
      {"envelopeVolumeFactor", "envelopeVolume", "EnvelopeFunction \"envelopeVolume\" does not exists.@22:20"},
      {"<ValueKind>Factor", "<ValueKind>Factr", "ValueKind \"Factr\" does not exists.@20:13"},
      {"<ValueKind>Factor", "<ValueKind>String", "ValueKind \"String\" is not a kind of numbers.@20:13"},
      {"<ValueKind>Factor", "<ValueKind>Empty", "ValueKind \"Empty\" is not a kind of numbers.@20:13"},
      {"<Double>-1", "<Double>-1 q", "In Double: This unit does not exist, use: '%' or no unit.@11:12"},
      {"<ValueType>Factor</ValueType>\r\n    <UnitKind>EHNone</UnitKind>\r\n  </ValueTan>",
       "<ValueType>Factors</ValueType>\r\n    <UnitKind>EHNone</UnitKind>\r\n  </ValueTan>",
       "ValueType \"Factors\" does not exists.@17:15"},
  };
  for (const Case& c : cases) {
    const std::string body = Replace(BodyOf(TEnvelope()), c.from, c.to);
    TXMLComplexElement container("Root");
    TXMLItem* xml = ReadBody(body, container);
    // The grammar checks the structure only, so wrong words inside an element pass here and are
    // left for FromXML to refuse.
    ASSERT_NE(xml, nullptr);
    std::string error;
    int line = 0, column = 0;
    RecordingSink sink;
    auto back = TEnvelope::FromXML(xml, "10.0", error, line, column);
    EXPECT_FALSE(back) << c.to;
    EXPECT_EQ(error + "@" + std::to_string(line) + ":" + std::to_string(column), c.error) << c.to;
    // Wrong content is an ordinary error with text and position, not an assertion.
    EXPECT_TRUE(sink.messages().empty());
  }
}

TEST(EnvelopeXML, MissingOrMisnamedChildrenAreAssertions) {
  struct Case {
    const char* drop;  // child removed or renamed
    const char* rename;
    const char* condition;
  };
  // FromXML takes the children by position. Without ValueTan the next child, ValueKind, stands in
  // its place and fails the name check; without EnvelopeFunction, the last child here, the pointer
  // is null.
  const Case cases[] = {
      {"ValueTan", "", "xmlValueTan->GetElement() == \"ValueTan\""},
      {"EnvelopeFunction", "", "xmlEnvelopeFunction != NULL"},
      {"ValueBottom", "Bottom", "xmlValueBottom->GetElement() == \"ValueBottom\""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TXMLComplexElement> xml(TEnvelope().ToXML());
    // Rebuild the children without (or with a renamed) child.
    auto* copy = new TXMLComplexElement("Envelope");
    for (TXMLItem* child = xml->GetFirstChild(); child; child = child->next) {
      if (child->GetElement() != c.drop) {
        // Items are linked through next, so the children are rebuilt rather than moved out of the
        // first tree. The value elements can all hold 1 because only their names matter here.
        copy->Add(child->GetKind() == TXMLItem::stringElement
                      ? static_cast<TXMLItem*>(new TXMLStringElement(child->GetElement(), child->GetText()))
                      : static_cast<TXMLItem*>(CreateSountoryValueElement(TSountoryValue(1.0, GHDFactor),
                                                                          child->GetElement())));
      } else if (*c.rename) {
        copy->Add(CreateSountoryValueElement(TSountoryValue(1.0, GHDFactor), c.rename));
      }
    }
    std::unique_ptr<TXMLComplexElement> owned(copy);
    RecordingSink sink;
    std::string error;
    int line = 0, column = 0;
    EXPECT_FALSE(TEnvelope::FromXML(copy, "10.0", error, line, column)) << c.drop;
    // One box per case: reading ends at the first failed check.
    ASSERT_EQ(sink.messages().size(), 1u) << c.drop;
    EXPECT_NE(sink.messages()[0].text.find(std::string("\"") + c.condition + "\""), std::string::npos)
        << sink.messages()[0].text;
  }
  RecordingSink sink;
  std::string error;
  int line = 0, column = 0;
  EXPECT_FALSE(TEnvelope::FromXML(nullptr, "10.0", error, line, column));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"xmlEnvelope\""), std::string::npos);
}

// Double, String, ValueType and UnitKind serve three value elements but are declared once, after
// ValueTop, the first to use them.
TEST(EnvelopeXML, GrammarText) {
  TDTDCompound* grammar = EnvelopeDTD();
  grammar->ClearWritten();
  EXPECT_EQ(grammar->GetDTDText(),
            "  <!ELEMENT Envelope\t (ValueTop,ValueBottom,ValueTan,ValueKind,ValueDistribution,EnvelopeFunction,"
            "ConvertEnvelopeWave?)>\r\n"
            "  <!ELEMENT ValueTop\t ((Double|String),ValueType,UnitKind)>\r\n"
            "  <!ELEMENT Double\t (#PCDATA)>\r\n"
            "  <!ELEMENT String\t (#PCDATA)>\r\n"
            "  <!ELEMENT ValueType\t (#PCDATA)>\r\n"
            "  <!ELEMENT UnitKind\t (#PCDATA)>\r\n"
            "  <!ELEMENT ValueBottom\t ((Double|String),ValueType,UnitKind)>\r\n"
            "  <!ELEMENT ValueTan\t ((Double|String),ValueType,UnitKind)>\r\n"
            "  <!ELEMENT ValueKind\t (#PCDATA)>\r\n"
            "  <!ELEMENT ValueDistribution\t (#PCDATA)>\r\n"
            "  <!ELEMENT EnvelopeFunction\t (#PCDATA)>\r\n"
            "  <!ELEMENT ConvertEnvelopeWave\t EMPTY>\r\n");
  grammar->ClearWritten();
}
