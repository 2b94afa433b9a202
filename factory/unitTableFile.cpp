// Saving and opening a table through its file tree.
#include <memory>
#include <string>

#include "factory/SntXMLSteps.h"
#include "factory/TableXML.h"
#include "factory/unitTable.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"

namespace {
// " At line L, column C." after a failed read of the tree: a table file gives
// the element's column as the reader counted it (factory files add one).
std::string TablePositionText(std::int32_t line, std::int32_t column) {
  return " At line " + std::to_string(line) + ", column " + std::to_string(column) + ".";
}
TDTDCompound* TableGrammarOfVersion(const std::string&) { return UnitTableGrammar(); }

// The read of a validated tree into table, with the place of a failure.
bool ReadTableTree(TUnitTable& table, TXMLComplexElement& container, std::string& error) {
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (LoadTableXML(table, container.GetFirstChild(), error, line, column)) return true;
  error += TablePositionText(line, column);
  return false;
}
}  // namespace

bool TableFileTextReads(const std::string& bytes, std::string& error) {
  TXMLComplexElement container("Root");
  if (!sntxml::ValidateXMLText(bytes, IsTableFileVersion, TableVersionRefusal, TableGrammarOfVersion, container,
                               error))
    return false;
  TUnitTable scratch("", "");
  return ReadTableTree(scratch, container, error);
}

bool TUnitTable::Save() { return SaveToFile(FileName); }

bool TUnitTable::SaveToFile(const std::string& fileName) {
  std::string error;
  // A table file holds at least one column (and every row one cell), or it
  // would not read again.
  if (Table.ColumnCount() == 0) {
    error = "The Table has no Columns.";
  } else if (CheckTableWritable(*this, error)) {
    std::unique_ptr<TXMLComplexElement> root(TableToXML(*this));
    if (WriteXMLFile(std::move(root), fileName, error, xmlSuffixUnitTable, tableFileMaxBytes, UnitTableGrammar(),
                     TableFileTextReads))
      return true;
  }
  ShowSinkMessage("Cannot save Table: " + error, "FileError", TMessageIcon::information);
  return false;
}

bool TUnitTable::LoadFromFile(std::string& error) {
  TXMLComplexElement container("Root");
  if (!sntxml::ValidateXMLFile(FileName, tableFileMaxBytes, IsTableFileVersion, TableVersionRefusal,
                               TableGrammarOfVersion, container, error) ||
      !ReadTableTree(*this, container, error))
    return false;
  UpdateColumnControls();
  return true;
}
