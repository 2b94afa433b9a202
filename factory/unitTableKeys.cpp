// Foreign keys across tables: which columns and rows of this table refer to a
// column of another (or this) table, and keeping them pointed at it when that
// table, column or value changes. The main window calls these for every open
// table.
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValueXML.h"

namespace {

// Both names must match exactly, and a column that is not a foreign key never matches, whatever
// names it holds.
bool RefersTo(const TTableColumn& column, const std::string& tableName, const std::string& columnName) {
  return column.IsForeignKey() && column.GetRefTable() == tableName && column.GetRefColumn() == columnName;
}

}  // namespace

// The total counts cells, so a row that refers through two columns counts twice. If column A
// matches in the first and third row and column B in the first, the result is 3 and the text lists
// "Rows 1, 3" for A and "Rows 1" for B. With no match the text is empty.
int TUnitTable::DescribeReferencingRows(const std::string& tableName, const std::string& columnName,
                                        const TSountoryValue& value, std::string& text) const {
  text.clear();
  int total = 0;
  std::string collected;
  for (int c = 0; c < Table.ColumnCount(); ++c) {
    const TTableColumn& column = *Table.GetColumn(c);
    if (!RefersTo(column, tableName, columnName)) continue;
    std::string numbers;
    int count = 0;
    for (int r = 0; r < Table.RowCount(); ++r) {
      const TTableRow& row = *Table.GetRow(r);
      // The column's index is also its cell's index in the row; a row with fewer cells than the
      // table has columns is passed over.
      if (c >= row.CellCount() || !WrittenAsOneKey(row.GetCell(c)->GetValue(), value)) continue;
      if (count++ > 0) numbers += ", ";
      numbers += std::to_string(r + 1);
    }
    if (count == 0) continue;
    total += count;
    collected += "Column: '" + column.GetName() + "' Rows " + numbers + " ";
  }
  if (total > 0) text = "Table: '" + Name + "' " + collected;
  return total;
}

// Looks at the column settings alone, so a table without rows is reported too. Each entry ends
// with a comma and a space, the last one included.
int TUnitTable::DescribeReferencingColumns(const std::string& tableName, const std::string& columnName,
                                           std::string& text) const {
  text.clear();
  int count = 0;
  for (int c = 0; c < Table.ColumnCount(); ++c) {
    const TTableColumn& column = *Table.GetColumn(c);
    if (!RefersTo(column, tableName, columnName)) continue;
    ++count;
    text += "Table: '" + Name + "' Column: '" + column.GetName() + "', ";
  }
  return count;
}

// Passing the same table name as old and new renames just the column, and the other way round;
// cell values stay as they are.
void TUnitTable::RenameReference(const std::string& oldTableName, const std::string& newTableName,
                                 const std::string& oldColumnName, const std::string& newColumnName) {
  for (int c = 0; c < Table.ColumnCount(); ++c) {
    TTableColumn& column = *Table.GetColumn(c);
    if (RefersTo(column, oldTableName, oldColumnName)) column.SetForeignKey(true, newTableName, newColumnName);
  }
}

void TUnitTable::UpdateReferencingValues(const std::string& tableName, const std::string& columnName,
                                         const TSountoryValue& oldValue, const TSountoryValue& newValue) {
  for (int c = 0; c < Table.ColumnCount(); ++c) {
    if (!RefersTo(*Table.GetColumn(c), tableName, columnName)) continue;
    for (int r = 0; r < Table.RowCount(); ++r) {
      TTableRow& row = *Table.GetRow(r);
      // The same test as in DescribeReferencingRows, so for the same value the cells counted there
      // are the ones replaced here.
      if (c < row.CellCount() && WrittenAsOneKey(row.GetCell(c)->GetValue(), oldValue))
        row.SetCellValue(c, newValue);
    }
  }
}
