// The base through which a factory owns its current runtime, the run-time
// copy built for its latest run. The runtime derives from it; the factory
// destroys it through this base when a newer one replaces it or when the
// factory itself goes.
#pragma once

class TSountoryRuntimeBase {
 public:
  TSountoryRuntimeBase() = default;
  TSountoryRuntimeBase(const TSountoryRuntimeBase&) = delete;
  TSountoryRuntimeBase& operator=(const TSountoryRuntimeBase&) = delete;
  virtual ~TSountoryRuntimeBase() = default;
};
