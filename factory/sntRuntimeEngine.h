// The global job engine: at most one job at a time on its worker thread, with
// the state, stop request and message that every long loop polls. The main
// window creates it idle and deletes it; while it exists it answers
// RuntimeEngine(). Jobs, their worker and runners build on this.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/RuntimeState.h"

// Set while the worker thread executes a job, cleared when it ends.
extern std::atomic<std::uint8_t> InWorkerFlag;

class TRuntimeEngine : public TRuntimeEngineBase {
 public:
  // Idle, no job; installs itself as the global engine.
  TRuntimeEngine();
  // Uninstalls itself (the built-in idle engine answers again).
  ~TRuntimeEngine();
};
