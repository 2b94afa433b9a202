// The steps of a run around the evaluation: input checks, messages, the
// iteration filter, the action filter's bits, output checks, the values
// dialog, binding inputs to wave windows, copies for iterations, the
// hand-over between them, and the seed inputs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "factory/ResetDieProps.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/jobs/fake_job_host.h"
#include "wave/unitwave.h"

namespace {

using Names = std::vector<std::string>;

using RunStepsTest = RuntimeTest;

// Each row builds a factory whose one input breaks a rule, apart from the last row, where an
// optional input without a value must let the run succeed. The verdict has to come before
// evaluation, so a refused run leaves the log of test nodes empty and the runtime in the error
// state.
TEST_F(RunStepsTest, InputChecksFailTheRunBeforeAnyNodeWithTheFactoryNamed) {
  struct Row {
    const char* what;
    int kind;
    int domain;
    bool mandatory;
    int channels;  // the sound held: none, mono or stereo
    std::string error;
  };
  for (const Row& row :
       {Row{"stereo for mono", GHDWave, VDMono, false, 2, "Input \"I\" is type of \"Mono\", but the Wave is Stereo."},
        Row{"mono for stereo", GHDWave, VDStereo, false, 1, "Input \"I\" is type of \"Stereo\", but the Wave is Mono."},
        Row{"no wave", GHDWave, 0, true, 0, "Input \"I\" is mandatory, but has no Wave."},
        Row{"no value", GHDFactor, 0, true, 0, "Input \"I\" is mandatory, but has no value."},
        Row{"optional", GHDFactor, 0, false, 0, ""}}) {
    SCOPED_TRACE(row.what);
    factory = std::make_unique<TUnitSountory>("F", "");
    TestFamilyLog().Clear();
    In(*factory, "I", row.kind, row.domain, row.mandatory);
    // The output is fed by a node so that there is something to pull. Without it the log would be
    // empty in the failing rows whatever the order of check and evaluation.
    Feed(Out(*factory, "Out"), NodeOut(Producer("P"), "V"));
    TSountoryRuntime& r = MakeRuntime();
    // A row with 0 channels leaves the input without a sound, which is what the rows "no wave",
    // "no value" and "optional" need.
    if (row.channels != 0) {
      r.Inputs()[0]->SetSound(new TSountorySound(row.channels == 1 ? Ramp(3) : new StereoSound(1000, 2)));
    }
    error.clear();
    const bool ok = r.RunCustom(7, 100, 0, error);
    EXPECT_EQ(ok, row.error.empty());
    if (!ok) {
      // The rows hold the message of the check itself. The run adds the factory, so "no value"
      // ends as: Input "I" is mandatory, but has no value. at Factory "F".
      EXPECT_EQ(error, row.error + " at Factory \"F\".");
      EXPECT_EQ(r.GetSntStatus(), sntNodeError);
      EXPECT_TRUE(Ran().empty());
    }
  }
}

// The same runtime is run twice: first with no window of that name, which fails, then with the
// window open. A failed run must therefore not keep the runtime from resolving the name again.
TEST_F(RunStepsTest, InputsNamingAWaveWindowTakeItsSound) {
  In(*factory, "Wave", GHDWave);
  TSountoryRuntime& r = MakeRuntime();
  // The value is of the Wave kind but holds a text, the name of a wave window, and no sound is set
  // on the input.
  r.Inputs()[0]->SetValue(TSountoryValue("Wave 3", GHDWave));
  EXPECT_FALSE(r.RunCustom(7, 100, 0, error));
  EXPECT_EQ(error, "Cannot find Sound \"Wave 3\" at Input \"Wave\".");
  EXPECT_EQ(r.GetSntStatus(), sntNodeError);

  Sound* sound = Ramp(5);
  OpenWave("Wave 3", sound);
  error.clear();
  ASSERT_TRUE(r.RunCustom(7, 100, 0, error)) << error;
  ASSERT_NE(r.Inputs()[0]->GetSound(), nullptr);
  EXPECT_EQ(r.Inputs()[0]->GetSound()->GetContentSound(), sound);
  // The input shares the window's sound and makes no copy. The same sound has two handles, which
  // fits one for the wave document and one for the input.
  EXPECT_EQ(MainSoundContainer->CountHandles(sound), 2);
}

// The kind decides what happens: 0 shows nothing, 1 an information box, 2 a warning, and 3 shows
// no box but fails the run with the message as its error. Numbers outside that range, here 7 and
// -1, are shown as warnings.
TEST_F(RunStepsTest, MessagesShowTheirBoxAndTheRunWaitsKindThreeFailsWithItsText) {
  struct Row {
    double kind;
    bool withText;
    std::string box;  // "icon|text", empty for none
    std::string error;
  };
  // This header stands before a text the factory gives. When the text output has no value, the
  // message is a default line naming the kind output, without the header.
  const std::string header = "At Factory \"F\" :\r\n";
  for (const Row& row :
       {Row{0, true, "", ""}, Row{1, true, "information|" + header + "Hello", ""},
        Row{2, false, "warning|Warning at Output \"Message Kind 1\"", ""},
        Row{2, true, "warning|" + header + "Hello", ""}, Row{3, true, "", header + "Hello"},
        Row{3, false, "", "Error at Output \"Message Kind 1\""}, Row{1, false, "information|Info at Output \"Message Kind 1\"", ""},
        Row{7, true, "warning|" + header + "Hello", ""}, Row{-1, false, "warning|Warning at Output \"Message Kind 1\"", ""}}) {
    SCOPED_TRACE(std::to_string(row.kind) + (row.withText ? " with text" : ""));
    factory = std::make_unique<TUnitSountory>("F", "");
    factory->InitRole(sntRoleActions);
    Out(*factory, "Message Kind 1", GHDMessageKind)->SetValue(Num(row.kind, GHDMessageKind));
    TSountoryOutput* text = Out(*factory, "Message Text 1", GHDString);
    if (row.withText) text->SetValue(Str("Hello"));
    // The sink outlives the row, so it is emptied before each run. Otherwise the count of one box
    // below would include those of earlier rows.
    sink.clear();
    const bool ok = Run();
    EXPECT_EQ(ok, row.error.empty());
    EXPECT_EQ(error, row.error);
    const auto boxes = sink.messages();
    if (row.box.empty()) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    static const char* const icons[] = {"information", "warning", "error"};
    // The icon's number is the index into the array above, so the order of the names must follow
    // the order of the icon values.
    EXPECT_EQ(std::string(icons[static_cast<int>(boxes[0].icon)]) + "|" + boxes[0].text, row.box);
    EXPECT_EQ(boxes[0].caption, "Message at output");
  }
}

// Select is false, so the iteration is left out: the node behind "Out" is not pulled, while the
// node marked RunAlways runs although no output asks for it. The runtime still ends as done, and
// the node that was passed over keeps its state from before the run.
TEST_F(RunStepsTest, AnUnselectedIterationPullsNoOutputButRunsItsRunAlwaysNodes) {
  factory->InitRole(sntRoleCounterIterator);
  Out(*factory, "Select", GHDBoolean)->SetValue(Bool(false));
  Out(*factory, "Next", GHDBoolean)->SetValue(Bool(false));
  TSountoryNodeBuiltin* pulled = Producer("Pulled");
  Feed(Out(*factory, "Out"), NodeOut(pulled, "V"));
  TSountoryNodeBuiltin* always = Producer("Always");
  always->RunAlways = 1;
  TSountoryRuntime& r = MakeRuntime();
  // Count and Counter are given values so that this is an ordinary iteration, number 1 with a
  // count of 3, and Select is what keeps the output from being pulled.
  r.FindInput("Count")->SetValue(Int(3));
  r.FindInput("Counter")->SetValue(Int(1));
  ASSERT_TRUE(r.RunCustom(7, 100, 0, error)) << error;
  EXPECT_EQ(Ran(), (Names{"Always"}));
  EXPECT_EQ(r.GetSntStatus(), sntNodeDone);
  EXPECT_EQ(RuntimeNode(pulled)->GetSntStatus(), sntNodeBefore);
}

TEST_F(RunStepsTest, TheFilterBitsLeaveOutOnlyInstancesOfTheRolesOutputGroups) {
  struct Row {
    std::uint8_t filter;
    Names ran;
  };
  // Bit 1 lets the wave window outputs through, bit 2 the file outputs and bit 4 the table
  // columns. "Column" is both a window instance and a column, so it needs bits 1 and 4 together:
  // filter 4 gives just "Plain", filter 1 gives "Window" without "Column", and filter 5 gives
  // both.
  for (const Row& row : {Row{0, {"Plain"}}, Row{1, {"Plain", "Window"}}, Row{2, {"Plain", "File"}},
                         Row{3, {"Plain", "File", "Window"}}, Row{4, {"Plain"}},
                         Row{5, {"Plain", "Column", "Window"}},
                         Row{7, {"Plain", "Column", "File", "Window"}}}) {
    SCOPED_TRACE(static_cast<int>(row.filter));
    factory = std::make_unique<TUnitSountory>("F", "");
    factory->InitRole(sntRoleActions);
    TestFamilyLog().Clear();
    // Created in this order, pulled in the reverse.
    Feed(Out(*factory, "Result 1", GHDWave), NodeOut(Producer("Window"), "Sound"));
    Feed(Out(*factory, "Wave 1", GHDWave), NodeOut(Producer("File"), "Sound"));
    TSountoryOutput* column = Out(*factory, "Result 2", GHDWave);  // also a "Wave Window" instance
    column->IsTableColumn = true;
    Feed(column, NodeOut(Producer("Column"), "Sound"));
    TSountoryOutput* plain = Out(*factory, "Plain", GHDWave);
    plain->IsTableColumn = true;  // a column outside the role's groups is always pulled
    Feed(plain, NodeOut(Producer("Plain"), "Sound"));
    ASSERT_TRUE(Run(row.filter)) << error;
    EXPECT_EQ(Ran(), row.ran);
  }
}

TEST_F(RunStepsTest, AnOutputThatFailsItsCheckNamesTheFactoryAndTheWindowRepaints) {
  TRuntimeEngine engine;
  // A window that claims to show whatever runtime it is asked about, so that the failed run has a
  // reason to repaint. The repaint itself is counted by the fixture's tabs, not here.
  struct AnyWindow : TJobFactoriesWindow {
    bool IsRuntimeShown(TSountoryRuntime*) override { return true; }
    void ClearRuntimeTree() override {}
    void AddRuntimeToTree(TSountoryRuntime*, TSountoryRuntimeNode*, TSountoryRuntime*, std::uint8_t) override {}
    void RefreshRuntime() override {}
  } window;
  engine.SetFactoriesWindow(&window);
  // The output is mandatory but has neither a value nor a source, so the run gets through its
  // inputs and fails at the check of this output.
  Out(*factory, "O", GHDFactor, 0, true);
  EXPECT_FALSE(Run());
  // An output check puts the factory in front of its message and breaks the line with a bare \n.
  // Input checks name the factory at the end instead, and message outputs use " :" and \r\n.
  EXPECT_EQ(error, "At Factory \"F\":\nOutput \"O\" is mandatory, but has no value.");
  EXPECT_EQ(runtime->GetSntStatus(), sntNodeError);
  EXPECT_EQ(tabs.repaints, 1);
  // The window is declared after the engine and so is destroyed before it. The engine has to let
  // go of the pointer first.
  engine.SetFactoriesWindow(nullptr);
}

class ValuesDialog : public TRuntimeValuesDialog {
 public:
  // The member "previous" is declared last, so the other members are already initialised when the
  // object registers itself here.
  ValuesDialog() : previous(SetRuntimeValuesDialog(this)) {}
  ~ValuesDialog() override { SetRuntimeValuesDialog(previous); }
  bool AskValues(TSountoryRuntime&, const std::vector<TSountoryRuntimeInput*>& inputs, TFileUnit*) override {
    shown.clear();
    for (TSountoryRuntimeInput* input : inputs) shown.push_back(input->GetName() + "=" + Show(input->GetValue()));
    ++asked;
    return answer;
  }
  Names shown;
  int asked = 0;
  // False plays the user cancelling, which makes AskInputValues fail with "Stopped by user."
  bool answer = true;

