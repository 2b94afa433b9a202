/*
 * Looks codes up in the constant tables and answers rules about roles and run kinds from the code
 * numbers. The lookups scan from the front and take the first hit, so table order decides between
 * duplicates. No call changes any state.
 */
#include "factory/sntVocabulary.h"

int IndexOfBuiltinIdentifier(const std::string& identifier) {
  // An identifier of another first byte is passed over unread.
  const char first = identifier.empty() ? '\0' : identifier[0];
  for (int i = 0; i < BuiltinActionCount; ++i) {
    if (BuiltinActionIdentifiers[i][0] == first && identifier == BuiltinActionIdentifiers[i]) return i;
  }
  return -1;
}

namespace {

// The first category row holding the action: category and place, or -1, -1.
void FindInCategories(int action, int& category, int& index) {
  for (int c = 0; c < BuiltinCategoryCount; ++c) {
    // The count bounds the scan because the 0 that fills the rest of a row is also the code of
    // "Volume".
    for (int i = 0; i < BuiltinCategoryMemberCount[c]; ++i) {
      if (BuiltinCategoryMembers[c][i] == action) {
        category = c;
        index = i;
        return;
      }
    }
  }
  category = -1;
  index = -1;
}

}  // namespace

int CategoryOfBuiltin(int action) {
  int category, index;
  FindInCategories(action, category, index);
  return category;
}

int IndexInCategoryOfBuiltin(int action) {
  int category, index;
  FindInCategories(action, category, index);
  return index;
}

// The bare numbers tie this test to the table order: 50 is "Imp", 62 "Unequal", 82 "Abs".
bool IsOperandKind(int action) {
  return (action >= builtinPlus && action <= 50) || (action >= 62 && action <= 67) || action == 70 || action == 71 ||
         action == 82 || (action >= 95 && action <= 97);
}

bool IsIteratorRole(int role) {
  return role == sntRoleCounterIterator || role == sntRoleFileIterator || role == sntRoleTableIterator;
}

bool RoleAllowsRunKind(int role, int runKind) {
  switch (runKind) {
    case sntRunDirect: return true;
    case sntRunAction: return role == sntRoleActions || IsIteratorRole(role);
    case sntRunIteration: return role == sntRoleFormulaWave || IsIteratorRole(role);
    default: return false;
  }
}

std::vector<std::string> FactoryRoleComboItems(bool withAll) {
  // An item's index is the role's code, which puts "(All Factories)" at index 10.
  std::vector<std::string> items(SntRoleCaptions, SntRoleCaptions + SntRoleCount);
  if (withAll) items.emplace_back("(All Factories)");
  return items;
}
