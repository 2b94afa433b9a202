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

TSountorySound::TSountorySound(const TSountorySound& other) : ContentSound(other.ContentSound) {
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
}  // namespace

Sound* TSountorySound::GetEditSound() {
  if (ContentSound == nullptr || Container().CountHandles(ContentSound) <= 1) return ContentSound;
  Sound* copy;
  if (ContentSound->MonoStereo == 1) {
    bool isNew = false;
    Wave* w = ContentSound->GetMonoWave(isNew);
    WaveCreator = EditCopyCreator(w != nullptr ? w->Creator : std::string(), nullptr);
    if (isNew) delete w;
    copy = new MonoSound(*ContentSound);
  } else {
    WaveCreator = EditCopyCreator(ContentSound->GetLeftWave()->Creator, &ContentSound->GetRightWave()->Creator);
    copy = new StereoSound(*ContentSound);
  }
  WaveCreator.clear();
  ContentSound = copy;
  return copy;
}

Sound* TSountorySound::CopyContent() const {
  if (ContentSound == nullptr) return nullptr;
  if (ContentSound->MonoStereo == 1) return new MonoSound(*ContentSound);
  return new StereoSound(*ContentSound);
}

TSountorySound* TSountorySound::NewHandleOnCopy() const { return new TSountorySound(CopyContent()); }

void TSountorySound::SetCanRemove() {
  if (CanRemove) return;
  CanRemove = true;
  CONTAINER_FATAL_ASSERT(ContentSound != nullptr, "ContentSound");
  Container().RemoveContentSoundNotNeeded(ContentSound);
}

void TSountorySound::ClearContentSound() {
  CONTAINER_FATAL_ASSERT(CanRemove, "CanRemove");
  ContentSound = nullptr;
}

std::int16_t TSountorySound::GetMonoStereo() const {
  return ContentSound == nullptr ? std::int16_t{1} : ContentSound->MonoStereo;
}
std::int32_t TSountorySound::GetSampleFreq() const { return ContentSound->SampleFreq; }
std::int16_t TSountorySound::GetBytesPerSample() const { return ContentSound->BytesPerSample; }
std::int32_t TSountorySound::GetValues() const { return ContentSound->GetValues(); }

// ---- TSoundContainer ----------------------------------------------------------

void TSoundContainer::AddSS(TSountorySound* handle) { handles.push_back(handle); }

void TSoundContainer::RemoveSS(TSountorySound* handle) {
  auto it = std::find(handles.begin(), handles.end(), handle);
  if (it == handles.end()) return;
  Check();
  handles.erase(it);
  RemoveContentSoundNotNeeded(handle->ContentSound);
  Check();
}

int TSoundContainer::IndexOf(const TSountorySound* handle) const {
  auto it = std::find(handles.begin(), handles.end(), handle);
  return it == handles.end() ? -1 : static_cast<int>(it - handles.begin());
}

int TSoundContainer::CountHandles(const Sound* sound) const {
  return static_cast<int>(std::count_if(handles.begin(), handles.end(),
                                        [sound](const TSountorySound* h) { return h->ContentSound == sound; }));
}

int TSoundContainer::CountNeeded(const Sound* sound) const {
  return static_cast<int>(std::count_if(handles.begin(), handles.end(), [sound](const TSountorySound* h) {
    return h->ContentSound == sound && !h->CanRemove;
  }));
}

void TSoundContainer::RemoveContentSoundNotNeeded(Sound* sound) {
  Check();
  if (CountNeeded(sound) == 0) {
    DoRemoveContentSound(sound);
    delete sound;
  }
  Check();
}

void TSoundContainer::DoRemoveContentSound(Sound* sound) {
  for (TSountorySound* aSountorySound : handles) {
    if (aSountorySound->ContentSound != sound) continue;
    CONTAINER_FATAL_ASSERT(aSountorySound->GetCanRemove(), "aSountorySound->GetCanRemove()");
    aSountorySound->ContentSound = nullptr;
  }
}
