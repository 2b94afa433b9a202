// The idle handler runs when a real event loop is about to wait.
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/idlehandler.h"

TEST(IdleHandler, RunsWhenTheLoopGoesIdleAndNotNested) {
  int calls = 0;
  int nestedMax = 0;
  int depth = 0;
  TIdleHandler idle([&] {
    ++calls;
    ++depth;
    nestedMax = std::max(nestedMax, depth);
    if (calls == 1) {
      QEventLoop inner;  // a handler that spins the loop is not re-entered
      QTimer::singleShot(5, &inner, &QEventLoop::quit);
      inner.exec();
    }
    --depth;
  });
  QEventLoop loop;
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GE(calls, 1);
  EXPECT_EQ(nestedMax, 1);
  EXPECT_EQ(idle.Calls(), calls);
}
