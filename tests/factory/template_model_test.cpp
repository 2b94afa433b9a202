// Templates: head-first lists, numbered names, counting, deleting instances
// and the re-spacing that makes room for a new instance.
#include <gtest/gtest.h>

#include "factory/Templsnt.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"

namespace {

// A group of one member at half height; its instances are named "Operand 1", "Operand 2" and so
// on.
std::shared_ptr<TTemplateSountoryInOutGroup> OperandGroup() {
  auto group = std::make_shared<TTemplateSountoryInOutGroup>("Operand");
  group->AddMember("Operand", 0.5, GHDAllComputable, 0, false);
  return group;
}

}  // namespace

TEST(TemplateModel, ListsHoldTheLastAddedFirst) {
  TTemplateSountoryNode tmpl(builtinPlus, "Plus");
  tmpl.AddInput("A", 0.2, GHDFactor, 0, true, "", true, false, true);
  tmpl.AddInput("B", 0.8, GHDFactor, 0, true, "", true, false, true);
  ASSERT_EQ(tmpl.GetInputs().size(), 2u);
  EXPECT_EQ(tmpl.GetInputs()[0]->Name, "B");

  TUnitSountory factory("F", "");
  TSountoryNodeBuiltin node("n", builtinPlus, &factory, {20, 20, 120, 80}, false);
  // The ports are created in the order of the template's list, so the node shows the same reversed
  // order, B before A.
  for (const auto& in : tmpl.GetInputs()) tmpl.CreateNodeInput(node, *in);
  EXPECT_EQ(Names(node.FirstInput()), "B,A");
}

