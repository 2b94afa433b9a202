// Nodes: builtin nodes from their templates, changing the action, what a
// builtin node asks of the builtin rules, the input rules both times share,
// deleting paired entries and the loop check.
#include <gtest/gtest.h>

#include "factory/sntBuiltinRules.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_ladder.h"
#include "tests/support/sountory_values.h"

namespace {

// Every input rule answer of a test, by name: absent, vacant or in use.
class FakeRuleNode : public TSountoryBothtimeNode {
 public:
  // A name that is not in the map stands for an absent input, so the three answers need only this
  // one map.
  std::map<std::string, bool> inputs;  // name -> in use
  bool QueryInput(const std::string& name, bool& vacant) const override {
    const auto it = inputs.find(name);
    // An absent input is reported as vacant too. The return value is what tells it apart from an
    // input that exists but is not in use.
    vacant = it == inputs.end() || !it->second;
    return it != inputs.end();
  }
};

// Rules that answer differently from a plain node, so forwarding shows.
class FakeRules : public TBuiltinNodeRules {
 public:
  // A plain node answers 0 here, so a 2 can only have come from these rules.
  int TemplateStateOfInput(const TSountoryNodeBuiltin&, const TSountoryNodeInput&) const override { return 2; }
  int TemplateStateOfOutput(const TSountoryNodeBuiltin&, const TSountoryNodeOutput&) const override { return 2; }
  void DeleteInput(TSountoryNodeBuiltin& node, TSountoryNodeInput* input) const override {
    // Deleting everything instead of the one input is deliberate: the outputs vanish as well,
    // which a plain deletion of an input would not do.
    node.DeleteAllInputsOutputs();
    (void)input;
  }
  void DeleteOutput(TSountoryNodeBuiltin&, TSountoryNodeOutput*) const override {}
  bool IsInputMandatory(const TSountoryNodeBuiltin&, const TSountoryNodeInput&) const override { return true; }
  bool IsOutputMandatory(const TSountoryNodeBuiltin&, const TSountoryNodeOutput&) const override { return false; }
  bool GetAddInputMenuText(const TSountoryNodeBuiltin&, int n, std::string& caption, bool& enabled) const override {
    caption = "Add Input Group Operand";
    enabled = true;
    // Only the first menu item exists, so a loop that asks for items until false is returned would
    // end after one.
    return n == 1;
  }
  bool GetAddOutputMenuText(const TSountoryNodeBuiltin&, int, std::string&, bool&) const override { return false; }
  void ExecuteAddInputMenuItem(TSountoryNodeBuiltin& node, int n) const override {
    executed = "input " + node.GetName() + " " + std::to_string(n);
  }
  void ExecuteAddOutputMenuItem(TSountoryNodeBuiltin&, int) const override {}
  int GetGroupInstanceCount(const TSountoryNodeBuiltin&, const std::string&) const override { return 7; }
  // Mutable because the menu methods are const; it keeps the node name and item number of the last
  // call.
  mutable std::string executed;
  // The text carries both the action and the time of the check, so a test can tell from it that
  // both arguments arrived unchanged.
  bool CheckInputs(const TSountoryBothtimeNodeBuiltin& node, std::string& error, bool runTime) const override {
    error = "rule of " + std::to_string(node.GetAction()) + (runTime ? " at run time" : " at design time");
    return false;
  }
};

}  // namespace

// Each new operand sits in the middle of its share. The first lands at (1 + 500) / 1001. The
// second raises the total to 2001, which scales the first to 501/2001, about 0.2504, and puts the
// second at (1001 + 500) / 2001, about 0.7501.
TEST(BuiltinNodes, APlusNodeGetsTwoOperandsAtAQuarterAndThreeQuarters) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin plus("Plus", builtinPlus, &f, {20, 20, 120, 80}, true);
  EXPECT_EQ(Names(plus.FirstInput()), "Operand 1,Operand 2");
  EXPECT_EQ(Names(plus.FirstOutput()), "Expression");
  // Weight 1000 each: the first operand moved up by 1001/2001 when the second came.
  EXPECT_NEAR(plus.FindInput("Operand 1")->GetHeight(), 501.0 / 2001, 1e-12);
  EXPECT_NEAR(plus.FindInput("Operand 2")->GetHeight(), 1501.0 / 2001, 1e-12);
  EXPECT_EQ(plus.GetDisplayName(), "Plus");
  EXPECT_EQ(plus.GetSntNodeKind(), sntNodeBuiltin);
  EXPECT_EQ(plus.GetImageIndex(), BuiltinActionImageIndex[builtinPlus]);
  EXPECT_EQ(plus.MandatoryIOs, 1);
  EXPECT_EQ(plus.DefaultName, 1);

  TSountoryNodeBuiltin divide("Divide", builtinDivide, &f, {150, 20, 250, 80}, true);
  EXPECT_EQ(Names(divide.FirstInput()), "Operand 2,Operand 1");  // the last added first
  TSountoryNodeBuiltin empty("X", builtinVolume, &f, {20, 100, 120, 160}, false);
  EXPECT_EQ(empty.FirstInput(), nullptr);  // the file reader makes the entries itself
}

