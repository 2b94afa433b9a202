/*
 * Makes the group objects that the templates of the builtin actions refer to. Group fills a new
 * object from a list of members, and ColumnGroup does the same and then marks it as made per table
 * column. The objects can be changed only while they are filled: stored in TSharedNodeGroups they
 * become pointers to const, so several templates can hold the same group.
 */
#include "factory/nodes/TemplsntNodeGroups.h"

namespace {

using TMutableGroup = std::shared_ptr<TTemplateSountoryInOutGroup>;

// One member per (name, position, type, domain), optional, in the order given.
struct TMember {
  const char* name;
  double position;
  int type;
  // Defaulted, so the short entry {"Wave", 0.2, GHDWave} gets VDAllValues. The lists fill the
  // fields by position, so the order of the fields must stay as it is.
  int domain = VDAllValues;
};

TMutableGroup Group(const char* name, std::initializer_list<TMember> members) {
  auto group = std::make_shared<TTemplateSountoryInOutGroup>(name);
  for (const TMember& m : members) group->AddMember(m.name, m.position, m.type, m.domain, false);
  return group;
}

TMutableGroup ColumnGroup(const char* name, int columnValueType, std::initializer_list<TMember> members) {
  TMutableGroup group = Group(name, members);
  // The mark carries the column kind that ColumnFitsGroup compares with a column's own kind.
  group->MarkTableColumnGroup(columnValueType);
  return group;
}

}  // namespace

TSharedNodeGroups BuildSharedNodeGroups() {
  TSharedNodeGroups g;
  g.operand = Group("Operand", {{"Operand", 0.5, GHDAllComputable}});
  // A second object with the same content as operand, so the two can be told apart by pointer but
  // not by name or members.
  g.operandMean = Group("Operand", {{"Operand", 0.5, GHDAllComputable}});
  g.operandBoolean = Group("Operand", {{"Operand", 0.5, GHDBoolean}});
  g.operandAllValues = Group("Operand", {{"Operand", 0.5, GHDAllValue}});
  g.operandString = Group("Operand", {{"Operand", 0.5, GHDString}});
  g.mixChannel = Group("Mix Channel", {{"Wave", 0.2, GHDWave},
                                       {"Target Position", 0.4, GHDWavePos, VDZeroInclOneExcl},
                                       {"Alignment Position", 0.55, GHDWavePos, VDZeroInclOneExcl},
                                       {"Volume Factor", 0.75, GHDFactor}});
  g.concatChannel = Group("Concat Channel",
                          {{"Wave", 0.2, GHDWave}, {"Length Time", 0.5, GHDTime}, {"Length Factor", 0.7, GHDFactor}});
  g.choiceWave = Group("Choice Wave", {{"Choice Wave", 0.5, GHDWave}});
  g.choiceValue = Group("Choice Value", {{"Choice Value", 0.5, GHDAllValue}});
  g.value = Group("Value", {{"Value", 0.5, GHDAllValue}});
  g.wave = Group("Wave", {{"Wave", 0.5, GHDWave}});
  g.insertDirectories = Group("Insert Directories", {{"Insert Directories", 0.5, GHDDirectory, VDRelative}});
  g.filter = Group("Table Column Filter", {{"Filter Name Column", 0.3, GHDString}, {"Filter Value", 0.7, GHDAllValue}});
  g.insert = Group(
      "Table Column Insert",
      {{"Insert Name Column", 0.3, GHDString}, {"Insert Value", 0.6, GHDAllValue}, {"Insert Wave", 0.8, GHDWave}});
  g.update = Group(
      "Table Column Update",
      {{"Update Name Column", 0.3, GHDString}, {"Update Value", 0.6, GHDAllValue}, {"Update Wave", 0.8, GHDWave}});
  g.selectedNames = Group("Table Column Selected", {{"Selected Column Name", 0.5, GHDString}});
  g.selectedValues = Group("Table Column Selected",
                           {{"Selected Column Value", 0.3, GHDAllValue}, {"Selected Column Wave", 0.7, GHDWave}});
  g.aggregatedNames = Group("Table Column Aggregated", {{"Aggregated Column Name", 0.5, GHDString}});
  g.aggregatedValues = Group("Table Column Aggregated", {{"Column Sum", 0.2, GHDAllComputable},
                                                         {"Column Avg", 0.4, GHDAllComputable},
                                                         {"Column Max", 0.6, GHDAllComputable},
                                                         {"Column Min", 0.8, GHDAllComputable}});
  // ApplyNodeColumnPorts gives the ports of a column group the group's kind, here GHDAllValue, and
  // not the type of the member.
  g.columnFilter = ColumnGroup("Table Column Filter", GHDAllValue, {{"Filter", 0.5, GHDAllValue}});
  // With GHDAny the port takes kind and domain from the column itself, so the member's GHDAllValue
  // doesn't limit it there.
  g.columnSelected = ColumnGroup("Table Column Selected", GHDAny, {{"Selected", 0.5, GHDAllValue}});
  // Member positions are fractions of one column's share: in a share of 0.5 that begins at 0.1,
  // Sum, Avg, Max and Min land at 0.2, 0.3, 0.4 and 0.5.
  g.columnAggregated = ColumnGroup(
      "Table Column Aggregated", GHDAllComputable,
      {{"Sum", 0.2, GHDAllValue}, {"Avg", 0.4, GHDAllValue}, {"Max", 0.6, GHDAllValue}, {"Min", 0.8, GHDAllValue}});
  g.columnUpdate = ColumnGroup("Table Column Update", GHDAny, {{"Update", 0.5, GHDAllValue}});
  g.columnInsert = ColumnGroup("Table Column Insert", GHDAny, {{"Insert", 0.5, GHDAllValue}});
  return g;
}
