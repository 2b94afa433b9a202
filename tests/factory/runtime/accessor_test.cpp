// What actions read through: operand values by their numbers (names from
// files included), the type and path checks, and nodes that use a factory
// handing their inputs to the child runtime.
#include <gtest/gtest.h>

#include "factory/runtime/sntRuntimeAccess.h"
#include "factory/sntNodeUseFactory.h"
#include "tests/factory/runtime/runtime_fixture.h"

namespace {

using AccessorTest = RuntimeTest;

// Four of the five inputs have names starting with "Operand", and 4 is the count returned, so
// numbers 1 to 4 are in range. Slot n - 1 takes operand n, whatever order the inputs were added
// in.
TEST_F(AccessorTest, OperandValuesGoToTheirNumbersAndNumbersOutsideTheCountAreNotRead) {
  TSountoryNodeBuiltin* node = TestNode("N");
  NIn(node, "Operand 2")->SetValue(Fac(2));
  NIn(node, "OperandX1")->SetValue(Fac(1));  // from a file: the ninth character on reads 1
  NIn(node, "Operand 7")->SetValue(Fac(7));  // above the count: the box, not read
  NIn(node, "Operand 0")->SetValue(Fac(0));  // below 1: not read
  NIn(node, "Other")->SetValue(Fac(9));
  MakeRuntime();
  TOperandValues values;
  EXPECT_EQ(GetOperandValues(*RuntimeNode(node), values), 4);
  EXPECT_EQ(Show(values[0]), Show(Fac(1)));
  EXPECT_EQ(Show(values[1]), Show(Fac(2)));
  EXPECT_TRUE(values[2].IsEmpty());
  EXPECT_TRUE(values[3].IsEmpty());
  // Only the number above the count leaves a message; the 0 is passed over silently.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("volgNummer <= countOperands"), std::string::npos);
}

// Integer and Factor count as one type, so the first row passes. An empty operand is skipped
// unless emptyCounts is set, in which case it differs from any value but not from another empty
// one. In the third row the comparison therefore starts at Operand 2.
TEST_F(AccessorTest, OperandsOfOneTypeNameTheFirstThatDiffersFromTheFirstWithAValue) {
  struct Row {
    std::vector<TSountoryValue> values;
    bool emptyCounts;
    std::string error;
  };
  for (const Row& row :
       {Row{{Int(1), Fac(2)}, false, ""}, Row{{Fac(1), Time(2)}, false, "Inputs Operand 1 and Operand 2 must be of the same type."},
        Row{{Empty(), Time(1), Fac(2)}, false, "Inputs Operand 2 and Operand 3 must be of the same type."},
        Row{{Time(1), Empty()}, false, ""},
        Row{{Time(1), Empty()}, true, "Inputs Operand 1 and Operand 2 must be of the same type."},
        Row{{Empty(), Empty()}, true, ""}}) {
    std::string text;
    EXPECT_EQ(CheckOperandsSameType(static_cast<int>(row.values.size()), row.values.data(), row.emptyCounts, text),
              row.error.empty());
    EXPECT_EQ(text, row.error);
  }
  TSountoryNodeBuiltin* node = TestNode("N");
  NIn(node, "A")->SetValue(Int(1));
  NIn(node, "B")->SetValue(Length(1));
  MakeRuntime();
  std::string text;
  // The check for two named inputs quotes their names instead of numbering them. RuntimeInput is
  // set by MakeRuntime, so the runtime has to exist first.
  EXPECT_FALSE(CheckInputsSameType(*node->FindInput("A")->RuntimeInput, *node->FindInput("B")->RuntimeInput, text));
  EXPECT_EQ(text, "Inputs \"A\" and \"B\" must be of the same type.");
}

// The same directory name passes or fails by its leading slash alone, and the message tells the
// domain the text was found to have. The output check refuses a path with ".." in it; only the
// start of that message is compared.
TEST_F(AccessorTest, PathChecksNameTheInputAndItsDomains) {
  TSountoryNodeBuiltin* node = TestNode("N");
  NIn(node, "Dir", GHDDirectory, VDAbsolute);
  NOut(node, "File", GHDFile, VDRelative);
  MakeRuntime();
  std::string text;
  EXPECT_TRUE(CheckPathValueOfInput(text, "/music", *node->FindInput("Dir")->RuntimeInput));
  EXPECT_FALSE(CheckPathValueOfInput(text, "music", *node->FindInput("Dir")->RuntimeInput));
  EXPECT_EQ(text,
            "Node Input \"Dir\" has value domain \"Absolute\" which cannot contain result value that has domain "
            "\"Relative Single\".");
  EXPECT_FALSE(CheckPathValueOfOutput(text, "a/../b.wav", *node->FindOutput("File")->RuntimeOutput));
  EXPECT_EQ(text.rfind("Node Output \"File\" has an invalid File: ", 0), 0u) << text;
}

// Stands in as the runner for nodes that use a factory: it notes each call and runs nothing. It is
// installed for its own lifetime, and the destructor puts the earlier runner back, so nested ones
// must end in reverse order.
class RecordingRunner : public TUseFactoryNodeRunner {
 public:
  RecordingRunner() : previous(SetUseFactoryNodeRunner(this)) {}
  ~RecordingRunner() override { SetUseFactoryNodeRunner(previous); }
  bool RunUseFactoryNode(int maxDepth, int depth, TSountoryRuntimeNodeUseFactory& node, std::string& error) override {
    ran.push_back(node.GetName() + " " + std::to_string(maxDepth) + " " + std::to_string(depth));
    if (fail) error = "The used factory failed.";
    return !fail;
  }
  std::vector<std::string> ran;
  bool fail = false;

