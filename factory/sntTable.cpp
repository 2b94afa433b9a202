/*
 * Keeps a table as owned columns and owned rows of cells, and follows foreign-key columns into
 * other open tables. Columns and rows are held by pointer, so their addresses survive moves and
 * insertions, while cells lie by value in the row's vector. Only its position ties a cell to its
 * column, and the column operations here, apart from clearing, leave the rows alone: the caller
 * must insert, move or delete the matching cell in every row. The current column is a bare pointer
 * into the column list and must be reset whenever that column leaves the list.
 */
#include "factory/sntTable.h"

#include <utility>

#include "factory/FactoryMainWindow.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"

namespace {

// The line comes in as a parameter because __LINE__ written here would name this function instead
// of the failing check.
void Assertion(const char* condition, int line) { TGuiAlg().AssertionFailed(condition, __FILE__, line); }

}  // namespace

// ---- TTableCell -------------------------------------------------------------

TTableCell::TTableCell(const TSountoryValue& value) : Value(value) {}
// Defined here because the header only forward-declares TSountorySound, and deleting the owned
// handle needs the complete type.
TTableCell::~TTableCell() = default;
// The owned handle makes a cell movable but not copyable, so the row's vector shifts cells by
// moving them and a handle keeps one owner.
TTableCell::TTableCell(TTableCell&&) noexcept = default;
TTableCell& TTableCell::operator=(TTableCell&&) noexcept = default;

void TTableCell::SetValue(const TSountoryValue& value) {
  Value = value;
  Sound.reset();
}

void TTableCell::AttachSound(TSountorySound* handle) {
  // Attaching the handle the cell already owns must skip the reset, which would delete it and
  // leave the cell pointing at freed memory.
  if (handle != Sound.get()) {
    Sound.reset(handle);
    if (handle != nullptr) {
      // A handle without a sound records an empty length and leaves the format.
      const bool hasSound = handle->GetContentSound() != nullptr;
      SoundLength = hasSound ? handle->GetValues() : 0;
      if (hasSound)
        SoundFormat = TWaveFileProps(handle->GetMonoStereo(), handle->GetSampleFreq(), handle->GetBytesPerSample());
    }
  }
  Value.SetValueKind(GHDWave);
}

// ---- TTableRow --------------------------------------------------------------

void TTableRow::InsertCell(const TSountoryValue& value, int position) {
  // A position equal to the cell count appends: with 3 cells, 0 to 3 are accepted and 4 is not.
  if (position < 0 || position > CellCount()) {
    Assertion("tableCell", __LINE__);
    return;
  }
  Cells.insert(Cells.begin() + position, TTableCell(value));
}

void TTableRow::DeleteCell(int position) {
  // GetCell does the range check and shows the assertion box, so a bad position leaves the row as
  // it was.
  if (GetCell(position) != nullptr) Cells.erase(Cells.begin() + position);
}

TTableCell* TTableRow::GetCell(int position) {
  return const_cast<TTableCell*>(static_cast<const TTableRow*>(this)->GetCell(position));
}

// The pointer leads into the row's vector, so inserting or deleting a cell can invalidate it;
// fetch it again after either.
const TTableCell* TTableRow::GetCell(int position) const {
  if (position < 0 || position >= CellCount()) {
    Assertion("tableCell", __LINE__);
    return nullptr;
  }
  return &Cells[static_cast<std::size_t>(position)];
}

TSountoryValue TTableRow::GetCellValue(int position) const {
  const TTableCell* cell = GetCell(position);
  return cell != nullptr ? cell->GetValue() : TSountoryValue();
}

void TTableRow::SetCellValue(int position, const TSountoryValue& value) {
  if (TTableCell* cell = GetCell(position)) cell->SetValue(value);
}

TSountorySound* TTableRow::GetCellSound(int position) const {
  const TTableCell* cell = GetCell(position);
  return cell != nullptr ? cell->GetSound() : nullptr;
}

// The row takes the handle over in either case, so the caller must not delete it, nor use it after
// a call that found no cell.
void TTableRow::SetCellSound(int position, TSountorySound* handle) {
  if (TTableCell* cell = GetCell(position)) {
    cell->AttachSound(handle);
  } else {
    delete handle;  // the row had no place for it
  }
}

