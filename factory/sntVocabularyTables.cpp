/*
 * Holds the constant arrays that turn a role, node kind, action or category code into its texts
 * and picture, and the rows that sort actions into categories. The code is the array index, so
 * arrays of one vocabulary must stay in step: a new action needs an entry at the same position in
 * the identifiers, the captions and the pictures. The header must be included first, since a const
 * array has internal linkage unless an extern declaration precedes it.
 */
#include "factory/sntVocabulary.h"

// FactoryRoleComboItems copies the array in this order, so moving a caption also moves its item in
// the list. An entry left out would still compile and leave a null pointer at the end, from which
// no std::string may be built.
const char* const SntRoleCaptions[SntRoleCount] = {
    "Custom Factory",        "Change Wave Window Factory", "Note Player Factory", "Music Processor Factory",
    "Wave Formula Factory",  "Loop and Mix Factory",       "Actions Factory",     "Counter Iterator Factory",
    "File Iterator Factory", "Table Iterator Factory",
};

// Same order as the captions, although the words differ: code 0 is "Custom Factory" to the user
// and "FactoryFree" in a file, code 7 "Counter Iterator Factory" and "FactoryLoopSimple".
// Rewording a caption leaves the files alone; rewording an entry here changes the name stored
// factories use.
const char* const SntRoleElements[SntRoleCount] = {
    "FactoryFree",    "FactoryChangeWW", "FactoryNotePlayer", "FactoryMusicProcessor", "FactoryFormulaWave",
    "FactoryLoopMix", "FactoryActions",  "FactoryLoopSimple", "FactoryFileIterator",   "FactoryTableIterator",
};

// Indexed by sntNodeKind, whose numbers are not those of the roles: the counter iterator is node
// kind 3 but role 7, the table iterator node kind 4 but role 9. A role code must not be used as an
// index here, as 7 and 9 lie past the end.
const char* const SntNodeKindCaptions[SntNodeKindCount] = {
    "Builtin Node",
    "Factory Node Mix Loop",
    "Factory Node Formula Wave",
    "Factory Node Counter Iterator",
    "Factory Node Table Iterator",
    "Factory Node Action",
    "Factory Node Direct",
};

// Take the element by kind code and do not derive it from the caption: kind 4 is captioned
// "Factory Node Table Iterator" and stored as "SimpleTableLoopNode", kind 6 is "Factory Node
// Direct" and "UserNode".
const char* const SntNodeKindElements[SntNodeKindCount] = {
    "BuiltinNode", "MixLoopNode", "FormulaWaveNode", "SimpleLoopNode", "SimpleTableLoopNode", "ActionNode", "UserNode",
};

// Builtin nodes are drawn with their action's picture, hence -1.
const int SntNodeKindImageIndex[SntNodeKindCount] = {-1, 142, 185, 184, 216, 220, 141};

