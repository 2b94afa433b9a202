// The templates of the builtin actions and factory roles: what holds for all
// of them, what new nodes and factories get from them on real data, and the
// check of a factory against its role.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "factory/Templsnt.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "foundation/Values/ValueKindRules.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/sountory_values.h"

namespace {

// Answers the rules' questions from a real node and writes down every input
// name they ask about. Used and vacant alternate, so that at design time
// every rule passes on and asks its next names.
class TRecordingRuleNode : public TSountoryBothtimeNodeBuiltin {
 public:
  // The base class is given the action of the real node, so the rules for that action are the ones
  // that run. Only a reference to the node is kept, so it must outlive this object.
  TRecordingRuleNode(const TSountoryNodeBuiltin& node) : TSountoryBothtimeNodeBuiltin(node.GetAction()), node(node) {}
  bool QueryInput(const std::string& name, bool& vacant) const override {
    asked.insert(name);
    // The name is inserted first, so the first name asked gives size 1 and is in use, the second
    // gives size 2 and is vacant, and so on. Asking again for a known name does not grow the set,
    // so the answer follows the current size and not the name.
    vacant = (asked.size() % 2) == 0;
    // Whether the input exists is answered truthfully from the real node; only the vacancy is made
    // up.
    return node.FindInput(name) != nullptr;
  }
  int GetGroupInstanceCount(const std::string& group) const override { return node.GetGroupInstanceCount(group); }

  const TSountoryNodeBuiltin& node;
  // Mutable because QueryInput is const but has to record the name.
  mutable std::set<std::string> asked;
};

class BuiltinTemplates : public ::testing::Test {
 protected:
  void SetUp() override { InstallBuiltinTemplates(); }
};

}  // namespace

TEST_F(BuiltinTemplates, EveryActionHasItsTemplateUnderItsCaption) {
  for (int action = 0; action < BuiltinActionCount; ++action) {
    const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(action);
    // A missing template ends the test here, because the lines below dereference it.
    ASSERT_NE(tmpl, nullptr) << action;
    EXPECT_EQ(tmpl->GetAction(), action);
    EXPECT_EQ(tmpl->Name, BuiltinActionCaptions[action]);
    // Every action has something to show for itself on the right border.
    EXPECT_FALSE(tmpl->GetOutputs().empty() && tmpl->GetOutputGroupUses().empty()) << action;
  }
  BuildSountoryNodeTemplates();  // a second call keeps the templates
  EXPECT_EQ(FindTemplateSountoryNode(builtinPlus)->GetAction(), builtinPlus);
}

// Walks the group uses on both sides of every action. Shared groups are counted by object address,
// so two groups that merely look the same count as two.
TEST_F(BuiltinTemplates, TwentyFourGroupsAreSharedAndFiveAreMadePerColumn) {
  std::set<const TTemplateSountoryInOutGroup*> groups;
  std::map<std::string, int> perColumn;  // member name -> column type
  for (int action = 0; action < BuiltinActionCount; ++action) {
    const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(action);
    for (const auto* uses : {&tmpl->GetInputGroupUses(), &tmpl->GetOutputGroupUses()}) {
      for (const auto& use : *uses) {
        groups.insert(&use->GetGroup());
        int type = -1;
        // The use's name and its first member's name together form the key, for example "Table
        // Column Aggregated/Min". The type starts at -1 and is stored only when the call reports a
        // per-column group, so ordinary groups never enter the map.
        if (use->GetTableColumnGroup(type)) perColumn[use->GetName() + "/" + use->GetFirstInOut()->Name] = type;
      }
    }
  }
  EXPECT_EQ(groups.size(), 24u);
  const std::map<std::string, int> expected = {{"Table Column Filter/Filter", GHDAllValue},
                                               {"Table Column Selected/Selected", GHDAny},
                                               {"Table Column Aggregated/Min", GHDAllComputable},
                                               {"Table Column Update/Update", GHDAny},
                                               {"Table Column Insert/Insert", GHDAny}};
  EXPECT_EQ(perColumn, expected);
  // Plus and Mean Value share no group object although their groups read alike.
  EXPECT_NE(&FindTemplateSountoryNode(builtinPlus)->InputGroupUseAt(1)->GetGroup(),
            &FindTemplateSountoryNode(builtinMeanValue)->InputGroupUseAt(1)->GetGroup());
  // The two mean actions do use one object, so the inequality above is not just a matter of every
  // action having groups of its own.
  EXPECT_EQ(&FindTemplateSountoryNode(builtinMeanValue)->InputGroupUseAt(1)->GetGroup(),
            &FindTemplateSountoryNode(builtinLogMeanValue)->InputGroupUseAt(1)->GetGroup());
}

