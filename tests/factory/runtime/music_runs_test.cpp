// The factories the music side runs: Note Players and Music Processors, on
// the worker of a music job (one runtime per factory, a copy per
// processing) and outside one, with the texts of their failures.
#include <gtest/gtest.h>

#include <thread>

#include "factory/runtime/ActionCreateSound.h"
#include "tests/factory/runtime/engine_fixture.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/jobs/fake_job_host.h"

namespace {

// A stave's sound as a Music Processor sees it.
class FakePart : public TMusicProcessorPart {
 public:
  ~FakePart() { delete handle; }
  TSountorySound* GetSound() const override { return handle; }
  void SetSound(TSountorySound* h) override {
    delete handle;
    handle = h;
  }
  void ShiftStart(double s) override { shifts.push_back(s); }
  TSountorySound* handle = nullptr;
  std::vector<double> shifts;
};

class MusicRunTest : public RuntimeTest {
 protected:
  MusicRunTest() {
    notes.InitRole(sntRoleNotePlayer);
    // "Wave": a sound of "Samples" samples; "Samples" := the frequency.
    TSountoryNodeBuiltin* p = Node(notes, "P", {20, 20, 120, 80}, builtinTest);
    Feed(NIn(p, "Samples", GHDFrequency), notes.FindInput("Frequency"));
    NOut(p, "Sound", GHDWave);
    Feed(notes.FindOutput("Wave"), p->FindOutput("Sound"));
    processor.InitRole(sntRoleMusicProcessor);
    TSountoryNodeBuiltin* q = Node(processor, "Q", {20, 20, 120, 80}, builtinTest);
    Feed(NIn(q, "In", GHDWave), processor.FindInput("Wave"));
    NOut(q, "Sound", GHDWave);
    Feed(processor.FindOutput("Wave"), q->FindOutput("Sound"));
    frame.factories = {&notes, &processor};
  }
  ~MusicRunTest() override { frame.factories.clear(); }

