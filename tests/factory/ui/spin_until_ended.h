// For window tests of jobs: spins a real event loop until the engine's job
// has ended, at most for the given time.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include "factory/runtime/sntRuntimeEngine.h"

inline void SpinUntilEnded(TRuntimeEngine& engine, int milliseconds = 5000) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!engine.JobPending()) loop.quit();
  });
  poll.start(2);
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}
