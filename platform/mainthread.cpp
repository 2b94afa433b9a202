#include "platform/mainthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "foundation/Fundamenteel/samplehold.h"

bool IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnMainThread(const std::function<void()>& fn) {
  if (IsMainThread()) {
    fn();
    return;
  }
  // The main thread may have to move samples before it gets to the call.
  TSampleHoldPause pause;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}
