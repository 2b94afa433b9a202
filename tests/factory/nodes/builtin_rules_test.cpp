// The rules of builtin nodes on the program's templates: group instances
// with their deletion and renumbering, the popup items that add instances,
// mandatory inputs and outputs, the input rules of the actions, changing the
// action, and nodes whose entries are not what their template makes.
#include <gtest/gtest.h>

#include <map>

#include "factory/nodes/NodeColumnDialog.h"
#include "factory/nodes/sntBuiltinGroups.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/unitTable.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

namespace {

// Fixture for tests that need real nodes. The templates are installed before each test body,
// because constructing a node with its entries, its popups and its group counts all draw on them.
// Nodes from New are given f as their factory, and the tests do not delete them.
class BuiltinRules : public ::testing::Test {
 protected:
  void SetUp() override { InstallBuiltinTemplates(); }

  // The final true makes the node start with the entries its template asks for, such as the two
  // operands of a Plus. A test that wants to supply the entries itself calls the constructor with
  // false instead.
  TSountoryNodeBuiltin* New(int action, const std::string& name = "n") {
    return new TSountoryNodeBuiltin(name, static_cast<std::uint8_t>(action), &f, {20, 20, 120, 80}, true);
  }

  // As a fixture member it outlives the locals of a test body, so a node made on the stack with &f
  // is destroyed before its factory.
  TUnitSountory f{"F", ""};
};

struct MenuItem {
  std::string caption;
  bool enabled;
};

using MenuText = bool (TSountoryNodeBuiltin::*)(int, std::string&, bool&) const;

// Every item of a popup, asking each number up to a few beyond the last one
// that offers something.
std::vector<MenuItem> Items(const TSountoryNodeBuiltin& node, MenuText text) {
  std::vector<MenuItem> items;
  // The largest popup tested has four items, so five numbers also ask one past its end. The loop
  // does not stop at the first refusal, because a group of fixed count holds a number without
  // offering an item.
  for (int n = 1; n <= 5; ++n) {
    MenuItem item;
    // The member pointer picks the input or the output popup, so both go through the same loop. An
    // item is kept when the call returns true, and its two fields are read in that case alone.
    if ((node.*text)(n, item.caption, item.enabled)) items.push_back(item);
  }
  return items;
}

std::vector<MenuItem> InputItems(const TSountoryNodeBuiltin& node) {
  return Items(node, &TSountoryNodeBuiltin::GetAddInputMenuText);
}
std::vector<MenuItem> OutputItems(const TSountoryNodeBuiltin& node) {
  return Items(node, &TSountoryNodeBuiltin::GetAddOutputMenuText);
}

// Flattens a popup into one comparable string: items are joined by "|" and a disabled one gets "
// (off)", so an enabled A and a disabled B give "A|B (off)". An empty popup gives an empty string.
std::string Text(const std::vector<MenuItem>& items) {
  std::string text;
  for (const MenuItem& item : items) text += (text.empty() ? "" : "|") + item.caption + (item.enabled ? "" : " (off)");
  return text;
}

// The column dialog as the table window will show it: answers as the test
// says and keeps what it was asked.
class FakeColumnDialog : public TNodeColumnDialog {
 public:
  // Constructing the object installs it and remembers the dialog it replaced; the destructor puts
  // that one back. The fake is therefore active exactly for its scope, and nested fakes must end
  // in reverse order.
  FakeColumnDialog() : previous(SetNodeColumnDialog(this)) {}
  ~FakeColumnDialog() override { SetNodeColumnDialog(previous); }
  // Stores a copy of the request for inspection after the menu call. A further call may move the
  // vector's storage, so a reference into requests must not be used once another request has been
  // recorded.
  bool Run(const TNodeColumnRequest& r) override {
    requests.push_back(r);
    return ok;
  }
  TNodeColumnDialog* previous;
  std::vector<TNodeColumnRequest> requests;
  // The answer Run gives: true stands for a confirmed dialog, false for Cancel.
  bool ok = true;
};

// A node that answers the rules from a table of inputs: absent, vacant or used.
class RuleNode : public TSountoryBothtimeNodeBuiltin {
 public:
  // A key in the map means the input exists, and its value tells whether it is used. With
  // {{"Factor", false}}, Factor is present but vacant and Envelope is absent.
  RuleNode(int action, std::map<std::string, bool> inputs, int concatChannels)
      : TSountoryBothtimeNodeBuiltin(static_cast<std::uint8_t>(action)),
        inputs(std::move(inputs)),
        channels(concatChannels) {}
  // Absence and vacancy are told apart by the return value: a missing input returns false, yet
  // also sets vacant to true, so a rule that looks at vacant alone treats it like an unused one.
  bool QueryInput(const std::string& name, bool& vacant) const override {
    const auto it = inputs.find(name);
    vacant = it == inputs.end() || !it->second;
    return it != inputs.end();
  }
  // The channel count is given separately from the map, so a test can claim more or fewer channels
  // than it has inputs for.
  int GetGroupInstanceCount(const std::string& group) const override {
    return group == "Concat Channel" ? channels : 0;
  }
  std::map<std::string, bool> inputs;
  int channels;
};

}  // namespace

