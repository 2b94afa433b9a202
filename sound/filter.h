// The filters and effects of Wave: the fixed scales of envelope samples
// (LogFreqScale for frequencies, WidthScale for resonance widths) and the
// twelve filter operation handles through which the filter commands choose a
// filter. The operations themselves are members of Wave (sound/WaveEffects.inc).
#pragma once

#include <cstdint>

#include "sound/wave.h"

// An envelope sample v (-32768..32767) as a frequency: 20 Hz at -32768 up to
// 20000 Hz at 32767, 21845 sample steps per decade.
double LogFreqScale(std::int32_t v);
// The inverse: the envelope sample of a frequency (not limited).
double LogFreqScaleInverse(double frequency);
// An envelope sample as a resonance width: 0 at -32768 up to 65535/65536.
inline double WidthScale(std::int32_t v) { return (v + 32768) / 65536.0; }

// Handles of the filter operations; the high and the low (resonant and notch)
// operation of a pair share a type, so a caller holds either.
using TWaveFilter = Wave* (Wave::*)(double time, double factor, std::int32_t countBer, std::int32_t countCmd,
                                    std::int32_t begin, std::int32_t end) const;
using TWaveFilterByEnvelope = Wave* (Wave::*)(const TEnvelope* envelope, const Wave* envelopeWave, double factor,
                                              std::int32_t countBer, std::int32_t countCmd, std::int32_t sampleFreq,
                                              std::int32_t begin, std::int32_t end) const;
using TWaveResNotch = Wave* (Wave::*)(double per, double width, std::int32_t begin, std::int32_t end) const;
using TWaveResNotchByFreqEnvelope = Wave* (Wave::*)(const TEnvelope* envelope, const Wave* frequencyWave,
                                                    double width, std::int32_t sampleFreq, std::int32_t begin,
                                                    std::int32_t end) const;
using TWaveResNotchByWidthEnvelope = Wave* (Wave::*)(double per, const TEnvelope* envelope, const Wave* widthWave,
                                                     std::int32_t begin, std::int32_t end) const;
using TWaveResNotchByEnvelopes = Wave* (Wave::*)(const TEnvelope* frequencyEnvelope, const Wave* frequencyWave,
                                                 const TEnvelope* widthEnvelope, const Wave* widthWave,
                                                 std::int32_t sampleFreq, std::int32_t begin, std::int32_t end) const;

// The twelve handles in their fixed order: high, high by envelope, low, low by
// envelope, the four resonant forms, the four notch forms.
inline constexpr TWaveFilter FilterHighHandle = &Wave::FilterHigh;
inline constexpr TWaveFilterByEnvelope FilterHighByEnvelopeHandle = &Wave::FilterHighByEnvelope;
inline constexpr TWaveFilter FilterLowHandle = &Wave::FilterLow;
inline constexpr TWaveFilterByEnvelope FilterLowByEnvelopeHandle = &Wave::FilterLowByEnvelope;
inline constexpr TWaveResNotch FilterResHandle = &Wave::FilterRes;
inline constexpr TWaveResNotchByFreqEnvelope FilterResByFreqEnvelopeHandle = &Wave::FilterResByFreqEnvelope;
inline constexpr TWaveResNotchByWidthEnvelope FilterResByWidthEnvelopeHandle = &Wave::FilterResByWidthEnvelope;
inline constexpr TWaveResNotchByEnvelopes FilterResByEnvelopesHandle = &Wave::FilterResByEnvelopes;
inline constexpr TWaveResNotch FilterNotchHandle = &Wave::FilterNotch;
inline constexpr TWaveResNotchByFreqEnvelope FilterNotchByFreqEnvelopeHandle = &Wave::FilterNotchByFreqEnvelope;
inline constexpr TWaveResNotchByWidthEnvelope FilterNotchByWidthEnvelopeHandle = &Wave::FilterNotchByWidthEnvelope;
inline constexpr TWaveResNotchByEnvelopes FilterNotchByEnvelopesHandle = &Wave::FilterNotchByEnvelopes;

// The handles as the filter commands take them: a high/low pair or the four
// forms of the resonant or the notch filter.
struct TFilterPair {
  TWaveFilter constant;
  TWaveFilterByEnvelope byEnvelope;
};
struct TResNotchForms {
  TWaveResNotch constant;
  TWaveResNotchByFreqEnvelope byFreqEnvelope;
  TWaveResNotchByWidthEnvelope byWidthEnvelope;
  TWaveResNotchByEnvelopes byEnvelopes;
};
inline constexpr TFilterPair FilterHighPair{FilterHighHandle, FilterHighByEnvelopeHandle};
inline constexpr TFilterPair FilterLowPair{FilterLowHandle, FilterLowByEnvelopeHandle};
inline constexpr TResNotchForms FilterResForms{FilterResHandle, FilterResByFreqEnvelopeHandle,
                                               FilterResByWidthEnvelopeHandle, FilterResByEnvelopesHandle};
inline constexpr TResNotchForms FilterNotchForms{FilterNotchHandle, FilterNotchByFreqEnvelopeHandle,
                                                 FilterNotchByWidthEnvelopeHandle, FilterNotchByEnvelopesHandle};
