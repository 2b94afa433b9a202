// The last-used settings of the generator commands: Make Silence, Make Line,
// Make Noise, Make Block / Make Triangle and Make Sinus. Plain value records:
// the defaults here, copies of every field (wave references with name and
// document), and the numbers the commands derive from them.
#pragma once

#include <cstdint>

#include "foundation/Values/ValuesAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

struct TSilenceProps {
  unitValue Length = TimeValue(0.1, EHMS, VDPositiveNotZero);
};

struct TLineProps {
  std::uint8_t LineKind = 0;  // 0 linear, 1 exponential
  unitValue BeginValue = WaveValueValue(16383);
  unitValue EndValue = WaveValueValue(-16384);
  unitValue Length = TimeValue(0.1, EHMS, VDPositiveNotZero);
};

struct TNoiseProps {
  unitValue Length = TimeValue(0.5, EHMS, VDPositiveNotZero);
  unitValue Volume = WaveValueValue(16383);
};

// How a block or triangle period is given.
enum TBloTriHorKind : std::uint8_t {
  bloTriFrequency = 0,  // by its frequency (with a middle)
  bloTriTime = 1,       // by the times of its two parts
};

// Make Block and Make Triangle each keep one of these.
struct TBlockTriangleProps {
  unitValue Height1 = WaveValueValue(16383);
  unitValue Height2 = WaveValueValue(-16383);
  std::uint8_t BloTriHorKind = bloTriFrequency;
  unitValue Frequency = PeriodValue(0.001);
  std::uint8_t MiddleKind = 0;  // 0 constant, 1 envelope
  unitValue Middle = FactorValue(0.5, EHPerc, VDNegOneInclPosOneIncl);
  unitUnitWave MiddleEnvelope;
  unitValue Time1 = TimeValue(0.005, EHMS, VDPositiveNotZero);
  unitValue Time2 = TimeValue(0.005, EHMS, VDPositiveNotZero);
  std::uint8_t LengthKind = 0;  // 0 new length, 1 same length as, 2 count
  unitValue LengthNew = TimeValue(1.0, EHS, VDPositiveNotZero);
  unitUnitWave LengthSameAs;
  unitValue LengthCount = FactorValue(10, EHNone, VDPositiveNotZero);
  unitValue StartPosition = FactorValue(0, EHNone, VDNegOneInclPosOneIncl);

  // The period in seconds: Frequency, or Time1 + Time2 by time.
  double GetPeriod() const;
  // By frequency with the middle from an envelope wave.
  bool HasMiddleEnvelope() const;
  // The fraction of the period in the first part. Asking it with a middle
  // envelope, or with an unknown kind, is a programming error: the assertion
  // box, then the constant Middle or 0.5.
  double GetMiddle() const;
  // The length in seconds by LengthKind; 0 for an unknown kind or a
  // same-length wave that is not (or no longer) open.
  double GetLengthSeconds() const;
};

struct TSinusProps {
  std::uint8_t LengthKind = 0;  // 0 length, 1 count
  unitValue Amplitude = WaveValueValue(16383);
  unitValue Frequency = PeriodValue(0.001);
  unitValue StartPhase = FactorValue(0, EHAngle, VDNegOneInclPosOneIncl);
  unitValue Length = TimeValue(0.5, EHMS, VDPositiveNotZero);
  unitValue Count = FactorValue(500, EHNone, VDPositiveNotZero);

  // The number of periods, not rounded: Count, or Length / period.
  double GetCount() const;
};
