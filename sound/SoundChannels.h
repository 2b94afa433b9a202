// Helpers of the sound classes' own sources: seconds to samples, the waves of
// argument sounds (deleted after use when they were made for the call), and
// the wrapping of result waves into new sounds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/guialg.h"
#include "sound/sound.h"

namespace sound_detail {

// trunc(x) held inside the 32-bit range (NaN gives 0).
inline std::int32_t TruncInt(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(x);
}

// The three conversions of seconds.
inline double Frac(const Sound& s, double seconds) { return s.SampleFreq * seconds; }
inline std::int32_t Trunc(const Sound& s, double seconds) { return TruncInt(s.SampleFreq * seconds); }
inline std::int32_t Trunc1(const Sound& s, double seconds) { return TruncInt(s.SampleFreq * seconds + 1); }

// The volume factor of Normalize: level * 32767 / peak, 0 for silence.
inline double NormalizeFactor(double level, std::int16_t peak) { return peak == 0 ? 0.0 : level * 32767 / peak; }

// The samples AddAtExtend adds before and after the sound so that other,
// placed at offset, lies inside it.
inline void ExtendMargins(std::int32_t offset, std::int32_t otherValues, std::int32_t values, std::int32_t& before,
                          std::int32_t& after) {
  before = offset < 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(-std::int64_t{offset}, 2147483647)) : 0;
  std::int64_t reach = std::int64_t{offset} + otherValues - values;
  after = reach > 0 ? static_cast<std::int32_t>(reach) : 0;
}

// The partials of the multi-frequency generator in samples: the periods, and
// the volume factor per sample that multiplies a partial by decayFactors[i]
// every decayTimes[i] seconds.
struct MFreqSamples {
  MFreqSamples(const Sound& s, std::int32_t freqCount, const double* periodSeconds, const double* decayTimes,
               const double* decayFactors) {
    const std::size_t n = freqCount > 0 ? static_cast<std::size_t>(freqCount) : 0;
    periods.resize(n);
    volumeFactors.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      periods[i] = s.SampleFreq * periodSeconds[i];
      volumeFactors[i] = std::pow(decayFactors[i], 1.0 / (s.SampleFreq * decayTimes[i]));
    }
  }
  std::vector<double> periods;
  std::vector<double> volumeFactors;
};

// A wave taken from an argument sound; deleted on scope exit when it is new.
class ArgWave {
 public:
  ArgWave() = default;
  ArgWave(Wave* wave, bool isNew) : wave_(wave), isNew_(isNew) {}
  ArgWave(ArgWave&& other) noexcept : wave_(std::exchange(other.wave_, nullptr)), isNew_(other.isNew_) {}
  ArgWave& operator=(ArgWave&&) = delete;
  ~ArgWave() {
    if (isNew_) delete wave_;
  }
  Wave* get() const { return wave_; }
  Wave* operator->() const { return wave_; }

 private:
  Wave* wave_ = nullptr;
  bool isNew_ = false;
};

// Which wave of an argument sound a channel receives.
enum class Channel { mono, left, right };

// The argument's samples go into this sound: taken at this sound's frequency.
inline ArgWave AtFreq(const Sound* other, Channel channel, std::int32_t freq) {
  if (other == nullptr) return {};
  bool isNew = false;
  Wave* w = channel == Channel::mono   ? other->GetMonoWaveAtFreq(freq, isNew)
            : channel == Channel::left ? other->GetLeftWaveAtFreq(freq, isNew)
                                       : other->GetRightWaveAtFreq(freq, isNew);
  return {w, isNew};
}

// The argument serves as a curve (envelope, form, distortion): its own frequency.
inline ArgWave OwnFreq(const Sound* other, Channel channel) {
  if (other == nullptr) return {};
  if (channel == Channel::left) return {other->GetLeftWave(), false};
  if (channel == Channel::right) return {other->GetRightWave(), false};
  bool isNew = false;
  Wave* w = other->GetMonoWave(isNew);
  return {w, isNew};
}

// Result sounds of the source's format; a null wave gives empty waves.
inline Sound* WrapMono(const Sound& s, Wave* w) { return new MonoSound(w, s.SampleFreq, s.BytesPerSample); }
inline Sound* WrapStereo(const Sound& s, Wave* left, Wave* right) {
  if (left == nullptr || right == nullptr) {
    delete left;
    delete right;
    return new StereoSound(nullptr, nullptr, s.SampleFreq, s.BytesPerSample);
  }
  return new StereoSound(left, right, s.SampleFreq, s.BytesPerSample);
}

// The two checks that both channels of a stereo operation ended on the same
// selection. A stop that ended one channel's loop early explains a
// difference: that is no programming error, and the caller discards the result.
inline void CheckSameSelection(std::int32_t begin, std::int32_t end, std::int32_t begin2, std::int32_t end2) {
  if (StopRequested()) return;
  GUI_ASSERT(begin == begin2);
  GUI_ASSERT(end == end2);
}

// op(channelWave, channel) per channel, wrapped into a new stereo sound.
template <class Op>
Sound* Both(const StereoSound& s, Op op) {
  Wave* left = op(s.GetWaveLeft(), Channel::left);
  Wave* right = op(s.GetWaveRight(), Channel::right);
  return WrapStereo(s, left, right);
}

// op(channelWave, channel, begin, end) with the selection by reference: left,
// then right on a copy of the selection; both must end alike.
template <class Op>
Sound* BothRange(const StereoSound& s, std::int32_t& begin, std::int32_t& end, Op op) {
  std::int32_t begin2 = begin, end2 = end;
  Wave* left = op(s.GetWaveLeft(), Channel::left, begin, end);
  Wave* right = op(s.GetWaveRight(), Channel::right, begin2, end2);
  CheckSameSelection(begin, end, begin2, end2);
  return WrapStereo(s, left, right);
}

}  // namespace sound_detail
