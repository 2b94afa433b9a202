// The last-used settings of Period Echo and Random Echo. Random Echo drives
// each of its six aspects by one of six dice, given as the index 0..5 of its
// source list ("Die 1" .. "Die 6").
#pragma once

#include <cstdint>

#include "foundation/Values/ValuesAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

struct TPerEchoProps {
  unitValue Time = TimeValue(0.01, EHMS, VDAllValues);
  bool HasTimeEnvelope = false;
  unitUnitWave TimeEnvelope;
  std::uint8_t VolumeKind = 0;  // 0 constant, 1 envelope
  unitUnitWave VolumeEnvelope;
  unitValue VolumeConstant = FactorValue(1.0, EHPerc, VDAllValues);
  unitValue Count = IntegerValue(1, VDPositiveNotZero);
  std::uint8_t UseEnvelopTime = 0;
  std::uint8_t UseEnvelopVolume = 0;
};

struct TRandomEchoProps {
  int ActivePage = 0;  // the tab shown when the dialog opens: 0 time .. 5 tempo
  unitValue Count = IntegerValue(20, VDPositiveNotZero);
  bool Cyclable = false;
  unitValue RandomSeed = IntegerValue(0, VDAllValues);
  unitValue TimeDiff = TimeValue(1.0, EHMS, VDPositiveNotZero);
  std::uint8_t TimeKind = 0;  // 0 linear, 1 random envelope (the times always vary)
  unitUnitWave TimeEnvelope;
  int TimeSource = 0;
  std::uint8_t VolumeKind = 0;  // 0 no change, 1 linear, 2 random envelope
  unitUnitWave VolumeEnvelope;
  int VolumeSource = 1;
  std::uint8_t LengthKind = 0;  // 0 no change, 1 random envelope
  unitUnitWave LengthEnvelope;
  int LengthSource = 2;
  std::uint8_t BalKind = 0;  // 0 no change, 1 linear, 2 random envelope
  unitUnitWave BalEnvelope;
  int BalSource = 3;
  std::uint8_t BalVolumeDiff = 1;  // 0 none, 1 volume, 2 filter
  bool BalTimeDiff = true;
  unitValue FreqFactor = FactorValue(2.0, EHNone, VDAllValues);
  std::uint8_t PitchKind = 0;  // 0 no change, 1 random envelope
  unitUnitWave PitchEnvelope;
  int PitchSource = 4;
  std::uint8_t TempoKind = 0;  // 0 no change, 1 random envelope
  unitUnitWave TempoEnvelope;
  int TempoSource = 5;
  std::uint8_t Quality = 0;  // 0 low, 1 high
  unitValue BlockSize = TimeValue(0.04, EHMS, VDPositiveNotZero);
};
