// The templates of the choices between values and waves, the text actions,
// file and directory names, the memory of waves, and the table actions.
#include "factory/nodes/TemplsntNodeContent.h"

using namespace node_content;

namespace {

// Entries are added only inside a case, so an answer of false leaves the template as it was and
// the next function in the chain can try. The other functions of this kind here keep the same
// rule.
bool AddChoice(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinSwitchWave:
      // The calls run against the order in which the template holds the entries: added as When
      // True, When False, Switch, they are held as Switch, When False, When True. Swapping two
      // calls therefore changes the order on a new node, even with the positions unchanged.
      In(t, "When True", 0.2, GHDWave, VDAllValues, M);
      In(t, "When False", 0.4, GHDWave, VDAllValues, M);
      In(t, "Switch", 0.75, GHDBoolean, VDAllValues, M);
      Out(t, "Chosen", 0.5, GHDWave);
      return true;
    case builtinSwitchValue:
      // Both choices may stay without a value here, while builtinSwitchWave demands both waves.
      // The Switch is mandatory in either case.
      In(t, "When True", 0.2, GHDAllValue, VDAllValues, O);
      In(t, "When False", 0.4, GHDAllValue, VDAllValues, O);
      In(t, "Switch", 0.75, GHDBoolean, VDAllValues, M);
      Out(t, "Chosen", 0.5, GHDAllValue);
      return true;
    case builtinConstantValue:
      In(t, "Constant", 0.5, GHDAllValue, VDAllValues, O);
      Out(t, "Constant", 0.5, GHDAllValue);
      return true;
    case builtinConstantWave:
      In(t, "Constant", 0.5, GHDWave, VDAllValues, M);
      Out(t, "Constant", 0.5, GHDWave);
      return true;
    case builtinIntegerSwitchWave:
      // The numbers are weight, minimum and maximum. With a minimum of 2 the maximum 0 can't be a
      // cap: it stands for no upper limit.
      InGroup(t, g.choiceWave, 0.8, 2, 0);
      // VDPositiveNotZero leaves out 0, so the choices are counted from 1.
      In(t, "Switch", 0.5, GHDInteger, VDPositiveNotZero, M);
      Out(t, "Chosen", 0.5, GHDWave);
      return true;
    case builtinIntegerSwitchValue:
      InGroup(t, g.choiceValue, 0.8, 2, 0);
      In(t, "Switch", 0.5, GHDInteger, VDPositiveNotZero, M);
      Out(t, "Chosen", 0.5, GHDAllValue);
      return true;
    case builtinHasValue:
      // Optional, because a mandatory input would always have a value and leave nothing to test.
      In(t, "Value", 0.5, GHDAllValue, VDAllValues, O);
      Out(t, "Result", 0.5, GHDBoolean);
      return true;
    case builtinHasWave:
      In(t, "Wave", 0.5, GHDWave, VDAllValues, O);
      // Two outputs keep a wave that is there but empty apart from no wave at all.
      Out(t, "Has Wave", 0.3, GHDBoolean);
      Out(t, "Has Filled Wave", 0.7, GHDBoolean);
      return true;
    case builtinPickFirstValue:
      // The group is the only input of this action. Its weight is far above the 0.3 to 3.0 used
      // for the groups of the other kinds of action below, and it starts with at least one value.
      InGroup(t, g.value, 1000.0, 1, 0);
      Out(t, "Picked Value", 0.2, GHDAllValue);
      // The domain has no 0 to say that nothing was picked; Has Picked carries that answer.
      Out(t, "Number Picked", 0.5, GHDInteger, VDPositiveNotZero);
      Out(t, "Has Picked", 0.8, GHDBoolean);
      return true;
    case builtinPickFirstWave:
      InGroup(t, g.wave, 1000.0, 1, 0);
      Out(t, "Picked Wave", 0.2, GHDWave);
      Out(t, "Number Picked", 0.5, GHDInteger, VDPositiveNotZero);
      Out(t, "Has Picked", 0.8, GHDBoolean);
      return true;
    case builtinEmptyWaveAsNone:
      In(t, "Wave", 0.5, GHDWave, VDAllValues, O);
      Out(t, "Filled Wave", 0.5, GHDWave);
      return true;
    case builtinNoneWaveAsEmpty:
      In(t, "Wave", 0.2, GHDWave, VDAllValues, O);
      // The three format inputs are mandatory because a wave that is absent has no format to take
      // over.
      In(t, "Sample Frequency", 0.6, GHDWaveSampleFrequency, VDAllValues, M);
      In(t, "Bytes Per Sample", 0.7, GHDWaveBytesPerSample, VDAllValues, M);
      In(t, "Mono Stereo", 0.8, GHDWaveMonoStereo, VDAllValues, M);
      Out(t, "Mandatory Wave", 0.5, GHDWave);
      return true;
    default:
      return false;
  }
}