// ---- Group instances ----

TEST_F(BuiltinRules, DeletingAnOperandRenumbersTheHigherOnesWithTheirConnections) {
  TSountoryNodeBuiltin* plus = New(builtinPlus);
  EXPECT_EQ(plus->TemplateStateOfInput(*plus->FindInput("Operand 1")), 0);  // only the minimum of 2
  EXPECT_EQ(plus->TemplateStateOfOutput(*plus->FindOutput("Expression")), 0);
  // Each call adds one operand under the next number, taking the node from its initial two to
  // four.
  plus->ExecuteAddInputMenuItem(1);
  plus->ExecuteAddInputMenuItem(1);
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 1,Operand 2,Operand 3,Operand 4");
  TSountoryInput* source = In(f, "x");
  TSountoryNodeInput* four = plus->FindInput("Operand 4");
  four->Connect(source);
  // The same entry answered 0 while the node had its minimum of two operands; with four it answers
  // 2.
  EXPECT_EQ(plus->TemplateStateOfInput(*plus->FindInput("Operand 1")), 2);

  // Removing number 2 shifts the higher instances down by one: 3 becomes 2 and 4 becomes 3.
  plus->DeleteInput(plus->FindInput("Operand 2"));
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 1,Operand 2,Operand 3");  // the former 3 and 4
  // The pointer comparison shows that the entry was renamed in place and not made anew, which is
  // how its connection survives.
  EXPECT_EQ(plus->FindInput("Operand 3"), four);
  EXPECT_EQ(four->GetSource(), source);
  EXPECT_EQ(plus->GetGroupInstanceCount("Operand"), 3);
  // A group the action's template does not use counts as 0 and is no error.
  EXPECT_EQ(plus->GetGroupInstanceCount("Mix Channel"), 0);
}

TEST_F(BuiltinRules, InstanceNumbersAndMembersAreReadFromTheNames) {
  TSountoryNodeBuiltin* mix = New(builtinMultiMix);
  struct Case {
    const char* name;
    const char* member;
    int number;
  };
  // The member is found by how the name begins, the number by what follows it. "WaveX" and "Wave
  // 1x" thus belong to Wave but have number 0, while extra spaces and a minus sign are accepted:
  // "Wave  3" gives 3 and "Volume Factor -1" gives -1.
  const Case cases[] = {
      {"Wave 2", "Wave", 2},  {"Target Position 12", "Target Position", 12},
      {"Wave", "Wave", 0},    {"WaveX", "Wave", 0},
      {"Wave 1x", "Wave", 0}, {"Length", "", 0},
      {"Wave  3", "Wave", 3}, {"Volume Factor -1", "Volume Factor", -1},
  };
  for (const Case& c : cases) {
    // No member comes back as a null pointer, which the table writes as an empty name, as for
    // "Length".
    const TTemplateSountoryInOut* member = GetInputGroupMember(*mix, c.name);
    EXPECT_EQ(member != nullptr ? member->Name : "", c.member) << c.name;
    EXPECT_EQ(GetInputGroupNumber(*mix, c.name), c.number) << c.name;
  }
  // A group that is not the template's first.
  TSountoryNodeBuiltin* test = New(builtinTest);
  // Item 3 of this action's input popup is Mix Channel. Choice Wave, the item before it, must stay
  // at 0, which shows that the count goes by the group asked for.
  test->ExecuteAddInputMenuItem(3);
  EXPECT_EQ(test->GetGroupInstanceCount("Mix Channel"), 1);
  EXPECT_EQ(test->GetGroupInstanceCount("Choice Wave"), 0);
}

