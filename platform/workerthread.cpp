#include "platform/workerthread.h"

#include "platform/mainthread.h"

TWorkerThread::TWorkerThread() = default;

TWorkerThread::~TWorkerThread() {
  Terminate();
  WaitFor();
}

void TWorkerThread::Resume() { start(); }

void TWorkerThread::WaitFor() {
  QThread::wait();
  // The end of run() took this lock last: all it did is seen from here on.
  std::lock_guard<std::mutex> seen(runEnded);
}

void TWorkerThread::Synchronize(const std::function<void()>& fn) { RunOnMainThread(fn); }

void TWorkerThread::run() {
  Execute();
  // Queued, not blocking: the main thread may be waiting for this thread.
  if (OnTerminate) PostToMainThread(OnTerminate);
  std::lock_guard<std::mutex> end(runEnded);
}
