// Spins a real event loop for ms milliseconds (the idle updates and queued calls run).
#pragma once

#include <QEventLoop>
#include <QTimer>

inline void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
