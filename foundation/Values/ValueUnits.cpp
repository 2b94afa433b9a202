/*
 * Constant tables, indexed by enum code, give the names of units, value kinds and value domains,
 * along with a default unit, a storage type and a conversion factor. Codes become text through one
 * bounds-checked read, and XML names become codes again through a linear search over the same
 * table; display names have no way back. A failed search yields -1, and the lookups here answer
 * that code with an empty string or a neutral value, so it can be passed on without an extra
 * check. Nothing is modified at run time, so the lookups need no order of calls.
 */
#include "foundation/Values/ValueUnits.h"

#include <cstring>

namespace {

// Writing and reading share this table, so a code survives the round trip even where its text
// resembles another enumerator: code 30, EHBytes, is written as "EHKBytes", and that text is found
// at 30 again. Changing or moving an entry changes how text already stored is read.
const char* const unitXMLNames[UnitKindCount] = {
    "EHNone",    "EHPerc",   "EHDB",     "EHPitch",  "EHOctave",   "EHS",      "EHMS",     "EHHZ",
    "EHKHZ",     "EHTime",   "EHFreq",   "EHValue",  "EHAngle",    "EHWavePos", "EHNote",  "EHError",
    "EHM",       "EHDM",     "EHCM",     "EHMM",     "EHKM",       "EHMile",   "EHNautMile", "EHFeet",
    "EHInch",    "EHMpS",    "EHKMpH",   "EHMpH",    "EHMach",
    // From here on the stored names run one unit ahead of the codes.
    "EHKnotsEHBytes", "EHKBytes", "EHMBytes", "EHGBytes", "EHTBytes", "EHPBytes", "EHEBytes", "EHUG",
    "EHMG",      "EHG",      "EHOns",    "EHPond",   "EHKG",       "EHTon",    "EHOunche", "EHPound",
    "EHStone",   ""};

const char* const kindNames[BasicValueKindCount] = {
    "Factor",           "Balance Angle",    "Integer",          "Fysical Length",    "Fysical Speed",
    "Time",             "Frequency",        "Wave Value",       "Wave Position Count", "Boolean",
    "Mono/Stereo",      "Bytes per Sample", "Sample Frequency", "Wave",              "String",
    "File",             "Dir",              "Message Kind",     "Direction",         "Value Distribution",
    "Memory",           "Weight",           "Empty"};

// Matched exactly when read back, so spelling counts. The directory entry is "Directory" here but
// "Dir" in extKindXMLNames, so a name written from one table must be looked up in that same table.
const char* const kindXMLNames[BasicValueKindCount] = {
    "Factor",        "BalanceAngle",       "Integer",             "FysicalLength", "FysicalSpeed",
    "Time",          "Frequency",          "WaveValue",           "WaveCount",     "Boolean",
    "WaveMonoStereo", "WaveBytesPerSample", "WaveSampleFrequency", "Wave",          "String",
    "File",          "Directory",          "MessageKind",         "Direction",     "ValueDistribution",
    "Memory",        "Weight",             "Empty"};

const char* const extKindNames[ExtValueKindCount] = {
    "Factor",           "Balance Angle",    "Integer",          "Fysical Length",    "Fysical Speed",
    "Time",             "Frequency",        "Wave Value",       "Wave Position Count", "Boolean",
    "Mono/Stereo",      "Bytes per Sample", "Sample Frequency", "Wave",              "String",
    "File",             "Directory",        "Message Kind",     "Direction",         "Value Distribution",
    "Memory",           "Weight",           "All Computable Values", "All Values",   "Value without Unit",
    "Wave Position",    "Continue",         "Discrete",         ""};

const char* const extKindXMLNames[ExtValueKindCount] = {
    "Factor",        "BalanceAngle",       "Integer",             "FysicalLength", "FysicalSpeed",
    "Time",          "Frequency",          "WaveValue",           "WaveCount",     "Boolean",
    "WaveMonoStereo", "WaveBytesPerSample", "WaveSampleFrequency", "Wave",          "String",
    "File",          "Dir",                "MessageKind",         "Direction",     "ValueDistribution",
    "Memory",        "Weight",             "AllComputable",       "AllValue",      "NoUnit",
    "WavePos",       "Continue",           "Discrete",            ""};

// A square bracket includes the bound and an angle bracket excludes it: "[0,1>" is ZeroInclOneExcl
// in the XML table, so 0 belongs to it and 1 does not.
const char* const domainNames[ValueDomainCount] = {
    "All Values", "Not Zero", "Negative", "Positive",  "Negative Not Zero", "Positive Not Zero",
    "[0,1]",      "<0,1>",    "[0,1>",    "Positive More Than 1", "[-1,1]", "Mono",
    "Stereo",     "Absolute", "Relative", "Relative Single"};

const char* const domainXMLNames[ValueDomainCount] = {
    "AllValues",       "NotZero",         "Negative",        "Positive",  "NegativeNotZero", "PositiveNotZero",
    "ZeroInclOneIncl", "ZeroExclOneExcl", "ZeroInclOneExcl", "OneMore",   "NegOneInclPosOneIncl", "Mono",
    "Stereo",          "Absolute",        "Relative",        "RelativeSingle"};

// A default unit need not be the one with factor 1: speed defaults to EHKMpH (0.27778) and weight
// to EHKG (1000).
const TUnitKind defaultUnits[BasicValueKindCount] = {
    EHPerc, EHAngle, EHNone, EHM,  EHKMpH, EHS,  EHHZ,  EHNone, EHPerc, EHNone, EHNone, EHNone,
    EHNone, EHNone,  EHNone, EHNone, EHNone, EHNone, EHNone, EHNone, EHBytes, EHKG, EHNone};

// Factors are relative to the unit with factor 1 in the same group: EHM, EHMpS, EHBytes or EHG.
// Converting within a group multiplies by the source factor and divides by the target's, so 5 EHKM
// is 5 * 1000 / 0.01 = 500000 EHCM. Factors from different groups must not be mixed.
const double unitFactors[UnitKindCount] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,          // EHNone .. EHError
    1, 0.1, 0.01, 0.001, 1000, 1609, 1852, 0.3048, 0.0254,   // EHM .. EHInch
    1, 0.27778, 0.44694, 343, 0.541,                         // EHMpS .. EHKnots
    1, 1024.0, 1048576.0, 1073741824.0, 1099511627776.0,     // EHBytes .. EHTBytes
    1125899906842624.0, 1152921504606846976.0,               // EHPBytes, EHEBytes
    0.000001, 0.001, 1, 100, 500, 1000, 1000000, 28.35, 453.593, 6350};  // EHUG .. EHStone

