// A worker thread in the program's style: the subclass does its work in
// Execute, polls Terminated, and hands every window change to the main thread
// with Synchronize. OnTerminate runs on the main thread when Execute has ended.
// A subclass whose Execute uses its own members calls Terminate() and WaitFor()
// in its own destructor: the base destructor waits too, but by then the
// subclass's members are gone.
#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

class TWorkerThread : public QThread {
 public:
  TWorkerThread();
  ~TWorkerThread() override;

  // Starts the thread (threads are made suspended and resumed when ready).
  void Resume();
  // Asks Execute to end; it checks Terminated.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  // Waits until the thread has ended. Do not call from the thread itself.
  void WaitFor();

  // Runs fn on the main thread and waits for it; direct on the main thread.
  static void Synchronize(const std::function<void()>& fn);

  // Called on the main thread after Execute has returned.
  std::function<void()> OnTerminate;

 protected:
  virtual void Execute() = 0;

 private:
  void run() final;
  std::atomic<bool> terminated_{false};
  // Taken at the end of run() and after the wait for it, so that all the
  // thread did is seen by the waiting side.
  std::mutex runEnded;
};
