// MonoSound: every operation is one Wave operation on the sound's wave.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sound/SoundChannels.h"
#include "sound/sound.h"

using namespace sound_detail;

// Every constructor takes one reference on the wave, and the destructor gives back one. A path
// that sets the wave without AddRef would upset that balance.
MonoSound::MonoSound(std::int32_t sampleFreq, std::int16_t bytesPerSample)
    : Sound(sampleFreq, bytesPerSample), wave(new Wave()) {
  MonoStereo = 1;
  wave->AddRef();
}

// A wave passed in is shared, not copied: the sound only adds its reference, so an in-place edit
// shows in every other holder of that wave. Null stands for a new empty wave.
MonoSound::MonoSound(Wave* w, std::int32_t sampleFreq, std::int16_t bytesPerSample)
    : Sound(sampleFreq, bytesPerSample), wave(w != nullptr ? w : new Wave()) {
  MonoStereo = 1;
  wave->AddRef();
}

// Takes any kind of Sound and keeps a mono copy of its samples. An empty source is not copied at
// all and leads to the new empty wave below.
MonoSound::MonoSound(const Sound& other)
    : Sound(other.SampleFreq, other.BytesPerSample), wave(other.GetValues() != 0 ? other.CopyWaveMono(0) : nullptr) {
  MonoStereo = 1;
  // Covers the empty source as well as a copy that came back null. The other methods use the wave
  // without a null test, so it has to be set before the constructor ends.
  if (wave == nullptr) wave = new Wave();
  wave->AddRef();
}

MonoSound::~MonoSound() { wave->Release(); }

// ---- queries and channel getters ----

std::int32_t MonoSound::GetValues() const { return wave != nullptr ? wave->values : 0; }
// The cast comes before the division, as dividing integers would drop the fraction: 22050 values
// at 44100 give 0.5, not 0.
double MonoSound::GetSeconds() const { return static_cast<double>(GetValues()) / SampleFreq; }

std::int16_t MonoSound::GetMaxMin(std::int32_t begin, std::int32_t end, std::int16_t& max, std::int16_t& minAbs,
                                  std::int16_t& peak) const {
  wave->GetMaxMin(max, minAbs, begin, end);
  // The larger of the two magnitudes is the peak: with max 1200 and minAbs 3000 it is 3000. The
  // caller gets it both as the result and through the reference.
  peak = std::max(max, minAbs);
  return peak;
}

// Lends the sound's own wave, with isNew false and no added reference. Such a pointer can go stale
// when AddAtExtend swaps the wave for a padded one and releases the old.
Wave* MonoSound::GetMonoWave(bool& isNew) const {
  isNew = false;
  return wave;
}
// Both sides are the same wave, so a change made through the left one is there in the right one
// too.
Wave* MonoSound::GetLeftWave() const { return wave; }
Wave* MonoSound::GetRightWave() const { return wave; }

// At the sound's own frequency this is the lent wave itself; otherwise isNew tells the caller that
// the wave is a conversion result. Going from 44100 to 22050 passes a factor of 0.5.
Wave* MonoSound::GetMonoWaveAtFreq(std::int32_t freq, bool& isNew) const {
  if (freq == SampleFreq) return GetMonoWave(isNew);
  isNew = true;
  return wave->ChangeLengthByFactor(static_cast<double>(freq) / SampleFreq);
}

Wave* MonoSound::GetLeftWaveAtFreq(std::int32_t freq, bool& isNew) const {
  if (freq == SampleFreq) {
    isNew = false;
    return wave;
  }
  isNew = true;
  // The range covers the whole wave. It sits in locals because ChangeLength may alter begin and
  // end, and this caller has no selection to keep up to date.
  std::int32_t begin = 0, end = wave->values;
  return wave->ChangeLength(static_cast<double>(freq) / SampleFreq, begin, end);
}

// At another frequency each call runs the conversion again, so left and right then do not come
// from one shared result.
Wave* MonoSound::GetRightWaveAtFreq(std::int32_t freq, bool& isNew) const { return GetLeftWaveAtFreq(freq, isNew); }

Wave* MonoSound::GetMonoMixAtFreq(std::int32_t freq, bool& isNew) const {
  if (freq == SampleFreq) {
    isNew = false;
    return wave;
  }
  return GetMonoWaveAtFreq(freq, isNew);
}

// ---- values, copies and simple edits ----

void MonoSound::GetValueAt(double position, double& left, double& right, double& mid) const {
  // A mono sound has one value at a position, so all three outputs receive it.
  left = right = mid = Interpolate(wave->data, wave->values, position);
}

