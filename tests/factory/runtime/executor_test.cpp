// The executor's frame, with families of the test's own in the dispatch: the
// trace label, the common inputs and their five checks, the empty sound of
// the create actions, "Result" only with a consumer and shared when
// unchanged, the position outputs, missing inputs and actions that cannot be
// carried out.
#include <gtest/gtest.h>

#include "factory/runtime/actions/BuiltinExecutor.h"
#include "tests/factory/runtime/runtime_fixture.h"

namespace {

// What the test's result family saw and what it does.
struct ResultFamily {
  // The dispatch calls the static Run, which receives no test object. Tests and Run therefore meet
  // in this one instance: a test sets "answer" beforehand and reads the recorded fields
  // afterwards.
  static ResultFamily& Get() {
    static ResultFamily family;
    return family;
  }
  enum Answer { unchanged, newSound, moveSelection, fail, none } answer = unchanged;
  int calls = 0;
  std::int32_t begin = 0, end = 0, values = 0;
  std::string trace;
  // This is a borrowed pointer, kept for comparison only. The sound may be gone once the run is
  // over, so it must not be followed later.
  const Sound* inputSound = nullptr;
  int inputChannels = 0;

  static bool Run(TBuiltinRun& run, Sound*& result) {
    ResultFamily& f = Get();
    ++f.calls;
    // The selection is recorded as the executor passed it, before an answer such as moveSelection
    // changes it.
    f.begin = run.Begin;
    f.end = run.End;
    f.values = run.Values;
    // The label has to be read during the call, because the executor has emptied it again by the
    // time the run returns.
    f.trace = WaveCreator.Get();
    f.inputSound = run.InputSound;
    // The channel count is copied now, so that no test has to reach through the pointer after the
    // run.
    f.inputChannels = run.InputSound != nullptr ? run.InputSound->MonoStereo : 0;
    switch (f.answer) {
      case unchanged:
        // Handing back the very same pointer is how a family says that it changed nothing. The
        // executor then shares the input's sound with "Result".
        result = run.InputSound;
        break;
      case newSound:
        result = new MonoSound(500, 1);
        break;
      case moveSelection:
        result = new MonoSound(500, 1);
        // The executor reads these fields again after the call, so the position outputs report 3
        // and 4 and not the selection that went in.
        run.Begin = 3;
        run.End = 4;
        break;
      case fail:
        result = new MonoSound(500, 1);  // the executor frees what a failing family left
        run.Error = "Result failed.";
        return false;
      case none:
        // The result is left untouched and the call still succeeds, which stands for an action
        // that ran well but has no sound to give.
        break;
    }
    return true;
  }
};

class ExecutorTest : public RuntimeTest {
 protected:
  ExecutorTest() {
    // The instance outlives a single test, so the answer and records of the previous test are
    // wiped here.
    ResultFamily::Get() = ResultFamily();
    TBuiltinActionEntry entry;
    entry.Family = TBuiltinFamily::result;
    entry.Result = ResultFamily::Run;
    for (BuiltinAction code : {builtinSetWaveProperties, builtinMakeSilence, builtinMakeNewWave}) {
      // Replace returns the entry it pushes out, and it is saved with its action code. The three
      // actions cover an ordinary selection, an action that inserts, and one that creates a wave
      // without an input.
      saved.emplace_back(code, BuiltinActions().Replace(code, entry));
    }
  }
  ~ExecutorTest() override {
    // The dispatch table is shared by all tests in the process, so the real entries must go back
    // or later tests would reach this family.
    for (const auto& [code, entry] : saved) BuiltinActions().Replace(code, entry);
  }
  ResultFamily& Family() { return ResultFamily::Get(); }
  // A node of the action whose "Wave" comes from the factory input "In" and
  // whose "Result" (and "Position End") feed factory outputs.
  TSountoryNodeBuiltin* ActionOnWave(BuiltinAction action, bool resultConsumed = true) {
    TSountoryNodeBuiltin* node = ActionNode("N", action);
    // An action that creates its wave has no "Wave" input, and then no factory input is made
    // either.
    if (TSountoryNodeInput* wave = NodeIn(node, "Wave")) Feed(wave, In(*factory, "In", GHDWave));
    if (resultConsumed) Feed(Out(*factory, "Result", GHDWave), NodeOut(node, "Result"));
    // The position output is connected even when "Result" is not, which lets a test show that a
    // consumer of the position alone does not start the family.
    Feed(Out(*factory, "End", GHDWaveCount), NodeOut(node, "Position End"));
    return node;
  }
  bool RunWith(Sound* inputSound) {
    TSountoryRuntime& r = MakeRuntime();
    if (inputSound != nullptr) {
      // The sound goes in through a handle, after the runtime is made and before it runs, because
      // each call works on a new runtime whose factory input starts without one.
      inputHandle = new TSountorySound(inputSound);
      r.FindInput("In")->SetSound(inputHandle);
    }
    // A test may call this several times, and the message of an earlier failing run must not
    // remain.
    error.clear();
    return r.RunCustom(7, 100, 0, error);
  }
  const TSountoryRuntimeNodeOutput* Result(TSountoryNode* node) const { return RuntimeOut(node, "Result"); }

