/*
 * Turns the rotate and block settings into the time shift, block length and level count for a
 * range of given seconds.
 */
#include "wave/LevelProps.h"

#include "foundation/Values/NumericAlg.h"

double TRotateProps::GetRotateTime(double seconds) const {
  const double c = ByFactor ? Factor.GetValue() * seconds : Time.GetValue();
  // Rotating right by c equals rotating left by the rest: 0.2 s right in a 2 s range is 1.8 s
  // left. The wrap then brings negative amounts and a full turn into range.
  const double r = ShiftTo == 1 ? seconds - c : c;
  return WrapIntoRange(r, 0, seconds);
}

double TBlockProps::GetBlockTime(double seconds) const {
  if (HorKind == 2) return HorTime.GetValue();
  return DivideOrZero(seconds, HorCount.GetValue());
}

int TBlockProps::GetBlockLevels() const {
  if (VertKind == 1) return TruncToInt(VertCount.GetValue());
  // The default height 3277 gives 65572 / 3277 = 20.009, so 20 levels; 65536 would truncate to 19.
  return TruncToInt(DivideOrZero(65572, VertHeight.GetValue()));
}