// IndexOfBuiltinIdentifier returns the position of the exact text, so the position is the action
// code and the spelling is the key: "test" gives 124, while "Test", which is only the caption,
// gives -1. A changed spelling no longer matches the files that store it. New entries belong at
// the end, as an insertion shifts the later codes away from the bare numbers in IsOperandKind. The
// search reads the first byte of each entry it passes, so none may be null.
const char* const BuiltinActionIdentifiers[BuiltinActionCount] = {
    "Volume",                  // 0
    "Balance",                 // 1
    "MaxVolume",               // 2
    "RollIn",                  // 3
    "NormalizeVertically",     // 4
    "Reverse",                 // 5
    "MoveVertically",          // 6
    "MixLeftRight",            // 7
    "Distort",                 // 8
    "ChangeLength",            // 9
    "RollOut",                 // 10
    "SplitHorizontally",       // 11
    "SplitVertically",         // 12
    "MoveHorizontallyMono",    // 13
    "MoveHorizontallyStereo",  // 14
    "Block",                   // 15
    "LowFilter",               // 16
    "HighFilter",              // 17
    "ResonantFilter",          // 18
    "NotchFilter",             // 19
    "BlockFilter",             // 20
    "PeriodEcho",              // 21
    "Delete",                  // 22
    "Trim",                    // 23
    "InsertReplace",           // 24
    "TempoPitch",              // 25
    "MakeSilence",             // 26
    "MakeLine",                // 27
    "MakeBlock",               // 28
    "MakeTriangle",            // 29
    "MakeSinus",               // 30
    "MakeNoise",               // 31
    "Mix",                     // 32
    "Extract",                 // 33
    "SetWaveProperties",       // 34
    "GetWaveProperties",       // 35
    "MakeNewWave",             // 36
    "WaveStatistics",          // 37
    "MergeHorizontally",       // 38
    "MergeVertically",         // 39
    "Plus",                    // 40
    "Multiply",                // 41
    "Minus",                   // 42
    "Divide",                  // 43
    "Not",                     // 44
    "And",                     // 45
    "Or",                      // 46
    "Nand",                    // 47
    "Nor",                     // 48
    "Xor",                     // 49
    "Imp",                     // 50
    "Sine",                    // 51
    "Cosine",                  // 52
    "Tangent",                 // 53
    "ArcSine",                 // 54
    "ArcCosine",               // 55
    "ArcTangent",              // 56
    "Power",                   // 57
    "Root",                    // 58
    "Log",                     // 59
    "RandomValue",             // 60
    "GaussianRandomValue",     // 61
    "Unequal",                 // 62
    "Equal",                   // 63
    "Greater",                 // 64
    "GreaterEqual",            // 65
    "Minimum",                 // 66
    "Maximum",                 // 67
    "SwitchWave",              // 68
    "SwitchValue",             // 69
    "MeanValue",               // 70
    "LogMeanValue",            // 71
    "PosToTimeAtWave",         // 72
    "TimeToPosAtWave",         // 73
    "PointInWave",             // 74
    "ModuloInRange",           // 75
    "ConvertRange",            // 76
    "MultiMix",                // 77
    "MultiConcat",             // 78
    "ConvertWavePosAtWave",    // 79
    "ConstantValue",           // 80
    "ConstantWave",            // 81
    "Abs",                     // 82
    "IntegerSwitchWave",       // 83
    "IntegerSwitchValue",      // 84
    "HasValue",                // 85
    "HasWave",                 // 86
    "PickFirstValue",          // 87
    "PickFirstWave",           // 88
    "EmptyWaveAsNone",         // 89
    "CreateLine",              // 90
    "CreateBlock",             // 91
    "CreateTriangle",          // 92
    "CreateSinus",             // 93
    "CreateNoise",             // 94
    "Lesser",                  // 95
    "LesserEqual",             // 96
    "StrConcat",               // 97
    "SplitFileDir",            // 98
    "SplitDirDir",             // 99
    "ConcatFileDir",           // 100
    "ConcatDirDir",            // 101
    "NoneWaveAsEmpty",         // 102
    "StringIsEmpty",           // 103
    "LengthOfString",          // 104
    "SubString",               // 105
    "ReplaceString",           // 106
    "WaveOfFile",              // 107
    "ConvertValue2String",     // 108
    "ConvertFactor2Integer",   // 109
    "HighLowFilter",           // 110
    "ResonantNotchFilter",     // 111
    "Cut",                     // 112
    "PointInEnvelope",         // 113
    "MmemoryOfWave",           // 114
    "MemoryOfProps",           // 115
    "TableStaticSelect",       // 116
    "TableDynamicSelect",      // 117
    "TableStaticInsert",       // 118
    "TableDynamicInsert",      // 119
    "TableStaticUpdate",       // 120
    "TableDynamicUpdate",      // 121
    "TableStaticDelete",       // 122
    "TableDynamicDelete",      // 123
    "test",                    // 124
    "SplitString",             // 125
    "FileExists",              // 126
    "WaveOfFileTry",           // 127
    "ConvertStringToInteger",  // 128
    "DivideWithRemainer",      // 129
    "SplitStringAtPos",        // 130
};