  std::vector<std::pair<BuiltinAction, TBuiltinActionEntry>> saved;
  TSountorySound* inputHandle = nullptr;
};

TEST_F(ExecutorTest, PositionChecksInTheirOrderAndTheEmptySelectionOfTheActionsThatInsert) {
  struct Row {
    const char* what;
    BuiltinAction action;
    TSountoryValue begin;
    TSountoryValue end;
    std::string error;  // empty: runs, with the positions below
    std::int32_t b, e;
  };
  // An empty value leaves a position at its default: begin at 0, and end at the number of values
  // in the wave.
  const TSountoryValue none;
  // A negative position counts back from the last index, 999 for this wave: -1 gives 998, and -0.1
  // seconds, 100 values here, gives 899. A begin of -2000 gives -1001 and is refused before the
  // end, just as wrong, is looked at. Position 1000 itself is allowed and 1001 is not.
  for (const Row& row :
       {Row{"begin below 0", builtinSetWaveProperties, Num(-2000, GHDWaveCount), Num(-5000, GHDWaveCount),
            "Position Begin must be at least 0.", 0, 0},
        Row{"begin past the end", builtinSetWaveProperties, Num(1001, GHDWaveCount), none,
            "Position Begin must be before the end of the wave.", 0, 0},
        Row{"begin at the end, end default", builtinMakeSilence, Num(1000, GHDWaveCount), none, "", 1000, 1000},
        Row{"end counted back", builtinSetWaveProperties, none, Num(-1, GHDWaveCount), "", 0, 998},
        Row{"end below 0", builtinSetWaveProperties, none, Num(-5000, GHDWaveCount),
            "Position End must be at least 0.", 0, 0},
        Row{"end past the end", builtinSetWaveProperties, none, Num(1001, GHDWaveCount),
            "Position End must be before the end of the wave.", 0, 0},
        Row{"empty selection", builtinSetWaveProperties, Num(1000, GHDWaveCount), Num(1000, GHDWaveCount),
            "Position End must be greater than Position Begin.", 0, 0},
        Row{"empty selection, inserting", builtinMakeSilence, Num(1000, GHDWaveCount), Num(1000, GHDWaveCount), "",
            1000, 1000},
        Row{"reversed, inserting", builtinMakeSilence, Num(500, GHDWaveCount), Num(499, GHDWaveCount),
            "Position End must be greater or equal than Position Begin.", 0, 0},
        Row{"a time counted back", builtinSetWaveProperties, Time(-0.1), none, "", 899, 1000}}) {
    SCOPED_TRACE(row.what);
    factory = std::make_unique<TUnitSountory>("F", "");
    // The count starts again for each row, so that zero calls after a failed check proves the
    // family was never reached.
    Family().calls = 0;
    TSountoryNodeBuiltin* node = ActionOnWave(row.action);
    NodeIn(node, "Position Begin")->SetValue(row.begin);
    NodeIn(node, "Position End")->SetValue(row.end);
    // Where the action has a length, it gets a value, so that the row passes or fails on its
    // positions alone.
    if (NodeIn(node, "Length") != nullptr) NodeIn(node, "Length")->SetValue(Time(1));
    const bool ok = RunWith(Ramp(1000));
    if (!row.error.empty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\n" + row.error);
      EXPECT_EQ(Family().calls, 0);
      continue;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(Family().begin, row.b);
    EXPECT_EQ(Family().end, row.e);
    EXPECT_EQ(Family().values, 1000);
  }
}

TEST_F(ExecutorTest, WithoutAWaveNoPositionIsCheckedAndTheSelectionIsTheWholeOfNothing) {
  // A node of a file whose "Wave" is optional.
  TSountoryNodeBuiltin* node = Node(*factory, "N", {20, 20, 120, 80}, builtinSetWaveProperties);
  NIn(node, "Wave", GHDWave);
  // With a wave of a few values this position would fall below 0 and fail the node. The run
  // succeeds, which shows that the position was not checked.
  NIn(node, "Position Begin", GHDWavePos)->SetValue(Num(-5, GHDWaveCount));
  NOut(node, "Result", GHDWave);
  NOut(node, "Position End", GHDWavePos);
  Feed(Out(*factory, "End", GHDWaveCount), NodeOut(node, "Position End"));
  Feed(Out(*factory, "Result", GHDWave), NodeOut(node, "Result"));
  Family().answer = ResultFamily::none;
  ASSERT_TRUE(RunWith(nullptr)) << error;
  EXPECT_EQ(Family().begin, 0);
  // Without a wave both the end and the number of values are -1, and "Position End" gives that
  // same -1 to its consumers.
  EXPECT_EQ(Family().end, -1);
  EXPECT_EQ(Family().values, -1);
  EXPECT_EQ(Family().inputSound, nullptr);
  EXPECT_EQ(RuntimeOut(node, "Position End")->GetValueRef().Number(), -1.0);
}

TEST_F(ExecutorTest, AnUnchangedSoundIsSharedANewOneGetsItsOwnHandleAndTheMovedSelectionIsReported) {
  TSountoryNodeBuiltin* node = ActionOnWave(builtinSetWaveProperties);
  Sound* input = Ramp(100);
  ASSERT_TRUE(RunWith(input)) << error;
  // The content is the same object and not an equal copy, so the pointers themselves are compared.
  EXPECT_EQ(Result(node)->GetSound()->GetContentSound(), input);
  EXPECT_EQ(Result(node)->GetSound()->GetName(), "'Builtin - Copy van InputSound'");
  EXPECT_EQ(RuntimeOut(node, "Position End")->GetValueRef().Number(), 100.0);
  EXPECT_EQ(RuntimeOut(node, "Position End")->GetValueRef().GetValueKind(), GHDWaveCount);
  // Deleting the input's handle leaves the sound to "Result".
  runtime->FindInput("In")->DeleteSound();
  // "Result" has a handle of its own on the shared content, so the 100 values can still be read
  // after the input's handle is gone.
  EXPECT_EQ(Result(node)->GetSound()->GetContentSound()->GetValues(), 100);
  EXPECT_EQ(Family().trace, "TSountoryNodeBuiltin::RunFactory Node: N Name: N Factory: F");
  EXPECT_EQ(WaveCreator.Get(), "");

  Family().answer = ResultFamily::moveSelection;
  ASSERT_TRUE(RunWith(Ramp(100))) << error;
  EXPECT_EQ(Result(node)->GetSound()->GetName(), "'Builtin - met outputSound'");
  // The run went in with the whole wave, 0 to 100. The outputs show 3 and 4 because they are
  // filled after the family has moved the selection.
  EXPECT_EQ(RuntimeOut(node, "Position Begin")->GetValueRef().Number(), 3.0);
  EXPECT_EQ(RuntimeOut(node, "Position End")->GetValueRef().Number(), 4.0);

  Family().answer = ResultFamily::fail;
  EXPECT_FALSE(RunWith(Ramp(100)));
  EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\nResult failed.");
}

TEST_F(ExecutorTest, WithoutAConsumerOfResultNeitherResultNorThePositionsAreComputed) {
  TSountoryNodeBuiltin* node = ActionOnWave(builtinSetWaveProperties, false);
  ASSERT_TRUE(RunWith(Ramp(100))) << error;
  // "Position End" does have a consumer here, yet the family isn't called: "Result" alone decides
  // whether there is work to do. The node still ends as done.
  EXPECT_EQ(Family().calls, 0);
  EXPECT_FALSE(Result(node)->HasSound());
  EXPECT_TRUE(RuntimeOut(node, "Position End")->GetValueRef().IsEmpty());
  EXPECT_EQ(RuntimeNode(node)->GetSntStatus(), sntNodeDone);
}

TEST_F(ExecutorTest, CreateActionsStartFromAnEmptySoundOfTheirFormatThatNothingLeaks) {
  struct Row {
    double monoStereo;
    ResultFamily::Answer answer;
    int channels;
  };
  // A setting of 1 gives one channel and 2 gives two, and 0 gives two as well.
  for (const Row& row : {Row{1, ResultFamily::unchanged, 1}, Row{2, ResultFamily::unchanged, 2},
                         Row{0, ResultFamily::newSound, 2}, Row{1, ResultFamily::none, 1}}) {
    SCOPED_TRACE(row.monoStereo);
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionNode("N", builtinMakeNewWave);
    NodeIn(node, "Mono Stereo")->SetValue(Num(row.monoStereo, GHDWaveMonoStereo));
    NodeIn(node, "Sample Frequency")->SetValue(Num(22050, GHDWaveSampleFrequency));
    NodeIn(node, "Length")->SetValue(Time(1));
    Feed(Out(*factory, "Result", GHDWave), NodeOut(node, "Result"));
    Family().answer = row.answer;
    ASSERT_TRUE(RunWith(nullptr)) << error;
    // No sound was put into the factory, so a channel count above zero shows that the executor
    // itself made the sound the family received.
    EXPECT_EQ(Family().inputChannels, row.channels);
    const TSountorySound* result = Result(node)->GetSound();
    // The family handed the empty sound back, so that sound becomes "Result" and carries the
    // sample frequency set on the node.
    if (row.answer == ResultFamily::unchanged) {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->GetContentSound()->SampleFreq, 22050);
      EXPECT_EQ(result->GetName(), "'Builtin - Copy van InputSound'");
    }
    // When the family gives nothing, the empty start sound must not slip through as the result.
    if (row.answer == ResultFamily::none) EXPECT_EQ(result, nullptr);
  }
}

TEST_F(ExecutorTest, AnInputTheTemplateAlwaysGivesButTheFileLacksFailsTheNode) {
  TSountoryNodeBuiltin* node = ActionNode("N", builtinMakeNewWave);
  NodeIn(node, "Length")->SetValue(Time(1));
  // The node is built complete from its template and then loses one input, which gives the state
  // of a file that lacks it. The failure comes before the family is called.
  node->DeleteInputByName("Mono Stereo");
  Feed(Out(*factory, "Result", GHDWave), NodeOut(node, "Result"));
  EXPECT_FALSE(RunWith(nullptr));
  EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\nInput \"Mono Stereo\" does not exists.");
  EXPECT_EQ(Family().calls, 0);
}

TEST_F(ExecutorTest, AnActionWithoutAFamilyFailsWithItsName) {
  // Reverse is not among the actions the fixture saves and restores, so this test has to keep the
  // previous entry itself.
  const TBuiltinActionEntry previous = BuiltinActions().Replace(builtinReverse, TBuiltinActionEntry());
  ActionOnWave(builtinReverse);
  EXPECT_FALSE(RunWith(Ramp(10)));
  EXPECT_EQ(error, "At Node \"N\" of Factory \"F\":\r\nThe builtin action \"Reverse\" cannot be carried out.");
  // The checks above are EXPECT and not ASSERT, so a failure there doesn't return early and skip
  // this line.
  BuiltinActions().Replace(builtinReverse, previous);
}

}  // namespace
