// For window tests of jobs: spins a real event loop until the engine's job
// has ended (the limit only guards against a hang).
#pragma once

#include "factory/runtime/sntRuntimeEngine.h"
#include "tests/support/spin.h"

inline void SpinUntilEnded(TRuntimeEngine& engine) {
  SpinUntil([&] { return !engine.JobPending(); });
}
