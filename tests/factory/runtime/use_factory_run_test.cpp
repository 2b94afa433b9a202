// Nodes that use a factory: the child runtime, the depth limit, the outputs
// taken back by name, and a Counter Iterator node with no selected iteration.
#include <gtest/gtest.h>

#include "factory/sntNodeUseFactory.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/jobs/fake_job_host.h"

namespace {

// Runs small factories that hold a node using another factory, then checks the results, the error
// text and the child runtime. Most tests wire a parent factory to a node on the shared `used`
// factory, resolve the node by name, run, and read the parent's outputs; two instead let a factory
// use itself. A node must be resolved before the run. The engine member must exist during a run,
// because it installs the runner for such nodes.
class UseFactoryRunTest : public RuntimeTest {
 protected:
  UseFactoryRunTest() { frame.factories.push_back(&used); }
  // The inherited factory would otherwise be destroyed after this class's own members, so it is
  // reset here while `used` and the engine still exist.
  ~UseFactoryRunTest() override { factory.reset(); }

  // The used factory: "Out" := "Value" (through a test node that sums its inputs).
  void UsedSums() {
    TSountoryInput* value = In(used, "Value");
    TSountoryNodeBuiltin* t = Node(used, "T", {20, 20, 120, 80}, builtinTest);
    // Only input A is wired, so the sum is the value itself: a 3 put into "Value" comes out of
    // "Out" as 3.
    Feed(NIn(t, "A"), value);
    NOut(t, "V");
    Feed(Out(used, "Out"), t->FindOutput("V"));
  }
  template <class TNode>
  TNode* UseNode(const std::string& name, const std::string& usedName) {
    auto* node = new TNode(name, usedName, factory.get(), {20, 20, 120, 80});
    return node;
  }
  // A failing ASSERT leaves only this helper; the test that called it goes on with the failure
  // recorded.
  static void Resolve(TSountoryNodeUseFactory* node) {
    std::string message;
    ASSERT_TRUE(node->ResolveUsedFactory(message)) << message;
  }

  TRuntimeEngine engine;  // installs the runner of nodes that use a factory
  TUnitSountory used{"Used", ""};
};

TEST_F(UseFactoryRunTest, ADirectNodeRunsItsFactoryAsAChildAndTakesItsOutputsByName) {
  UsedSums();
  // Nothing inside the used factory feeds this output, yet the parent reads 1 from it after a
  // direct run.
  Out(used, "Count Iterations Run", GHDInteger);
  auto* node = UseNode<TSountoryNodeDirect>("D", "Used");
  NIn(node, "Value")->SetValue(Fac(3));
  NOut(node, "Out");
  NOut(node, "Count Iterations Run", GHDInteger);
  Feed(Out(*factory, "Result"), NodeOut(node, "Out"));
  Feed(Out(*factory, "Runs", GHDInteger), NodeOut(node, "Count Iterations Run"));
  Resolve(node);
  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Result"))->GetValue().Number(), 3.0);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Runs"))->GetValue().Number(), 1.0);
  auto* runtimeNode = static_cast<TSountoryRuntimeNodeUseFactory*>(RuntimeNode(node));
  ASSERT_NE(runtimeNode->GetChildRuntime(), nullptr);
  EXPECT_EQ(runtimeNode->GetChildRuntime()->GetFactory(), &used);
}

