/*
 * Seeds the program's random generator from the clock or from a stored value and can draw once
 * afterwards.
 */
#include "factory/ResetDieProps.h"

#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/NumericAlg.h"

TResetDieProps::TResetDieProps() : mode(seedFromValue), seedValue(GHDInteger, 0.0, EHNone, VDPositive) {}

void TResetDieProps::Seed() const {
  if (mode == seedFromTimer) {
    rtl::randomize();
  } else if (mode == seedFromValue) {
    rtl::srand(static_cast<unsigned int>(TruncToInt(seedValue.GetValue())));
  }
}

int TResetDieProps::Apply() const {
  Seed();
  // A range of 1 leaves 0 as the only answer, yet the sequence moves on by the draw.
  return rtl::randomWide(1);
}