TEST_F(BuiltinRules, EntriesFromFilesUnlikeTheTemplateWorkByFirstMatch) {
  RecordingSink sink;
  // With false the template's entries are not made, so the list holds just what is added below, as
  // after loading a file.
  TSountoryNodeBuiltin* plus = new TSountoryNodeBuiltin("p", builtinPlus, &f, {20, 20, 120, 80}, false);
  // The names cover number 0, a member name with no number, a gap at 2, a duplicated 3 and a name
  // outside the group.
  for (const char* name : {"Operand 0", "OperandX1", "Operand 1", "Operand 3", "Operand 3", "Extra"}) {
    NIn(plus, name, GHDAllComputable);
  }
  NOut(plus, "Expression", GHDAllComputable);
  EXPECT_EQ(plus->GetGroupInstanceCount("Operand"), 3);                     // the highest number, not how many
  EXPECT_EQ(plus->TemplateStateOfInput(*plus->FindInput("Operand 0")), 0);  // no instance
  EXPECT_EQ(plus->TemplateStateOfInput(*plus->FindInput("Extra")), 0);

  plus->DeleteInput(plus->FindInput("OperandX1"));  // no number: only itself goes
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 0,Operand 1,Operand 3,Operand 3,Extra");
  // Numbers above 1 drop by one, so both entries numbered 3 become 2. Operand 0 lies below the
  // deleted number and keeps its name.
  plus->DeleteInput(plus->FindInput("Operand 1"));
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 0,Operand 2,Operand 2,Extra");
  // One entry of the duplicated number goes. The other is not higher than the deleted number, so
  // it stays Operand 2.
  plus->DeleteInput(plus->FindInput("Operand 2"));  // the first of two
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 0,Operand 2,Extra");
  plus->DeleteInput(plus->FindInput("Extra"));  // no group: not deletable
  EXPECT_EQ(Names(plus->FirstInput()), "Operand 0,Operand 2,Extra");

  std::string message;
  EXPECT_FALSE(plus->ValidateInputs(message));  // the first operand-like entry is mandatory and vacant
  EXPECT_EQ(message, "Input \"Operand 0\" is mandatory.");
  // The new number is the highest present plus one, here 2 + 1, although just one entry with a
  // number above 0 is left.
  plus->ExecuteAddInputMenuItem(1);
  EXPECT_NE(plus->FindInput("Operand 3"), nullptr);
  EXPECT_TRUE(sink.messages().empty());

  // A Block node that lost "Height" in its file.
  TSountoryNodeBuiltin* block = New(builtinBlock);
  // Takes the entry out by name, so the Block rule below meets an input that is absent and not
  // merely vacant. The message must then name the missing input.
  block->DeleteInputByName("Height");
  block->FindInput("Wave")->SetValue(TSountoryValue("w", GHDWave));
  EXPECT_FALSE(block->CheckInputs(message, false));
  EXPECT_EQ(message, "Input \"Height\" does not exists.");
}

TEST_F(BuiltinRules, AnActionWithoutTemplateAnswersAsAPlainNodeAfterTheAssertionBox) {
  RecordingSink sink;
  TSountoryNodeBuiltin node("x", 131, &f, {20, 20, 120, 80}, true);
  EXPECT_EQ(node.FirstInput(), nullptr);
  // The entry is created as mandatory. With no template to consult, IsMandatory below answers from
  // this flag.
  TSountoryNodeInput* in = NIn(&node, "Operand 1", GHDFactor, 0, true);
  std::string caption, message;
  bool enabled = true;
  EXPECT_FALSE(node.GetAddInputMenuText(1, caption, enabled));
  EXPECT_EQ(node.TemplateStateOfInput(*in), 0);
  EXPECT_TRUE(in->IsMandatory());
  EXPECT_EQ(node.GetGroupInstanceCount("Operand"), 0);
  EXPECT_TRUE(node.CheckInputs(message, true));
  // Neither adding nor deleting changes the entries when there is no template, as the names
  // afterwards show.
  node.ExecuteAddInputMenuItem(1);
  node.DeleteInput(in);
  EXPECT_EQ(Names(node.FirstInput()), "Operand 1");
  EXPECT_FALSE(sink.messages().empty());
  for (const RecordedMessage& m : sink.messages()) EXPECT_EQ(m.caption, "Assertion failed");
  EXPECT_FALSE(HasTableColumnGroups(131));
}

// ---- Popups ----

