/*
 * Carries values and sounds from the sources of a runtime to the targets that read them. A source
 * holds a value and owns at most one sound handle, with the sound's length and format noted when
 * the handle is set. A target reads through its connected source, or falls back on the value of
 * its design object. Consumer counts are passed on only when the source is a node output; other
 * sources ignore them.
 */
#include "factory/runtime/sntRuntimeSource.h"

#include <cmath>
#include <cstdlib>

#include "factory/runtime/sntRuntimeNode.h"
#include "factory/runtime/sntRuntimeRequests.h"
#include "factory/sntConnection.h"
#include "factory/sntWaveDescription.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"

// ---- Sources ------------------------------------------------------------------

TSountoryRuntimeSource::TSountoryRuntimeSource(TSountoryRuntime* owner, TSountoryInputSource* design)
    : OwnerRuntime(owner), DesignSource(design) {}

TSountoryRuntimeSource::~TSountoryRuntimeSource() { delete SoundHandle; }

sntSountoryObject TSountoryRuntimeSource::GetSourceKind() const { return DesignSource->GetSntSountorySourceKind(); }

void TSountoryRuntimeSource::SetValue(const TSountoryValue& value) { Value = value; }

// Takes ownership of the handle and deletes the one held before. Setting the same handle again
// must do nothing, since otherwise it would be deleted and then kept.
void TSountoryRuntimeSource::SetSound(TSountorySound* handle) {
  if (handle == SoundHandle) return;
  delete SoundHandle;
  SoundHandle = handle;
  if (handle == nullptr) return;
  if (const Sound* sound = handle->GetContentSound()) {
    Length = sound->GetValues();
    Format = TWaveFileProps(sound->MonoStereo, sound->SampleFreq, sound->BytesPerSample);
  }
}

bool TSountoryRuntimeSource::IsEmpty() const {
  const bool soundHeld = SoundHandle != nullptr && SoundHandle->GetContentSound() != nullptr;
  // A handle without a sound in it does not count as content; the plain value then decides.
  return !soundHeld && Value.IsEmpty();
}

bool TSountoryRuntimeSource::GetWaveFormat(TWaveFileProps& format, std::int32_t& length) const {
  // On false both arguments stay untouched. WaveHintOfSource relies on this: without a handle it
  // describes its own starting values, format 1, 1, 1 and length 0.
  if (SoundHandle == nullptr) return false;
  format = Format;
  length = Length;
  return true;
}

void TSountoryRuntimeSource::DeleteSound() {
  // A repaint is asked for only when there was a handle to delete. DropSound does the same
  // deletion without a repaint.
  if (SoundHandle == nullptr) return;
  DropSound();
  RequestRuntimeRepaint(OwnerRuntime);
}

void TSountoryRuntimeSource::DropSound() {
  delete SoundHandle;
  SoundHandle = nullptr;
}

std::string WaveHintOfSource(const TSountoryRuntimeSource& source) {
  TWaveFileProps format(1, 1, 1);
  std::int32_t length = 0;
  source.GetWaveFormat(format, length);
  return WaveDescription(format.SampleFreq, format.MonoStereo, format.BytesPSample, length);
}

// ---- Targets ------------------------------------------------------------------

TSountoryRuntimeTarget::TSountoryRuntimeTarget(TSountoryRuntime* owner, TSountoryOutputTarget* design)
    : OwnerRuntime(owner), DesignTarget(design) {}

TSountoryRuntimeNodeOutput* TSountoryRuntimeTarget::GetSourceNodeOutput() const {
  return Source != nullptr ? Source->AsNodeOutput() : nullptr;
}

const TSountoryValue& TSountoryRuntimeTarget::GetOwnValue() const { return DesignTarget->GetValue(); }

const TSountoryValue& TSountoryRuntimeTarget::GetValueRef() const {
  // A connected source wins even when it is empty; the design value is read only without a
  // connection.
  return Source != nullptr ? Source->GetValueRef() : GetOwnValue();
}

bool TSountoryRuntimeTarget::HasValue() const { return Source != nullptr ? !Source->IsEmpty() : HasOwnValue(); }

TRuntimeSoundLease TSountoryRuntimeTarget::GetSound() const {
  // The borrowed handle stays with the source, so the lease must not be used after the source has
  // dropped its sound. With an own value, that value is taken as the name of a wave window; if no
  // such window is open, the lease is empty.
  if (!HasOwnValue()) return TRuntimeSoundLease::Borrow(Source != nullptr ? Source->GetSound() : nullptr);
  return TRuntimeSoundLease::Own(NewHandleOnWaveWindow(GetOwnValueText()));
}

void TSountoryRuntimeTarget::DeleteSound() {
  if (HasSound()) Source->DeleteSound();
}

bool TSountoryRuntimeTarget::GetSourceWaveFormat(TWaveFileProps& format, std::int32_t& length) const {
  return Source != nullptr && Source->GetWaveFormat(format, length);
}

bool TSountoryRuntimeTarget::IsConnectedOrHasValue() const { return DesignTarget->IsConnectedOrHasValue(); }

void TSountoryRuntimeTarget::PrepareRunResultUseCounter() const {
  if (TSountoryRuntimeNodeOutput* output = GetSourceNodeOutput()) output->PrepareRunResultUseCounter();
}

void TSountoryRuntimeTarget::UnPrepareRunResultUseCounter() const {
  if (TSountoryRuntimeNodeOutput* output = GetSourceNodeOutput()) output->UnPrepareRunResultUseCounter();
}

TSountoryValue TSountoryRuntimeTarget::GetWavePositionValue(const Sound* sound) const {
  const TSountoryValue& value = GetValueRef();
  if (sound == nullptr || value.IsEmpty()) return value;
  const double x = value.Number();
  const double magnitude = std::fabs(x);
  const std::int32_t samples = sound->GetValues();
  double n;
  switch (value.GetValueKind()) {
    case GHDTime:
      n = sound->SampleFreq * magnitude;
      break;
    case GHDWaveCount:
      n = magnitude;
      break;
    default:
      n = magnitude * samples;
      break;
  }
  // Held to 32 bits before truncation: own values may be huge or not a number.
  double count = TruncToInt(n);
  // Negative positions count back from the last sample: -0.25 of 1000 samples gives 1000 - 1 - 250
  // = 749. The result is not held to the sound's range: 1500 samples back gives -501, so a caller
  // that indexes with it must clamp it.
  if (x < 0) count = static_cast<double>(samples) - 1 - count;
  return TSountoryValue(count, GHDWaveCount);
}

TSountoryValue TSountoryRuntimeTarget::ConvertToDeclaredKind(const TSountoryValue& value, int declaredKind) {
  const TValueKind kind = value.GetValueKind();
  // Time and frequency are each other's reciprocal: a time of 0.002 becomes a frequency of 500,
  // and the next line turns it back.
  if (kind == GHDTime && declaredKind == GHDFrequency) return TSountoryValue(1.0 / value.Number(), GHDFrequency);
  if (kind == GHDFrequency && declaredKind == GHDTime) return TSountoryValue(1.0 / value.Number(), GHDTime);
  // Between texts and file or directory names only the kind changes; the text is neither checked
  // nor altered.
  if (kind == GHDString && (declaredKind == GHDFile || declaredKind == GHDDirectory)) {
    return TSountoryValue(value.GetText(), static_cast<TValueKind>(declaredKind));
  }
  if ((kind == GHDFile || kind == GHDDirectory) && declaredKind == GHDString) {
    return TSountoryValue(value.GetText(), GHDString);
  }
  // Any other pair passes through with its own kind, so the result need not have the declared
  // kind.
  return value;
}