// A caption is placed by counting from "Volume" at 0, in the order of the identifiers. The text
// may differ from the identifier: code 36 is stored as "MakeNewWave" and shown as "Create
// Silence", while code 26, "MakeSilence", shows as "Add Silence". IndexOfBuiltinIdentifier does
// not read these strings, so rewording one leaves the lookup unchanged.
const char* const BuiltinActionCaptions[BuiltinActionCount] = {
    "Volume",
    "Balance",
    "Max. Volume",
    "Roll in",
    "Normalize Vertically",
    "Reverse",
    "Move Vertically",
    "Mix Left and Right",
    "Distort",
    "Change length",
    "Roll out",
    "Split Horizontally",
    "Split Vertically",
    "Move Horizontally - Mono",
    "Move Horizontally - Stereo",
    "Block",
    "Low Filter",
    "High Filter",
    "Resonant Filter",
    "Notch Filter",
    "Block Filter",
    "Period Echo",
    "Delete",
    "Trim",
    "Insert/Replace",
    "Tempo and Pitch",
    "Add Silence",
    "Add Line",
    "Add Block",
    "Add Triangle",
    "Add Sinus",
    "Add Noise",
    "Mix",
    "Extract",
    "Set Wave Properties",
    "Get Wave Properties",
    "Create Silence",
    "Wave Statistics",
    "Merge Horizontally",
    "Merge Vertically",
    "Plus",
    "Multiply",
    "Minus",
    "Divide",
    "Not",
    "And",
    "Or",
    "Nand",
    "Nor",
    "Xor",
    "Imp",
    "Sine",
    "Cosine",
    "Tangent",
    "Arc Sine",
    "Arc Cosine",
    "Arc Tangent",
    "Power",
    "Root",
    "Log",
    "Random Value",
    "Gaussian Random Value",
    "Unequal",
    "Equal",
    "Greater",
    "Greater or Equal",
    "Minimum",
    "Maximum",
    "Switch Wave",
    "Switch Value",
    "Mean Value",
    "Log Mean Value",
    "Position to Time at Wave",
    "Time to Position at Wave",
    "Point in Wave",
    "Modulo in Range",
    "Convert Range",
    "Multi Mix",
    "Multi Concat",
    "Convert Wave Position at Wave",
    "Constant Value",
    "Constant Wave",
    "Abs",
    "Integer Switch Wave",
    "Integer Switch Value",
    "Has Value",
    "Has Wave",
    "Pick First Value",
    "Pick First Wave",
    "Empty Wave as None",
    "Create Line",
    "Create Block",
    "Create Triangle",
    "Create Sinus",
    "Create Noise",
    "Lesser",
    "Lesser or Equal",
    "String Concat",
    "Split File Directory",
    "Split Directory Directory",
    "Concat File Directory",
    "Concat Directory Directory",
    "None Wave as Empty",
    "String is Empty",
    "Length of String",
    "Sub String",
    "Replace String",
    "Wave of File",
    "Convert Value to String",
    "Convert Factor to Integer",
    "High and Low Filter",
    "Resonant and Notch Filter",
    "Cut",
    "Point in Envelope",
    "Memory of Wave",
    "Memory of Wave Properties",
    "Table Static Select",
    "Table Dynamic Select",
    "Table Static Insert",
    "Table Dynamic Insert",
    "Table Static Update",
    "Table Dynamic Update",
    "Table Static Delete",
    "Table Dynamic Delete",
    "Test",
    "Split String",
    "File Exists",
    "Wave Of File Try",
    "Convert String to Integer",
    "Divide with Remainer",
    "Split String at Pos",
};

// The first five lines hold 22 pictures each and the last one 21, together 131, so line and place
// give the code: the second line starts at 22, "Delete", with picture 41. A picture does not
// identify its action, because some are shared: "Mix" (32) and "MultiMix" (77) both use 43, "Sine"
// (51) and "ArcSine" (54) both 159. A value missing at the end would silently become 0.
const int BuiltinActionImageIndex[BuiltinActionCount] = {
    46,  47,  52,  54,  127, 53,  57,  51,  49,  50,  55,  22,  23,  133, 133, 48,  61,  60,  64,  62,  58,  63,
    41,  38,  44,  59,  34,  32,  30,  36,  35,  33,  43,  42,  7,   7,   34,  15,  20,  21,  145, 144, 147, 146,
    152, 149, 148, 150, 151, 154, 153, 159, 158, 157, 159, 158, 157, 160, 161, 162, 143, 163, 164, 165, 204, 203,
    168, 169, 170, 170, 173, 172, 175, 175, 176, 199, 178, 43,  20,  175, 165, 165, 194, 196, 196, 201, 202, 200,
    197, 198, 32,  30,  36,  35,  33,  166, 167, 205, 206, 207, 208, 209, 213, 215, 214, 216, 217, 221, 222, 225,
    227, 226, 228, 229, 234, 233, 237, 237, 236, 236, 238, 238, 235, 235, 49,  242, 244, 243, 245, 246, 247,
};

// Read along the lines, "Boolean" is 6 and "Table" is 11. The same index selects the member count
// and the member row below, so a category inserted here must be inserted in both and in the enum.
const char* const BuiltinCategoryCaptions[BuiltinCategoryCount] = {
    "Make Sound",           "Edit Sound", "Manipulate Sound", "Filter Sound",         "Mathematics Basic",
    "Mathematics Advanced", "Boolean",    "String",           "File and Directories", "Miscellaneous Sound",
    "Miscellaneous Value",  "Table",
};

