// Token lists read on demand (the reading back of what a writer writes):
// they read as the list read at once, ways undone over thousands of tokens
// included, and tell when they cannot be sure to; a writer whose read is
// not sure reads the bytes again as an open reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"

namespace {

const std::string header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE R SYSTEM \"R.dtd\">\r\n";

// The elements read, as one line: text elements with their texts, complex
// ones with their children, each with its place.
std::string TreeText(TXMLItem* item) {
  std::string out;
  for (; item; item = item->next) {
    out += item->GetElement() + "@" + std::to_string(item->GetLine()) + ":" + std::to_string(item->GetColumn());
    out += item->GetKind() == TXMLItem::stringElement ? "'" + item->GetText() + "'"
                                                      : "(" + TreeText(item->GetFirstChild()) + ")";
  }
  return out;
}

struct TRead {
  bool ok = false;
  std::string version;
  std::string what;  // the tree, or the words of the failure
  bool operator==(const TRead&) const = default;
};

// R: a Version, then either thousands of A followed by B (tried first, in an
// optional sequence) or A followed by C; a T text between them, and an
// optional trailer of the choice of A... then B, or A... then C again.
TDTDCompound* Grammar() {
  static TDTDCompound* const grammar = [] {
    auto* a = new TDTDCompound("A", new TDTDEmpty());
    auto* b = new TDTDCompound("B", new TDTDEmpty());
    auto* c = new TDTDCompound("C", new TDTDEmpty());
    auto* t = new TDTDContentText("T", true);
    auto* tried = new TDTDOptional(new TDTDConcat(new TDTDRepeatMin0(a), b));
    auto* taken = new TDTDConcat(new TDTDRepeatMin0(a), c);
    auto* either = new TDTDChoice(new TDTDConcat(new TDTDRepeatMin1(a), b), new TDTDConcat(new TDTDRepeatMin1(a), c));
    return new TDTDCompound("R", ConcatOfDTDItems(new TDTDContentText("Version", false), tried, taken,
                                                   new TDTDRepeatMin0(t), new TDTDOptional(either)));
  }();
  return grammar;
}

// Reads the bytes as the readers do, on demand or at once; sure tells what
// the reading on demand said of itself.
TRead Read(const std::string& bytes, bool onDemand, bool* sure = nullptr) {
  std::unique_ptr<TXMLTokensOnDemand> demand(onDemand ? new TXMLTokensOnDemand() : nullptr);
  TRead read;
  {
    TXMLToken head(std::string_view(bytes), read.version);
    TXMLComplexElement container("Root");
    read.ok = Grammar()->ReadTree(head, container, read.what);
    if (read.ok) read.what = TreeText(container.GetFirstChild());
  }
  if (sure != nullptr) *sure = demand != nullptr && demand->Sure();
  return read;
}

std::string Many(const char* element, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string("  <") + element + " />\r\n";
  return text;
}

}  // namespace