void TTableRow::MoveCellRight(int position) {
  if (position < 0 || position >= CellCount()) {
    Assertion("moveTableCell", __LINE__);
    return;
  }
  if (position + 1 >= CellCount()) {
    Assertion("nextTableCell", __LINE__);
    return;
  }
  SwapCells(position, position + 1);
}

// Exchanges the contents, value and sound handle together, so a cell pointer taken earlier stays
// on its position and then shows the other cell.
void TTableRow::SwapCells(int a, int b) {
  if (GetCell(a) == nullptr || GetCell(b) == nullptr) return;
  std::swap(Cells[static_cast<std::size_t>(a)], Cells[static_cast<std::size_t>(b)]);
}

// ---- TTableColumn -----------------------------------------------------------

TTableColumn::TTableColumn() : Width(GHDInteger, 75.0, EHNone, VDPositiveNotZero) {}

// The display name of an unnamed column follows its place: at position 2 it is "Column 3", and
// after a move to position 0 it is "Column 1". Foreign keys that use such a name depend on the
// column order.
std::string TTableColumn::GetDisplayName(int position) const {
  return Name.empty() ? "Column " + std::to_string(position + 1) : Name;
}

void TTableColumn::SetForeignKey(bool foreignKey, const std::string& tableName, const std::string& columnName) {
  ForeignKey = foreignKey;
  RefTable = tableName;
  RefColumn = columnName;
}

bool TTableColumn::GetForeignKey(std::string& tableName, std::string& columnName) const {
  tableName = RefTable;
  columnName = RefColumn;
  return ForeignKey;
}

// Both names are looked up anew at each call, so the column keeps no pointer into another table.
// On false, table may still be set: the table was found then, but not its column.
bool TTableColumn::GetReference(TUnitTable*& table, TTableColumn*& column, int& position) const {
  table = nullptr;
  column = nullptr;
  position = -1;
  if (!ForeignKey) return false;
  table = FactoryMainWindow().FindTableDocument(RefTable);
  if (table == nullptr) return false;
  column = table->GetTable().FindColumnIndexed(RefColumn, position);
  return column != nullptr;
}

// Follows the keys recursively, each column raising its guard while the walk is inside it. If a
// first column refers to a second and that one back to the first, a call on the first enters the
// second, meets the first again with its guard at 1, and yields the first.
TTableColumn* TTableColumn::ResolveReferencedColumn() {
  // Back at a column this walk passed: the chain is a cycle and ends here.
  if (ResolveGuard >= 1) return this;
  ++ResolveGuard;
  TTableColumn* resolved = this;
  TUnitTable* table = nullptr;
  TTableColumn* referenced = nullptr;
  int position = -1;
  if (GetReference(table, referenced, position)) resolved = referenced->ResolveReferencedColumn();
  // Must be lowered on the way out, or the next call would stop at this column at once.
  --ResolveGuard;
  return resolved;
}

// The chain is walked at every call, so a change in the referenced column shows immediately.
int TTableColumn::GetValueDomType() { return ResolveReferencedColumn()->ValueDomType; }
int TTableColumn::GetValueDomain() { return ResolveReferencedColumn()->ValueDomain; }
bool TTableColumn::GetMandatory() { return ResolveReferencedColumn()->Mandatory; }

// ---- TTable: columns --------------------------------------------------------

TTable::TTable() { AppendColumn(new TTableColumn()); }
TTable::~TTable() = default;

int TTable::PositionOf(const TTableColumn* column) const {
  for (std::size_t i = 0; i < Columns.size(); ++i)
    if (Columns[i].get() == column) return static_cast<int>(i);
  return -1;
}

int TTable::VisibleColumnCount() const {
  int count = 0;
  for (const auto& column : Columns)
    if (column->Visible) ++count;
  return count;
}

TTableColumn* TTable::GetColumn(int position) const {
  if (position < 0 || position >= ColumnCount()) return nullptr;
  return Columns[static_cast<std::size_t>(position)].get();
}

int TTable::CurrentColumnIndex() const {
  if (CurrentColumn == nullptr) return 0;
  const int position = PositionOf(CurrentColumn);
  if (position < 0) {
    Assertion("false", __LINE__);
    return 0;
  }
  return position + 1;
}

bool TTable::SetCurrentColumnIndex(int position) {
  TTableColumn* column = GetColumn(position);
  if (column == nullptr) return false;
  CurrentColumn = column;
  return true;
}