 private:
  // Declared last, so ran and fail are already initialized when the constructor hands this object
  // over as the runner.
  TUseFactoryNodeRunner* previous;
};

TEST_F(AccessorTest, NodesThatUseAFactoryRunThroughTheRunnerAndPassTheirInputsToTheChild) {
  TUnitSountory used("Used", "");
  In(used, "Value");
  In(used, "Wave", GHDWave);
  In(used, "Unused");
  auto* node = new TSountoryNodeDirect("D", "Used", factory.get(), {20, 20, 120, 80});
  NIn(node, "Value")->SetValue(Time(3));
  TSountoryNodeInput* wave = NIn(node, "Wave", GHDWave);
  Feed(wave, In(*factory, "W", GHDWave));
  NIn(node, "Unused");
  NOut(node, "Out");
  Feed(Out(*factory, "Out"), NodeOut(node, "Out"));

  // No runner is set yet, so the node itself reports that it cannot run.
  EXPECT_FALSE(Run());
  EXPECT_EQ(error, "At Node \"D\" of Factory \"F\":\r\nNodes that use a Factory cannot run here.");

  RecordingRunner runner;
  TSountoryRuntime& r = MakeRuntime();
  Sound* sound = Ramp(5);
  r.FindInput("W")->SetSound(new TSountorySound(sound));
  // The depth limit 40 and the current depth 2 must reach the runner unchanged, hence "D 40 2".
  ASSERT_TRUE(r.RunCustom(7, 40, 2, error)) << error;
  EXPECT_EQ(runner.ran, (std::vector<std::string>{"D 40 2"}));

  // The recording runner makes no child runtime, so the test builds one. The node takes ownership;
  // the plain pointer is kept only for the checks.
  auto* child = new TSountoryRuntime(&used);
  auto* runtimeNode = static_cast<TSountoryRuntimeNodeUseFactory*>(RuntimeNode(node));
  runtimeNode->SetChildRuntime(std::unique_ptr<TSountoryRuntime>(child));
  // Inputs are linked to the child's by name. This must come before PassInputsToChild, which hands
  // values over through these links.
  for (const auto& input : runtimeNode->Inputs()) input->ChildInput = child->FindInput(input->GetName());
  runtimeNode->PassInputsToChild();
  EXPECT_EQ(Show(child->FindInput("Value")->GetValueRef()), Show(Time(3)));
  ASSERT_NE(child->FindInput("Wave")->GetSound(), nullptr);
  // The child gets the very same Sound, not a copy of its samples.
  EXPECT_EQ(child->FindInput("Wave")->GetSound()->GetContentSound(), sound);
  EXPECT_TRUE(child->FindInput("Unused")->GetValueRef().IsEmpty());  // neither connected nor holding a value

  runner.fail = true;
  EXPECT_FALSE(MakeRuntime().RunCustom(7, 40, 2, error));
  EXPECT_EQ(error, "At Node \"D\" of Factory \"F\":\r\nThe used factory failed.");
  // The factory is a fixture member and would outlive used, a local that the child runtime refers
  // to, so it is let go first.
  factory.reset();
}

}  // namespace
