// StereoSound: the same Wave operation on the left and then on the right
// channel; an operation on a selection runs the right channel on a copy of
// the selection taken before the left one ran, and both must end alike.
#include <algorithm>
#include <cmath>
#include <utility>

#include "sound/SoundChannels.h"
#include "sound/sound.h"

using namespace sound_detail;

// This is the sound that CreateEmpty returns. AddRef directly after new gives the sound its own
// reference, which the destructor gives back with Release.
StereoSound::StereoSound(std::int32_t sampleFreq, std::int16_t bytesPerSample)
    : Sound(sampleFreq, bytesPerSample), waveLeft(new Wave()), waveRight(new Wave()) {
  MonoStereo = 2;
  waveLeft->AddRef();
  waveRight->AddRef();
}

// Takes a reference on both waves and keeps them if they are equally long. The length test stands
// twice: once as an assertion, and once as the if that handles a mismatch when execution goes on.
// With 1000 values left and 999 right, both references are released again and two fresh waves are
// installed. Two null pointers end the same way, which Resample uses after a failure.
StereoSound::StereoSound(Wave* left, Wave* right, std::int32_t sampleFreq, std::int16_t bytesPerSample)
    : Sound(sampleFreq, bytesPerSample), waveLeft(left), waveRight(right) {
  MonoStereo = 2;
  if (waveLeft != nullptr && waveRight != nullptr) {
    GUI_ASSERT(waveLeft->getValues() == waveRight->getValues());
    waveLeft->AddRef();
    waveRight->AddRef();
    if (waveLeft->getValues() == waveRight->getValues()) return;
    // Channels of different lengths would be read past the end: drop both.
    waveLeft->Release();
    waveRight->Release();
  }
  waveLeft = new Wave();
  waveRight = new Wave();
  waveLeft->AddRef();
  waveRight->AddRef();
}

// Makes a stereo sound from any Sound by asking it for copies of its left and right waves. The
// copies carry no reference of this sound until the end of the constructor. A source without
// values skips the copying and gets fresh waves.
StereoSound::StereoSound(const Sound& other)
    : Sound(other.SampleFreq, other.BytesPerSample), waveLeft(nullptr), waveRight(nullptr) {
  MonoStereo = 2;
  if (other.GetValues() != 0) {
    waveLeft = other.CopyWaveLeft(0);
    waveRight = other.CopyWaveRight(0);
  }
  // Covers three cases at once: other was empty, a copy failed, or the copies differ in length.
  // delete is used here and not Release, because AddRef has not been called yet; deleting a null
  // pointer does nothing.
  if (waveLeft == nullptr || waveRight == nullptr || waveLeft->values != waveRight->values) {
    delete waveLeft;
    delete waveRight;
    waveLeft = new Wave();
    waveRight = new Wave();
  }
  waveLeft->AddRef();
  waveRight->AddRef();
}

// Gives back the references taken in the constructors or in AddAtExtend. It is Release and not
// delete, since a wave may be held elsewhere as well.
StereoSound::~StereoSound() {
  waveLeft->Release();
  waveRight->Release();
}

// ---- queries and channel getters ----

std::int32_t StereoSound::GetValues() const { return waveLeft != nullptr ? waveLeft->values : 0; }
// The cast prevents integer division: 22050 values at 44100 give 0.5, not 0.
double StereoSound::GetSeconds() const { return static_cast<double>(GetValues()) / SampleFreq; }

// Combines the extremes of both channels. minAbs is merged with max, not min, as it holds the
// magnitude of the lowest value. With 1000 and 3000 on the left and 2000 and 500 on the right, max
// is 2000, minAbs 3000 and the returned peak 3000.
std::int16_t StereoSound::GetMaxMin(std::int32_t begin, std::int32_t end, std::int16_t& max, std::int16_t& minAbs,
                                    std::int16_t& peak) const {
  std::int16_t maxLeft = 0, minLeft = 0, maxRight = 0, minRight = 0;
  waveLeft->GetMaxMin(maxLeft, minLeft, begin, end);
  waveRight->GetMaxMin(maxRight, minRight, begin, end);
  max = std::max(maxLeft, maxRight);
  minAbs = std::max(minLeft, minRight);
  peak = std::max(max, minAbs);
  return peak;
}

