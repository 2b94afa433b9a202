// Demand-driven evaluation: every node runs at most once and only when a
// consumer needs it, in list order; sounds go after their last consumer
// unless kept; switches never run the branch they leave aside; a failure
// names its node once; a stop fails the running node.
#include <gtest/gtest.h>

#include "tests/factory/runtime/runtime_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The tests wire nodes into the fixture's factory, run it, and then read the state of the matching
// runtime nodes and outputs. A test with several cases replaces the factory for each case, so node
// pointers taken from the former factory must not be used after that.
class EvaluationTest : public RuntimeTest {
 protected:
  // A test node whose mandatory Wave input "In" is fed by the producer's "Sound".
  TSountoryNodeBuiltin* Consumer(const std::string& name, TSountoryNode* producer) {
    // The consumer starts as a producer, so it has a "Sound" and a "V" of its own and consumers
    // can be chained: in the switch test "False" consumes the sound of "Deep" and in turn feeds
    // "When False".
    TSountoryNodeBuiltin* node = Producer(name);
    Feed(NIn(node, "In", GHDWave, 0, true), NodeOut(producer, "Sound"));
    return node;
  }
  // A null handle is how an output shows that its sound was freed or never made, so a test that
  // expects null should also know whether the node ran.
  static bool HoldsSound(TSountoryRuntimeNodeOutput* output) { return output->GetSound() != nullptr; }
};

TEST_F(EvaluationTest, ADiamondRunsEachNodeOnceInListOrderAndFreesTheSharedSoundAfterItsLastConsumer) {
  TSountoryNodeBuiltin* a = Producer("A");
  TSountoryNodeBuiltin* b = Consumer("B", a);
  TSountoryNodeBuiltin* c = Consumer("C", a);
  TSountoryNodeBuiltin* d = TestNode("D");
  Feed(NIn(d, "X"), NodeOut(b, "V"));  // inputs are asked in the reverse of this order
  // "Y" is asked before "X", so D first pulls C, and C pulls A. Then "X" pulls B, which finds A
  // already done and doesn't run it again. That gives the order A, C, B, D.
  Feed(NIn(d, "Y"), NodeOut(c, "V"));
  NOut(d, "V");
  Feed(Out(*factory, "Out"), NodeOut(d, "V"));

  ASSERT_TRUE(Run()) << error;
  // C's and B's mandatory inputs both found A's sound: it went only after the second consumer.
  EXPECT_EQ(Ran(), (Names{"A", "C", "B", "D"}));
  // The counter holds the uses still to come. A's sound starts with two, for B and C, and each of
  // them takes one off after using it; at zero the output lets its handle go.
  EXPECT_FALSE(HoldsSound(RuntimeOut(a, "Sound")));
  EXPECT_EQ(RuntimeOut(a, "Sound")->GetResultUseCounter(), 0);
  // Values are never freed; sounds nobody consumed stay.
  EXPECT_EQ(RuntimeOut(a, "V")->GetValueRef().Number(), 0.0);
  // The number 0 alone would not show that a value is still present, so emptiness is checked
  // separately.
  EXPECT_FALSE(RuntimeOut(a, "V")->GetValueRef().IsEmpty());
  EXPECT_TRUE(HoldsSound(RuntimeOut(b, "Sound")));
  for (TSountoryNode* node : {static_cast<TSountoryNode*>(a), static_cast<TSountoryNode*>(d)}) {
    EXPECT_EQ(RuntimeNode(node)->GetSntStatus(), sntNodeDone);
  }
  EXPECT_EQ(runtime->GetSntStatus(), sntNodeDone);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Out"))->GetValue().Number(), 0.0);
}

