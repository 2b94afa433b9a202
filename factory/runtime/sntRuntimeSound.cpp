/*
 * The owned flag decides what happens to a handle: Reset deletes it when the flag is set and
 * otherwise just lets go. A move takes handle and flag together and leaves the other lease empty,
 * so a handle is not deleted twice.
 */
#include "factory/runtime/sntRuntimeSound.h"

#include <utility>

#include "factory/FactoryMainWindow.h"
#include "sound/SoundContainer.h"
#include "wave/unitwave.h"

TRuntimeSoundLease::TRuntimeSoundLease(TRuntimeSoundLease&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), owned(std::exchange(other.owned, false)) {}

TRuntimeSoundLease& TRuntimeSoundLease::operator=(TRuntimeSoundLease&& other) noexcept {
  if (this != &other) {
    // The handle held so far must be released first, or an owned one would leak. The self-test
    // above keeps a lease from deleting the very handle it is about to take.
    Reset();
    handle = std::exchange(other.handle, nullptr);
    owned = std::exchange(other.owned, false);
  }
  return *this;
}

TRuntimeSoundLease TRuntimeSoundLease::Borrow(TSountorySound* h) {
  TRuntimeSoundLease lease;
  lease.handle = h;
  return lease;
}

TRuntimeSoundLease TRuntimeSoundLease::Own(TSountorySound* h) {
  TRuntimeSoundLease lease;
  lease.handle = h;
  // Owning null gives an ordinary empty lease.
  lease.owned = h != nullptr;
  return lease;
}

Sound* TRuntimeSoundLease::GetSound() const { return handle != nullptr ? handle->GetContentSound() : nullptr; }

TSountorySound* TRuntimeSoundLease::NewSharedHandle() const {
  return handle != nullptr ? new TSountorySound(*handle) : nullptr;
}

void TRuntimeSoundLease::Reset() {
  if (owned) delete handle;
  handle = nullptr;
  owned = false;
}

TSountorySound* NewHandleOnWaveWindow(const std::string& name) {
  auto* document = dynamic_cast<TUnitWave*>(FactoryMainWindow().FindWaveDocument(name));
  if (document == nullptr) return nullptr;
  return new TSountorySound(document->GetSound());
}
