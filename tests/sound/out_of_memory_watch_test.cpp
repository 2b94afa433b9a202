#include <gtest/gtest.h>

#include <thread>

#include "sound/OutOfMemoryWatch.h"
#include "sound/wave.h"
#include "tests/support/engine_state.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"

namespace {

TEST(OutOfMemoryWatch, SeesRefusalsOfItsOwnThreadOnly) {
  ScopedEngineState idle;
  RecordingSink sink;
  ScopedWaveMemory pool(100000, 100000, 100);
  TOutOfMemoryWatch watch;
  EXPECT_FALSE(watch.Failed());

  // A refusal on another thread is that thread's concern (a job has its stop request).
  std::thread other([] { EXPECT_EQ(NewWave(60000), nullptr); });
  other.join();
  EXPECT_FALSE(watch.Refused());

  // With no job the pool's refusal sets no stop request; the watch sees it all the same.
  EXPECT_EQ(NewWave(60000), nullptr);
  EXPECT_FALSE(StopRequested());
  EXPECT_TRUE(watch.Refused());
  EXPECT_TRUE(watch.Failed());
  EXPECT_TRUE(watch.ReportIfRefused());
  EXPECT_TRUE(watch.ReportIfRefused());
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Out of memory.");
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::error);

  // A later watch starts clean; a stop request fails it without a box.
  TOutOfMemoryWatch later;
  EXPECT_FALSE(later.Refused());
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_TRUE(later.Failed());
  EXPECT_FALSE(later.ReportIfRefused());
  EXPECT_EQ(sink.messages().size(), 1u);
}

}  // namespace
