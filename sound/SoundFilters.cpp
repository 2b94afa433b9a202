// The filter operations of the sound classes: the filter the caller hands
// over is called per channel and its results wrapped into a new sound.
#include "sound/SoundChannels.h"
#include "sound/sound.h"

using namespace sound_detail;

namespace {

// ApplyResNotch for one channel: the envelope waves are fetched only for the
// forms that use them.
Wave* ResNotchChannel(const Sound& s, Wave* w, Channel c, bool constFreq, bool constWidth, double period, double width,
                      const TEnvelope* frequencyEnvelope, const Sound* frequencySound, const TEnvelope* widthEnvelope,
                      const Sound* widthSound, TWaveResNotch fixedFilter, TWaveResNotchByFreqEnvelope freqFilter,
                      TWaveResNotchByWidthEnvelope widthFilter, TWaveResNotchByEnvelopes bothFilter, std::int32_t begin,
                      std::int32_t end) {
  // A default ArgWave takes the place of a wave that is not needed. Its get() is not read, since
  // the branches below that use freq run only when constFreq is false, and likewise for widthWave
  // and constWidth. Both holders are destroyed after the return expression has been evaluated, so
  // the pointers stay valid during the filter call.
  ArgWave freq = constFreq ? ArgWave() : OwnFreq(frequencySound, c);
  ArgWave widthWave = constWidth ? ArgWave() : OwnFreq(widthSound, c);
  // The order of the tests matters: once the case with both constant has returned, constWidth
  // alone means that the frequency varies, and constFreq alone that the width varies. With
  // constFreq false and constWidth true, freqFilter gets the fixed width and period goes unused.
  // One of the four member pointers is called, so the other three may be null. The width form
  // takes no SampleFreq, unlike the two forms with a frequency envelope.
  if (constFreq && constWidth) return (w->*fixedFilter)(period, width, begin, end);
  if (constWidth) return (w->*freqFilter)(frequencyEnvelope, freq.get(), width, s.SampleFreq, begin, end);
  if (constFreq) return (w->*widthFilter)(period, widthEnvelope, widthWave.get(), begin, end);
  return (w->*bothFilter)(frequencyEnvelope, freq.get(), widthEnvelope, widthWave.get(), s.SampleFreq, begin, end);
}

double ResNotchPeriod(const Sound& s, double periodSeconds) {
  const double period = Frac(s, periodSeconds);
  return period < 1 ? 1.0 : period;
}

}  // namespace

Sound* MonoSound::ApplyFilter(TWaveFilter filter, double timeSeconds, double factor, std::int32_t countBer,
                              std::int32_t countCmd, std::int32_t begin, std::int32_t end) const {
  // begin and end are passed by value to this method, so the caller's selection stays as it was,
  // unlike the range effects that hand it back.
  return WrapMono(*this, (wave->*filter)(Frac(*this, timeSeconds), factor, countBer, countCmd, begin, end));
}

Sound* StereoSound::ApplyFilter(TWaveFilter filter, double timeSeconds, double factor, std::int32_t countBer,
                                std::int32_t countCmd, std::int32_t begin, std::int32_t end) const {
  // Converted once so that both channels are filtered with an identical time.
  const double time = Frac(*this, timeSeconds);
  Wave* left = (GetWaveLeft()->*filter)(time, factor, countBer, countCmd, begin, end);
  Wave* right = (GetWaveRight()->*filter)(time, factor, countBer, countCmd, begin, end);
  return WrapStereo(*this, left, right);
}

Sound* MonoSound::ApplyFilterByEnvelope(const TEnvelope* envelope, TWaveFilterByEnvelope filter,
                                        const Sound* envelopeSound, double factor, std::int32_t countBer,
                                        std::int32_t countCmd, std::int32_t begin, std::int32_t end) const {
  ArgWave e = OwnFreq(envelopeSound, Channel::mono);
  return WrapMono(*this, (wave->*filter)(envelope, e.get(), factor, countBer, countCmd, SampleFreq, begin, end));
}

Sound* StereoSound::ApplyFilterByEnvelope(const TEnvelope* envelope, TWaveFilterByEnvelope filter,
                                          const Sound* envelopeSound, double factor, std::int32_t countBer,
                                          std::int32_t countCmd, std::int32_t begin, std::int32_t end) const {
  // Declared outside the block so that the result survives it. The end of the block releases the
  // left envelope holder before the right one is fetched, so the two are not held at the same
  // time.
  Wave* left;
  {
    ArgWave e = OwnFreq(envelopeSound, Channel::left);
    left = (GetWaveLeft()->*filter)(envelope, e.get(), factor, countBer, countCmd, SampleFreq, begin, end);
  }
  ArgWave e = OwnFreq(envelopeSound, Channel::right);
  Wave* right = (GetWaveRight()->*filter)(envelope, e.get(), factor, countBer, countCmd, SampleFreq, begin, end);
  return WrapStereo(*this, left, right);
}

Sound* MonoSound::ApplyResNotch(bool constFreq, bool constWidth, double periodSeconds, double width,
                                const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                                const TEnvelope* widthEnvelope, const Sound* widthSound, TWaveResNotch fixedFilter,
                                TWaveResNotchByFreqEnvelope freqFilter, TWaveResNotchByWidthEnvelope widthFilter,
                                TWaveResNotchByEnvelopes bothFilter, std::int32_t begin, std::int32_t end) const {
  const double period = ResNotchPeriod(*this, periodSeconds);
  return WrapMono(*this, ResNotchChannel(*this, wave, Channel::mono, constFreq, constWidth, period, width,
                                         frequencyEnvelope, frequencySound, widthEnvelope, widthSound, fixedFilter,
                                         freqFilter, widthFilter, bothFilter, begin, end));
}

Sound* StereoSound::ApplyResNotch(bool constFreq, bool constWidth, double periodSeconds, double width,
                                  const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                                  const TEnvelope* widthEnvelope, const Sound* widthSound, TWaveResNotch fixedFilter,
                                  TWaveResNotchByFreqEnvelope freqFilter, TWaveResNotchByWidthEnvelope widthFilter,
                                  TWaveResNotchByEnvelopes bothFilter, std::int32_t begin, std::int32_t end) const {
  // One limited period serves both channels. ResNotchChannel picks the filter form from the same
  // two flags for left and right, so the channels cannot end up with different forms.
  const double period = ResNotchPeriod(*this, periodSeconds);
  Wave* left = ResNotchChannel(*this, GetWaveLeft(), Channel::left, constFreq, constWidth, period, width,
                               frequencyEnvelope, frequencySound, widthEnvelope, widthSound, fixedFilter, freqFilter,
                               widthFilter, bothFilter, begin, end);
  Wave* right = ResNotchChannel(*this, GetWaveRight(), Channel::right, constFreq, constWidth, period, width,
                                frequencyEnvelope, frequencySound, widthEnvelope, widthSound, fixedFilter, freqFilter,
                                widthFilter, bothFilter, begin, end);
  return WrapStereo(*this, left, right);
}
