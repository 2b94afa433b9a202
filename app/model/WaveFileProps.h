// The format of a sound as it travels between dialogs and documents: sample
// frequency, mono or stereo, and bytes per sample.
#pragma once

#include <cstdint>

class TWaveFileProps {
 public:
  TWaveFileProps(std::int16_t monoStereo, int sampleFreq, std::int16_t bytesPSample)
      : SampleFreq(sampleFreq), MonoStereo(monoStereo), BytesPSample(bytesPSample) {}

  int SampleFreq;
  std::int16_t MonoStereo;
  std::int16_t BytesPSample;
};