TEST_F(BuiltinRules, PopupsOfferTheGroupsInListOrderUntilAMaximumIsReached) {
  struct Case {
    int action;
    const char* inputs;
    const char* outputs;
  };
  // A caption ending in "..." leads to the column dialog; the others add an instance directly.
  // "Input and Output Group" marks an output group whose paired inputs are added with it. The
  // order matters, since an item's position is the number passed to the Execute calls.
  const Case cases[] = {
      {builtinPlus, "Add Input Group Operand", ""},
      {builtinMultiMix, "Add Input Group Mix Channel", ""},
      {builtinTableStaticSelect, "Add Inputs Table Column Filter...",
       "Add Outputs Table Column Aggregated...|Add Outputs Table Column Selected..."},
      // The name and value groups of the same name come with the outputs.
      {builtinTableDynamicSelect, "Add Input Group Table Column Filter",
       "Add Input and Output Group Table Column Aggregated|Add Input and Output Group Table Column Selected"},
      {builtinTest, "Add Inputs Table Column Update...|Add Input Group Choice Wave|Add Input Group Mix Channel",
       "Add Output Group Operand|Add Output Group Insert Directories|Add Output Group Concat Channel|Add Output Group "
       "Table Column Selected"},
      {builtinVolume, "", ""},
  };
  for (const Case& c : cases) {
    TSountoryNodeBuiltin* node = New(c.action);
    EXPECT_EQ(Text(InputItems(*node)), c.inputs) << c.action;
    EXPECT_EQ(Text(OutputItems(*node)), c.outputs) << c.action;
    // The dynamic select also has groups named Table Column, but adds them as plain instances, so
    // it must answer false here.
    EXPECT_EQ(HasTableColumnGroups(c.action), c.action == builtinTableStaticSelect || c.action == builtinTest);
  }

  TSountoryNodeBuiltin* test = New(builtinTest);
  // A group at its maximum is still listed, but disabled. The items after it thus keep their
  // numbers, and 3 still means Concat Channel in the next call.
  for (int i = 0; i < 3; ++i) test->ExecuteAddOutputMenuItem(1);  // Operand: at most 3
  test->ExecuteAddOutputMenuItem(3);                              // Concat Channel: at most 1
  EXPECT_EQ(Text(OutputItems(*test)),
            "Add Output Group Operand (off)|Add Output Group Insert Directories|Add Output Group Concat Channel "
            "(off)|Add Output Group Table Column Selected");
  EXPECT_NE(test->FindOutput("Operand 3"), nullptr);
  EXPECT_NE(test->FindOutput("Length Time"), nullptr);  // at most one: the plain names
}

// Builds its own template and passes it to AddInputMenuText directly, so the groups offered come
// from tmpl and not from the node's installed template.
TEST_F(BuiltinRules, AGroupOfFixedCountHoldsANumberButOffersNothing) {
  TTemplateSountoryNode tmpl(builtinTest, "Test");
  auto fixed = std::make_shared<TTemplateSountoryInOutGroup>("Pair");
  fixed->AddMember("Pair", 0.5, GHDFactor, 0, false);
  auto free = std::make_shared<TTemplateSountoryInOutGroup>("Free");
  free->AddMember("Free", 0.5, GHDFactor, 0, false);
  tmpl.AddInputGroupUse(free, 1.0, 0, 0);
  // Minimum and maximum are both 2, so there is nothing to add. This use was added last but takes
  // number 1 below, and Free, added first, takes number 2: the popup lists later uses first.
  tmpl.AddInputGroupUse(fixed, 1.0, 2, 2);
  TSountoryNodeBuiltin* node = New(builtinTest);
  // Both variables start with values a refusal must overwrite, so the checks below prove that the
  // caption is emptied and the flag cleared.
  std::string caption = "x";
  bool enabled = true;
  EXPECT_FALSE(AddInputMenuText(&tmpl, *node, 1, caption, enabled));
  EXPECT_EQ(caption, "");
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(AddInputMenuText(&tmpl, *node, 2, caption, enabled));  // callers ask every number
  EXPECT_EQ(caption, "Add Input Group Free");
  EXPECT_FALSE(AddInputMenuText(&tmpl, *node, 3, caption, enabled));
}

