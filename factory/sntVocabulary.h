// The fixed vocabulary of sound factories: the ten factory roles, the seven
// node kinds, the 131 builtin actions with the identifiers that factory files
// store, their captions and pictures, and the twelve categories the builtin
// node dialog lists them in. All tables are constant.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/BuiltinAction.h"

// What a factory is for; decides how it is run and which inputs and outputs
// it must have.
enum sntRoleKind : unsigned char {
  sntRoleFree = 0,
  sntRoleChangeWW = 1,
  sntRoleNotePlayer = 2,
  sntRoleMusicProcessor = 3,
  sntRoleFormulaWave = 4,
  sntRoleLoopMix = 5,
  sntRoleActions = 6,
  sntRoleCounterIterator = 7,
  sntRoleFileIterator = 8,
  sntRoleTableIterator = 9,
};
inline constexpr int SntRoleCount = 10;

enum sntNodeKind : unsigned char {
  sntNodeBuiltin = 0,
  sntNodeMixLoop = 1,
  sntNodeFormulaWave = 2,
  sntNodeSimpleLoop = 3,
  sntNodeTableSimpleLoop = 4,
  sntNodeAction = 5,
  sntNodeDirect = 6,
};
inline constexpr int SntNodeKindCount = 7;

// How a factory may be run: once, as an action, or iterated.
enum sntRunKind : unsigned char {
  sntRunDirect = 0,
  sntRunAction = 1,
  sntRunIteration = 2,
};

enum BuiltinCategory : unsigned char {
  builtinCategoryMakeSound = 0,
  builtinCategoryEditSound = 1,
  builtinCategoryManipulateSound = 2,
  builtinCategoryFilterSound = 3,
  builtinCategoryMathematicsBasic = 4,
  builtinCategoryMathematicsAdvanced = 5,
  builtinCategoryBoolean = 6,
  builtinCategoryString = 7,
  builtinCategoryFileAndDirectories = 8,
  builtinCategoryMiscellaneousSound = 9,
  builtinCategoryMiscellaneousValue = 10,
  builtinCategoryTable = 11,
};
inline constexpr int BuiltinCategoryCount = 12;
inline constexpr int BuiltinCategoryRowLength = 18;

// Role captions ("Custom Factory" ...) and the element names that factory
// files give the roles ("FactoryFree" ...).
extern const char* const SntRoleCaptions[SntRoleCount];
extern const char* const SntRoleElements[SntRoleCount];
// Node-kind captions, their element names in factory files, and the toolbar
// picture each kind is drawn with (builtin nodes take their action's).
extern const char* const SntNodeKindCaptions[SntNodeKindCount];
extern const char* const SntNodeKindElements[SntNodeKindCount];
extern const int SntNodeKindImageIndex[SntNodeKindCount];

// By action code: the identifier stored in factory files (spelled as files
// have it), the caption shown to the user, the toolbar picture.
extern const char* const BuiltinActionIdentifiers[BuiltinActionCount];
extern const char* const BuiltinActionCaptions[BuiltinActionCount];
extern const int BuiltinActionImageIndex[BuiltinActionCount];

// By category: caption, member count and members in the order the builtin
// node dialog lists them (the rest of a row is 0).
extern const char* const BuiltinCategoryCaptions[BuiltinCategoryCount];
extern const int BuiltinCategoryMemberCount[BuiltinCategoryCount];
extern const unsigned char BuiltinCategoryMembers[BuiltinCategoryCount][BuiltinCategoryRowLength];

// The action whose identifier is exactly this text (case counts); -1 if none.
int IndexOfBuiltinIdentifier(const std::string& identifier);
// The first category whose row holds the action, and its place in that row;
// -1 when none does.
int CategoryOfBuiltin(int action);
int IndexInCategoryOfBuiltin(int action);

// The actions with operands whose mandatory flag follows the node's
// MandatoryIOs: codes 40-50, 62-67, 70, 71, 82 and 95-97.
bool IsOperandKind(int action);

// Counter, File and Table Iterator factories.
bool IsIteratorRole(int role);
// Every role runs directly; Actions and the iterators also as an action;
// Wave Formula and the iterators also iterated.
bool RoleAllowsRunKind(int role, int runKind);

// The items of a factory-role list: the ten captions in code order and, when
// withAll is set, "(All Factories)" as an eleventh.
std::vector<std::string> FactoryRoleComboItems(bool withAll);
