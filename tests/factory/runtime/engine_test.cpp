// The job engine on a fake thread host: states, the start and end of jobs,
// end callbacks, exceptions, refused starts and the kinds of workers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/SoundContainer.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"
#include "tests/factory/runtime/engine_fixture.h"
#include "tests/support/wave_memory.h"

namespace {

const char stopText[] = "Stopped by User.";

// Each row brings the engine from idle to `before`, applies one event, compares state and message,
// and then returns the engine to idle for the next row. The rows share one engine, so a row that
// left a job behind would spoil those after it.
TEST_F(EngineTest, StatesFollowTheEvents) {
  enum Event { stopRun, resetFinished, start, end };
  struct Case {
    RuntimeEngineState before;
    Event event;
    RuntimeEngineState after;
    const char* message;
  } cases[] = {
      {engineIdle, stopRun, engineIdle, stopText},  // only the message changes
      {engineFinished, stopRun, engineFinished, stopText},
      {engineRunning, stopRun, engineStopRequested, stopText},
      {engineStopRequested, stopRun, engineStopRequested, stopText},  // the second text replaces the first
      {engineIdle, resetFinished, engineIdle, "old"},
      {engineRunning, resetFinished, engineRunning, "old"},
      {engineStopRequested, resetFinished, engineStopRequested, "old"},
      {engineFinished, resetFinished, engineIdle, "old"},
      {engineIdle, start, engineRunning, "old"},  // a start keeps the message
      {engineFinished, start, engineRunning, "old"},
      {engineRunning, end, engineFinished, "old"},
      {engineStopRequested, end, engineFinished, "old"},  // a stop is never withdrawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " event " + std::to_string(c.event));
    // The finished state is reached by running a whole job; without `work` the worker ends by
    // itself.
    if (c.before == engineFinished) {
      document.work = nullptr;
      ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
      RunToEnd();
    }
    if (c.before == engineRunning || c.before == engineStopRequested) StartBlockingJob(document);
    // The stop lets the worker's loop end, but the state stays at stop requested until RunToEnd
    // serves the end callback, so the row can still be checked in that state.
    if (c.before == engineStopRequested) engine.StopRun("first");
    // Set after the preparation, so that "first" is gone and an "old" found later proves that the
    // event itself left the message alone.
    engine.SetMessage("old");
    ASSERT_EQ(engine.GetState(), c.before);

    switch (c.event) {
      case stopRun: engine.StopRun(stopText); break;
      case resetFinished: engine.ResetFinished(); break;
      case start: StartBlockingJob(document); break;
      case end:
        // A running job needs the release to leave its loop; one asked to stop leaves it anyway.
        release = true;
        RunToEnd();
        break;
    }
    EXPECT_EQ(engine.GetState(), c.after);
    EXPECT_EQ(engine.GetMessage(), c.message);

    // Ends whatever job the row has left. If none is pending, RunToEnd has nothing to wait for,
    // and ResetFinished turns finished into idle and leaves idle as it is.
    release = true;
    RunToEnd();
    engine.ResetFinished();
  }
}

TEST_F(EngineTest, AWaveJobTellsRunModeAroundItsResultOnTheMainThread) {
  document.work = nullptr;
  log.clear();
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  // The host has not been served yet, so this entry was made inside RunWaveJob itself, before it
  // returned.
  EXPECT_EQ(log, (Log{"SetRunState 1"}));
  RunToEnd();
  // The result is installed while the window is still in run mode; run mode ends last.
  EXPECT_EQ(log, (Log{"SetRunState 1", "InstallJobResult", "SetRunState 0"}));
  EXPECT_EQ(engine.GetState(), engineFinished);
  EXPECT_FALSE(window.offMainThread);
  EXPECT_FALSE(document.offMainThread);
}

// Takes the place of the sound player for its lifetime and puts the previous one back at its end.
// It logs the length of the sound and both arguments, so a test can tell one way of playing from
// another.
class FakePlayer : public TSoundPlayer {
 public:
  explicit FakePlayer(Log& log) : log(log), previous(SetSoundPlayer(this)) {}
  ~FakePlayer() override { SetSoundPlayer(previous); }
  bool PlaySound(const Sound& sound, bool maximal, std::uint8_t kind) override {
    log.push_back("Play " + std::to_string(sound.GetValues()) + " maximal " + std::to_string(maximal) + " kind " +
                  std::to_string(kind));
    return true;
  }