// In this action an output group and an input group of the same name form a pair: one Selected
// instance is the outputs Wave and Value plus the input Name. The test adds and deletes from both
// sides and expects the two lists to stay in step.
TEST_F(BuiltinRules, AnOutputGroupComesWithItsPairedInputsAndGoesWithThem) {
  TSountoryNodeBuiltin* select = New(builtinTableDynamicSelect);
  select->ExecuteAddOutputMenuItem(2);  // Table Column Selected
  select->ExecuteAddOutputMenuItem(2);
  EXPECT_EQ(Names(select->FirstOutput()),
            "Row Number,Count,Selected Column Wave 1,Selected Column Value 1,Selected Column Wave 2,Selected Column "
            "Value 2");
  EXPECT_EQ(Names(select->FirstInput()), "Match Number,Row Number,Table,Selected Column Name 1,Selected Column Name 2");

  // Deleting an input instance takes the output instance of its number along.
  select->DeleteInput(select->FindInput("Selected Column Name 1"));
  EXPECT_EQ(Names(select->FirstOutput()), "Row Number,Count,Selected Column Wave 1,Selected Column Value 1");
  EXPECT_EQ(Names(select->FirstInput()), "Match Number,Row Number,Table,Selected Column Name 1");
  // Deleting one member removes its whole instance: the Value output goes with Wave, and so does
  // the paired Name input.
  select->DeleteOutput(select->FindOutput("Selected Column Wave 1"));
  EXPECT_EQ(Names(select->FirstOutput()), "Row Number,Count");
  EXPECT_EQ(Names(select->FirstInput()), "Match Number,Row Number,Table");

  // Unlike a factory's, the input instance is numbered by the inputs, and
  // made at the input use's place with its weight.
  NIn(select, "Selected Column Name 4", GHDString);  // as a file may have it
  // Each side takes its own highest number plus one. There are no output instances, so the outputs
  // get 1, while the inputs already reach 4 and get 5.
  select->ExecuteAddOutputMenuItem(2);
  EXPECT_EQ(Names(select->FirstOutput()), "Row Number,Count,Selected Column Wave 1,Selected Column Value 1");
  EXPECT_EQ(Names(select->FirstInput()), "Match Number,Row Number,Table,Selected Column Name 4,Selected Column Name 5");
  // The weights of the input uses sum to 3.5, with 3.0 before this group and 0.5 for the group
  // itself. The entry sits in the middle of that share: about 0.857 + 0.071 = 0.929.
  EXPECT_NEAR(select->FindInput("Selected Column Name 5")->GetHeight(), 3.0 / 3.5 + 0.5 * 0.5 / 3.5, 1e-12);
}

TEST_F(BuiltinRules, ColumnGroupsAskTheColumnDialogForTheNodesTable) {
  RecordingSink sink;
  FakeFactoryMainWindow frame;
  TSountoryNodeBuiltin* select = New(builtinTableStaticSelect);
  select->SetNameTable("Scores");
  // Setting up the node may have marked the factory as modified; clearing it lets the later checks
  // see the effect of the menu calls alone.
  f.ClearModified();

  // The table is looked up before any dialog is asked for, so an unknown name ends in one
  // information message.
  select->ExecuteAddInputMenuItem(1);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Cannot find Table \"Scores\".");
  EXPECT_EQ(sink.messages()[0].caption, "Unable add Column Inputs and Outputs");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);

  TUnitTable table("Scores", "");
  frame.tables = {&table};
  select->ExecuteAddInputMenuItem(1);  // no dialog installed: nothing happens
  EXPECT_FALSE(f.IsModified());

  // Installed this late on purpose: the call before it had to run without a dialog.
  FakeColumnDialog dialog;
  select->ExecuteAddInputMenuItem(1);
  ASSERT_EQ(dialog.requests.size(), 1u);
  const TNodeColumnRequest& in = dialog.requests[0];
  EXPECT_EQ(in.node, select);
  EXPECT_EQ(in.groupUse->GetName(), "Table Column Filter");
  EXPECT_EQ(in.table, &table);
  EXPECT_TRUE(in.addInputs);
  EXPECT_FALSE(in.addOutputs);
  EXPECT_DOUBLE_EQ(in.bottom, 1.0);
  // The new group's weight 1.6 joins the base 1, so its band takes 1.6 / 2.6 of the height at the
  // lower end, from about 0.385 to 1.0.
  EXPECT_DOUBLE_EQ(in.top, 1.0 - 1.6 / 2.6);  // no instances yet: the sum is the base 1
  EXPECT_TRUE(f.IsModified());

  f.ClearModified();
  NOut(select, "Selected Points", GHDAllValue);  // a column already chosen
  dialog.ok = false;
  select->ExecuteAddOutputMenuItem(1);  // Aggregated
  ASSERT_EQ(dialog.requests.size(), 2u);
  const TNodeColumnRequest& out = dialog.requests[1];
  EXPECT_EQ(out.groupUse->GetName(), "Table Column Aggregated");
  EXPECT_TRUE(out.addOutputs);
  EXPECT_FALSE(out.addInputs);  // no input group of that name
  // The column already present adds 1.6 to the sum, which makes 5.6 with the base 1 and this
  // group's 3.0. The band therefore starts at about 0.464.
  EXPECT_DOUBLE_EQ(out.top, 1.0 - 3.0 / (1 + 1.6 + 3.0));
  EXPECT_FALSE(f.IsModified());  // Cancel
  EXPECT_EQ(sink.messages().size(), 1u);
}