TEST_F(EvaluationTest, MemSaveKeepsASoundAfterItsLastConsumerAndAFactoryOutputKeepsWhatItShows) {
  TSountoryNodeBuiltin* kept = Producer("Kept");
  // One toggle on a newly made output turns keeping on. The output of "Freed" is left as it was
  // created, so the two sounds differ in this setting alone.
  NodeOut(kept, "Sound")->ToggleMemKind();
  TSountoryNodeBuiltin* freed = Producer("Freed");
  TSountoryNodeBuiltin* user = Consumer("User", kept);
  // Both sounds go into the same node, so they reach their last consumer in the same run and only
  // the memory setting can explain why one stays and the other goes.
  Feed(NIn(user, "In2", GHDWave, 0, true), NodeOut(freed, "Sound"));
  Feed(Out(*factory, "Out"), NodeOut(user, "V"));
  TSountoryNodeBuiltin* shown = Producer("Shown");
  Feed(Out(*factory, "Shown", GHDWave), NodeOut(shown, "Sound"));

  ASSERT_TRUE(Run()) << error;
  EXPECT_TRUE(HoldsSound(RuntimeOut(kept, "Sound")));
  EXPECT_FALSE(HoldsSound(RuntimeOut(freed, "Sound")));
  // The factory output counts as a consumer but does not give its use back when the run ends, so
  // the counter of this sound never reaches zero and the producing node still holds its handle.
  EXPECT_TRUE(HoldsSound(RuntimeOut(shown, "Sound")));
  EXPECT_TRUE(RuntimeOut(factory->FindOutput("Shown"))->GetSound().HasSound());
}

TEST_F(EvaluationTest, NodesNobodyNeedsStayBeforeAndRunAlwaysNodesRunAndCount) {
  // No input or factory output is connected to this node and it isn't marked to run always, so no
  // demand ever reaches it.
  TSountoryNodeBuiltin* unused = Producer("Unused");
  TSountoryNodeBuiltin* source = Producer("Source");
  Feed(Out(*factory, "Shown", GHDWave), NodeOut(source, "Sound"));
  // Runs after the outputs, as a consumer of the sound the output shows: the
  // sound stays, because both consumers were counted.
  TSountoryNodeBuiltin* always = Consumer("Always", source);
  // Nothing consumes the outputs of "Always", so without this mark it would stay in the before
  // state just like "Unused".
  always->RunAlways = 1;

  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(Ran(), (Names{"Source", "Always"}));
  EXPECT_EQ(RuntimeNode(unused)->GetSntStatus(), sntNodeBefore);
  EXPECT_EQ(RuntimeNode(always)->GetSntStatus(), sntNodeDone);
  EXPECT_TRUE(RuntimeOut(factory->FindOutput("Shown"))->GetSound().HasSound());
  // Two uses were counted, one for the factory output and one for "Always". "Always" gave its use
  // back after running, and the remaining one belongs to the factory output. If "Always" had been
  // left out of the count, its run would have brought the counter to zero and freed the sound on
  // show.
  EXPECT_EQ(RuntimeOut(source, "Sound")->GetResultUseCounter(), 1);
}