// Must be kept equal to the members written in each row below, as the compiler does not compare
// them. Too small a number hides the last members from FindInCategories. Too large a number lets
// the filling zeros through as action 0: with 13 for the first row, CategoryOfBuiltin(0) would
// answer 0 instead of 2 for "Volume".
const int BuiltinCategoryMemberCount[BuiltinCategoryCount] = {12, 12, 17, 7, 17, 16, 7, 15, 9, 16, 9, 8};

// An action may stand in several rows, and FindInCategories reports the first: "Abs" is in rows 4
// and 5 and gets category 4, place 12; "Equal" is in rows 4, 7 and 8 and gets category 4, place 5.
// Reordering rows or members therefore changes those answers as well as the display order. The
// longest rows have 17 members; a nineteenth would not compile until BuiltinCategoryRowLength
// grows.
const unsigned char BuiltinCategoryMembers[BuiltinCategoryCount][BuiltinCategoryRowLength] = {
    {builtinMakeNewWave, builtinCreateLine, builtinCreateBlock, builtinCreateTriangle, builtinCreateSinus,
     builtinCreateNoise, builtinMakeSilence, builtinMakeLine, builtinMakeBlock, builtinMakeTriangle, builtinMakeSinus,
     builtinMakeNoise},
    {builtinDelete, builtinCut, builtinInsertReplace, builtinMix, builtinMultiMix, builtinExtract,
     builtinSplitHorizontally, builtinSplitVertically, builtinMergeHorizontally, builtinMergeVertically,
     builtinMultiConcat, builtinTrim},
    {builtinTest, builtinVolume, builtinMaxVolume, builtinBalance, builtinChangeLength, builtinRollOut, builtinRollIn,
     builtinReverse, builtinMixLeftRight, builtinPeriodEcho, builtinTempoPitch, builtinMoveVertically,
     builtinNormalizeVertically, builtinMoveHorizontallyMono, builtinMoveHorizontallyStereo, builtinDistort,
     builtinBlock},
    {builtinLowFilter, builtinHighFilter, builtinResonantFilter, builtinNotchFilter, builtinBlockFilter,
     builtinHighLowFilter, builtinResonantNotchFilter},
    {builtinPlus, builtinMultiply, builtinMinus, builtinDivide, builtinUnequal, builtinEqual, builtinGreater,
     builtinGreaterEqual, builtinLesser, builtinLesserEqual, builtinMinimum, builtinMaximum, builtinAbs,
     builtinDivideWithRemainer, builtinMeanValue, builtinRandomValue, builtinConvertFactor2Integer},
    {builtinAbs, builtinMeanValue, builtinLogMeanValue, builtinModuloInRange, builtinConvertRange, builtinRandomValue,
     builtinGaussianRandomValue, builtinPower, builtinRoot, builtinLog, builtinSine, builtinCosine, builtinTangent,
     builtinArcSine, builtinArcCosine, builtinArcTangent},
    {builtinNot, builtinAnd, builtinOr, builtinNand, builtinNor, builtinXor, builtinImp},
    {builtinStringIsEmpty, builtinLengthOfString, builtinStrConcat, builtinSplitStringAtPos, builtinSplitString,
     builtinSubString, builtinReplaceString, builtinUnequal, builtinEqual, builtinGreater, builtinGreaterEqual,
     builtinLesser, builtinLesserEqual, builtinMinimum, builtinMaximum},
    {builtinSplitFileDir, builtinSplitDirDir, builtinConcatFileDir, builtinConcatDirDir, builtinUnequal, builtinEqual,
     builtinWaveOfFile, builtinFileExists, builtinWaveOfFileTry},
    {builtinGetWaveProperties, builtinSetWaveProperties, builtinPointInWave, builtinPointInEnvelope,
     builtinWaveStatistics, builtinSwitchWave, builtinIntegerSwitchWave, builtinPosToTimeAtWave, builtinTimeToPosAtWave,
     builtinConvertWavePosAtWave, builtinConstantWave, builtinHasWave, builtinPickFirstWave, builtinEmptyWaveAsNone,
     builtinNoneWaveAsEmpty, builtinMmemoryOfWave},
    {builtinSwitchValue, builtinIntegerSwitchValue, builtinConstantValue, builtinHasValue, builtinPickFirstValue,
     builtinConvertWavePosAtWave, builtinConvertValue2String, builtinConvertStringToInteger, builtinMemoryOfProps},
    {builtinTableStaticSelect, builtinTableDynamicSelect, builtinTableStaticInsert, builtinTableDynamicInsert,
     builtinTableStaticUpdate, builtinTableDynamicUpdate, builtinTableStaticDelete, builtinTableDynamicDelete},
};
