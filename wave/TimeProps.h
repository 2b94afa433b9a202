// The last-used settings of the commands that change the time course of a
// wave: Roll in, Roll out, Change Length, Pitch Tempo and Move Wave
// Horizontally. Roll out and Pitch Tempo give the result's length the same way
// (a factor, a new length, another wave's length or a count of passes).
#pragma once

#include <cstdint>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/Values/unitWavePositionExt.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

struct TRollInProps {
  std::uint8_t Placement = 0;  // 0 start at, 1 end at
  unitValue Length = TimeValue(1.0, EHS, VDPositiveNotZero);
  unitWavePositionExt StartAt{0, EHPerc, false};
  unitWavePositionExt EndAt{0, EHPerc, false};
};

// How the result's length is given, and the length factor it means.
enum TResultLengthKind : std::uint8_t {
  lengthByFactor = 0,
  lengthNew = 1,
  lengthSameAs = 2,
  lengthCount = 3,  // Roll out and Pitch Tempo only
};

// What Roll out and Pitch Tempo share: the speed through the source and the
// way the result's length is given, with the start position inside the source.
struct TSpeedLengthProps {
  double SelSeconds = 0;  // set by the caller: the seconds of the range
  unitValue SpeedFactor = FactorValue(1.0, EHPerc, VDNotZero);
  bool HasSpeedEnvelope = false;
  unitUnitWave SpeedEnvelope;
  std::uint8_t LengthKind = lengthByFactor;
  unitValue LengthFactor = FactorValue(1.0, EHPerc, VDPositiveNotZero);
  unitValue LengthNew = TimeValue(2.0, EHS, VDPositiveNotZero);
  unitUnitWave LengthSameAs;
  unitValue LengthCount = FactorValue(3, EHNone, VDPositiveNotZero);
  unitWavePositionExt StartPosition{0, EHPerc, false};

  // The result's length as a factor of the range (0 where it cannot be had).
  double GetLengthFactor() const;
};

struct TRollOutProps : TSpeedLengthProps {
  std::uint8_t UseEnvelop = 0;
};

struct TLengthProps {
  std::uint8_t LengthKind = lengthByFactor;  // 0 factor, 1 new length, 2 same length as
  unitValue LengthFactor = FactorValue(0.5, EHPerc, VDAllValues);
  unitValue LengthNew = TimeValue(2.0, EHS, VDPositiveNotZero);
  unitUnitWave LengthSameAs;

  // The new length as a factor of a range of that many seconds (0 where it cannot be had).
  double GetLengthFactor(double seconds) const;
};

struct TTempoPitchProps : TSpeedLengthProps {
  unitValue FreqFactor = FactorValue(1.0, EHPerc, VDNotZero);
  bool HasFreqEnvelope = false;
  unitUnitWave FreqEnvelope;
  std::uint8_t Quality = 0;  // 0 low, 1 high
  unitValue BlockSize = TimeValue(0.04, EHMS, VDPositiveNotZero);
  std::uint8_t UseEnvelopFreq = 0;
  std::uint8_t UseEnvelopSpeed = 0;
};

struct TShiftProps {
  unitValue DiffTimeMiddle = TimeValue(0, EHMS, VDAllValues);
  unitValue DiffTimeLeft = TimeValue(0, EHMS, VDAllValues);
  unitValue DiffTimeRight = TimeValue(0, EHMS, VDAllValues);
  bool HasDiffTimeEnvelope = false;
  unitUnitWave DiffTimeEnvelope;
  std::uint8_t UseEnvelop = 0;
};
