// Choice actions: waves handed on are shared, never copied; presence tests
// and the conversions between no wave and an empty wave.
#include <gtest/gtest.h>

#include "tests/factory/runtime/runtime_fixture.h"
#include "wave/unitwave.h"

namespace {

// Each test wires builtin nodes in `factory`, feeds the outputs it cares about to factory outputs,
// calls Run, and then reads the results back by factory output name. Value and SoundAt look up by
// that name alone, so nodes shown together need output names that differ.
class ChoiceTest : public RuntimeTest {
 protected:
  // Feeds every output of the node to a factory output of its name and type.
  void ShowOutputs(TSountoryNode* node) {
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      // Only waves keep their own type; a truth value, a number or a time goes out through the one
      // general kind, so Value can read all of them the same way.
      const int kind = output->GetValueDomType() == GHDWave ? GHDWave : GHDAllValue;
      Feed(Out(*factory, output->GetName(), kind), output);
    }
  }
  TSountoryValue Value(const std::string& output) const {
    return RuntimeOut(factory->FindOutput(output))->GetValue();
  }
  // The bare pointer is what the tests compare: equal pointers mean a shared sound, and null means
  // that no wave arrived.
  const Sound* SoundAt(const std::string& output) const {
    return RuntimeOut(factory->FindOutput(output))->GetSound().GetSound();
  }
};

TEST_F(ChoiceTest, WavesArePassedOnShared) {
  TSountoryNodeBuiltin* producer = Producer("P", 10);
  NodeOut(producer, "Sound")->ToggleMemKind();  // kept, to compare with
  TSountoryNodeBuiltin* choose = ActionNode("Choose", builtinSwitchWave);
  // "When False" stays unconnected, so a wave at "Chosen" can only have come through the true
  // side.
  Feed(NodeIn(choose, "When True"), NodeOut(producer, "Sound"));
  NodeIn(choose, "Switch")->SetValue(Bool(true));
  TSountoryNodeBuiltin* constant = ActionNode("Constant", builtinConstantWave);
  Feed(NodeIn(constant, "Constant"), NodeOut(producer, "Sound"));
  TSountoryNodeBuiltin* integer = ActionNode("Integer", builtinIntegerSwitchWave);
  // The switch counts from 1 like the input names: only input 2 is connected and the switch is 2.
  Feed(NodeIn(integer, "Choice Wave 2"), NodeOut(producer, "Sound"));
  NodeIn(integer, "Switch")->SetValue(Int(2));
  TSountoryNodeBuiltin* pick = ActionNode("Pick", builtinPickFirstWave);
  // The added input gives the node its "Wave 2". "Wave 1" stays without a wave, so the first one
  // present is the second, and "Number Picked" must be 2.
  pick->ExecuteAddInputMenuItem(1);
  Feed(NodeIn(pick, "Wave 2"), NodeOut(producer, "Sound"));
  Feed(Out(*factory, "Chosen", GHDWave), NodeOut(choose, "Chosen"));
  Feed(Out(*factory, "Constant", GHDWave), NodeOut(constant, "Constant"));
  Feed(Out(*factory, "Integer", GHDWave), NodeOut(integer, "Chosen"));
  Feed(Out(*factory, "Picked", GHDWave), NodeOut(pick, "Picked Wave"));
  Feed(Out(*factory, "Number", GHDInteger), NodeOut(pick, "Number Picked"));

  ASSERT_TRUE(Run()) << error;
  // An equal length or equal samples would also hold for a copy; only the same address proves
  // sharing.
  const Sound* produced = RuntimeOut(producer, "Sound")->GetSound()->GetContentSound();
  for (const char* output : {"Chosen", "Constant", "Integer", "Picked"}) EXPECT_EQ(SoundAt(output), produced) << output;
  EXPECT_EQ(Value("Number").Number(), 2.0);
}

TEST_F(ChoiceTest, AConstantWaveNamingAnOpenWindowSharesItsSound) {
  Sound* sound = Ramp(4);
  TUnitWave document(sound, "Wave 1", "");
  frame.waves.push_back(&document);
  TSountoryNodeBuiltin* constant = ActionNode("Constant", builtinConstantWave);
  // The value holds just the name and the wave type; the run has to find the sound through the
  // window listed in `frame.waves`.
  NodeIn(constant, "Constant")->SetValue(TSountoryValue("Wave 1", GHDWave));
  Feed(Out(*factory, "Out", GHDWave), NodeOut(constant, "Constant"));
  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(SoundAt("Out"), sound);
  factory.reset();
  // With the factory gone, one handle is left while `document` still lives, so the run has given
  // back what it took.
  EXPECT_EQ(MainSoundContainer->CountHandles(sound), 1);
}