TEST_F(EvaluationTest, ASwitchRunsOnlyTheBranchItTakesAndGivesBackWhatTheOtherBranchWouldHaveUsed) {
  for (const bool condition : {true, false}) {
    SCOPED_TRACE(condition);
    factory = std::make_unique<TUnitSountory>("F", "");
    TestFamilyLog().Clear();
    // With the condition true, the switch never asks "When False", so neither "False" nor "Deep"
    // above it is reached. With the condition false, the demand runs up through "False" to "Deep",
    // and "True" is the node left aside.
    TSountoryNodeBuiltin* deep = Producer("Deep");     // feeds only the false branch, two steps up
    TSountoryNodeBuiltin* onFalse = Consumer("False", deep);
    TSountoryNodeBuiltin* onTrue = Producer("True");
    TSountoryNodeBuiltin* both = Producer("Both");      // feeds the switch's condition side too
    TSountoryNodeBuiltin* choose = ActionNode("Choose", builtinSwitchWave);
    Feed(NodeIn(choose, "When True"), NodeOut(onTrue, "Sound"));
    Feed(NodeIn(choose, "When False"), NodeOut(onFalse, "Sound"));
    NodeIn(choose, "Switch")->SetValue(Bool(condition));
    TSountoryNodeBuiltin* watcher = Consumer("Watcher", both);
    Feed(Out(*factory, "Out", GHDWave), NodeOut(choose, "Chosen"));
    Feed(Out(*factory, "W"), NodeOut(watcher, "V"));

    ASSERT_TRUE(Run()) << error;
    TSountoryNode* taken = condition ? static_cast<TSountoryNode*>(onTrue) : onFalse;
    TSountoryNode* aside = condition ? static_cast<TSountoryNode*>(onFalse) : onTrue;
    EXPECT_EQ(RuntimeNode(taken)->GetSntStatus(), sntNodeDone);
    EXPECT_EQ(RuntimeNode(aside)->GetSntStatus(), sntNodeBefore);
    EXPECT_EQ(RuntimeNode(deep)->GetSntStatus(), condition ? sntNodeBefore : sntNodeDone);
    // The chosen sound is the taken branch's, shared: its own handle went after its one consumer.
    const TRuntimeSoundLease chosen = RuntimeOut(factory->FindOutput("Out"))->GetSound();
    ASSERT_TRUE(chosen.HasSound());
    EXPECT_EQ(chosen.GetSound()->GetValues(), 10);
    EXPECT_FALSE(HoldsSound(RuntimeOut(taken, "Sound")));
    // The node left aside never ran, yet its sound had one use counted for the switch. The switch
    // gives that use back when it decides, which takes the counter from one to zero.
    EXPECT_EQ(RuntimeOut(aside, "Sound")->GetResultUseCounter(), 0);
    EXPECT_EQ(RuntimeNode(choose)->GetSntStatus(), sntNodeDone);
  }
}

TEST_F(EvaluationTest, AnIntegerSwitchTakesOneChoiceAndFailsOutsideItsChoicesWithItsNodeNamed) {
  struct Case {
    int choice;
    std::string error;  // empty: runs
  };
  // Choices are numbered from 1, so with three of them 0 and 4 lie just outside either end. The
  // value -1 shows that a negative number is refused and not counted back from the last choice.
  for (const Case& c : {Case{2, ""}, Case{0, "Switch Value 0 is out of range of 3 given choices."},
                        Case{4, "Switch Value 4 is out of range of 3 given choices."},
                        Case{-1, "Switch Value -1 is out of range of 3 given choices."}}) {
    SCOPED_TRACE(c.choice);
    factory = std::make_unique<TUnitSountory>("F", "");
    // The log is not part of the factory, so a new factory doesn't empty it. It is cleared here so
    // that the names read below belong to this case alone.
    TestFamilyLog().Clear();
    TSountoryNodeBuiltin* choose = ActionNode("S", builtinIntegerSwitchValue);
    choose->ExecuteAddInputMenuItem(1);  // a third choice
    for (int k = 1; k <= 3; ++k) {
      TSountoryNodeBuiltin* producer = Producer("P" + std::to_string(k));
      // Each producer passes its "N" on to "V", so the values are 10, 20 and 30 and the result
      // tells which choice was taken: choice 2 must give 20.
      NIn(producer, "N")->SetValue(Fac(10 * k));
      Feed(NodeIn(choose, "Choice Value " + std::to_string(k)), NodeOut(producer, "V"));
    }
    NodeIn(choose, "Switch")->SetValue(Int(c.choice));
    Feed(Out(*factory, "Out"), NodeOut(choose, "Chosen"));

    const bool ok = Run();
    if (c.error.empty()) {
      ASSERT_TRUE(ok) << error;
      // "S" ran as well, but the log lists just the nodes of the test's own family. The absence of
      // "P1" and "P3" is what matters here.
      EXPECT_EQ(Ran(), (Names{"P2"}));
      EXPECT_EQ(RuntimeOut(factory->FindOutput("Out"))->GetValue().Number(), 20.0);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, "At Node \"S\" of Factory \"F\":\r\n" + c.error);
      EXPECT_EQ(RuntimeNode(choose)->GetSntStatus(), sntNodeError);
      // The node's hint holds the bare reason, while the error of the run puts the line with the
      // node and factory names before it.
      EXPECT_EQ(RuntimeNode(choose)->HintText(), c.error);
      // The switch value is checked before any choice is asked, so a bad number fails the node
      // without running a single producer.
      EXPECT_TRUE(Ran().empty());
    }
  }
}

