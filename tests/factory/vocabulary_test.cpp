/*
 * Checks the constant tables and lookups of the builtin actions, their categories, the factory
 * roles and the run kinds. An action's code is its place in the identifier, caption and image
 * tables and also the entry in a category row, so an inserted or moved action shifts them all. The
 * tests walk whole tables and also pin single codes and counts, which catches a shift that leaves
 * the tables consistent among themselves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "factory/sntVocabulary.h"

TEST(SntVocabulary, IdentifiersAreDistinctAndFoundExactly) {
  std::set<std::string> identifiers;
  for (int code = 0; code < BuiltinActionCount; ++code) {
    const std::string identifier = BuiltinActionIdentifiers[code];
    EXPECT_TRUE(identifiers.insert(identifier).second) << identifier;
    EXPECT_EQ(IndexOfBuiltinIdentifier(identifier), code);
    EXPECT_FALSE(std::string(BuiltinActionCaptions[code]).empty()) << code;
    EXPECT_GT(BuiltinActionImageIndex[code], 0) << code;
  }
  struct Case {
    const char* text;
    int code;
  };
  // The lookup compares the whole text exactly: other capitals, a trailing blank or an empty text
  // give -1, and so do the usual spellings of the two oddly spelled identifiers.
  for (const Case& c : {Case{"MmemoryOfWave", 114}, Case{"MemoryOfWave", -1}, Case{"test", 124}, Case{"Test", -1},
                        Case{"DivideWithRemainer", 129}, Case{"DivideWithRemainder", -1}, Case{"volume", -1},
                        Case{"Volume ", -1}, Case{"", -1}, Case{"SplitStringAtPos", 130}}) {
    EXPECT_EQ(IndexOfBuiltinIdentifier(c.text), c.code) << c.text;
  }
}

TEST(SntVocabulary, EveryActionHasAFirstCategory) {
  const int counts[BuiltinCategoryCount] = {12, 12, 17, 7, 17, 16, 7, 15, 9, 16, 9, 8};
  for (int c = 0; c < BuiltinCategoryCount; ++c) {
    EXPECT_EQ(BuiltinCategoryMemberCount[c], counts[c]) << BuiltinCategoryCaptions[c];
    std::set<int> members;
    for (int i = 0; i < BuiltinCategoryRowLength; ++i) {
      const int code = BuiltinCategoryMembers[c][i];
      // 0 is also a valid code, so the padding cannot mark the end of a row; only the member count
      // does.
      if (i >= counts[c]) {
        EXPECT_EQ(code, 0) << "padding of row " << c;
        continue;
      }
      EXPECT_LT(code, BuiltinActionCount);
      EXPECT_TRUE(members.insert(code).second) << "row " << c << " repeats " << code;
    }
  }
  for (int code = 0; code < BuiltinActionCount; ++code) {
    const int category = CategoryOfBuiltin(code);
    ASSERT_GE(category, 0) << BuiltinActionIdentifiers[code];
    const int index = IndexInCategoryOfBuiltin(code);
    EXPECT_EQ(BuiltinCategoryMembers[category][index], code);
    // The rows hold 145 entries for 131 actions, so an action can stand in more than one row, and
    // the lookup has to give the first.
    for (int earlier = 0; earlier < category; ++earlier) {
      for (int i = 0; i < BuiltinCategoryMemberCount[earlier]; ++i) {
        EXPECT_NE(BuiltinCategoryMembers[earlier][i], code) << "first category of " << code;
      }
    }
  }
  struct Case {
    int code, category, index;
  };
  for (const Case& c : {Case{builtinAbs, 4, 12}, Case{builtinVolume, 2, 1}, Case{builtinTest, 2, 0},
                        Case{builtinMakeNewWave, 0, 0}, Case{-1, -1, -1}, Case{131, -1, -1}}) {
    EXPECT_EQ(CategoryOfBuiltin(c.code), c.category) << c.code;
    EXPECT_EQ(IndexInCategoryOfBuiltin(c.code), c.index) << c.code;
  }
  const int basic = builtinCategoryMathematicsBasic;
  EXPECT_STREQ(BuiltinActionCaptions[BuiltinCategoryMembers[basic][BuiltinCategoryMemberCount[basic] - 1]],
               "Convert Factor to Integer");
}

TEST(SntVocabulary, OperandActions) {
  int count = 0;
  // The range runs one step past both ends, so a code outside the table that counted as an operand
  // would change the total.
  for (int action = -1; action <= BuiltinActionCount; ++action) count += IsOperandKind(action) ? 1 : 0;
  EXPECT_EQ(count, 23);
  // Both lists probe the edges of the runs 40 to 50, 62 to 67, 70 to 71, 82 and 95 to 97, which
  // add up to 11 + 6 + 2 + 1 + 3 = 23.
  for (int action : {40, 50, 62, 67, 70, 71, 82, 95, 97}) EXPECT_TRUE(IsOperandKind(action)) << action;
  for (int action : {39, 51, 61, 68, 69, 72, 81, 83, 94, 98}) EXPECT_FALSE(IsOperandKind(action)) << action;
}

TEST(SntVocabulary, RolesAndRunKinds) {
  for (int role = 0; role < SntRoleCount; ++role) {
    const bool iterator = role == 7 || role == 8 || role == 9;
    EXPECT_EQ(IsIteratorRole(role), iterator) << role;
    EXPECT_TRUE(RoleAllowsRunKind(role, sntRunDirect)) << role;
    EXPECT_EQ(RoleAllowsRunKind(role, sntRunAction), role == sntRoleActions || iterator) << role;
    EXPECT_EQ(RoleAllowsRunKind(role, sntRunIteration), role == sntRoleFormulaWave || iterator) << role;
    EXPECT_FALSE(RoleAllowsRunKind(role, 3)) << role;
    EXPECT_FALSE(RoleAllowsRunKind(role, -1)) << role;
  }
  EXPECT_FALSE(RoleAllowsRunKind(sntRoleLoopMix, sntRunIteration));
  EXPECT_STREQ(SntRoleElements[sntRoleCounterIterator], "FactoryLoopSimple");
  EXPECT_STREQ(SntNodeKindElements[sntNodeDirect], "UserNode");

  // The argument adds the last entry "(All Factories)"; without it ten remain.
  const std::vector<std::string> items = FactoryRoleComboItems(true);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items.front(), "Custom Factory");
  EXPECT_EQ(items[9], "Table Iterator Factory");
  EXPECT_EQ(items.back(), "(All Factories)");
  EXPECT_EQ(FactoryRoleComboItems(false).size(), 10u);
}
