// Watching one operation on the main thread for a full sample pool. When the
// pool refuses an allocation it asks the job engine to stop with "Out of
// memory.", but with no job running that sets no stop request: the operation
// would go on with waves that hold no samples. Work on the main thread that
// makes or changes sounds therefore opens a TOutOfMemoryWatch before it starts
// and asks it afterwards whether the pool refused anything in between:
//
//   TOutOfMemoryWatch watch;
//   Sound* result = ...;                       // any sound-core work
//   if (watch.Failed()) { delete result; watch.ReportIfRefused(); return; }
//
// Refusals are counted per thread, so a job allocating on the worker at the
// same time does not count for the main thread (the job has its stop request).
#pragma once

#include <cstdint>

// How often the pool has refused an allocation on the calling thread.
std::uint64_t PoolRefusalsOnThisThread();
// The allocators call this for every refusal.
void CountPoolRefusal();

class TOutOfMemoryWatch {
 public:
  TOutOfMemoryWatch() : start(PoolRefusalsOnThisThread()) {}

  // The pool refused an allocation on this thread since the watch was made.
  bool Refused() const { return PoolRefusalsOnThisThread() != start; }
  // Refused, or the job engine asks for a stop: the result must not be installed.
  bool Failed() const;
  // When refused, shows "Out of memory." in an error box (once per watch).
  // Returns Refused().
  bool ReportIfRefused();

 private:
  std::uint64_t start;
  bool reported = false;
};
