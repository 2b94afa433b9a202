// The settings of the split and merge commands: how Split Horizontally cuts a
// selection, and what Merge Horizontally and Merge Vertically make of two
// waves. Plain values; the main window keeps one of each as the last used.
#pragma once

#include <cstdint>

#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/unitUnitWave.h"

class TSplitHorProps {
 public:
  enum : std::uint8_t {
    threeParts = 0,         // "Three parts"
    twoPartsInclusive = 1,  // "Two parts, both inclusive selected part"
    twoPartsExclusive = 2,  // "Two parts, both exclusive selected part"
  };
  std::uint8_t ResultKind = threeParts;
};

class TMergeHorProps {
 public:
  unitUnitWave First;               // placed first
  unitUnitWave Last;                // appended after it
  std::int16_t MonoStereo = 0;      // of the result: 1 mono, 2 stereo
  std::uint32_t SampleFreq = 0;     // Hz
  std::int16_t BytesPerSample = 0;  // 1 or 2
  TWaveViewProps WaveViewProps;     // of the result window
  TVoldViewProps VoldViewProps;
  std::uint8_t WaveWindKind = 0;  // 0 the wave, 1 the volume diagram
};

class TMergeVertProps {
 public:
  enum : std::uint8_t {
    silenceAtBegin = 0,   // "Add Silence at the begin of the shortest wave"
    silenceAtEnd = 1,     // "Add Silence at the end of the shortest wave"
    stretchShortest = 2,  // "Stretch the shortest wave"
    stretchLongest = 3,   // "Stretch the longest wave"
  };
  unitUnitWave Left;   // becomes the left channel
  unitUnitWave Right;  // becomes the right channel
  std::uint32_t SampleFreq = 0;
  std::int16_t BytesPerSample = 0;
  std::uint8_t MakeLengthsEqual = silenceAtBegin;
  TWaveViewProps WaveViewProps;
  TVoldViewProps VoldViewProps;
  std::uint8_t WaveWindKind = 0;
};
