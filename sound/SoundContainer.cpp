#include "sound/SoundContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sound/sound.h"

// Broken invariants of the handles end the program, naming this source and the condition.
#define CONTAINER_FATAL_ASSERT(cond, text)                                                          \
  do {                                                                                              \
    if (!(cond)) {                                                                                  \
      std::fprintf(stderr, "Assertion failed: %s, file SoundContainer, line %d\n", text, __LINE__); \
      std::abort();                                                                                 \
    }                                                                                               \
  } while (0)

TSoundContainer* MainSoundContainer = nullptr;

void CreateMainSoundContainer() {
  if (MainSoundContainer == nullptr) MainSoundContainer = new TSoundContainer();
}

void DeleteMainSoundContainer() {
  delete MainSoundContainer;
  MainSoundContainer = nullptr;
}

namespace {
TSoundContainer& Container() {
  CreateMainSoundContainer();
  return *MainSoundContainer;
}
}  // namespace

// ---- TSountorySound ---------------------------------------------------------

TSountorySound::TSountorySound(Sound* sound) : ContentSound(sound) { Container().AddSS(this); }

TSountorySound::TSountorySound(const TSountorySound& other) : ContentSound(other.ContentSound.load()) {
  Container().AddSS(this);
}

TSountorySound::~TSountorySound() {
  if (MainSoundContainer != nullptr) MainSoundContainer->RemoveSS(this);
}

namespace {
// The creator text of an edit copy: "EditCopy of: " and the creator, for a
// stereo sound both creators joined by " and ". Both channels of a copy carry
// the same text, so a stereo creator that names the same text twice names it
// once, and the text is held to a bounded length: repeated edits of a shared
// sound would otherwise double it every time.
constexpr std::string::size_type maxCreatorLength = 1000;

std::string EditCopyCreator(const std::string& left, const std::string* right) {
  std::string text = "EditCopy of: " + left;
  if (right != nullptr && *right != left) text += " and " + *right;
  if (text.size() > maxCreatorLength) text.resize(maxCreatorLength);
  return text;
}

// A channel wave held by another sound too (a mono sound made on a stereo
// sound's channel): editing it in place would change that sound.
bool SharesWaves(const Sound& sound) {
  const Wave* left = sound.GetLeftWave();
  const Wave* right = sound.GetRightWave();
  return (left != nullptr && left->GetRefCount() > 1) || (right != nullptr && right->GetRefCount() > 1);
}
}  // namespace

Sound* TSountorySound::GetEditSound() {
  Sound* shared = ContentSound;
  if (shared == nullptr || (Container().CountHandles(shared) <= 1 && !SharesWaves(*shared))) return shared;
  Sound* copy;
  if (shared->MonoStereo == 1) {
    bool isNew = false;
    Wave* w = shared->GetMonoWave(isNew);
    WaveCreator = EditCopyCreator(w != nullptr ? w->Creator : std::string(), nullptr);
    if (isNew) delete w;
    copy = new MonoSound(*shared);
  } else {
    WaveCreator = EditCopyCreator(shared->GetLeftWave()->Creator, &shared->GetRightWave()->Creator);
    copy = new StereoSound(*shared);
  }
  WaveCreator.clear();
  // The other handle may make its own copy meanwhile on the other thread:
  // whichever of the two lets go of the shared sound last deletes it.
  if (Container().RepointHandle(*this, shared, copy)) delete shared;
  return copy;
}

Sound* TSountorySound::CopyContent() const {
  const Sound* sound = ContentSound;
  if (sound == nullptr) return nullptr;
  if (sound->MonoStereo == 1) return new MonoSound(*sound);
  return new StereoSound(*sound);
}

TSountorySound* TSountorySound::NewHandleOnCopy() const { return new TSountorySound(CopyContent()); }

void TSountorySound::SetCanRemove() {
  if (CanRemove.exchange(true)) return;
  CONTAINER_FATAL_ASSERT(ContentSound != nullptr, "ContentSound");
  Container().RemoveContentSoundNotNeeded(ContentSound);
}

