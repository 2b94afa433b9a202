// How the job engine makes its worker thread and reaches the main thread. The
// window side implements it with TThreadSountory (platform/jobthread.h);
// model tests use a plain thread and a queue that the test drains.
#pragma once

#include <functional>
#include <memory>

#include "jobs/RuntimeJobs.h"

// One worker thread, made suspended for one job.
class TJobWorker {
 public:
  virtual ~TJobWorker() = default;  // waits until the thread has ended

  // Starts the thread: it runs the job, then the end callback on the main thread.
  virtual void Resume() = 0;
  // Runs fn on the main thread and returns when it has run. The calling
  // worker waits meanwhile and lets go of its sample hold; called on the main
  // thread, fn runs at once.
  virtual void Synchronize(const std::function<void()>& fn) = 0;

  ThreadJobKind GetJobKind() const { return jobKind; }

 protected:
  explicit TJobWorker(ThreadJobKind kind) : jobKind(kind) {}

 private:
  ThreadJobKind jobKind;
};

class TJobThreadHost {
 public:
  virtual ~TJobThreadHost() = default;
  // A new suspended worker of that kind: once resumed it runs execute, and
  // after execute has returned it runs onTerminate on the main thread.
  virtual std::unique_ptr<TJobWorker> CreateWorker(ThreadJobKind kind, std::function<void()> execute,
                                                   std::function<void()> onTerminate) = 0;
  // On the main thread: serves the worker's synchronous calls and end
  // callbacks until done() holds. A plain wait for the worker would deadlock
  // as soon as the worker asks the main thread for something.
  virtual void ServeUntil(const std::function<bool()>& done) = 0;
  // Any thread: fn runs on the main thread later, after what was handed over
  // before it; the caller does not wait.
  virtual void Post(std::function<void()> fn) = 0;
};