double MonoSound::GetScaledValueAt(double rel, double top, double bottom) const {
  // rel runs from 0 at the first sample to 1 at the last, hence values - 1: with 1001 values, 0.5
  // is position 500.
  double v = Interpolate(wave->data, wave->values, rel * (wave->values - 1));
  // Maps the 16-bit range linearly, -32768 to bottom and 32767 to top. With top 0 and bottom 65535
  // a value of 0 lands on 65535 - 32768 = 32767. Top may be the smaller number, as in screen
  // coordinates.
  return bottom + (v + 32768) / 65535 * (top - bottom);
}

Sound* MonoSound::Resample(double newFreq) const {
  // The length changes by the same ratio as the frequency, so the duration stays about the same:
  // 44100 samples at 44100 become 22050 at 22050. An empty wave is copied instead of being
  // resized.
  Wave* w = wave->values == 0 ? CopyWave(wave) : wave->ChangeLengthByFactor(newFreq / SampleFreq);
  // Built directly, not through WrapMono, because the result needs the new frequency and WrapMono
  // is given only this sound and the wave.
  return new MonoSound(w, TruncInt(newFreq), BytesPerSample);
}

// CopyWave: null (so empty waves) when the pool has no room or a stop cuts the copy short.
Sound* MonoSound::Clone() const { return WrapMono(*this, CopyWave(wave)); }

// The pattern of most edits here: a Wave method makes the result wave and WrapMono turns it into a
// Sound for the caller, while this sound keeps its own wave.
Sound* MonoSound::MoveVertically(std::int16_t add, std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->MoveVertically(add, begin, end));
}

Sound* MonoSound::NormalizeVertically(std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->NormalizeVertically(begin, end));
}

Sound* MonoSound::Block(double blockSeconds, std::int32_t levels, std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->Block(Frac(*this, blockSeconds), levels, begin, end));
}

// begin and end are references that go straight down to the Wave call, which may change them. A
// caller must not rely on their old values afterwards; the same holds for the other edits with
// reference ranges.
Sound* MonoSound::InsertSilence(double seconds, std::int32_t& begin, std::int32_t& end) const {
  return WrapMono(*this, wave->InsertSilence(Trunc1(*this, seconds), begin, end));
}

// The argument is already a number of samples, so it needs no conversion by frequency. The range
// is the whole wave, and its changes stay in the locals.
Sound* MonoSound::NewSilence(double samples) const {
  std::int32_t begin = 0, end = GetValues();
  return WrapMono(*this, wave->InsertSilence(TruncInt(samples), begin, end));
}

// ---- generators ----

Sound* MonoSound::InsertLine(std::int16_t valueBegin, std::int16_t valueEnd, double seconds, bool exponential,
                             std::int32_t& begin, std::int32_t& end) const {
  // Converted once, before the choice, so the straight and the exponential line get the same
  // length.
  std::int32_t length = Trunc1(*this, seconds);
  return WrapMono(*this, exponential ? wave->InsertExpLine(valueBegin, valueEnd, length, begin, end)
                                     : wave->InsertLine(valueBegin, valueEnd, length, begin, end));
}

Sound* MonoSound::InsertBlockTriangle(std::int16_t high, std::int16_t low, double periodSeconds, double middle,
                                      double lengthSeconds, double startPhase, bool triangle, std::int32_t& begin,
                                      std::int32_t& end) const {
  // This method takes high before low, but the Wave method takes low first. Both have the same
  // type, so a mix-up of the order would still compile.
  return WrapMono(*this, wave->InsertBlockTriangle(low, high, Frac(*this, periodSeconds), middle,
                                                   Trunc(*this, lengthSeconds), startPhase, triangle, begin, end));
}

Sound* MonoSound::InsertBlockTriangleByEnvelope(std::int16_t high, std::int16_t low, double periodSeconds,
                                                const Sound* middleEnvelope, double lengthSeconds, double startPhase,
                                                bool triangle, std::int32_t& begin, std::int32_t& end) const {
  // The envelope is fetched with OwnFreq, without passing SampleFreq as the mixing methods do. The
  // named variable keeps the ArgWave alive until the Wave call has returned.
  ArgWave middle = OwnFreq(middleEnvelope, Channel::mono);
  return WrapMono(*this,
                  wave->InsertBlockTriangleByEnvelope(low, high, Frac(*this, periodSeconds), middle.get(),
                                                      Trunc(*this, lengthSeconds), startPhase, triangle, begin, end));
}

