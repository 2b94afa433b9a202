// The hand-over of window work to the main thread: before the first job
// directly, from the worker and on the main thread through the synchronous
// call; node redraws and repaints posted from the worker; the runtime tree
// only while the factories window exists.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/factory/runtime/engine_fixture.h"

namespace {

const std::string marginsQuestion =
    "AskYesNo Change the Margins of the Music? | The Margins need to expand to contain the whole music.";

// The entries appear in the log one after the other, in this order.
bool LogHolds(const Log& log, const Log& entries) {
  return entries.empty() || std::search(log.begin(), log.end(), entries.begin(), entries.end()) != log.end();
}

class HandOverTest : public EngineTest {
 protected:
  HandOverTest() {
    factories.shownRuntime = FakeRuntime(1);
    engine.SetFactoriesWindow(&factories);
    engine.Hooks.ProgressCreateSound = [this](TActionCreateSound* job, int step, double position) {
      window.Note((job != nullptr && job == engine.GetMusicJob() ? "Progress " : "? ") + std::to_string(step) + " " +
                  std::to_string(position));
    };
    engine.Hooks.CarryOutResults = [this](TSountoryRuntime* runtime, std::uint8_t mask, std::string& error) {
      window.Note("CarryOutResults " + std::to_string(mask));
      error = "Cannot write.";
      return runtime == FakeRuntime(1);
    };
    engine.Hooks.RuntimeOfNode = [](TSountoryRuntimeNode* node) {
      return node == FakeNode(1) || node == FakeNode(3) ? FakeRuntime(1) : FakeRuntime(2);
    };
    engine.Hooks.RefreshNodeInWindow = [this](TSountoryRuntimeNode*) { window.Note("RefreshNodeInWindow"); };
  }
  ~HandOverTest() override { engine.SetFactoriesWindow(nullptr); }

  // The music jobs' margins question, through the engine's question hand-over.
  std::string AskMargins() {
    const bool yes =
        engine.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music.");
    return yes ? "Yes" : "No";
  }

  struct Op {
    const char* name;
    std::function<std::string()> call;  // its answer as text
    Log effect;
    std::string answer;
  };
  std::vector<Op> Ops() {
    return {
        {"NewWaveWindow", [this] { engine.NewWaveWindow("0", 5, 9, nullptr, nullptr); return std::string(); },
         {"NewWaveWindowFromSound 0 5 9"}, ""},
        {"AskYesNo", [this] { return AskMargins(); },
         {marginsQuestion}, "Yes"},
        {"AskYesNo", [this] { return AskMargins(); },
         {marginsQuestion}, "No"},
        {"SetProgress",
         [this] {
           // The step handed over is the one the job held then, whatever the worker writes next.
           TActionCreateSound* job = engine.GetMusicJob();
           if (job != nullptr) job->ProgressStep = 7;
           engine.SetProgress(0.25);
           if (job != nullptr) job->ProgressStep = 8;
           return std::string();
         },
         {"Progress 7 0.250000"}, ""},
        {"CarryOutResults",
         [this] {
           std::string error;
           const bool ok = engine.CarryOutResults(FakeRuntime(1), 5, error);
           return std::to_string(ok) + " " + error;
         },
         {"CarryOutResults 5"}, "1 Cannot write."},
        {"ClearRuntimeTree", [this] { engine.ClearRuntimeTree(); return std::string(); }, {"ClearRuntimeTree"}, ""},
        {"AddRuntimeToTree",
         [this] {
           engine.AddRuntimeToTree(FakeRuntime(1), nullptr, nullptr, runtimeImageNotePlayer);
           return std::string();
         },
         {"AddRuntimeToTree 9"}, ""},
    };
  }

  // Each operation on this thread, one at a time: its effect, its answer and how it reached the main thread.
  void CallEachOnMain(bool throughSynchronize, bool musicJob) {
    window.answers = {true, false};
    window.asked = 0;
    for (const Op& op : Ops()) {
      SCOPED_TRACE(op.name);
      log.clear();
      const int before = host.callsOnMain;
      EXPECT_EQ(op.call(), op.answer);
      const bool progress = std::string(op.name) == "SetProgress";
      EXPECT_EQ(log, progress && !musicJob ? Log{} : op.effect);
      EXPECT_EQ(host.callsOnMain, before + (throughSynchronize ? 1 : 0));
    }
  }

