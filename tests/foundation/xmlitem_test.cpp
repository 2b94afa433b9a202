#include "foundation/Files/xmlitem.h"

#include <gtest/gtest.h>

#include "tests/support/recording_sink.h"

TEST(XMLItem, ChildrenInOrderFirstOfANameAndLastChild) {
  TXMLComplexElement root("A");
  EXPECT_EQ(root.GetFirstChild(), nullptr);
  EXPECT_EQ(root.GetLastChild(), nullptr);
  auto* b1 = new TXMLStringElement("B", "1");
  auto* c = new TXMLComplexElement("C");
  auto* b2 = new TXMLStringElement("B", "2");
  root.Add(b1);
  root.Add(c);
  root.Add(b2);
  EXPECT_EQ(root.GetFirstChild(), b1);
  EXPECT_EQ(root.GetChildren(), b1);
  EXPECT_EQ(b1->next, c);
  EXPECT_EQ(c->next, b2);
  EXPECT_EQ(root.GetLastChild(), b2);
  EXPECT_EQ(root.GetChild("B"), b1);
  EXPECT_EQ(root.GetChild("b"), nullptr);
  EXPECT_EQ(b2->GetText(), "2");
  EXPECT_EQ(c->GetKind(), TXMLItem::complexElement);
  EXPECT_EQ(b1->GetKind(), TXMLItem::stringElement);
  EXPECT_EQ(c->GetLine(), 0);

  root.DeleteChildrenAfter(b1);
  EXPECT_EQ(root.GetLastChild(), b1);
  EXPECT_EQ(b1->next, nullptr);
  root.DeleteChildrenAfter(nullptr);
  EXPECT_EQ(root.GetFirstChild(), nullptr);
  EXPECT_EQ(root.GetLastChild(), nullptr);
}

TEST(XMLItem, ProgrammingErrorsShowTheBoxAndGoOn) {
  RecordingSink sink;
  TXMLComplexElement root("A");
  auto* b = new TXMLStringElement("B", "x");
  root.Add(b);
  root.Add(b);  // already the last child: refused
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(root.GetText(), "0");
  EXPECT_EQ(b->GetChild("C"), nullptr);
  EXPECT_EQ(b->GetFirstChild(), nullptr);
  EXPECT_EQ(b->GetChildren(), nullptr);
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_NE(boxes[0].text.find("\"last != xmlChild\""), std::string::npos);
  for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_NE(boxes[i].text.find("\"false\""), std::string::npos);
}

TEST(XMLItem, DeepAndWideTreesAreDeleted) {
  auto* root = new TXMLComplexElement("A");
  TXMLComplexElement* at = root;
  for (int i = 0; i < 200000; ++i) {
    auto* child = new TXMLComplexElement("A");
    at->Add(new TXMLStringElement("T", "text that does not fit in a short string buffer"));
    at->Add(child);
    at = child;
  }
  delete root;  // no recursion per level, so no stack overflow
}

// An element made on its own below a root may hold a tree of its own memory:
// that memory outlives every element made in it, however deep the subtree.
TEST(XMLItem, ASubtreeInItsOwnMemoryBelowAnotherIsDeleted) {
  auto* root = new TXMLComplexElement("R");
  auto* holder = new TXMLComplexElement("X");
  root->Add(holder);
  TXMLComplexElement* inner = holder->NewComplex("Y");
  holder->Add(inner);
  inner->Add(inner->NewText("Z", "text that does not fit in a short string buffer"));
  TXMLComplexElement* deeper = inner->NewComplex("Y");
  inner->Add(deeper);
  deeper->Add(deeper->NewText("Z", "t"));
  delete root;  // the checker sees any element used after its memory went
}

