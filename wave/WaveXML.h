// Small readers and writers that the wave's XML elements share (view
// settings, view state, shadow file). The readers walk trees that a grammar
// has validated already, so a missing or misnamed element is a programming
// error: it shows the assertion box and ends the read with a message, never
// the program (EXPECT_XML_ELEMENT). Each reader stores the line and column of
// the element it reads, so that the caller can place a message.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/unitColor.h"

class TXMLComplexElement;
class TXMLItem;
class unitValue;

// The index of item's name among names; -1 (and the assertion box and error
// set) when item is missing or has none of them.
int WaveXMLChoice(TXMLItem* item, std::initializer_list<const char*> names, const char* condition, std::string& error,
                  const char* file, int line);

#define WAVE_XML_CHOICE(var, condition, ...) WaveXMLChoice(var, {__VA_ARGS__}, condition, error, __FILE__, __LINE__)

// The element's text parsed into value (its kind, unit and domain as the
// caller prepared them) under fieldName; false with the parser's message. A
// unit the value cannot be shown in gives way to the unit it had.
bool ReadWaveXMLValue(TXMLItem* element, unitValue& value, const std::string& fieldName, std::string& error,
                      std::int32_t& line, std::int32_t& column);

// The element's text as a hexadecimal colour; false with "In <name>: Invalid
// Hexdecimal value: \"<text>\"." when it is none.
bool ReadWaveXMLColor(TXMLItem* element, TColor& colour, std::string& error, std::int32_t& line, std::int32_t& column);

// Reads the value element of that name that must stand at item (under
// fieldName), then steps past it.
bool ReadWaveXMLValueAt(TXMLItem*& item, const char* name, const std::string& fieldName, unitValue& value,
                        std::string& error, std::int32_t& line, std::int32_t& column);

// The choice element at item: member becomes the index of its name among
// names, and item steps past it. False (assertion box, error set) for none.
bool ReadWaveXMLChoiceAt(TXMLItem*& item, std::initializer_list<const char*> names, const char* condition,
                         std::uint8_t& member, std::string& error, std::int32_t& line, std::int32_t& column);

// The end of a list of children: anything more is a programming error.
bool ExpectWaveXMLEnd(TXMLItem* item, std::string& error);

// Reads the colour element that must stand at item, then steps past it.
bool ReadWaveXMLColorAt(TXMLItem*& item, const char* name, const char* condition, TColor& colour, std::string& error,
                        std::int32_t& line, std::int32_t& column);

// Stores the element's line and column (nothing for a missing element).
void StoreWaveXMLPosition(TXMLItem* item, std::int32_t& line, std::int32_t& column);

// Steps past the element when it carries the name (flags and optional
// elements): true and item moved on, or false and item unchanged.
bool SkipWaveXMLElement(TXMLItem*& item, const char* name);

// A position in samples from a parsed number: truncated toward zero and held
// to 0 .. the largest int (positions beyond a wave are clamped by its user).
int WavePositionOfNumber(double number);

// ---- writing ----
// An empty element (flags and choices).
void AddWaveXMLFlag(TXMLComplexElement* parent, const char* name);
// A colour as upper-case hexadecimal of at least six digits.
void AddWaveXMLColor(TXMLComplexElement* parent, const char* name, TColor colour);
// The element name of a choice member. A member outside the names is a
// programming error: the assertion box, and the first name keeps the file readable.
const char* WaveXMLChoiceName(std::uint8_t member, std::initializer_list<const char*> names, const char* condition);
