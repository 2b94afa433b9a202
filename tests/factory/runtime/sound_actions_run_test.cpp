// How the sound actions behave inside a run: the halves of a split computed
// only for their consumers, shared channel waves and private edit copies, the
// creator labels of mixes and merges, a stop in the renormalised filter
// cascade, channels of no samples, and a chain of actions against the same
// chain of direct calls.
#include <gtest/gtest.h>

#include "jobs/RuntimeState.h"
#include "sound/sound.h"
#include "tests/factory/runtime/sound_actions_fixture.h"
#include "wave/SplitMerge.h"

namespace {

// Adds to the fixture what these tests need to see who consumes what: ActionWith feeds a factory
// output from every output of the node, while ActionFeeding connects only the named ones, so the
// others run without a consumer.
class SoundActionRunTest : public SoundActionTest {
 protected:
  // A node of the action with the own values; only the named outputs feed factory outputs.
  TSountoryNodeBuiltin* ActionFeeding(BuiltinAction action, const TInputValues& inputs,
                                      const std::vector<std::string>& consumed) {
    TSountoryNodeBuiltin* node = ActionNode("N", action);
    // The names must be inputs the action's node has, since the pointer from NodeIn is used at
    // once, without the check ActionWith makes.
    for (const auto& [name, value] : inputs) NodeIn(node, name)->SetValue(value);
    // The factory output is made as a GHDWave one, so only sound outputs belong in consumed, not
    // positions or other values.
    for (const std::string& name : consumed) Feed(Out(*factory, name, GHDWave), NodeOut(node, name));
    return node;
  }
  // Null means that the output holds no sound after the run, which the tests read as "not
  // computed". The output itself must exist on the node. The sound stays with its handle, so the
  // caller must not delete it.
  const Sound* SoundOf(TSountoryNode* node, const std::string& output) const {
    const TSountoryRuntimeNodeOutput* out = RuntimeOut(node, output);
    return out->HasSound() ? out->GetSound()->GetContentSound() : nullptr;
  }
};

TEST_F(SoundActionRunTest, ASplitComputesOnlyTheHalvesSomeoneConsumes) {
  struct Row {
    BuiltinAction action;
    TInputValues inputs;
    std::string consumed, other;
  };
  // Extract appears twice with the two halves swapped, so the result can't come from the action
  // simply favouring one of them.
  for (const Row& row : {Row{builtinSplitHorizontally, {{"Wave", WaveNamed("Mono")}, {"Position", Count(300)}},
                             "Result After", "Result Before"},
                         Row{builtinExtract, Selection("Mono", 100, 200), "Result Rest", "Result Extract"},
                         Row{builtinExtract, Selection("Mono", 100, 200), "Result Extract", "Result Rest"},
                         Row{builtinSplitVertically, {{"Wave", WaveNamed("Stereo")}}, "Result Right", "Result Left"}}) {
    SCOPED_TRACE(row.consumed);
    // A fresh factory for each row keeps the node "N" and the outputs of the previous row out of
    // this run.
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionFeeding(row.action, row.inputs, {row.consumed});
    ASSERT_TRUE(Run()) << error;
    // The consumed half has to be there, or the null of the other half would also fit a node that
    // did nothing at all.
    EXPECT_NE(SoundOf(node, row.consumed), nullptr);
    EXPECT_EQ(SoundOf(node, row.other), nullptr);
  }
  // The two-way filters set both, consumed or not.
  factory = std::make_unique<TUnitSountory>("F", "");
  TSountoryNodeBuiltin* filter = ActionFeeding(
      builtinHighLowFilter, {{"Wave", WaveNamed("Stereo")}, {"Frequency", Time(0.005)}, {"Volume Factor", Fac(0.5)}},
      {"Low"});
  ASSERT_TRUE(Run()) << error;
  // Only "Low" has a consumer, so a sound at "High" shows that the filter doesn't choose by
  // consumer as the splits do. The assertion also guards the dereference below.
  ASSERT_NE(SoundOf(filter, "High"), nullptr);
  EXPECT_EQ(SoundOf(filter, "High")->MonoStereo, 2);
  EXPECT_EQ(SoundOf(filter, "Low")->MonoStereo, 2);
}

TEST_F(SoundActionRunTest, ASplitOfAFileThatLacksAHalfComputesNothing) {
  // The node is put together port by port instead of through ActionNode, and gets "Result Before"
  // but no "Result After". The run still succeeds, yet even the half that has a consumer stays
  // without a sound.
  TSountoryNodeBuiltin* node = Node(*factory, "N", {20, 20, 120, 80}, builtinSplitHorizontally);
  NIn(node, "Wave", GHDWave)->SetValue(WaveNamed("Mono"));
  NIn(node, "Position", GHDWavePos)->SetValue(Count(300));
  Feed(Out(*factory, "Before", GHDWave), NOut(node, "Result Before", GHDWave));
  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(SoundOf(node, "Result Before"), nullptr);
}

TEST_F(SoundActionRunTest, SplitVerticallySharesTheChannelsAndAnEditOfAHalfLeavesTheSourceAlone) {
  TSountoryNodeBuiltin* node = ActionFeeding(builtinSplitVertically, {{"Wave", WaveNamed("Stereo")}},
                                             {"Result Left", "Result Right"});
  ASSERT_TRUE(Run()) << error;
  const Sound* left = SoundOf(node, "Result Left");
  ASSERT_NE(left, nullptr);
  // Wave pointers are compared, not samples: equal samples would also pass for a copy, while this
  // test wants the half to hold the very wave of the source.
  EXPECT_EQ(left->GetLeftWave(), stereo->GetLeftWave());
  EXPECT_EQ(SoundOf(node, "Result Right")->GetLeftWave(), stereo->GetRightWave());

  // One handle on the half, yet its wave is the source's: the edit gets a copy.
  TSountorySound* handle = RuntimeOut(node, "Result Left")->GetSound();
  // Sample 10 of the left channel is (10 * 997) % 20001 - 10000 = -30, so the edit below writes
  // -29, well within 16 bits. Were the wave still shared, the source would read -29 too.
  const std::int16_t before = stereo->GetLeftWave()->data[10];
  Sound* edit = handle->GetEditSound();
  ASSERT_NE(edit, left);
  edit->GetLeftWave()->data[10] = static_cast<std::int16_t>(before + 1);
  EXPECT_EQ(stereo->GetLeftWave()->data[10], before);
  // The handle has moved on to the copy, so later reads through it see the edit. From here on left
  // should not be followed, as the handle no longer holds that sound.
  EXPECT_EQ(handle->GetContentSound(), edit);
}

TEST_F(SoundActionRunTest, AnUnchangedFormatSharesTheInputAndAMergedChannelIsTheResultsOwn) {
  // Mono already runs at 1000 Hz, so asking for 1000 Hz changes nothing, and the output is
  // expected to hold the same Sound object, not an equal one.
  TSountoryNodeBuiltin* same = ActionFeeding(builtinSetWaveProperties,
                                             {{"Wave", WaveNamed("Mono")}, {"Sample Frequency", Num(1000, GHDWaveSampleFrequency)}},
                                             {"Result"});
  // Both channels name the same wave, the case in which sharing would be easiest to slip in. The
  // node is "M" and its output "Merged" because "N" and "Result" are already taken in this
  // factory.
  TSountoryNodeBuiltin* merge = ActionNode("M", builtinMergeVertically);
  NodeIn(merge, "Wave Left")->SetValue(WaveNamed("Mono"));
  NodeIn(merge, "Wave Right")->SetValue(WaveNamed("Mono"));
  NodeIn(merge, "Sample Frequency")->SetValue(Num(1000, GHDWaveSampleFrequency));
  Feed(Out(*factory, "Merged", GHDWave), NodeOut(merge, "Result"));
  ASSERT_TRUE(Run()) << error;
  EXPECT_EQ(SoundOf(same, "Result"), mono);
  const Sound* merged = SoundOf(merge, "Result");
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged->GetLeftWave(), mono->GetLeftWave());
  EXPECT_NE(merged->GetRightWave(), merged->GetLeftWave());
  // A count of 1 also covers the right channel, which isn't compared with Mono above: had either
  // channel kept Mono's wave, the count would be higher. The unchanged result of "N" adds nothing,
  // as it shares the Sound and not just the wave.
  EXPECT_EQ(mono->GetLeftWave()->GetRefCount(), 1);
}

