/*
 * Assembles one sound out of many by turning each time in the music into an offset from Start and
 * mixing there. Adding a note and merging another part both go through AddAt and then widen the
 * covered window with Cover. The part owns its handle, so replacing or destroying it deletes the
 * old one.
 */
#include "music/MuzSoundPart.h"

#include <algorithm>

#include "music/MuzAssert.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

TMuzSoundPart::TMuzSoundPart(std::int16_t channels, std::int32_t sampleFreq, std::int16_t bytesPerSample,
                             std::uint8_t mode, double start, double minimumStart, double maximumEnd)
    : Mode(mode), Start(start), MinimumStart(minimumStart), MaximumEnd(maximumEnd) {
  Sound* empty = channels == 1 ? static_cast<Sound*>(new MonoSound(sampleFreq, bytesPerSample))
                               : static_cast<Sound*>(new StereoSound(sampleFreq, bytesPerSample));
  std::int32_t begin = 0;
  std::int32_t end = 0;
  // The silence comes back as a sound of its own, so the empty one that only supplied the format
  // can go.
  Sound* silence = empty->InsertSilence(maximumEnd - minimumStart, begin, end);
  delete empty;
  SoundHandle = new TSountorySound(silence);
}

TMuzSoundPart::~TMuzSoundPart() { delete SoundHandle; }

void TMuzSoundPart::SetSound(TSountorySound* handle) {
  // Setting the handle already held must do nothing, or the delete below would leave it dangling.
  if (handle == SoundHandle) return;
  delete SoundHandle;
  SoundHandle = handle;
}

Sound* TMuzSoundPart::EditSound() { return SoundHandle != nullptr ? SoundHandle->GetEditSound() : nullptr; }

void TMuzSoundPart::AddAt(const Sound* sound, double offset, double factor, double time) {
  MUZ_ASSERT(Mode == AddToSilCut || Mode == AddToSilFit);
  Sound* own = EditSound();
  if (own == nullptr || sound == nullptr) return;
  if (Mode == AddToSilCut) {
    own->AddAtSeconds(sound, offset, factor);
  } else {
    own->AddAtExtendSeconds(sound, offset, factor);
    // Callers work out offset from the old Start, so it moves only after mixing: with Start 2.0
    // and time 1.5 the offset is -0.5 and Start becomes 1.5.
    Start = std::min(Start, time);
  }
}

void TMuzSoundPart::Cover(double from, double to) {
  MinimumStart = std::min(MinimumStart, from);
  MaximumEnd = std::max(MaximumEnd, to);
}

bool TMuzSoundPart::AddSound(const Sound* sound, double time, double volumeFactor) {
  AddAt(sound, time - Start, volumeFactor, time);
  Cover(time, time + (sound != nullptr ? sound->GetSeconds() : 0.0));
  return true;
}

void TMuzSoundPart::Merge(const TMuzSoundPart& other) {
  const TSountorySound* handle = other.GetSound();
  AddAt(handle != nullptr ? handle->GetContentSoundConst() : nullptr, other.Start - Start, 1.0, other.Start);
  Cover(other.MinimumStart, other.MaximumEnd);
}

void TMuzSoundPart::ShiftStart(double seconds) {
  // The length is read from the current handle, so SetSound has to come before this call.
  Start -= seconds;
  const Sound* sound = SoundHandle != nullptr ? SoundHandle->GetContentSoundConst() : nullptr;
  Cover(Start, Start + (sound != nullptr ? sound->GetSeconds() : 0.0));
}