 private:
  TRuntimeValuesDialog* previous;
};

// The last argument of In marks an input as public. Asked with true, the dialog gets the public
// inputs less those in the list, so "Private" drops out by its flag and "Left" by the list. Asked
// with false it gets all four, "Left" included although it is listed.
TEST_F(RunStepsTest, TheValuesDialogShowsTheChosenInputsWithValuesOfTheirKind) {
  In(*factory, "Public", GHDTime, 0, false, true);
  In(*factory, "Private", GHDFactor, 0, false, false);
  In(*factory, "Left", GHDInteger, 0, false, true);
  In(*factory, "Group", GHDAllComputable, 0, false, true);
  TSountoryRuntime& r = MakeRuntime();
  r.FindInput("Public")->SetValue(Str("text"));  // does not fit: the dialog starts from Time 0

  // Without a dialog the values stay and the answer is OK.
  EXPECT_TRUE(r.AskInputValues(error, true, nullptr));
  ValuesDialog dialog;
  EXPECT_TRUE(r.AskInputValues(error, true, nullptr, {r.FindInput("Left")}));
  EXPECT_EQ(dialog.shown, (Names{"Group=" + Show(Empty()), "Public=" + Show(Time(0))}));
  EXPECT_TRUE(r.AskInputValues(error, false, nullptr, {r.FindInput("Left")}));
  EXPECT_EQ(dialog.shown.size(), 4u);
  dialog.answer = false;
  EXPECT_FALSE(r.AskInputValues(error, true, nullptr));
  EXPECT_EQ(error, "Stopped by user.");
  // No inputs: no dialog.
  factory = std::make_unique<TUnitSountory>("F", "");
  const int asked = dialog.asked;
  EXPECT_TRUE(MakeRuntime().AskInputValues(error, true, nullptr));
  EXPECT_EQ(dialog.asked, asked);
}

// Two copies of one runtime stand for two iterations. The first is run, and its outputs are then
// handed to the inputs of the same name on the second. Different numbers on each side tell a
// handed-over value from one that came with the copy.
TEST_F(RunStepsTest, CopiesForIterationsShareInputSoundsAndTheHandOverFeedsTheNextCopy) {
  In(*factory, "Wave", GHDWave);
  In(*factory, "Count", GHDInteger);
  In(*factory, "Carry", GHDFactor);
  // P has no inputs, so its "V" is the sum 0, and its sound has the default 10 samples. The ramp
  // set on the input below has 6, which tells the two sounds apart.
  TSountoryNodeBuiltin* p = Producer("P");
  Feed(Out(*factory, "Wave", GHDWave), NodeOut(p, "Sound"));
  Feed(Out(*factory, "Carry"), NodeOut(p, "V"));
  TSountoryOutput* column = Out(*factory, "Count", GHDInteger);
  column->IsTableColumn = true;
  // If the column were handed over, the second copy's Count would turn from 4 into 99.
  column->SetValue(Int(99));
  TSountoryRuntime& r = MakeRuntime();
  Sound* sound = Ramp(6);
  r.FindInput("Wave")->SetSound(new TSountorySound(sound));
  r.FindInput("Count")->SetValue(Int(4));

  TSountoryRuntime* copy = r.AppendCopy();
  EXPECT_EQ(r.GetFirstChild(), copy);
  EXPECT_EQ(copy->FindInput("Wave")->GetSound()->GetContentSound(), sound);
  EXPECT_EQ(copy->FindInput("Count")->GetValueRef().Number(), 4.0);
  TSountoryRuntime* second = r.AppendCopy();
  EXPECT_EQ(copy->GetNextSibling(), second);

  ASSERT_TRUE(copy->RunCustom(7, 100, 0, error)) << error;
  copy->CopyValsSntOutputsToSntInputs(*second);
  EXPECT_EQ(second->FindInput("Carry")->GetValueRef().Number(), 0.0);
  EXPECT_EQ(second->FindInput("Count")->GetValueRef().Number(), 4.0);  // a table column is not handed over
  ASSERT_NE(second->FindInput("Wave")->GetSound(), nullptr);
  // The name shows that this sound was created by the hand-over, replacing the 6-sample sound that
  // the copy shared with its parent.
  EXPECT_EQ(second->FindInput("Wave")->GetSound()->GetName(), "aangemaakt binnen: CopyValsSntOutputsToSntInputs");
  EXPECT_EQ(second->FindInput("Wave")->GetSound()->GetContentSound()->GetValues(), 10);

  // A copy of a runtime that has run shows the assertion box.
  sink.clear();
  // The copy is still made after the box, so the test has to delete it.
  delete copy->AppendCopy();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("sountoryRuntimeOther->GetSntStatus() == sntNodeBefore"),
            std::string::npos);
  copy->DetachChildren();

