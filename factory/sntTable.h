// The content of a table document: typed columns and rows of cells. A
// column carries a type domain and a value domain like a factory input, a
// default value, a display width, and may be a unique key or refer to a
// column of another table (a foreign key). A row holds one cell per column, in
// column order; the document keeps that true through every column operation.
// Factories read and change tables row by row during their runs. What the
// table window shows of a row or column (its editors and their places) is
// kept by the window itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/WaveFileProps.h"
#include "foundation/Values/SountoryValue.h"

class TSountorySound;
class TTable;
class TUnitTable;

// One cell: its value and, for a cell a factory wrote a sound into, the
// handle on that sound (owned) with what the cell recorded of it.
class TTableCell {
 public:
  explicit TTableCell(const TSountoryValue& value);
  ~TTableCell();
  TTableCell(TTableCell&&) noexcept;
  TTableCell& operator=(TTableCell&&) noexcept;

  const TSountoryValue& GetValue() const { return Value; }
  // Takes a copy of the value; an attached sound handle is deleted.
  void SetValue(const TSountoryValue& value);
  // Replaces the attached handle (none allowed); the old one is deleted, so
  // its sound goes when no other handle needs it. A new handle's length and
  // format are recorded. The value becomes of kind Wave either way and
  // keeps its text (the wave's name).
  void AttachSound(TSountorySound* handle);
  TSountorySound* GetSound() const { return Sound.get(); }
  std::int32_t GetSoundLength() const { return SoundLength; }
  const TWaveFileProps& GetSoundFormat() const { return SoundFormat; }

 private:
  TSountoryValue Value;
  std::unique_ptr<TSountorySound> Sound;
  std::int32_t SoundLength = 0;
  TWaveFileProps SoundFormat{1, 1, 1};
};

// One row: its cells in column order and whether it takes part in the runs
// of a table iterator (every new row does).
class TTableRow {
 public:
  TTableRow() = default;
  TTableRow(const TTableRow&) = delete;
  TTableRow& operator=(const TTableRow&) = delete;

  // A new cell holding a copy of the value becomes the one at the 0-based
  // position (up to the cell count; past it the assertion box, nothing made).
  void InsertCell(const TSountoryValue& value, int position);
  // The cell at the position goes with its sound handle.
  void DeleteCell(int position);
  // The cell, or null after the assertion box when the row is shorter.
  TTableCell* GetCell(int position);
  const TTableCell* GetCell(int position) const;
  // A copy of the cell's value (Empty when there is no such cell).
  TSountoryValue GetCellValue(int position) const;
  void SetCellValue(int position, const TSountoryValue& value);
  TSountorySound* GetCellSound(int position) const;
  void SetCellSound(int position, TSountorySound* handle);
  // Swaps the cell with the next one.
  void MoveCellRight(int position);
  // Swaps the cells at the two positions (both must exist).
  void SwapCells(int a, int b);
  TTableCell* GetFirstCell() { return Cells.empty() ? nullptr : &Cells.front(); }
  int CellCount() const { return static_cast<int>(Cells.size()); }

  bool Selected = true;

 private:
  std::vector<TTableCell> Cells;
};

class TTableColumn {
 public:
  // A new default column: unnamed, Factor of all values, optional, no
  // default, visible, 75 wide, no keys.
  TTableColumn();

  // Name, or "Column " and the 1-based position for an unnamed column.
  std::string GetDisplayName(int position) const;
  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }
  const TSountoryValue& GetDefaultValue() const { return DefaultValue; }
  void SetDefaultValue(const TSountoryValue& value) { DefaultValue = value; }
  const unitValue& GetWidth() const { return Width; }
  void SetWidth(const unitValue& width) { Width = width; }
  void SetForeignKey(bool foreignKey, const std::string& tableName, const std::string& columnName);
  // The flag; the referenced table and column names come out.
  bool GetForeignKey(std::string& tableName, std::string& columnName) const;
  bool IsForeignKey() const { return ForeignKey; }
  const std::string& GetRefTable() const { return RefTable; }
  const std::string& GetRefColumn() const { return RefColumn; }
  // For a foreign key: the open table named RefTable and in it the column
  // whose display name is RefColumn with its 0-based position; false when
  // the column is no foreign key or either is not found.
  bool GetReference(TUnitTable*& table, TTableColumn*& column, int& position) const;
  // The column a chain of foreign keys finally refers to (this one without a
  // key or when the chain breaks); a chain that returns to a column it
  // passed ends there.
  TTableColumn* ResolveReferencedColumn();
  // The stored domains and flag, or for a foreign key those of the column it
  // finally refers to.
  int GetValueDomType();
  int GetValueDomain();
  bool GetMandatory();
  int GetOwnValueDomType() const { return ValueDomType; }
  int GetOwnValueDomain() const { return ValueDomain; }
  bool GetOwnMandatory() const { return Mandatory; }
  void SetValueDomType(int kind) { ValueDomType = static_cast<std::uint8_t>(kind); }
  void SetValueDomain(int domain) { ValueDomain = static_cast<std::uint8_t>(domain); }
  void SetMandatory(bool mandatory) { Mandatory = mandatory; }

  bool Visible = true;
  bool UniqueKey = false;  // no two rows may hold the same non-empty value

 private:
  std::string Name;
  std::uint8_t ValueDomain = VDAllValues;
  std::uint8_t ValueDomType = GHDFactor;
  bool Mandatory = false;
  TSountoryValue DefaultValue;
  unitValue Width;
  bool ForeignKey = false;
  std::string RefTable;
  std::string RefColumn;
  // Above 0 while ResolveReferencedColumn passes this column.
  int ResolveGuard = 0;
};

