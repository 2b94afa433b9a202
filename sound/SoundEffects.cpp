// Echoes, block filters, tempo and pitch, balance and the split operations of
// the sound classes: one Wave effect per channel.
#include "sound/SoundChannels.h"
#include "sound/sound.h"

using namespace sound_detail;

namespace {
// Picks between the two tempo algorithms of Wave for a whole channel: quality 1 selects
// TempoPitchHigh, and any other value, such as 0, 2 or 255, ends in TempoPitchLow without an
// error. TempoPitch calls this with the same quality for every channel, so both halves of a stereo
// sound come from the same algorithm. The range and envelope variants in SOUND_EFFECTS repeat the
// same test inline, so a further quality level has to be added here and in TempoPitchRange,
// TempoPitchFreqWave, TempoPitchSpeedEnvelope and TempoPitchBoth.
Wave* TempoChannel(const Wave* w, std::uint8_t quality, double speed, double start, double lengthFactor, double pitch,
                   std::int32_t blockTime) {
  // blockTime arrives already converted from seconds by Trunc and is a whole number, whereas the
  // echoes and block filters pass a double from Frac. The result is a raw wave that the caller
  // hands on to its wrapping helper.
  return quality == 1 ? w->TempoPitchHigh(speed, start, lengthFactor, pitch, blockTime)
                      : w->TempoPitchLow(speed, start, lengthFactor, pitch, blockTime);
}

// Runs a split per channel and wraps both halves.
template <class Op>
void SplitStereo(const StereoSound& s, Sound*& first, Sound*& second, Op op) {
  // The four results start as null, so a channel for which op assigns nothing reaches WrapStereo
  // as null and not as an indeterminate pointer.
  Wave* firstLeft = nullptr;
  Wave* secondLeft = nullptr;
  Wave* firstRight = nullptr;
  Wave* secondRight = nullptr;
  // The left channel is split completely before the right one starts. The Channel argument lets op
  // fetch the matching channel of an envelope sound, so the tag has to agree with the wave passed
  // beside it; swapping the tags would steer the left wave by the right envelope.
  op(s.GetWaveLeft(), Channel::left, firstLeft, secondLeft);
  op(s.GetWaveRight(), Channel::right, firstRight, secondRight);
  // The results are paired by half, not by channel: first gets firstLeft with firstRight, second
  // gets the other two. For SplitHighLow that makes high a stereo sound of both high parts and low
  // one of both low parts. Whatever first and second pointed to before is overwritten without
  // being deleted, so the caller must not pass in pointers that are its last hold on a sound.
  first = WrapStereo(s, firstLeft, firstRight);
  second = WrapStereo(s, secondLeft, secondRight);
}
// One-channel counterpart of SplitStereo with the same parameter list, which is what lets
// SOUND_SPLITS take either helper as its Split argument. op runs once with Channel::mono and fills
// a and b, and their order decides the outputs: a becomes first, b becomes second. A new operation
// therefore has to write its wave results in the order in which its Sound outputs are passed to
// Split.
template <class Op>
void SplitMono(const MonoSound& s, Sound*& first, Sound*& second, Op op) {
  Wave* a = nullptr;
  Wave* b = nullptr;
  // op has to finish before either result is wrapped, because it sets a and b through references.
  op(s.GetWave(), Channel::mono, a, b);
  first = WrapMono(s, a);
  second = WrapMono(s, b);
}
}  // namespace