void TTable::CurrentToFirst() { SetCurrentColumnIndex(0); }
void TTable::CurrentToLast() { SetCurrentColumnIndex(ColumnCount() - 1); }
// The index is 1-based and the setter 0-based, so minus 2 is one step left: index 3 gives position
// 1, the second column. From the first column it gives -1, which the setter refuses, and the
// current column stays.
void TTable::CurrentToPrevious() { SetCurrentColumnIndex(CurrentColumnIndex() - 2); }
// The 1-based index is already the 0-based position of the next column; without a current column
// it is 0 and chooses the first.
void TTable::CurrentToNext() { SetCurrentColumnIndex(CurrentColumnIndex()); }

void TTable::AppendColumn(TTableColumn* column) {
  Columns.emplace_back(column);
  CurrentColumn = column;
}

// Needs a position from 0 to the column count; both callers derive it from a column found in the
// list.
TTableColumn* TTable::InsertColumnAt(int position) {
  auto* column = new TTableColumn();
  Columns.insert(Columns.begin() + position, std::unique_ptr<TTableColumn>(column));
  CurrentColumn = column;
  return column;
}

TTableColumn* TTable::InsertColumnBefore() {
  const int position = PositionOf(CurrentColumn);
  if (CurrentColumn == nullptr || position < 0) {
    Assertion("CurrTableColumn", __LINE__);
    return nullptr;
  }
  return InsertColumnAt(position);
}

TTableColumn* TTable::InsertColumnAfter() {
  const int position = PositionOf(CurrentColumn);
  if (CurrentColumn == nullptr || position < 0) {
    Assertion("CurrTableColumn", __LINE__);
    return nullptr;
  }
  return InsertColumnAt(position + 1);
}

std::unique_ptr<TTableColumn> TTable::UnlinkCurrentColumn() {
  const int position = PositionOf(CurrentColumn);
  if (position < 0) return nullptr;
  std::unique_ptr<TTableColumn> column = std::move(Columns[static_cast<std::size_t>(position)]);
  Columns.erase(Columns.begin() + position);
  // The next column has slid into the freed position. Removing the last of 3 (position 2) falls
  // back to position 1; removing the only column asks for -1 and leaves no current column.
  if (position < ColumnCount()) {
    CurrentColumn = GetColumn(position);
  } else {
    CurrentColumn = GetColumn(position - 1);
  }
  return column;
}

std::unique_ptr<TTableColumn> TTable::UnlinkColumn(TTableColumn* column) {
  const int position = PositionOf(column);
  if (position < 0) return nullptr;
  std::unique_ptr<TTableColumn> unlinked = std::move(Columns[static_cast<std::size_t>(position)]);
  Columns.erase(Columns.begin() + position);
  // The removed column is still alive in unlinked here. With no columns left GetColumn(0) is null,
  // so CurrentColumn does not dangle.
  if (CurrentColumn == column) CurrentColumn = GetColumn(0);
  return unlinked;
}

bool TTable::MoveCurrentColumnLeft() {
  const int position = PositionOf(CurrentColumn);
  if (position < 1) return false;
  // The owning pointers are swapped, not the columns, so CurrentColumn still points to the moved
  // column.
  std::swap(Columns[static_cast<std::size_t>(position)], Columns[static_cast<std::size_t>(position - 1)]);
  return true;
}

bool TTable::MoveCurrentColumnRight() {
  const int position = PositionOf(CurrentColumn);
  if (position < 0 || position + 1 >= ColumnCount()) return false;
  std::swap(Columns[static_cast<std::size_t>(position)], Columns[static_cast<std::size_t>(position + 1)]);
  return true;
}

TTableColumn* TTable::FindColumn(const std::string& displayName) const {
  int position = -1;
  return FindColumnIndexed(displayName, position);
}

TTableColumn* TTable::FindColumnIndexed(const std::string& displayName, int& position) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (Columns[i]->GetDisplayName(static_cast<int>(i)) == displayName) {
      position = static_cast<int>(i);
      return Columns[i].get();
    }
  }
  position = -1;
  return nullptr;
}