  // A child runtime's sounds go once the node that ran it took them, unless kept.
  second->UnreserveSoundAllInputsAfterRun();
  EXPECT_FALSE(second->FindInput("Wave")->HasSound());
  copy->UnreserveSoundAllOutputsAfterRun();
  EXPECT_FALSE(copy->FindOutput("Wave")->HasSound());
  // The test deletes both copies itself, so the parent must give up its children first.
  r.DetachChildren();
  delete second;
  delete copy;
}

// Reading the seed inputs gives mode 0 for the timer, 1 for a given value and 2 when neither
// applies. A timer input that is false counts as not used, so it may stand beside a value.
TEST_F(RunStepsTest, SeedInputsChooseTheSeedAndBothAtOnceFail) {
  struct Row {
    const char* what;
    TSountoryValue timer;
    TSountoryValue value;
    int mode;
    std::string error;
  };
  factory->InitRole(sntRoleActions);
  // The seed inputs belong to an optional input group of the role and exist once an instance of
  // that group is added.
  factory->AddInputGroupInstanceAt(1);
  ASSERT_NE(factory->FindInput("Seed Timer"), nullptr);
  for (const Row& row : {Row{"none", Empty(), Empty(), 2, ""}, Row{"timer", Bool(true), Empty(), 0, ""},
                         Row{"timer off", Bool(false), Empty(), 2, ""}, Row{"value", Empty(), Int(5), 1, ""},
                         Row{"timer off and value", Bool(false), Int(5), 1, ""},
                         Row{"both", Bool(true), Int(5), 1,
                             "Input \"Seed Value\" cannot be used when \"Seed Timer\" is true."}}) {
    SCOPED_TRACE(row.what);
    TSountoryRuntime& r = MakeRuntime();
    r.FindInput("Seed Timer")->SetValue(row.timer);
    r.FindInput("Seed Value")->SetValue(row.value);
    TResetDieProps seeds;
    error.clear();
    EXPECT_EQ(TRuntimeEngine::ReadSeedInputs(r, seeds, error), row.error.empty());
    EXPECT_EQ(error, row.error);
    // The mode is checked after a failure too: with both inputs in use the call returns false, yet
    // the mode is 1 and the seed is 5.
    EXPECT_EQ(seeds.GetMode(), row.mode);
    if (row.mode == 1) EXPECT_EQ(seeds.GetSeedValue().GetValue(), 5.0);
  }
}