// Defines the six split operations of a class. Times in seconds go through Frac once, before
// Split, so both channels use an identical value. Envelope waves are fetched inside the lambda,
// because they depend on the channel, and their ArgWave holders live until the Wave call has
// returned. The lambdas capture by reference, which works since Split runs them before it returns;
// they must not be stored for later. SampleFreq is passed along with a frequency or high/low
// envelope, but not in the width-only form, whose period is already converted.
#define SOUND_SPLITS(Class, Split)                                                                                     \
  void Class::SplitHighLow(double timeSeconds, double factor, Sound*& high, Sound*& low) const {                       \
    const double time = Frac(*this, timeSeconds);                                                                      \
    Split(*this, high, low, [&](const Wave* w, Channel, Wave*& a, Wave*& b) { w->SplitHighLow(time, factor, a, b); }); \
  }                                                                                                                    \
  void Class::SplitHighLowByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double factor,             \
                                     Sound*& high, Sound*& low) const {                                                \
    Split(*this, high, low, [&](const Wave* w, Channel c, Wave*& a, Wave*& b) {                                        \
      ArgWave e = OwnFreq(envelopeSound, c);                                                                           \
      w->SplitHighLowByEnvelope(envelope, e.get(), factor, SampleFreq, a, b);                                          \
    });                                                                                                                \
  }                                                                                                                    \
  void Class::SplitResNotch(double periodSeconds, double width, Sound*& resonant, Sound*& notch) const {               \
    const double period = Frac(*this, periodSeconds);                                                                  \
    Split(*this, resonant, notch,                                                                                      \
          [&](const Wave* w, Channel, Wave*& a, Wave*& b) { w->SplitResNotch(period, width, a, b); });                 \
  }                                                                                                                    \
  void Class::SplitResNotchByFreqEnvelope(const TEnvelope* envelope, const Sound* frequencySound, double width,        \
                                          Sound*& resonant, Sound*& notch) const {                                     \
    Split(*this, resonant, notch, [&](const Wave* w, Channel c, Wave*& a, Wave*& b) {                                  \
      ArgWave f = OwnFreq(frequencySound, c);                                                                          \
      w->SplitResNotchByFreqEnvelope(envelope, f.get(), width, SampleFreq, a, b);                                      \
    });                                                                                                                \
  }                                                                                                                    \
  void Class::SplitResNotchByEnvelopes(const TEnvelope* frequencyEnvelope, const Sound* frequencySound,                \
                                       const TEnvelope* widthEnvelope, const Sound* widthSound, Sound*& resonant,      \
                                       Sound*& notch) const {                                                          \
    Split(*this, resonant, notch, [&](const Wave* w, Channel c, Wave*& a, Wave*& b) {                                  \
      ArgWave f = OwnFreq(frequencySound, c);                                                                          \
      ArgWave v = OwnFreq(widthSound, c);                                                                              \
      w->SplitResNotchByEnvelopes(frequencyEnvelope, f.get(), widthEnvelope, v.get(), SampleFreq, a, b);               \
    });                                                                                                                \
  }                                                                                                                    \
  void Class::SplitResNotchByWidthEnvelope(double periodSeconds, const TEnvelope* widthEnvelope,                       \
                                           const Sound* widthSound, Sound*& resonant, Sound*& notch) const {           \
    const double period = Frac(*this, periodSeconds);                                                                  \
    Split(*this, resonant, notch, [&](const Wave* w, Channel c, Wave*& a, Wave*& b) {                                  \
      ArgWave v = OwnFreq(widthSound, c);                                                                              \
      w->SplitResNotchByWidthEnvelope(period, widthEnvelope, v.get(), a, b);                                           \
    });                                                                                                                \
  }

// The expansions must stand below SplitMono and SplitStereo, as the helper names are looked up
// where the macro is expanded, not where it is defined. A helper has to match its class: SplitMono
// takes a MonoSound, SplitStereo a StereoSound. Because both classes get the same text, a change
// to one body changes mono and stereo together, and a step that differs between them belongs in
// the helper.
SOUND_SPLITS(MonoSound, SplitMono)
SOUND_SPLITS(StereoSound, SplitStereo)

Sound* MonoSound::MakeBalanced(double angle, bool timeDiff, bool volumeDiff, bool filterDiff) const {
  // Both output channels are computed from the same mono wave; the second argument is 0 for the
  // wave that ends up left and 1 for the one that ends up right. The angle and the three switches
  // are identical in both calls, so the difference between the channels comes from that index
  // alone. A switch set in just one call would change one side without its counterpart on the
  // other.
  Wave* left = wave->Balance(angle, 0, timeDiff, volumeDiff, filterDiff, SampleFreq);
  Wave* right = wave->Balance(angle, 1, timeDiff, volumeDiff, filterDiff, SampleFreq);
  // A MonoSound goes in and a stereo result comes out, hence WrapStereo and not WrapMono. The two
  // waves have to be equally long, because the StereoSound constructor drops a pair whose lengths
  // differ.
  return WrapStereo(*this, left, right);
}

// Moving form of MakeBalanced: the direction comes from a wave and not from one fixed angle. The
// direction sound is read through Channel::mono because there is one source to place; fetching its
// left and right waves separately would steer the two outputs by different directions.
Sound* MonoSound::MakeBalancedByEnvelope(const Sound* directionSound, bool timeDiff, bool volumeDiff,
                                         bool filterDiff) const {
  // One holder serves both calls. It must stay in scope until the right channel is done, since
  // d.get() is a raw pointer that the holder may own.
  ArgWave d = OwnFreq(directionSound, Channel::mono);
  Wave* left = wave->BalanceByEnvelope(d.get(), 0, timeDiff, volumeDiff, filterDiff, SampleFreq);
  Wave* right = wave->BalanceByEnvelope(d.get(), 1, timeDiff, volumeDiff, filterDiff, SampleFreq);
  return WrapStereo(*this, left, right);
}

