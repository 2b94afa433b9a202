// The job engine's worker thread, TThreadSountory, and the thread host that
// makes it: a TWorkerThread that runs the engine's worker side of one job,
// hands window work to the main thread through its synchronous call and runs
// the job's end callback on the main thread when it has ended.
#pragma once

#include <functional>
#include <memory>

#include "jobs/JobThreadHost.h"
#include "platform/workerthread.h"

class TThreadSountory : public TWorkerThread, public TJobWorker {
 public:
  // Suspended: nothing runs before Resume.
  TThreadSountory(ThreadJobKind kind, std::function<void()> execute, std::function<void()> onTerminate);
  // Waits for the thread: Execute uses this object's members.
  ~TThreadSountory() override;

  void Resume() override { TWorkerThread::Resume(); }
  void Synchronize(const std::function<void()>& fn) override { TWorkerThread::Synchronize(fn); }

 protected:
  void Execute() override;

 private:
  std::function<void()> execute;
};

class TQtJobThreadHost : public TJobThreadHost {
 public:
  std::unique_ptr<TJobWorker> CreateWorker(ThreadJobKind kind, std::function<void()> execute,
                                           std::function<void()> onTerminate) override;
  // Processes events (no user input) until done() holds.
  void ServeUntil(const std::function<bool()>& done) override;
  // Through the main thread's event queue.
  void Post(std::function<void()> fn) override;
};

// The program's one host.
TJobThreadHost& QtJobThreadHost();