// A job seeded through "Seed Value" must draw from a sequence that the main thread cannot disturb.
// Three runs with the same seed are compared with each other, not with a fixed number.
TEST_F(RunStepsTest, ASeededActionsRunRepeatsWhateverTheMainThreadDrawsMeanwhile) {
  factory->InitRole(sntRoleActions);
  factory->AddInputGroupInstanceAt(1);
  TSountoryNodeBuiltin* random = ActionNode("R", builtinRandomValue);
  NodeIn(random, "Range Begin")->SetValue(Int(1));
  // The range is wide so that equal results by chance are very unlikely.
  NodeIn(random, "Range End")->SetValue(Int(1000000));
  NodeIn(random, "Logaritmic")->SetValue(Bool(false));
  Feed(Out(*factory, "Out", GHDInteger), NodeOut(random, "Expression"));

  FakeJobHost host;
  TRuntimeEngine engine(&host);
  // The job's work is replaced by a direct call of RunActions with the job's own filter and depth.
  // The hook must pass on both the result and the message, as the loop below reads them from the
  // engine.
  engine.Hooks.ExecFactoryJob = [](TRuntimeEngine& e) {
    std::string text;
    e.SetResult(e.FactoryJob.Runtime->RunActions(e.FactoryJob.FilterMask, e.FactoryJob.MaxDepth, 0, text));
    e.SetMessage(text);
  };
  std::vector<double> drawn;
  for (int run = 0; run < 3; ++run) {
    TSountoryRuntime& r = MakeRuntime();
    // Zero must count as a given seed, not as a missing one, or the runs would not be tied to the
    // same start.
    r.FindInput("Seed Value")->SetValue(Int(0));
    ASSERT_TRUE(engine.RunFactoryJob(&r, 100, 7, sntRoleActions, nullptr));
    // The main thread draws from the program's sequence all the while.
    while (engine.JobPending()) {
      rtl::rand();
      host.Drain();
    }
    ASSERT_TRUE(engine.GetResult()) << engine.GetMessage();
    // The value is read before the next round, where MakeRuntime gives the factory another
    // runtime.
    drawn.push_back(RuntimeOut(factory->FindOutput("Out"))->GetValue().Number());
  }
  EXPECT_EQ(drawn[1], drawn[0]);
  EXPECT_EQ(drawn[2], drawn[0]);
  engine.ResetFinished();
}