// ---- Mandatory entries ----

TEST_F(BuiltinRules, MandatoryEntriesFollowTheActionAndTheOperandOption) {
  struct Case {
    int action;
    bool mandatoryIOs;
    const char* input;
    bool mandatory;
  };
  // With the operand option off, the operands of Plus, LogMeanValue and Not become optional, while
  // Minus keeps its own flag. Within a group the members differ: an Alignment Position is
  // mandatory, a Volume Factor is not.
  const Case cases[] = {
      {builtinPlus, true, "Operand 2", true},
      {builtinPlus, false, "Operand 2", false},
      {builtinLogMeanValue, false, "Operand 1", false},
      {builtinMinus, false, "Operand 2", true},  // fixed: its own flag
      {builtinNot, false, "Operand", false},
      {builtinAbs, true, "Operand", true},
      {builtinMultiMix, true, "Alignment Position 2", true},
      {builtinMultiMix, true, "Volume Factor 1", false},
      {builtinMultiConcat, true, "Wave 2", true},
      {builtinMultiConcat, true, "Length Time 1", false},
      {builtinIntegerSwitchWave, true, "Choice Wave 1", true},
      {builtinIntegerSwitchValue, true, "Choice Value 2", false},
      {builtinIntegerSwitchValue, true, "Switch", true},
  };
  for (const Case& c : cases) {
    TSountoryNodeBuiltin* node = New(c.action);
    // Set after the entries exist, so IsMandatory has to work out its answer when asked and cannot
    // rely on what held at creation.
    node->MandatoryIOs = c.mandatoryIOs ? 1 : 0;
    // Stops the test on a missing entry, because the next line dereferences the result. The
    // operand option applies to the output Expression as well, as checked after the loop.
    ASSERT_NE(node->FindInput(c.input), nullptr) << c.action << c.input;
    EXPECT_EQ(node->FindInput(c.input)->IsMandatory(), c.mandatory) << c.action << " " << c.input;
  }
  TSountoryNodeBuiltin* mean = New(builtinLogMeanValue);
  mean->MandatoryIOs = 0;
  EXPECT_FALSE(mean->FindOutput("Expression")->IsMandatory());
  EXPECT_TRUE(New(builtinVolume)->FindOutput("Result")->IsMandatory());

  // The selection is never mandatory, whatever the entry says.
  TSountoryNodeBuiltin* volume = New(builtinVolume);
  volume->FindInput("Position Begin")->SetMandatory(true);
  // Factor gets the same call as a counter-check: there the flag does take effect, so the refusal
  // for Position Begin comes from the entry and not from SetMandatory.
  volume->FindInput("Factor")->SetMandatory(true);
  EXPECT_FALSE(volume->FindInput("Position Begin")->IsMandatory());
  EXPECT_TRUE(volume->FindInput("Factor")->IsMandatory());
}

// ---- Input rules ----