// Inputs and outputs are collected in separate sets, so a name may appear once on each side of a
// node but not twice on the same side.
TEST_F(BuiltinTemplates, NewNodesHaveUniqueNamesPerSideAndDefaultsThatFit) {
  for (int action = 0; action < BuiltinActionCount; ++action) {
    TUnitSountory f("F", "");
    TSountoryNodeBuiltin node("n", static_cast<std::uint8_t>(action), &f, {20, 20, 120, 80}, true);
    std::set<std::string> inputs, outputs;
    for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext()) {
      // The second part of the result of insert is false when the name was already there, which is
      // how a duplicate is caught.
      EXPECT_TRUE(inputs.insert(in->GetName()).second) << action << " " << in->GetName();
      EXPECT_GE(in->GetHeight(), 0.0);
      EXPECT_LE(in->GetHeight(), 1.0);
    }
    for (const TSountoryNodeOutput* o = node.FirstOutput(); o != nullptr; o = o->GetNext()) {
      EXPECT_TRUE(outputs.insert(o->GetName()).second) << action << " " << o->GetName();
    }
    for (const auto& in : FindTemplateSountoryNode(action)->GetInputs()) {
      // An input without a default has nothing to fit and is skipped.
      if (in->DefaultValue == nullptr) continue;
      // A default must pass two separate tests: its kind, with the mandatory flag deciding along
      // with it, and then its number against the value domain.
      EXPECT_TRUE(TSountoryValue::FitsKind(*in->DefaultValue, in->ValueType, in->Mandatory)) << action << in->Name;
      EXPECT_TRUE(DoubleFitsDomain(in->DefaultValue->Number(), in->ValueDomain)) << action << in->Name;
    }
  }
}

TEST_F(BuiltinTemplates, EveryInputTheRulesAskForExistsButTheTimeOfPointInWave) {
  for (int action = 0; action < BuiltinActionCount; ++action) {
    TUnitSountory f("F", "");
    TSountoryNodeBuiltin node("n", static_cast<std::uint8_t>(action), &f, {20, 20, 120, 80}, true);
    TRecordingRuleNode rules(node);
    std::string error;
    // Neither the result nor the error matters here; the call is made only to fill the list of
    // names asked for. The false asks for the design time check, for which the alternating answers
    // are meant.
    CheckBuiltinInputs(rules, error, false);
    for (const std::string& name : rules.asked) {
      // This one name is skipped whether or not the node has it, so the test says nothing about
      // it.
      if (action == builtinPointInWave && name == "Time") continue;
      EXPECT_NE(node.FindInput(name), nullptr) << action << " asks for " << name;
    }
  }
}

TEST_F(BuiltinTemplates, RolesAreListedLastBuiltFirst) {
  std::vector<int> roles;
  // The list runs from its head, so role 4 at the front is the one built last and role 1 at the
  // end the one built first.
  for (const TTemplateSountory* tmpl : TemplatesSountoryInListOrder()) roles.push_back(tmpl->GetRole());
  // Other tests of this program register no role templates.
  EXPECT_EQ(roles, (std::vector<int>{4, 0, 3, 2, 9, 8, 7, 6, 5, 1}));
  // A second build must add nothing: the list still holds the same number of roles as above.
  BuildSountoryTemplates();
  EXPECT_EQ(TemplatesSountoryInListOrder().size(), 10u);
}