  FakeFactoriesWindow factories{log, host};
};

TEST_F(HandOverTest, BeforeTheFirstJobTheMainPartRunsDirectly) {
  ASSERT_EQ(engine.GetWorker(), nullptr);
  CallEachOnMain(false, false);  // no music job yet: the progress goes nowhere
}

TEST_F(HandOverTest, FromTheWorkerAndAfterwardsOnTheMainThreadThroughTheSynchronousCall) {
  std::vector<std::string> answers;  // on the worker
  engine.Hooks.GenerateSound = [&](TActionCreateSound*, std::string&) {
    for (const Op& op : Ops()) answers.push_back(op.call());
    // Blocked registration adds nothing, also from the worker.
    engine.BlockTreeRegistration();
    engine.AddRuntimeToTree(FakeRuntime(1), nullptr, nullptr, runtimeImageMusicProcessor);
    engine.UnblockTreeRegistration();
    return true;
  };
  window.answers = {true, false};
  const int fromWorker = host.callsFromWorker;
  const int postedBefore = host.posted;
  ASSERT_TRUE(engine.RunActionCreateSound(NewMusicJob(), 1));
  RunToEnd();
  std::vector<std::string> expectedAnswers;
  for (const Op& op : Ops()) {
    SCOPED_TRACE(op.name);
    EXPECT_TRUE(LogHolds(log, op.effect));
    expectedAnswers.push_back(op.answer);
  }
  EXPECT_EQ(answers, expectedAnswers);
  // One call per operation but the progress step, which the worker posts
  // without waiting, and one for the runtime tree cleared at the start of the music job.
  EXPECT_EQ(host.callsFromWorker, fromWorker + static_cast<int>(Ops().size()));
  EXPECT_EQ(host.posted, postedBefore + 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "AddRuntimeToTree 8"), 0);
  EXPECT_FALSE(window.offMainThread);
  EXPECT_FALSE(factories.offMainThread);

  // The worker is kept: from now on the main thread goes through it too, with the same effect.
  ASSERT_NE(engine.GetWorker(), nullptr);
  CallEachOnMain(true, true);
}

// Node redraws and repaints are never waited for: from the worker they are
// posted, and what was asked twice before the main thread got to it is done once.
TEST_F(HandOverTest, RedrawsFromTheWorkerArePostedAndCoalescedOnTheMainThreadTheyAreDirect) {
  engine.Hooks.RepaintRuntimeInWindow = [this](TSountoryRuntime* runtime) {
    window.Note(runtime == FakeRuntime(1) ? "Repaint 1" : "Repaint ?");
  };
  engine.RefreshRuntimeNode(FakeNode(1));
  engine.RepaintRuntime(FakeRuntime(1));
  EXPECT_EQ(log, (Log{"RefreshNodeInWindow", "Repaint 1"}));
  EXPECT_EQ(host.posted, 0);
  log.clear();

  // A wave job asks nothing of the main thread before its work: the main
  // thread serves nothing until every request is in.
  std::atomic<bool> askedAll{false};
  std::atomic<bool> waited{true};
  document.work = [&] {
    const int synchronousBefore = host.callsFromWorker;
    for (int i = 0; i < 3; ++i) engine.RefreshRuntimeNode(FakeNode(1));
    engine.RefreshRuntimeNode(FakeNode(2));  // its runtime is not on view
    engine.RepaintRuntime(FakeRuntime(1));
    engine.RepaintRuntime(FakeRuntime(1));
    // A node that goes before the main thread gets to it takes its request along.
    engine.RefreshRuntimeNode(FakeNode(3));
    engine.ForgetRuntimeObject(FakeNode(3));
    waited = host.callsFromWorker != synchronousBefore;
    askedAll = true;
  };
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  while (!askedAll) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  RunToEnd();
  EXPECT_FALSE(waited);
  EXPECT_EQ(host.posted, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "RefreshNodeInWindow"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Repaint 1"), 1);
  EXPECT_FALSE(window.offMainThread);

  // Without the factories window nothing is asked or posted.
  engine.SetFactoriesWindow(nullptr);
  document.work = [&] {
    engine.RefreshRuntimeNode(FakeNode(1));
    engine.RepaintRuntime(FakeRuntime(1));
  };
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  RunToEnd();
  EXPECT_EQ(host.posted, 1);
}

TEST_F(HandOverTest, TheRuntimeTreeOnlyWhileTheWindowExistsShowsTheNodeAndRegistrationIsOpen) {
  document.work = nullptr;
  ASSERT_TRUE(engine.RunWaveJob(&document, waveJobVolume));
  RunToEnd();
  const int before = host.callsOnMain;
  log.clear();

  engine.BlockTreeRegistration();
  engine.AddRuntimeToTree(FakeRuntime(1), nullptr, nullptr, runtimeImageNotePlayer);
  EXPECT_EQ(engine.GetTreeBlockCount(), 1);
  engine.UnblockTreeRegistration();

  factories.shownRuntime = FakeRuntime(3);
  engine.RefreshRuntimeNode(FakeNode(1));  // its runtime is not the one on view

  engine.SetFactoriesWindow(nullptr);
  engine.ClearRuntimeTree();
  engine.AddRuntimeToTree(FakeRuntime(1), nullptr, nullptr, runtimeImageNotePlayer);
  engine.RefreshRuntimeNode(FakeNode(1));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.callsOnMain, before);  // not even a synchronous call

  // A music job before the factories window ever existed: no tree work at all.
  engine.Hooks.GenerateSound = [](TActionCreateSound*, std::string&) { return true; };
  const int fromWorker = host.callsFromWorker;
  ASSERT_TRUE(engine.RunActionCreateSound(NewMusicJob(), 1));
  RunToEnd();
  EXPECT_EQ(host.callsFromWorker, fromWorker);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ClearRuntimeTree"), 0);
}

}  // namespace
