// Small readers that the wave's XML elements share (view settings, view
// state, shadow file). They walk trees that a grammar has validated already,
// so a missing or misnamed element is a programming error: it shows the
// assertion box and ends the read with a message, never the program. Each
// reader stores the line and column of the element it reads, so that the
// caller can place a message.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/Values/unitColor.h"

class TXMLItem;
class unitValue;

// True when item exists and carries the name; otherwise the assertion box
// with condition (missing) or "<var>->GetElement() == \"<name>\"" (misnamed),
// and error says which element was expected.
bool ExpectWaveXMLElement(TXMLItem* item, const char* name, const char* missingCondition, const char* nameCondition,
                          std::string& error, const char* file, int line);

#define EXPECT_WAVE_ELEMENT(var, name, missingCondition)                                                          \
  ExpectWaveXMLElement(var, name, missingCondition, #var "->GetElement() == \"" name "\"", error, __FILE__, \
                       __LINE__)

// The index of item's name among names; -1 (and the assertion box and error
// set) when item is missing or has none of them.
int WaveXMLChoice(TXMLItem* item, std::initializer_list<const char*> names, const char* condition,
                  std::string& error, const char* file, int line);

#define WAVE_XML_CHOICE(var, condition, ...) \
  WaveXMLChoice(var, {__VA_ARGS__}, condition, error, __FILE__, __LINE__)

// The element's text parsed into value (its kind, unit and domain as the
// caller prepared them) under fieldName; false with the parser's message.
bool ReadWaveXMLValue(TXMLItem* element, unitValue& value, const std::string& fieldName, std::string& error,
                      std::int32_t& line, std::int32_t& column);

// The element's text as a hexadecimal colour; false with "In <name>: Invalid
// Hexdecimal value: \"<text>\"." when it is none.
bool ReadWaveXMLColor(TXMLItem* element, TColor& colour, std::string& error, std::int32_t& line,
                      std::int32_t& column);

// Steps past the element when it carries the name (flags and optional
// elements): true and item moved on, or false and item unchanged.
bool SkipWaveXMLElement(TXMLItem*& item, const char* name);

// A position in samples from a parsed number: truncated toward zero and held
// to 0 .. the largest int (positions beyond a wave are clamped by its user).
int WavePositionOfNumber(double number);
