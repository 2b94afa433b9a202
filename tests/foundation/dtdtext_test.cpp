/*
 * Builds small grammars from DTD items and compares the declarations and content expressions they
 * write. GetDTDText returns the declaration of an element followed by those of the elements below
 * it, and marks each one written, so a later call skips them until the flags are cleared. The
 * flags sit on the item objects, not on names, so grammars that share an item also share its flag.
 * That makes the order of the calls part of what is expected here.
 */
#include <gtest/gtest.h>

#include "foundation/Files/dtditem.h"

namespace {
// One declaration exactly as the writer lays it out: two spaces of indent, a tab and a space after
// the name, and CRLF at the end. Content brings its own parentheses, since EMPTY has none.
std::string Line(const std::string& name, const std::string& content) {
  return "  <!ELEMENT " + name + "\t " + content + ">\r\n";
}
}  // namespace

TEST(DTDText, ComposedGrammarDepthFirstOnceEach) {
  auto* empty = new TDTDEmpty();
  auto* a = new TDTDContentText("A", true);
  auto* b = new TDTDCompound("B", empty);
  auto* c = new TDTDCompound("C", empty);
  auto* d = new TDTDCompound("D", empty);
  auto* f = new TDTDCompound("F", empty);
  auto* e = new TDTDCompound("E", new TDTDRepeatMin1(f));
  // The nullptr among the arguments adds nothing to the sequence. F is reached only through E, so
  // its flag shows that both writing and clearing go down through nested content.
  auto* p = new TDTDCompound(
      "P", ConcatOfDTDItems(a, new TDTDOptional(b), new TDTDChoice(c, d), nullptr, new TDTDRepeatMin0(e)));
  const std::string expected = Line("P", "(A,B?,(C|D),E*)") + Line("A", "(#PCDATA)") + Line("B", "EMPTY") +
                               Line("C", "EMPTY") + Line("D", "EMPTY") + Line("E", "(F+)") + Line("F", "EMPTY");
  EXPECT_EQ(p->GetDTDText(), expected);
  EXPECT_TRUE(p->IsWritten());
  EXPECT_TRUE(f->IsWritten());
  EXPECT_EQ(p->GetDTDText(), "");  // already written
  p->ClearWritten();
  EXPECT_FALSE(f->IsWritten());
  EXPECT_EQ(p->GetDTDText(), expected);
}

// Both versions hold the same music item, but each has its own Version item. After v2 is written,
// v1 therefore still declares its Version while Music and Tempo stay out. Clearing v1 also clears
// the shared music, so the next text of v1 has all four declarations.
TEST(DTDText, SharedElementsAndVersionsShareFlags) {
  auto* empty = new TDTDEmpty();
  auto* music = new TDTDCompound("Music", new TDTDContentText("Tempo", false));
  auto* v1 = new TDTDCompound("Preferences", ConcatOfDTDItems(new TDTDContentText("Version", false), music));
  auto* v2 = new TDTDCompound("Preferences",
                              ConcatOfDTDItems(new TDTDContentText("Version", false), music, new TDTDCompound("X", empty)));
  EXPECT_EQ(v2->GetDTDText(), Line("Preferences", "(Version,Music,X)") + Line("Version", "(#PCDATA)") +
                                  Line("Music", "(Tempo)") + Line("Tempo", "(#PCDATA)") + Line("X", "EMPTY"));
  // Music was written with the other version: only the rest of v1 appears.
  EXPECT_EQ(v1->GetDTDText(), Line("Preferences", "(Version,Music)") + Line("Version", "(#PCDATA)"));
  v1->ClearWritten();
  EXPECT_EQ(v1->GetDTDText(), Line("Preferences", "(Version,Music)") + Line("Version", "(#PCDATA)") +
                                  Line("Music", "(Tempo)") + Line("Tempo", "(#PCDATA)"));
  // The same element twice in one grammar appears once.
  auto* twice = new TDTDCompound("T", new TDTDConcat(music, new TDTDOptional(music)));
  // Writing v1 just above left music marked. Without this call the text would hold only the line
  // for T.
  twice->ClearWritten();
  EXPECT_EQ(twice->GetDTDText(), Line("T", "(Music,Music?)") + Line("Music", "(Tempo)") + Line("Tempo", "(#PCDATA)"));
}

TEST(DTDText, AnElementInBothOperandsIsDeclaredUnderTheFirst) {
  auto* shared = new TDTDCompound("S", new TDTDContentText("Leaf", false));
  auto* x = new TDTDCompound("X", shared);
  auto* y = new TDTDCompound("Y", new TDTDOptional(shared));
  // X is finished before Y begins, so S and Leaf follow X, and Y adds only its own line, which
  // still names S in its content.
  const std::string underX = Line("X", "(S)") + Line("S", "(Leaf)") + Line("Leaf", "(#PCDATA)") + Line("Y", "(S?)");
  struct Case {
    TDTDCompound* root;
    std::string text;
  };
  // Both roots are built over the same x and y. Without clearing before each case, the second root
  // would find them written and give only its own line.
  const Case cases[] = {
      {new TDTDCompound("Seq", new TDTDConcat(x, y)), Line("Seq", "(X,Y)") + underX},
      {new TDTDCompound("Alt", new TDTDChoice(x, y)), Line("Alt", "(X|Y)") + underX},
  };
  for (const Case& c : cases) {
    ClearWrittenOfAllDTDItems();
    EXPECT_EQ(c.root->GetDTDText(), c.text);
  }
  // Clearing every grammar once lets a root that was written be written again.
  EXPECT_EQ(cases[1].root->GetDTDText(), "");
  ClearWrittenOfAllDTDItems();
  EXPECT_EQ(cases[1].root->GetDTDText(), cases[1].text);
}