Sound* MonoSound::InsertSinus(std::int16_t low, std::int16_t high, double periodSeconds, double periods,
                              double startAngle, std::int32_t& begin, std::int32_t& end) const {
  // Here low comes before high on both levels, unlike in the two triangle methods above.
  return WrapMono(*this, wave->InsertSinus(low, high, Frac(*this, periodSeconds), periods, startAngle, begin, end));
}

Sound* MonoSound::InsertNoise(std::int16_t amplitude, double lengthSeconds, std::int32_t& begin,
                              std::int32_t& end) const {
  return WrapMono(*this, wave->InsertNoise(amplitude, Trunc(*this, lengthSeconds), begin, end));
}

Sound* MonoSound::InsertMFreq(double lengthSeconds, std::int32_t freqCount, const double* volumes,
                              const double* periods, const double* decayTimes, const double* decayFactors,
                              const double* phases, std::int32_t& begin, std::int32_t& end) const {
  // The periods and volume factors for the Wave call are held in p, which has to outlive that call
  // because only pointers to its data are passed. The decay times and factors reach the wave
  // solely through p; volumes and phases go on unchanged.
  MFreqSamples p(*this, freqCount, periods, decayTimes, decayFactors);
  return WrapMono(*this, wave->InsertMFreq(Trunc(*this, lengthSeconds), freqCount, volumes, p.periods.data(), phases,
                                           p.volumeFactors.data(), begin, end));
}

Sound* MonoSound::InsertMFreqWithForm(double lengthSeconds, const Sound* form, std::int32_t freqCount,
                                      const double* volumes, const double* periods, const double* decayTimes,
                                      const double* decayFactors, const double* phases, std::int32_t& begin,
                                      std::int32_t& end) const {
  MFreqSamples p(*this, freqCount, periods, decayTimes, decayFactors);
  ArgWave f = OwnFreq(form, Channel::mono);
  return WrapMono(*this, wave->InsertMFreqWithForm(Trunc(*this, lengthSeconds), f.get(), freqCount, volumes,
                                                   p.periods.data(), phases, p.volumeFactors.data(), begin, end));
}

// Works on the wave itself and returns no new sound, so every sound sharing this wave sees the
// line.
void MonoSound::DrawLine(std::int32_t begin, std::int16_t valueBegin, std::int32_t end, std::int16_t valueEnd) {
  wave->DrawLine(begin, valueBegin, end, valueEnd);
}

// ---- length and time edits ----

Sound* MonoSound::ChangeLength(double factor, std::int32_t& begin, std::int32_t& end) const {
  return WrapMono(*this, wave->ChangeLength(factor, begin, end));
}

Sound* MonoSound::ChangeLengthByFactor(double factor) const {
  return WrapMono(*this, wave->ChangeLengthByFactor(factor));
}

Sound* MonoSound::RollOutByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double lengthFactor,
                                    double factor, double startPos, std::int32_t& begin, std::int32_t& end) const {
  ArgWave e = OwnFreq(envelopeSound, Channel::mono);
  return WrapMono(*this, wave->RollOutByEnvelope(envelope, e.get(), lengthFactor, factor, startPos, begin, end));
}

Sound* MonoSound::RollOut(double periodSeconds, double periods, double startAngle, std::int32_t& begin,
                          std::int32_t& end) const {
  // The wave serves as its own form, over the range as it was on entry. Copies are needed because
  // begin and end are passed by reference in the same call and may change while the form range is
  // still in use.
  const std::int32_t beginForm = begin, endForm = end;
  return WrapMono(*this,
                  wave->RollOut(wave, Frac(*this, periodSeconds), periods, startAngle, begin, end, beginForm, endForm));
}

Sound* MonoSound::RollIn(double lengthSeconds, std::int32_t target, std::int32_t& begin, std::int32_t& end) const {
  return WrapMono(*this, wave->RollIn(Trunc(*this, lengthSeconds), target, begin, end));
}

Sound* MonoSound::Rotate(double shiftSeconds, std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->Rotate(Trunc(*this, shiftSeconds), begin, end));
}

// ---- volume ----

Sound* MonoSound::Normalize(double level, std::int32_t begin, std::int32_t end) const {
  // The peak is measured over the same range that is then scaled, so a louder sample outside begin
  // to end has no influence on the factor.
  return ChangeVolume(NormalizeFactor(level, wave->GetMaxAbs(begin, end)), begin, end);
}

