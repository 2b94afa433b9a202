// The lock that keeps samples where they are while two threads use the sample
// pool. The pool (sound/Memory.h) moves samples only under the exclusive side
// of SampleMoveLock(). A thread that works on samples while another thread may
// allocate keeps a hold, the shared side, for as long as it works: the job
// engine's worker for its whole job, the main thread whenever it is not
// waiting for events. A thread lets go of its hold wherever it may wait for
// another thread, because the other one may need to move samples first: in
// the pool while it allocates (its own safe point: no code keeps a sample
// address across the allocation of a wave) and in every synchronous call to
// the main thread (no code keeps a sample address across a box or a hand-over
// either). A thread without a hold (a reader on a thread of its own) takes the
// shared side around each short read instead (Memory::ReadLock()).
#pragma once

#include <shared_mutex>

// The one lock of every pool: compaction takes it exclusively.
std::shared_mutex& SampleMoveLock();

// This thread holds the shared side now (it holds and is not paused).
bool SampleHoldIsTaken();

// Holds the shared side for this thread from construction to destruction.
// Holds nest; an inner one changes nothing.
class TSampleHold {
 public:
  TSampleHold();
  ~TSampleHold();
  TSampleHold(const TSampleHold&) = delete;
  TSampleHold& operator=(const TSampleHold&) = delete;
};

// Lets go of this thread's hold, if any, until it is taken up again. Pauses
// nest; the hold comes back when the outermost pause ends (and the thread
// still holds).
void PauseSampleHold();
void ResumeSampleHold();

// PauseSampleHold for the lifetime of the object: around every wait for another thread.
class TSampleHoldPause {
 public:
  TSampleHoldPause() { PauseSampleHold(); }
  ~TSampleHoldPause() { ResumeSampleHold(); }
  TSampleHoldPause(const TSampleHoldPause&) = delete;
  TSampleHoldPause& operator=(const TSampleHoldPause&) = delete;
};