  TUnitSountory notes{"Notes", ""};
  TUnitSountory processor{"Proc", ""};
};

TEST_F(MusicRunTest, AMusicJobKeepsOneRuntimePerFactoryAndACopyPerProcessing) {
  FakeJobHost host;
  TRuntimeEngine engine(&host);
  auto owned = std::make_unique<TActionCreateSound>(nullptr);
  TActionCreateSound& job = *owned;  // the engine's from the start on
  EXPECT_EQ(job.GetResultKind(), 255);
  EXPECT_TRUE(job.ProcessStave && job.ProcessNoteGroup);
  std::vector<std::int32_t> lengths;
  std::vector<double> shifts;
  FakePart part;
  engine.Hooks.GenerateSound = [&](TActionCreateSound*, std::string& error) {
    for (double period : {0.01, 0.02}) {
      TNoteFactoryValues values;
      values.Period = period;  // "Frequency" 100 and 50: the sound's samples
      Sound* sound = nullptr;
      double shift = -1.0;
      if (!engine.RunNotePlayer(10, &notes, values, sound, shift, error)) return false;
      lengths.push_back(sound->GetValues());
      shifts.push_back(shift);
    }
    for (int stave = 0; stave < 3; ++stave) {
      part.SetSound(new TSountorySound(Ramp(5)));
      if (!engine.RunMusicProcessor(&processor, 10, part, error)) return false;
    }
    return true;
  };
  ASSERT_TRUE(engine.RunActionCreateSound(std::move(owned), 10));
  host.ServeUntil([&] { return !engine.JobPending(); });
  ASSERT_TRUE(engine.GetResult()) << engine.GetMessage();
  EXPECT_EQ(lengths, (std::vector<std::int32_t>{100, 50}));
  EXPECT_EQ(shifts, (std::vector<double>{0.0, 0.0}));  // no "Horizontal Shift" value
  EXPECT_EQ(job.RuntimeCount(), 2u);
  TSountoryRuntime* shared = job.GetRuntime(&processor, runtimeImageMusicProcessor);
  int copies = 0;
  for (TSountoryRuntime* c = shared->GetFirstChild(); c != nullptr; c = c->GetNextSibling()) ++copies;
  EXPECT_EQ(copies, 3);
  ASSERT_NE(part.GetSound(), nullptr);
  EXPECT_EQ(part.GetSound()->GetValues(), 10);  // the processor's sound
  EXPECT_EQ(part.shifts, (std::vector<double>{0.0, 0.0, 0.0}));
  // The job is kept after its end, but a note played outside it runs in the
  // factory's own runtime, not in the ended job's.
  EXPECT_EQ(engine.GetMusicJob(), &job);
  Sound* sound = nullptr;
  double shift = 0.0;
  TNoteFactoryValues values;
  values.Period = 0.01;
  ASSERT_TRUE(engine.RunNotePlayer(10, &notes, values, sound, shift, error)) << error;
  EXPECT_NE(notes.GetRuntime(), nullptr);
  EXPECT_NE(static_cast<TSountoryRuntime*>(notes.GetRuntime()), job.GetRuntime(&notes, runtimeImageNotePlayer));
  EXPECT_EQ(job.RuntimeCount(), 2u);
  // A closing factory leaves the job; Reset Runtime frees the rest, the job with them.
  engine.ResetFinished();
  engine.ForgetFactory(&notes);
  EXPECT_EQ(job.RuntimeCount(), 1u);
  engine.DestroyRuntime({&notes, &processor});
  EXPECT_EQ(engine.GetMusicJob(), nullptr);
  EXPECT_EQ(notes.GetRuntime(), nullptr);
}

// The factories window as a factory sees it, noting every call that does
// not come on the main thread.
struct MainThreadTabs : FakeFactoryTabs {
  void ForgetRuntime(TSountoryRuntimeBase* runtime) override {
    Note("ForgetRuntime");
    FakeFactoryTabs::ForgetRuntime(runtime);
  }
  void RedrawRuntimeNode(TSountoryRuntimeNode* node) override {
    Note("RedrawRuntimeNode");
    FakeFactoryTabs::RedrawRuntimeNode(node);
  }
  void RepaintRuntimeView() override {
    Note("RepaintRuntimeView");
    FakeFactoryTabs::RepaintRuntimeView();
  }
  void Note(const std::string& call) {
    if (std::this_thread::get_id() != mainThread) offMainThread.push_back(call);
  }
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> offMainThread;
};

TEST_F(MusicRunTest, ANotePreviewThroughFactoriesReplacesTheirRuntimesOnTheMainThread) {
  FakeJobHost host;
  Log log;
  FakeFactoriesWindow window(log, host);
  TRuntimeEngine engine(&host);
  engine.SetFactoriesWindow(&window);
  MainThreadTabs tabs;
  notes.FactoriesWindow = &tabs;
  processor.FactoriesWindow = &tabs;
  window.shownRuntime = nullptr;
  // Run directly first: both factories keep a runtime, which the window shows.
  TNoteFactoryValues values;
  values.Period = 0.01;
  Sound* sound = nullptr;
  double shift = 0.0;
  ASSERT_TRUE(engine.RunNotePlayer(10, &notes, values, sound, shift, error)) << error;
  FakePart part;
  part.SetSound(new TSountorySound(Ramp(5)));
  ASSERT_TRUE(engine.RunMusicProcessor(&processor, 10, part, error)) << error;
  TSountoryRuntimeBase* directNotes = notes.GetRuntime();
  TSountoryRuntimeBase* directProcessor = processor.GetRuntime();
  window.shownRuntime = static_cast<TSountoryRuntime*>(directNotes);

  // A note entered in a music window sounds through the factory player: job
  // kind 2 runs the Note Player (and a Music Processor) on its worker.
  std::vector<std::int32_t> lengths;
  bool onWorker = false;
  engine.Hooks.RenderSymbolSound = [&](TStaveSymbol*) -> TSountorySound* {
    onWorker = std::this_thread::get_id() != host.mainThread;
    std::string failure;
    for (double period : {0.02, 0.04}) {
      TNoteFactoryValues note;
      note.Period = period;
      Sound* made = nullptr;
      double moved = 0.0;
      if (!engine.RunNotePlayer(10, &notes, note, made, moved, failure)) return nullptr;
      lengths.push_back(made->GetValues());
    }
    if (!engine.RunMusicProcessor(&processor, 10, part, failure)) lengths.push_back(-1);
    return nullptr;
  };
  ASSERT_TRUE(engine.RunSymbolSound(FakeSymbol(), true));
  host.ServeUntil([&] { return !engine.JobPending(); });
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(lengths, (std::vector<std::int32_t>{50, 25}));
  // The window forgot the runtime it showed and the one made by the first
  // note, each on the main thread; the factory keeps the last note's.
  ASSERT_EQ(tabs.forgotten.size(), 3u);
  EXPECT_EQ(tabs.forgotten[0], directNotes);
  EXPECT_EQ(tabs.forgotten[2], directProcessor);
  EXPECT_NE(notes.GetRuntime(), tabs.forgotten[1]);
  EXPECT_EQ(tabs.offMainThread, std::vector<std::string>{});
  EXPECT_FALSE(window.offMainThread);
  EXPECT_EQ(static_cast<TSountoryRuntime*>(notes.GetRuntime())->FindInput("Frequency")->GetValueRef().Number(), 25.0);
  engine.ResetFinished();
  engine.DestroyRuntime({&notes, &processor});
  notes.FactoriesWindow = nullptr;
  processor.FactoriesWindow = nullptr;
}

TEST_F(MusicRunTest, FailuresNameTheFactory) {
  TRuntimeEngine engine;
  Sound* sound = nullptr;
  double shift = 0.0;
  TNoteFactoryValues values;
  values.Period = 0.01;
  // Outside a music job the factory keeps the runtime.
  ASSERT_TRUE(engine.RunNotePlayer(10, &notes, values, sound, shift, error)) << error;
  EXPECT_EQ(static_cast<TSountoryRuntime*>(notes.GetRuntime())->FindInput("Frequency")->GetValueRef().Number(), 100.0);

  // A factory that is no Note Player fails the template check.
  TUnitSountory free("Free", "");
  frame.factories.push_back(&free);
  EXPECT_FALSE(engine.RunNotePlayer(10, &free, values, sound, shift, error));
  EXPECT_EQ(error.rfind("Cannot run Factory \"Free\" :\nValidation failed: ", 0), 0u) << error;

  // The evaluation's failure.
  TSountoryNodeBuiltin* p = notes.FindNode("P") != nullptr ? static_cast<TSountoryNodeBuiltin*>(notes.FindNode("P"))
                                                           : nullptr;
  ASSERT_NE(p, nullptr);
  NIn(p, "Fail")->SetValue(Fac(1));
  EXPECT_FALSE(engine.RunNotePlayer(10, &notes, values, sound, shift, error));
  EXPECT_EQ(error.rfind("in Factory \"Notes\": ", 0), 0u) << error;
  notes.SetRuntime(nullptr);
  processor.SetRuntime(nullptr);
}

}  // namespace