TEST_F(SoundActionRunTest, MixesAndMergesLabelTheirWaves) {
  struct Row {
    BuiltinAction action;
    TInputValues inputs;
    std::string label;
  };
  // The inputs pick the kind of mix named in the label: the alignment inputs left as they are give
  // MixAfter, Align Begin off with Align End on gives MixBefore, and Align Begin off with Stretch
  // on gives MixStretch. The text is matched exactly, leading space included.
  for (const Row& row :
       {Row{builtinMix, With(Selection("Mono", 100, 100), {{"Mix Wave", WaveNamed("Other")}}),
            " BuiltInNode-Mix, MixAfter, Name: N"},
        Row{builtinMix,
            With(Selection("Mono", 100, 300),
                 {{"Mix Wave", WaveNamed("Other")}, {"Align Begin", Bool(false)}, {"Align End", Bool(true)}}),
            " BuiltInNode-Mix, MixBefore, Name: N"},
        Row{builtinMix,
            With(Selection("Mono", 100, 300),
                 {{"Mix Wave", WaveNamed("Other")}, {"Align Begin", Bool(false)}, {"Stretch", Bool(true)}}),
            " BuiltInNode-Mix, MixStretch, Name: N"},
        Row{builtinMergeHorizontally, {{"Wave Before", WaveNamed("Mono")}, {"Wave After", WaveNamed("Other")}},
            " pos 6 BuiltInNode-MergeHor, Name: N"}}) {
    SCOPED_TRACE(row.label);
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionFeeding(row.action, row.inputs, {"Result"});
    ASSERT_TRUE(Run()) << error;
    const Sound* result = SoundOf(node, "Result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLeftWave()->Creator, row.label);
    EXPECT_EQ(WaveCreator.Get(), "");
  }
}

// A pool too small for the whole cascade: whichever pass finds no room, the
// node fails with the stop text and every sound it made is freed (the leak
// checker watches); a pool large enough gives the direct chain's result.
TEST_F(SoundActionRunTest, AStopInTheRenormalisedCascadeFailsTheNodeAndFreesEverything) {
  int failed = 0, succeeded = 0;
  // Tries 19 pool sizes, 4000 to 40000 in steps of 2000, so that the memory runs out at different
  // points of the work.
  for (std::int32_t size = 4000; size <= 40000; size += 2000) {
    SCOPED_TRACE(size);
    // The pool is declared outside the inner block because it must outlive the waves made from it:
    // the factory, its runtime and the wave window all go before the previous pool returns.
    Memory small(size, size, 100, 0.95);
    Memory* previous = SetWaveMemory(&small);
    {
      Sound* input = Made(1000, 1000, [](int i) { return (i * 997) % 20001 - 10000; });
      // A local factory instead of the fixture's, so that it ends with the block. It is named "F"
      // and its node "N" because the expected error text contains both names.
      TUnitSountory local("F", "");
      TSountoryNodeBuiltin* node = new TSountoryNodeBuiltin("N", builtinLowFilter, &local, {20, 20, 120, 80}, true);
      local.FactoriesWindow = &tabs;
      OpenWave("Small", input);
      NodeIn(node, "Wave")->SetValue(WaveNamed("Small"));
      NodeIn(node, "Frequency")->SetValue(Time(0.005));
      NodeIn(node, "Volume Factor")->SetValue(Fac(0.5));
      // Three filter passes with renormalising in between need more room than a single one, which
      // gives the smaller pools several places to fail.
      NodeIn(node, "Filter Count")->SetValue(Int(3));
      NodeIn(node, "Normalize Volume")->SetValue(Bool(true));
      Feed(Out(local, "Result", GHDWave), NodeOut(node, "Result"));
      auto* run = new TSountoryRuntime(&local);
      local.SetRuntime(run);
      // The runtime is driven directly here and not through the fixture's Run(), so the engine
      // state and the error text left by the previous size have to be set by hand.
      RuntimeEngine().SetState(engineRunning);
      error.clear();
      if (run->RunCustom(7, 100, 0, error)) {
        ++succeeded;
      } else {
        ++failed;
        EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\nOut of memory.");
      }
      // Done after success and failure alike. The pops then remove the "Small" window just opened,
      // which must be the last entry of both lists, so that its sound is released while the small
      // pool is still in place.
      ResetEngine();
      frame.waves.pop_back();
      waves.pop_back();
    }  // the factory takes its runtime with it
    SetWaveMemory(previous);
  }
  // The sizes must straddle the point where the memory suffices. If the filter's need for memory
  // changes so much that all sizes pass or all fail, one of these checks reports it and the range
  // has to move.
  EXPECT_GT(failed, 0);
  EXPECT_GT(succeeded, 0);
}

TEST_F(SoundActionRunTest, ChannelsOfNoSamplesAddNothingAndAMissingChannelWaveFails) {
  TSountoryNodeBuiltin* node = ActionFeeding(builtinMultiMix,
                                             {{"Length", Time(1)},
                                              {"Wave 1", WaveNamed("Mono")},
                                              {"Target Position 1", Fac(0)},
                                              {"Alignment Position 1", Fac(0)},
                                              {"Wave 2", WaveNamed("Empty")},
                                              {"Target Position 2", Fac(0.5)},
                                              {"Alignment Position 2", Count(0)}},
                                             {"Result"});
  ASSERT_TRUE(Run()) << error;
  // A length of 1 s at 1000 Hz gives 1000 samples. The expected sound is silence with Mono alone
  // added at the start, so the empty second wave, aimed at the middle, must leave no trace.
  Sound* expected = MonoSound(1000, 2).NewSilence(1000);
  expected->AddAtRelative(mono, 0, 0);
  // A failed ASSERT inside the helper returns only from the helper, so the delete below is still
  // reached.
  ExpectSameSound(SoundOf(node, "Result"), expected);
  delete expected;

  // A hand-edited Multi Mix whose highest instance lacks its wave.
  factory = std::make_unique<TUnitSountory>("F", "");
  TSountoryNodeBuiltin* edited = Node(*factory, "N", {20, 20, 120, 80}, builtinMultiMix);
  NIn(edited, "Length", GHDTime)->SetValue(Time(1));
  NIn(edited, "Wave 1", GHDWave)->SetValue(WaveNamed("Mono"));
  // This one input makes instance 3 the highest, although only instance 1 has a wave. The search
  // therefore stops at 2, the first number without one, and the error names "Wave 2" and not "Wave
  // 3".
  NIn(edited, "Target Position 3", GHDWavePos)->SetValue(Fac(0));
  Feed(Out(*factory, "Result", GHDWave), NOut(edited, "Result", GHDWave));
  EXPECT_FALSE(Run());
  EXPECT_NE(error.find("Input \"Wave 2\" does not exists."), std::string::npos) << error;
}

// Only the three peaks at the end of the chain are compared, not the samples. A difference along
// the way shows up only if it moves a peak.
TEST_F(SoundActionRunTest, AChainOfActionsGivesWhatTheSameDirectCallsGive) {
  TSountoryNodeBuiltin* sinus = ActionNode("Sinus", builtinCreateSinus);
  NodeIn(sinus, "Sample Frequency")->SetValue(Num(1000, GHDWaveSampleFrequency));
  NodeIn(sinus, "Height 1")->SetValue(Num(-20000, GHDWaveValue));
  NodeIn(sinus, "Height 2")->SetValue(Num(20000, GHDWaveValue));
  NodeIn(sinus, "Frequency")->SetValue(Time(0.01));
  NodeIn(sinus, "Length")->SetValue(Time(0.5));
  TSountoryNodeBuiltin* volume = ActionNode("Volume", builtinVolume);
  Feed(NodeIn(volume, "Wave"), NodeOut(sinus, "Result"));
  NodeIn(volume, "Factor")->SetValue(Fac(0.5));
  TSountoryNodeBuiltin* low = ActionNode("Low", builtinLowFilter);
  Feed(NodeIn(low, "Wave"), NodeOut(volume, "Result"));
  NodeIn(low, "Frequency")->SetValue(Time(0.002));
  NodeIn(low, "Volume Factor")->SetValue(Fac(0.5));
  // Without renormalising, the node corresponds to the single ApplyFilter call further down.
  // Settings changed on one side must be changed on the other too.
  NodeIn(low, "Normalize Volume")->SetValue(Bool(false));
  TSountoryNodeBuiltin* merge = ActionNode("Merge", builtinMergeVertically);
  Feed(NodeIn(merge, "Wave Left"), NodeOut(low, "Result"));
  NodeIn(merge, "Wave Right")->SetValue(WaveNamed("Mono"));
  NodeIn(merge, "Sample Frequency")->SetValue(Num(1000, GHDWaveSampleFrequency));
  TSountoryNodeBuiltin* statistics = ActionNode("Statistics", builtinWaveStatistics);
  Feed(NodeIn(statistics, "Wave"), NodeOut(merge, "Result"));
  for (const char* peak : {"Peak High", "Peak Low", "Peak Absolute"}) {
    Feed(Out(*factory, peak, GHDAllValue), NodeOut(statistics, peak));
  }
  ASSERT_TRUE(Run()) << error;

  MonoSound empty(1000, 2);
  std::int32_t b = 0, e = -1;
  // The direct call takes a number of periods where the node takes a length: 0.5 s / 0.01 s = 50
  // periods.
  std::unique_ptr<Sound> s1(empty.InsertSinus(-20000, 20000, 0.01, 0.5 / 0.01, 0, b, e));
  std::unique_ptr<Sound> s2(s1->ChangeVolume(0.5, 0, s1->GetValues()));
  std::unique_ptr<Sound> s3(s2->ApplyFilter(FilterLowHandle, 0.002, 0.5, 1, 1, 0, s2->GetValues()));
  TMergeVertProps props;
  props.SampleFreq = 1000;
  props.BytesPerSample = 2;
  // The sine lasts half a second and Mono a whole one, so the channels differ in length and the
  // choice matters: silence fills up the shorter one.
  props.MakeLengthsEqual = TMergeVertProps::silenceAtEnd;
  std::unique_ptr<Sound> s4 = MergeVertically(*s3, *mono, props);
  std::int16_t max = 0, minAbs = 0, peak = 0;
  s4->GetMaxMin(0, s4->GetValues(), max, minAbs, peak);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Peak High"))->GetValue().Number(), max);
  // The variable called minAbs is the figure the node reports as "Peak Low".
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Peak Low"))->GetValue().Number(), minAbs);
  EXPECT_EQ(RuntimeOut(factory->FindOutput("Peak Absolute"))->GetValue().Number(), peak);
  // Rules out that both chains agree merely because both are silent.
  EXPECT_GT(peak, 0);
}

}  // namespace

