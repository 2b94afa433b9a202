/*
 * Translates between codes, stored identifiers and display texts by two tables in which an entry's
 * position is its code. Lookups by code are checked against the table's length, and lookups by
 * identifier search the table from the start. Reordering entries would change the meaning of
 * codes, so new ones belong at the end, together with the enum and its count.
 */
#include "sound/EnvelopeNames.h"

namespace {

struct Name {
  const char* identifier;
  const char* text;
};

// The count fixes the array size: an entry too many does not compile, while one too few leaves
// null pointers that IndexOf would compare against.
constexpr Name distributionNames[ValueDistributionCount] = {
    {"valueLinear", "Linear"},
    {"valueLog", "Log"},
    {"valueReprLinear", "Linear Repricoke"},
    {"valueArcTan", "Arc Tangens"},
};

constexpr Name functionNames[EnvelopeFunctionCount] = {
    {"envelopeNoFunction", "(No Function)"},
    {"envelopeHiLo", "High/Low Filter"},
    {"envelopeResNotFreq", "Frequency Res/Notch Filter"},
    {"envelopeResNotFactor", "Factor Res/Notch Filter"},
    {"envelopePitchFactor", "Pitch Factor"},
    {"envelopeSpeedFactor", "Speed Factor"},
    {"envelopeVolumeFactor", "Volume Factor"},
    {"envelopeDiffTime", "Time Difference"},
};

// N is taken from the table itself, so the search covers exactly its entries.
template <int N>
int IndexOf(const Name (&names)[N], const std::string& identifier) {
  for (int i = 0; i < N; ++i)
    if (identifier == names[i].identifier) return i;
  return -1;
}

template <int N>
std::vector<std::string> Texts(const Name (&names)[N]) {
  std::vector<std::string> items;
  for (const Name& n : names) items.emplace_back(n.text);
  return items;
}

}  // namespace

std::string ValueDistributionIdentifier(int d) {
  // The range is tested before indexing, so -1 from a failed lookup gives the empty text.
  return d >= 0 && d < ValueDistributionCount ? distributionNames[d].identifier : "";
}
std::string ValueDistributionText(int d) {
  return d >= 0 && d < ValueDistributionCount ? distributionNames[d].text : "";
}
std::string EnvelopeFunctionIdentifier(int f) {
  return f >= 0 && f < EnvelopeFunctionCount ? functionNames[f].identifier : "";
}
std::string EnvelopeFunctionText(int f) { return f >= 0 && f < EnvelopeFunctionCount ? functionNames[f].text : ""; }

int ValueDistributionOfIdentifier(const std::string& identifier) { return IndexOf(distributionNames, identifier); }
int EnvelopeFunctionOfIdentifier(const std::string& identifier) { return IndexOf(functionNames, identifier); }

std::vector<std::string> ValueDistributionComboTexts() { return Texts(distributionNames); }
std::vector<std::string> EnvelopeFunctionComboTexts() { return Texts(functionNames); }
