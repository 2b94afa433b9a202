// The job engine's state, stop request and message: the part of the engine
// that every long loop polls, below the sound core, so that waves, filters
// and runners can poll it. The engine with its worker thread derives from
// TRuntimeEngineBase, installs itself with InstallRuntimeEngine(this) when it
// is created and InstallRuntimeEngine(nullptr) when it is deleted, and sets
// the state in its start and end steps. The wave model starts its jobs here
// too (RunWaveJob).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class TWaveJobDocument;            // jobs/RuntimeJobs.h
enum ThreadJobKind : std::uint8_t;  // jobs/RuntimeJobs.h

enum RuntimeEngineState : std::uint8_t {
  engineIdle = 0,           // no job; nothing of the last run is pending
  engineRunning = 1,        // a job runs on the worker
  engineStopRequested = 2,  // a job runs and has been asked to stop
  engineFinished = 3,       // the last job has ended
};

class TRuntimeEngineBase {
 public:
  TRuntimeEngineBase() = default;
  TRuntimeEngineBase(const TRuntimeEngineBase&) = delete;
  TRuntimeEngineBase& operator=(const TRuntimeEngineBase&) = delete;

  // True exactly in state 2. One relaxed load: cheap enough for every 1000 samples.
  bool IsStopRequested() const { return state.load(std::memory_order_relaxed) == engineStopRequested; }
  // True while a job runs or a stop is requested (states 1 and 2).
  bool IsWaiting() const {
    RuntimeEngineState s = state.load(std::memory_order_relaxed);
    return s == engineRunning || s == engineStopRequested;
  }
  // Running becomes stop requested; in every state the text becomes the message.
  void StopRun(const std::string& text);
  // Finished becomes idle; other states stay.
  void ResetFinished();

  RuntimeEngineState GetState() const { return state.load(std::memory_order_acquire); }
  // The start and end steps of a job set the state (tests too).
  void SetState(RuntimeEngineState s) { state.store(s, std::memory_order_release); }

  // The error text of the last job or the text of the last StopRun.
  std::string GetMessage() const;
  void SetMessage(const std::string& text);

  // Starts a long wave command (kind 3 to 17) on the worker and returns at
  // once: true when it runs; false when it was refused (a job runs already,
  // or no engine with a worker is installed), and then nothing runs and the
  // document undoes what it prepared. Main thread.
  virtual bool RunWaveJob(TWaveJobDocument* document, ThreadJobKind kind);

 protected:
  ~TRuntimeEngineBase() = default;

 private:
  std::atomic<RuntimeEngineState> state{engineIdle};
  mutable std::mutex messageMutex;
  std::string message;
};

// The one global job engine, installed by the engine itself (the program
// makes one at start-up). Before an engine installs itself (and after it
// uninstalls) a built-in idle instance answers, so the sound core always has
// one. An engine installs and uninstalls itself on the main thread while no
// worker of it runs.
TRuntimeEngineBase& RuntimeEngine();
// Installs the global engine (null: back to the built-in one); returns the
// one that answered before (the built-in one where none was installed).
TRuntimeEngineBase* InstallRuntimeEngine(TRuntimeEngineBase* engine);

// Shorthand of the sound core's poll.
inline bool StopRequested() { return RuntimeEngine().IsStopRequested(); }