bool TTable::FindCell(const std::string& displayName, TTableRow& row, TTableColumn*& column,
                      TTableCell*& cell) const {
  int position = -1;
  column = FindColumnIndexed(displayName, position);
  // The count is tested before GetCell, so a row that is too short gives null without the
  // assertion box; column stays set in that case.
  cell = column != nullptr && position < row.CellCount() ? row.GetCell(position) : nullptr;
  return cell != nullptr;
}

TTableColumn* TTable::VisibleColumnAt(int n, int& position) const {
  int seen = 0;
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (!Columns[i]->Visible) continue;
    // Hidden columns do not count: with the second of three hidden, n = 1 gives position 2.
    if (seen++ == n) {
      position = static_cast<int>(i);
      return Columns[i].get();
    }
  }
  position = -1;
  return nullptr;
}

std::vector<std::string> TTable::ColumnDisplayNames() const {
  std::vector<std::string> names;
  names.reserve(Columns.size());
  for (std::size_t i = 0; i < Columns.size(); ++i) names.push_back(Columns[i]->GetDisplayName(static_cast<int>(i)));
  return names;
}

void TTable::RenameCurrentColumn(const std::string& name) {
  if (CurrentColumn != nullptr) CurrentColumn->SetName(name);
}

bool TTable::CheckColumnName(const std::string& name, std::string& message) const {
  if (name.empty()) return true;
  // Refuses any name with this prefix, "Columnar" too, so that no chosen name can equal the
  // display name of an unnamed column.
  if (name.rfind("Column", 0) == 0) {
    message = "Name cannot start with \"Column\".";
    return false;
  }
  for (const auto& column : Columns) {
    if (column.get() != CurrentColumn && column->GetName() == name) {
      message = "Name \"" + name + "\" already exists.";
      return false;
    }
  }
  return true;
}

bool TTable::ValueUsedElsewhere(int columnPosition, int skipRow, const TSountoryValue& value) const {
  if (value.IsEmpty()) return false;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    // Rows too short for the column are passed over before GetCell could show its assertion box. A
    // skipRow of -1 leaves no row out.
    if (static_cast<int>(i) == skipRow || columnPosition < 0 || columnPosition >= Rows[i]->CellCount()) continue;
    const TSountoryValue& held = Rows[i]->GetCell(columnPosition)->GetValue();
    if (!held.IsEmpty() && WrittenAsOneKey(held, value)) return true;
  }
  return false;
}

void TTable::Clear() {
  for (const auto& row : Rows)
    while (row->CellCount() > 0) row->DeleteCell(row->CellCount() - 1);
  Columns.clear();
  CurrentColumn = nullptr;
}

// ---- TTable: rows -----------------------------------------------------------

TTableRow* TTable::GetRow(int position) const {
  if (position < 0 || position >= RowCount()) return nullptr;
  return Rows[static_cast<std::size_t>(position)].get();
}

void TTable::InsertRowAt(TTableRow* row, int position) {
  if (position < 0 || position > RowCount()) {
    Assertion("curRow", __LINE__);
    // The row already belongs to the table, so it is appended rather than lost.
    position = RowCount();
  }
  Rows.insert(Rows.begin() + position, std::unique_ptr<TTableRow>(row));
}

int TTable::RowPosition(const TTableRow* row, int hint) const {
  // The hint spares the search when the row is still in that place. Only addresses are compared;
  // the row itself is not read.
  if (hint >= 0 && hint < RowCount() && Rows[static_cast<std::size_t>(hint)].get() == row) return hint;
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].get() == row) return static_cast<int>(i);
  return -1;
}

void TTable::DeleteRow(TTableRow* row) {
  const int position = RowPosition(row);
  if (position >= 0) Rows.erase(Rows.begin() + position);
}

void TTable::DeleteRowAt(int position) {
  if (position < 0 || position >= RowCount()) {
    Assertion("curRow", __LINE__);
    return;
  }
  Rows.erase(Rows.begin() + position);
}

void TTable::MoveRowDown(int position) {
  if (position < 0 || position >= RowCount()) {
    Assertion("moveTableRow", __LINE__);
    return;
  }
  if (position + 1 >= RowCount()) {
    Assertion("nextTableRow", __LINE__);
    return;
  }
  // Only the owning pointers change places, so pointers to either row stay valid.
  std::swap(Rows[static_cast<std::size_t>(position)], Rows[static_cast<std::size_t>(position + 1)]);
}