// The table needs a string for each index below count. A shorter initialiser still compiles but
// leaves null pointers at the end, and building a std::string from null is undefined.
std::string NameAt(const char* const* table, int count, int index) {
  return index >= 0 && index < count ? std::string(table[index]) : std::string();
}

// Returns the lowest matching index, or -1 if there is none. The comparison is case-sensitive.
int IndexIn(const char* const* table, int count, const std::string& name) {
  // A name of another first byte is passed over unread.
  const char first = name.empty() ? '\0' : name[0];
  for (int i = 0; i < count; ++i) {
    // The first byte is only a cheap filter; the full comparison decides. Looking up "Wave" in
    // kindXMLNames also compares "WaveValue" and "WaveCount" before it matches at index 13.
    if (table[i][0] == first && name == table[i]) return i;
  }
  return -1;
}

}  // namespace

// Indexing this directly has no range check; InternalStoreOfValueKind adds one and returns
// internalStoreNone for an unknown kind.
const TInternalStore valueKindInternalStore[BasicValueKindCount] = {
    internalStoreDouble, internalStoreDouble, internalStoreDouble, internalStoreDouble, internalStoreDouble,
    internalStoreDouble, internalStoreDouble, internalStoreDouble, internalStoreDouble, internalStoreDouble,
    internalStoreDouble, internalStoreDouble, internalStoreDouble, internalStoreWave,   internalStoreString,
    internalStoreString, internalStoreString, internalStoreDouble, internalStoreDouble, internalStoreDouble,
    internalStoreDouble, internalStoreDouble, internalStoreNone};

// Both functions are empty because the tables are compile-time constants that own no memory;
// lookups work whether or not these are called.
void InitValueNameTables() {}
void FreeValueNameTables() {}

