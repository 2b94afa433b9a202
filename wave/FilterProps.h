// The last-used settings of the frequency filters (resonant and notch share
// one record, high and low another) and of the block filter.
#pragma once

#include <cstdint>

#include "foundation/Values/ValuesAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

struct TResNotchProps {
  std::uint8_t FreqKind = 0;  // 0 constant, 1 envelope
  unitUnitWave FreqEnvelope;
  unitValue FreqConstant = PeriodValue(0.001);
  std::uint8_t WidthKind = 0;  // 0 constant, 1 envelope
  unitUnitWave WidthEnvelope;
  unitValue WidthConstant = FactorValue(0.25, EHNone, VDZeroInclOneIncl);
  std::uint8_t UseEnvelopFreq = 0;   // 0 the envelope wave's own settings, 1 the fixed fast mapping
  std::uint8_t UseEnvelopWidth = 0;  // the same for the width envelope
};

struct THighLowProps {
  std::uint8_t FreqKind = 0;  // 0 frequency, 1 envelope
  unitUnitWave FreqEnvelope;
  unitValue FreqConstant = PeriodValue(0.001);
  unitValue VolumeFactor = FactorValue(0.5, EHPerc, VDZeroExclOneExcl);
  unitValue Count = IntegerValue(1, VDPositiveNotZero);
  bool MaximizeVolume = false;
  std::uint8_t UseEnvelop = 0;
};

struct TBlockFilterProps {
  bool HasTimeEnvelope = false;
  unitUnitWave TimeEnvelope;
  unitValue BlockTime = TimeValue(0.01, EHMS, VDAllValues);  // any time, also 0 or negative
  std::uint8_t UseEnvelop = 0;
};
