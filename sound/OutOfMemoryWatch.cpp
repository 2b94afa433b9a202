/*
 * A per-thread counter of refusals, which each watch compares with its starting value.
 */
#include "sound/OutOfMemoryWatch.h"

#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"

namespace {
thread_local std::uint64_t refusals = 0;
}

std::uint64_t PoolRefusalsOnThisThread() { return refusals; }
void CountPoolRefusal() { ++refusals; }

bool TOutOfMemoryWatch::Failed() const { return Refused() || StopRequested(); }

bool TOutOfMemoryWatch::ReportIfRefused() {
  if (!Refused()) return false;
  // Later calls still return true; only the box is held back.
  if (!reported) TGuiAlg().OutOfMemory();
  reported = true;
  return true;
}