std::string UnitXMLName(int unit) { return NameAt(unitXMLNames, UnitKindCount, unit); }
std::string ValueKindName(int kind) { return NameAt(kindNames, BasicValueKindCount, kind); }
std::string ValueKindXMLName(int kind) { return NameAt(kindXMLNames, BasicValueKindCount, kind); }
std::string ExtValueKindName(int kind) { return NameAt(extKindNames, ExtValueKindCount, kind); }
std::string ExtValueKindXMLName(int kind) { return NameAt(extKindXMLNames, ExtValueKindCount, kind); }
std::string DomainName(int domain) { return NameAt(domainNames, ValueDomainCount, domain); }
std::string DomainXMLName(int domain) { return NameAt(domainXMLNames, ValueDomainCount, domain); }

int IndexOfUnitXMLName(const std::string& name) { return IndexIn(unitXMLNames, UnitKindCount, name); }
int IndexOfValueKindXMLName(const std::string& name) { return IndexIn(kindXMLNames, BasicValueKindCount, name); }
int IndexOfExtValueKindXMLName(const std::string& name) {
  return IndexIn(extKindXMLNames, ExtValueKindCount, name);
}
int IndexOfDomainXMLName(const std::string& name) { return IndexIn(domainXMLNames, ValueDomainCount, name); }

TUnitKind DefaultUnitOfValueKind(int kind) {
  return kind >= 0 && kind < BasicValueKindCount ? defaultUnits[kind] : EHNone;
}

TInternalStore InternalStoreOfValueKind(int kind) {
  return kind >= 0 && kind < BasicValueKindCount ? valueKindInternalStore[kind] : internalStoreNone;
}

// Copies the permitted domains into the caller's array and returns how many were written. The
// array size is not checked, so the caller must provide room for 11 entries, the longest list.
int AllowedDomainsOfValueKind(int declaredKind, TValueDomain* domains) {
  // The order matters: kinds that take six entries get the first six, up to VDPositiveNotZero,
  // while the bounded ranges and VDOneMore follow. Inserting a domain near the front would change
  // what those kinds allow.
  static const TValueDomain numbers[] = {VDAllValues,       VDNotZero,         VDNegative,        VDPositive,
                                         VDNegativeNotZero, VDPositiveNotZero, VDZeroInclOneIncl, VDZeroExclOneExcl,
                                         VDZeroInclOneExcl, VDOneMore,         VDNegOneInclPosOneIncl};
  static const TValueDomain balance[] = {VDNegOneInclPosOneIncl};
  static const TValueDomain wavePosCount[] = {VDZeroInclOneExcl};
  static const TValueDomain wave[] = {VDAllValues, VDMono, VDStereo};
  static const TValueDomain text[] = {VDAllValues};
  static const TValueDomain names[] = {VDAllValues, VDAbsolute, VDRelative, VDRelativeSingle};
  static const TValueDomain distribution[] = {VDAllValues, VDPositive, VDPositiveNotZero};
  const TValueDomain* list = nullptr;
  int count = 0;
  switch (declaredKind) {
    case GHDFactor:
    // GHDAllValue gets the full list like GHDFactor, whereas GHDAllComputable below stops at six.
    // The counts are written by hand and must not exceed the length of the array they go with.
    case GHDAllValue: list = numbers; count = 11; break;
    case GHDBalanceAngle: list = balance; count = 1; break;
    case GHDInteger:
    case GHDFysicalLength:
    case GHDFysicalSpeed:
    case GHDTime:
    case GHDFrequency:
    case GHDWaveValue:
    case GHDMemory:
    case GHDWeight:
    case GHDAllComputable:
    case GHDNoUnit:
    case GHDWavePos:
    case GHDContinue: list = numbers; count = 6; break;
    case GHDWaveCount: list = wavePosCount; count = 1; break;
    case GHDWave: list = wave; count = 3; break;
    case GHDString: list = text; count = 1; break;
    case GHDFile:
    case GHDDirectory: list = names; count = 4; break;
    case GHDValueDistribution: list = distribution; count = 3; break;
    // A kind without a case keeps count at 0, so the null list is never read, the caller's array
    // stays untouched and 0 is returned.
    default: break;
  }
  for (int i = 0; i < count; ++i) domains[i] = list[i];
  return count;
}

// An unknown unit gets 1.0, which leaves a value unchanged when multiplied or divided by it and
// avoids a division by zero.
double UnitFactor(int unit) { return unit >= 0 && unit < UnitKindCount ? unitFactors[unit] : 1.0; }