// isNew tells the caller who owns the wave: the mix is made for this call, so the caller must
// delete it. GetLeftWave and GetRightWave return the sound's own waves without adding a reference,
// so those must not be deleted.
Wave* StereoSound::GetMonoWave(bool& isNew) const {
  isNew = true;
  return waveLeft->MonoMix(waveRight);
}
Wave* StereoSound::GetLeftWave() const { return waveLeft; }
Wave* StereoSound::GetRightWave() const { return waveRight; }

// Mixes first and resamples the mix, so one wave and not two goes through the length change. From
// 44100, a request for 22050 gives the factor 0.5. A failed mix returns null with isNew still
// true, so callers have to test the pointer as well.
Wave* StereoSound::GetMonoWaveAtFreq(std::int32_t freq, bool& isNew) const {
  isNew = true;
  Wave* average = waveLeft->MonoMix(waveRight);
  if (freq == SampleFreq || average == nullptr) return average;
  Wave* resampled = average->ChangeLengthByFactor(static_cast<double>(freq) / SampleFreq);
  delete average;
  return resampled;
}

namespace {
// Returns the sound's own wave if the frequency already fits and a resampled one if not, so isNew
// separates borrowing from owning. Callers may delete the wave just when isNew is true; deleting a
// borrowed one would destroy a channel of the sound.
Wave* ChannelAtFreq(Wave* w, std::int32_t sampleFreq, std::int32_t freq, bool& isNew) {
  if (freq == sampleFreq) {
    isNew = false;
    return w;
  }
  isNew = true;
  std::int32_t begin = 0, end = w->values;
  return w->ChangeLength(static_cast<double>(freq) / sampleFreq, begin, end);
}
}  // namespace

Wave* StereoSound::GetLeftWaveAtFreq(std::int32_t freq, bool& isNew) const {
  return ChannelAtFreq(waveLeft, SampleFreq, freq, isNew);
}
Wave* StereoSound::GetRightWaveAtFreq(std::int32_t freq, bool& isNew) const {
  return ChannelAtFreq(waveRight, SampleFreq, freq, isNew);
}
Wave* StereoSound::GetMonoMixAtFreq(std::int32_t freq, bool& isNew) const { return GetMonoWaveAtFreq(freq, isNew); }

// ---- values, copies and simple edits ----

void StereoSound::GetValueAt(double position, double& left, double& right, double& mid) const {
  left = Interpolate(waveLeft->data, waveLeft->values, position);
  right = Interpolate(waveRight->data, waveRight->values, position);
  mid = (left + right) * 0.5;
}

double StereoSound::GetScaledValueAt(double rel, double top, double bottom) const {
  const double x = rel * (GetValues() - 1);
  double v =
      (Interpolate(waveLeft->data, waveLeft->values, x) + Interpolate(waveRight->data, waveRight->values, x)) * 0.5;
  return bottom + (v + 32768) / 65535 * (top - bottom);
}

// An empty channel is copied, as there is nothing to stretch. Otherwise the length changes by
// newFreq / SampleFreq, so 1000 values at 22050 become about 2000 at 44100 and the duration stays
// the same. The new sound's frequency is newFreq cut to an integer.
Sound* StereoSound::Resample(double newFreq) const {
  auto resample = [this, newFreq](Wave* w) {
    return w->values == 0 ? CopyWave(w) : w->ChangeLengthByFactor(newFreq / SampleFreq);
  };
  Wave* left = resample(waveLeft);
  Wave* right = resample(waveRight);
  // If one channel failed, the other is deleted here, because the constructor takes no reference
  // when a pointer is null. It then gets two nulls and builds a sound from fresh waves.
  if (left == nullptr || right == nullptr) {
    delete left;
    delete right;
    left = right = nullptr;
  }
  return new StereoSound(left, right, TruncInt(newFreq), BytesPerSample);
}

// CopyWave: null when the pool has no room or a stop cuts a copy short, so a
// failed channel gives empty waves rather than channels of different lengths.
Sound* StereoSound::Clone() const { return WrapStereo(*this, CopyWave(waveLeft), CopyWave(waveRight)); }

Sound* StereoSound::MoveVertically(std::int16_t add, std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel) { return w->MoveVertically(add, begin, end); });
}