TEST(BuiltinNodes, ChangingTheActionKeepsWhatStillFits) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin node("n", builtinPlus, &f, {20, 20, 120, 80}, true);
  TSountoryInput* a = In(f, "a");
  TSountoryInput* b = In(f, "b");
  // The pointers are kept to tell an entry that survived the change of action from a new one with
  // the same name.
  TSountoryNodeInput* op1 = node.FindInput("Operand 1");
  TSountoryNodeInput* op2 = node.FindInput("Operand 2");
  TSountoryNodeOutput* expression = node.FindOutput("Expression");
  op1->Connect(a);
  op2->Connect(b);
  TSountoryOutput* out = Out(f, "out");
  // This connection hangs on the node's output, so it survives only if the output object itself is
  // kept.
  out->Connect(expression);

  node.SetAction(builtinDivide);
  EXPECT_EQ(node.GetAction(), builtinDivide);
  EXPECT_EQ(node.GetDisplayName(), "Divide");
  EXPECT_EQ(node.FindInput("Operand 1"), op1);  // same types: kept with its connection
  EXPECT_EQ(op1->GetSource(), a);
  // The old second operand has been replaced, so the new one is looked up by name and op2 is not
  // used again.
  TSountoryNodeInput* newOp2 = node.FindInput("Operand 2");
  EXPECT_NE(newOp2, nullptr);
  EXPECT_EQ(newOp2->GetValueDomain(), VDNotZero);  // another domain: replaced
  EXPECT_EQ(newOp2->GetSource(), nullptr);
  EXPECT_EQ(node.FindOutput("Expression"), expression);
  EXPECT_EQ(out->GetSource(), expression);
  EXPECT_EQ(node.InputCount(), 2);
  // No entry that remains may still carry a mark once the change is finished.
  for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext()) EXPECT_FALSE(in->Marked);
}

TEST(BuiltinNodes, WithoutRulesABuiltinNodeAnswersAsAPlainNode) {
  // The rules are global to the program, so the installed ones are remembered here and put back at
  // the end. Other tests would otherwise run without them.
  const TBuiltinNodeRules* installed = SetBuiltinNodeRules(nullptr);
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin* node = Node(f, "n");
  TSountoryNodeInput* optional = NIn(node, "optional");
  TSountoryNodeInput* mandatory = NIn(node, "mandatory", GHDFactor, 0, true);
  TSountoryNodeOutput* out = NOut(node, "out");
  EXPECT_FALSE(optional->IsMandatory());
  EXPECT_TRUE(mandatory->IsMandatory());
  EXPECT_FALSE(out->IsMandatory());
  EXPECT_EQ(node->TemplateStateOfInput(*optional), 0);
  // The starting values are the opposite of what is expected, so the checks below prove that the
  // call clears both even when it returns false.
  std::string caption = "x", error;
  bool enabled = true;
  EXPECT_FALSE(node->GetAddInputMenuText(1, caption, enabled));
  EXPECT_EQ(caption, "");
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(node->CheckInputs(error, true));
  EXPECT_EQ(node->GetGroupInstanceCount("Operand"), 0);
  node->DeleteInput(optional);
  EXPECT_EQ(Names(node->FirstInput()), "mandatory");

  node->ExecuteAddInputMenuItem(1);  // nothing to carry out

  FakeRules rules;
  // From here on the same node is asked again, so every answer that changes is due to the rules
  // and not to the node.
  SetBuiltinNodeRules(&rules);
  EXPECT_FALSE(out->IsMandatory() == false && mandatory->IsMandatory() == false);
  EXPECT_TRUE(node->IsInputMandatory(*mandatory));
  EXPECT_FALSE(out->IsMandatory());
  EXPECT_EQ(node->TemplateStateOfOutput(*out), 2);
  EXPECT_TRUE(node->GetAddInputMenuText(1, caption, enabled));
  EXPECT_EQ(caption, "Add Input Group Operand");
  EXPECT_EQ(node->GetGroupInstanceCount("Operand"), 7);
  EXPECT_FALSE(node->CheckInputs(error, true));
  // The 40 is the action of the node made by the Node helper, passed through to the rules.
  EXPECT_EQ(error, "rule of 40 at run time");
  EXPECT_FALSE(node->ValidateInputs(error));  // "mandatory" is in use? no: the mandatory check comes first
  EXPECT_EQ(error, "Input \"mandatory\" is mandatory.");
  // With a value in place the mandatory check passes, and ValidateInputs goes on to the rules,
  // which it asks for the design time check.
  mandatory->SetValue(Fac(1));
  EXPECT_FALSE(node->ValidateInputs(error));
  EXPECT_EQ(error, "rule of 40 at design time");
  node->ExecuteAddInputMenuItem(2);
  EXPECT_EQ(rules.executed, "input n 2");
  // The fake rules delete all entries of the node, so neither mandatory nor out may be used after
  // this line.
  node->DeleteInput(mandatory);
  EXPECT_EQ(node->FirstOutput(), nullptr);  // the rules' deletion
  // The fake rules are a local object, so they have to be taken out before the test returns, or
  // the global pointer would refer to a destroyed object.
  SetBuiltinNodeRules(installed);
}