TEST(BuiltinInputRules, EachRuleAnswersWithItsMessage) {
  struct Case {
    int action;
    std::map<std::string, bool> inputs;  // present, and whether used
    bool runTime;
    const char* message;  // empty: passes
  };
  // The whole message is compared character for character, so these texts must match the wording
  // of the rules exactly.
  const char* factorOrEnvelopeDesign =
      "You must use at one of the Inputs \"Factor\" or \"Envelope\", so that exact one of then can get a Value";
  const char* factorOrEnvelopeRun = "A Value must be assigned to exacly one of the Inputs \"Factor\" or \"Envelope\".";
  const char* threeDesign =
      "You must use at one of the Inputs \"Length\", \"Length Factor\" or \"Count\", so that exact one of then can "
      "get a Value";
  const char* threeRun =
      "A Value must be assigned to exacly one of the Inputs \"Length\", \"Length Factor\" or \"Count\".";
  const char* subStart = "You must use at least one Input of: \"Start Position\" or \"End Position\".";
  const char* subThree = "You cannot use three or more Inputs of: \"Start Position\", \"End Position\" and \"Length\".";
  // For the "one of" rules, design time asks for at least one used input and run time for exactly
  // one: Volume with Factor and Envelope both used passes the first and fails the second. Block's
  // pairs allow at most one in both modes, so all vacant passes. SubString needs a start or an
  // end, and refuses all three inputs at run time only.
  const std::vector<Case> cases = {
      {builtinVolume, {{"Factor", false}, {"Envelope", false}}, false, factorOrEnvelopeDesign},
      {builtinVolume, {{"Factor", true}, {"Envelope", true}}, false, ""},
      {builtinVolume, {{"Factor", true}, {"Envelope", true}}, true, factorOrEnvelopeRun},
      {builtinVolume, {{"Factor", false}}, true, factorOrEnvelopeRun},
      {builtinVolume, {{"Envelope", true}}, true, ""},  // absence is not tested
      {builtinResonantFilter,
       {{"Frequency", true}, {"Frequency Width", true}, {"Frequency Width Envelope", true}},
       true,
       "A Value must be assigned to exacly one of the Inputs \"Frequency Width\" or \"Frequency Width Envelope\"."},
      {builtinTempoPitch, {{"Length", false}, {"Length Factor", false}, {"Count", false}}, false, threeDesign},
      {builtinTempoPitch, {{"Length", false}, {"Count", true}}, false, "Input \"Length Factor\" does not exists."},
      {builtinTempoPitch, {{"Length", true}, {"Count", true}}, true, threeRun},
      {builtinRollOut, {{"Count", true}}, true, ""},
      {builtinBlock,
       {{"Count Horizontal", true}, {"Time Horizontal", true}, {"Count Vertical", false}, {"Height", false}},
       false,
       "A Value must be assigned to at most one of the Inputs \"Count Horizontal\" or \"Time Horizontal\"."},
      {builtinBlock,
       {{"Count Horizontal", false}, {"Time Horizontal", false}, {"Count Vertical", true}, {"Height", true}},
       true,
       "A Value must be assigned to at most one of the Inputs \"Count Vertical\" or \"Height\"."},
      {builtinBlock,
       {{"Time Horizontal", false}, {"Count Vertical", false}, {"Height", false}},
       true,
       "Input \"Count Horizontal\" does not exists."},
      {builtinBlock,
       {{"Count Horizontal", false}, {"Time Horizontal", false}, {"Count Vertical", false}, {"Height", false}},
       false,
       ""},
      {builtinMakeBlock,
       {{"Middle", true}, {"Length", false}, {"Count", false}},
       false,
       "You must use at one of the Inputs \"Length\" or \"Count\", so that exact one of then can get a Value"},
      {builtinPointInWave,
       {{"Wave", true}, {"Wave Position", false}},
       true,
       "A Value must be assigned to exacly one of the Inputs \"Wave Position\" or \"Time\"."},
      {builtinPointInWave, {{"Wave", true}, {"Wave Position", true}}, true, ""},
      {builtinSubString, {{"Length", true}}, false, subStart},
      {builtinSubString, {{"Start Position", true}, {"Length", true}, {"End Position", true}}, false, ""},
      {builtinSubString, {{"Start Position", true}, {"Length", true}, {"End Position", true}}, true, subThree},
      {builtinSubString, {{"End Position", true}}, true, ""},
      {builtinPlus, {}, true, ""},  // no rules
  };
  for (const Case& c : cases) {
    RuleNode node(c.action, c.inputs, 0);
    std::string message;
    // Success and an empty message go together, so one column of the table gives both
    // expectations. The string is fresh for each case, so no earlier text can leak in.
    EXPECT_EQ(CheckBuiltinInputs(node, message, c.runTime), std::string(c.message).empty()) << c.action;
    EXPECT_EQ(message, c.message) << c.action;
  }
}

// Applies the same rule per channel: at least one of Length Time and Length Factor at design time,
// exactly one at run time. The first channel that breaks it is named in the message.
TEST(BuiltinInputRules, EveryConcatChannelNeedsOneLength) {
  std::map<std::string, bool> inputs;
  // Channel 1 has the time alone, channel 2 has neither and channel 3 has both, so one table holds
  // a correct channel and both ways of failing.
  for (int i = 1; i <= 3; ++i) {
    inputs["Length Time " + std::to_string(i)] = i != 2;
    inputs["Length Factor " + std::to_string(i)] = i == 3;
  }
  std::string message;
  EXPECT_FALSE(CheckBuiltinInputs(RuleNode(builtinMultiConcat, inputs, 3), message, false));
  EXPECT_EQ(message,
            "You must use at one of the Inputs \"Length Time 2\" or \"Length Factor 2\", so that exact one of then can "
            "get a Value");
  // Now every channel has at least one length and design time passes. At run time channels 1 and 2
  // have exactly one, so the check gets as far as channel 3 with its two.
  inputs["Length Factor 2"] = true;
  EXPECT_TRUE(CheckBuiltinInputs(RuleNode(builtinMultiConcat, inputs, 3), message, false));
  EXPECT_FALSE(CheckBuiltinInputs(RuleNode(builtinMultiConcat, inputs, 3), message, true));
  EXPECT_EQ(message, "A Value must be assigned to exacly one of the Inputs \"Length Time 3\" or \"Length Factor 3\".");
  // Channels up to the highest number: a twelfth takes its own names.
  EXPECT_FALSE(CheckBuiltinInputs(RuleNode(builtinMultiConcat, {}, 12), message, false));
  // With a count of 2, channel 3 is not looked at, so its two used lengths no longer matter even
  // at run time.
  EXPECT_TRUE(CheckBuiltinInputs(RuleNode(builtinMultiConcat, inputs, 2), message, true));
}