// A channel is corrected from its own values alone, in contrast to Normalize, where one factor is
// shared by both.
Sound* StereoSound::NormalizeVertically(std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel) { return w->NormalizeVertically(begin, end); });
}

Sound* StereoSound::Block(double blockSeconds, std::int32_t levels, std::int32_t begin, std::int32_t end) const {
  const double blockLength = Frac(*this, blockSeconds);
  return Both(*this, [&](Wave* w, Channel) { return w->Block(blockLength, levels, begin, end); });
}

Sound* StereoSound::InsertSilence(double seconds, std::int32_t& begin, std::int32_t& end) const {
  const std::int32_t length = Trunc1(*this, seconds);
  return BothRange(*this, begin, end,
                   [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) { return w->InsertSilence(length, b, e); });
}

// The argument is a number of samples, not seconds, so it is cut to an integer and not converted
// by frequency. The range is the whole sound, kept in locals because BothRange writes the
// resulting selection back and this method has nowhere to return it.
Sound* StereoSound::NewSilence(double samples) const {
  std::int32_t begin = 0, end = GetValues();
  const std::int32_t length = TruncInt(samples);
  return BothRange(*this, begin, end,
                   [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) { return w->InsertSilence(length, b, e); });
}

// ---- generators ----

Sound* StereoSound::InsertLine(std::int16_t valueBegin, std::int16_t valueEnd, double seconds, bool exponential,
                               std::int32_t& begin, std::int32_t& end) const {
  // length is computed once, outside the lambda, so both channels insert the same number of
  // values; a difference of one would make them unequal and cost the whole result.
  const std::int32_t length = Trunc1(*this, seconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return exponential ? w->InsertExpLine(valueBegin, valueEnd, length, b, e)
                       : w->InsertLine(valueBegin, valueEnd, length, b, e);
  });
}

// The parameters here have high before low, but Wave takes low before high, so the two are swapped
// in the call, as they are in InsertBlockTriangleByEnvelope. InsertSinus has low first on both
// levels.
Sound* StereoSound::InsertBlockTriangle(std::int16_t high, std::int16_t low, double periodSeconds, double middle,
                                        double lengthSeconds, double startPhase, bool triangle, std::int32_t& begin,
                                        std::int32_t& end) const {
  const double period = Frac(*this, periodSeconds);
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return w->InsertBlockTriangle(low, high, period, middle, length, startPhase, triangle, b, e);
  });
}

Sound* StereoSound::InsertBlockTriangleByEnvelope(std::int16_t high, std::int16_t low, double periodSeconds,
                                                  const Sound* middleEnvelope, double lengthSeconds, double startPhase,
                                                  bool triangle, std::int32_t& begin, std::int32_t& end) const {
  const double period = Frac(*this, periodSeconds);
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {
    ArgWave middle = OwnFreq(middleEnvelope, c);
    return w->InsertBlockTriangleByEnvelope(low, high, period, middle.get(), length, startPhase, triangle, b, e);
  });
}

Sound* StereoSound::InsertSinus(std::int16_t low, std::int16_t high, double periodSeconds, double periods,
                                double startAngle, std::int32_t& begin, std::int32_t& end) const {
  const double period = Frac(*this, periodSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return w->InsertSinus(low, high, period, periods, startAngle, b, e);
  });
}

Sound* StereoSound::InsertNoise(std::int16_t amplitude, double lengthSeconds, std::int32_t& begin,
                                std::int32_t& end) const {
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return w->InsertNoise(amplitude, length, b, e);
  });
}

Sound* StereoSound::InsertMFreq(double lengthSeconds, std::int32_t freqCount, const double* volumes,
                                const double* periods, const double* decayTimes, const double* decayFactors,
                                const double* phases, std::int32_t& begin, std::int32_t& end) const {
  // p holds the converted periods and volume factors in its own arrays and must outlive the
  // BothRange call, as the lambda passes raw pointers into them. volumes and phases need no
  // conversion and come straight from the caller.
  MFreqSamples p(*this, freqCount, periods, decayTimes, decayFactors);
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return w->InsertMFreq(length, freqCount, volumes, p.periods.data(), phases, p.volumeFactors.data(), b, e);
  });
}