// Does the same as Normalize, but on the wave itself. The peak is read before any sample changes,
// as the argument is evaluated before the call.
void MonoSound::NormalizeInPlace(double level, std::int32_t begin, std::int32_t end) {
  ChangeVolumeInPlace(NormalizeFactor(level, wave->GetMaxAbs(begin, end)), begin, end);
}

Sound* MonoSound::NormalizeMax(std::int32_t begin, std::int32_t end) const { return Normalize(1.0, begin, end); }
void MonoSound::NormalizeMaxInPlace(std::int32_t begin, std::int32_t end) { NormalizeInPlace(1.0, begin, end); }
Sound* MonoSound::Normalize70(std::int32_t begin, std::int32_t end) const { return Normalize(0.7, begin, end); }
void MonoSound::Normalize70InPlace(std::int32_t begin, std::int32_t end) { NormalizeInPlace(0.7, begin, end); }

Sound* MonoSound::ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->ChangeVolume(factor, begin, end));
}

void MonoSound::ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end) {
  wave->ChangeVolumeInPlace(factor, begin, end);
}

Sound* MonoSound::ChangeVolumeByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, std::int32_t begin,
                                         std::int32_t end) const {
  ArgWave e = OwnFreq(envelopeSound, Channel::mono);
  // Without an envelope object the envelope sound's wave alone drives the volume; with one, both
  // are passed on.
  return WrapMono(*this, envelope != nullptr ? wave->ChangeVolumeByEnvelope(envelope, e.get(), begin, end)
                                             : wave->ChangeVolumeByWave(e.get(), begin, end));
}

// ---- mixing and adding ----

Sound* MonoSound::MixAlignEnd(const Sound* other, std::int32_t position, std::int32_t length, bool fromEnd) const {
  // Brings other to this sound's frequency first, so that position and length count the same
  // samples in both waves.
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  return WrapMono(*this, wave->MixAlignEnd(o.get(), position, length, fromEnd));
}

Sound* MonoSound::MixAlignBegin(const Sound* other, std::int32_t offset, std::int32_t length, bool fromEnd) const {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  return WrapMono(*this, wave->MixAlignBegin(o.get(), offset, length, fromEnd));
}

Sound* MonoSound::MixStretch(const Sound* other, std::int32_t begin, std::int32_t end) const {
  // Unlike the two mixes above, this takes other through OwnFreq and passes no position in it,
  // only the range in this sound.
  ArgWave o = OwnFreq(other, Channel::mono);
  return WrapMono(*this, wave->MixStretch(o.get(), begin, end));
}

void MonoSound::AddAtSeconds(const Sound* other, double seconds, double factor) {
  // The offset is counted at this sound's frequency, which is also the one AddAt converts other
  // to.
  AddAt(other, Trunc(*this, seconds), factor);
}

void MonoSound::AddAt(const Sound* other, std::int32_t offset, double factor) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  wave->AddAt(o.get(), offset, factor);
}

void MonoSound::AddAtExtendSeconds(const Sound* other, double seconds, double factor) {
  AddAtExtend(other, Trunc(*this, seconds), factor);
}

void MonoSound::AddAtExtend(const Sound* other, std::int32_t offset, double factor) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  // The length of other is read below, so a null wave has to end the call here.
  if (o.get() == nullptr) return;
  std::int32_t before = 0, after = 0;
  ExtendMargins(offset, o->values, wave->values, before, after);
  // The old wave is released only after the adding: other may be this sound.
  Wave* old = nullptr;
  if (before > 0 || after > 0) {
    Wave* padded = wave->Pad(before, after);
    // Without a padded wave the sound stays as it was and nothing is added.
    if (padded == nullptr) return;
    // The sound's reference on the new wave is taken before the swap. The reference on the old one
    // passes to the local pointer and is given back at the end.
    padded->AddRef();
    old = std::exchange(wave, padded);
  }
  // Padding in front shifts the old samples by before, so the offset shifts with them: an offset
  // of -100 with 100 samples added in front becomes 0.
  wave->AddAt(o.get(), offset + before, factor);
  if (old != nullptr) old->Release();
}

void MonoSound::Add(const Sound* other, std::int32_t at) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  wave->Add(o.get(), at);
}

void MonoSound::AddAtRelative(const Sound* other, double relThis, double relOther) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  if (o.get() == nullptr) return;
  // Each fraction is taken of its own wave's length: 0.25 of 1000 values is sample 250 here, and
  // 0.5 of 400 is sample 200 in other. The length of other is the one after conversion, so the
  // null test must come first.
  wave->AddAtRelative(o.get(), TruncInt(GetValues() * relThis), TruncInt(o->values * relOther));
}

