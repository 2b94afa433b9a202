// Value kinds, value domains and units of the program's typed values, with
// their display names and the XML names that document files store, the fixed
// tables that hang on them and the compatibility tests between them.
// Positions and names are part of the file formats: never reorder them.
#pragma once

#include <string>

// What a value holds (internal kind, 0..22) or what a slot may hold
// (declared kind, 0..29). Code 22 is "Empty" as an internal kind and
// "All Computable Values" as a declared kind.
enum TValueKind : unsigned char {
  GHDFactor = 0,
  GHDBalanceAngle = 1,
  GHDInteger = 2,
  GHDFysicalLength = 3,
  GHDFysicalSpeed = 4,
  GHDTime = 5,
  GHDFrequency = 6,
  GHDWaveValue = 7,
  GHDWaveCount = 8,
  GHDBoolean = 9,
  GHDWaveMonoStereo = 10,
  GHDWaveBytesPerSample = 11,
  GHDWaveSampleFrequency = 12,
  GHDWave = 13,
  GHDString = 14,
  GHDFile = 15,
  GHDDirectory = 16,
  GHDMessageKind = 17,
  GHDDirection = 18,
  GHDValueDistribution = 19,
  GHDMemory = 20,
  GHDWeight = 21,
  GHDEmpty = 22,
  GHDAllComputable = 22,
  GHDAllValue = 23,
  GHDNoUnit = 24,
  GHDWavePos = 25,
  GHDContinue = 26,
  GHDDiscrete = 27,
  GHDComputableOrText = 28,
  GHDAny = 29,
};

// A restriction on the values a slot admits: 0..10 numbers, 11..12 waves,
// 13..15 file and folder names.
enum TValueDomain : unsigned char {
  VDAllValues = 0,
  VDNotZero = 1,
  VDNegative = 2,
  VDPositive = 3,
  VDNegativeNotZero = 4,
  VDPositiveNotZero = 5,
  VDZeroInclOneIncl = 6,
  VDZeroExclOneExcl = 7,
  VDZeroInclOneExcl = 8,
  VDOneMore = 9,
  VDNegOneInclPosOneIncl = 10,
  VDMono = 11,
  VDStereo = 12,
  VDAbsolute = 13,
  VDRelative = 14,
  VDRelativeSingle = 15,
};

// The unit in which a value is shown and typed. The stored number is always
// in the base unit of its quantity (metre, metre per second, second, hertz,
// byte, gram).
enum TUnitKind : unsigned char {
  EHNone = 0,
  EHPerc = 1,
  EHDB = 2,
  EHPitch = 3,
  EHOctave = 4,
  EHS = 5,
  EHMS = 6,
  EHHZ = 7,
  EHKHZ = 8,
  EHTime = 9,
  EHFreq = 10,
  EHValue = 11,
  EHAngle = 12,
  EHWavePos = 13,
  EHNote = 14,
  EHError = 15,
  EHM = 16,
  EHDM = 17,
  EHCM = 18,
  EHMM = 19,
  EHKM = 20,
  EHMile = 21,
  EHNautMile = 22,
  EHFeet = 23,
  EHInch = 24,
  EHMpS = 25,
  EHKMpH = 26,
  EHMpH = 27,
  EHMach = 28,
  EHKnots = 29,
  EHBytes = 30,
  EHKBytes = 31,
  EHMBytes = 32,
  EHGBytes = 33,
  EHTBytes = 34,
  EHPBytes = 35,
  EHEBytes = 36,
  EHUG = 37,
  EHMG = 38,
  EHG = 39,
  EHOns = 40,
  EHPond = 41,
  EHKG = 42,
  EHTon = 43,
  EHOunche = 44,
  EHPound = 45,
  EHStone = 46,
};

// Whether a unit lies in the run of units from first to last (one quantity's units).
inline bool IsUnitIn(TUnitKind u, TUnitKind first, TUnitKind last) { return u >= first && u <= last; }

// How the value of an internal kind is held.
enum TInternalStore : unsigned char {
  internalStoreDouble = 0,
  internalStoreString = 1,
  internalStoreWave = 2,
  internalStoreNone = 3,
};

inline constexpr int UnitKindCount = 47;         // unit codes and unit XML names
inline constexpr int BasicValueKindCount = 23;   // internal kinds 0..22
inline constexpr int ExtValueKindCount = 29;     // declared kinds with a name, 0..28
inline constexpr int ValueDomainCount = 16;
inline constexpr int MaxAllowedDomains = 11;

// By internal kind (23 entries).
extern const TInternalStore valueKindInternalStore[BasicValueKindCount];

// ---- Name tables ---------------------------------------------------------
// The tables are constant; InitValueNameTables and FreeValueNameTables are
// kept for the program's start and end and do nothing.
void InitValueNameTables();
void FreeValueNameTables();

// Unit XML names as documents store them. Entry 29 is "EHKnotsEHBytes", from
// entry 30 on every entry holds the name of the next unit ("EHKBytes" for
// bytes) and entry 46 is empty. Out of range gives the empty text.
std::string UnitXMLName(int unit);
// Basic kind names (internal kinds 0..22): 16 is "Dir" / XML "Directory".
std::string ValueKindName(int kind);
std::string ValueKindXMLName(int kind);
// Extended kind names (declared kinds 0..28): 16 is "Directory" / XML "Dir";
// entry 28 is empty and 29 has none (the empty text).
std::string ExtValueKindName(int kind);
std::string ExtValueKindXMLName(int kind);
std::string DomainName(int domain);
std::string DomainXMLName(int domain);

// Index of the first entry equal to the name (exact, case-sensitive); -1 when
// none is. The empty name finds unit 46.
int IndexOfUnitXMLName(const std::string& name);
int IndexOfValueKindXMLName(const std::string& name);
int IndexOfExtValueKindXMLName(const std::string& name);
int IndexOfDomainXMLName(const std::string& name);

// ---- Fixed tables --------------------------------------------------------
// Default unit of an internal kind (EHNone outside 0..22).
TUnitKind DefaultUnitOfValueKind(int kind);
// Storage of an internal kind (internalStoreNone outside 0..22).
TInternalStore InternalStoreOfValueKind(int kind);
// Domains a declared kind allows, in combo order: the count, and the domains
// written into `domains` (room for MaxAllowedDomains).
int AllowedDomainsOfValueKind(int declaredKind, TValueDomain* domains);
// The base-unit factor: base value / factor is the number shown in the unit.
double UnitFactor(int unit);