Sound* StereoSound::InsertMFreqWithForm(double lengthSeconds, const Sound* form, std::int32_t freqCount,
                                        const double* volumes, const double* periods, const double* decayTimes,
                                        const double* decayFactors, const double* phases, std::int32_t& begin,
                                        std::int32_t& end) const {
  MFreqSamples p(*this, freqCount, periods, decayTimes, decayFactors);
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end, [&](Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {
    ArgWave f = OwnFreq(form, c);
    return w->InsertMFreqWithForm(length, f.get(), freqCount, volumes, p.periods.data(), phases, p.volumeFactors.data(),
                                  b, e);
  });
}

void StereoSound::DrawLine(std::int32_t begin, std::int16_t valueBegin, std::int32_t end, std::int16_t valueEnd) {
  waveLeft->DrawLine(begin, valueBegin, end, valueEnd);
  waveRight->DrawLine(begin, valueBegin, end, valueEnd);
}

// ---- length and time edits ----

Sound* StereoSound::ChangeLength(double factor, std::int32_t& begin, std::int32_t& end) const {
  return BothRange(*this, begin, end,
                   [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) { return w->ChangeLength(factor, b, e); });
}

Sound* StereoSound::ChangeLengthByFactor(double factor) const {
  return Both(*this, [&](Wave* w, Channel) { return w->ChangeLengthByFactor(factor); });
}

Sound* StereoSound::RollOutByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double lengthFactor,
                                      double factor, double startPos, std::int32_t& begin, std::int32_t& end) const {
  return BothRange(*this, begin, end, [&](Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {
    ArgWave env = OwnFreq(envelopeSound, c);
    return w->RollOutByEnvelope(envelope, env.get(), lengthFactor, factor, startPos, b, e);
  });
}

Sound* StereoSound::RollOut(double periodSeconds, double periods, double startAngle, std::int32_t& begin,
                            std::int32_t& end) const {
  const double period = Frac(*this, periodSeconds);
  // b and e are references to a selection that RollOut may change, while the form range must stay
  // at the original selection for both channels, so it is copied before BothRange starts. In the
  // call, w is also passed as its own form wave, so form and target come from the same channel.
  const std::int32_t beginForm = begin, endForm = end;
  return BothRange(*this, begin, end, [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) {
    return w->RollOut(w, period, periods, startAngle, b, e, beginForm, endForm);
  });
}

Sound* StereoSound::RollIn(double lengthSeconds, std::int32_t target, std::int32_t& begin, std::int32_t& end) const {
  const std::int32_t length = Trunc(*this, lengthSeconds);
  return BothRange(*this, begin, end,
                   [&](Wave* w, Channel, std::int32_t& b, std::int32_t& e) { return w->RollIn(length, target, b, e); });
}

Sound* StereoSound::Rotate(double shiftSeconds, std::int32_t begin, std::int32_t end) const {
  const std::int32_t shift = Trunc(*this, shiftSeconds);
  return Both(*this, [&](Wave* w, Channel) { return w->Rotate(shift, begin, end); });
}

// ---- volume ----

Sound* StereoSound::Normalize(double level, std::int32_t begin, std::int32_t end) const {
  // The peak is the larger of the two channels and one factor is applied to both, which keeps the
  // balance between left and right. With peaks of 16000 and 8000 the factor is worked out from
  // 16000, and the right channel stays at half the left. Separate factors would lose that ratio.
  std::int16_t peak = std::max(waveLeft->GetMaxAbs(begin, end), waveRight->GetMaxAbs(begin, end));
  return ChangeVolume(NormalizeFactor(level, peak), begin, end);
}

void StereoSound::NormalizeInPlace(double level, std::int32_t begin, std::int32_t end) {
  std::int16_t peak = std::max(waveLeft->GetMaxAbs(begin, end), waveRight->GetMaxAbs(begin, end));
  ChangeVolumeInPlace(NormalizeFactor(level, peak), begin, end);
}

Sound* StereoSound::NormalizeMax(std::int32_t begin, std::int32_t end) const { return Normalize(1.0, begin, end); }
void StereoSound::NormalizeMaxInPlace(std::int32_t begin, std::int32_t end) { NormalizeInPlace(1.0, begin, end); }
Sound* StereoSound::Normalize70(std::int32_t begin, std::int32_t end) const { return Normalize(0.7, begin, end); }
void StereoSound::Normalize70InPlace(std::int32_t begin, std::int32_t end) { NormalizeInPlace(0.7, begin, end); }

Sound* StereoSound::ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel) { return w->ChangeVolume(factor, begin, end); });
}

