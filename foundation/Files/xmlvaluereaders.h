// Readers of text elements that hold typed values: the element's text is
// parsed as a value, the element's name serving as the field name of messages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class TXMLItem;
class unitValue;

// Each sets line and column to the element's and gives the result of
// unitValue::FromText; on failure error holds its message.

// A whole number: the parsed number truncated toward zero.
bool IntegerOfXMLElement(TXMLItem* element, std::int32_t& value, std::string& error, std::int32_t& line,
                         std::int32_t& column);
// The value as Integer in the domain Positive.
bool PositiveIntegerOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                                 std::int32_t& column);
// The value as Time, its domain unchanged.
bool TimeOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                      std::int32_t& column);
// The value as Time in the domain Positive.
bool PositiveTimeOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                              std::int32_t& column);
// The value as Factor, its domain unchanged.
bool FactorOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                        std::int32_t& column);
// The value as the caller prepared it.
bool ValueOfXMLElement(TXMLItem* element, unitValue& value, std::string& error, std::int32_t& line,
                       std::int32_t& column);
// The value as the caller prepared it (kind, unit, domain) under fieldName.
// A complex element reads as an empty text.
bool FieldValueOfXMLElement(TXMLItem* element, unitValue& value, const std::string& fieldName, std::string& error,
                            std::int32_t& line, std::int32_t& column);

// Reads the named integer elements, the first given and its next siblings,
// in order; false with the error of the first that is missing or not an integer.
bool ReadPlacementElements(TXMLItem* first, std::initializer_list<const char*> names, int* values, std::string& error,
                           std::int32_t& line, std::int32_t& column);
