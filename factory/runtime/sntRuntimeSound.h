// TRuntimeSoundLease: a sound handle as a run-time target hands it out. A
// target either lends the handle its connected source holds (the source keeps
// owning it) or makes a new handle on the sound of the wave window its own
// value names (the lease owns that one). Whoever holds the lease uses the
// handle while it lives and never deletes it; the lease releases what it owns
// exactly once. To keep the sound beyond that, take a new handle that shares
// it (NewSharedHandle).
#pragma once

#include <string>

class Sound;
class TSountorySound;

class TRuntimeSoundLease {
 public:
  TRuntimeSoundLease() = default;
  ~TRuntimeSoundLease() { Reset(); }
  TRuntimeSoundLease(TRuntimeSoundLease&& other) noexcept;
  TRuntimeSoundLease& operator=(TRuntimeSoundLease&& other) noexcept;
  TRuntimeSoundLease(const TRuntimeSoundLease&) = delete;
  TRuntimeSoundLease& operator=(const TRuntimeSoundLease&) = delete;

  // A handle someone else owns.
  static TRuntimeSoundLease Borrow(TSountorySound* handle);
  // A handle the lease owns from now on.
  static TRuntimeSoundLease Own(TSountorySound* handle);

  TSountorySound* Handle() const { return handle; }
  // The handle's sound, or null without a handle or sound.
  Sound* GetSound() const;
  // A handle with a sound is held.
  bool HasSound() const { return GetSound() != nullptr; }
  // A new handle that shares the sound (the caller owns it); null without a handle.
  TSountorySound* NewSharedHandle() const;
  // Releases an owned handle and holds nothing.
  void Reset();

 private:
  TSountorySound* handle = nullptr;
  bool owned = false;
};

// A new handle on the sound of the open wave document of that name, or null
// when no such document is open. Any thread: the document is found through
// the main window's finder, and its sound does not change while a job runs.
TSountorySound* NewHandleOnWaveWindow(const std::string& name);