TEST_F(EvaluationTest, PickFirstRunsUntilAnInputHasAValueAndKeepsTheConsumersOfTheRest) {
  TSountoryNodeBuiltin* pick = ActionNode("Pick", builtinPickFirstValue);
  pick->ExecuteAddInputMenuItem(1);
  pick->ExecuteAddInputMenuItem(1);
  TSountoryNodeBuiltin* five = Producer("Five");
  NIn(five, "N")->SetValue(Fac(5));
  TSountoryNodeBuiltin* later = Producer("Later");
  // "Value 1" holds no value: unconnected, without a value of its own.
  Feed(NodeIn(pick, "Value 2"), NodeOut(five, "V"));
  // The inputs are tried from the first on. "Value 1" is empty and is passed over, "Value 2" gives
  // 5 and ends the search, and "Value 3" is never asked, so "Later" doesn't run.
  Feed(NodeIn(pick, "Value 3"), NodeOut(later, "V"));
  Feed(Out(*factory, "Picked"), NodeOut(pick, "Picked Value"));
  Feed(Out(*factory, "Number", GHDInteger), NodeOut(pick, "Number Picked"));
  Feed(Out(*factory, "Has", GHDBoolean), NodeOut(pick, "Has Picked"));

  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(Ran(), (Names{"Five"}));
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Picked"))->GetValue().Number(), 5.0);
  // The number counts input places from 1 and includes the empty ones passed over, so the second
  // input gives 2 although it was the first to hold a value.
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Number"))->GetValue().Number(), 2.0);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Has"))->GetValue().Number(), 1.0);
  EXPECT_EQ(RuntimeNode(later)->GetSntStatus(), sntNodeBefore);
  // The chosen input and the one after it keep their consumers.
  EXPECT_EQ(RuntimeOut(five, "V")->GetResultUseCounter(), 1);
  // This differs from the switch, which gives back the use of the branch it leaves aside: here the
  // counter of an input that was never asked stays at one.
  EXPECT_EQ(RuntimeOut(later, "V")->GetResultUseCounter(), 1);
}

TEST_F(EvaluationTest, AFailureIsNamedOnceWhereItArisesAndTravelsUpUnchanged) {
  struct Case {
    const char* name;
    bool typeMismatch;  // else the first node's action fails
    std::string error;
    const char* failing;
  };
  for (const Case& c :
       {Case{"action", false, "At Node \"A\" of Factory \"F\":\r\nAsked to fail.", "A"},
        Case{"input", true,
             "At Node \"B\" of Factory \"F\":\r\nNode Input \"In\" with Valuetype \"Factor\" does not fit in optional "
             "Valuetype Domain \"Time\".",
             "B"}}) {
    SCOPED_TRACE(c.name);
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* a = Producer("A");
    // In the "action" case A fails by itself. In the "input" case A succeeds, but its "V" is a
    // Factor that arrives at B's Time input, so B fails while taking its input.
    NIn(a, "Fail")->SetValue(Fac(c.typeMismatch ? 0 : 1));
    TSountoryNodeBuiltin* b = Producer("B");
    Feed(NIn(b, "In", GHDTime), NodeOut(a, "V"));
    TSountoryNodeBuiltin* c2 = Producer("C");
    Feed(NIn(c2, "In"), NodeOut(b, "V"));
    Feed(Out(*factory, "Out"), NodeOut(c2, "V"));

    EXPECT_FALSE(Run());
    EXPECT_EQ(error, c.error);
    for (TSountoryNode* node : {static_cast<TSountoryNode*>(a), static_cast<TSountoryNode*>(b), static_cast<TSountoryNode*>(c2)}) {
      const bool failing = node->GetName() == c.failing;
      // Nodes above the failing one are done and nodes below it never started. A is done only in
      // the "input" case, because in the "action" case it is the failing node itself.
      EXPECT_EQ(RuntimeNode(node)->GetSntStatus(), failing ? sntNodeError : node == a ? sntNodeDone : sntNodeBefore)
          << node->GetName();
      // The text after the first line break is the reason without its heading. If C or the factory
      // had added a heading of its own on the way up, this comparison would fail for the node that
      // caused the error.
      if (failing) EXPECT_EQ(RuntimeNode(node)->HintText() + "", error.substr(error.find('\n') + 1));
    }
    EXPECT_EQ(runtime->GetSntStatus(), sntNodeError);
  }
}

