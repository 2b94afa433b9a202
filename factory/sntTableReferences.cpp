/*
 * Looks up a referenced column in the open tables and collects from its cells the kinds present or
 * the values of one kind. Each public function repeats the lookup and the scan, so nothing is
 * cached between calls and the answers follow the table's present content. A failed lookup becomes
 * a message or the Empty kind.
 */
#include "factory/sntTableReferences.h"

#include <array>

#include "factory/FactoryMainWindow.h"
#include "factory/unitTable.h"

namespace {

// The referenced column's position in its open table, or the message why there is none.
struct TReferencedColumn {
  // Set last, so a non-null table means that position is valid too. It points into the open
  // document and is meant for use within one call.
  const TTable* table = nullptr;
  int position = -1;
  std::string message;
};

TReferencedColumn FindReferencedColumn(const std::string& tableName, const std::string& columnName) {
  TReferencedColumn found;
  const TUnitTable* document = FactoryMainWindow().FindTableDocument(tableName);
  if (document == nullptr) {
    found.message = "Referenced table \"" + tableName + "\" does not exists.";
    return found;
  }
  if (document->GetTable().FindColumnIndexed(columnName, found.position) == nullptr) {
    found.message = "Referenced column \"" + columnName + "\" does not exists at table \"" + tableName + "\".";
    return found;
  }
  found.table = &document->GetTable();
  return found;
}

// The kinds 0..21 that occur in the column, in kind order.
std::vector<int> KindsIn(const TReferencedColumn& column) {
  std::array<bool, GHDWeight + 1> present{};
  for (int r = 0; r < column.table->RowCount(); ++r) {
    const TTableRow& row = *column.table->GetRow(r);
    // A shorter row has no cell here, and GetCell would show the assertion box.
    if (column.position >= row.CellCount()) continue;
    const int kind = row.GetCell(column.position)->GetValue().GetValueKind();
    // Other kinds, such as Empty, are left out and would also fall outside the array.
    if (kind >= 0 && kind <= GHDWeight) present[static_cast<std::size_t>(kind)] = true;
  }
  std::vector<int> kinds;
  for (int kind = 0; kind <= GHDWeight; ++kind)
    if (present[static_cast<std::size_t>(kind)]) kinds.push_back(kind);
  return kinds;
}

}  // namespace

TReferenceKindItems ReferencedColumnKinds(const std::string& tableName, const std::string& columnName) {
  TReferenceKindItems items;
  const TReferencedColumn column = FindReferencedColumn(tableName, columnName);
  if (column.table == nullptr) {
    items.items.push_back(column.message);
    items.red = true;
    return items;
  }
  items.kinds = KindsIn(column);
  // Keeps items parallel to kinds, so one index serves both; after a failed lookup kinds is empty.
  for (int kind : items.kinds) items.items.push_back(ValueKindName(kind));
  return items;
}

// Builds the same ordered list as ReferencedColumnKinds, so n fits a line of that list as long as
// the table has not changed in between. With kinds 0, 3 and 7 present, n = 1 gives 3.
int ReferencedColumnKindAt(int n, const std::string& tableName, const std::string& columnName) {
  const TReferencedColumn column = FindReferencedColumn(tableName, columnName);
  if (column.table == nullptr) return GHDEmpty;
  const std::vector<int> kinds = KindsIn(column);
  return n >= 0 && n < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(n)] : GHDEmpty;
}

TReferenceValueItems ReferencedColumnValues(int kind, const std::string& tableName, const std::string& columnName) {
  TReferenceValueItems items;
  const TReferencedColumn column = FindReferencedColumn(tableName, columnName);
  if (column.table == nullptr) {
    items.message = column.message;
    items.red = true;
    return items;
  }
  for (int r = 0; r < column.table->RowCount(); ++r) {
    const TTableRow& row = *column.table->GetRow(r);
    if (column.position >= row.CellCount()) continue;
    const TSountoryValue& value = row.GetCell(column.position)->GetValue();
    // The kind must be the same; no value is converted.
    if (value.GetValueKind() == kind) items.values.push_back(value);
  }
  return items;
}