void StereoSound::ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end) {
  waveLeft->ChangeVolumeInPlace(factor, begin, end);
  waveRight->ChangeVolumeInPlace(factor, begin, end);
}

Sound* StereoSound::ChangeVolumeByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, std::int32_t begin,
                                           std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave e = OwnFreq(envelopeSound, c);
    return envelope != nullptr ? w->ChangeVolumeByEnvelope(envelope, e.get(), begin, end)
                               : w->ChangeVolumeByWave(e.get(), begin, end);
  });
}

// ---- mixing and adding ----

Sound* StereoSound::MixAlignEnd(const Sound* other, std::int32_t position, std::int32_t length, bool fromEnd) const {
  return Both(*this, [&](Wave* w, Channel c) {
    // position and length count values at this sound's frequency, so the other sound is brought to
    // SampleFreq first; its values would otherwise be spread over the wrong time.
    ArgWave o = AtFreq(other, c, SampleFreq);
    return w->MixAlignEnd(o.get(), position, length, fromEnd);
  });
}

Sound* StereoSound::MixAlignBegin(const Sound* other, std::int32_t offset, std::int32_t length, bool fromEnd) const {
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave o = AtFreq(other, c, SampleFreq);
    return w->MixAlignBegin(o.get(), offset, length, fromEnd);
  });
}

Sound* StereoSound::MixStretch(const Sound* other, std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave o = OwnFreq(other, c);
    return w->MixStretch(o.get(), begin, end);
  });
}

void StereoSound::AddAtSeconds(const Sound* other, double seconds, double factor) {
  AddAt(other, Trunc(*this, seconds), factor);
}

namespace {
// op(channelWave, otherChannelAtOurFreq) for the left, then the right channel;
// the left argument wave is released before the right one is made.
template <class Op>
void AddPerChannel(StereoSound& s, const Sound* other, Op op) {
  {
    ArgWave o = AtFreq(other, Channel::left, s.SampleFreq);
    op(s.GetWaveLeft(), o.get());
  }
  ArgWave o = AtFreq(other, Channel::right, s.SampleFreq);
  op(s.GetWaveRight(), o.get());
}
}  // namespace

void StereoSound::AddAt(const Sound* other, std::int32_t offset, double factor) {
  AddPerChannel(*this, other, [&](Wave* w, const Wave* o) { w->AddAt(o, offset, factor); });
}

void StereoSound::AddAtExtendSeconds(const Sound* other, double seconds, double factor) {
  AddAtExtend(other, Trunc(*this, seconds), factor);
}

// Whatever can fail is done before the sound is changed: both argument waves are fetched first,
// then both padded waves are made, and after that the fields are replaced. A null on the way
// therefore leaves the sound as it was.
void StereoSound::AddAtExtend(const Sound* other, std::int32_t offset, double factor) {
  ArgWave left = AtFreq(other, Channel::left, SampleFreq);
  ArgWave right = AtFreq(other, Channel::right, SampleFreq);
  if (left.get() == nullptr || right.get() == nullptr) return;
  std::int32_t before = 0, after = 0;
  // One pair of margins, taken from the left lengths, serves both channels. Separate margins could
  // break the rule that left and right are equally long.
  ExtendMargins(offset, left->values, waveLeft->values, before, after);
  // The old waves are released only after the adding: other may be this sound.
  Wave* oldLeft = nullptr;
  Wave* oldRight = nullptr;
  if (before > 0 || after > 0) {
    Wave* paddedLeft = waveLeft->Pad(before, after);
    if (paddedLeft == nullptr) return;
    Wave* paddedRight = waveRight->Pad(before, after);
    // paddedLeft has no reference yet and is not a member yet, so a plain delete frees it; the
    // sound still holds its unpadded pair.
    if (paddedRight == nullptr) {
      delete paddedLeft;
      return;
    }
    paddedLeft->AddRef();
    paddedRight->AddRef();
    oldLeft = std::exchange(waveLeft, paddedLeft);
    oldRight = std::exchange(waveRight, paddedRight);
  }
  // Padding moves the old start to index before, so the offset moves with it: if offset -100
  // yields a before of 100, the adding starts at 0.
  waveLeft->AddAt(left.get(), offset + before, factor);
  waveRight->AddAt(right.get(), offset + before, factor);
  if (oldLeft != nullptr) oldLeft->Release();
  if (oldRight != nullptr) oldRight->Release();
}