class TTable {
 public:
  // One default column, current; no rows.
  TTable();
  ~TTable();
  TTable(const TTable&) = delete;
  TTable& operator=(const TTable&) = delete;

  // ---- Columns ----
  int ColumnCount() const { return static_cast<int>(Columns.size()); }
  int VisibleColumnCount() const;
  TTableColumn* GetColumn(int position) const;
  TTableColumn* GetCurrentColumn() const { return CurrentColumn; }
  // 1-based position of the current column; 0 without one (and after the
  // assertion box when the current column is not in the list).
  int CurrentColumnIndex() const;
  // Makes the column at the 0-based position current; false past the end.
  bool SetCurrentColumnIndex(int position);
  void CurrentToFirst();
  void CurrentToPrevious();
  void CurrentToNext();
  void CurrentToLast();
  // Appends the column (owned from now on) and makes it current.
  void AppendColumn(TTableColumn* column);
  // A new default column before (after) the current one, made current; the
  // document gives every row its cell.
  TTableColumn* InsertColumnBefore();
  TTableColumn* InsertColumnAfter();
  // Takes the current column out of the list and hands it over; the next
  // column, else the previous one, becomes current.
  std::unique_ptr<TTableColumn> UnlinkCurrentColumn();
  // Takes the column out of the list and hands it over; when it was
  // current, the first column becomes current.
  std::unique_ptr<TTableColumn> UnlinkColumn(TTableColumn* column);
  // Swap the current column with its neighbour; false without one (the
  // document moves the cells).
  bool MoveCurrentColumnLeft();
  bool MoveCurrentColumnRight();
  // The column of that display name ("Column 3" finds an unnamed third
  // column), or null; with its 0-based position (-1 when not found).
  TTableColumn* FindColumn(const std::string& displayName) const;
  TTableColumn* FindColumnIndexed(const std::string& displayName, int& position) const;
  // The column of that display name and the row's cell at its position.
  bool FindCell(const std::string& displayName, TTableRow& row, TTableColumn*& column, TTableCell*& cell) const;
  // The n-th visible column (from 0) and its position among all columns.
  TTableColumn* VisibleColumnAt(int n, int& position) const;
  // The display names of the columns, in order (the window's column list).
  std::vector<std::string> ColumnDisplayNames() const;
  // Renames the current column (CheckColumnName first).
  void RenameCurrentColumn(const std::string& name);
  // May the current column take that name? False with the message why not.
  bool CheckColumnName(const std::string& name, std::string& message) const;
  // Does another row than skipRow hold a non-empty value that is one key
  // with value (WrittenAsOneKey) in the column? Empty values are never used
  // elsewhere.
  bool ValueUsedElsewhere(int columnPosition, int skipRow, const TSountoryValue& value) const;
  // Deletes every cell of every row and every column; the rows stay, and
  // no column is current until one is appended or chosen.
  void Clear();

  // ---- Rows ----
  int RowCount() const { return static_cast<int>(Rows.size()); }
  // The row at the 0-based position, or null.
  TTableRow* GetRow(int position) const;
  // The row (owned from now on) becomes the one at the 0-based position; a
  // position past the end shows the assertion box and appends it.
  void InsertRowAt(TTableRow* row, int position);
  // Unlinks and deletes the row with its cells.
  void DeleteRow(TTableRow* row);
  void DeleteRowAt(int position);
  // Deletes every row for which the predicate holds, in one pass; answers
  // how many. The predicate sees the rows in order, each once.
  template <class Predicate>
  int DeleteRowsIf(Predicate predicate);
  // Swaps the row with the next one.
  void MoveRowDown(int position);
  // The 0-based position of the row; -1 when the table does not hold it.
  // hint: where it is likely to be.
  int RowPosition(const TTableRow* row, int hint = -1) const;

 private:
  int PositionOf(const TTableColumn* column) const;
  TTableColumn* InsertColumnAt(int position);

  std::vector<std::unique_ptr<TTableColumn>> Columns;
  TTableColumn* CurrentColumn = nullptr;
  std::vector<std::unique_ptr<TTableRow>> Rows;
};

template <class Predicate>
int TTable::DeleteRowsIf(Predicate predicate) {
  // The predicate sees the rows in order, each once (row numbers count along).
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    if (predicate(*Rows[i])) continue;
    if (kept != i) Rows[kept] = std::move(Rows[i]);
    ++kept;
  }
  const int deleted = static_cast<int>(Rows.size() - kept);
  Rows.resize(kept);
  return deleted;
}
