// The element a reader expects at a place of a validated tree, with the
// reader named in the message (see ExpectXMLElement in xmlitem.h).
#pragma once

#include <string>

class TXMLItem;

// As ExpectXMLElement; the message reads "<reader>: element ..." instead of
// "Element ...".
bool ExpectXMLElementOf(const char* reader, TXMLItem* item, const char* name, const char* missingCondition,
                        const char* nameCondition, const char* file, int line, std::string& error);
