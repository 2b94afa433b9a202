// A worker thread in the program's style: the subclass does its work in
// Execute, polls Terminated, and hands every window change to the main thread
// with Synchronize. OnTerminate runs on the main thread when Execute has ended.
// A subclass whose Execute uses its own members calls Terminate() and WaitFor()
// (or WaitForServing()) in its own destructor: the base destructor waits too,
// but by then the subclass's members are gone.
//
// The main thread must not wait with WaitFor for a thread that may be
// blocked in Synchronize: each would wait for the other. A thread that the
// main thread stops and waits for hands its calls over with
// SynchronizeServed instead, and the main thread waits with WaitForServing,
// which runs those calls (and nothing else) while it waits.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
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
  // The same through this thread's own slot, which WaitForServing serves too.
  // Call it from this thread (or the main thread, where fn runs at once).
  void SynchronizeServed(const std::function<void()>& fn);
  // On the main thread: waits until the thread has ended, running meanwhile
  // the calls it hands over with SynchronizeServed, and nothing else.
  void WaitForServing();

  // Called on the main thread after Execute has returned.
  std::function<void()> OnTerminate;

 protected:
  virtual void Execute() = 0;

 private:
  void run() final;
  // The slot of SynchronizeServed. The main thread may find a call posted to
  // it after the thread object has gone, so the slot lives on its own.
  struct ServedCalls {
    std::mutex lock;
    std::condition_variable changed;
    const std::function<void()>* pending = nullptr;  // a call waiting to run
    bool callDone = false;
    bool started = false;
    bool ended = false;
    // Runs the waiting call, if any, on the calling (main) thread.
    void ServeOne();
  };
  std::shared_ptr<ServedCalls> served_ = std::make_shared<ServedCalls>();
  std::atomic<bool> terminated_{false};
  // Taken at the end of run() and after the wait for it, so that all the
  // thread did is seen by the waiting side.
  std::mutex runEnded;
};