void StereoSound::Add(const Sound* other, std::int32_t at) {
  AddPerChannel(*this, other, [&](Wave* w, const Wave* o) { w->Add(o, at); });
}

namespace {
// Position and alignment come once from the left channel's other wave; both channels use them.
template <class Op>
void AddRelative(const StereoSound& s, const Sound* other, double relThis, double relOther, Op op) {
  // Declared outside the block because the right channel reuses them. For a sound of 1000 values
  // with relThis 0.5, and an other wave of 400 values with relOther 0.25, position is 500 and
  // alignOffset 100.
  std::int32_t position = 0, alignOffset = 0;
  {
    ArgWave o = AtFreq(other, Channel::left, s.SampleFreq);
    if (o.get() == nullptr) return;
    position = TruncInt(s.GetValues() * relThis);
    alignOffset = TruncInt(o->values * relOther);
    op(s.GetWaveLeft(), o.get(), position, alignOffset);
  }
  ArgWave o = AtFreq(other, Channel::right, s.SampleFreq);
  op(s.GetWaveRight(), o.get(), position, alignOffset);
}
}  // namespace

void StereoSound::AddAtRelative(const Sound* other, double relThis, double relOther) {
  AddRelative(*this, other, relThis, relOther, [](Wave* w, const Wave* o, std::int32_t position, std::int32_t align) {
    w->AddAtRelative(o, position, align);
  });
}

void StereoSound::AddAtRelativeFactor(const Sound* other, double relThis, double relOther, double factor) {
  AddRelative(*this, other, relThis, relOther,
              [factor](Wave* w, const Wave* o, std::int32_t position, std::int32_t align) {
                w->AddAtRelativeFactor(o, position, align, factor);
              });
}

void StereoSound::AddCyclic(const Sound* other, std::int32_t after) {
  AddPerChannel(*this, other, [&](Wave* w, const Wave* o) { w->AddCyclic(o, after); });
}

// ---- cutting and shaping ----

Sound* StereoSound::Delete(std::int32_t begin, std::int32_t end) const {
  if (begin == 0 && end == GetValues()) return CreateEmpty();
  return Both(*this, [&](Wave* w, Channel) { return w->Delete(begin, end); });
}

Sound* StereoSound::CreateEmpty() const { return new StereoSound(SampleFreq, BytesPerSample); }

Sound* StereoSound::Extract(std::int32_t begin, std::int32_t end) const {
  // An empty selection gives a valid sound made by CreateEmpty, without asking Wave; ExtractScaled
  // and ExtractByEnvelope keep to the same rule.
  if (begin == end) return CreateEmpty();
  return Both(*this, [&](Wave* w, Channel) { return w->Extract(begin, end); });
}

Sound* StereoSound::ExtractScaled(std::int32_t begin, std::int32_t end, double factor) const {
  if (begin == end) return CreateEmpty();
  return Both(*this, [&](Wave* w, Channel) { return w->ExtractScaled(factor, begin, end); });
}

Sound* StereoSound::ExtractByEnvelope(std::int32_t begin, std::int32_t end, double factor,
                                      const Sound* envelopeSound) const {
  if (begin == end) return CreateEmpty();
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave e = OwnFreq(envelopeSound, c);
    return w->ExtractByEnvelope(factor, e.get(), begin, end);
  });
}

Sound* StereoSound::Replace(const Sound* other, std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave o = AtFreq(other, c, SampleFreq);
    return w->Replace(o.get(), begin, end);
  });
}

Sound* StereoSound::Reverse(std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel) { return w->Reverse(begin, end); });
}

Sound* StereoSound::Distort(const Sound* distortion, std::int32_t begin, std::int32_t end) const {
  return Both(*this, [&](Wave* w, Channel c) {
    ArgWave d = OwnFreq(distortion, c);
    return w->Distort(d.get(), begin, end);
  });
}

// ---- envelopes ----

