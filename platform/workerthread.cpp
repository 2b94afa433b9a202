#include "platform/workerthread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/mainthread.h"

TWorkerThread::TWorkerThread() = default;

TWorkerThread::~TWorkerThread() {
  Terminate();
  QThread::wait();
}

void TWorkerThread::Resume() { start(); }

void TWorkerThread::WaitFor() { QThread::wait(); }

void TWorkerThread::Synchronize(const std::function<void()>& fn) { RunOnMainThread(fn); }

void TWorkerThread::run() {
  Execute();
  if (OnTerminate) {
    // Queued, not blocking: the main thread may be waiting for this thread.
    std::function<void()> done = OnTerminate;
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(app, done, Qt::QueuedConnection);
    }
  }
}