TEST_F(ChoiceTest, ValueChoicesAndConstantsHandOnWhatTheyTake) {
  TSountoryNodeBuiltin* choose = ActionNode("Choose", builtinSwitchValue);
  // The side that is not chosen has a value on purpose: "Chosen" must come out empty and not fall
  // back to these 2 seconds.
  NodeIn(choose, "When False")->SetValue(Time(2));
  NodeIn(choose, "Switch")->SetValue(Bool(true));  // "When True" has no value
  TSountoryNodeBuiltin* constant = ActionNode("Constant", builtinConstantValue);
  // A unit other than the plain one shows that the constant hands on the unit along with the
  // number.
  TSountoryValue ms(0.25, GHDTime, EHMS);
  NodeIn(constant, "Constant")->SetValue(ms);
  TSountoryNodeBuiltin* has = ActionNode("Has", builtinHasValue);
  // Zero is still a value, so "Result" must be true.
  NodeIn(has, "Value")->SetValue(Int(0));
  // This node gets no input at all: "Has Picked" is a real false, while the number and the value
  // are empty, not 0.
  TSountoryNodeBuiltin* pick = ActionNode("Pick", builtinPickFirstValue);
  for (TSountoryNode* node : {static_cast<TSountoryNode*>(choose), static_cast<TSountoryNode*>(constant),
                              static_cast<TSountoryNode*>(has), static_cast<TSountoryNode*>(pick)}) {
    ShowOutputs(node);
  }
  ASSERT_TRUE(Run()) << error;
  EXPECT_TRUE(Value("Chosen").IsEmpty());
  EXPECT_EQ(Value("Constant").GetUnit(), EHMS);
  EXPECT_EQ(Show(Value("Constant")), Show(ms));
  EXPECT_EQ(Show(Value("Result")), Show(Bool(true)));
  EXPECT_EQ(Show(Value("Has Picked")), Show(Bool(false)));
  EXPECT_TRUE(Value("Number Picked").IsEmpty());
  EXPECT_TRUE(Value("Picked Value").IsEmpty());
}

TEST_F(ChoiceTest, AnEmptyWaveIsAWaveButNotAFilledOneAndNoWaveBecomesAnEmptyOne) {
  struct Row {
    int samples;  // of the connected wave; -1: no wave
    bool hasWave, filled;
  };
  for (const Row& row : {Row{0, true, false}, Row{3, true, true}, Row{-1, false, false}}) {
    SCOPED_TRACE(row.samples);
    // The node names repeat in each row, so each row needs a fresh factory.
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* has = ActionNode("Has", builtinHasWave);
    TSountoryNodeBuiltin* asNone = ActionNode("AsNone", builtinEmptyWaveAsNone);
    TSountoryNodeBuiltin* asEmpty = ActionNode("AsEmpty", builtinNoneWaveAsEmpty);
    // These three settings describe the wave made when none comes in. Row -1 must show 2, 22050
    // and 1 with no samples; for the other rows only the length is checked.
    NodeIn(asEmpty, "Mono Stereo")->SetValue(Num(2, GHDWaveMonoStereo));
    NodeIn(asEmpty, "Sample Frequency")->SetValue(Num(22050, GHDWaveSampleFrequency));
    NodeIn(asEmpty, "Bytes Per Sample")->SetValue(Num(1, GHDWaveBytesPerSample));
    if (row.samples >= 0) {
      TSountoryNodeBuiltin* producer = Producer("P", row.samples);
      for (TSountoryNode* node : {static_cast<TSountoryNode*>(has), static_cast<TSountoryNode*>(asNone),
                                  static_cast<TSountoryNode*>(asEmpty)}) {
        Feed(NodeIn(node, "Wave"), NodeOut(producer, "Sound"));
      }
    }
    for (TSountoryNode* node : {static_cast<TSountoryNode*>(has), static_cast<TSountoryNode*>(asNone),
                                static_cast<TSountoryNode*>(asEmpty)}) {
      ShowOutputs(node);
    }
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(Show(Value("Has Wave")), Show(Bool(row.hasWave)));
    EXPECT_EQ(Show(Value("Has Filled Wave")), Show(Bool(row.filled)));
    // With 0 samples a wave is connected, yet this output has none: the conversion turns an empty
    // wave into no wave.
    EXPECT_EQ(SoundAt("Filled Wave") != nullptr, row.filled);
    const Sound* mandatory = SoundAt("Mandatory Wave");
    // This has to be an ASSERT, because the checks below go through the pointer.
    ASSERT_NE(mandatory, nullptr);
    if (row.samples < 0) {
      EXPECT_EQ(mandatory->MonoStereo, 2);
      EXPECT_EQ(mandatory->SampleFreq, 22050);
      EXPECT_EQ(mandatory->BytesPerSample, 1);
      EXPECT_EQ(mandatory->GetValues(), 0);
    } else {
      EXPECT_EQ(mandatory->GetValues(), row.samples);
    }
  }
}

}  // namespace
