/*
 * Counts holds and pauses per thread, so that the shared side is locked or unlocked only when the
 * thread passes between holding unpaused and not.
 */
#include "foundation/Fundamenteel/samplehold.h"

namespace {
thread_local int holds = 0;   // nesting of TSampleHold on this thread
thread_local int pauses = 0;  // nesting of pauses on this thread
}  // namespace

std::shared_mutex& SampleMoveLock() {
  static std::shared_mutex lock;
  return lock;
}

bool SampleHoldIsTaken() { return holds > 0 && pauses == 0; }

TSampleHold::TSampleHold() {
  if (holds++ == 0 && pauses == 0) SampleMoveLock().lock_shared();
}

TSampleHold::~TSampleHold() {
  // During a pause this thread does not have the lock, so there is nothing to unlock.
  if (--holds == 0 && pauses == 0) SampleMoveLock().unlock_shared();
}

void PauseSampleHold() {
  if (pauses++ == 0 && holds > 0) SampleMoveLock().unlock_shared();
}

void ResumeSampleHold() {
  if (--pauses == 0 && holds > 0) SampleMoveLock().lock_shared();
}
