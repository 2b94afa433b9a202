// Shared handles on sounds. Everything that keeps a sound beyond one
// operation holds a TSountorySound; every handle is registered in the one
// TSoundContainer, MainSoundContainer, which deletes a sound when the last
// handle that needs it goes away. A holder that changes a shared sound in
// place first asks its handle for a private copy (GetEditSound).
// The main thread and the job engine's worker register, share and release
// handles at the same time: the container keeps its list under a lock, and
// never deletes a sound or makes a copy while it holds that lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class Sound;

class TSountorySound {
 public:
  // A needing handle on the sound (null allowed); the sound now belongs to its handles.
  explicit TSountorySound(Sound* sound);
  // A needing handle on the same sound as other: how a sound is shared.
  TSountorySound(const TSountorySound& other);
  TSountorySound& operator=(const TSountorySound&) = delete;
  // Unregisters; the sound is deleted when no remaining handle needs it.
  virtual ~TSountorySound();

  void SetName(const std::string& name) { Name = name; }
  const std::string& GetName() const { return Name; }

  Sound* GetContentSound() const { return ContentSound.load(); }
  const Sound* GetContentSoundConst() const { return ContentSound.load(); }
  // The sound for changing in place: the sound itself when no other handle
  // points at it and no other sound holds its channel waves, else a private
  // copy that this handle points at from now on.
  Sound* GetEditSound();
  // A new copy of the sound (mono or stereo as the sound), owned by the caller; null without a sound.
  Sound* CopyContent() const;
  // A new handle on such a copy.
  TSountorySound* NewHandleOnCopy() const;

  // Makes the handle one that does not keep its sound alive; when it was the
  // last one that did, the sound is deleted at once. Only the first call acts.
  void SetCanRemove();
  bool GetCanRemove() const { return CanRemove.load(); }
  // Forgets the sound; only for handles that do not need it.
  void ClearContentSound();

  // 1 without a sound.
  std::int16_t GetMonoStereo() const;
  // These three expect a sound.
  std::int32_t GetSampleFreq() const;
  std::int16_t GetBytesPerSample() const;
  virtual std::int32_t GetValues() const;

 private:
  friend class TSoundContainer;
  // Another thread's container may clear the sound of a handle that does not need it.
  std::atomic<Sound*> ContentSound;
  std::atomic<bool> CanRemove{false};
  std::string Name;
};

class TSoundContainer {
 public:
  TSoundContainer() = default;
  TSoundContainer(const TSoundContainer&) = delete;
  TSoundContainer& operator=(const TSoundContainer&) = delete;
  // Deletes neither the handles nor the sounds.
  ~TSoundContainer() = default;

  // Appends the handle (a second time when it is there already).
  void AddSS(TSountorySound* handle);
  // Removes the handle and deletes its sound when no remaining handle needs it.
  // A handle that is not registered changes nothing.
  void RemoveSS(TSountorySound* handle);
  int IndexOf(const TSountorySound* handle) const;
  // Handles pointing at the sound, and those of them that need it.
  int CountHandles(const Sound* sound) const;
  int CountNeeded(const Sound* sound) const;
  // Without a needing handle the sound is cleared from every handle and deleted.
  void RemoveContentSoundNotNeeded(Sound* sound);
  // Clears the sound from every handle; each of them must not need it.
  void DoRemoveContentSound(Sound* sound);
  // Points the handle at `to` instead of `from`, in the same locked step in
  // which it counts the handles left on `from`: true when none is left, and
  // then the caller, and no other thread, deletes `from`.
  bool RepointHandle(TSountorySound& handle, const Sound* from, Sound* to);
  // Consistency hook around the changes; does nothing.
  void Check() {}

  int Count() const;

 private:
  int CountHandlesLocked(const Sound* sound) const;
  int CountNeededLocked(const Sound* sound) const;
  // Clears the sound from its handles when none needs it; true when it is to be deleted.
  bool ReleaseWhenNotNeededLocked(Sound* sound);
  void DoRemoveContentSoundLocked(Sound* sound);

  mutable std::mutex mutex;
  std::vector<TSountorySound*> handles;
};

// The global container. The main window creates it; a handle made before that creates it.
extern TSoundContainer* MainSoundContainer;
void CreateMainSoundContainer();
void DeleteMainSoundContainer();