TEST(TemplateModel, NumberedNamesFindTheirMember) {
  struct Case {
    int maxCount;
    const char* name;
    bool found;
    int number;
  };
  // With a maximum of 0 the name must carry a number. With 1 the bare name is accepted too and
  // stands for number 1, but the maximum does not limit the number: "Operand 3" is still found.
  const Case cases[] = {
      {0, "Operand 2", true, 2}, {0, "Operand", false, 0},   {1, "Operand", true, 1},
      {1, "Operand 3", true, 3}, {0, "Operand x", false, 0}, {0, "Operant 1", false, 0},
  };
  for (const Case& c : cases) {
    TTemplateSountory tmpl(sntRoleFree, "");
    const auto* use = tmpl.AddInputGroupUse(OperandGroup(), 1.0, 0, c.maxCount);
    // Starts at -1 to show that a failed search writes 0 instead of leaving the variable alone.
    int number = -1;
    EXPECT_EQ(tmpl.FindInput(c.name) != nullptr, c.found) << c.name << " max " << c.maxCount;
    EXPECT_EQ(tmpl.FindInputGroupUseAndNumber(c.name, number), c.found ? use : nullptr) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(TemplateModel, TheFirstGroupOfARepeatedNameIsFound) {
  TTemplateSountory tmpl(sntRoleFree, "");
  auto names = std::make_shared<TTemplateSountoryInOutGroup>("Table Column Selected");
  names->AddMember("Selected Column Name", 0.5, GHDString, 0, false);
  auto values = std::make_shared<TTemplateSountoryInOutGroup>("Table Column Selected");
  values->AddMember("Selected Column Value", 0.3, GHDAllValue, 0, false);
  tmpl.AddInputGroupUse(names, 1.0, 0, 0);
  // Both groups bear the same name, and the search gives the one added last.
  const auto* second = tmpl.AddInputGroupUse(values, 1.0, 0, 0);
  EXPECT_EQ(tmpl.FindInputGroupUse("Table Column Selected"), second);
  EXPECT_EQ(tmpl.IndexOfInputGroupUse(second), 1);
}

// The count is the highest number in use, not the number of ports: "Operand 1" and "Operand 3"
// give 3. Ports with other names, such as "Other", are passed over.
TEST(TemplateModel, CountsAreTheHighestNumberAndDeletionRenumbers) {
  TTemplateSountory tmpl(sntRoleFree, "");
  const auto* use = tmpl.AddInputGroupUse(OperandGroup(), 1.0, 0, 0);
  TUnitSountory factory("F", "");
  In(factory, "Operand 1");
  In(factory, "Other");
  TSountoryInput* three = In(factory, "Operand 3");
  TSountoryOutput* out = Out(factory, "Result");
  out->Connect(three);
  EXPECT_EQ(use->CountOnFactoryInputs(factory), 3);

  // Instance 1 is removed and the higher numbers move down by one, so "Operand 3" becomes "Operand
  // 2" and the gap in the numbering remains.
  use->DeleteFactoryInputInstance(1, factory);
  EXPECT_EQ(Names(factory.FirstInput()), "Other,Operand 2");
  EXPECT_EQ(out->GetSource(), three);  // renamed, still the same input
  EXPECT_EQ(use->CountOnFactoryInputs(factory), 2);
}

TEST(TemplateModel, RespacingGivesTheNewInstanceItsShare) {
  struct Case {
    double weight;
    double fixedFactor;  // where the fixed input at 1.0 ends up
    double member;       // where the member at 0.5 ends up
  };
  // The existing ports shrink to 1 / (1 + weight) of their height, and the new instance gets the
  // rest. Weight 1 moves the fixed input from 1.0 to 0.5 and puts the member in the middle of the
  // upper half: 0.5 + 0.5 * 0.5 = 0.75. Weight 1000 leaves the fixed input only 1/1001.
  const Case cases[] = {{1.0, 0.5, 0.75}, {1000.0, 1.0 / 1001, 1.0 / 1001 + 0.5 * 1000 / 1001}};
  for (const Case& c : cases) {
    TTemplateSountoryNode tmpl(builtinPlus, "Plus");
    tmpl.AddInputGroupUse(OperandGroup(), c.weight, 0, 0);
    TUnitSountory factory("F", "");
    TSountoryNodeBuiltin node("n", builtinPlus, &factory, {20, 20, 120, 80}, false);
    NIn(&node, "Fixed", GHDFactor, 0, false, 1.0);
    // The first number chooses the group use, counted from 1, and the second the number in the new
    // port's name.
    tmpl.AddInputGroupInstance(1, 1, node);
    EXPECT_EQ(Names(node.FirstInput()), "Fixed,Operand 1");
    EXPECT_NEAR(node.FindInput("Fixed")->GetHeight(), c.fixedFactor, 1e-12);
    EXPECT_NEAR(node.FindInput("Operand 1")->GetHeight(), c.member, 1e-12);
    EXPECT_EQ(node.FindInput("Fixed")->GetPosition().GetUnit(), EHPerc);

    tmpl.AddInputGroupInstance(2, 2, node);  // no second use: nothing moves
    EXPECT_EQ(node.InputCount(), 2);
    EXPECT_NEAR(node.FindInput("Fixed")->GetHeight(), c.fixedFactor, 1e-12);
  }
}

TEST(TemplateModel, NodeTemplatesGiveFixedEntriesDefaultsAndLeastInstances) {
  TTemplateSountoryNode tmpl(builtinPlus, "Plus");
  tmpl.AddInput("Flag", 0.8, GHDBoolean, 0, true, "", true, false, true)->SetDefaultValue(1.0, EHNone);
  tmpl.AddOutput("Expression", 0.5, GHDAllComputable, 0, true, "", true, false, "");
  // The least count of 2 makes ApplyTo create two instances at once.
  tmpl.AddInputGroupUse(OperandGroup(), 1000.0, 2, 0);
  auto column = std::make_shared<TTemplateSountoryInOutGroup>("Table Column Filter");
  column->AddMember("Filter", 0.5, GHDAllValue, 0, false);
  // This mark keeps ApplyTo from creating an instance, although the use asks for at least one.
  column->MarkTableColumnGroup(GHDAllValue);
  tmpl.AddInputGroupUse(column, 1.0, 1, 0);

  TUnitSountory factory("F", "");
  TSountoryNodeBuiltin node("n", builtinPlus, &factory, {20, 20, 120, 80}, false);
  // Fixed entries come first and the group instances after them. Only "Flag" has a default in the
  // template, so it gets a value and the operands stay empty.
  tmpl.ApplyTo(node);
  EXPECT_EQ(Names(node.FirstInput()), "Flag,Operand 1,Operand 2");  // no table-column instance
  EXPECT_EQ(Names(node.FirstOutput()), "Expression");
  EXPECT_DOUBLE_EQ(node.FindInput("Flag")->GetValue().Number(), 1.0);
  EXPECT_EQ(node.FindInput("Flag")->GetValue().GetValueKind(), GHDBoolean);
  EXPECT_TRUE(node.FindInput("Operand 1")->GetValue().IsEmpty());
}

TEST(TemplateModel, RegistriesFindByRoleAndAction) {
  RecordingSink sink;
  // A code that no template has yet (none of the program's roles, nor of
  // the other tests' own templates, nor of this test run before in the
  // process), so the templates registered here hide no other.
  int role = SntRoleCount + 1;
  while (FindTemplateSountory(role) != nullptr) ++role;
  // Checked before anything is registered, so that a search that ran too far stops the test here.
  ASSERT_LT(role, 256);
  // The registry takes over the template and hands back a pointer to it. A second one for the same
  // role does not replace the first but stands in front of it.
  const TTemplateSountory* first = TTemplateSountory::Register(std::make_unique<TTemplateSountory>(role, "a"));
  const TTemplateSountory* second = TTemplateSountory::Register(std::make_unique<TTemplateSountory>(role, "b"));
  EXPECT_NE(first, second);
  EXPECT_EQ(FindTemplateSountory(role), second);  // the head of the list
  // The search for a free role above asked for many missing roles without showing a box. Looking
  // up a node template by an action that has none does show one.
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_EQ(FindTemplateSountoryNode(131), nullptr);
  EXPECT_EQ(FindTemplateSountoryNode(-1), nullptr);
  EXPECT_EQ(sink.messages().size(), 2u);  // the assertion box, each time
}