// Each file reads on demand as it reads at once (a tree alike, or the same
// words), and the reading is sure exactly where it can be.
TEST(XMLTokensOnDemand, ReadAsTheListReadAtOnce) {
  const std::string v = "<R>\r\n  <Version>1.0</Version>\r\n";
  const struct {
    const char* what;
    std::string body;
    bool ok;
    bool sure;
  } cases[] = {
      {"a way undone after thousands of tokens", v + Many("A", 6000) + "  <C />\r\n</R>\r\n", true, true},
      {"a choice's first way undone after thousands of tokens",
       v + "  <C />\r\n" + Many("A", 6000) + "  <C />\r\n</R>\r\n", true, true},
      {"texts with line breaks and tabs between blocks",
       v + "  <C />\r\n" + [] {
         std::string texts;
         for (int i = 0; i < 3000; ++i) texts += "  <T>line\r\n\tnext " + std::to_string(i) + "</T>\r\n";
         return texts;
       }() + "</R>\r\n",
       true, true},
      {"the same version again", v + "  <C />\r\n  <T>x</T>\r\n</R>\r\n<Version>1.0</Version>\r\n", true, true},
      {"another version after the first", v + "  <C />\r\n</R>\r\n<Version>2.0</Version>\r\n", true, false},
      {"a lexical error after the root", v + "  <C />\r\n</R>\r\n>\r\n", false, false},
      {"a lexical error far into the file", v + Many("A", 6000) + "  <A b>\r\n  <C />\r\n</R>\r\n", false, false},
      {"a grammar error far into the file", v + Many("A", 6000) + "  <D />\r\n</R>\r\n", false, true},
      {"a lexical error before the version", "<R>\r\n  <Version 1>1.0</Version>\r\n</R>\r\n", false, true},
      {"no version at all", "<R>\r\n  <C />\r\n</R>\r\n", false, true},
  };
  for (const auto& c : cases) {
    const std::string bytes = header + c.body;
    const TRead atOnce = Read(bytes, false);
    bool sure = false;
    const TRead onDemand = Read(bytes, true, &sure);
    EXPECT_EQ(atOnce.ok, c.ok) << c.what << ": " << atOnce.what.substr(0, 200);
    EXPECT_EQ(sure, c.sure) << c.what;
    // A read that is sure reads as the list read at once; so does every
    // failure of the tokens.
    if (sure || !atOnce.ok) {
      EXPECT_EQ(onDemand.ok, atOnce.ok) << c.what;
      EXPECT_EQ(onDemand.what, atOnce.what) << c.what;
    }
  }
}

// A list that the grammar leaves before its end cannot tell what the rest
// would have made of it.
TEST(XMLTokensOnDemand, AListNotReadToItsEndIsNotSure) {
  const std::string bytes = header + "<R>\r\n  <Version>1.0</Version>\r\n" + Many("A", 5000) + "</R>\r\n";
  TXMLTokensOnDemand demand;
  {
    std::string version;
    TXMLToken head(std::string_view(bytes), version);
    EXPECT_EQ(version, "1.0");
    ASSERT_NE(head.next, nullptr);
    EXPECT_EQ(head.next->GetName(), "R");
  }
  EXPECT_FALSE(demand.Sure());
}

// The bytes a writer writes are read back on demand; where that read is not
// sure, they are read again as an open reads them. Here the first Version
// element names a version whose grammar takes the file, while an open reads
// it by the last one, whose grammar does not.
TEST(XMLTokensOnDemand, AWriterReadsAgainWhereItsReadIsNotSure) {
  static TDTDCompound* const taking =
      new TDTDCompound("R", ConcatOfDTDItems(new TDTDContentText("Version", false),
                                             new TDTDRepeatMin0(new TDTDCompound("A", new TDTDEmpty())),
                                             new TDTDContentText("Version", false)));
  static TDTDCompound* const refusing = new TDTDCompound(
      "R", new TDTDConcat(new TDTDContentText("Version", false), new TDTDCompound("B", new TDTDEmpty())));
  const TXMLFileReader reader = [](const std::string& bytes, std::string& error) {
    std::string version;
    TXMLToken head(std::string_view(bytes), version);
    TXMLComplexElement container("Root");
    return (version == "1.0" ? taking : refusing)->ReadTree(head, container, error);
  };
  TXMLComplexElement root("R");
  root.Add(new TXMLStringElement("Version", "1.0"));
  for (int i = 0; i < 3000; ++i) root.Add(new TXMLComplexElement("A"));
  root.Add(new TXMLStringElement("Version", "2.0"));
  const std::string bytes = XMLFileText(&root, "_v1");
  std::string words;
  {
    TXMLTokensOnDemand demand;
    EXPECT_TRUE(reader(bytes, words)) << words;
    EXPECT_FALSE(demand.Sure());
  }
  EXPECT_FALSE(reader(bytes, words));
  std::string text, error;
  EXPECT_FALSE(WritableXMLFileText(&root, "_v1", taking, reader, text, error));
  EXPECT_EQ(error, ReadBackRefusal(words));
  EXPECT_NE(words.find("expect begin of element \"B\""), std::string::npos) << words;
}
