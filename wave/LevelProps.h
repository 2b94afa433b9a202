// The last-used settings of the commands that change the level or the
// channels of a wave: Change Volume, Move Wave Vertically, Rotate, Block, Mix
// Left Right, Balance, Mix and Distort, with the numbers the commands derive.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Values/ValuesAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

struct TVolumeProps {
  std::uint8_t VolumeKind = 0;  // 0 constant, 1 envelope
  unitUnitWave VolumeEnvelope;
  unitValue VolumeFactor = FactorValue(0.5, EHPerc, VDAllValues);
  std::uint8_t UseEnvelop = 0;  // 0 the envelope wave's own settings, 1 the fixed fast mapping
};

struct TUpProps {
  unitValue AddValue = WaveValueValue(16383);
};

struct TRotateProps {
  std::uint8_t ShiftTo = 0;  // 0 left, 1 right
  bool ByFactor = true;      // the amount as a fraction of the range, else as a time
  unitValue Factor = FactorValue(0.1, EHNone, VDNegOneInclPosOneIncl);
  unitValue Time = TimeValue(0.1, EHS, VDAllValues);

  // The left rotation in seconds of a range of that many seconds, inside
  // [0, seconds). A range without length gives the assertion box ("max > min").
  double GetRotateTime(double seconds) const;
};

struct TBlockProps {
  std::uint8_t HorKind = 0;   // 0 no change, 1 count, 2 time
  std::uint8_t VertKind = 0;  // 0 no change, 1 count, 2 height
  unitValue HorCount = IntegerValue(20, VDPositiveNotZero);
  unitValue VertCount = IntegerValue(20, VDPositiveNotZero);
  unitValue HorTime = TimeValue(0.01, EHMS, VDPositiveNotZero);
  unitValue VertHeight = WaveValueValue(3277, VDPositiveNotZero);

  // The length of one block: HorTime by time, else the range's seconds / HorCount.
  double GetBlockTime(double seconds) const;
  // The number of levels: VertCount by count, else trunc(65572 / VertHeight).
  int GetBlockLevels() const;
};

struct TLeftRightProps {
  unitValue Left2Left = FactorValue(1.0, EHPerc, VDAllValues);
  unitValue Left2Right = FactorValue(0, EHPerc, VDAllValues);
  unitValue Right2Left = FactorValue(0, EHPerc, VDAllValues);
  unitValue Right2Right = FactorValue(1.0, EHPerc, VDAllValues);
};

// The examples the Mix Left Right dialog offers, in list order.
struct TLeftRightExample {
  const char* Name;
  double Left2Left;
  double Left2Right;
  double Right2Left;
  double Right2Right;
};
inline constexpr std::array<TLeftRightExample, 8> LeftRightExamples{{
    {"Normal", 1.0, 0.0, 0.0, 1.0},
    {"Swapped", 0.0, 1.0, 1.0, 0.0},
    {"Extra Stereo", 0.75, -0.25, -0.25, 0.75},
    {"Super Stereo", 0.5, -0.25, -0.25, 0.5},
    {"Surround", 0.5, -0.5, -0.5, 0.5},
    {"Mono", 0.5, 0.5, 0.5, 0.5},
    {"Mono at Left, Surround at Right", 0.4, -0.8, 0.4, 0.8},
    {"Mono at Right, Surround at Left", 0.8, 0.4, -0.8, 0.4},
}};

struct TBalanceProps {
  std::uint8_t DirKind = 0;  // 0 constant, 1 envelope
  unitValue DirConstant = unitValue(GHDBalanceAngle, 0, EHAngle, VDNegOneInclPosOneIncl);
  unitUnitWave DirEnvelope;
  bool TimeDiff = true;
  std::uint8_t VolumeDiff = 1;  // 0 none, 1 volume, 2 filter
};

struct TMixProps {
  std::uint8_t Place = 0;  // 0 align begin, 1 align end, 2 stretch
};

struct TDistortProps {
  unitUnitWave DistortEnvelope;
};
