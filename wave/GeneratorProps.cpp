/*
 * Derives period, middle, length and period count from the stored settings of the block, triangle
 * and sinus generators. The Frequency fields yield a period in seconds, so the code adds,
 * multiplies and divides by them as times.
 */
#include "wave/GeneratorProps.h"

#include "sound/sound.h"
#include "wave/WaveDocAssert.h"

double TBlockTriangleProps::GetPeriod() const {
  if (BloTriHorKind == bloTriFrequency) return Frequency.GetValue();
  return Time1.GetValue() + Time2.GetValue();
}

bool TBlockTriangleProps::HasMiddleEnvelope() const { return BloTriHorKind == bloTriFrequency && MiddleKind == 1; }

double TBlockTriangleProps::GetMiddle() const {
  WAVE_DOC_ASSERT(!HasMiddleEnvelope(), "!HasMiddleEnvelope()");
  if (BloTriHorKind == bloTriFrequency) return Middle.GetValue();
  WAVE_DOC_ASSERT(BloTriHorKind == bloTriTime, "BloTriHorKind == bloTriTime");
  if (BloTriHorKind != bloTriTime) return 0.5;
  // Time1 0.002 and Time2 0.006 give 0.25; two parts that add up to zero give the even split 0.5.
  const double t1 = Time1.GetValue();
  const double total = t1 + Time2.GetValue();
  return total != 0 ? DivideOrZero(t1, total) : 0.5;
}

double TBlockTriangleProps::GetLengthSeconds() const {
  switch (LengthKind) {
    case 0:
      return LengthNew.GetValue();
    case 1: {
      // The wave is looked up at each call, so the result follows the referenced sound and can
      // drop to 0 between calls.
      const Sound* sound = LengthSameAs.GetSound();
      return sound != nullptr ? sound->GetSeconds() : 0;
    }
    case 2:
      // Count times period: 10 periods of 0.001 s last 0.01 s.
      return LengthCount
          .Scaled(BloTriHorKind == bloTriTime ? Time1.GetValue() + Time2.GetValue() : Frequency.GetValue())
          .GetValue();
    default:
      return 0;
  }
}

double TSinusProps::GetCount() const {
  if (LengthKind == 1) return Count.GetValue();
  // Length over period: 0.5 s at 0.001 s gives 500 periods.
  return DivideOrZero(Length.GetValue(), Frequency.GetValue());
}
