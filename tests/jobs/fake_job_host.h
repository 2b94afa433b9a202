// A thread host for engine tests: each worker is a std::thread, and whatever
// it hands to the main thread (synchronous calls, posted calls, the end
// callback) waits in a queue that the test's own thread drains (Drain,
// ServeUntil).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/Fundamenteel/samplehold.h"
#include "jobs/JobThreadHost.h"

class FakeJobHost : public TJobThreadHost {
 public:
  std::unique_ptr<TJobWorker> CreateWorker(ThreadJobKind kind, std::function<void()> execute,
                                           std::function<void()> onTerminate) override {
    ++workersMade;
    return std::make_unique<Worker>(*this, kind, std::move(execute), std::move(onTerminate));
  }

  void ServeUntil(const std::function<bool()>& done) override {
    while (!done()) RunOne(true);
  }

  void Post(std::function<void()> fn) override {
    ++posted;
    Post(std::make_shared<Task>(Task{std::move(fn)}));
  }

  // Runs what is queued now, without waiting.
  void Drain() {
    while (RunOne(false)) {
    }
  }

  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> workersMade{0};
  std::atomic<int> liveWorkers{0};
  std::atomic<int> callsFromWorker{0};  // synchronous calls that waited in the queue
  std::atomic<int> callsOnMain{0};      // synchronous calls made on the main thread
  std::atomic<int> posted{0};           // calls posted without waiting

 private:
  struct Task {
    std::function<void()> fn;
    bool done = false;
  };

  class Worker : public TJobWorker {
   public:
    Worker(FakeJobHost& h, ThreadJobKind kind, std::function<void()> e, std::function<void()> t)
        : TJobWorker(kind), host(h), execute(std::move(e)), onTerminate(std::move(t)) {
      ++host.liveWorkers;
    }
    ~Worker() override {
      if (thread.joinable()) thread.join();
      --host.liveWorkers;
    }
    void Resume() override {
      thread = std::thread([this] {
        execute();
        host.Post(std::make_shared<Task>(Task{onTerminate}));
      });
    }
    void Synchronize(const std::function<void()>& fn) override { host.Synchronize(fn); }

   private:
    FakeJobHost& host;
    std::function<void()> execute, onTerminate;
    std::thread thread;
  };

  void Synchronize(const std::function<void()>& fn) {
    if (OnMainThread()) {
      ++callsOnMain;
      fn();
      return;
    }
    ++callsFromWorker;
    auto task = std::make_shared<Task>(Task{fn});
    TSampleHoldPause pause;
    Post(task);
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return task->done; });
  }

  void Post(std::shared_ptr<Task> task) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(std::move(task));
    changed.notify_all();
  }

  bool RunOne(bool wait) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (wait) changed.wait(lock, [&] { return !queue.empty(); });
      if (queue.empty()) return false;
      task = queue.front();
      queue.pop_front();
    }
    task->fn();
    std::lock_guard<std::mutex> lock(mutex);
    task->done = true;
    changed.notify_all();
    return true;
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Task>> queue;
};