TEST(DTDText, ContentExpressionsAndTheirParentheses) {
  auto* empty = new TDTDEmpty();
  auto* a = new TDTDCompound("A", empty);
  auto* b = new TDTDCompound("B", empty);
  auto* c = new TDTDCompound("C", empty);
  struct Case {
    TDTDItem* item;
    std::string text;
  };
  // Inside a sequence or choice, only an operand of the other of these two kinds gets parentheses:
  // A|(B,C), but A,B,C and A?|B*. Under ?, * or +, a single element stays bare, while every
  // expression is wrapped, even one that already ends in a sign, as in (A+)?.
  const Case cases[] = {
      {empty, "EMPTY"},
      {a, "A"},
      {new TDTDContentText("T", false), "T"},
      {new TDTDConcat(a, new TDTDConcat(b, c)), "A,B,C"},
      {new TDTDConcat(new TDTDChoice(a, b), c), "(A|B),C"},
      {new TDTDChoice(a, new TDTDConcat(b, c)), "A|(B,C)"},
      {new TDTDChoice(new TDTDChoice(a, b), c), "A|B|C"},
      {new TDTDChoice(new TDTDOptional(a), new TDTDRepeatMin0(b)), "A?|B*"},
      {new TDTDOptional(a), "A?"},
      {new TDTDOptional(new TDTDChoice(a, b)), "(A|B)?"},
      {new TDTDOptional(new TDTDConcat(a, b)), "(A,B)?"},
      {new TDTDOptional(new TDTDRepeatMin1(a)), "(A+)?"},
      {new TDTDOptional(empty), "(EMPTY)?"},
      {new TDTDRepeatMin0(a), "A*"},
      {new TDTDRepeatMin1(c), "C+"},
      {new TDTDConcat(a, new TDTDRepeatMin0(new TDTDChoice(a, b))), "A,(A|B)*"},
      {new TDTDRepeatMin1(new TDTDChoice(a, new TDTDChoice(b, c))), "(A|B|C)+"},
      {new TDTDChoice(new TDTDRepeatMin0(new TDTDChoice(a, b)), c), "(A|B)*|C"},
      {ConcatOfDTDItems(a, b, nullptr, c, nullptr), "A,B,C"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->GetContentText(), c.text);
  // As the content of an element, the choice gets one outer pair of parentheses, which its content
  // text alone does not have.
  EXPECT_EQ((new TDTDCompound("P", new TDTDChoice(a, b)))->GetDTDText(),
            Line("P", "(A|B)") + Line("A", "EMPTY") + Line("B", "EMPTY"));
}

// An element can't be empty in this sense even if its text or content may be, because its tag must
// still appear. A sequence can be empty only if both operands can, a choice if one can. IsEmpty is
// narrower and holds just for the EMPTY item: an optional item can be empty but is not.
TEST(DTDText, KindsAndEmptiness) {
  auto* empty = new TDTDEmpty();
  auto* a = new TDTDCompound("A", empty);
  auto* t = new TDTDContentText("T", true);
  auto* opt = new TDTDOptional(a);
  struct Case {
    TDTDItem* item;
    bool canBeEmpty, isEmpty, isExpression, isConcat, isChoice;
  };
  const Case cases[] = {
      {t, false, false, false, false, false},
      {a, false, false, false, false, false},
      {empty, true, true, true, false, false},
      {new TDTDConcat(a, opt), false, false, true, true, false},
      {new TDTDConcat(opt, empty), true, false, true, true, false},
      {new TDTDChoice(a, t), false, false, true, false, true},
      {new TDTDChoice(a, opt), true, false, true, false, true},
      {opt, true, false, true, false, false},
      {new TDTDRepeatMin0(a), true, false, true, false, false},
      {new TDTDRepeatMin1(a), false, false, true, false, false},
  };
  for (const Case& c : cases) {
    const std::string text = c.item->GetContentText();
    EXPECT_EQ(c.item->CanBeEmpty(), c.canBeEmpty) << text;
    EXPECT_EQ(c.item->IsEmpty(), c.isEmpty) << text;
    EXPECT_EQ(c.item->IsExpression(), c.isExpression) << text;
    EXPECT_EQ(c.item->IsConcat(), c.isConcat) << text;
    EXPECT_EQ(c.item->IsChoice(), c.isChoice) << text;
  }
}