TEST(InputRules, MandatoryInputsAndTheFormulaWaveLength) {
  FakeRuleNode node;
  node.inputs = {{"Used", true}, {"Vacant", false}};
  struct Case {
    std::string name;
    const char* message;
  };
  // One case for each answer a node can give: in use, vacant and absent. The last two fail with
  // different messages.
  const Case mandatory[] = {
      {"Used", ""}, {"Vacant", "Input \"Vacant\" is mandatory."}, {"Absent", "Input \"Absent\" does not exists."}};
  for (const Case& c : mandatory) {
    std::string message;
    EXPECT_EQ(node.CheckMandatoryInput(c.name, message), std::string(c.message).empty()) << c.name;
    EXPECT_EQ(message, c.message);
  }

  struct LengthCase {
    std::map<std::string, bool> inputs;
    bool runTime;
    const char* message;
  };
  const char* design =
      "You must use at one of the Inputs \"Time Length\" or \"Wave Count Length\", so that exact one of then can get "
      "a Value";
  const char* run = "A Value must be assigned to exacly one of the Inputs \"Time Length\" or \"Wave Count Length\".";
  // At design time it is enough that either input is used, and both may be, since which of them
  // gets a value is settled later. At run time exactly one must have a value, so the same pair in
  // use passes in the third case and fails in the fourth.
  const LengthCase lengths[] = {
      {{}, false, design},
      {{{"Time Length", false}, {"Wave Count Length", false}}, false, design},
      {{{"Time Length", true}, {"Wave Count Length", true}}, false, ""},
      {{{"Time Length", true}, {"Wave Count Length", true}}, true, run},
      {{{"Wave Count Length", true}}, true, ""},
      {{{"Time Length", false}}, true, run},
  };
  for (const LengthCase& c : lengths) {
    // The whole map is replaced, so nothing is left from the mandatory cases or from the previous
    // length case.
    node.inputs = c.inputs;
    std::string message;
    EXPECT_EQ(node.CheckWaveFormulaLength(message, c.runTime), std::string(c.message).empty());
    EXPECT_EQ(message, c.message);
  }
}

TEST(Nodes, PairedOutputsGoWithTheirInputsExceptOnBuiltinNodes) {
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin* builtin = Node(f, "B");
  TSountoryNodeMixLoop mix("M", "Used", &f, {150, 20, 250, 80});
  // The casts give both pointers the same type, without which the braced list has no element type
  // to deduce.
  for (TSountoryNode* node : {static_cast<TSountoryNode*>(builtin), static_cast<TSountoryNode*>(&mix)}) {
    NIn(node, "Wave", GHDWave);
    NOut(node, "Wave", GHDWave);
    NIn(node, "Other");
    node->DeleteInputWithPairedOutput(node->FindInput("Wave"));
    EXPECT_EQ(Names(node->FirstInput()), "Other");
  }
  // The builtin node keeps its Wave output although the input of that name is gone; the Mix Loop
  // node loses both.
  EXPECT_EQ(Names(builtin->FirstOutput()), "Wave");
  EXPECT_EQ(Names(mix.FirstOutput()), "");
  bool unconnected = false;
  // The return value tells whether the input exists, and the flag whether it lacks a source or
  // value. For the deleted Wave the call returns false but still sets the flag to true.
  EXPECT_FALSE(mix.IsInputUnconnected("Wave", unconnected));
  EXPECT_TRUE(unconnected);
  EXPECT_TRUE(mix.IsInputUnconnected("Other", unconnected));
  EXPECT_TRUE(unconnected);
  // Zero is a value like any other, so an input that holds it no longer counts as unconnected.
  mix.FindInput("Other")->SetValue(Fac(0));
  EXPECT_TRUE(mix.IsInputUnconnected("Other", unconnected));
  EXPECT_FALSE(unconnected);
}