 private:
  Log& log;
  TSoundPlayer* previous;
};

// Each row starts one kind of job and compares the whole log, so both the calls and their order
// are fixed. The hooks read `jobResult` and `makeSound` by reference, and the loop sets these
// before the start, while no worker runs.
TEST_F(EngineTest, EndCallbacksDoTheirWorkAroundTheEndOfTheJob) {
  // RenderSymbolSound below makes a real sound of 3 samples, which needs the wave memory and the
  // sound container to exist first.
  ScopedWaveMemory pool;
  CreateMainSoundContainer();
  FakePlayer player(log);
  FakeFactoriesWindow factories(log, host);
  engine.SetFactoriesWindow(&factories);
  // Just an address to recognise in RefreshWaveViews; there is no object behind it.
  TUnitWave* waveOfFactoryJob = reinterpret_cast<TUnitWave*>(std::uintptr_t(0x9000));
  bool jobResult = true;
  bool makeSound = true;
  engine.Hooks.ExecFactoryJob = [&](TRuntimeEngine& e) {
    e.SetResult(jobResult);
    // A start keeps the old message, so the failing job clears it; the box of that row must then
    // end right after "Run Error: ".
    if (!jobResult) e.SetMessage("");
  };
  engine.Hooks.RefreshWaveViews = [&](TUnitWave* w) { log.push_back(w == waveOfFactoryJob ? "RefreshViews" : "?"); };
  engine.Hooks.GenerateSound = [&](TActionCreateSound*, std::string& error) {
    error = jobResult ? "" : "No notes.";
    return jobResult;
  };
  engine.Hooks.FinishCreateSound = [&](TActionCreateSound* job, bool result) {
    // "job" appears only if the engine still owns the very job it passes to the callback;
    // otherwise the entry has a question mark and the row fails.
    log.push_back(std::string("FinishCreateSound ") + (job != nullptr && job == engine.GetMusicJob() ? "job " : "? ") + std::to_string(result));
  };
  engine.Hooks.PrepareCreateSound = [&](TActionCreateSound*) { log.push_back("PrepareCreateSound"); };
  engine.Hooks.RenderSymbolSound = [&](TStaveSymbol*) -> TSountorySound* {
    // No sound is a valid answer: the job ends as usual and nothing is played.
    if (!makeSound) return nullptr;
    return new TSountorySound(new MonoSound(NewWave(3), 8000, 2));
  };
  const int handlesBefore = MainSoundContainer->Count();
  const Log begin = {"SetRunState 1"};
  struct Case {
    const char* name;
    std::function<bool()> start;
    bool result, sound;
    // The entries made after the worker's side is done, in order. The second argument of
    // RunSymbolSound shows up here as the play kind: 2 for true, 3 for false. A factory job
    // started with a null wave has no "RefreshViews".
    Log atEnd;
  } cases[] = {
      {"wave job", [&] { return engine.RunWaveJob(&document, waveJobFilterLow); }, true, true,
       {"InstallJobResult", "SetRunState 0"}},
      {"auto note", [&] { return engine.RunSymbolSound(FakeSymbol(), true); }, true, true,
       {"Play 3 maximal 0 kind 2", "SetRunState 0"}},
      {"explicit play", [&] { return engine.RunSymbolSound(FakeSymbol(), false); }, true, true,
       {"Play 3 maximal 0 kind 3", "SetRunState 0"}},
      {"symbol without sound", [&] { return engine.RunSymbolSound(FakeSymbol(), true); }, true, false,
       {"SetRunState 0"}},
      {"factory job", [&] { return engine.RunFactoryJob(FakeRuntime(1), 100, 7, 0, waveOfFactoryJob); }, true, true,
       {"SetRunState 0", "RefreshRuntime", "RefreshViews", "RefreshTableWindowRows"}},
      {"failed factory job", [&] { return engine.RunFactoryJob(FakeRuntime(1), 100, 7, 0, nullptr); }, false, true,
       {"SetRunState 0", "Box[error] Run Error: ", "RefreshRuntime", "RefreshTableWindowRows"}},
      {"music job", [&] { return engine.RunActionCreateSound(NewMusicJob(), 100); }, true, true,
       {"SetRunState 0", "FinishCreateSound job 1", "RefreshRuntime"}},
      {"failed music job", [&] { return engine.RunActionCreateSound(NewMusicJob(), 100); }, false, true,
       {"SetRunState 0", "FinishCreateSound job 0", "Box[error] Run Error: No notes.", "RefreshRuntime"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jobResult = c.result;
    makeSound = c.sound;
    log.clear();
    ASSERT_TRUE(c.start());
    RunToEnd();
    Log expected = begin;
    // A factory job is seeded from the factories window first, on the main thread.
    if (std::string(c.name).find("factory") != std::string::npos) expected.insert(expected.begin(), "ApplyRandomSeed");
    // A music job logs two more entries before its end. The good one reads in full: SetRunState 1,
    // PrepareCreateSound, ClearRuntimeTree, SetRunState 0, FinishCreateSound job 1,
    // RefreshRuntime.
    if (std::string(c.name).find("music") != std::string::npos) {
      expected.push_back("PrepareCreateSound");
      expected.push_back("ClearRuntimeTree");  // the worker side of a music job clears the runtime tree first
    }
    expected.insert(expected.end(), c.atEnd.begin(), c.atEnd.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.GetState(), engineFinished);
    EXPECT_EQ(MainSoundContainer->Count(), handlesBefore);  // the symbol's sound is deleted after playing
  }
  // `factories` is a local and goes before the engine, which belongs to the fixture, so the engine
  // must let go of it here.
  engine.SetFactoriesWindow(nullptr);
}

// Covers a standard exception, whose text is shown, and a thrown int, which has no text. Either
// way the worker's end is reported and the end callback runs as after a normal job.
TEST_F(EngineTest, AnExceptionOnTheWorkerIsShownAndTheJobEndsAsUsual) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* text;
  } cases[] = {
      {"message", [] { throw std::runtime_error("Disk on fire"); }, "Disk on fire"},
      {"no message", [] { throw 42; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A wave job: the box, then its own end callback.
    log.clear();
    document.work = c.raise;
    // The host's counter runs on over both rows, so the check below uses the difference.
    const int calls = host.callsFromWorker;
    ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
    RunToEnd();
    EXPECT_EQ(log, (Log{"SetRunState 1",
                        std::string("Box[warning] TThreadScanner throws an Exception: Msg: ") + c.text,
                        "InstallJobResult", "SetRunState 0"}));
    EXPECT_EQ(host.callsFromWorker, calls + 1);  // the box came through the synchronous call
    // The flag has to be cleared although the worker side was left by an exception.
    EXPECT_EQ(InWorkerFlag, 0);

    // A factory job: the result stays false and the text reaches "Run Error".
    log.clear();
    // A true left from before makes the check below mean something: the false must come from this
    // job.
    engine.SetResult(true);
    engine.Hooks.ExecFactoryJob = [&](TRuntimeEngine&) { c.raise(); };
    ASSERT_TRUE(engine.RunFactoryJob(FakeRuntime(1), 100, 7, 0, nullptr));
    RunToEnd();
    EXPECT_FALSE(engine.GetResult());
    // For the thrown int this is the empty text, so the exception replaces the message even when
    // it has nothing to say.
    EXPECT_EQ(engine.GetMessage(), c.text);
    // No factories window is set in this test, so neither "ApplyRandomSeed" nor "RefreshRuntime"
    // appears.
    EXPECT_EQ(log, (Log{"SetRunState 1",
                        std::string("Box[warning] TThreadScanner throws an Exception: Msg: ") + c.text,
                        "SetRunState 0", std::string("Box[error] Run Error: ") + c.text,
                        "RefreshTableWindowRows"}));
  }
}

TEST_F(EngineTest, ResultIsFalseAtEveryStartAndTheMessageStays) {
  engine.SetMessage("Stopped by User.");  // from a stop while nothing ran
  for (bool music : {false, true}) {
    SCOPED_TRACE(music);
    // Without this the result could be false just because nobody had set it.
    engine.SetResult(true);
    log.clear();
    // No worker side is installed: nothing writes the result.
    ASSERT_TRUE(music ? engine.RunActionCreateSound(NewMusicJob(), 1)
                      : engine.RunFactoryJob(FakeRuntime(1), 1, 7, 0, nullptr));
    RunToEnd();
    EXPECT_FALSE(engine.GetResult());
    // The job fails for want of a result, and the box shows the text that was there before the
    // start.
    EXPECT_NE(std::find(log.begin(), log.end(), "Box[error] Run Error: Stopped by User."), log.end());
  }
}

// Tries all four ways to start while a job is running. Each must return false and show one box,
// and the running job must go on as if nobody had asked.
TEST_F(EngineTest, ASecondStartIsRefusedAndTellsItsCaller) {
  StartBlockingJob(document);
  TJobWorker* first = engine.GetWorker();
  FakeWaveDocument other(log, host);
  // Drops the entry of the first start, so that the four boxes are all that is left to count.
  log.clear();
  EXPECT_FALSE(engine.RunWaveJob(&other, waveJobBalance));
  EXPECT_FALSE(engine.RunSymbolSound(FakeSymbol(), true));
  EXPECT_FALSE(engine.RunFactoryJob(FakeRuntime(2), 5, 1, 4, nullptr));
  EXPECT_FALSE(engine.RunActionCreateSound(NewMusicJob(), 5));
  ASSERT_EQ(log.size(), 4u);
  for (const std::string& box : log) {
    // The box names the file that holds the check.
    EXPECT_EQ(box.rfind("Box[information] Assertion failed: In ", 0), 0u) << box;
    EXPECT_NE(box.find("jobs/JobEngine.cpp line "), std::string::npos) << box;
    EXPECT_NE(box.find("Condition \"!IsWaiting()\"failed!"), std::string::npos) << box;
  }
  // Nothing stored, no worker made, the running job untouched.
  EXPECT_EQ(engine.GetWaveDocument(), &document);
  // These three fields were empty before the refused starts and must still be: the check comes
  // before anything is stored.
  EXPECT_EQ(engine.GetSymbol(), nullptr);
  EXPECT_EQ(engine.FactoryJob.Runtime, nullptr);
  EXPECT_EQ(engine.GetMusicJob(), nullptr);
  EXPECT_EQ(engine.GetWorker(), first);
  EXPECT_EQ(host.workersMade, 1);
  EXPECT_EQ(engine.GetState(), engineRunning);
  release = true;
  RunToEnd();
  // Looked at only after the run has ended, when a worker for the second document would have left
  // its kind here.
  EXPECT_TRUE(other.kinds.empty());
  EXPECT_EQ(document.kinds, (std::vector<int>{waveJobVolume}));

  // BeginJob itself refuses too.
  StartBlockingJob(document);
  log.clear();
  // Called directly, without one of the Run methods; it shows the box itself, and just once.
  EXPECT_FALSE(engine.BeginJob());
  EXPECT_EQ(log.size(), 1u);
  release = true;
  RunToEnd();
}

TEST_F(EngineTest, TheEngineOwnsItsLatestMusicJobUntilTheNextOneOrResetRuntime) {
  // Each job's result tree stands for everything the job holds: its end is the job's end.
  auto MakeJob = [](std::weak_ptr<TMusTreeItem>& watch) {
    std::unique_ptr<TActionCreateSound> job = NewMusicJob();
    static char tree;
    // The pointer leads to a static char, so the deleter must do nothing. Only the reference count
    // matters here.
    job->ResultTree = std::shared_ptr<TMusTreeItem>(reinterpret_cast<TMusTreeItem*>(&tree), [](TMusTreeItem*) {});
    // Once the job is returned, its ResultTree is the only owner, so `expired` turns true as soon
    // as the engine destroys the job.
    watch = job->ResultTree;
    return job;
  };
  std::weak_ptr<TMusTreeItem> first, second, refused;
  ASSERT_TRUE(engine.RunActionCreateSound(MakeJob(first), 1));
  RunToEnd();
  EXPECT_FALSE(first.expired());  // kept after its end
  ASSERT_TRUE(engine.RunActionCreateSound(MakeJob(second), 1));
  EXPECT_TRUE(first.expired());  // the next one replaces it
  // While it runs, a second start is refused and its job dropped at once.
  log.clear();
  // The host has not been served since the second start, so that job still counts as running even
  // if its worker is already through.
  EXPECT_FALSE(engine.RunActionCreateSound(MakeJob(refused), 1));
  EXPECT_TRUE(refused.expired());
  EXPECT_FALSE(second.expired());
  // Reset Runtime during the job leaves it alone; after its end the job goes.
  engine.DestroyRuntime({});
  EXPECT_FALSE(second.expired());
  RunToEnd();
  engine.ResetFinished();
  engine.DestroyRuntime({});
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(engine.GetMusicJob(), nullptr);
}

// An engine without host and window refuses quietly: the state stays idle, and no assertion box
// reaches the log, unlike a refusal because of a running job.
TEST_F(EngineTest, WithoutAHostNoJobStarts) {
  TRuntimeEngine bare;
  EXPECT_FALSE(bare.RunWaveJob(&document, waveJobVolume));
  EXPECT_FALSE(bare.RunFactoryJob(FakeRuntime(1), 1, 1, 0, nullptr));
  EXPECT_EQ(bare.GetState(), engineIdle);
  EXPECT_TRUE(log.empty());
  bare.StopJobAndWait();  // nothing to wait for
}

TEST_F(EngineTest, EachKindRunsItsOwnWorkerSide) {
  std::vector<std::string> ran;  // written on the worker, read after the end
  int flagSeen = -1;
  engine.Hooks.ExecFactoryJob = [&](TRuntimeEngine&) {
    ran.push_back("factory");
    flagSeen = InWorkerFlag;
  };
  engine.Hooks.GenerateSound = [&](TActionCreateSound* job, std::string&) {
    ran.push_back(job != nullptr && job == engine.GetMusicJob() ? "generate" : "?");
    flagSeen = InWorkerFlag;
    return true;
  };
  engine.Hooks.RenderSymbolSound = [&](TStaveSymbol* s) -> TSountorySound* {
    ran.push_back(s == FakeSymbol() ? "render" : "?");
    flagSeen = InWorkerFlag;
    return nullptr;
  };
  document.work = nullptr;
  // Kinds 0 to 2 have a start method and a hook each, 3 to 17 go to the wave document, and 18 lies
  // just past the last one.
  for (int kind = 0; kind <= 18; ++kind) {
    SCOPED_TRACE(kind);
    ran.clear();
    document.kinds.clear();
    // Reset to -1 in each pass, so that a 1 seen afterwards was written by this pass's worker and
    // not by an earlier one.
    flagSeen = -1;
    document.inWorkerFlag = -1;
    bool started = false;
    switch (kind) {
      case threadJobFactory: started = engine.RunFactoryJob(FakeRuntime(1), 1, 7, 0, nullptr); break;
      case threadJobCreateSound: started = engine.RunActionCreateSound(NewMusicJob(), 1); break;
      case threadJobSymbolSound: started = engine.RunSymbolSound(FakeSymbol(), false); break;
      default: started = engine.RunWaveJob(&document, static_cast<ThreadJobKind>(kind)); break;
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(engine.GetWorker()->GetJobKind(), kind);
    RunToEnd();
    EXPECT_EQ(InWorkerFlag, 0);
    if (kind <= 2) {
      // Indexed by kind: for kind 1 `ran` must hold "generate" and nothing else, so a wrong or a
      // second worker side is noticed.
      const char* expected[] = {"factory", "generate", "render"};
      EXPECT_EQ(ran, (std::vector<std::string>{expected[kind]}));
      EXPECT_EQ(flagSeen, 1);
      EXPECT_TRUE(document.kinds.empty());
    } else if (kind <= 17) {
      EXPECT_TRUE(ran.empty());
      EXPECT_EQ(document.kinds, (std::vector<int>{kind}));
      EXPECT_EQ(document.inWorkerFlag, 1);
    } else {
      EXPECT_TRUE(ran.empty());  // a kind outside 0..17 runs nothing
      EXPECT_TRUE(document.kinds.empty());
    }
    // Holds for 18 as well: it starts, gets a worker and ends like the others, although no work is
    // done.
    EXPECT_EQ(engine.GetState(), engineFinished);
  }
}

TEST_F(EngineTest, OutOfMemoryOnTheWorkerStopsTheJob) {
  // A pool too small for the 100000 samples asked for below, so the request fails on the worker.
  ScopedWaveMemory pool(4000, 4000, 100);
  RuntimeEngineState seen = engineIdle;
  // Starts as an address that is not null, so the null found later must have come from NewWave.
  Wave* wave = reinterpret_cast<Wave*>(1);
  document.work = [&] {
    wave = NewWave(100000);
    // Read on the worker right after the failed request: the stop is already asked for when
    // NewWave returns, so a worker that polls for it can leave early.
    seen = engine.GetState();
  };
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  RunToEnd();
  EXPECT_EQ(wave, nullptr);
  EXPECT_EQ(seen, engineStopRequested);
  EXPECT_EQ(engine.GetMessage(), "Out of memory.");
  EXPECT_EQ(engine.GetState(), engineFinished);
  // Running out of memory does not skip the end callback; the document is still told to install.
  EXPECT_NE(std::find(log.begin(), log.end(), "InstallJobResult"), log.end());
}

TEST_F(EngineTest, TheLastWorkerStaysUntilTheNextStartOrTheEngineGoes) {
  document.work = nullptr;
  {
    // Lives in a block of its own, so that its destructor runs while the host and the window still
    // exist.
    TRuntimeEngine local(&host, &window);
    ASSERT_TRUE(local.RunWaveJob(&document, waveJobVolume));
    host.ServeUntil([&] { return !local.JobPending(); });
    TJobWorker* first = local.GetWorker();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.liveWorkers, 1);
    local.ResetFinished();
    ASSERT_TRUE(local.RunWaveJob(&document, waveJobBalance));
    EXPECT_EQ(host.liveWorkers, 1);  // the first one went when the second came
    host.ServeUntil([&] { return !local.JobPending(); });
  }
  EXPECT_EQ(host.liveWorkers, 0);
  InstallRuntimeEngine(&engine);

  // A start from an end callback keeps the ending worker until its callback is over.
  engine.Hooks.ExecFactoryJob = [](TRuntimeEngine& e) { e.SetResult(true); };
  int liveInCallback = 0;
  // Runs inside the end callback of the factory job and starts a wave job from there, which must
  // be accepted although the first worker is not gone yet.
  engine.Hooks.RefreshWaveViews = [&](TUnitWave*) {
    EXPECT_TRUE(engine.RunWaveJob(&document, waveJobDistort));
    liveInCallback = host.liveWorkers;
  };
  // The address must not be null, or RefreshWaveViews would not be called and no second job would
  // start.
  ASSERT_TRUE(engine.RunFactoryJob(FakeRuntime(1), 1, 7, 0, reinterpret_cast<TUnitWave*>(std::uintptr_t(0x9000))));
  RunToEnd();  // the factory job
  // Two workers at this moment: the factory worker whose callback is running and the new wave
  // worker. After the second job one is left.
  EXPECT_EQ(liveInCallback, 2);
  RunToEnd();  // the wave job it started
  EXPECT_EQ(host.liveWorkers, 1);
  EXPECT_EQ(document.kinds.back(), waveJobDistort);
}

TEST_F(EngineTest, GoingAwayStopsTheJobServesItAndLetsItsEndRun) {
  // Declared outside the block because it is read after the engine has gone.
  std::atomic<bool> answered{false};
  document.work = nullptr;
  {
    TRuntimeEngine local(&host, &window);
    document.work = [&] {
      while (!local.IsStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A synchronous call after the stop: a plain wait for the thread would never end.
      local.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music.");
      answered = true;
    };
    ASSERT_TRUE(local.RunWaveJob(&document, waveJobVolume));
    // Removes "SetRunState 1"; the worker logs nothing before the stop, and that comes only with
    // the destructor at the end of this block.
    log.clear();
  }
  // Set after AskYesNo has returned, so the destructor served the question on the main thread
  // while waiting for the worker.
  EXPECT_TRUE(answered);
  // The end callback comes after the question and before the destructor is done, so the document
  // still gets its result and the window leaves run mode.
  EXPECT_EQ(log, (Log{"AskYesNo Change the Margins of the Music? | The Margins need to expand to contain the whole music.",
                      "InstallJobResult", "SetRunState 0"}));
  EXPECT_EQ(host.liveWorkers, 0);
}

}  // namespace
