// The XML element of a factory value as factory, table and wave shadow files
// store it: a "Double" or "String" element, then "ValueType" and "UnitKind"
// with the XML names of the value's kind and unit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Values/SountoryValue.h"

class TXMLComplexElement;
class TXMLItem;

// The value can be written: its reader reads back every text and wave name
// and every finite number, but no infinite number and no "not a number".
// A writer checks its values first and refuses the save otherwise.
bool IsWritableSountoryValue(const TSountoryValue& value);
// The text a refused save gives for such a value, after the place it names.
extern const char* const UnwritableNumberText;

// A new complex element named elementName holding the value; the caller adds
// it to its tree: to tree's, made in that tree's memory, where tree is given
// (TXMLComplexElement::NewComplex).
TXMLComplexElement* CreateSountoryValueElement(const TSountoryValue& value, const std::string& elementName,
                                               TXMLComplexElement* tree = nullptr);
// The two values are written as the same element: the same kind and unit,
// and the same text or the same digits of their numbers. Storing one in
// place of the other changes no byte of a file.
bool WrittenAlike(const TSountoryValue& a, const TSountoryValue& b);
// The two values are one key once written and read back: the same kind and
// the same text or the same digits of their numbers, whatever unit shows a
// number (the reader's values compare without it), and a zero whatever its
// sign (written "-0" and "0", both shown and compared as 0). A wave is no
// key. The unique and foreign keys of tables are judged by it, in the window
// as in a file read again.
bool WrittenAsOneKey(const TSountoryValue& a, const TSountoryValue& b);

// Reads a value from an element of the form CreateSountoryValueElement writes
// (or, in files of version 9.x, one holding "NameSound": a wave name). version
// is the Version text of the file. Null with errorText, line and column of the
// faulty element when it cannot be read. A number held in a "String"
// element fails with a message, as any other bad value does.
std::unique_ptr<TSountoryValue> ReadSountoryValueElement(TXMLItem* element, const std::string& version,
                                                         std::int32_t& line, std::int32_t& column,
                                                         std::string& errorText);

// The kind named by a "ValueType" element: its index among the value-kind XML
// names; in files of version "9.0" "PlaceInWindow" and "Angle" are Factor.
bool ReadValueTypeXml(const std::string& version, TXMLItem* xmlValueType, int& kind, std::int32_t& line,
                      std::int32_t& column, std::string& error);
// The unit named by a "UnitKind" element.
bool ReadUnitKindXml(TXMLItem* xmlUnitKind, int& unit, std::int32_t& line, std::int32_t& column,
                     std::string& error);

// A number as the "Double" element holds it: general format with up to 15
// significant digits and a point; an exponent always carries its sign
// ("1E+20", "1.5E-5") so that the value parser reads it back.
std::string SountoryDoubleText(double x);
