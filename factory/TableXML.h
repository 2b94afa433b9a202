// Table files (".bqt", root "UnitTable"): the grammar files of version 9.3
// and 10.0 are both read with, the element tree the writer makes of a table
// document, and the reader that turns a validated tree back into one.
#pragma once

#include <cstdint>
#include <string>

class TDTDCompound;
class TUnitTable;
class TXMLComplexElement;
class TXMLItem;

// The grammar of table files, built at the first call. Its stored values
// share the factory files' value content model.
TDTDCompound* UnitTableGrammar();
// The export's builder: writes "UnitTable100.dtd". It runs after the factory
// files, so the value elements they declared are not declared again.
void BuildTableGrammar();

// One of the two versions table files are read in.
bool IsTableFileVersion(const std::string& version);
// The message that refuses a file of any other version.
std::string TableVersionRefusal(const std::string& version);

// The "UnitTable" tree of the document; the caller owns it.
TXMLComplexElement* TableToXML(const TUnitTable& table);
// Every number of the table can be written (IsWritableSountoryValue); false
// with a message naming the first default value or cell that cannot.
bool CheckTableWritable(const TUnitTable& table, std::string& error);

// Fills a new table document (one default column, no rows) from a tree the
// grammar has validated, with the page its window shows. False with the
// error and the line and column of the element it refers to.
bool LoadTableXML(TUnitTable& table, TXMLItem* xmlUnitTable, std::string& error, std::int32_t& line,
                  std::int32_t& column);
// Whether a table file of these bytes (header lines included) opens as
// LoadFromFile opens one, read into a table of its own; false with the
// reader's words and the place. The writer asks it of what it writes.
bool TableFileTextReads(const std::string& bytes, std::string& error);