namespace {

// Figures worked out by hand for a few actions: lengths and reported selections.
TEST_F(SoundActionRunTest, WorkedFiguresOfLengthsAndSelections) {
  struct Row {
    const char* what;
    BuiltinAction action;
    TInputValues inputs;
    std::int32_t samples, begin, end;  // samples -1: the core's resampling decides; begin -1: no positions
  };
  for (const Row& row : {
           // At 1000 Hz, 0.01 s is 10 samples and the action adds one more: 1000 + 11 = 1011, with
           // the end at 500 + 11 = 511. The same extra sample makes a length of 0 give 1, and
           // moves the filter's end to 100 + 11 = 111. The insert has none: 500 samples at 500 Hz
           // last 1 s, hence 1000 samples, and 300 + 1000 = 1300. Nor has the concat: 1000 + 500 =
           // 1500.
           Row{"Add Silence of 0.01 s at 500: 11 zero samples", builtinMakeSilence,
               With(Selection("Mono", 500, 500), {{"Length", Time(0.01)}}), 1011, 500, 511},
           Row{"Create Silence of no length: one sample", builtinMakeNewWave,
               {{"Sample Frequency", Num(1000, GHDWaveSampleFrequency)}, {"Length", Time(0)}}, 1, 0, 1},
           Row{"Block Filter of 0.01 s on 0..100 grows by 11", builtinBlockFilter,
               With(Selection("Mono", 0, 100), {{"Block Time", Time(0.01)}}), 1011, 0, 111},
           Row{"Insert/Replace of 500 samples at 500 Hz into 1000 Hz at 300", builtinInsertReplace,
               With(Selection("Mono", 300, 300), {{"Insert Wave", WaveNamed("Other")}}), -1, 300, 1300},
           Row{"Multi Concat of 1 s and 0.5 s at 1000 Hz", builtinMultiConcat,
               {{"Sample Frequency", Num(1000, GHDWaveSampleFrequency)},
                {"Wave 1", WaveNamed("Mono")},
                {"Length Factor 1", Fac(1)},
                {"Wave 2", WaveNamed("Other")},
                {"Length Time 2", Time(0.5)}},
               1500, -1, -1},
       }) {
    SCOPED_TRACE(row.what);
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionNode("N", row.action);
    for (const auto& [name, value] : row.inputs) NodeIn(node, name)->SetValue(value);
    // Only "Result" gets a consumer. The positions checked below are reported by the node even
    // though nothing takes them.
    Feed(Out(*factory, "Result", GHDWave), NodeOut(node, "Result"));
    ASSERT_TRUE(Run()) << error;
    ASSERT_NE(SoundOf(node, "Result"), nullptr);
    if (row.samples >= 0) EXPECT_EQ(SoundOf(node, "Result")->GetValues(), row.samples);
    // Multi Concat works on no selection, so its row ends here, before outputs it isn't expected
    // to have are looked up.
    if (row.begin < 0) continue;
    EXPECT_EQ(RuntimeOut(node, "Position Begin")->GetValueRef().Number(), row.begin);
    EXPECT_EQ(RuntimeOut(node, "Position End")->GetValueRef().Number(), row.end);
  }
}

}  // namespace
