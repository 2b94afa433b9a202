// The job engine's machinery: every long operation of the program runs as a
// job, one at a time, on one worker thread, while the main thread keeps the
// windows alive. The engine begins a job, runs its worker side on a new
// worker, hands window work from the worker to the main thread, and ends the
// job on the main thread through the end callback of its kind. The wave
// model hands it the long wave commands (RunWaveJob); the factory runtime
// derives the program's engine from it (TRuntimeEngine) and adds the
// factory and music jobs. Its state, stop request and message live in
// TRuntimeEngineBase, which every long loop polls; while it exists it
// answers RuntimeEngine().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "jobs/JobThreadHost.h"
#include "jobs/JobWindows.h"
#include "jobs/RuntimeJobs.h"
#include "jobs/RuntimeState.h"

// Set while the worker thread executes a job, cleared when it ends.
extern std::atomic<std::uint8_t> InWorkerFlag;

class TJobEngine : public TRuntimeEngineBase {
 public:
  // Idle, no job; installs itself as the global engine. Without a host no job
  // starts; without a main window the window work of a job does nothing.
  // Made on the main thread.
  explicit TJobEngine(TJobThreadHost* host = nullptr, TJobMainWindow* mainWindow = nullptr);
  // Stops a running job and waits for its end (StopJobAndWait), releases the
  // last worker and uninstalls itself (the built-in idle engine answers again).
  virtual ~TJobEngine();

  // The calling thread is the one the engine was made on.
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

  // ---- Starting jobs (main thread) ----
  // A long wave command of the document (kind 3 to 17): the worker runs the
  // document's worker of the kind, and the end callback (OnWaveJobTerminate)
  // installs its result. A start while a job runs shows the "!IsWaiting()"
  // box and is refused: nothing is stored, no worker is made, and the answer
  // is false, so that the caller can undo what it prepared.
  bool RunWaveJob(TWaveJobDocument* document, ThreadJobKind kind) override;
  // State running; run mode. False after the "!IsWaiting()" box when a job
  // runs already.
  bool BeginJob();
  // State finished; run mode off.
  void EndJob();

  // ---- Hand-over to the main thread (worker or main thread) ----
  // From the first job on these run their main-thread part through the
  // worker's synchronous call, directly when called on the main thread.
  // A question box with Yes and No on the main thread; true for Yes, false
  // without a main window.
  bool AskYesNo(const std::string& text, const std::string& caption);
  // fn on the main thread; the caller waits (directly when on the main thread).
  void RunOnMainThread(const std::function<void()>& fn) { HandOver(fn); }

  // ---- Closing (main thread) ----
  // When a job has not ended yet: asks it to stop ("Stopped by User.") and
  // serves its synchronous calls until its end callback has run, so that no
  // document goes while the worker may still use it.
  void StopJobAndWait();
  // A job was started and its end callback has not run yet.
  bool JobPending() const { return endPending; }

  // ---- The job's fields ----
  // The worker of the most recent job, kept after it has ended.
  TJobWorker* GetWorker() const { return worker.get(); }
  TWaveJobDocument* GetWaveDocument() const { return waveDocument; }

 protected:
  // Shows the "!IsWaiting()" box and answers true when a job runs.
  bool JobRunsAlready();
  // A job runs already (with the box), or there is no host to start one.
  bool RefuseStart();
  // A new worker of the kind becomes the engine's worker and starts: it runs
  // workerSide (ExecuteJob), then end on the main thread once it has ended.
  void StartWorker(ThreadJobKind kind, std::function<void()> workerSide, std::function<void()> end);
  // What the worker thread executes: the worker side of the job, with
  // InWorkerFlag set and the sample hold taken. An exception is caught, its
  // message becomes the engine's message and is shown in a box through the
  // synchronous call.
  void ExecuteJob(const std::function<void()>& workerSide);
  // mainPart on the main thread: through the worker's synchronous call once
  // there is a worker, else at once.
  void HandOver(const std::function<void()>& mainPart);
  // The last worker goes (its thread has ended): for the destructor of a
  // derived engine, before the fields its jobs use go.
  void ReleaseWorker();
  TJobThreadHost* GetHost() const { return host; }
  TJobMainWindow* GetMainWindow() const { return mainWindow; }

 private:
  void RunEndCallback(const std::function<void()>& end);
  void ReportException(const std::string& text);
  void OnWaveJobTerminate();

  TJobThreadHost* host;
  TJobMainWindow* mainWindow;
  std::unique_ptr<TJobWorker> worker;
  std::unique_ptr<TJobWorker> retiring;  // a worker replaced while its end callback runs
  TWaveJobDocument* waveDocument = nullptr;
  bool endPending = false;     // main thread only
  bool inEndCallback = false;  // main thread only
  std::thread::id mainThread = std::this_thread::get_id();
};
