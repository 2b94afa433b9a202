/*
 * Builds the texts of combo boxes and translates between list positions and kinds, domains or
 * codes. Nothing is stored: the kind and domain lookups rebuild their list from the same rule that
 * made the texts, so a position means something only with the declared kind its list was filled
 * for. The enumerated choices are fixed texts, and the two code conversions depend on their order.
 */
#include "foundation/Values/ValueCombos.h"

#include "foundation/Values/ValueKindRules.h"

namespace {

// The internal kinds (0..21) a slot of the declared kind may hold, in combo order.
std::vector<TValueKind> FittingKinds(int declaredKind, bool mandatory) {
  std::vector<TValueKind> kinds;
  // The empty kind, 22, lies beyond the loop, so it is never an entry and can mean "not in the
  // list" in the lookup by position.
  for (int kind = 0; kind <= 21; ++kind) {
    if (ValueKindFits(kind, declaredKind, mandatory)) kinds.push_back(static_cast<TValueKind>(kind));
  }
  return kinds;
}

}  // namespace

std::vector<std::string> ValueKindComboTexts(int declaredKind, bool mandatory) {
  std::vector<std::string> texts;
  for (TValueKind kind : FittingKinds(declaredKind, mandatory)) texts.push_back(ValueKindName(kind));
  return texts;
}

TValueKind ValueKindOfComboIndex(int index, int declaredKind, bool mandatory) {
  const std::vector<TValueKind> kinds = FittingKinds(declaredKind, mandatory);
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[index] : GHDEmpty;
}

int ComboIndexOfValueKind(int kind, int declaredKind, bool mandatory) {
  const std::vector<TValueKind> kinds = FittingKinds(declaredKind, mandatory);
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
    if (kinds[i] == kind) return i;
  }
  // A list has at most 22 entries, positions 0 to 21, so 22 cannot be mistaken for a position.
  return 22;
}

std::vector<std::string> AllValueKindsComboTexts() {
  std::vector<std::string> texts;
  // No kind is filtered out here, so a position equals the kind's code.
  for (int kind = 0; kind < ExtValueKindCount; ++kind) texts.push_back(ExtValueKindName(kind));
  return texts;
}

std::vector<std::string> DomainComboTexts(int declaredKind) {
  TValueDomain domains[MaxAllowedDomains];
  const int count = AllowedDomainsOfValueKind(declaredKind, domains);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(DomainName(domains[i]));
  return texts;
}

TValueDomain DomainOfComboIndex(int index, int declaredKind) {
  TValueDomain domains[MaxAllowedDomains];
  const int count = AllowedDomainsOfValueKind(declaredKind, domains);
  // Only the first count entries are filled, so the index is tested against count and not against
  // the array size.
  return index >= 0 && index < count ? domains[index] : VDAllValues;
}

int ComboIndexOfDomain(int declaredKind, int domain) {
  TValueDomain domains[MaxAllowedDomains];
  const int count = AllowedDomainsOfValueKind(declaredKind, domains);
  for (int i = 0; i < count; ++i) {
    if (domains[i] == domain) return i;
  }
  return -1;
}

std::vector<std::string> EnumValueComboTexts(int kind) {
  switch (kind) {
    case GHDWaveMonoStereo: return {"Mono", "Stereo"};
    case GHDWaveBytesPerSample: return {"1 Byte per Sample", "2 Bytes per Sample"};
    case GHDWaveSampleFrequency: return {"5 kHz", "11 kHz", "22 kHz", "44 kHz", "88 kHz", "176 kHz"};
    case GHDMessageKind: return {"None", "Info", "Warning", "Error"};
    case GHDDirection: return {"Left", "Right"};
    case GHDValueDistribution: return {"Linear", "Log", "Linear Repricoke", "Arc Tangens"};
    default: return {};
  }
}

int EnumComboIndexOfValue(int kind, int code) {
  const int count = static_cast<int>(EnumValueComboTexts(kind).size());
  int index = -1;
  switch (kind) {
    case GHDMessageKind:
    case GHDValueDistribution: index = code; break;
    case GHDWaveMonoStereo:
    case GHDWaveBytesPerSample:
    // These codes start at 1: Stereo is code 2 and stands at position 1.
    case GHDDirection: index = code - 1; break;
    case GHDWaveSampleFrequency:
      for (int i = 0; i < 6; ++i) {
        // The match is exact: 44100 gives position 3, while 44000 leaves -1.
        if (sampleFrequencies[i] == code) index = i;
      }
      break;
    default: break;
  }
  // Catches codes beyond the texts, such as 4 for a message kind with its four texts; a kind
  // without texts has count 0 and gives -1.
  return index >= 0 && index < count ? index : -1;
}

int EnumValueOfComboIndex(int kind, int index) {
  const int count = static_cast<int>(EnumValueComboTexts(kind).size());
  if (index < 0 || index >= count) return -1;
  switch (kind) {
    case GHDMessageKind:
    case GHDValueDistribution: return index;
    case GHDWaveSampleFrequency: return sampleFrequencies[index];
    // Reached only by kinds whose codes start at 1, since a kind without texts has already
    // returned -1.
    default: return index + 1;
  }
}
