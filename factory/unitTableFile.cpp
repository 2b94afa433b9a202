// Saving and opening a table through its file tree.
#include <memory>

#include "factory/SntXMLSteps.h"
#include "factory/TableXML.h"
#include "factory/unitTable.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"

using sntxml::PositionText;
using sntxml::VersionPosition;

bool TUnitTable::Save() { return SaveToFile(FileName); }

bool TUnitTable::SaveToFile(const std::string& fileName) {
  std::string error;
  // A table file holds at least one column (and every row one cell), or it
  // would not read again.
  if (Table.ColumnCount() == 0) {
    error = "The Table has no Columns.";
  } else {
    std::unique_ptr<TXMLComplexElement> root(TableToXML(*this));
    if (WriteXMLFile(root.get(), fileName, error, xmlSuffixUnitTable)) return true;
  }
  ShowSinkMessage("Cannot save Table: " + error, "FileError", TMessageIcon::information);
  return false;
}

bool TUnitTable::LoadFromFile(std::string& error) {
  std::string version;
  TXMLToken head(FileName, version);
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  // Another version is not read at all. (A file without a version goes to
  // the grammar, which says what is missing.)
  if (!version.empty() && !IsTableFileVersion(version)) {
    error = TableVersionRefusal(version) + VersionPosition(head);
    return false;
  }
  TXMLComplexElement container("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  if (!UnitTableGrammar()->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) return false;

  std::int32_t line = 0;
  std::int32_t column = 0;
  if (!LoadTableXML(*this, container.GetFirstChild(), error, line, column)) {
    error += PositionText(line, column);
    return false;
  }
  UpdateColumnControls();
  return true;
}