TEST_F(UseFactoryRunTest, TheDepthLimitNamesTheMaximumAndAFactoryUsingItselfStopsThere) {
  UsedSums();
  auto* node = UseNode<TSountoryNodeDirect>("D", "Used");
  NIn(node, "Value")->SetValue(Fac(3));
  NOut(node, "Out");
  Feed(Out(*factory, "Result"), NodeOut(node, "Out"));
  Resolve(node);
  // The second argument is the depth limit. With 0 the parent itself may run, but its node may not
  // start a child, so no child runtime is there afterwards.
  EXPECT_FALSE(MakeRuntime().RunCustom(7, 0, 0, error));
  EXPECT_EQ(error, "At Node \"D\" of Factory \"F\":\r\nMaximal Depth of 0 is exceeded.");
  EXPECT_EQ(static_cast<TSountoryRuntimeNodeUseFactory*>(RuntimeNode(node))->GetChildRuntime(), nullptr);

  // "Self" uses itself: the run fails at the limit instead of running forever.
  TUnitSountory self("Self", "");
  frame.factories.push_back(&self);
  auto* again = new TSountoryNodeDirect("Again", "Self", &self, {20, 20, 120, 80});
  NOut(again, "Out");
  // The output of Self is fed by the node that runs Self, so each level needs another one below it
  // and only the limit ends the chain.
  Feed(Out(self, "Out"), again->FindOutput("Out"));
  std::string message;
  ASSERT_TRUE(again->ResolveUsedFactory(message)) << message;
  auto* r = new TSountoryRuntime(&self);
  self.SetRuntime(r);
  EXPECT_FALSE(r->RunCustom(7, 200, 0, error));
  EXPECT_NE(error.find("Maximal Depth of 200 is exceeded."), std::string::npos);
  // The runtime refers to the local factory, so it is taken off before `self` goes out of scope.
  self.SetRuntime(nullptr);
}

TEST_F(UseFactoryRunTest, ASelfUsingFactoryReachesAMaximalDepthOfAThousandOnTheWorker) {
  TUnitSountory self("Self", "");
  frame.factories.push_back(&self);
  auto* again = new TSountoryNodeDirect("Again", "Self", &self, {20, 20, 120, 80});
  NOut(again, "Out");
  Feed(Out(self, "Out"), again->FindOutput("Out"));
  FakeJobHost host;
  TRuntimeEngine jobs(&host);
  // Here the limit comes second and the 7 last, unlike RunCustom, which takes the 7 first.
  ASSERT_TRUE(jobs.RunDirect(&self, 1000, 7));
  // The job runs through the host, so the result and message are read only once nothing is
  // pending, and before ResetFinished.
  host.ServeUntil([&] { return !jobs.JobPending(); });
  EXPECT_FALSE(jobs.GetResult());
  EXPECT_NE(jobs.GetMessage().find("Maximal Depth of 1000 is exceeded."), std::string::npos);
  jobs.ResetFinished();
  self.SetRuntime(nullptr);
  frame.factories.pop_back();
}

TEST_F(UseFactoryRunTest, ACounterNodeWithoutASelectedIterationPassesSameNamedInputsThrough) {
  used.InitRole(sntRoleCounterIterator);
  for (const char* name : {"Count", "Counter", "Count Iterations Run"}) {
    // InitRole may have made some of these inputs already; only the absent ones are added, so no
    // name occurs twice.
    if (used.FindInput(name) == nullptr) In(used, name, GHDInteger);
  }
  In(used, "Carry");
  Out(used, "Carry");
  // A constant false Select means that none of the 4 iterations is selected.
  Out(used, "Select", GHDBoolean)->SetValue(TSountoryValue(0.0, GHDBoolean));
  In(used, "Select", GHDBoolean);  // every output of an iterated factory is handed on to an input
  auto* node = UseNode<TSountoryNodeSimpleLoop>("L", "Used");
  NIn(node, "Count", GHDInteger, VDPositive)->SetValue(Int(4));
  NIn(node, "Carry")->SetValue(Fac(7));
  NIn(node, "Select", GHDBoolean);
  NOut(node, "Carry");
  NOut(node, "Count Iterations Run", GHDInteger);
  Resolve(node);
  Feed(Out(*factory, "Carry"), NodeOut(node, "Carry"));
  Feed(Out(*factory, "Runs", GHDInteger), NodeOut(node, "Count Iterations Run"));
  ASSERT_TRUE(Run()) << error;
  // The 7 was set at the node's input "Carry" and reaches the output of the same name. The run
  // count stays 0 although Count is 4.
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Carry"))->GetValue().Number(), 7.0);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Runs"))->GetValue().Number(), 0.0);
  // Hidden iterations leave no copy under the child.
  auto* runtimeNode = static_cast<TSountoryRuntimeNodeUseFactory*>(RuntimeNode(node));
  EXPECT_EQ(runtimeNode->GetChildRuntime()->GetFirstChild(), nullptr);
}

}  // namespace