// The elements made in a tree's memory end with that memory, and so do the
// elements made elsewhere that were added under one of them, whether they
// were taken out of their parent's list before or not: each ends once (the
// checker sees a leak or a second end).
TEST(XMLItem, ElementsUnderTreeMemoryEndWithIt) {
  const std::string longText = "text that does not fit in a short string buffer";
  auto* root = new TXMLComplexElement("R");
  TXMLComplexElement* inTree = root->NewComplex("a name that does not fit in a short string");
  root->Add(inTree);
  inTree->Add(inTree->NewText("T", longText));
  auto* adopted = new TXMLComplexElement("H");
  adopted->Add(new TXMLStringElement("T", longText));
  adopted->Add(inTree->NewText("T", longText));
  inTree->Add(adopted);
  TXMLItem* kept = inTree->GetLastChild();
  inTree->Add(new TXMLStringElement("U", longText));
  inTree->Add(inTree->NewComplex("C"));
  inTree->DeleteChildrenAfter(kept);  // an adopted and a made element taken out
  EXPECT_EQ(inTree->GetLastChild(), adopted);
  TXMLComplexElement* loose = root->NewComplex("L");
  loose->Add(loose->NewText("T", longText));
  TXMLItem::Delete(loose);  // never added: ends with the memory
  auto* heapChild = new TXMLStringElement("V", longText);
  root->Add(heapChild);
  root->DeleteChildrenAfter(inTree);  // a child of the holder made elsewhere goes at once
  EXPECT_EQ(root->GetLastChild(), inTree);
  delete root;
}

TEST(XMLItem, IsXMLElementStepsOverOptionalElements) {
  TXMLComplexElement root("R");
  auto* a = new TXMLStringElement("A", "");
  auto* b = new TXMLStringElement("B", "");
  root.Add(a);
  root.Add(b);
  TXMLItem* next = a;
  EXPECT_TRUE(IsXMLElement(a, "A", next));
  EXPECT_EQ(next, b);
  EXPECT_FALSE(IsXMLElement(b, "A", next));
  EXPECT_EQ(next, b);
  EXPECT_FALSE(IsXMLElement(nullptr, "A", next));
  EXPECT_EQ(next, nullptr);
}

TEST(XMLItem, HexOfXMLElement) {
  struct Case {
    std::string text;
    bool ok;
    std::uint32_t value;
  };
  const Case cases[] = {{"FF0000", true, 16711680u}, {"ff", true, 255u},         {"00000000FF", true, 255u},
                        {"FFFFFFFF", true, 0xFFFFFFFFu}, {"100000000", false, 0}, {"", false, 0},
                        {"12G", false, 0},              {" FF", false, 0},        {"0x10", false, 0}};
  for (const Case& c : cases) {
    TXMLStringElement element("Color", c.text);
    element.SetPosition(7, 9);
    std::uint32_t value = 1;
    std::string error;
    std::int32_t line = 0, column = 0;
    EXPECT_EQ(HexOfXMLElement(&element, "Color", value, error, line, column), c.ok) << c.text;
    EXPECT_EQ(line, 7);
    EXPECT_EQ(column, 9);
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, 1u);
      EXPECT_EQ(error, "In Color: Invalid Hexdecimal value: \"" + c.text + "\".");
    }
  }
  RecordingSink sink;
  std::uint32_t value = 0;
  std::string error;
  std::int32_t line = 0, column = 0;
  EXPECT_FALSE(HexOfXMLElement(nullptr, "Color", value, error, line, column));
  TXMLStringElement other("Other", "FF");
  EXPECT_TRUE(HexOfXMLElement(&other, "Color", value, error, line, column));
  // A complex element has no text: the assertion box, then its text "0" is read.
  TXMLComplexElement complex("Color");
  value = 1;
  EXPECT_TRUE(HexOfXMLElement(&complex, "Color", value, error, line, column));
  EXPECT_EQ(value, 0u);
  ASSERT_EQ(sink.messages().size(), 3u);
  EXPECT_NE(sink.messages()[0].text.find("\"this\""), std::string::npos);
  EXPECT_NE(sink.messages()[1].text.find("\"GetElement() == nameElement\""), std::string::npos);
  EXPECT_NE(sink.messages()[2].text.find("\"false\""), std::string::npos);
}
