// Runs by role: the Counter and File Iterators with their iteration protocol
// (copies, hand-over, selection, stop), the seed inputs of iterating runs,
// the Wave Formula, and the starters that begin factory jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "factory/ResetDieProps.h"
#include "factory/runtime/FileIteratePicker.h"
#include "factory/sntNodeUseFactory.h"
#include "sound/WaveFile.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/factory/table_fixture.h"
#include "factory/unitTable.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "factory/sntTable.h"
#include "tests/jobs/fake_job_host.h"

namespace {

// Counts the children of a runtime.
int Children(const TSountoryRuntime& r) {
  // Follows the sibling chain only, so children of children are not counted.
  int n = 0;
  for (TSountoryRuntime* c = r.GetFirstChild(); c != nullptr; c = c->GetNextSibling()) ++n;
  return n;
}

// The runtime must have an input of this name, for the result of the search is used at once.
double InputOf(const TSountoryRuntime& r, const std::string& name) {
  return r.FindInput(name)->GetValueRef().Number();
}

// Ground for the tests of iterators, the Wave Formula and the starters. Its engine runs on the
// test's own thread, so results can be read as soon as a call returns. Tests that go through a
// starter make a second engine on a FakeJobHost, because a started job has to be served to its
// end.
class RoleRunTest : public RuntimeTest {
 protected:
  // A counter factory: node T sums "Counter" and "Carry"; its sum goes out
  // as "Counter" and as "Carry", so each hands on to the next iteration.
  void CounterFactory() {
    for (const char* name : {"Count", "Counter", "Count Iterations Run"}) In(*factory, name, GHDInteger);
    TSountoryInput* counter = factory->FindInput("Counter");
    TSountoryInput* carry = In(*factory, "Carry");
    TSountoryNodeBuiltin* t = TestNode("T");
    Feed(NIn(t, "C", GHDInteger), counter);
    Feed(NIn(t, "K"), carry);
    NOut(t, "V");
    // An output hands on to the input of the same name. "Counter" has such an output on purpose,
    // to set the handed-on sum against the iterator's own count.
    Feed(Out(*factory, "Counter"), NodeOut(t, "V"));
    Feed(Out(*factory, "Carry"), NodeOut(t, "V"));
  }

