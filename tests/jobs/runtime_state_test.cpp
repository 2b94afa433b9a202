/*
 * Checks how the job engine's four states answer queries and how StopRun and ResetFinished move
 * between them. The tests go through the global RuntimeEngine(), and the free function
 * StopRequested() has to agree with it. The last test swaps in a local engine and has to uninstall
 * it before that object goes out of scope.
 */
#include "jobs/RuntimeState.h"

#include <gtest/gtest.h>

#include "tests/support/engine_state.h"

namespace {
class TestEngine : public TRuntimeEngineBase {};
}  // namespace

TEST(RuntimeEngineState, QueriesFollowTheState) {
  struct Case {
    RuntimeEngineState state;
    // A requested stop still counts as waiting, since the job has not reached engineFinished.
    bool stopRequested, waiting;
  } cases[] = {{engineIdle, false, false},
               {engineRunning, false, true},
               {engineStopRequested, true, true},
               {engineFinished, false, false}};
  for (const Case& c : cases) {
    ScopedEngineState scope(c.state);
    EXPECT_EQ(RuntimeEngine().IsStopRequested(), c.stopRequested) << int(c.state);
    EXPECT_EQ(StopRequested(), c.stopRequested) << int(c.state);
    EXPECT_EQ(RuntimeEngine().IsWaiting(), c.waiting) << int(c.state);
  }
}

TEST(RuntimeEngineState, StopRunOnlyStopsARunningJobButAlwaysKeepsTheText) {
  struct Case {
    RuntimeEngineState before, after;
  } cases[] = {{engineIdle, engineIdle},
               {engineRunning, engineStopRequested},
               {engineStopRequested, engineStopRequested},
               {engineFinished, engineFinished}};
  for (const Case& c : cases) {
    ScopedEngineState scope(c.before);
    RuntimeEngine().StopRun("Stopped by User.");
    EXPECT_EQ(RuntimeEngine().GetState(), c.after) << int(c.before);
    EXPECT_EQ(RuntimeEngine().GetMessage(), "Stopped by User.");
    RuntimeEngine().StopRun("Out of memory.");  // a second stop replaces the text
    EXPECT_EQ(RuntimeEngine().GetState(), c.after);
    EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
  }
}

TEST(RuntimeEngineState, ResetFinishedOnlyLeavesFinished) {
  // Indexed by the enum's numeric value, so the order idle, running, stop requested, finished must
  // stay 0 to 3; s = 3 goes back to idle.
  RuntimeEngineState expected[] = {engineIdle, engineRunning, engineStopRequested, engineIdle};
  for (int s = 0; s < 4; ++s) {
    ScopedEngineState scope{RuntimeEngineState(s)};
    RuntimeEngine().ResetFinished();
    EXPECT_EQ(RuntimeEngine().GetState(), expected[s]) << s;
  }
}

TEST(RuntimeEngineState, AnInstalledEngineAnswersUntilItUninstalls) {
  TestEngine engine;
  TRuntimeEngineBase* previous = InstallRuntimeEngine(&engine);
  engine.SetState(engineStopRequested);
  EXPECT_TRUE(StopRequested());
  EXPECT_EQ(&RuntimeEngine(), &engine);
  EXPECT_EQ(InstallRuntimeEngine(previous), &engine);
  // The local engine still holds engineStopRequested; the answer is false because the previous
  // engine is asked again.
  EXPECT_FALSE(StopRequested());
  InstallRuntimeEngine(nullptr);  // back to the built-in engine
  // Holds only if the built-in engine was installed when the test began.
  EXPECT_EQ(&RuntimeEngine(), previous);
}
