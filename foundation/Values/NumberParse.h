// Reading typed numbers: the number grammar (point or comma, "/" fractions,
// exponents with a sign), the unit words that may follow a number, note names
// such as "A" or "C#5", and whole numbers. Messages are the user's texts.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/Values/ValueUnits.h"

// Reads a number from the start of text; pos is left after it (and after the
// blanks that follow). false with the message when no number can be read.
bool ReadNumber(const std::string& text, std::size_t& pos, double& number, std::string& message);
// The unit of the rest of a typed value: EHNone when empty, the first unit word
// with which the upper-cased rest begins, or EHError.
TUnitKind UnitOfWord(const std::string& rest);
// A number followed by an optional unit word.
bool ReadNumberAndUnit(const std::string& text, double& number, TUnitKind& unit, std::string& message);
// Does the text begin with a note letter (A to G, either case)?
bool IsNoteText(const std::string& text);
// The frequency in hertz of a note name: letter, optional "#", octave (4 when
// absent, -2 to 12). false with the message when the octave is out of range.
bool ReadNoteFrequency(const std::string& text, double& frequency, std::string& message);
// A whole number: optional "+", optional "-", digits, then only blanks. false
// when the text is not such a number or does not fit 32 bits.
bool ReadIntegerText(const std::string& text, int& number);
// The domain check of the parsers on a converted number typed in unit; false
// with the message when x does not fit the domain.
bool CheckValueDomain(double x, TValueDomain domain, TUnitKind unit, std::string& message);
