// The edit bracket, the format conversion and the envelope conversion.
#include <algorithm>
#include <memory>

#include "foundation/Values/NumericAlg.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"

// ---- the edit bracket ------------------------------------------------------------------

void TUnitWave::BeginEdit(int begin, int end) {
  const bool hasGroup = Form != nullptr && Form->HasViewGroup();
  WAVE_DOC_ASSERT(hasGroup, "viewWaveGroup");
  // An edit of the whole wave with only a cursor keeps the cursor where it stands relatively.
  EditKeepsCursor = Anchor == OtherEnd && begin <= 0 && end >= GetValues();
  if (EditKeepsCursor) {
    EditOldCursor = Anchor;
    EditOldLength = GetValues();
  }
  if (hasGroup) Form->BeginZoomEdit(begin, end);
}

void TUnitWave::EndEdit(int newBegin, int newEnd) {
  const bool hasGroup = Form != nullptr && Form->HasViewGroup();
  WAVE_DOC_ASSERT(hasGroup, "viewWaveGroup");
  if (hasGroup) Form->EndZoomEdit(newBegin, newEnd);
  if (!EditKeepsCursor) {
    SetSelection(newBegin, newEnd);
  } else if (EditOldLength == 0) {
    SetCursorPos(0);
  } else {
    SetCursorPos(TruncToInt(static_cast<double>(newEnd) / EditOldLength * EditOldCursor));
  }
}

// ---- changing the sound in place ---------------------------------------------------------

Sound* TUnitWave::EditSoundOrKeep(TOutOfMemoryWatch& watch) {
  Sound* current = TheSound->GetContentSound();
  if (MainSoundContainer == nullptr || MainSoundContainer->CountHandles(current) <= 1) {
    return TheSound->GetEditSound();
  }
  // Another handle shares the sound: the handle gets a private copy. Keep a
  // second handle on the shared sound until that copy is known to be whole.
  auto keep = std::make_unique<TSountorySound>(*TheSound);
  Sound* copy = TheSound->GetEditSound();
  if (watch.Failed()) {
    SetTheSound(keep.release());
    watch.ReportIfRefused();
    return nullptr;
  }
  return copy;
}

// ---- format conversion ---------------------------------------------------------------------

void TUnitWave::SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps) {
  if (oldProps.MonoStereo != newProps.MonoStereo && Form != nullptr) Form->SetIconByChannels(newProps.MonoStereo);
  if (Form != nullptr) Form->StopVolumeWriter();
  TOutOfMemoryWatch watch;
  Sound* edit = EditSoundOrKeep(watch);
  if (edit == nullptr) {
    if (Form != nullptr) Form->RefreshViews();
    return;
  }
  const std::int16_t oldBytes = edit->BytesPerSample;
  Sound* working = edit;
  bool isNew = false;
  auto becomes = [&](Sound* next) {
    if (isNew) delete working;
    working = next;
    isNew = true;
  };

  if (newProps.MonoStereo < oldProps.MonoStereo) becomes(new MonoSound(*working));
  // Only WAV writing and the status bar read this: the samples stay 16-bit.
  if (newProps.BytesPSample < oldProps.BytesPSample) {
    working->BytesPerSample = 1;
  } else if (newProps.BytesPSample > oldProps.BytesPSample) {
    working->BytesPerSample = 2;
  }
  int anchor = Anchor;
  int otherEnd = OtherEnd;
  if (newProps.SampleFreq != oldProps.SampleFreq) {
    becomes(working->Resample(newProps.SampleFreq));
    const double ratio = static_cast<double>(newProps.SampleFreq) / oldProps.SampleFreq;
    anchor = TruncToInt(Anchor * ratio);
    otherEnd = TruncToInt(OtherEnd * ratio);
  }
  if (newProps.MonoStereo > oldProps.MonoStereo) becomes(new StereoSound(*working));

  if (isNew && watch.Failed()) {
    // A stop, or a pool without room whose refusal left emptied channels:
    // the document keeps its sound as it was.
    delete working;
    edit->BytesPerSample = oldBytes;
    watch.ReportIfRefused();
    if (Form != nullptr) Form->RefreshViews();
    return;
  }
  SetTheSound(isNew ? new TSountorySound(working) : new TSountorySound(*TheSound));
  SetAnchor(anchor);
  SetOtherEnd(otherEnd);
  if (isNew && Form != nullptr) Form->RefreshViews();
}

// ---- envelope conversion --------------------------------------------------------------------

void TUnitWave::ConvertEnvelopeWave(const TEnvelope& oldEnvelope, const TEnvelope& newEnvelope) {
  if (!UserDrawing) {
    if (Form != nullptr) Form->StopVolumeWriter();
    TOutOfMemoryWatch watch;
    if (Sound* edit = EditSoundOrKeep(watch)) edit->ConvertEnvelopeWave(&oldEnvelope, &newEnvelope);
    return;
  }
  for (TDrawNode* node = DrawNodes; node != nullptr; node = node->Next) {
    bool outOfRange = false;
    node->WaveValue = newEnvelope.GetSample(oldEnvelope.GetValue(node->WaveValue), outOfRange);
  }
  RenderDrawNodes();
}