namespace {

TEST_F(UseFactoryRunTest, AMixLoopMixesEverySelectedSampleIntoOneSharedResult) {
  // The used factory gives two samples per iteration, each the 0, 1, 2 ...
  // of a test node, placed at the starts.
  used.InitRole(sntRoleLoopMix);
  used.AddOutputGroupInstanceAt(2);  // "Mix Wave Sample" 1 and 2
  used.AddOutputGroupInstanceAt(2);
  for (const char* n : {"1", "2"}) {
    // A producer per sample: a mixed-in sample's handle stops keeping its sound.
    TSountoryNodeBuiltin* p = Node(used, std::string("P") + n, {20, 20, 120, 80}, builtinTest);
    NOut(p, "Sound", GHDWave);
    Feed(used.FindOutput(std::string("Sample ") + n), p->FindOutput("Sound"));
    used.FindOutput(std::string("Position in Sample ") + n)->SetValue(Fac(0));
    used.FindOutput(std::string("Position in Result ") + n)->SetValue(Fac(0));
  }
  auto* node = UseNode<TSountoryNodeMixLoop>("M", "Used");
  // This gives the node the inputs and outputs of its factory, so it has to come before the
  // lookups of "Wave", "Count" and the results below.
  node->SynchroniseWithUsedFactory(used);
  Feed(node->FindInput("Wave"), In(*factory, "W", GHDWave));
  node->FindInput("Count")->SetValue(Int(3));
  Feed(Out(*factory, "R1", GHDWave), NodeOut(node, "Result 1"));
  Feed(Out(*factory, "R2", GHDWave), NodeOut(node, "Result 2"));
  Resolve(node);

  TSountoryRuntime& r = MakeRuntime();
  Sound* wave = Ramp(100);
  // The sound goes into the runtime's input, not the factory's, so the runtime is made first and
  // run by hand instead of through Run().
  r.FindInput("W")->SetSound(new TSountorySound(wave));
  ASSERT_TRUE(r.RunCustom(7, 10, 0, error)) << error;
  const TRuntimeSoundLease one = RuntimeOut(factory->FindOutput("R1"))->GetSound();
  const TRuntimeSoundLease two = RuntimeOut(factory->FindOutput("R2"))->GetSound();
  ASSERT_TRUE(one.HasSound());
  EXPECT_EQ(one.GetSound(), two.GetSound());
  EXPECT_NE(one.GetSound(), wave);  // a copy of the wave, the input untouched
  const std::int16_t* mixed = static_cast<MonoSound*>(one.GetSound())->GetWave()->data;
  // Position 5 of the wave holds 5, and 3 iterations with 2 samples each add another 5 every time:
  // 5 + 30 = 35. Position 50 lies outside the mixed-in samples and keeps its 50.
  EXPECT_EQ(mixed[5], 5 + 3 * 2 * 5);
  EXPECT_EQ(mixed[50], 50);
  EXPECT_EQ(static_cast<MonoSound*>(wave)->GetWave()->data[5], 5);

  // An empty wave.
  TSountoryRuntime& empty = MakeRuntime();
  empty.FindInput("W")->SetSound(new TSountorySound(Ramp(0)));
  EXPECT_FALSE(empty.RunCustom(7, 10, 0, error));
  EXPECT_NE(error.find("Input Wave must not be empty."), std::string::npos) << error;
}

}  // namespace
