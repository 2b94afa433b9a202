// The curves of an envelope (TValueDistribution) and what an envelope is meant
// to drive (TEnvelopeFunction), with the identifiers that files store and the
// texts that the envelope dialog shows. Positions are part of the file format.
#pragma once

#include <string>
#include <vector>

enum TValueDistribution : signed char {
  valueLinear = 0,
  valueLog = 1,
  valueReprLinear = 2,
  valueArcTan = 3,
};
inline constexpr int ValueDistributionCount = 4;

enum TEnvelopeFunction : signed char {
  envelopeNoFunction = 0,
  envelopeHiLo = 1,
  envelopeResNotFreq = 2,
  envelopeResNotFactor = 3,
  envelopePitchFactor = 4,
  envelopeSpeedFactor = 5,
  envelopeVolumeFactor = 6,
  envelopeDiffTime = 7,
};
inline constexpr int EnvelopeFunctionCount = 8;

// Identifier and display text of a code; the empty text outside the table.
std::string ValueDistributionIdentifier(int distribution);
std::string ValueDistributionText(int distribution);
std::string EnvelopeFunctionIdentifier(int function);
std::string EnvelopeFunctionText(int function);

// The code of an identifier (exact, case-sensitive); -1 when it is none.
int ValueDistributionOfIdentifier(const std::string& identifier);
int EnvelopeFunctionOfIdentifier(const std::string& identifier);

// The display texts in code order, as the envelope dialog's combo boxes list
// them: a list position is the code.
std::vector<std::string> ValueDistributionComboTexts();
std::vector<std::string> EnvelopeFunctionComboTexts();
