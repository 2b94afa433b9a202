// For tests: role templates 0 (Custom), 5 (Loop and Mix) and 9 (Table
// Iterator) and the node templates of Plus (40) and Divide (43), built value
// for value as the program's own builders will make them, and registered
// once per test program.
#pragma once

#include <memory>
#include <mutex>

#include "factory/Templsnt.h"

namespace sountory_test_templates {

using Group = std::shared_ptr<TTemplateSountoryInOutGroup>;

// Every call makes a group object of its own, so two templates that both use Message() or
// FilterResult() hold separate groups, and a member added to one does not show up in the other.
inline Group NewGroup(const char* name) { return std::make_shared<TTemplateSountoryInOutGroup>(name); }

// Members: name, position, type, domain, required, description, mandatory,
// can change wave subtype, public, wave reference.
inline Group Message() {
  Group g = NewGroup("Message");
  g->AddMemberFull("Message Kind", 0.3, GHDMessageKind, 0, true, "The Message Type.", false, false, false, "");
  g->AddMemberFull("Message Text", 0.7, GHDString, 0, true, "The text for the message.", false, false, false, "");
  return g;
}

// The flag chooses both the members and their spacing. With false, as the loop and mix role asks,
// there are two members at 0.2 and 0.8; with true, as the table iterator asks, there are three at
// 0.25, 0.5 and 0.75.
inline Group RandomSeed(bool iteration) {
  Group g = NewGroup("Random Seed");
  g->AddMemberFull("Seed Timer", iteration ? 0.25 : 0.2, GHDBoolean, 0, false, "Use timer as Random Seed.", false,
                   false, true, "");
  g->AddMemberFull("Seed Value", iteration ? 0.5 : 0.8, GHDInteger, VDPositive, false, "Use a value as Random Seed.",
                   false, false, true, "");
  // Added last, so the two seed members keep the same order in both forms. It is the one mandatory
  // member of the group.
  if (iteration) {
    g->AddMemberFull("Each Iteration", 0.75, GHDBoolean, 0, false,
                     "Set the Random Seed before each iteration. (or else only before the first iteration)", true,
                     false, true, "");
  }
  return g;
}

inline Group NewWaveWindow() {
  Group g = NewGroup("Wave Window");
  g->AddMemberFull("Window Name", 0.2, GHDString, 0, true, "Name for the new Wave Window.", false, true, false, "");
  g->AddMemberFull("Result", 0.45, GHDWave, 0, true, "Wave for Wave Window", true, true, false, "");
  // Both positions name their wave by the text "Result", the member added just above. Renaming
  // that member means changing the reference in both position members too.
  g->AddMemberFull("Position Begin", 0.7, GHDWavePos, 0, false, "Begin Position of selected part", false, false, false,
                   "Result");
  g->AddMemberFull("Position End", 0.85, GHDWavePos, 0, false, "End Position of selected part", false, false, false,
                   "Result");
  return g;
}

// The two positions are factors held to a range from 0 to 1, not wave positions, so they carry no
// wave reference. Volume is the one member that may be left out.
inline Group MixWaveSample() {
  Group g = NewGroup("Mix Wave Sample");
  g->AddMemberFull("Sample", 0.2, GHDWave, 0, true, "A Sample to add to the result Wave, by mixing it.", true, false,
                   false, "");
  g->AddMemberFull("Volume", 0.45, GHDFactor, 0, false,
                   "Volume Factor applied to the Sample, before adding to the Result Wave.", false, false, false, "");
  g->AddMemberFull("Position in Sample", 0.7, GHDFactor, VDZeroInclOneIncl, true,
                   "Position of Sample which is matched to the Result Wave.", true, false, false, "");
  g->AddMemberFull("Position in Result", 0.85, GHDFactor, VDZeroInclOneIncl, true,
                   "Position of Result Wave which is matched to the Sample.", true, false, false, "");
  return g;
}

inline Group WriteFile() {
  Group g = NewGroup("Write File");
  g->AddMemberFull("Write File", 0.25, GHDFile, 0, true,
                   "The new Wave File. If the File is relative, the directory of the Input File is used.", true, false,
                   false, "");
  g->AddMemberFull("Wave", 0.4, GHDWave, 0, true, "The Wave for the new Wave File.", true, false, false, "");
  g->AddMemberFull("Overwrite Files", 0.65, GHDBoolean, 0, true, "If the File alread exists, do overwrite the file.",
                   true, false, false, "");
  g->AddMemberFull("Create Directories", 0.8, GHDBoolean, 0, true, "Create directories if needed to write the file.",
                   true, false, false, "");
  return g;
}

// Both members are optional, and one left unset counts as true. They are told apart by their
// descriptions: Select false with Next true skips the current iteration but still goes on to the
// next one.
inline Group FilterResult() {
  Group g = NewGroup("Filter Result");
  g->AddMemberFull("Select", 0.3, GHDBoolean, 0, false,
                   "Only if true or not set, the current iteration is executed by the Table Iterator Factory.", false,
                   false, false, "");
  g->AddMemberFull("Next", 0.7, GHDBoolean, 0, false,
                   "Only if true or not set, continue to the next iteration if one is available.", false, false, false,
                   "");
  return g;
}

// The count covers the iterations before the current one, so it is 0 in the first. That is why its
// domain differs from that of Counter, which starts at 1 and excludes zero.
inline Group CountIterationsRun() {
  Group g = NewGroup("Count Iterations Run");
  g->AddMemberFull("Count Iterations Run", 0.5, GHDInteger, VDPositive, false,
                   "The count of selected iterations run before this iteration.", true, false, false, "");
  return g;
}

// Each template is filled completely before it is moved into Register. The move leaves the local
// pointer null, so a new input or group use has to go above the Register call.
inline void RegisterRoles() {
  // Fixed inputs: name, position, type, domain, required, description,
  // mandatory, can change wave subtype, public.
  auto loopMix =
      std::make_unique<TTemplateSountory>(sntRoleLoopMix, "Create a Sample Wave for the Mix Loop Factory Node.");
  loopMix->AddInput("Wave", 0.2, GHDWave, 0, true, "Wave to be filled with samples.", true, false, true);
  loopMix->AddInput("Count", 0.6, GHDInteger, VDPositive, true,
                    "Total counts of running this Factory by the Mix Loop Node.", true, false, true);
  loopMix->AddInput("Counter", 0.8, GHDInteger, VDPositiveNotZero, false,
                    "Counts how many times this Factory is used by Mix Loop Node. Counter starts with 1.", true, false,
                    false);
  loopMix->AddInputGroupUse(RandomSeed(false), 0.4, 0, 1);
  // The third arguments of these output groups are 220, 500 and 220, while the table iterator
  // below has 0.6 and 1.0. They are copied value for value, so keep each role's own scale.
  loopMix->AddOutputGroupUse(Message(), 220, 0, 0);
  loopMix->AddOutputGroupUse(MixWaveSample(), 500, 1, 0);
  loopMix->AddOutputGroupUse(FilterResult(), 220, 0, 1);
  TTemplateSountory::Register(std::move(loopMix));

  auto table = std::make_unique<TTemplateSountory>(
      sntRoleTableIterator, "Process one step out from all steps by the Table Simple Loop Node Factory.");
  table->AddInput("Counter", 0.3, GHDInteger, VDPositiveNotZero, false,
                  "Counts how many times this Factory is used by Table Simple Loop Node. Counter starts with 1.", true,
                  false, false);
  table->AddInput("Count", 0.5, GHDInteger, VDPositive, true,
                  "Total counts of running this Factory by the Table Simple Loop Node.", true, false, false);
  table->AddInput("Row Number", 0.7, GHDInteger, VDPositiveNotZero, false,
                  "The row number of the table used in this step.", true, false, false);
  table->AddInputGroupUse(RandomSeed(true), 0.8, 0, 1);
  // The order of the calls is not the order of the positions: this group comes last among the
  // inputs but sits at 0.2, ahead of Counter at 0.3.
  table->AddInputGroupUse(CountIterationsRun(), 0.2, 0, 1);
  table->AddOutputGroupUse(Message(), 0.6, 0, 0);
  table->AddOutputGroupUse(NewWaveWindow(), 1.0, 0, 0);
  table->AddOutputGroupUse(WriteFile(), 1.0, 0, 0);
  table->AddOutputGroupUse(FilterResult(), 0.6, 0, 1);
  TTemplateSountory::Register(std::move(table));

  // The custom role has no fixed inputs, outputs or groups, so it is built and registered in one
  // step.
  TTemplateSountory::Register(std::make_unique<TTemplateSountory>(sntRoleFree, ""));
}

inline void RegisterActions() {
  auto plus = std::make_unique<TTemplateSountoryNode>(builtinPlus, "Plus");
  Group operand = NewGroup("Operand");
  operand->AddMember("Operand", 0.5, GHDAllComputable, 0, false);
  plus->AddOutput("Expression", 0.5, GHDAllComputable, 0, true, "", true, false, "");
  // Plus takes its operands through a group use, where Divide below has two fixed inputs.
  // BuildDiamondLadder puts inputs named "Operand 1" and "Operand 2" on nodes of this kind.
  plus->AddInputGroupUse(operand, 1000.0, 2, 0);
  TTemplateSountoryNode::Register(std::move(plus));

  auto divide = std::make_unique<TTemplateSountoryNode>(builtinDivide, "Divide");
  divide->AddInput("Operand 1", 0.25, GHDAllComputable, 0, true, "", true, false, true);
  // Only the divisor has the nonzero domain: 0 divided by 5 keeps to the domains, 5 divided by 0
  // does not.
  divide->AddInput("Operand 2", 0.75, GHDAllComputable, VDNotZero, true, "", true, false, true);
  divide->AddOutput("Expression", 0.5, GHDAllComputable, 0, true, "", true, false, "");
  TTemplateSountoryNode::Register(std::move(divide));
}

}  // namespace sountory_test_templates

// Registers the test templates the first time it is called.
inline void InstallTestTemplates() {
  // A static local of an inline function is one object for the whole program, so test files that
  // each include this header still share a single flag.
  static std::once_flag once;
  // Callers on other threads wait here until the first has registered everything. Should a
  // registration throw, the flag stays unset and the next call starts again from the roles.
  std::call_once(once, [] {
    sountory_test_templates::RegisterRoles();
    sountory_test_templates::RegisterActions();
  });
}
