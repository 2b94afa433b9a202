/*
 * Runs grammar items over short XML bodies and compares the tree built, or the exact error message
 * and whether it was fatal. Validate puts a fixed header before the body, makes the token list,
 * lets the item build into a container element, and turns the result into an Outcome that Check
 * compares with a table row. A failure that is not fatal lets an optional item, a choice or a
 * repetition undo its work and go on, while a fatal one ends the whole validation. Most tables are
 * about which of the two a given token causes. Grammar items are shared by the tests through G().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"
#include "tests/support/recording_sink.h"

namespace {

const std::string header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE R SYSTEM \"R.dtd\">\r\n";

// The elements a validation built, as one line: V'text' for a text element,
// C(children)@line:column for a complex one.
std::string TreeText(TXMLItem* item) {
  std::string out;
  // Siblings are walked in a loop and only children recurse, so the depth follows the nesting and
  // not the number of rows. Both kinds of element end in their position, which is that of the last
  // character of the begin or empty tag: <C /> at the start of a body gives 3:5.
  for (; item; item = item->next) {
    if (!out.empty()) out += ",";
    out += item->GetElement();
    if (item->GetKind() == TXMLItem::stringElement) {
      out += "'" + item->GetText() + "'";
    } else {
      out += "(" + TreeText(item->GetFirstChild()) + ")";
    }
    out += "@" + std::to_string(item->GetLine()) + ":" + std::to_string(item->GetColumn());
  }
  return out;
}

// What one validation left behind, in a form that can be compared without touching the tokens or
// the tree, which are gone once Validate returns.
struct Outcome {
  bool ok;
  std::string text;  // the tree on success, the message on failure
  bool fatal;
  std::string next;  // name of the token after those used, "EOF" at the end
  std::string error;  // the message left behind, success or not
};

// Validates the body (after the two header lines) with item, starting at the
// list head for compounds and at the first token otherwise.
Outcome Validate(TDTDItem* item, const std::string& body) {
  std::string version;
  TXMLInput input(header + body);
  TXMLToken head(input, version);
  // An error anywhere in these bodies that the tokens can't represent would show at the head
  // already, and the validation result would then mean nothing.
  EXPECT_NE(head.GetTokenKind(), xmlTokenError) << head.GetErrorText();
  TXMLComplexElement container("Root");
  TXMLToken* cursor = dynamic_cast<TDTDCompound*>(item) ? &head : head.next;
  std::string error;
  bool fatal = false;
  Outcome o;
  o.ok = item->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal);
  o.text = o.ok ? TreeText(container.GetFirstChild()) : error;
  // The flag has a meaning only after a failure, so on success it is reported as false whatever
  // the call left in it.
  o.fatal = o.ok ? false : fatal;
  o.error = error;
  if (!cursor) {
    o.next = "null";
  } else if (cursor->GetTokenKind() == xmlTokenEOF) {
    o.next = "EOF";
  } else if (cursor->GetTokenKind() == xmlTokenAttr) {
    o.next = "text";
  } else {
    o.next = cursor->GetName();
  }
  return o;
}

// Several items carry the same name on purpose: v refuses empty text, ve allows it and vb reads
// the text as bytes; c needs a V inside while ce must be empty; a and at are both A, one without
// content and one with text. Members are initialized in the order they are declared, so empty and
// v must stay above the compounds that take them.
struct Grammar {
  TDTDEmpty* empty = new TDTDEmpty();
  TDTDContentText* v = new TDTDContentText("V", false);
  TDTDContentText* ve = new TDTDContentText("V", true);
  TDTDContentText* vb = new TDTDContentText("V", false, TXMLTextForm::bytes);
  TDTDCompound* c = new TDTDCompound("C", v);
  TDTDCompound* ce = new TDTDCompound("C", empty);
  TDTDCompound* a = new TDTDCompound("A", empty);
  TDTDCompound* b = new TDTDCompound("B", empty);
  TDTDCompound* d = new TDTDCompound("D", empty);
  TDTDContentText* at = new TDTDContentText("A", false);
  TDTDContentText* bt = new TDTDContentText("B", false);
};

// Built at the first call and then kept for the rest of the run, so all tests build their own
// models around the same items.
Grammar& G() {
  static Grammar g;
  return g;
}

// One table row. The text is the expected tree when ok is true and the expected message otherwise,
// and fatal is compared only for rows that fail.
struct Case {
  const char* what;
  TDTDItem* item;
  std::string body;
  bool ok;
  std::string text;
  bool fatal;
};

void Check(const Case& c) {
  const Outcome o = Validate(c.item, c.body);
  EXPECT_EQ(o.ok, c.ok) << c.what;
  EXPECT_EQ(o.text, c.text) << c.what;
  if (!c.ok) EXPECT_EQ(o.fatal, c.fatal) << c.what;
  // An optional item, a choice or a repetition that tried and undid leaves no message on success.
  if (c.ok) EXPECT_EQ(o.error, "") << c.what;
}

}  // namespace

// Before the begin tag has been taken, a wrong tag is not fatal, since another item may fit it,
// but stray text or the end of the file is. Once <V> is taken, every mismatch is fatal.
TEST(DTDValidate, TextElementTable) {
  Grammar& g = G();
  // In the plain form ^W becomes a space, ^E a line end and ^^ a single caret, while ^01 stays as
  // written. In the bytes form ^01 and ^0D become the characters themselves, and ^^0A still gives
  // ^0A, because the doubled caret is used up first. The row with a null character passes its
  // length, 9, as the literal would otherwise end there.
  const Case cases[] = {
      {"text", g.v, "x<V>", false, "unexpected text \"x\", expect begin of element \"V\". at line 3, column 2.", true},
      {"other begin", g.v, "<W>", false,
       "unexpected begin of element \"W\", expect begin of element \"V\". at line 3, column 3.", false},
      {"end", g.v, "</W>", false, "unexpected end of element \"W\", expect begin of element \"V\". at line 3, column 4.",
       false},
      {"empty tag of itself", g.ve, "<V/>", false,
       "unexpected empty element \"V\", expect begin of element \"V\". at line 3, column 4.", false},
      {"end of file", g.v, "", false, "unexpected end-of-file, expect begin of element \"V\". at line 3, column 0.",
       true},
      {"text element", g.v, "\r\n <V> a^Wb^E </V>", true, "V'a b\r\n'@4:4", false},
      // A caret and two digits is a control character only where the element's writer makes it one.
      {"caret and digits", g.v, "<V>^01x^^0A</V>", true, "V'^01x^0A'@3:3", false},
      {"caret and digits, bytes", g.vb, "<V>^01x^^0A^0D^E</V>", true, "V'\x01x^0A\r\r\n'@3:3", false},
      {"empty text refused", g.v, "<V></V>", false, "unexpected end of element \"V\", expect text, at line 3, column 3.",
       true},
      {"empty text allowed", g.ve, "<V></V>", true, "V''@3:3", false},
      // Control characters alone trim to the empty text, which files of
      // earlier versions hold where the empty text is not written: taken alike.
      {"control characters, empty text refused", g.v, "<V>\x01\r\x1f</V>", true, "V''@3:3", false},
      {"control characters allowed", g.ve, std::string("<V>\0\x01</V>", 9), true, "V''@3:3", false},
      {"empty text, wrong end", g.ve, "<V></W>", false,
       "end of element \"W\" does not match begin of element \"V\", at line 3, column 7.", true},
      {"begin inside", g.v, "<V><W>", false, "unexpected begin of element \"W\", expect text, at line 3, column 3.",
       true},
      {"empty inside", g.v, "<V><W/>", false, "unexpected empty element \"W\", expect text, at line 3, column 3.",
       true},
      {"end of file inside", g.v, "<V>", false, "unexpected end-of-file, expect text, at line 3, column 3.", true},
  };
  for (const Case& c : cases) Check(c);
  // The end-of-text case of the table above shows the position of the begin tag.
  Check({"version", new TDTDContentText("Version", false), "\r\n<Version></Version>", false,
         "unexpected end of element \"Version\", expect text, at line 4, column 9.", true});
}

TEST(DTDValidate, EndOfElementTable) {
  Grammar& g = G();
  // Each failure here comes after the begin tag was taken, so all are fatal. The position of a tag
  // is its last character, but that of text is one past it: in <C>x</C> the x stands at column 4
  // and is reported at 5.
  const Case cases[] = {
      {"match", g.v, "<V>x</V>", true, "V'x'@3:3", false},
      {"other end", g.v, "<V>x</W>", false,
       "end of element \"W\" does not match begin of element \"V\", at line 3, column 8.", true},
      {"begin", g.v, "<V>x<W>", false,
       "unexpected begin of element \"W\", expect end of element \"V\", at line 3, column 7.", true},
      {"empty", g.v, "<V>x<W />", false,
       "unexpected empty element \"W\", expect end of element \"V\", at line 3, column 9.", true},
      {"text", g.ce, "<C>x</C>", false, "unexpected text \"x\", expect end of element \"C\", at line 3, column 5.", true},
      {"end of file", g.ce, "<C>", false, "unexpected end-of-file, expect end of element \"C\", at line 3, column 3.",
       true},
  };
  for (const Case& c : cases) Check(c);
}

// A compound judges the token at its begin as a text element does, but its own messages have a
// comma before the position where those have a full stop. The row with <C><W> shows a failure of
// V, harmless by itself, turning fatal because C has already been entered.
TEST(DTDValidate, CompoundTable) {
  Grammar& g = G();
  const Case cases[] = {
      {"text", g.c, "x<C>", false, "unexpected text \"x\", expect begin of element \"C\", at line 3, column 2.", true},
      {"other begin", g.c, "\r\n<Prefs>\r\n", false,
       "unexpected begin of element \"Prefs\", expect begin of element \"C\", at line 4, column 7.", false},
      {"end", g.c, "</W>", false, "unexpected end of element \"W\", expect begin of element \"C\", at line 3, column 4.",
       false},
      {"other empty", g.c, "<W/>", false,
       "unexpected empty element \"W\", expect begin of element \"C\", at line 3, column 4.", false},
      {"empty tag, content needed", g.c, "<C />", false, "element \"C\" should not be empty, at line 3, column 5.",
       true},
      {"empty tag", g.ce, "<C />", true, "C()@3:5", false},
      {"begin and end", g.ce, "<C></C>", true, "C()@3:3", false},
      {"end of file", g.c, "", false, "unexpected end-of-file, expect begin of element \"C\", at line 3, column 0.",
       true},
      {"content", g.c, "<C>\r\n  <V>x</V>\r\n</C>", true, "C(V'x'@4:5)@3:3", false},
      {"content fails: fatal", g.c, "<C><W>", false,
       "unexpected begin of element \"W\", expect begin of element \"V\". at line 3, column 6.", true},
      {"what follows the root is not examined", g.ce, "<C/>tail<X></Y>", true, "C()@3:4", false},
  };
  for (const Case& c : cases) Check(c);
}

TEST(DTDValidate, ContentModels) {
  Grammar& g = G();
  // With only A present, the pair takes A, fails at the end of P and is undone. The optional item
  // then succeeds with nothing, so the error comes from P, which finds the begin of A where it
  // expects its own end.
  auto* optionalPair = new TDTDCompound("P", new TDTDOptional(new TDTDConcat(g.at, g.bt)));
  auto* choiceAB = new TDTDChoice(g.a, g.b);
  // C without content fails fatally, so the message breaks off after "Second choice: " with
  // nothing from B.
  auto* choiceFatal = new TDTDChoice(g.c, g.b);
  auto* nested = new TDTDChoice(g.a, new TDTDChoice(g.b, g.d));
  // Both ways start with A. For A then D the first way must give back its A, both in the tokens
  // and in the tree, or the result would lack an A or hold two.
  auto* twoWays = new TDTDCompound(
      "P", new TDTDChoice(new TDTDConcat(g.a, g.b), new TDTDConcat(g.a, g.d)));
  // A repetition ends quietly at an item that doesn't fit, but a fatal error inside an item is
  // passed on: x within the second A is reported itself, not as a missing end of P.
  auto* rows = new TDTDCompound("P", new TDTDRepeatMin0(g.a));
  auto* rows1 = new TDTDCompound("P", new TDTDRepeatMin1(g.a));
  // The missing second operand is met only after A has been read, and it gives a fatal failure
  // with a message that has no position.
  auto* broken = new TDTDCompound("P", new TDTDConcat(g.a, nullptr));
  auto* mixed = new TDTDCompound("P", new TDTDConcat(g.a, new TDTDRepeatMin0(new TDTDChoice(g.a, g.b))));
  auto* mixed1 = new TDTDCompound("P", new TDTDRepeatMin1(new TDTDChoice(g.a, g.b)));
  // After the one A, the optional item succeeds at the end of P without using a token. The
  // repetition has to stop there, since trying again would succeed in the same way forever.
  auto* emptyWays = new TDTDCompound("P", new TDTDRepeatMin0(new TDTDOptional(g.a)));
  const std::string at = " at line 3, column ";
  const Case cases[] = {
      {"optional sequence present", optionalPair, "<P><A>1</A><B>2</B></P>", true, "P(A'1'@3:6,B'2'@3:14)@3:3",
       false},
      {"optional sequence absent", optionalPair, "<P></P>", true, "P()@3:3", false},
      {"optional sequence undone", optionalPair, "<P><A>1</A></P>", false,
       "unexpected begin of element \"A\", expect end of element \"P\", at line 3, column 6.", true},
      {"choice first", choiceAB, "<A/>", true, "A()@3:4", false},
      {"choice second", choiceAB, "<B/>", true, "B()@3:4", false},
      {"choice neither", choiceAB, "<C/>", false,
       "Try choices( first choice: unexpected empty element \"C\", expect begin of element \"A\"," + at +
           "4., Second choice: unexpected empty element \"C\", expect begin of element \"B\"," + at + "4.)",
       false},
      {"choice, first fails fatally", choiceFatal, "<C/>", false,
       "Try choices( first choice: element \"C\" should not be empty," + at + "4., Second choice: ", true},
      {"nested choices", nested, "<C/>", false,
       "Try choices( first choice: unexpected empty element \"C\", expect begin of element \"A\"," + at +
           "4., Second choice: Try choices( first choice: unexpected empty element \"C\", expect begin of element "
           "\"B\"," + at + "4., Second choice: unexpected empty element \"C\", expect begin of element \"D\"," + at +
           "4.))",
       false},
      {"second way after undo", twoWays, "<P><A/><D/></P>", true, "P(A()@3:7,D()@3:11)@3:3", false},
      {"repetition of none", rows, "<P></P>", true, "P()@3:3", false},
      {"repetition", rows, "<P><A/><A></A><A /></P>", true, "P(A()@3:7,A()@3:10,A()@3:19)@3:3", false},
      {"repetition stops at a fatal error", rows, "<P><A/><A>x</A></P>", false,
       "unexpected text \"x\", expect end of element \"A\", at line 3, column 12.", true},
      {"one or more of none", rows1, "<P></P>", false,
       "unexpected end of element \"P\", expect begin of element \"A\", at line 3, column 7.", true},
      {"one or more", rows1, "<P><A/><A/></P>", true, "P(A()@3:7,A()@3:11)@3:3", false},
      {"repetition of a choice", mixed, "<P><A/><B/><A/><B/></P>", true, "P(A()@3:7,B()@3:11,A()@3:15,B()@3:19)@3:3",
       false},
      {"repetition of a choice stops at an element of neither", mixed, "<P><A/><B/><D/></P>", false,
       "unexpected empty element \"D\", expect end of element \"P\", at line 3, column 15.", true},
      {"one or more of a choice", mixed1, "<P><B/><A/></P>", true, "P(B()@3:7,A()@3:11)@3:3", false},
      {"one or more of a choice, none", mixed1, "<P></P>", false,
       "Try choices( first choice: unexpected end of element \"P\", expect begin of element \"A\"," + at +
           "7., Second choice: unexpected end of element \"P\", expect begin of element \"B\"," + at + "7.)",
       true},
      {"a repeated item that takes nothing ends the repetition", emptyWays, "<P><A/></P>", true, "P(A()@3:7)@3:3",
       false},
      {"sequence without last item", broken, "<P><A/></P>", false,
       "TDTDConcat::BuildXMLTreeOfXMLTokens: Last == NULL", true},
  };
  for (const Case& c : cases) Check(c);
}

TEST(DTDValidate, ChoiceUndoesAndTheCursorStaysPut) {
  Grammar& g = G();
  auto* choice = new TDTDChoice(new TDTDConcat(g.a, g.b), g.d);
  const Outcome o = Validate(choice, "<A/><D/>");  // first way takes A, fails at D, is undone; second way fails at A
  EXPECT_FALSE(o.ok);
  EXPECT_FALSE(o.fatal);
  // The sequence takes A and then fails at D. Success with an empty tree, A as the next token and
  // no message shows that all three were put back.
  const Outcome opt = Validate(new TDTDOptional(new TDTDConcat(g.a, g.b)), "<A/><D/>");
  EXPECT_TRUE(opt.ok);
  EXPECT_EQ(opt.text, "");
  EXPECT_EQ(opt.next, "A");
  EXPECT_EQ(opt.error, "");
}

// With 100000 rows, a repetition that called itself once per row would need a stack as deep as the
// table is long.
TEST(DTDValidate, ManyThousandRowsAreReadInALoop) {
  Grammar& g = G();
  auto* table = new TDTDCompound("T", new TDTDConcat(g.v, new TDTDRepeatMin0(new TDTDCompound("Row", g.v))));
  std::string body = "<T><V>x</V>\r\n";
  const int rows = 100000;
  for (int i = 0; i < rows; ++i) body += "  <Row><V>" + std::to_string(i) + "</V></Row>\r\n";
  body += "</T>\r\n";
  std::string version;
  TXMLInput input(header + body);
  TXMLToken head(input, version);
  TXMLComplexElement container("Root");
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  // Has to be an ASSERT, because the lines below follow pointers into the tree and need T with its
  // children.
  ASSERT_TRUE(table->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) << error;
  int n = 0;
  TXMLItem* last = nullptr;
  // The first child of T is V, so the rows begin at the sibling after it.
  for (TXMLItem* r = container.GetFirstChild()->GetFirstChild()->next; r; r = r->next, ++n) last = r;
  EXPECT_EQ(n, rows);
  EXPECT_EQ(last->GetFirstChild()->GetText(), std::to_string(rows - 1));
  EXPECT_EQ(last->GetLine(), 3 + rows);
}

// The grammar allows three N inside each other, so the fourth begin tag, which ends at column 12,
// is refused. Validation goes only as deep as the grammar, whatever the input holds. The error is
// fatal, so the optional items around it don't undo and retry.
TEST(DTDValidate, DeepNestingEndsAtTheGrammarsDepth) {
  Grammar& g = G();
  auto* inner = new TDTDCompound("N", new TDTDOptional(new TDTDCompound("N", g.empty)));
  auto* outer = new TDTDCompound("N", new TDTDOptional(inner));
  std::string body;
  for (int i = 0; i < 1000000; ++i) body += "<N>";
  const Outcome o = Validate(outer, body);
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.text, "unexpected begin of element \"N\", expect end of element \"N\", at line 3, column 12.");
  EXPECT_TRUE(o.fatal);
}

TEST(DTDValidate, ErrorTokenAtTheCursorIsAProgrammingError) {
  // Stands before the validation call so that it catches the message reported there.
  RecordingSink sink;
  std::string version;
  TXMLInput input(header + "<A");
  TXMLToken head(input, version);
  // The tag that is never closed lies in the body, yet the head itself is already the error token.
  ASSERT_EQ(head.GetTokenKind(), xmlTokenError);
  TXMLComplexElement container("Root");
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  EXPECT_FALSE(G().c->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal));
  EXPECT_TRUE(fatal);
  // The caller gets the text of the token's own error, while the broken precondition is reported
  // once, separately, through the sink.
  EXPECT_EQ(error, head.GetErrorText());
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"xmlTokenKind != xmlTokenError\""), std::string::npos);
}