// A group's minimum count decides how many instances a new node starts with. Concat Directories
// gets a first instance, a group with minimum 0 gets none, and per-column groups wait for their
// columns.
TEST_F(BuiltinTemplates, NewNodesTakeDefaultsAndLeastInstancesButNoColumnInstances) {
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin line("l", builtinMakeLine, &f, {20, 20, 120, 80}, true);
  EXPECT_EQ(line.FindInput("Linear")->GetValue().Number(), 1.0);
  EXPECT_EQ(line.FindInput("Linear")->GetValue().GetValueKind(), GHDBoolean);
  TSountoryNodeBuiltin concat("c", builtinConcatDirDir, &f, {20, 20, 120, 80}, true);
  EXPECT_TRUE(concat.FindInput("Insert Directories 1")->GetValue().IsEmpty());  // a member holds nothing
  TSountoryNodeBuiltin files("d", builtinConcatFileDir, &f, {20, 20, 120, 80}, true);
  EXPECT_EQ(Names(files.FirstInput()), "Location,Directories and File");  // minimum 0: no instance
  TSountoryNodeBuiltin select("s", builtinTableStaticSelect, &f, {20, 20, 120, 80}, true);
  EXPECT_EQ(Names(select.FirstInput()), "Match Number,Row Number");  // per column: none yet
  EXPECT_EQ(Names(select.FirstOutput()), "Row Number,Count");

  // A group of at most one instance keeps the plain names whatever number it is given.
  TSountoryNodeBuiltin test("t", builtinTest, &f, {20, 20, 120, 80}, true);
  const TTemplateSountoryNode* tmpl = FindTemplateSountoryNode(builtinTest);
  // The call takes the instance number first and the index of the group use second. The index is
  // looked up by name, so the test does not depend on where the group stands in the template.
  tmpl->AddOutputGroupInstance(3, tmpl->IndexOfOutputGroupUse(tmpl->FindOutputGroupUse("Concat Channel")), test);
  EXPECT_NE(test.FindOutput("Length Time"), nullptr);
  EXPECT_EQ(test.FindOutput("Length Time 3"), nullptr);
}

TEST_F(BuiltinTemplates, NewFactoriesOfARoleGetItsEntriesAndGroupInstancesTheirShare) {
  TUnitSountory actions("A", "");
  actions.InitRole(sntRoleActions);
  EXPECT_EQ(actions.FirstOutput(), nullptr);
  // The heights checked below start from this output at the very bottom, 1.0, where the factory's
  // own entries count with a base weight of 1.
  Out(actions, "Out", GHDFactor, 0, false, true, 1.0);
  actions.AddOutputGroupInstanceAt(1);  // Write File, weight 75 on the base of 1
  // With weight 75 added to the base of 1 the border is split into 76 parts. What was there
  // shrinks to the first part, so the output at 1.0 moves to 1/76, about 0.0132.
  EXPECT_NEAR(actions.FindOutput("Out")->GetHeight(), 1.0 / 76, 1e-12);
  // The new instance takes the rest, from 1/76 down to 1. Its member sits a quarter of the way
  // into that share, at (1 + 18.75) / 76, about 0.2599.
  EXPECT_NEAR(actions.FindOutput("Write File 1")->GetHeight(), 1.0 / 76 + 0.25 * 75 / 76, 1e-12);
  actions.AddOutputGroupInstanceAt(2);  // Wave Window
  actions.AddOutputGroupInstanceAt(2);
  // Each instance adds its four entries behind those already there. Numbers are counted per group,
  // so the Wave Windows become 1 and 2 although a Write File instance was added before them.
  EXPECT_EQ(Names(actions.FirstOutput()),
            "Out,Create Directories 1,Overwrite Files 1,Wave 1,Write File 1,Position End 1,Position Begin 1,Result 1,"
            "Window Name 1,Position End 2,Position Begin 2,Result 2,Window Name 2");
  // The reference to the window's wave gets the same number as the instance. Without that, the
  // positions of the second window would point at the wave of the first.
  EXPECT_EQ(actions.FindOutput("Position Begin 2")->GetWaveRefName(), "Result 2");
  EXPECT_EQ(actions.FindOutput("Position End 1")->GetWaveRefName(), "Result 1");
  EXPECT_EQ(actions.FindOutput("Result 2")->GetDescription(), "Wave for Wave Window");
  EXPECT_FALSE(actions.FindOutput("Result 2")->CanChangeWaveSubtype);  // not taken from the member
}

