// The format of a wave (sample frequency, channels, bytes per sample) as one
// small record: new wave documents are made from it, the Properties command
// hands the old and the new one to a document, tables keep the format of a
// cell's last sound in it. The sample frequencies that the format dialog
// offers are kept here as data.
#pragma once

#include <array>
#include <cstdint>

class TWaveFileProps {
 public:
  // The arguments in this order: channels, frequency, bytes per sample.
  TWaveFileProps(std::int16_t monoStereo, std::int32_t sampleFreq, std::int16_t bytesPSample)
      : SampleFreq(sampleFreq), MonoStereo(monoStereo), BytesPSample(bytesPSample) {}

  bool operator==(const TWaveFileProps&) const = default;

  std::int32_t SampleFreq;    // Hz
  std::int16_t MonoStereo;    // 1 mono, 2 stereo
  std::int16_t BytesPSample;  // 1 (8 bits) or 2 (16 bits)
};

// One entry of the format dialog's frequency list: the item text and the frequency it sets.
struct TSampleFreqItem {
  const char* Text;
  std::int32_t SampleFreq;
};

// The six frequencies in list order. The top one is 176128 Hz, not 176400.
inline constexpr std::array<TSampleFreqItem, 6> SampleFreqItems{{
    {"5 kHz", 5512},
    {"11 kHz", 11025},
    {"22 kHz", 22050},
    {"44 kHz", 44100},
    {"88 kHz", 88200},
    {"176 kHz", 176128},
}};

// The list index that shows a frequency: its own, or 0 for any frequency not in the list.
inline int SampleFreqIndex(std::int32_t sampleFreq) {
  for (std::size_t i = 0; i < SampleFreqItems.size(); ++i) {
    if (SampleFreqItems[i].SampleFreq == sampleFreq) return static_cast<int>(i);
  }
  return 0;
}
