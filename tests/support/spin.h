// Running a real event loop in window tests: for a moment (the idle updates
// and queued calls run), or until something has happened.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// How long a wait for an event may take before it counts as a hang: many
// times what a slow, loaded machine needs, so only a hang ever reaches it.
inline constexpr int hangGuardMs = 60000;

// Spins a real event loop for ms milliseconds (the idle updates and queued calls run).
inline void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs what is queued now without waiting for anything to come: the events
// posted, the calls queued with no delay and the ones those queue in turn.
inline void Drain() {
  for (int turn = 0; turn < 3; ++turn) Spin(0);
}

// Spins a real event loop until done() holds, or the hang guard has passed; returns done().
inline bool SpinUntil(const std::function<bool()>& done, int guardMs = hangGuardMs) {
  QElapsedTimer guard;
  guard.start();
  while (!done() && guard.elapsed() < guardMs) Spin(5);
  return done();
}