// A position in a text and the end it counts from (1: from the start).
void PositionFromDirection(TTemplateSountoryNode& t, const char* position, const char* direction, double positionAt,
                           double directionAt) {
  // The position may be left out but its direction can't; with the default the direction has a
  // value from the start. Mind the last two parameters: first the place of the position, then that
  // of the direction.
  In(t, position, positionAt, GHDInteger, VDPositiveNotZero, O);
  InDefault(t, direction, directionAt, GHDDirection, VDAllValues, M, 1.0);
}

bool AddString(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinStrConcat:
      InGroup(t, g.operandString, 1000.0, 1, 0);
      Out(t, "Expression", 0.5, GHDString);
      return true;
    case builtinStringIsEmpty:
      In(t, "String", 0.5, GHDString, VDAllValues, O);
      Out(t, "Is Empty", 0.5, GHDBoolean);
      return true;
    case builtinLengthOfString:
      In(t, "String", 0.5, GHDString, VDAllValues, O);
      // VDPositive, unlike VDPositiveNotZero, admits 0, which is the length of an empty string.
      Out(t, "Length", 0.5, GHDInteger, VDPositive);
      return true;
    case builtinSubString:
      In(t, "String", 0.1, GHDString, VDAllValues, M);
      // Start Position, Length and End Position are each optional, since any two of them settle
      // the third. Each direction sits 0.1 below its position: 0.3 and 0.4 for the start, 0.8 and
      // 0.9 for the end, with Length between them at 0.6.
      PositionFromDirection(t, "Start Position", "Start Position from Direction", 0.3, 0.4);
      In(t, "Length", 0.6, GHDInteger, VDPositive, O);
      PositionFromDirection(t, "End Position", "End Position from Direction", 0.8, 0.9);
      Out(t, "Substring", 0.5, GHDString, VDPositive);
      return true;
    case builtinReplaceString:
      In(t, "String", 0.1, GHDString, VDAllValues, M);
      // The same five inputs as in builtinSubString, moved closer together to leave room for
      // Replace String at 0.9.
      PositionFromDirection(t, "Start Position", "Start Position from Direction", 0.25, 0.35);
      In(t, "Length", 0.5, GHDInteger, VDPositive, O);
      PositionFromDirection(t, "End Position", "End Position from Direction", 0.65, 0.75);
      In(t, "Replace String", 0.9, GHDString, VDAllValues, O);
      Out(t, "String", 0.5, GHDString);
      return true;
    case builtinConvertValue2String:
      In(t, "Value", 0.2, GHDNoUnit, VDAllValues, O);
      // At least one digit before the point if a number is given, while the two inputs for digits
      // after it admit 0.
      In(t, "Min Digits Before", 0.5, GHDInteger, VDPositiveNotZero, O);
      In(t, "Min Digits After", 0.7, GHDInteger, VDPositive, O);
      In(t, "Max Digits After", 0.8, GHDInteger, VDPositive, O);
      Out(t, "String", 0.5, GHDString);
      return true;
    case builtinSplitString:
      In(t, "String To Split", 0.2, GHDString, VDAllValues, O);
      // Mandatory, although the text to split may be absent: without a separator there is no place
      // to split at.
      In(t, "Separator", 0.5, GHDString, VDAllValues, M);
      InDefault(t, "Separator from Direction", 0.7, GHDDirection, VDAllValues, M, 1.0);
      Out(t, "String Item", 0.3, GHDString);
      Out(t, "String Rest", 0.7, GHDString);
      return true;
    case builtinConvertStringToInteger:
      In(t, "String", 0.5, GHDString, VDAllValues, M);
      Out(t, "Integer", 0.5, GHDInteger);
      return true;
    case builtinSplitStringAtPos:
      In(t, "String To Split", 0.2, GHDString, VDAllValues, O);
      // 0 is allowed here, unlike for the positions made by PositionFromDirection, which begin at
      // 1.
      In(t, "Position", 0.5, GHDInteger, VDPositive, M);
      InDefault(t, "Position from Direction", 0.7, GHDDirection, VDAllValues, M, 1.0);
      Out(t, "String Left", 0.3, GHDString);
      Out(t, "String Right", 0.7, GHDString);
      return true;
    default:
      return false;
  }
}

