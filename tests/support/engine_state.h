// For tests: puts the global job engine into a state with an empty message and
// brings it back to idle with an empty message afterwards.
#pragma once

#include "jobs/RuntimeState.h"

class ScopedEngineState {
 public:
  explicit ScopedEngineState(RuntimeEngineState state = engineIdle) {
    RuntimeEngine().SetState(state);
    RuntimeEngine().SetMessage("");
  }
  ~ScopedEngineState() {
    RuntimeEngine().SetState(engineIdle);
    RuntimeEngine().SetMessage("");
  }
  ScopedEngineState(const ScopedEngineState&) = delete;
  ScopedEngineState& operator=(const ScopedEngineState&) = delete;
};
