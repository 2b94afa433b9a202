/*
 * Grades a connection by rating the kinds and the domains of source and target separately and
 * keeping the worse of the two. The grade then picks the highlight state. Nothing here keeps
 * state, so the calls may come in any order.
 */
#include "factory/sntTypeRules.h"

#include <algorithm>

#include "foundation/Values/ValueKindRules.h"
#include "foundation/Values/ValueUnits.h"

namespace {

bool IsGenericKind(int kind) { return kind > GHDWeight; }

// The grade has a direction: a File source into a String target gives 2, a String source into a
// File target only 1.
int KindGrade(int sourceKind, bool sourceMandatory, int targetKind, bool targetMandatory) {
  if (IsGenericKind(sourceKind)) {
    if (IsGenericKind(targetKind)) return ValueKindFitsKind(sourceKind, targetKind) ? 2 : 1;
    // Some of the source's values may be of the target's kind.
    return ValueKindFits(targetKind, sourceKind, sourceMandatory) ? 1 : 0;
  }
  if (IsGenericKind(targetKind)) return ValueKindFits(sourceKind, targetKind, targetMandatory) ? 2 : 0;
  if (sourceKind == targetKind) return 2;
  if ((sourceKind == GHDTime && targetKind == GHDFrequency) || (sourceKind == GHDFrequency && targetKind == GHDTime) ||
      (sourceKind == GHDString && (targetKind == GHDFile || targetKind == GHDDirectory))) {
    return 1;
  }
  if ((sourceKind == GHDFile || sourceKind == GHDDirectory) && targetKind == GHDString) return 2;
  return 0;
}

// Works on sets of class bits: source 3 and target 1 share bit 1 but leave bit 2 over, so 1;
// swapped, nothing is left over, so 2. An empty set on either side gives 0.
int DomainGrade(int sourceDomain, int targetDomain) {
  const int source = DomainClassMask(sourceDomain);
  const int target = DomainClassMask(targetDomain);
  if ((source & target) == 0) return 0;
  if ((source & ~target) != 0) return 1;
  return 2;
}

}  // namespace

int ConnectionCompatibility(int sourceDomain, int sourceKind, bool sourceMandatory, int targetDomain, int targetKind,
                            bool targetMandatory) {
  return std::min(KindGrade(sourceKind, sourceMandatory, targetKind, targetMandatory),
                  DomainGrade(sourceDomain, targetDomain));
}

sntTouchState TouchStateOfCompatibility(int grade) {
  switch (grade) {
    case 0: return sntTouchMatchesNever;
    case 1: return sntTouchMatchesPartly;
    case 2: return sntTouchMatchesAlways;
    default: return sntTouchNotConnectable;
  }
}

int WaveListFilterOfValueDomain(int valueDomain) {
  if (valueDomain == VDMono) return 2;
  if (valueDomain == VDStereo) return 3;
  return 0;
}