bool AddFileAndDirectory(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinSplitFileDir:
      In(t, "File in Location", 0.2, GHDFile, VDAllValues, M);
      // The split-off part is limited to VDRelativeSingle, while Location keeps the full domain
      // because it holds what remains of the path.
      Out(t, "File", 0.2, GHDFile, VDRelativeSingle);
      Out(t, "Location", 0.4, GHDDirectory);
      return true;
    case builtinSplitDirDir:
      In(t, "Directory in Location", 0.2, GHDDirectory, VDAllValues, M);
      Out(t, "Directory", 0.2, GHDDirectory, VDRelativeSingle);
      Out(t, "Location", 0.4, GHDDirectory);
      return true;
    case builtinConcatFileDir:
      // The minimum is 0 because file and location already make a path. In builtinConcatDirDir
      // below the directories come from the group alone, so its minimum is 1.
      InGroup(t, g.insertDirectories, 0.3, 0, 0);
      In(t, "Directories and File", 0.1, GHDFile, VDRelative, M);
      In(t, "Location", 0.3, GHDDirectory, VDAllValues, M);
      Out(t, "File in Location", 0.5, GHDFile);
      return true;
    case builtinConcatDirDir:
      InGroup(t, g.insertDirectories, 0.3, 1, 0);
      In(t, "Location", 0.75, GHDDirectory, VDAllValues, M);
      Out(t, "Directories in Location", 0.5, GHDDirectory);
      return true;
    case builtinWaveOfFile:
      In(t, "File", 0.75, GHDFile, VDAbsolute, M);
      Out(t, "Wave", 0.5, GHDWave);
      return true;
    case builtinFileExists:
      In(t, "File", 0.75, GHDFile, VDAbsolute, M);
      Out(t, "Exists", 0.5, GHDBoolean);
      return true;
    case builtinWaveOfFileTry:
      // The same input as builtinWaveOfFile, but with Exists beside the wave, so that a node can
      // react to an absent file.
      In(t, "File", 0.75, GHDFile, VDAbsolute, M);
      Out(t, "Exists", 0.25, GHDBoolean);
      Out(t, "Wave", 0.75, GHDWave);
      return true;
    default:
      return false;
  }
}

bool AddMemory(TTemplateSountoryNode& t) {
  switch (t.GetAction()) {
    case builtinMmemoryOfWave:
      In(t, "Wave", 0.5, GHDWave, VDAllValues, O);
      Out(t, "Memory", 0.5, GHDMemory);
      return true;
    case builtinMemoryOfProps:
      // Count, bytes per sample and mono or stereo are all mandatory, because no wave is given
      // from which they could be read. The count may be 0.
      In(t, "Values", 0.3, GHDWaveCount, VDPositive, M);
      In(t, "Bytes Per Sample", 0.5, GHDWaveBytesPerSample, VDAllValues, M);
      In(t, "Mono Stereo", 0.7, GHDWaveMonoStereo, VDAllValues, M);
      Out(t, "Memory", 0.5, GHDMemory);
      return true;
    default:
      return false;
  }
}

// The table actions: a static one works on the table its node names, with
// inputs and outputs made per column; a dynamic one takes the table's name
// and the columns' names at run time.
void Table(TTemplateSountoryNode& t, bool mandatory) { In(t, "Table", 0.2, GHDString, VDAllValues, mandatory); }
void RowNumber(TTemplateSountoryNode& t, double position, bool mandatory) {
  // Rows are counted from 1. Whether the input must be filled is left to the caller: the insert
  // actions demand it, while select, update and delete leave it optional.
  In(t, "Row Number", position, GHDInteger, VDPositiveNotZero, mandatory);
}
void MatchNumber(TTemplateSountoryNode& t, double position) {
  In(t, "Match Number", position, GHDInteger, VDPositiveNotZero, O);
}
void CountAndRowOutputs(TTemplateSountoryNode& t, double count, double row) {
  // Count may be 0 when no row matches, but a row number can't, so the two outputs have different
  // domains.
  Out(t, "Count", count, GHDInteger, VDPositive);
  Out(t, "Row Number", row, GHDInteger, VDPositiveNotZero);
}