// The factories window's seed is applied, with its one draw, on the main
// thread as each factory job starts. A Random Value node of 0 .. 10000 then
// draws the second number after the seed. By hand, from the generator (the
// state := the seed, each step state x 22695477 + 1 modulo 2^32, a wide draw
// of n is state x n / 2^32, the node's value is floor(u x 10001) with u the
// draw of 2147483647 divided by 2147483647): seed 7 gives 4822 and seed 0
// gives 52 (without the window's draw they would give 369 and 1).
TEST_F(RunStepsTest, EveryFactoryJobStartsFromTheWindowsSeedAndItsDraw) {
  TSountoryNodeBuiltin* random = ActionNode("R", builtinRandomValue);
  NodeIn(random, "Range Begin")->SetValue(Int(0));
  NodeIn(random, "Range End")->SetValue(Int(10000));
  NodeIn(random, "Logaritmic")->SetValue(Bool(false));
  Feed(Out(*factory, "Out", GHDInteger), NodeOut(random, "Expression"));

  FakeJobHost host;
  // Applies its seed when the engine asks for it, counts the calls and notes whether one came from
  // another thread than the main one. The flag stays set once raised, so a single check at the end
  // covers all the jobs.
  class SeedWindow : public TJobFactoriesWindow {
   public:
    explicit SeedWindow(const FakeJobHost& h) : host(h) {}
    bool IsRuntimeShown(TSountoryRuntime*) override { return false; }
    void ClearRuntimeTree() override {}
    void AddRuntimeToTree(TSountoryRuntime*, TSountoryRuntimeNode*, TSountoryRuntime*, std::uint8_t) override {}
    void RefreshRuntime() override {}
    void ApplyRandomSeed() override {
      ++applied;
      if (!host.OnMainThread()) offMainThread = true;
      seeds.Apply();
    }
    const FakeJobHost& host;
    TResetDieProps seeds;
    int applied = 0;
    bool offMainThread = false;
  } window(host);
  TRuntimeEngine engine(&host);
  engine.SetFactoriesWindow(&window);
  // For seed 0 the first step leaves state 1, which the window's own draw uses up. The second step
  // gives 22695478, so u is about 0.00528, and 0.00528 x 10001 is about 52.8, of which the floor
  // is 52.
  for (const auto& [seed, expected] : {std::pair{7, 4822}, std::pair{0, 52}}) {
    SCOPED_TRACE(seed);
    window.seeds.SetSeedValue(unitValue(GHDInteger, seed, EHNone, VDPositive));
    // The second run with the same seed shows that the sequence is started afresh for each job. If
    // it simply went on, the second number would differ from the first.
    for (int run = 0; run < 2; ++run) {
      TSountoryRuntime& r = MakeRuntime();
      const int applied = window.applied;
      ASSERT_TRUE(engine.RunFactoryJob(&r, 100, 7, sntRoleFree, nullptr));
      // Checked before the host is drained, so the seed must have been applied by the time
      // RunFactoryJob returns.
      EXPECT_EQ(window.applied, applied + 1);
      // The main thread draws from the program's sequence all the while.
      while (engine.JobPending()) {
        rtl::rand();
        host.Drain();
      }
      ASSERT_TRUE(engine.GetResult()) << engine.GetMessage();
      EXPECT_EQ(RuntimeOut(factory->FindOutput("Out"))->GetValue().Number(), expected);
      engine.ResetFinished();
    }
  }
  EXPECT_FALSE(window.offMainThread);
  // As the window is destroyed before the engine, it is taken out here.
  engine.SetFactoriesWindow(nullptr);
}

}  // namespace