void TSountorySound::ClearContentSound() {
  CONTAINER_FATAL_ASSERT(CanRemove, "CanRemove");
  ContentSound = nullptr;
}

std::int16_t TSountorySound::GetMonoStereo() const {
  const Sound* sound = ContentSound;
  return sound == nullptr ? std::int16_t{1} : sound->MonoStereo;
}
std::int32_t TSountorySound::GetSampleFreq() const { return ContentSound.load()->SampleFreq; }
std::int16_t TSountorySound::GetBytesPerSample() const { return ContentSound.load()->BytesPerSample; }
std::int32_t TSountorySound::GetValues() const { return ContentSound.load()->GetValues(); }

// ---- TSoundContainer ----------------------------------------------------------

void TSoundContainer::AddSS(TSountorySound* handle) {
  std::lock_guard<std::mutex> lock(mutex);
  handles.push_back(handle);
}

void TSoundContainer::RemoveSS(TSountorySound* handle) {
  Sound* doomed = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = std::find(handles.begin(), handles.end(), handle);
    if (it == handles.end()) return;
    Check();
    handles.erase(it);
    Sound* sound = handle->ContentSound;
    if (ReleaseWhenNotNeededLocked(sound)) doomed = sound;
    Check();
  }
  delete doomed;
}

int TSoundContainer::Count() const {
  std::lock_guard<std::mutex> lock(mutex);
  return static_cast<int>(handles.size());
}

int TSoundContainer::IndexOf(const TSountorySound* handle) const {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = std::find(handles.begin(), handles.end(), handle);
  return it == handles.end() ? -1 : static_cast<int>(it - handles.begin());
}

int TSoundContainer::CountHandles(const Sound* sound) const {
  std::lock_guard<std::mutex> lock(mutex);
  return CountHandlesLocked(sound);
}

int TSoundContainer::CountHandlesLocked(const Sound* sound) const {
  return static_cast<int>(std::count_if(handles.begin(), handles.end(),
                                        [sound](const TSountorySound* h) { return h->ContentSound == sound; }));
}

int TSoundContainer::CountNeeded(const Sound* sound) const {
  std::lock_guard<std::mutex> lock(mutex);
  return CountNeededLocked(sound);
}

int TSoundContainer::CountNeededLocked(const Sound* sound) const {
  return static_cast<int>(std::count_if(handles.begin(), handles.end(), [sound](const TSountorySound* h) {
    return h->ContentSound == sound && !h->CanRemove;
  }));
}

bool TSoundContainer::ReleaseWhenNotNeededLocked(Sound* sound) {
  if (CountNeededLocked(sound) > 0) return false;
  DoRemoveContentSoundLocked(sound);
  return true;
}

void TSoundContainer::RemoveContentSoundNotNeeded(Sound* sound) {
  bool doomed;
  {
    std::lock_guard<std::mutex> lock(mutex);
    Check();
    doomed = ReleaseWhenNotNeededLocked(sound);
    Check();
  }
  if (doomed) delete sound;
}

void TSoundContainer::DoRemoveContentSound(Sound* sound) {
  std::lock_guard<std::mutex> lock(mutex);
  DoRemoveContentSoundLocked(sound);
}

void TSoundContainer::DoRemoveContentSoundLocked(Sound* sound) {
  for (TSountorySound* aSountorySound : handles) {
    if (aSountorySound->ContentSound != sound) continue;
    CONTAINER_FATAL_ASSERT(aSountorySound->GetCanRemove(), "aSountorySound->GetCanRemove()");
    aSountorySound->ContentSound = nullptr;
  }
}

bool TSoundContainer::RepointHandle(TSountorySound& handle, const Sound* from, Sound* to) {
  std::lock_guard<std::mutex> lock(mutex);
  handle.ContentSound = to;
  return from != nullptr && CountHandlesLocked(from) == 0;
}