  TRuntimeEngine engine;  // no host: hand-overs run at once on this thread
  TIterationOutcome outcome;
};

TEST_F(RoleRunTest, CounterIteratorCountsAndItsCounterWinsOverAHandedOnOutput) {
  CounterFactory();
  TSountoryRuntime& r = MakeRuntime();
  r.FindInput("Count")->SetValue(Int(3));
  // The start value: the first iteration has no output before it to take "Carry" from.
  r.FindInput("Carry")->SetValue(Fac(0));
  // With CreateRuntimeForIteration each copy stays under r as a child, so the inputs each
  // iteration ran with can be read afterwards.
  ASSERT_TRUE(engine.RunCounterIterator(CreateRuntimeForIteration, r, outcome, 7, 100, 0, error)) << error;
  ASSERT_EQ(Children(r), 3);
  std::vector<double> counters, runs, carries;
  for (TSountoryRuntime* c = r.GetFirstChild(); c != nullptr; c = c->GetNextSibling()) {
    counters.push_back(InputOf(*c, "Counter"));
    runs.push_back(InputOf(*c, "Count Iterations Run"));
    carries.push_back(InputOf(*c, "Carry"));
  }
  // Had the handed-on sum won, the counters would read 1, 1, 2: the first sum is 1 + 0 = 1, the
  // second 1 + 1 = 2.
  EXPECT_EQ(counters, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(runs, (std::vector<double>{0, 1, 2}));
  // Carry: 0, then 1 + 0, then 2 + 1.
  EXPECT_EQ(carries, (std::vector<double>{0, 1, 3}));
  EXPECT_EQ(outcome.SelectedCount, 3);
  // Copies hang in the order in which they ran, so the last selected is the third child. It still
  // belongs to r and must not be deleted here, unlike after a run for the node.
  EXPECT_EQ(outcome.LastSelected, r.GetFirstChild()->GetNextSibling()->GetNextSibling());
}

TEST_F(RoleRunTest, SelectNextAndCountDecideHowManyIterationsRunAndWhichAreKept) {
  struct Row {
    const char* what;
    int count;
    TSountoryValue select, next;
    int ran, selected;
  };
  CounterFactory();
  // "Select" and "Next" stay unconnected and answer with their own value, so every iteration of a
  // row gets the same answer.
  TSountoryOutput* select = Out(*factory, "Select", GHDBoolean);
  TSountoryOutput* next = Out(*factory, "Next", GHDBoolean);
  // An Empty answer counts as yes. "Next" is asked after an iteration, so with false one has still
  // run and is selected. "Select" false does not end the run: all three iterations run and none is
  // kept.
  for (const Row& row : {Row{"count 0", 0, Empty(), Empty(), 0, 0}, Row{"all", 4, Empty(), Empty(), 4, 4},
                         Row{"next 0", 4, Empty(), Bool(false), 1, 1},
                         Row{"select 0", 3, Bool(false), Empty(), 3, 0}}) {
    SCOPED_TRACE(row.what);
    select->SetValue(row.select);
    next->SetValue(row.next);
    // The log goes on from row to row; cleared here, Ran() holds this row's evaluations alone, one
    // per iteration, since "T" is the only test node.
    TestFamilyLog().Clear();
    TSountoryRuntime& r = MakeRuntime();
    r.FindInput("Count")->SetValue(Int(row.count));
    // The outcome of the row before still points to a copy that has been deleted.
    outcome = {};
    error.clear();
    EXPECT_TRUE(engine.RunCounterIterator(CreateRuntimeForNode, r, outcome, 7, 100, 0, error)) << error;
    EXPECT_EQ(static_cast<int>(Ran().size()), row.ran);
    EXPECT_EQ(outcome.SelectedCount, row.selected);
    // Only the iterated runtime stays; the last selected copy is the caller's.
    EXPECT_EQ(Children(r), 0);
    EXPECT_EQ(outcome.LastSelected != nullptr, row.selected > 0);
    // After a run for the node the last selected copy no longer hangs under r, so r does not free
    // it. With nothing selected the pointer is null and the delete does nothing.
    delete outcome.LastSelected;
  }
}

TEST_F(RoleRunTest, AThousandIterationsForTheNodeLeaveNoCopyAndNoHandle) {
  CounterFactory();
  // Gives each iteration a sound, so that a copy left behind would show up as a handle too many.
  TSountoryNodeBuiltin* p = Producer("P", 100);
  Feed(Out(*factory, "Sound", GHDWave), NodeOut(p, "Sound"));
  TSountoryRuntime& r = MakeRuntime();
  r.FindInput("Count")->SetValue(Int(1000));
  // Counted between MakeRuntime and the run, so that a difference can only come from the run.
  const int handles = MainSoundContainer->Count();
  ASSERT_TRUE(engine.RunCounterIterator(CreateRuntimeForNode, r, outcome, 7, 100, 0, error)) << error;
  EXPECT_EQ(Children(r), 0);
  // The last copy may still hold a sound, so it has to go before the handles are counted again.
  delete outcome.LastSelected;
  EXPECT_EQ(MainSoundContainer->Count(), handles);
}

TEST_F(RoleRunTest, AStopEndsTheCounterIteratorWithItsText) {
  CounterFactory();
  TSountoryNodeBuiltin* t = TestNode("S");
  Feed(NIn(t, "Stop"), In(*factory, "Stop"));
  // Connects "S" to an output of the factory, so that the run reaches the node that stops it.
  Feed(Out(*factory, "Stopper"), NOut(t, "W"));
  TSountoryRuntime& r = MakeRuntime();
  r.FindInput("Count")->SetValue(Int(5));
  r.FindInput("Stop")->SetValue(Fac(1));
  // The engine has no host to run a job for it, so the test begins the job by hand around the
  // direct call, and ends and resets it afterwards.
  ASSERT_TRUE(engine.BeginJob());
  EXPECT_FALSE(engine.RunCounterIterator(CreateRuntimeForNode, r, outcome, 7, 100, 0, error));
  EXPECT_EQ(error, "Stopped by user.");
  // The iteration that was stopped does not count as selected, so no copy is left for the caller
  // to delete.
  EXPECT_EQ(outcome.SelectedCount, 0);
  engine.EndJob();
  engine.ResetFinished();
}

TEST_F(RoleRunTest, IteratingSeedsOnlyWithAValueOfEachIteration) {
  struct Row {
    const char* what;
    TSountoryValue each, timer, value;
    int mode;
    bool once, every, ok;
  };
  for (const char* name : {"Each Iteration", "Seed Timer", "Seed Value"}) In(*factory, name);
  // An Empty "Each Iteration" turns seeding off, so that timer and value may even stand together
  // in the first row. Once it has a value, false seeds once and true seeds at every iteration, and
  // the pair is refused. The mode reads 0 for the timer, 1 for the value and 2 for no seeding.
  for (const Row& row : {Row{"no each: both ignored", Empty(), Bool(true), Int(5), 2, false, false, true},
                         Row{"each 0, value", Bool(false), Empty(), Int(5), 1, true, false, true},
                         Row{"each 1, timer", Bool(true), Bool(true), Empty(), 0, false, true, true},
                         Row{"each, both", Bool(true), Bool(true), Int(5), 1, false, false, false}}) {
    SCOPED_TRACE(row.what);
    TSountoryRuntime& r = MakeRuntime();
    r.FindInput("Each Iteration")->SetValue(row.each);
    r.FindInput("Seed Timer")->SetValue(row.timer);
    r.FindInput("Seed Value")->SetValue(row.value);
    TResetDieProps seeds;
    // Both start as true, so that an expected false shows that the call has written it.
    bool once = true, every = true;
    error.clear();
    EXPECT_EQ(TRuntimeEngine::ReadSeedInputsIterating(r, seeds, once, every, error), row.ok);
    // Holds for the refused row as well: the value is already in the mode, 1, when the call fails.
    // The two flags are not looked at after a failure.
    EXPECT_EQ(seeds.GetMode(), row.mode);
    if (!row.ok) {
      EXPECT_EQ(error, "Input \"Seed Value\" cannot be used when \"Seed Timer\" is true.");
      continue;
    }
    EXPECT_EQ(once, row.once);
    EXPECT_EQ(every, row.every);
  }
}

// ---- File Iterator ----

class FileIteratorTest : public RoleRunTest {
 protected:
  FileIteratorTest() {
    // The random seed and the address of the fixture go into the name, so that tests running side
    // by side do not write into, or remove, each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("brumaphon-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    factory->InitRole(sntRoleFileIterator);
    // The inputs of the role's "Read File" group, and the counter.
    const std::pair<const char*, int> inputs[] = {{"Read File", GHDFile},
                                                  {"Wave From File", GHDWave},
                                                  {"Sample Frequency", GHDWaveSampleFrequency},
                                                  {"Bytes Per Sample", GHDWaveBytesPerSample},
                                                  {"Mono Stereo", GHDWaveMonoStereo},
                                                  {"Counter", GHDInteger},
                                                  {"Count", GHDInteger}};
    for (const auto& [name, kind] : inputs) {
      // InitRole may have made an input of this name already; only those still absent are added,
      // so no name comes in twice.
      if (factory->FindInput(name) == nullptr) In(*factory, name, kind);
    }
  }
  ~FileIteratorTest() override { std::filesystem::remove_all(folder); }
  // Writes a ramp at 8000 Hertz into the test's folder and returns its path. The path comes back
  // after a failed write too; the failure is then already noted with the writer's text.
  std::string WriteWave(const std::string& name, std::int32_t samples, std::int16_t bytes) {
    const std::string path = (folder / name).string();
    std::unique_ptr<Sound> sound(Ramp(samples, 8000));
    // The width is set on the sound before it is written: the iteration later reads 1 byte per
    // sample back from the first file.
    sound->BytesPerSample = bytes;
    std::string text;
    EXPECT_TRUE(writeWaveFile(*sound, path, text, true, 0, samples)) << text;
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(FileIteratorTest, EachFileFeedsOneIterationAndAnUnreadableFileEndsTheRunNamingTheFile) {
  // The files differ in length and width, so a value fed from the wrong one would show. The
  // accented letter checks that a path outside plain ASCII arrives unchanged.
  const std::vector<std::string> files = {WriteWave("josé.wav", 50, 1), WriteWave("b.wav", 70, 2)};
  TSountoryRuntime& r = MakeRuntime();
  ASSERT_TRUE(engine.RunFileIterator(CreateRuntimeForIteration, r, files, outcome, 7, 100, 0, error)) << error;
  ASSERT_EQ(Children(r), 2);
  const TSountoryRuntime& first = *r.GetFirstChild();
  EXPECT_EQ(first.FindInput("Read File")->GetValueRef().GetText(), files[0]);
  EXPECT_EQ(InputOf(first, "Bytes Per Sample"), 1.0);
  EXPECT_EQ(InputOf(first, "Sample Frequency"), 8000.0);
  EXPECT_EQ(InputOf(first, "Mono Stereo"), 1.0);
  EXPECT_EQ(first.FindInput("Wave From File")->GetSound()->GetValues(), 50);
  // The second file's iteration: the counter starts at 1, as in the Counter Iterator.
  EXPECT_EQ(InputOf(*first.GetNextSibling(), "Counter"), 2.0);
  // The test sets no "Count"; the iterator itself writes the number of files into the runtime it
  // iterates.
  EXPECT_EQ(InputOf(r, "Count"), 2.0);

  // A corrupt file after a good one: the good one's iteration stands.
  std::string corrupt = (folder / "c.wav").string();
  { std::ofstream(corrupt) << "RIFF not really"; }
  // The reader is asked for its own text first, so that the expected message below follows its
  // wording. The stream that wrote the file was a temporary and has closed it by now.
  std::string readerText;
  Sound* none = nullptr;
  ASSERT_FALSE(readWaveFile(corrupt, none, readerText));
  TSountoryRuntime& again = MakeRuntime();
  // The first outcome points to a copy under the runtime that MakeRuntime has just replaced.
  outcome = {};
  EXPECT_FALSE(engine.RunFileIterator(CreateRuntimeForNode, again, {files[0], corrupt}, outcome, 7, 100, 0, error));
  EXPECT_EQ(error, "Running Convert File Factory failed with file\"" + corrupt + "\":\n" + readerText);
  EXPECT_EQ(outcome.SelectedCount, 1);
  // The run failed at the second file, but the copy of the first was already selected and is the
  // caller's to delete.
  delete outcome.LastSelected;

  // No files: success, "Count" 0.
  TSountoryRuntime& empty = MakeRuntime();
  outcome = {};
  EXPECT_TRUE(engine.RunFileIterator(CreateRuntimeForNode, empty, {}, outcome, 7, 100, 0, error));
  EXPECT_EQ(InputOf(empty, "Count"), 0.0);
}

// ---- Table Iterator ----

TEST_F(RoleRunTest, TableIteratorVisitsTickedRowsFeedsColumnsAndWritesOutputsBack) {
  TUnitTable table("T", "");
  // "Price", an unnamed column, "Counter" (never fed into the counter), "Wave".
  tables::Fill(table, {"Price", "", "Counter", "Wave"},
               {{Fac(2), Int(10), Int(100), Empty()},
                {Fac(4), Int(20), Int(200), Empty()},
                {Fac(6), Int(30), Int(300), Empty()},
                {Fac(8), Int(40), Int(400), Empty()}});
  // Column 3 is "Wave". Of its cells only the first gets a sound, so a sound found later in
  // another row must have been written by the run.
  table.GetTable().GetColumn(3)->SetValueDomType(GHDWave);
  // Rows are indexed from 0 here while "Row Number" counts from 1: without index 1 the run visits
  // the numbers 1, 3 and 4.
  table.GetTable().GetRow(1)->Selected = false;
  table.GetTable().GetRow(0)->GetCell(3)->AttachSound(new TSountorySound(Ramp(7)));
  // The iterator finds its table by name: the frame lists the table, and the factory asks for "T".
  frame.tables.push_back(&table);
  factory->InitRole(sntRoleTableIterator);
  factory->SetTableName("T");
  for (const char* name : {"Count", "Counter", "Row Number", "Count Iterations Run"}) {
    if (factory->FindInput(name) == nullptr) In(*factory, name, GHDInteger);
  }
  In(*factory, "Price");
  // A column without a name is matched by its place, counted from 1, so the second one feeds
  // "Column 2".
  In(*factory, "Column 2", GHDInteger);
  In(*factory, "Wave", GHDWave);
  // "Price" := Price + Row Number (a sum of the node); "Wave" := a new 10-sample sound.
  TSountoryNodeBuiltin* t = TestNode("T");
  Feed(NIn(t, "P"), factory->FindInput("Price"));
  Feed(NIn(t, "R", GHDInteger), factory->FindInput("Row Number"));
  NOut(t, "V");
  NOut(t, "S", GHDWave);
  // Sharing its name with a column and with an input, this output does two things: it is written
  // back into the row and handed on to the next iteration.
  Feed(Out(*factory, "Price"), NodeOut(t, "V"));
  Feed(Out(*factory, "Wave", GHDWave), NodeOut(t, "S"));
  std::string message;
  ASSERT_TRUE(factory->Validate(frame.NextPassStamp(), message)) << message;

  TSountoryRuntime& r = MakeRuntime();
  ASSERT_TRUE(engine.RunTableIterator(CreateRuntimeForIteration, r, outcome, 0, 100, 0, error)) << error;
  EXPECT_EQ(InputOf(r, "Count"), 3.0);
  std::vector<double> rows, counters, unnamed;
  for (TSountoryRuntime* c = r.GetFirstChild(); c != nullptr; c = c->GetNextSibling()) {
    rows.push_back(InputOf(*c, "Row Number"));
    counters.push_back(InputOf(*c, "Counter"));
    unnamed.push_back(InputOf(*c, "Column 2"));
  }
  EXPECT_EQ(rows, (std::vector<double>{1, 3, 4}));
  // The counter has no gap for the unticked row, unlike "Row Number". The column "Counter" holds
  // 100, 300 and 400 in these rows, and none of that reaches the input.
  EXPECT_EQ(counters, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(unnamed, (std::vector<double>{10, 30, 40}));
  // The first row's sound went in as a handle on the cell's sound.
  EXPECT_EQ(r.GetFirstChild()->FindInput("Wave")->GetSound()->GetValues(), 7);
  // Written back even with the filter off; the unticked row untouched.
  const TTable& tt = table.GetTable();
  // 2 of the row plus its number 1.
  EXPECT_EQ(tt.GetRow(0)->GetCellValue(0).Number(), 3.0);
  EXPECT_EQ(tt.GetRow(1)->GetCellValue(0).Number(), 4.0);
  // The handed-on "Price" (3) wins over the row's own: 3 + 3, then 6 + 4.
  EXPECT_EQ(tt.GetRow(2)->GetCellValue(0).Number(), 6.0);
  EXPECT_EQ(tt.GetRow(3)->GetCellValue(0).Number(), 10.0);
  EXPECT_EQ(tt.GetRow(3)->GetCellValue(2).Number(), 400.0);
  // Written cells are a change of the table, to be saved.
  EXPECT_TRUE(table.IsModified());
  // Checked with an ASSERT because the pointer is followed on the next lines. The cell was empty
  // before, so the sound is the output's.
  ASSERT_NE(tt.GetRow(3)->GetCellSound(3), nullptr);
  EXPECT_EQ(tt.GetRow(3)->GetCellSound(3)->GetValues(), 10);
  // A private copy: not the runtime's sound.
  EXPECT_NE(tt.GetRow(3)->GetCellSound(3)->GetContentSound(),
            r.GetFirstChild()->GetNextSibling()->GetNextSibling()->FindOutput("Wave")->GetSound().GetSound());
  // The written values survive a save and a read back.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("brumaphon-iterated-" + std::to_string(::getpid()) + ".bqt")).string();
  // The file name carries the process id, so that test processes running side by side do not share
  // it.
  ASSERT_TRUE(table.SaveToFile(path));
  TUnitTable back("T", path);
  std::string readError;
  ASSERT_TRUE(back.LoadFromFile(readError)) << readError;
  std::filesystem::remove(path);
  ASSERT_EQ(back.GetTable().RowCount(), 4);
  EXPECT_EQ(tables::RowText(*back.GetTable().GetRow(0)).substr(0, 10), tables::RowText(*tt.GetRow(0)).substr(0, 10));
  EXPECT_EQ(back.GetTable().GetRow(2)->GetCellValue(0).Number(), 6.0);
  // The tick is part of what is saved: the unticked row comes back unticked.
  EXPECT_FALSE(back.GetTable().GetRow(1)->Selected);
  factory->SetRuntime(nullptr);
  // The frame lives as long as the fixture, but the table ends with this function. The runtime
  // that iterated it is dropped first, then the frame's pointer, before it dangles.
  frame.tables.clear();
}

// ---- Wave Formula ----

class WaveFormulaTest : public RoleRunTest {
 protected:
  WaveFormulaTest() {
    // Makes the role's own inputs and output, which the lines below and Formula look up by name.
    factory->InitRole(sntRoleFormulaWave);
    // Wave Value = Factor Position + Time Position.
    TSountoryNodeBuiltin* t = TestNode("T");
    Feed(NIn(t, "F"), factory->FindInput("Factor Position"));
    Feed(NIn(t, "P", GHDTime), factory->FindInput("Time Position"));
    NOut(t, "V", GHDWaveValue);
    Feed(factory->FindOutput("Wave Value"), NodeOut(t, "V"));
  }
  // Makes a new runtime at each call and fills in its length, steps and format. The next call
  // replaces that runtime, so a reference from an earlier one must not be used after it.
  TSountoryRuntime& Formula(TSountoryValue time, TSountoryValue count, int steps, int freq) {
    TSountoryRuntime& r = MakeRuntime();
    r.FindInput("Time Length")->SetValue(time);
    r.FindInput("Wave Count Length")->SetValue(count);
    r.FindInput("Steps")->SetValue(Int(steps));
    r.FindInput("Sample Frequency")->SetValue(Num(freq, GHDWaveSampleFrequency));
    r.FindInput("Bytes per Sample")->SetValue(Num(2, GHDWaveBytesPerSample));
    return r;
  }
};

TEST_F(WaveFormulaTest, StepsAreJoinedByStraightLinesAndTheLastSampleTakesTheLastValue) {
  // 1000 samples at 1 Hz (the count wins over the time): the value at step
  // i is h + h x 1000 s.
  TSountoryRuntime& r = Formula(Time(5), Num(1000, GHDWaveCount), 10, 1);
  Sound* sound = nullptr;
  ASSERT_TRUE(engine.RunWaveFormula(CreateRuntimeForNode, r, 7, 100, 0, error, sound)) << error;
  std::unique_ptr<Sound> owned(sound);
  ASSERT_EQ(sound->GetValues(), 1000);
  // Step i lies at sample trunc(i / 10 x 999): 99 for step 1 and 199 for step 2. The values there
  // are 0.1 + 100 = 100.1, stored as 100, and 0.2 + 200 = 200.2, stored as 200. The last is 1 +
  // 1000 = 1001. The cast relies on the formula's sound being mono.
  const std::int16_t* data = static_cast<MonoSound*>(sound)->GetWave()->data;
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[99], 100);   // step 1 at trunc(0.1 x 999)
  EXPECT_EQ(data[199], 200);  // step 2
  EXPECT_EQ(data[999], 1001); // the last value
  // Sample 50 lies about halfway between the steps at 0 and 99, so the straight line puts it
  // between their values.
  EXPECT_GT(data[50], 0);
  EXPECT_LT(data[50], 100);
  // Ten steps have eleven ends, 0 to 10, and the formula is evaluated once at each.
  EXPECT_EQ(Ran().size(), 11u);
  EXPECT_EQ(Children(r), 0);

  // One step: one value at the middle, everywhere.
  TSountoryRuntime& one = Formula(Empty(), Num(10, GHDWaveCount), 1, 10);
  ASSERT_TRUE(engine.RunWaveFormula(CreateRuntimeForIteration, one, 7, 100, 0, error, sound)) << error;
  // Frees the first sound, so the data pointer taken from it above is dead from here on.
  owned.reset(sound);
  // Ten samples at 10 Hertz last 1 s; at the middle the factor is 0.5 and the time 0.5 s.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<MonoSound*>(sound)->GetWave()->data[i], 1) << i;  // 0.5 + 0.5
  // The single evaluation leaves its copy under the runtime in this mode, whereas the run for the
  // node above left none.
  EXPECT_EQ(Children(one), 1);
}

TEST_F(WaveFormulaTest, InputsThatGiveNoWaveFailAtOnce) {
  struct Row {
    const char* what;
    TSountoryValue time, count;
    int steps, freq;
    std::string error;
  };
  // Each row spoils one thing and leaves the rest usable, so the message can only be about that.
  // In "too short" 0.0001 s at 1000 Hertz comes to 0.1 sample, less than the one that is needed.
  for (const Row& row :
       {Row{"steps 0", Empty(), Num(10, GHDWaveCount), 0, 1000, "Input \"Steps\" must be 1 or more."},
        Row{"no length", Empty(), Empty(), 4, 1000,
            "Wave Formula has no samples: \"Time Length\" or \"Wave Count Length\" must give at least 1."},
        Row{"too short", Time(0.0001), Empty(), 4, 1000,
            "Wave Formula has no samples: \"Time Length\" or \"Wave Count Length\" must give at least 1."},
        Row{"frequency 0", Time(1), Empty(), 4, 0, "Input \"Sample Frequency\" must be more than 0."}}) {
    SCOPED_TRACE(row.what);
    TestFamilyLog().Clear();
    Sound* sound = nullptr;
    error.clear();
    EXPECT_FALSE(engine.RunWaveFormula(CreateRuntimeForNode, Formula(row.time, row.count, row.steps, row.freq), 7,
                                       100, 0, error, sound));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(sound, nullptr);
    // The inputs are judged before the first step: no node has run, and there is no sound for the
    // caller to free.
    EXPECT_TRUE(Ran().empty());
  }
}

// A Wave Formula whose value is a Random Value of 0 .. 10000, with "Seed
// Value" 7: nine samples from four steps, at samples 0, 2, 4, 6 and 8. By hand
// from the generator (state := 7, each step state x 22695477 + 1 modulo 2^32;
// the seed's own draw, then one draw of the node per step, floor(u x 10001)):
// reseeded at every step each step draws the same 4822; seeded once the steps
// draw on: 4822, 6611, 1110, 6452, 1930. One step is reseeded as well.
TEST_F(RoleRunTest, AWaveFormulaReseedsAtEveryStepWhenEachIterationIsSet) {
  struct Row {
    const char* what;
    bool each;
    int steps;
    std::vector<int> samples;
  };
  factory->InitRole(sntRoleFormulaWave);
  const std::pair<const char*, int> seedInputs[] = {
      {"Seed Timer", GHDBoolean}, {"Seed Value", GHDInteger}, {"Each Iteration", GHDBoolean}};
  for (const auto& [name, kind] : seedInputs) {
    if (factory->FindInput(name) == nullptr) In(*factory, name, kind);
  }
  TSountoryNodeBuiltin* random = ActionNode("R", builtinRandomValue);
  NodeIn(random, "Range Begin")->SetValue(Int(0));
  // The range ends at 10000, so that each drawn value fits a 16-bit sample unchanged.
  NodeIn(random, "Range End")->SetValue(Int(10000));
  // Without the logarithmic spread a draw is floor(u x 10001), the form the numbers above were
  // worked out with; 10001 because both ends of the range can come up.
  NodeIn(random, "Logaritmic")->SetValue(Bool(false));
  TSountoryNodeBuiltin* t = TestNode("T");
  Feed(NIn(t, "N", GHDInteger), NodeOut(random, "Expression"));
  NOut(t, "V", GHDWaveValue);
  Feed(factory->FindOutput("Wave Value"), NodeOut(t, "V"));
  // Both ways of making copies must give the same numbers: a copy per iteration may neither use up
  // a draw nor start the sequence anew.
  for (const std::uint8_t mode : {CreateRuntimeForNode, CreateRuntimeForIteration}) {
    // Four steps over nine samples fall on trunc(i / 4 x 8), that is 0, 2, 4, 6 and 8. Only these
    // are compared below, so the lines drawn between steps play no part. With one step the single
    // value fills the whole sound.
    for (const Row& row : {Row{"each iteration", true, 4, {4822, 4822, 4822, 4822, 4822}},
                           Row{"once", false, 4, {4822, 6611, 1110, 6452, 1930}},
                           Row{"one step, each iteration", true, 1, {4822, 4822, 4822, 4822, 4822}}}) {
      SCOPED_TRACE(std::string(row.what) + (mode == CreateRuntimeForNode ? ", per node" : ", per iteration"));
      TSountoryRuntime& r = MakeRuntime();
      r.FindInput("Wave Count Length")->SetValue(Num(9, GHDWaveCount));
      r.FindInput("Steps")->SetValue(Int(row.steps));
      r.FindInput("Sample Frequency")->SetValue(Num(1000, GHDWaveSampleFrequency));
      r.FindInput("Bytes per Sample")->SetValue(Num(2, GHDWaveBytesPerSample));
      r.FindInput("Seed Value")->SetValue(Int(7));
      r.FindInput("Each Iteration")->SetValue(Bool(row.each));
      // The program's sequence stands elsewhere before each run.
      rtl::srand(12345);
      Sound* sound = nullptr;
      error.clear();
      ASSERT_TRUE(engine.RunWaveFormula(mode, r, 7, 100, 0, error, sound)) << error;
      std::unique_ptr<Sound> owned(sound);
      ASSERT_EQ(sound->GetValues(), 9);
      const std::int16_t* data = static_cast<MonoSound*>(sound)->GetWave()->data;
      EXPECT_EQ((std::vector<int>{data[0], data[2], data[4], data[6], data[8]}), row.samples);
    }
  }
}

// ---- Starters and the job ----

class Picker : public TFileIteratePicker {
 public:
  // Installs itself as the picker and keeps the one before it, which the destructor puts back.
  // Pickers must therefore end in the reverse order of their making.
  Picker() : previous(SetFileIteratePicker(this)) {}
  ~Picker() override { SetFileIteratePicker(previous); }
  // Notes what it was asked before it looks at the answer, so a cancelled pick is recorded too. On
  // a cancel it returns false and leaves the result untouched.
  bool PickFiles(const std::string& c, int m, bool o, bool d, TFileIteratePick& out) override {
    caption = c;
    mode = m;
    boxes = o && d;
    if (!answer) return false;
    out = pick;
    return true;
  }
  TFileIteratePicker* previous;
  bool answer = true;
  TFileIteratePick pick;
  std::string caption;
  // Starts at -1, so that a test can tell a call with mode 0 from no call at all.
  int mode = -1;
  bool boxes = false;
};

TEST_F(RoleRunTest, StartersPickTheRoleAndACancelStartsNoJob) {
  struct Row {
    const char* what;
    sntRoleKind own;
    int starter;  // 0 Direct, 1 Action, 2 Iteration
    bool cancelFiles;
    bool started;
    int role;
    bool countAsked;
  };
  FakeJobHost host;
  TRuntimeEngine jobs(&host);
  jobs.Hooks.ExecFactoryJob = [](TRuntimeEngine&) {};  // the run itself is tested above
  Picker picker;
  picker.pick.Paths = {"a.wav", "b.wav"};
  // Only this box is ticked, so the two inputs checked below must differ, 1 and 0; swapped boxes
  // would show.
  picker.pick.OverwriteFiles = true;
  // Three rows start the same kind of iterator factory in three ways: Direct and Action set the
  // job's role themselves, while Iteration takes it from the factory, giving 7 for the counter and
  // 8 for files. The role in the cancelled row is not checked, as no job starts.
  for (const Row& row : {Row{"direct", sntRoleCounterIterator, 0, false, true, sntRoleFree, true},
                         Row{"action on an iterator", sntRoleCounterIterator, 1, false, true, sntRoleActions, true},
                         Row{"iteration of a counter", sntRoleCounterIterator, 2, false, true, 7, true},
                         Row{"iteration of files", sntRoleFileIterator, 2, false, true, 8, false},
                         Row{"files cancelled", sntRoleFileIterator, 2, true, false, 0, false}}) {
    SCOPED_TRACE(row.what);
    // A new factory for each row, so that neither the role nor a runtime of the row before can
    // pass for this row's.
    factory = std::make_unique<TUnitSountory>("F", "");
    factory->FactoriesWindow = &tabs;
    factory->InitRole(row.own);
    for (const char* name : {"Overwrite Files", "Create Directories"}) {
      if (row.own == sntRoleFileIterator && factory->FindInput(name) == nullptr) In(*factory, name, GHDBoolean);
    }
    picker.answer = !row.cancelFiles;
    const bool started = row.starter == 0   ? jobs.RunDirect(factory.get(), 10, 7)
                         : row.starter == 1 ? jobs.RunAction(factory.get(), 10, 7)
                                            : jobs.RunIteration(factory.get(), 10, 7);
    EXPECT_EQ(started, row.started);
    // The new runtime is the factory's whether the job started or not.
    ASSERT_NE(factory->GetRuntime(), nullptr);
    // After a cancelled pick there is no job to serve, and the fields of FactoryJob would be those
    // of an earlier row.
    if (!started) continue;
    // The job needs the host to be served from this thread until it ends; only then are its
    // results looked at.
    host.ServeUntil([&] { return !jobs.JobPending(); });
    EXPECT_EQ(jobs.FactoryJob.Role, row.role);
    EXPECT_EQ(jobs.FactoryJob.MaxDepth, 10);
    if (row.own == sntRoleFileIterator) {
      EXPECT_EQ(picker.caption, "Run Factory File Iterator");
      EXPECT_EQ(picker.mode, 0);
      EXPECT_TRUE(picker.boxes);
      // The pick goes two ways: the paths stay with the engine, while the boxes become values of
      // the runtime inputs with the same names.
      EXPECT_EQ(jobs.GetFilesToIterate(), picker.pick.Paths);
      auto* r = static_cast<TSountoryRuntime*>(factory->GetRuntime());
      EXPECT_EQ(r->FindInput("Overwrite Files")->GetValueRef().Number(), 1.0);
      EXPECT_EQ(r->FindInput("Create Directories")->GetValueRef().Number(), 0.0);
    }
    // Clears the ended job away before the next row starts one.
    jobs.ResetFinished();
  }
}

TEST_F(RoleRunTest, ChangeWaveWindowGivesTheSelectionAsWavePositions) {
  struct Row {
    const char* what;
    int begin, end;  // the selection; -1: none (a cursor at 0, the command takes the whole wave)
    double selectBegin, selectEnd, replaceBegin, replaceEnd;
  };
  FakeJobHost host;
  TRuntimeEngine jobs(&host);
  jobs.Hooks.ExecFactoryJob = [](TRuntimeEngine&) {};  // only the start is looked at
  factory->InitRole(sntRoleChangeWW);
  if (factory->FindInput("Wave") == nullptr) In(*factory, "Wave", GHDWave);
  for (const char* name : {"Select Begin", "Select End", "Replace Begin", "Replace End"}) {
    if (factory->FindInput(name) == nullptr) In(*factory, name, GHDWavePos);
  }
  // Without a selection the Select pair spans the whole wave, 0 to 100, but the Replace pair is
  // the empty stretch at the cursor, 0 to 0. With a selection both pairs are its ends, 10 and 40.
  for (const Row& row : {Row{"none", -1, -1, 0, 100, 0, 0}, Row{"selection", 10, 40, 10, 40, 10, 40}}) {
    SCOPED_TRACE(row.what);
    TUnitWave* wave = OpenWave("W", Ramp(100));
    if (row.begin >= 0) wave->SetSelection(row.begin, row.end);
    ASSERT_TRUE(jobs.RunChangeWaveWindow(factory.get(), 10, wave, error)) << error;
    host.ServeUntil([&] { return !jobs.JobPending(); });
    EXPECT_EQ(jobs.FactoryJob.Role, sntRoleChangeWW);
    EXPECT_EQ(jobs.FactoryJob.WaveDocument, wave);
    auto* r = static_cast<TSountoryRuntime*>(factory->GetRuntime());
    const std::pair<const char*, double> positions[] = {{"Select Begin", row.selectBegin},
                                                        {"Select End", row.selectEnd},
                                                        {"Replace Begin", row.replaceBegin},
                                                        {"Replace End", row.replaceEnd}};
    for (const auto& [name, value] : positions) {
      const TSountoryRuntimeInput* input = r->FindInput(name);
      if (input == nullptr) continue;
      EXPECT_EQ(input->GetValueRef().Number(), value) << name;
      // The inputs are declared as wave positions, which can also be times or factors; the window
      // gives them as counts of samples.
      EXPECT_EQ(input->GetValueRef().GetValueKind(), GHDWaveCount) << name;
    }
    // The runtime works on a handle to the window's sound, not on a copy of its samples.
    EXPECT_EQ(r->FindInput("Wave")->GetSound()->GetContentSound(), wave->GetSound());
    jobs.ResetFinished();
    // Takes the window down in order: first the runtime with its handle on the sound, then the
    // frame's list, then the windows themselves, so that nothing is left pointing to a closed one.
    factory->SetRuntime(nullptr);
    frame.waves.clear();
    waves.clear();
  }
  // A factory whose inputs do not suit the role fails its check with the text.
  factory = std::make_unique<TUnitSountory>("F", "");
  factory->FactoriesWindow = &tabs;
  factory->InitRole(sntRoleChangeWW);
  // A text where the role wants a wave position; the failure has to name this input.
  In(*factory, "Select Begin", GHDString);
  TUnitWave* wave = OpenWave("W", Ramp(10));
  EXPECT_FALSE(jobs.RunChangeWaveWindow(factory.get(), 10, wave, error));
  EXPECT_NE(error.find("Select Begin"), std::string::npos) << error;
  // The check comes before the start, so a factory that fails it leaves no job behind to serve.
  EXPECT_FALSE(jobs.JobPending());
}

TEST_F(RoleRunTest, StopRunEndsALongCounterIteratorOnTheWorkerWithItsBox) {
  FakeJobHost host;
  TRuntimeEngine jobs(&host);
  factory->InitRole(sntRoleCounterIterator);
  for (const char* name : {"Count", "Counter"}) {
    if (factory->FindInput(name) == nullptr) In(*factory, name, GHDInteger);
  }
  TSountoryNodeBuiltin* t = TestNode("T");
  Feed(NIn(t, "C", GHDInteger), factory->FindInput("Counter"));
  // Connects "T" to an output so that each iteration evaluates it; the growing log is how the test
  // sees that the worker is under way.
  Feed(Out(*factory, "V"), NOut(t, "V"));
  // The user gives a count far too long to wait for.
  struct Dialog : TRuntimeValuesDialog {
    // Answers in the user's place: it fills in "Count" on the new runtime and returns true to let
    // the run go on.
    bool AskValues(TSountoryRuntime& r, const std::vector<TSountoryRuntimeInput*>&, TFileUnit*) override {
      r.FindInput("Count")->SetValue(Int(100000000));
      return true;
    }
  } dialog;
  TRuntimeValuesDialog* previous = SetRuntimeValuesDialog(&dialog);
  ASSERT_TRUE(jobs.RunIteration(factory.get(), 10, 7));
  // The dialog is asked while RunIteration is still running, so the one before can come back at
  // once, although the job goes on.
  SetRuntimeValuesDialog(previous);
  // Let it iterate a while, then Stop Run.
  while (Ran().size() < 20) host.Drain();
  // By now at least 20 evaluations have been logged, so the stop meets an iterator in the middle
  // of its run, with nearly all of its 100000000 iterations to go.
  jobs.StopRun("Stopped by User.");
  // Cleared before the host is served to the end, so that the one message counted below is the box
  // of the ended job.
  sink.clear();
  host.ServeUntil([&] { return !jobs.JobPending(); });
  EXPECT_FALSE(jobs.GetResult());
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Run Error");
  // The box shows the run's own text, with a small "u", not the one handed to StopRun.
  EXPECT_EQ(sink.messages()[0].text, "Stopped by user.");
  jobs.ResetFinished();
}

}  // namespace