namespace {

// Counters of every node input, which must be back at rest after a check.
int LoopVisitsOf(const TUnitSountory& f) {
  int sum = 0;
  for (const TSountoryNode* n = f.FirstNode(); n != nullptr; n = n->GetNext()) {
    for (const TSountoryNodeInput* i = n->FirstInput(); i != nullptr; i = i->GetNext()) sum += i->LoopVisits;
  }
  return sum;
}

}  // namespace

TEST(Loops, ALoopIsReportedAtTheInputTheWalkComesBackTo) {
  TUnitSountory f("F", "");
  TSountoryNode* b = Node(f, "B");
  TSountoryNode* a = Node(f, "A");
  TSountoryNodeInput* aIn = NIn(a, "a in");
  // The two connections make a ring. From "a in" the walk goes to "b out", on through "b in" to "a
  // out", and so back to "a in", which is the input reported.
  NIn(b, "b in")->Connect(NOut(a, "a out"));
  aIn->Connect(NOut(b, "b out"));
  std::string message;
  EXPECT_FALSE(a->CheckLoops(message));
  EXPECT_EQ(message, "Loop found at Input \"a in\" at Node \"A\".");
  EXPECT_EQ(LoopVisitsOf(f), 0);
  // Starting from the single input must give the same report as starting from its node, and the
  // counters must be at rest before this second walk begins.
  EXPECT_FALSE(aIn->CheckLoop(message));
  EXPECT_EQ(message, "Loop found at Input \"a in\" at Node \"A\".");
  EXPECT_EQ(LoopVisitsOf(f), 0);

  // The shortest possible loop: a node fed by its own output.
  TSountoryNode* self = Node(f, "Self");
  NIn(self, "back")->Connect(NOut(self, "out"));
  EXPECT_FALSE(self->CheckLoops(message));
  EXPECT_EQ(message, "Loop found at Input \"back\" at Node \"Self\".");
  EXPECT_EQ(LoopVisitsOf(f), 0);
}

TEST(Loops, SharedSourcesAndDiamondsAreNoLoops) {
  TUnitSountory f("F", "");
  BuildDiamondLadder(f, 40);  // 2^40 paths: only a walk that remembers ends
  std::string message;
  // The static form takes the head of the node list, while the call below starts from one node;
  // neither may mistake two paths to the same source for a loop.
  EXPECT_TRUE(TSountoryNode::CheckLoopsOfNodes(f.FirstNode(), message)) << message;
  EXPECT_TRUE(f.FirstNode()->CheckLoops(message));
  EXPECT_EQ(LoopVisitsOf(f), 0);

  // Closing the ladder into a loop is found, and the counters rest again.
  TSountoryNode* start = f.FindNode("start");
  // The output of the node at the head is fed back into the start of the ladder, which turns the
  // diamonds into a real loop.
  NIn(start, "back")->Connect(f.FirstNode()->FirstOutput());
  EXPECT_FALSE(TSountoryNode::CheckLoopsOfNodes(f.FirstNode(), message));
  // Only the beginning of the message is compared, because which input is reported depends on the
  // path the walk takes.
  EXPECT_EQ(message.rfind("Loop found at Input ", 0), 0u);
  EXPECT_EQ(LoopVisitsOf(f), 0);
}

TEST(Loops, ALongChainDoesNotExhaustTheStack) {
  TUnitSountory f("F", "");
  TSountoryNodeOutput* previous = NOut(Node(f, "n"), "out");
  // Each node hangs on the output of the one before, so the chain is 100000 links deep. A walk
  // that called itself for every link would need as many stack frames.
  for (int i = 0; i < 100000; ++i) {
    TSountoryNode* node = Node(f, "n");
    NIn(node, "in")->Connect(previous);
    previous = NOut(node, "out");
  }
  std::string message;
  EXPECT_TRUE(f.FirstNode()->CheckLoops(message));
  // The counters must also return to rest after a long walk that finds no loop.
  EXPECT_EQ(LoopVisitsOf(f), 0);
}
