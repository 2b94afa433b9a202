// The kinds of jobs and the wave document's side of the long wave commands.
// A worker is made with its kind: 0 to 2 are the factory runtime's and the
// music side's jobs (TRuntimeEngine), 3 to 17 the wave model's. The wave
// model starts its jobs through RuntimeEngine().RunWaveJob (RuntimeState.h)
// and implements TWaveJobDocument; the engine (TJobEngine) runs its worker
// and calls back through this interface.
#pragma once

#include <cstdint>

// The kind a worker is created with: 0 to 2 are the engine's own, 3 to 17 the
// long wave commands. A kind outside 0..17 runs nothing.
enum ThreadJobKind : std::uint8_t {
  threadJobFactory = 0,      // a factory run
  threadJobCreateSound = 1,  // music to sound
  threadJobSymbolSound = 2,  // the sound of one stave symbol
  waveJobVolume = 3,
  waveJobBalance = 4,
  waveJobRollIn = 5,
  waveJobRollOut = 6,
  waveJobTempoPitch = 7,
  waveJobMoveH = 8,
  waveJobDistort = 9,
  waveJobPerEcho = 10,
  waveJobRndEcho = 11,
  waveJobFilterHigh = 12,
  waveJobFilterLow = 13,
  waveJobFilterRes = 14,
  waveJobFilterNotch = 15,
  waveJobFilterBlock = 16,
  waveJobMakeMFreq = 17,
};

inline bool IsWaveJobKind(int kind) { return kind >= waveJobVolume && kind <= waveJobMakeMFreq; }

// The wave document's side of a long wave command.
class TWaveJobDocument {
 public:
  // On the worker: runs the document's worker of the kind (3 to 17), which
  // computes the new sound from the document's sound and settings.
  virtual void RunJobWorker(ThreadJobKind kind) = 0;
  // On the main thread, when the worker has ended and before the job ends:
  // installs the new sound, or discards it when a stop was requested.
  virtual void InstallJobResult() = 0;

 protected:
  ~TWaveJobDocument() = default;
};