void MonoSound::AddAtRelativeFactor(const Sound* other, double relThis, double relOther, double factor) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  if (o.get() == nullptr) return;
  wave->AddAtRelativeFactor(o.get(), TruncInt(GetValues() * relThis), TruncInt(o->values * relOther), factor);
}

void MonoSound::AddCyclic(const Sound* other, std::int32_t after) {
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  wave->AddCyclic(o.get(), after);
}

// ---- cutting and shaping ----

Sound* MonoSound::Delete(std::int32_t begin, std::int32_t end) const {
  // Deleting the whole sound gives a fresh empty one without asking the wave to cut itself down to
  // nothing.
  if (begin == 0 && end == GetValues()) return CreateEmpty();
  return WrapMono(*this, wave->Delete(begin, end));
}

Sound* MonoSound::CreateEmpty() const { return new MonoSound(SampleFreq, BytesPerSample); }

Sound* MonoSound::Extract(std::int32_t begin, std::int32_t end) const {
  // An empty range gives an empty sound at the same frequency, so the Wave method is not called
  // with nothing to extract.
  if (begin == end) return CreateEmpty();
  return WrapMono(*this, wave->Extract(begin, end));
}

Sound* MonoSound::ExtractScaled(std::int32_t begin, std::int32_t end, double factor) const {
  if (begin == end) return CreateEmpty();
  return WrapMono(*this, wave->ExtractScaled(factor, begin, end));
}

Sound* MonoSound::ExtractByEnvelope(std::int32_t begin, std::int32_t end, double factor,
                                    const Sound* envelopeSound) const {
  // Tested before the envelope is fetched, so an empty range costs no work on it.
  if (begin == end) return CreateEmpty();
  ArgWave e = OwnFreq(envelopeSound, Channel::mono);
  return WrapMono(*this, wave->ExtractByEnvelope(factor, e.get(), begin, end));
}

Sound* MonoSound::Replace(const Sound* other, std::int32_t begin, std::int32_t end) const {
  // The inserted samples become part of this sound, so they have to be at its frequency.
  ArgWave o = AtFreq(other, Channel::mono, SampleFreq);
  return WrapMono(*this, wave->Replace(o.get(), begin, end));
}

Sound* MonoSound::Reverse(std::int32_t begin, std::int32_t end) const {
  return WrapMono(*this, wave->Reverse(begin, end));
}

Sound* MonoSound::Distort(const Sound* distortion, std::int32_t begin, std::int32_t end) const {
  ArgWave d = OwnFreq(distortion, Channel::mono);
  return WrapMono(*this, wave->Distort(d.get(), begin, end));
}

// ---- envelopes ----

void MonoSound::ConvertEnvelopeWave(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) {
  // Both envelope methods require a sound with samples. This one changes the wave in place, while
  // FitsEnvelope only returns an answer.
  GUI_ASSERT(GetValues() != 0);
  wave->ConvertEnvelopeWave(oldEnvelope, newEnvelope);
}

bool MonoSound::FitsEnvelope(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) const {
  GUI_ASSERT(GetValues() != 0);
  return wave->FitsEnvelope(oldEnvelope, newEnvelope);
}

// ---- shifts ----

Sound* MonoSound::MoveHorizontally(double shiftSeconds, std::int32_t& begin, std::int32_t& end) const {
  const double shift = Frac(*this, shiftSeconds);
  std::int32_t addBefore = 0, addAfter = 0;
  // Every sample moves by the same amount, so the lowest and highest shift are equal. The margins
  // are worked out from the range on entry, before MoveHorizontally gets begin and end by
  // reference; the two calls must keep this order.
  wave->GetMoveMargins(shift, shift, begin, end, addBefore, addAfter);
  return WrapMono(*this, wave->MoveHorizontally(shift, addBefore, addAfter, begin, end));
}

Sound* MonoSound::MoveHorizontallyByEnvelope(double maxShiftSeconds, const TEnvelope* envelope,
                                             const Sound* envelopeSound, std::int32_t& begin, std::int32_t& end) const {
  const double shift = Frac(*this, maxShiftSeconds);
  std::int32_t addBefore = 0, addAfter = 0;
  // The envelope can set the shift anywhere between the two extremes, so room is computed for both
  // directions, from -shift to shift.
  wave->GetMoveMargins(-shift, shift, begin, end, addBefore, addAfter);
  ArgWave e = OwnFreq(envelopeSound, Channel::mono);
  return WrapMono(*this, wave->MoveHorizontallyByEnvelope(shift, envelope, e.get(), addBefore, addAfter, begin, end));
}