TEST_F(BuiltinRules, AtDesignTimeAnInputIsUsedWhenConnectedOrHoldingAValue) {
  TSountoryNodeBuiltin* volume = New(builtinVolume);
  // Wave is filled first, so that the answer concerns the choice between Factor and Envelope.
  volume->FindInput("Wave")->SetValue(TSountoryValue("w", GHDWave));
  std::string message;
  EXPECT_FALSE(volume->ValidateInputs(message));
  EXPECT_EQ(message,
            "You must use at one of the Inputs \"Factor\" or \"Envelope\", so that exact one of then can get a Value");
  // A connection is enough to count as used, without any value in the input itself.
  volume->FindInput("Envelope")->Connect(In(f, "e", GHDWave));
  EXPECT_TRUE(volume->CheckInputs(message, false));
  EXPECT_TRUE(volume->CheckInputs(message, true));  // the design node's answer at run time

  // Created with their defaults, Middle and Start Position count as used.
  TSountoryNodeBuiltin* block = New(builtinCreateBlock);
  // The defaults satisfy the rules for the position, so what remains is the choice of Length or
  // Count. The value given to Count below settles it.
  EXPECT_FALSE(block->CheckInputs(message, false));
  EXPECT_EQ(message,
            "You must use at one of the Inputs \"Length\" or \"Count\", so that exact one of then can get a Value");
  block->FindInput("Count")->SetValue(Fac(4));
  EXPECT_TRUE(block->CheckInputs(message, false));
}

// ---- Changing the action ----

TEST_F(BuiltinRules, ChangingPlusToMultiplyOrMinusKeepsTheOperandsAndTheirPlaces) {
  for (int action : {builtinMultiply, builtinMinus}) {
    TSountoryNodeBuiltin* node = New(builtinPlus);
    node->ExecuteAddInputMenuItem(1);
    TSountoryNodeInput* one = node->FindInput("Operand 1");
    TSountoryNodeInput* three = node->FindInput("Operand 3");
    one->Connect(In(f, "a"));
    three->Connect(In(f, "c"));
    // Remembered before the change, to prove that the entry is not moved to the place the new
    // template would give it.
    const double oneAt = one->GetHeight();
    TSountoryNodeOutput* expression = node->FindOutput("Expression");
    TSountoryOutput* result = Out(f, "r", GHDAllComputable);
    // Connects a factory output to the node's output, so the test covers links leaving the node as
    // well as those entering it.
    result->Connect(expression);

    // Entries that the new action also has are matched by name and kept as the same objects, which
    // preserves their connections.
    node->SetAction(static_cast<std::uint8_t>(action));
    // Operand 3 is dropped even though it was connected; a link does not save an entry without a
    // place in the new action.
    EXPECT_EQ(Names(node->FirstInput()), "Operand 1,Operand 2");  // the third has no place in the new action
    EXPECT_EQ(node->FindInput("Operand 1"), one);
    EXPECT_NE(one->GetSource(), nullptr);
    EXPECT_DOUBLE_EQ(one->GetHeight(), oneAt);  // an old entry keeps its place
    EXPECT_EQ(node->FindOutput("Expression"), expression);
    EXPECT_EQ(result->GetSource(), expression);
    EXPECT_TRUE(one->IsMandatory());
  }

  // An output instance the old action had is made again when the new one
  // asks for it at least once.
  TSountoryNodeBuiltin* node = New(builtinMultiConcat);
  // Added by hand, since the point is an output instance present before the change that the new
  // action's template also requires.
  NOut(node, "Insert Directories 1", GHDDirectory, VDRelative);
  node->SetAction(builtinTest);
  EXPECT_NE(node->FindOutput("Insert Directories 1"), nullptr);
  EXPECT_NEAR(node->FindOutput("Count")->GetHeight(), 0.2 / 1.4, 1e-12);  // as on a new node
  // The new action's own inputs are all that is left; none of the concat channel's inputs is
  // carried over.
  EXPECT_EQ(Names(node->FirstInput()), "Los 2 Def Time Pos More,Los 1 Int Less");
}
