#include "platform/workerthread.h"

#include "foundation/Fundamenteel/samplehold.h"
#include "platform/mainthread.h"

TWorkerThread::TWorkerThread() = default;

TWorkerThread::~TWorkerThread() {
  Terminate();
  WaitFor();
}

void TWorkerThread::Resume() {
  {
    std::lock_guard<std::mutex> lock(served_->lock);
    served_->started = true;
  }
  start();
}

void TWorkerThread::WaitFor() {
  QThread::wait();
  // The end of run() took this lock last: all it did is seen from here on.
  std::lock_guard<std::mutex> seen(runEnded);
}

void TWorkerThread::Synchronize(const std::function<void()>& fn) { RunOnMainThread(fn); }

void TWorkerThread::ServedCalls::ServeOne() {
  const std::function<void()>* call = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    call = pending;
    pending = nullptr;
  }
  if (call == nullptr) return;
  (*call)();
  // Told while the lock is held, so that the waiting thread cannot be gone
  // before the telling has finished.
  std::lock_guard<std::mutex> guard(lock);
  callDone = true;
  changed.notify_all();
}

void TWorkerThread::SynchronizeServed(const std::function<void()>& fn) {
  if (IsMainThread()) {
    fn();
    return;
  }
  // The main thread may have to move samples before it gets to the call.
  TSampleHoldPause pause;
  std::shared_ptr<ServedCalls> state = served_;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->pending = &fn;
    state->callDone = false;
    state->changed.notify_all();  // a WaitForServing may be waiting for it
  }
  // Whichever comes first runs it: the main thread's event loop, or its
  // WaitForServing; the other finds the slot empty.
  PostToMainThread([state] { state->ServeOne(); });
  std::unique_lock<std::mutex> waiting(state->lock);
  state->changed.wait(waiting, [&] { return state->callDone; });
}

void TWorkerThread::WaitForServing() {
  std::shared_ptr<ServedCalls> state = served_;
  for (;;) {
    {
      // Waiting for another thread: the hold goes meanwhile (see samplehold.h).
      TSampleHoldPause pause;
      std::unique_lock<std::mutex> waiting(state->lock);
      state->changed.wait(waiting,
                          [&] { return state->pending != nullptr || state->ended || !state->started; });
      if (state->pending == nullptr) break;
    }
    state->ServeOne();
  }
  WaitFor();
}

void TWorkerThread::run() {
  Execute();
  {
    std::lock_guard<std::mutex> guard(served_->lock);
    served_->ended = true;
    served_->changed.notify_all();
  }
  // Queued, not blocking: the main thread may be waiting for this thread.
  if (OnTerminate) PostToMainThread(OnTerminate);
  std::lock_guard<std::mutex> end(runEnded);
}