// ---- Checking a factory against its role ----

namespace {

// The change is applied to a new factory after its role has been set, and the message is the exact
// text expected from the check.
struct CheckCase {
  const char* what;
  sntRoleKind role;
  std::function<void(TUnitSountory&)> change;
  const char* message;  // empty: it fits
};

}  // namespace

TEST_F(BuiltinTemplates, AFactoryIsCheckedAgainstItsRoleUntilTheFirstMisfit) {
  // Domains are compared in opposite directions on the two sides. An input must accept everything
  // its role may send, so a narrower domain is refused; an output must not yield more than its
  // role allows, so a wider one is refused. Since only the first misfit is reported, each change
  // has to leave the entries checked before it in order.
  const std::vector<CheckCase> cases = {
      {"a new Loop and Mix factory", sntRoleLoopMix, [](TUnitSountory&) {}, ""},
      {"required input missing", sntRoleLoopMix, [](TUnitSountory& f) { f.DeleteInputByName("Wave"); },
       "Cannot find Input \"Wave\"."},
      {"optional input missing", sntRoleLoopMix, [](TUnitSountory& f) { f.DeleteInputByName("Counter"); }, ""},
      {"input of another type", sntRoleLoopMix,
       [](TUnitSountory& f) { f.FindInput("Wave")->SetValueDomType(GHDFactor); },
       "Input \"Wave\" is incorrect: Input \"Wave\" has a valuetype domain of \"Factor\", which is unequal of "
       "valuetype domain \"Wave\"."},
      {"input of a narrower domain", sntRoleLoopMix,
       [](TUnitSountory& f) { f.FindInput("Count")->SetValueDomain(VDPositiveNotZero); },
       "Input \"Count\" is incorrect: Input \"Count\" has a value domain of \"Positive Not Zero\", which cannot "
       "accept all values with value domain of \"Positive\"."},
      {"optional input made mandatory", sntRoleFormulaWave,
       [](TUnitSountory& f) { f.FindInput("Time Length")->SetMandatory(true); },
       "Input \"Time Length\" is incorrect: Input \"Time Length\" cannot accept empty values."},
      {"a mono wave where any wave may come", sntRoleChangeWW,
       [](TUnitSountory& f) {
         // This role gets its Wave input from a group, so an instance is needed before there is
         // one to narrow. The same narrowing to mono is refused for the Music Processor in the
         // next case.
         f.AddInputGroupInstanceAt(1);
         f.FindInput("Wave")->SetValueDomain(VDMono);
         f.AddOutputGroupInstanceAt(1);
         // The result is given a value so that an unused output cannot be what the check reports.
         f.FindOutput("Result")->SetValue(TSountoryValue("w", GHDWave));
       },
       ""},
      {"a mono wave where every wave must fit", sntRoleMusicProcessor,
       [](TUnitSountory& f) { f.FindInput("Wave")->SetValueDomain(VDMono); },
       "Input \"Wave\" is incorrect: Input \"Wave\" has a value domain of \"Mono\", which cannot accept all values "
       "with value domain of \"All Values\"."},
      {"no instance of a group", sntRoleChangeWW, [](TUnitSountory&) {}, ""},
      {"an optional group member missing", sntRoleChangeWW,
       [](TUnitSountory& f) {
         // Together with the case after next this shows that members of an instance are judged one
         // by one: Select Begin may be missing, but Wave may not.
         f.AddInputGroupInstanceAt(1);
         f.DeleteInputByName("Select Begin");
       },
       ""},
      {"a group member without its instance's wave", sntRoleChangeWW,
       [](TUnitSountory& f) {
         f.AddInputGroupInstanceAt(1);
         f.DeleteInputByName("Wave");
       },
       "Cannot find Input \"Wave\"."},
      {"required output missing", sntRoleNotePlayer, [](TUnitSountory& f) { f.DeleteOutputByName("Wave"); },
       "Cannot find Output \"Wave\"."},
      {"mandatory output not used", sntRoleNotePlayer,
       [](TUnitSountory& f) {
         // Wave is itself mandatory in this role, so it is given a value to keep it from being
         // reported in place of Horizontal Shift, which is left without one.
         f.FindOutput("Wave")->SetValue(TSountoryValue("w", GHDWave));
         f.FindOutput("Horizontal Shift")->SetMandatory(true);
       },
       "Output \"Horizontal Shift\" is mandatory, but is not used."},
      {"mandatory output made optional", sntRoleNotePlayer,
       [](TUnitSountory& f) { f.FindOutput("Wave")->SetMandatory(false); },
       "Output \"Wave\" is incorrect: Output \"Wave\" can only accept mandatory values."},
      {"output of another type", sntRoleNotePlayer,
       [](TUnitSountory& f) {
         f.FindOutput("Wave")->SetValue(TSountoryValue("w", GHDWave));
         f.FindOutput("Horizontal Shift")->SetValueDomType(GHDFactor);
       },
       "Output \"Horizontal Shift\" is incorrect: Output \"Horizontal Shift\" has a valuetype domain of \"Factor\", "
       "which is unequal of valuetype domain \"Time\"."},
      {"output of a wider domain", sntRoleLoopMix,
       [](TUnitSountory& f) {
         // The value 0.5 lies within [0,1], so it gives no reason for a refusal. What fails is the
         // declared domain, which is widened only after the value has been set.
         f.AddOutputGroupInstanceAt(2);  // Mix Wave Sample
         f.FindOutput("Sample 1")->SetValue(TSountoryValue("w", GHDWave));
         f.FindOutput("Position in Result 1")->SetValue(Fac(0.5));
         f.FindOutput("Position in Sample 1")->SetValue(Fac(0.5));
         f.FindOutput("Position in Sample 1")->SetValueDomain(VDAllValues);
       },
       "Output \"Position in Sample 1\" is incorrect: Output \"Position in Sample 1\" has a value domain of \"All "
       "Values\", which containes values that fall outside value domain of \"[0,1]\"."},
      {"group output made mandatory", sntRoleActions,
       [](TUnitSountory& f) {
         f.AddOutputGroupInstanceAt(2);
         f.FindOutput("Result 1")->SetValue(TSountoryValue("w", GHDWave));
         f.FindOutput("Window Name 1")->SetMandatory(true);
       },
       "Output \"Window Name 1\" is incorrect: Output \"Window Name 1\" cannot accept empty values."},
      {"a lower instance missing", sntRoleActions,
       [](TUnitSountory& f) {
         // The second instance does not fill the gap left by the deletion. If it took number 1
         // again, Message Text 1 would exist and the check would have nothing to miss.
         f.AddOutputGroupInstanceAt(3);  // Message
         f.DeleteOutputByName("Message Text 1");
         f.AddOutputGroupInstanceAt(3);
       },
       "Cannot find Output \"Message Text 1\"."},
  };
  for (const CheckCase& c : cases) {
    // Every case gets a factory of its own, so no change carries over into the next one.
    TUnitSountory f("F", "");
    f.InitRole(c.role);
    c.change(f);
    // The counts are taken after the change and before the check, so only what the check itself
    // adds or removes would show.
    const int inputs = f.InputCount();
    const int outputs = f.OutputCount();
    std::string message = "untouched";
    const bool fits = FindTemplateSountory(c.role)->Check(f, message);
    EXPECT_EQ(fits, std::string(c.message).empty()) << c.what;
    // The text is compared only for a misfit; for a factory that fits, nothing is demanded of the
    // message.
    if (!fits) EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(f.InputCount(), inputs);  // the check changes nothing
    EXPECT_EQ(f.OutputCount(), outputs);
  }
}
