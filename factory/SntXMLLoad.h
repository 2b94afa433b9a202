// The reader of factory files: turns the validated "UnitFact" tree of a file
// of any version the program reads ("9.0", "9.1", "9.2", "9.2Plus", "10.0")
// into the objects of a factory, converting what older versions stored
// differently, and makes the connections, which files record by names only,
// last. Duplicating a factory reads the writer's tree the same way.
#pragma once

#include <cstdint>
#include <string>

class TUnitSountory;
class TXMLItem;

// One of the five versions factory files are read in.
bool IsFactoryFileVersion(const std::string& version);
// The message that refuses a file of any other version.
std::string FactoryVersionRefusal(const std::string& version);

// Fills the factory from the tree. False with the error and the line and
// column of the element it refers to; what was made before the failure stays
// in the factory.
bool LoadFactoryXML(TUnitSountory& factory, TXMLItem* xmlUnitFact, std::string& error, std::int32_t& line,
                    std::int32_t& column);

// Whether a factory file of these bytes (header lines included) opens as
// LoadFromFile opens one: validated with the grammar of its version and read
// into a factory of its own, the name it gives taken as it stands; false
// with the reader's words and the place. The writer asks it of what it writes.
bool FactoryFileTextReads(const std::string& bytes, std::string& error);

// The type domain (one of the 29 extended kind names) and the value domain
// (0 without xmlValueDomain) of an input or output, after the renamings of
// version 9.0 files; false with "ValueDomType "<t>" does not exists." or
// "ValueDomain "<t>" does not exists." placed at that element.
bool ReadTypeAndValueDomain(const std::string& version, TXMLItem* xmlValueDomType, TXMLItem* xmlValueDomain,
                            int& typeDomain, int& valueDomain, std::int32_t& line, std::int32_t& column,
                            std::string& error);