namespace {
// Applies op(wave, channel, begin, end) to the mono sound's wave.
template <class Op>
Sound* MonoRange(const MonoSound& s, std::int32_t& begin, std::int32_t& end, Op op) {
  // op gets the caller's own begin and end by reference, so a new selection that the Wave method
  // writes is what the caller sees afterwards. With a single channel there is no second run that
  // would need the old selection, so no copy is taken. The parameter list is the same as for
  // BothRange, which is why one body in SOUND_EFFECTS serves both classes.
  return WrapMono(s, op(s.GetWave(), Channel::mono, begin, end));
}
// Helper for operations on a whole sound, which have no selection to hand back. In SOUND_EFFECTS
// just TempoPitch uses it; the other effects go through Range. The lambda still takes a Channel,
// though TempoPitch ignores it, because Both calls its op with a wave and a channel, and the two
// helpers must accept the same lambda.
template <class Op>
Sound* MonoWhole(const MonoSound& s, Op op) {
  return WrapMono(s, op(s.GetWave(), Channel::mono));
}
}  // namespace

// The bodies below are written once for both classes: SOUND_EFFECTS(Class,
// Range, Whole) defines every effect of the class with its range and whole-
// sound helpers.
#define SOUND_EFFECTS(Class, Range, Whole)                                                                             \
  Sound* Class::PeriodEcho(double diffTimeSeconds, double volume, std::int32_t count, std::int32_t& begin,             \
                           std::int32_t& end) const {                                                                  \
    const double diffTime = Frac(*this, diffTimeSeconds);                                                              \
    return Range(*this, begin, end, [&](const Wave* w, Channel, std::int32_t& b, std::int32_t& e) {                    \
      return w->PeriodEcho(diffTime, volume, count, b, e);                                                             \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::PeriodEchoVolumeEnvelope(double diffTimeSeconds, const TEnvelope* volumeEnvelope,                      \
                                         const Sound* volumeSound, std::int32_t count, std::int32_t& begin,            \
                                         std::int32_t& end) const {                                                    \
    const double diffTime = Frac(*this, diffTimeSeconds);                                                              \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave v = OwnFreq(volumeSound, c);                                                                             \
      return w->PeriodEchoVolumeEnvelope(diffTime, volumeEnvelope, v.get(), count, b, e);                              \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::PeriodEchoTimeEnvelope(double diffTimeSeconds, const TEnvelope* timeEnvelope, const Sound* timeSound,  \
                                       double volume, std::int32_t count, std::int32_t& begin, std::int32_t& end)      \
      const {                                                                                                          \
    const double diffTime = Frac(*this, diffTimeSeconds);                                                              \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave t = OwnFreq(timeSound, c);                                                                               \
      return w->PeriodEchoTimeEnvelope(diffTime, timeEnvelope, t.get(), volume, count, b, e);                          \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::PeriodEchoEnvelopes(double diffTimeSeconds, const TEnvelope* timeEnvelope, const Sound* timeSound,     \
                                    const TEnvelope* volumeEnvelope, const Sound* volumeSound, std::int32_t count,     \
                                    std::int32_t& begin, std::int32_t& end) const {                                    \
    const double diffTime = Frac(*this, diffTimeSeconds);                                                              \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave t = OwnFreq(timeSound, c);                                                                               \
      ArgWave v = OwnFreq(volumeSound, c);                                                                             \
      return w->PeriodEchoEnvelopes(diffTime, timeEnvelope, t.get(), volumeEnvelope, v.get(), count, b, e);            \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::BlockFilter(double blockSeconds, std::int32_t& begin, std::int32_t& end) const {                       \
    const double blockTime = Frac(*this, blockSeconds);                                                                \
    return Range(*this, begin, end, [&](const Wave* w, Channel, std::int32_t& b, std::int32_t& e) {                    \
      return w->BlockFilter(blockTime, b, e);                                                                          \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::BlockFilterByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double blockSeconds,      \
                                      std::int32_t& begin, std::int32_t& end) const {                                  \
    const double blockTime = Frac(*this, blockSeconds);                                                                \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave env = OwnFreq(envelopeSound, c);                                                                         \
      return w->BlockFilterByEnvelope(blockTime, envelope, env.get(), SampleFreq, b, e);                               \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::TempoPitch(double speed, double start, double lengthFactor, double pitch, double blockSeconds,         \
                           std::uint8_t quality) const {                                                               \
    const std::int32_t blockTime = Trunc(*this, blockSeconds);                                                         \
    return Whole(*this, [&](const Wave* w, Channel) {                                                                  \
      return TempoChannel(w, quality, speed, start, lengthFactor, pitch, blockTime);                                   \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::TempoPitchRange(double speed, double start, double lengthFactor, double pitch, double blockSeconds,    \
                                std::uint8_t quality, std::int32_t& begin, std::int32_t& end) const {                  \
    const std::int32_t blockTime = Trunc(*this, blockSeconds);                                                         \
    return Range(*this, begin, end, [&](const Wave* w, Channel, std::int32_t& b, std::int32_t& e) {                    \
      return quality == 1 ? w->TempoPitchHighRange(speed, start, lengthFactor, pitch, blockTime, b, e)                 \
                          : w->TempoPitchLowRange(speed, start, lengthFactor, pitch, blockTime, b, e);                 \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::TempoPitchFreqWave(double speed, double start, double lengthFactor, double pitch,                      \
                                   const TEnvelope* frequencyEnvelope, const Sound* frequencySound,                    \
                                   double blockSeconds, std::uint8_t quality, std::int32_t& begin, std::int32_t& end)  \
      const {                                                                                                          \
    const std::int32_t blockTime = Trunc(*this, blockSeconds);                                                         \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave f = OwnFreq(frequencySound, c);                                                                          \
      return quality == 1 ? w->TempoPitchHighFreqWave(speed, start, lengthFactor, pitch, frequencyEnvelope, f.get(),   \
                                                      blockTime, b, e)                                                 \
                          : w->TempoPitchLowFreqWave(speed, start, lengthFactor, pitch, frequencyEnvelope, f.get(),    \
                                                     blockTime, b, e);                                                 \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::TempoPitchSpeedEnvelope(double speed, const TEnvelope* speedEnvelope, const Sound* speedSound,         \
                                        double start, double lengthFactor, double pitch, double blockSeconds,          \
                                        std::uint8_t quality, std::int32_t& begin, std::int32_t& end) const {          \
    const std::int32_t blockTime = Trunc(*this, blockSeconds);                                                         \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave sp = OwnFreq(speedSound, c);                                                                             \
      return quality == 1 ? w->TempoPitchHighSpeedEnvelope(speed, speedEnvelope, sp.get(), start, lengthFactor, pitch, \
                                                           blockTime, b, e)                                            \
                          : w->TempoPitchLowSpeedEnvelope(speed, speedEnvelope, sp.get(), start, lengthFactor, pitch,  \
                                                          blockTime, b, e);                                            \
    });                                                                                                                \
  }                                                                                                                    \
  Sound* Class::TempoPitchBoth(double speed, const TEnvelope* speedEnvelope, const Sound* speedSound, double start,    \
                               double lengthFactor, double pitch, const TEnvelope* frequencyEnvelope,                  \
                               const Sound* frequencySound, double blockSeconds, std::uint8_t quality,                 \
                               std::int32_t& begin, std::int32_t& end) const {                                         \
    const std::int32_t blockTime = Trunc(*this, blockSeconds);                                                         \
    return Range(*this, begin, end, [&](const Wave* w, Channel c, std::int32_t& b, std::int32_t& e) {                  \
      ArgWave sp = OwnFreq(speedSound, c);                                                                             \
      ArgWave f = OwnFreq(frequencySound, c);                                                                          \
      return quality == 1 ? w->TempoPitchHighBoth(speed, speedEnvelope, sp.get(), start, lengthFactor, pitch,          \
                                                  frequencyEnvelope, f.get(), blockTime, b, e)                         \
                          : w->TempoPitchLowBoth(speed, speedEnvelope, sp.get(), start, lengthFactor, pitch,           \
                                                 frequencyEnvelope, f.get(), blockTime, b, e);                         \
    });                                                                                                                \
  }

// These two lines create eleven effects per class. Mono runs a lambda once on the caller's
// selection; stereo runs it twice, the right channel starting from the selection as it was before
// the left one ran. For that reason a lambda must pass its own b and e to Wave, not the outer
// begin and end: using those in the second run would feed the left channel's resulting selection
// to the right channel. Times are converted ahead of the lambda, so both runs get the same number
// of samples.
SOUND_EFFECTS(MonoSound, MonoRange, MonoWhole)
SOUND_EFFECTS(StereoSound, BothRange, Both)