bool AddTable(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  switch (t.GetAction()) {
    case builtinTableStaticSelect:
      RowNumber(t, 0.4, O);
      MatchNumber(t, 0.6);
      // No Table input here, because the node itself names the table; the filter inputs are made
      // by the column dialog.
      InGroup(t, g.columnFilter, 1.6, 1, 1);
      CountAndRowOutputs(t, 0.2, 0.8);
      OutGroup(t, g.columnSelected, 1.6, 1, 1);
      // An aggregated column has four members and a selected one a single member, which is why
      // this group weighs 3.0 against 1.6.
      OutGroup(t, g.columnAggregated, 3.0, 1, 1);
      return true;
    case builtinTableDynamicSelect:
      Table(t, M);
      RowNumber(t, 0.6, O);
      MatchNumber(t, 0.8);
      // The three input groups share a weight of 2.0, so the filter counts for half and each group
      // of names for a quarter.
      InGroup(t, g.filter, 1.0, 0, 0);
      InGroup(t, g.selectedNames, 0.5, 0, 0);
      InGroup(t, g.aggregatedNames, 0.5, 0, 0);
      CountAndRowOutputs(t, 0.3, 0.7);
      // The weights follow the members: two members at 0.7 and four at 1.4 both give 0.35 per
      // member.
      OutGroup(t, g.selectedValues, 0.7, 0, 0);
      OutGroup(t, g.aggregatedValues, 1.4, 0, 0);
      return true;
    case builtinTableStaticInsert:
      RowNumber(t, 0.4, M);
      MatchNumber(t, 0.6);
      InGroup(t, g.columnInsert, 0.6, 1, 1);
      // An input and an output may both be called Row Number, because a node looks up its inputs
      // and outputs separately.
      Out(t, "Row Number", 0.7, GHDInteger, VDPositiveNotZero);
      return true;
    case builtinTableDynamicInsert:
      Table(t, M);
      RowNumber(t, 0.6, M);
      MatchNumber(t, 0.8);
      InGroup(t, g.insert, 0.4, 0, 0);
      Out(t, "Row Number", 0.7, GHDInteger, VDPositiveNotZero);
      return true;
    case builtinTableStaticUpdate:
      RowNumber(t, 0.4, O);
      MatchNumber(t, 0.6);
      // Filter and update columns carry the same weight, so neither group is favoured on the input
      // side.
      InGroup(t, g.columnFilter, 0.8, 1, 1);
      InGroup(t, g.columnUpdate, 0.8, 1, 1);
      CountAndRowOutputs(t, 0.1, 0.2);
      return true;
    case builtinTableDynamicUpdate:
      Table(t, O);
      RowNumber(t, 0.6, O);
      MatchNumber(t, 0.8);
      InGroup(t, g.filter, 0.5, 0, 0);
      InGroup(t, g.update, 0.5, 0, 0);
      CountAndRowOutputs(t, 0.1, 0.2);
      return true;
    case builtinTableStaticDelete:
      RowNumber(t, 0.4, O);
      MatchNumber(t, 0.6);
      InGroup(t, g.columnFilter, 0.8, 1, 1);
      // Nothing is selected, so the outputs are just the two results that the update actions give
      // as well.
      CountAndRowOutputs(t, 0.1, 0.2);
      return true;
    case builtinTableDynamicDelete:
      Table(t, M);
      RowNumber(t, 0.6, O);
      MatchNumber(t, 0.8);
      InGroup(t, g.filter, 1.0, 0, 0);
      CountAndRowOutputs(t, 0.1, 0.2);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool AddOtherActionContent(TTemplateSountoryNode& t, const TSharedNodeGroups& g) {
  // At most one of the five adds anything, as no code has a case in two of them; their order
  // therefore has no effect on the result. A new action needs a case in exactly one function.
  return AddChoice(t, g) || AddString(t, g) || AddFileAndDirectory(t, g) || AddMemory(t) || AddTable(t, g);
}
