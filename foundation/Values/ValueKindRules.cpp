/*
 * Decides whether one kind or domain can stand in for another by giving each a set of class bits
 * and testing whether one set lies inside the other. Single kinds go through explicit rules
 * instead, since several share bit 64 and the masks cannot tell them apart. A number is reduced to
 * one bit and tested against the domain's set.
 */
#include "foundation/Values/ValueKindRules.h"

#include "foundation/guialg.h"

namespace {

// The later entries combine bits: entry 24 is 3 = 1 + 2, so it covers Integer and Factor.
const int kindClass[30] = {2,   64,  1,   64,  64, 16, 64, 64, 32, 64, 4,   4,   4,   128, 256,
                           256, 256, 4,   4,   4,  64, 64, 115, 375, 3, 50, 114, 64, 371, 503};

const int domainMasks[ValueDomainCount] = {463, 455, 456, 15, 448, 7, 11, 1, 9, 4, 203, 1, 2, 1, 10, 2};

bool IsBetween(int x, int lo, int hi) { return x >= lo && x <= hi; }

}  // namespace

int ValueKindClassMask(int kind) { return kind >= 0 && kind < 30 ? kindClass[kind] : 64; }

int DomainClassMask(int domain) { return domain >= 0 && domain < ValueDomainCount ? domainMasks[domain] : 0; }

int DoubleClassBit(double x) {
  if (x > 1) return 4;
  if (x == 1) return 2;
  if (x > 0) return 1;
  if (x == 0) return 8;
  if (x > -1) return 64;
  if (x == -1) return 128;
  return 256;  // below -1 (a NaN lands here too and fits only All Values and Not Zero)
}

bool ValueKindFits(int kind, int declaredKind, bool mandatory) {
  // Must come before the switch, or GHDAny would accept an empty value in a mandatory slot.
  if (kind == GHDEmpty) return !mandatory;
  switch (declaredKind) {
    case GHDAllComputable: return !IsBetween(kind, 9, 19);
    case GHDAllValue: return kind != GHDWave;
    case GHDNoUnit:
    case GHDDiscrete: return kind == GHDFactor || kind == GHDInteger;
    case GHDWavePos: return kind == GHDFactor || kind == GHDTime || kind == GHDWaveCount;
    case GHDContinue: return !IsBetween(kind, 9, 19) && kind != GHDInteger;
    case GHDComputableOrText: return !IsBetween(kind, 9, 13) && !IsBetween(kind, 17, 19);
    case GHDAny: return true;
    default: break;
  }
  if (declaredKind < 0 || declaredKind > GHDAny) {
    GUI_ASSERT(false);
    return false;
  }
  if (kind == declaredKind) return true;
  if ((kind == GHDTime && declaredKind == GHDFrequency) || (kind == GHDFrequency && declaredKind == GHDTime)) {
    return true;
  }
  // Text passes between String and File or Directory in both directions, but a File does not fit a
  // Directory.
  if (kind == GHDString && (declaredKind == GHDFile || declaredKind == GHDDirectory)) return true;
  if ((kind == GHDFile || kind == GHDDirectory) && declaredKind == GHDString) return true;
  return false;
}

bool ValueKindFitsKind(int kindA, int kindB) {
  if (kindA >= 0 && kindA < 22) return ValueKindFits(kindA, kindB, true);
  const int maskA = ValueKindClassMask(kindA);
  // All classes of A must be in B: 3 fits in 115, but 3 & 50 leaves 2, so it fails.
  return (maskA & ValueKindClassMask(kindB)) == maskA;
}

bool DomainFitsDomain(int domainA, int domainB) {
  const int maskA = DomainClassMask(domainA);
  // A domainA out of range has mask 0 and therefore fits every domainB.
  return (maskA & DomainClassMask(domainB)) == maskA;
}

// With mask 9 (8 + 1), 0.5 gives bit 1 and fits, while 1.0 gives bit 2 and does not.
bool DoubleFitsDomain(double x, int domain) { return (DoubleClassBit(x) & DomainClassMask(domain)) != 0; }

bool TextFitsDomain(const std::string&, int) { return true; }

// The cast wraps larger codes: 200 becomes -56 and is not generic.
bool IsGenericValueKind(int kind) { return static_cast<signed char>(static_cast<unsigned char>(kind)) > 21; }

TValueDomain FieldDomain(int domain, int declaredKind, int kind) {
  if (declaredKind == GHDWavePos) return kind == GHDFactor || kind == GHDInteger ? VDZeroInclOneExcl : VDPositive;
  return static_cast<TValueDomain>(domain);
}