void StereoSound::ConvertEnvelopeWave(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) {
  GUI_ASSERT(GetValues() != 0);
  waveLeft->ConvertEnvelopeWave(oldEnvelope, newEnvelope);
  waveRight->ConvertEnvelopeWave(oldEnvelope, newEnvelope);
}

bool StereoSound::FitsEnvelope(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) const {
  GUI_ASSERT(GetValues() != 0);
  // Both channels have to fit. The two results are computed before they are combined, so the right
  // channel is tested even if the left one fails.
  const bool left = waveLeft->FitsEnvelope(oldEnvelope, newEnvelope);
  const bool right = waveRight->FitsEnvelope(oldEnvelope, newEnvelope);
  return left && right;
}

// ---- not virtual ----

Sound* StereoSound::MoveHorizontally(double shiftLeftSeconds, double shiftRightSeconds, std::int32_t& begin,
                                     std::int32_t& end) const {
  const double shiftLeft = Frac(*this, shiftLeftSeconds);
  const double shiftRight = Frac(*this, shiftRightSeconds);
  std::int32_t addBefore = 0, addAfter = 0;
  // The margins are worked out once, from both shifts, and passed to both channels, so a left
  // shift of 10 and a right shift of -20 still get the same padding. Margins per channel would
  // differ, and the constructor would drop the unequal pair.
  waveLeft->GetMoveMargins(shiftLeft, shiftRight, begin, end, addBefore, addAfter);
  // Copied before the left call, which may change begin and end; the right channel must start from
  // the caller's selection.
  std::int32_t begin2 = begin, end2 = end;
  Wave* left = waveLeft->MoveHorizontally(shiftLeft, addBefore, addAfter, begin, end);
  Wave* right = waveRight->MoveHorizontally(shiftRight, addBefore, addAfter, begin2, end2);
  // The reported selection spans both channels: 90 to 200 on the left and 100 to 220 on the right
  // give 90 to 220.
  begin = std::min(begin, begin2);
  end = std::max(end, end2);
  return WrapStereo(*this, left, right);
}

Sound* StereoSound::MoveHorizontallyByEnvelope(double maxShiftLeftSeconds, double maxShiftRightSeconds,
                                               const TEnvelope* envelope, const Sound* envelopeSound,
                                               std::int32_t& begin, std::int32_t& end) const {
  const double shiftLeft = Frac(*this, maxShiftLeftSeconds);
  const double shiftRight = Frac(*this, maxShiftRightSeconds);
  // The envelope influences the actual shift, so room is requested for the larger magnitude in
  // both directions: shifts of 30 and -50 give an m of 50 and margins for -50 to 50.
  const double m = std::max(std::fabs(shiftLeft), std::fabs(shiftRight));
  std::int32_t addBefore = 0, addAfter = 0;
  waveLeft->GetMoveMargins(-m, m, begin, end, addBefore, addAfter);
  std::int32_t begin2 = begin, end2 = end;
  Wave* left;
  {
    ArgWave e = OwnFreq(envelopeSound, Channel::left);
    left = waveLeft->MoveHorizontallyByEnvelope(shiftLeft, envelope, e.get(), addBefore, addAfter, begin, end);
  }
  ArgWave e = OwnFreq(envelopeSound, Channel::right);
  Wave* right = waveRight->MoveHorizontallyByEnvelope(shiftRight, envelope, e.get(), addBefore, addAfter, begin2, end2);
  begin = std::min(begin, begin2);
  end = std::max(end, end2);
  return WrapStereo(*this, left, right);
}

// An output channel is a weighted sum of both input channels; the first word of a weight names the
// source, the last the target. The weights 0, 1, 1, 0 swap the channels and 1, 0, 0, 1 keep them.
Sound* StereoSound::MixLeftRight(double leftToLeft, double leftToRight, double rightToLeft, double rightToRight,
                                 std::int32_t begin, std::int32_t end) const {
  GUI_ASSERT(GetValues() != 0);
  // The channel's own weight comes first, then the other channel with its weight, so the right
  // call takes rightToRight before leftToRight. The results are held in locals, so the right mix
  // still reads this sound's left wave and not the new one.
  Wave* left = waveLeft->MixWeighted(leftToLeft, waveRight, rightToLeft, begin, end);
  Wave* right = waveRight->MixWeighted(rightToRight, waveLeft, leftToRight, begin, end);
  return WrapStereo(*this, left, right);
}
