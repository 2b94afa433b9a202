// String actions, each case a one-node factory from the program's template
// run through the runtime.
#include <gtest/gtest.h>

#include "foundation/Values/NumberFormat.h"
#include "tests/factory/runtime/action_rows.h"

namespace {

// The fixture adds nothing to ActionRowTest; it only gives the suite its name. A row holds a
// label, the action, its inputs and the outputs expected, and where the run has to fail, an empty
// output list followed by the error text. Check takes one row at a time, so a new case needs only
// a new row.
class StringActionsTest : public ActionRowTest {};

// Goes into the "... from Direction" inputs, where the value 2 makes a position or separator count
// from the end. Rows that leave such an input out count from the start.
const TSountoryValue fromEnd = Num(2, GHDDirection);

// These rows keep a missing value apart from the empty text. Str("") joins as nothing, so "ab", ""
// and "cd" give "abcd", but leaving out Operand 2 makes the whole result Empty. In the same way
// "Is Empty" is true for "", false for a single space, and itself Empty when no text is given.
TEST_F(StringActionsTest, JoinTestAndMeasure) {
  // Texts are bytes here: "jos\xe9" has length 4 because its last letter is the one byte E9. A hex
  // escape takes in every hex digit after it, so a letter from a to f directly behind \xe9 would
  // have to start a new literal.
  const std::vector<Row> rows = {
      {"concat of three", builtinStrConcat, {{"Operand 1", Str("ab")}, {"Operand 2", Str("")}, {"Operand 3", Str("cd")}},
       {{"Expression", Str("abcd")}}},
      {"concat of bytes above 127", builtinStrConcat, {{"Operand 1", Str("jos\xe9")}, {"Operand 2", Str(".wav")}},
       {{"Expression", Str("jos\xe9.wav")}}},
      {"concat with an operand without value", builtinStrConcat, {{"Operand 1", Str("ab")}, {"Operand 3", Str("cd")}},
       {{"Expression", Empty()}}, "", false},
      {"concat of one operand", builtinStrConcat, {{"Operand 1", Str("ab")}}, {{"Expression", Empty()}}, "", false},
      {"is empty without a value", builtinStringIsEmpty, {}, {{"Is Empty", Empty()}}},
      {"is empty of the empty text", builtinStringIsEmpty, {{"String", Str("")}}, {{"Is Empty", Bool(true)}}},
      {"is empty of a text", builtinStringIsEmpty, {{"String", Str(" ")}}, {{"Is Empty", Bool(false)}}},
      {"length without a value", builtinLengthOfString, {}, {{"Length", Empty()}}},
      {"length in bytes", builtinLengthOfString, {{"String", Str("jos\xe9")}}, {{"Length", Int(4)}}},
  };
  for (const Row& row : rows) Check(row);
}

// Positions count from 1 and both ends are included, so 2 to 4 of "abcdef" is "bcd". From the end,
// 1 is the last byte: an end position of 2 is the "e" and leaves "abcde".
TEST_F(StringActionsTest, PartsByPositionFromEitherEnd) {
  const TSountoryValue text = Str("abcdef");
  // Out of range positions are clamped, not refused. Start 10 becomes the last byte, "f". End 3
  // with length 5 would start at -1, so the part starts at 1 and keeps its five bytes, "abcde". An
  // end before the start selects nothing; Replace String then inserts before the start, so 3 to 1
  // with "X" gives "abXcdef". With no position at all, Sub String fails while Replace String takes
  // the whole text. A missing "Replace String" deletes: start 5 from the end is the "b", and
  // length 2 removes "bc".
  const std::vector<Row> rows = {
      {"start and length", builtinSubString, {{"String", text}, {"Start Position", Int(2)}, {"Length", Int(3)}},
       {{"Substring", Str("bcd")}}},
      {"end from the end", builtinSubString,
       {{"String", text}, {"End Position", Int(2)}, {"End Position from Direction", fromEnd}},
       {{"Substring", Str("abcde")}}},
      {"start past the text", builtinSubString, {{"String", text}, {"Start Position", Int(10)}},
       {{"Substring", Str("f")}}},
      {"length before the text's start", builtinSubString,
       {{"String", text}, {"End Position", Int(3)}, {"Length", Int(5)}}, {{"Substring", Str("abcde")}}},
      {"start from the end", builtinSubString,
       {{"String", text}, {"Start Position", Int(2)}, {"Start Position from Direction", fromEnd}},
       {{"Substring", Str("ef")}}},
      {"start and end", builtinSubString, {{"String", text}, {"Start Position", Int(2)}, {"End Position", Int(4)}},
       {{"Substring", Str("bcd")}}},
      {"end before start", builtinSubString, {{"String", text}, {"Start Position", Int(4)}, {"End Position", Int(2)}},
       {{"Substring", Str("")}}},
      {"length 0", builtinSubString, {{"String", text}, {"Start Position", Int(3)}, {"Length", Int(0)}},
       {{"Substring", Str("")}}},
      {"of the empty text", builtinSubString, {{"String", Str("")}, {"Start Position", Int(1)}},
       {{"Substring", Str("")}}},
      {"a file name read as a text", builtinSubString,
       {{"String", TSountoryValue("a.wav", GHDFile)}, {"End Position", Int(1)}}, {{"Substring", Str("a")}}},
      {"without positions", builtinSubString, {{"String", text}}, {},
       "You must use at least one Input of: \"Start Position\" or \"End Position\"."},
      {"replace a middle part", builtinReplaceString,
       {{"String", text}, {"Start Position", Int(2)}, {"End Position", Int(4)}, {"Replace String", Str("X")}},
       {{"String", Str("aXef")}}},
      {"replace all", builtinReplaceString, {{"String", text}, {"Replace String", Str("X")}}, {{"String", Str("X")}}},
      {"replace by nothing deletes", builtinReplaceString,
       {{"String", text}, {"Start Position", Int(5)}, {"Start Position from Direction", fromEnd}, {"Length", Int(2)}},
       {{"String", Str("adef")}}},
      {"replace the last two", builtinReplaceString,
       {{"String", text},
        {"Start Position", Int(2)},
        {"Start Position from Direction", fromEnd},
        {"Replace String", Str("XYZ")}},
       {{"String", Str("abcdXYZ")}}},
      {"replace before the start inserts", builtinReplaceString,
       {{"String", text}, {"Start Position", Int(3)}, {"End Position", Int(1)}, {"Replace String", Str("X")}},
       {{"String", Str("abXcdef")}}},
  };
  for (const Row& row : rows) Check(row);
}

// The two split actions treat missing input differently. Without a text, Split String leaves both
// outputs Empty, while the split at a position gives two empty texts. When the separator is not
// found or is empty, the whole text becomes the item and the rest is Empty, not "".
TEST_F(StringActionsTest, SplitsAtSeparatorsAndPositions) {
  // Two separators are needed to tell the directions apart: from the start the item is "a" and the
  // rest "b/c", from the end "c" and "a/b". Direction 0 is neither, so nothing is split off and
  // the path stays whole in the rest.
  const TSountoryValue path = Str("a/b/c");
  const std::vector<Row> rows = {
      {"first separator", builtinSplitString, {{"String To Split", path}, {"Separator", Str("/")}},
       {{"String Item", Str("a")}, {"String Rest", Str("b/c")}}},
      {"last separator", builtinSplitString,
       {{"String To Split", path}, {"Separator", Str("/")}, {"Separator from Direction", fromEnd}},
       {{"String Item", Str("c")}, {"String Rest", Str("a/b")}}},
      {"no separator in it", builtinSplitString, {{"String To Split", path}, {"Separator", Str("-")}},
       {{"String Item", Str("a/b/c")}, {"String Rest", Empty()}}},
      {"an empty separator", builtinSplitString, {{"String To Split", path}, {"Separator", Str("")}},
       {{"String Item", Str("a/b/c")}, {"String Rest", Empty()}}},
      {"a longer separator", builtinSplitString, {{"String To Split", Str("a::b::c")}, {"Separator", Str("::")}},
       {{"String Item", Str("a")}, {"String Rest", Str("b::c")}}},
      {"neither from the start nor from the end", builtinSplitString,
       {{"String To Split", path}, {"Separator", Str("/")}, {"Separator from Direction", Num(0, GHDDirection)}},
       {{"String Item", Empty()}, {"String Rest", path}}},
      {"nothing to split", builtinSplitString, {{"Separator", Str("/")}},
       {{"String Item", Empty()}, {"String Rest", Empty()}}},
      {"at 2", builtinSplitStringAtPos, {{"String To Split", Str("abcdef")}, {"Position", Int(2)}},
       {{"String Left", Str("ab")}, {"String Right", Str("cdef")}}},
      {"at 2 from the end", builtinSplitStringAtPos,
       {{"String To Split", Str("abcdef")}, {"Position", Int(2)}, {"Position from Direction", fromEnd}},
       {{"String Left", Str("abcd")}, {"String Right", Str("ef")}}},
      {"past the end", builtinSplitStringAtPos, {{"String To Split", Str("abcdef")}, {"Position", Int(9)}},
       {{"String Left", Str("abcdef")}, {"String Right", Str("")}}},
      {"past the start from the end", builtinSplitStringAtPos,
       {{"String To Split", Str("abcdef")}, {"Position", Int(9)}, {"Position from Direction", fromEnd}},
       {{"String Left", Str("")}, {"String Right", Str("abcdef")}}},
      {"nothing to split at a position", builtinSplitStringAtPos, {{"Position", Int(2)}},
       {{"String Left", Str("")}, {"String Right", Str("")}}},
  };
  for (const Row& row : rows) Check(row);
}

// Digit limits are checked before formatting: 1 to 255 before the point, 0 to 255 after it, and
// the minimum after may not exceed the maximum. The value 2.5 with at least three digits on both
// sides gives "002.500"; an integer gets leading zeros but no decimals.
TEST_F(StringActionsTest, ConversionsBetweenNumbersAndTexts) {
  TSountoryValue integer(GHDInteger);
  std::string reason;
  // Takes the reason from the same failing conversion, so the expected message follows the wording
  // of FromText. If the conversion succeeded there would be no reason to compare with, so the test
  // stops here.
  ASSERT_FALSE(integer.FromText("x", "String", reason));
  // The "two decimals at most" row takes its expected text from FormatFixed and so checks that the
  // action agrees with it; the other results are spelled out. The 255 digit row sits exactly on
  // the upper limit: 254 zeros and the "1".
  const std::vector<Row> rows = {
      {"a whole number", builtinConvertStringToInteger, {{"String", Str("12")}}, {{"Integer", Int(12)}}},
      {"below zero", builtinConvertStringToInteger, {{"String", Str("-40")}}, {{"Integer", Int(-40)}}},
      {"not a number", builtinConvertStringToInteger, {{"String", Str("x")}}, {},
       "Cannot convert string value\"x\" to a integer: " + reason},
      {"two decimals at most", builtinConvertValue2String, {{"Value", Fac(3.14159)}, {"Max Digits After", Int(2)}},
       {{"String", Str(FormatFixed(3.14159, 1, 0, 2))}}},
      {"a factor as it is", builtinConvertValue2String, {{"Value", Fac(2.5)}}, {{"String", Str("2.5")}}},
      {"digits before and after", builtinConvertValue2String,
       {{"Value", Fac(2.5)}, {"Min Digits Before", Int(3)}, {"Min Digits After", Int(3)}},
       {{"String", Str("002.500")}}},
      {"an integer", builtinConvertValue2String,
       {{"Value", Int(7)}, {"Min Digits Before", Int(2)}, {"Max Digits After", Int(4)}}, {{"String", Str("07")}}},
      {"nothing", builtinConvertValue2String, {}, {{"String", Str("")}}},
      {"min after above max after", builtinConvertValue2String,
       {{"Value", Fac(1)}, {"Min Digits After", Int(3)}, {"Max Digits After", Int(2)}}, {},
       "Input \"Min Digits After\" must not be greater than input \"Max Digits After\"."},
      {"a billion leading zeros", builtinConvertValue2String, {{"Value", Int(1)}, {"Min Digits Before", Int(1e9)}},
       {}, "Input \"Min Digits Before\" must be a number from 1 to 255."},
      {"a billion decimals", builtinConvertValue2String, {{"Value", Fac(1)}, {"Min Digits After", Int(1e9)}}, {},
       "Input \"Min Digits After\" must be a number from 0 to 255."},
      {"no digits before the point", builtinConvertValue2String, {{"Value", Fac(1)}, {"Min Digits Before", Int(0)}},
       {}, "Input \"Min Digits Before\" must be a number from 1 to 255."},
      {"fewer than no decimals", builtinConvertValue2String, {{"Value", Fac(1)}, {"Max Digits After", Int(-1)}}, {},
       "Input \"Max Digits After\" must be a number from 0 to 255."},
      {"255 digits", builtinConvertValue2String, {{"Value", Int(1)}, {"Min Digits Before", Int(255)}},
       {{"String", Str(std::string(254, '0') + "1")}}},
  };
  for (const Row& row : rows) Check(row);
}

// Here the expected outputs come from the static methods of TSountoryValue, so an action that
// drifts away from them fails even where no row above covers the case.
TEST_F(StringActionsTest, EachActionOfOneCallGivesWhatTheValueGives) {
  // Sub String and Replace String by positions given outright, and the splits.
  TSountoryValue sub = Str("abcdef");
  // The method works on its argument in place, so the node gets a fresh Str("abcdef") and not this
  // changed value.
  TSountoryValue::SubString(sub, 2, 4);
  Check({"sub", builtinSubString, {{"String", Str("abcdef")}, {"Start Position", Int(2)}, {"End Position", Int(4)}},
         {{"Substring", sub}}});
  TSountoryValue replaced = Str("abcdef");
  // Start and end are both 3, so exactly the "c" is replaced and the text grows by one byte to
  // "abXYdef".
  TSountoryValue::ReplaceString(replaced, 3, 3, Str("XY"));
  Check({"replace", builtinReplaceString,
         {{"String", Str("abcdef")}, {"Start Position", Int(3)}, {"End Position", Int(3)}, {"Replace String", Str("XY")}},
         {{"String", replaced}}});
  TSountoryValue rest = Str("x.y.z");
  TSountoryValue item;
  // The first argument goes in as the text and comes back as the rest. The 2 is the direction, as
  // in fromEnd, so the last "." splits: item "z", rest "x.y".
  TSountoryValue::SplitString(rest, Str("."), 2, item);
  Check({"split", builtinSplitString,
         {{"String To Split", Str("x.y.z")}, {"Separator", Str(".")}, {"Separator from Direction", fromEnd}},
         {{"String Item", item}, {"String Rest", rest}}});
  TSountoryValue left;
  TSountoryValue right;
  // The position comes before the direction: 1 from the end leaves "x.y." on the left and "z" on
  // the right. Swapping the two numbers would ask for position 2 from the start.
  TSountoryValue::SplitStringAtPos(Str("x.y.z"), 1, 2, left, right);
  Check({"split at", builtinSplitStringAtPos,
         {{"String To Split", Str("x.y.z")}, {"Position", Int(1)}, {"Position from Direction", fromEnd}},
         {{"String Left", left}, {"String Right", right}}});
}

}  // namespace