TEST_F(EvaluationTest, AStopFailsTheRunningNodeWithTheEnginesTextAndNothingAfterItRuns) {
  TSountoryNodeBuiltin* a = Producer("A");
  // The stop is asked for from inside A's own action, so it arrives while A is the running node.
  NIn(a, "Stop")->SetValue(Fac(1));
  TSountoryNodeBuiltin* b = Producer("B");
  Feed(NIn(b, "In"), NodeOut(a, "V"));
  Feed(Out(*factory, "Out"), NodeOut(b, "V"));
  RuntimeEngine().SetState(engineRunning);

  EXPECT_FALSE(Run());
  EXPECT_EQ(error, "At Node \"A\" of Factory \"F\":\r\nStopped by User.");
  EXPECT_EQ(RuntimeNode(a)->GetSntStatus(), sntNodeError);
  EXPECT_EQ(RuntimeNode(a)->HintText(), "Stopped by User.");
  // A is in the log although it failed, because its action had already been entered when the stop
  // came.
  EXPECT_EQ(Ran(), (Names{"A"}));
  EXPECT_EQ(RuntimeNode(b)->GetSntStatus(), sntNodeBefore);

  // A run that got through before the stop still fails, with the engine's text.
  factory = std::make_unique<TUnitSountory>("F", "");
  // This factory has no node at all, and its output carries its own value. The stop from the first
  // run still stands in the engine and fails the run, and with no node to blame the text has no
  // heading.
  Out(*factory, "Out")->SetValue(Fac(1));
  EXPECT_FALSE(Run());
  EXPECT_EQ(error, "Stopped by User.");
}

TEST_F(EvaluationTest, NodeRedrawsGoToTheFactoriesWindowThatShowsTheRuntime) {
  TRuntimeEngine engine;
  struct ShownWindow : TJobFactoriesWindow {
    // The null test matters because "shown" starts as null: without it, a question about no
    // runtime would match a window that shows none.
    bool IsRuntimeShown(TSountoryRuntime* r) override { return r != nullptr && r == shown; }
    void ClearRuntimeTree() override {}
    void AddRuntimeToTree(TSountoryRuntime*, TSountoryRuntimeNode*, TSountoryRuntime*, std::uint8_t) override {}
    void RefreshRuntime() override {}
    TSountoryRuntime* shown = nullptr;
  } window;
  engine.SetFactoriesWindow(&window);
  TSountoryNodeBuiltin* a = Producer("A");
  Feed(Out(*factory, "Out"), NodeOut(a, "V"));

  ASSERT_TRUE(Run()) << error;
  EXPECT_TRUE(tabs.redrawn.empty());  // the window shows another runtime

  // The window must know the runtime before the run starts, or the first status changes would be
  // missed. The runtime is therefore made first and then run by hand, in place of the single Run()
  // call used above.
  window.shown = &MakeRuntime();
  ASSERT_TRUE(runtime->RunCustom(7, 100, 0, error)) << error;
  // Prepared (before), running, done: each status change on the main thread at once.
  EXPECT_EQ(tabs.redrawn, (std::vector<TSountoryRuntimeNode*>(3, RuntimeNode(a))));
  // The window is declared after the engine and so is destroyed before it. Taking it out here
  // keeps the engine from holding a pointer to a window that is gone.
  engine.SetFactoriesWindow(nullptr);
}

}  // namespace
