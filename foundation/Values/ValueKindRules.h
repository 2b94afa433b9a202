// Compatibility tests between value kinds and between value domains: may a
// value of one kind go into a slot of another, does a number fit a domain.
#pragma once

#include <string>

#include "foundation/Values/ValueUnits.h"

// The class bits of a kind (a single kind's bit, or a generic kind's mask):
// 1 Integer, 2 Factor, 4 enumerated, 16 Time, 32 Wave Position Count,
// 64 every other single kind, 128 Wave, 256 String, File and Directory.
int ValueKindClassMask(int kind);
// The class mask of a domain; 0 outside 0..15.
int DomainClassMask(int domain);
// The one class bit of a number: 1 in (0,1), 2 at 1, 4 above 1, 8 at 0,
// 64 in (-1,0), 128 at -1, 256 below -1.
int DoubleClassBit(double x);

// May a value of internal kind `kind` go into a slot of `declaredKind`?
bool ValueKindFits(int kind, int declaredKind, bool mandatory);
bool ValueKindFitsKind(int kindA, int kindB);
bool DomainFitsDomain(int domainA, int domainB);
bool DoubleFitsDomain(double x, int domain);
bool TextFitsDomain(const std::string& text, int domain);
// Codes 22 to 127 (taken as a signed byte, above 21).
bool IsGenericValueKind(int kind);
// The domain a field of the declared kind and domain checks a value of
// internal kind `kind` against: a wave position is a fraction of the wave,
// [0,1>, as a Factor or Integer and positive in every other kind.
TValueDomain FieldDomain(int domain, int declaredKind, int kind);
