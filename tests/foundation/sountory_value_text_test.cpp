/*
 * Covers the functions of TSountoryValue that take lists of operands and those that cut, join and
 * replace text. Two rules run through the tables: an Empty operand usually makes the result Empty
 * without an error, and positions outside a text are pulled back to its ends. Results are written
 * into a value passed in by the caller, which several tests fill with a known content first to see
 * whether the call touched it. Calls with an unsupported action or direction are checked through a
 * sink that collects the reported messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

namespace {

// Joins the operands into one line for failure texts, since a table row has no name of its own.
std::string Operands(const std::vector<TSountoryValue>& operands) {
  std::string text;
  for (const TSountoryValue& v : operands) text += Show(v) + "; ";
  return text;
}

}  // namespace

TEST(SountoryValueCompare, ChainsOverNeighbouringOperands) {
  struct Case {
    BuiltinAction action;
    std::vector<TSountoryValue> operands;
    // Three states are needed because a comparison that involves Empty is neither true nor false.
    int expected;  // 1 true, 0 false, -1 Empty
  };
  // Each operand is compared with the one before it, so Greater means rising: 1, 2, 3 is true and
  // 3, 2 is false. Unequal is the opposite of Equal over the list, so 1, 1, 2 gives true although
  // its first pair matches. A single operand has no pair to break the rule: Equal and Greater
  // hold, Unequal does not. Bytes count as unsigned, which places \xE9 after "a".
  const std::vector<Case> cases = {
      {builtinGreater, {Int(1), Int(2), Int(3)}, 1},
      {builtinGreater, {Int(3), Int(2)}, 0},
      {builtinGreater, {Int(1), Int(1)}, 0},
      {builtinGreaterEqual, {Int(1), Int(1), Int(2)}, 1},
      {builtinGreaterEqual, {Int(1), Int(2), Int(1)}, 0},
      {builtinLesser, {Fac(3), Fac(2), Fac(1)}, 1},
      {builtinLesser, {Fac(3), Fac(3)}, 0},
      {builtinLesserEqual, {Fac(3), Fac(3), Fac(-1)}, 1},
      {builtinUnequal, {Int(1), Int(1), Int(2)}, 1},
      {builtinUnequal, {Int(1), Int(1), Int(1)}, 0},
      {builtinEqual, {Int(4), Int(4), Int(4)}, 1},
      {builtinEqual, {Int(4), Int(5)}, 0},
      {builtinEqual, {Int(4)}, 1},
      {builtinGreater, {Int(4)}, 1},
      {builtinUnequal, {Int(4)}, 0},
      // Texts in byte order, case counting.
      {builtinGreater, {Str("abc"), Str("abd"), Str("b")}, 1},
      {builtinLesser, {Str("b"), Str("B")}, 1},
      {builtinEqual, {Str("a"), Str("A")}, 0},
      {builtinGreater, {Str("a"), Str("\xE9")}, 1},
      {builtinEqual, {Int(1), Empty(), Int(1)}, -1},
  };
  for (const Case& c : cases) {
    // Starts as a Factor of 0.5, so a call that fails to write its result shows up by kind and
    // number.
    TSountoryValue result = Fac(0.5);
    TSountoryValue::Compare(result, c.action, static_cast<int>(c.operands.size()), c.operands.data());
    const std::string where = std::to_string(c.action) + ": " + Operands(c.operands);
    if (c.expected < 0) {
      EXPECT_TRUE(result.IsEmpty()) << where;
      continue;
    }
    EXPECT_EQ(result.GetValueKind(), GHDBoolean) << where;
    EXPECT_EQ(result.Number(), c.expected) << where;
  }
  // Set up before the call with the unsupported action, so that the message is caught. The call
  // must report once and leave the earlier 0.5 in place.
  RecordingSink sink;
  TSountoryValue result = Fac(0.5);
  const TSountoryValue two[] = {Int(1), Int(2)};
  TSountoryValue::Compare(result, builtinPlus, 2, two);
  EXPECT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(result.Number(), 0.5);
}

TEST(SountoryValueCompare, MinimumMaximumAndMeans) {
  const std::vector<TSountoryValue> numbers = {Time(3), Time(-1), Time(2)};
  TSountoryValue result;
  TSountoryValue::MinMax(result, builtinMinimum, 3, numbers.data());
  EXPECT_EQ(Show(result), Show(Time(-1)));
  TSountoryValue::MinMax(result, builtinMaximum, 3, numbers.data());
  EXPECT_EQ(Show(result), Show(Time(3)));
  // Capital letters come before small ones in byte order, so "Apple" is the minimum and "pear" the
  // maximum.
  const std::vector<TSountoryValue> texts = {Str("pear"), Str("Apple"), Str("apple")};
  TSountoryValue::MinMax(result, builtinMinimum, 3, texts.data());
  EXPECT_EQ(result.GetText(), "Apple");
  TSountoryValue::MinMax(result, builtinMaximum, 3, texts.data());
  EXPECT_EQ(result.GetText(), "pear");
  const std::vector<TSountoryValue> withEmpty = {Int(1), Empty()};
  TSountoryValue::MinMax(result, builtinMaximum, 2, withEmpty.data());
  EXPECT_TRUE(result.IsEmpty());

  struct Case {
    BuiltinAction action;
    std::vector<TSountoryValue> operands;
    bool ok;
    std::string expected;
  };
  // The log mean of two values is the square root of their product: 2 and 8 give 4, and so do -2
  // and -8, because only the sign of the product matters. With -2, 2, 2 the product is -8 and the
  // call fails, although a cube root of it exists. An Empty operand is no error and yields an
  // Empty mean.
  const std::vector<Case> cases = {
      {builtinMeanValue, {Int(1), Int(2)}, true, Show(Int(1.5))},
      {builtinMeanValue, {Time(1), Time(2), Time(6)}, true, Show(Time(3))},
      {builtinLogMeanValue, {Fac(2), Fac(8)}, true, Show(Fac(4))},
      {builtinLogMeanValue, {Fac(-2), Fac(-8)}, true, Show(Fac(4))},
      {builtinLogMeanValue, {Fac(0), Fac(8)}, true, Show(Fac(0))},
      {builtinLogMeanValue, {Fac(-2), Fac(8)}, false, ""},
      {builtinLogMeanValue, {Fac(-2), Fac(2), Fac(2)}, false, ""},
      {builtinMeanValue, {Fac(1), Empty()}, true, Show(Empty())},
  };
  for (const Case& c : cases) {
    TSountoryValue mean;
    std::string error;
    EXPECT_EQ(TSountoryValue::Mean(mean, c.action, static_cast<int>(c.operands.size()), c.operands.data(), error),
              c.ok)
        << Operands(c.operands);
    if (c.ok) {
      EXPECT_EQ(Show(mean), c.expected) << Operands(c.operands);
    } else {
      EXPECT_EQ(error, "Cannot take a Log Mean Value of values whose product is negative.");
    }
  }
}

TEST(SountoryValueText, ConcatLengthAndEmptiness) {
  // The result takes its kind from the first operand, here a File, although the others are
  // Strings.
  const std::vector<TSountoryValue> joined = {TSountoryValue("a", GHDFile), Str("/b"), Str("")};
  TSountoryValue result;
  TSountoryValue::Concat(result, 3, joined.data());
  EXPECT_EQ(result.GetValueKind(), GHDFile);
  EXPECT_EQ(result.GetText(), "a/b");
  const std::vector<TSountoryValue> withEmpty = {Str("a"), Empty()};
  TSountoryValue::Concat(result, 2, withEmpty.data());
  EXPECT_TRUE(result.IsEmpty());

  // The length counts bytes, so these three single-byte characters give 3. The hex escape ends
  // before t because t is not a hex digit.
  TSountoryValue v = Str("\xE9t\xE9");
  TSountoryValue::StringLength(v);
  EXPECT_EQ(Show(v), Show(Int(3)));
  v = Str("");
  TSountoryValue::StringIsEmpty(v);
  EXPECT_EQ(Show(v), Show(Bool(true)));
  // A blank counts as content; nothing is trimmed before the test.
  v = Str(" ");
  TSountoryValue::StringIsEmpty(v);
  EXPECT_EQ(Show(v), Show(Bool(false)));
  v = Empty();
  TSountoryValue::StringIsEmpty(v);
  TSountoryValue::StringLength(v);
  EXPECT_TRUE(v.IsEmpty());
}

TEST(SountoryValueText, SubAndReplaceStayInsideTheText) {
  struct Case {
    int start, end;
    std::string sub, replaced;  // replaced with "X"
  };
  // Positions start at 1 and the end is included, so 2 to 4 of "abcdef" is "bcd". A start after
  // the end selects nothing, and the replacement is inserted before the start: 4 to 3 gives
  // "abcXdef". A start past the text appends. In the last row, end - start + 1 does not fit an
  // int, so the limits have to be cut to the text before any length is computed.
  const std::vector<Case> cases = {
      {2, 4, "bcd", "aXef"},         {1, 6, "abcdef", "X"},       {0, 2, "ab", "Xcdef"},
      {-5, 1, "a", "Xbcdef"},        {5, 99, "ef", "abcdX"},      {4, 3, "", "abcXdef"},
      {6, 1, "", "abcdeXf"},         {7, 9, "", "abcdefX"},       {99, 99, "", "abcdefX"},
      {-2147483647 - 1, 2147483647, "abcdef", "X"},
  };
  for (const Case& c : cases) {
    TSountoryValue sub = Str("abcdef");
    TSountoryValue::SubString(sub, c.start, c.end);
    EXPECT_EQ(sub.GetText(), c.sub) << c.start << ".." << c.end;
    TSountoryValue replaced = Str("abcdef");
    TSountoryValue::ReplaceString(replaced, c.start, c.end, Str("X"));
    EXPECT_EQ(replaced.GetText(), c.replaced) << c.start << ".." << c.end;
  }
  TSountoryValue v = Str("abcdef");
  // Replacing with Empty removes the range and keeps the remaining text; it does not turn the
  // whole value Empty.
  TSountoryValue::ReplaceString(v, 2, 4, Empty());
  EXPECT_EQ(v.GetText(), "aef");
  v = Empty();
  TSountoryValue::SubString(v, 1, 2);
  TSountoryValue::ReplaceString(v, 1, 2, Str("X"));
  EXPECT_TRUE(v.IsEmpty());
}

TEST(SountoryValueText, SplitAtSeparator) {
  struct Case {
    TSountoryValue text;
    TSountoryValue separator;
    int direction;
    std::string item;  // "-" for Empty
    std::string rest;  // "-" for Empty
  };
  // Direction 1 splits at the first separator and takes the item from the left; direction 2 splits
  // at the last one and takes it from the right, so "a/b/c" yields "c" and leaves "a/b". Without a
  // match the whole text becomes the item and the rest turns Empty, which tells the caller that
  // nothing is left to split.
  const std::vector<Case> cases = {
      {Str("a/b/c"), Str("/"), 1, "a", "b/c"},   {Str("a/b/c"), Str("/"), 2, "c", "a/b"},
      {Str("a/b/c"), Str("x"), 1, "a/b/c", "-"}, {Str("a/b/c"), Str(""), 2, "a/b/c", "-"},
      {Str("a/b/c"), Empty(), 1, "a/b/c", "-"},  {Str("a::b"), Str("::"), 2, "b", "a"},
      {Str("/"), Str("/"), 1, "", ""},           {Empty(), Str("/"), 1, "-", "-"},
  };
  for (const Case& c : cases) {
    TSountoryValue text = c.text;
    // Holds old content, so that a row expecting Empty proves the call cleared it.
    TSountoryValue item = Str("old");
    TSountoryValue::SplitString(text, c.separator, c.direction, item);
    const std::string where = Show(c.text) + " by " + Show(c.separator);
    EXPECT_EQ(item.IsEmpty() ? "-" : item.GetText(), c.item) << where;
    if (!item.IsEmpty()) EXPECT_EQ(item.GetValueKind(), GHDString) << where;
    EXPECT_EQ(text.IsEmpty() ? "-" : text.GetText(), c.rest) << where;
  }
  // The rest keeps its kind; another direction changes nothing but the item.
  TSountoryValue dir("a/b", GHDDirectory);
  TSountoryValue item;
  TSountoryValue::SplitString(dir, Str("/"), 1, item);
  EXPECT_EQ(dir.GetValueKind(), GHDDirectory);
  RecordingSink sink;
  TSountoryValue text = Str("a/b");
  item = Str("old");
  TSountoryValue::SplitString(text, Str("/"), 3, item);
  EXPECT_EQ(sink.messages().size(), 1u);
  EXPECT_TRUE(item.IsEmpty());
  EXPECT_EQ(text.GetText(), "a/b");
}

TEST(SountoryValueText, SplitAtPosition) {
  struct Case {
    double position;
    int direction;
    std::string left, right;
  };
  // Direction 1 counts from the left and 2 from the right, so position 2 cuts "abcdef" after "ab"
  // or before "ef". Fractions are dropped, and 2.9 still cuts after two characters. The huge
  // positions must be limited while still doubles, because converting an out-of-range double to an
  // int is undefined. Any text given with direction 7 goes to the right part.
  const std::vector<Case> cases = {
      {2, 1, "ab", "cdef"},      {2.9, 1, "ab", "cdef"},    {2, 2, "abcd", "ef"},     {-1, 1, "", "abcdef"},
      {99, 1, "abcdef", ""},     {99, 2, "", "abcdef"},     {1e300, 1, "abcdef", ""}, {-1e300, 2, "abcdef", ""},
      {3, 7, "", "abcdef"},
  };
  for (const Case& c : cases) {
    TSountoryValue left, right;
    TSountoryValue::SplitStringAtPos(Str("abcdef"), c.position, c.direction, left, right);
    EXPECT_EQ(left.GetText(), c.left) << c.position << " from " << c.direction;
    EXPECT_EQ(right.GetText(), c.right) << c.position << " from " << c.direction;
    EXPECT_EQ(left.GetValueKind(), GHDString);
    EXPECT_EQ(right.GetValueKind(), GHDString);
  }
  TSountoryValue left, right;
  // Unlike SplitString, which leaves Empty as Empty, this call gives two String values without
  // characters.
  TSountoryValue::SplitStringAtPos(Empty(), 1, 1, left, right);
  EXPECT_EQ(Show(left), Show(Str("")));
  EXPECT_EQ(Show(right), Show(Str("")));
}
