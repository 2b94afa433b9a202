// TUnitTable: the document of one table. It owns the table's columns and
// rows, keeps a description and the current row, and carries out every
// column operation on the cells of every row, so that each row always holds
// one cell per column. The table window edits it; factories find it by name
// and read or change its rows during their runs; it is stored in ".bqt" files.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/unitFile.h"
#include "factory/sntTable.h"

class TTableWindow;

// The width of a text as the window's font draws it, in pixels.
using TTextWidth = std::function<int(const std::string& text)>;

class TUnitTable : public TFileUnit {
 public:
  // No window, no description, not modified; one default column, no rows,
  // no current row.
  TUnitTable(const std::string& name, const std::string& fileName);
  ~TUnitTable() override;

  // ---- Document ----
  // A rename to a name asks the window first (references of other tables
  // may follow); refused, nothing changes and the answer is false. Else the
  // table is marked modified and renamed. The empty name is taken at once.
  bool SetName(const std::string& newName) override;
  void SetWindow(TTableWindow* window) { TableWindow = window; }
  TTableWindow* GetWindow() const { return TableWindow; }
  const std::string& GetDescription() const { return Description; }
  void SetDescription(const std::string& description) { Description = description; }
  // Modified: a stored value changed (a cell holds another value only where
  // the file would hold other bytes for it).
  void SetModified() {
    Modified = true;
    Untracked = true;
  }
  void ClearModified() {
    Modified = false;
    Untracked = false;
    Unmodified.reset();
  }
  bool IsModified() const { return Modified; }
  // Carries out an edit of what the file keeps (a row or column moved, a
  // column renamed or given another width) and marks the table modified
  // unless a save then writes what it wrote while the table was last
  // unmodified: an edit taken back leaves it unmodified. On the main thread,
  // while no run works on the table.
  void MarkedEdit(const std::function<void()>& edit);
  // The same for another current row or column, which the file keeps too.
  void MarkedPlaceChange(const std::function<void()>& change);
  // A cell's editor holds typed text that is not stored yet: Save is offered
  // for it, while the table is modified only once the text stores a value
  // the cell did not hold. Its commit ends the typing, stored or not.
  void SetTyping(bool typing) { Typing = typing; }
  // Modified, typed into, or never saved.
  bool NeedsSaving() const { return Modified || Typing || HasNoFileName(); }
  // A new table: one row whose one cell holds Factor 0; no current row.
  void InitNew();
  TTable& GetTable() { return Table; }
  const TTable& GetTable() const { return Table; }
  // The page shown: the window's, or without a window the document's own.
  int GetPage() const;
  void ShowPage(int page);
  // Hands the window the column count, the current column's 1-based
  // position and what the column buttons may do; it selects that column.
  void UpdateColumnControls();

  // ---- Columns (the current one) ----
  // A new default column on that side, made current. The window then calls
  // FillNewColumnCells, which gives every row its cell.
  void InsertColumnBefore();
  void InsertColumnAfter();
  // Every row that lacks the current column's cell gets one holding the
  // effective default of the kind and mandatory flag.
  void FillNewColumnCells(int kind, bool mandatory);
  // Deletes the current column and its cell in every row; the next column,
  // else the previous one, becomes current.
  void DeleteCurrentColumn();
  TTableColumn* GetCurrentColumn() const { return Table.GetCurrentColumn(); }
  // Store the settings and replace the cells that no longer fit them by the
  // effective default; the first two mark the table modified.
  void SetCurrentColumnType(int typeDomain, int valueDomain, bool mandatory);
  void SetCurrentColumnDomain(int valueDomain, bool mandatory);
  void SetCurrentColumnMandatory(bool mandatory);
  void SetCurrentColumnDefault(const TSountoryValue& value);
  void SetCurrentColumnVisible(bool visible);
  void SetCurrentColumnWidth(const unitValue& width);
  // Swap the current column with its neighbour, cells included.
  void MoveCurrentColumnLeft();
  void MoveCurrentColumnRight();
  // Replaces the columns by the inputs and then the outputs of the open
  // factory of that name (see the code); textWidth measures names.
  void CopyColumnsFromFactory(const std::string& factoryName, const TTextWidth& textWidth);
  // The widest a column's editors are shown (pixels): the largest size the
  // window system draws a control at. A wider width is refused where it is
  // typed and shown at this one where a file holds it.
  static constexpr int MaxColumnWidth = 32767;
  // The width of a new column of that kind and name (MaxColumnWidth at most).
  static int ColumnWidthFor(int kind, const TTextWidth& textWidth, const std::string& name);
  // What a value of that kind shows beside its number (its unit).
  static int UnitAllowance(int kind);
  // The default when it is not Empty; else for a mandatory column the
  // kind's default value, otherwise Empty.
  static TSountoryValue EffectiveDefault(int kind, bool mandatory, const TSountoryValue& defaultValue);

  // ---- Rows ----
  int RowCount() const { return Table.RowCount(); }
  int GetCurrentRow() const { return CurrentRow; }
  // Moves the highlight to the row, makes it current; modified when the
  // current row changes (the file keeps it).
  void SetCurrentRow(int position);
  // Only the current row (the table actions of factory runs).
  void SetCurrentRowIndex(int position) { CurrentRow = position; }
  // A new row holding every column's default value, at the 0-based position.
  TTableRow* InsertRowAt(int position);
  // A new row at the current row (before) or after it; in an empty table a
  // first row, which becomes current. Modified.
  void InsertRowBefore();
  void InsertRowAfter();
  // Deletes the current row; the row below it stays current, or the one
  // above when it was the last (-1 when none is left). Modified.
  void DeleteCurrentRow();
  // Swap the current row with the one above (below); it stays current.
  void MoveCurrentRowUp();
  void MoveCurrentRowDown();

  // ---- Foreign keys across tables ----
  // How many rows of this table refer to the value in that table's column;
  // text lists them per referring column.
  int DescribeReferencingRows(const std::string& tableName, const std::string& columnName,
                              const TSountoryValue& value, std::string& text) const;
  // How many columns of this table refer to that table's column; text lists them.
  int DescribeReferencingColumns(const std::string& tableName, const std::string& columnName,
                                 std::string& text) const;
  // Foreign keys to the old pair refer to the new pair.
  void RenameReference(const std::string& oldTableName, const std::string& newTableName,
                       const std::string& oldColumnName, const std::string& newColumnName);
  // Cells of foreign keys to the pair that hold the old value get the new one.
  void UpdateReferencingValues(const std::string& tableName, const std::string& columnName,
                               const TSountoryValue& oldValue, const TSountoryValue& newValue);

  // ---- Files ----
  // SaveToFile under the table's own file name.
  bool Save();
  // Writes the table as a file of version 10.0 (the old file is replaced
  // only once the new one is complete); on failure the "FileError" box and
  // false. A table without columns is not written. Modified is the caller's.
  bool SaveToFile(const std::string& fileName);
  // Reads the file the table was made with (version 9.3 or 10.0); false
  // with a message that ends with the line and column. The caller drops a
  // table that failed.
  bool LoadFromFile(std::string& error);
  // The read took a number its column does not hold (outside the column's
  // domain, a fraction of an integer, ...) as the nearest number it holds,
  // which a save writes otherwise: the table no longer is what its file holds.
  bool ReadMovedValues() const { return MovedAtRead; }
  void SetReadMovedValues(bool moved) { MovedAtRead = moved; }

 private:
  // Replaces the current column's cells that do not fit the kind and flag.
  void RefitCurrentColumn(int kind, bool mandatory);
  // The row becomes current, highlighted in the window; no mark.
  void ShowCurrentRow(int position);
  // Swaps the cells at the two positions in every row.
  void SwapCellsInRows(int a, int b);
  // What the marked edits change besides the current row and column: the
  // order of the rows and of the columns (the cells follow their columns),
  // and the columns' names and widths. Every other change marks the table
  // as it comes (SetModified).
  struct TArrangement {
    std::vector<const TTableRow*> rows;
    std::vector<const TTableColumn*> columns;
    std::vector<std::string> names;
    std::vector<double> widths;
    bool operator==(const TArrangement&) const = default;
  };
  TArrangement Arrangement() const;
  // MarkedEdit and MarkedPlaceChange.
  void Marked(const std::function<void()>& edit, bool placeOnly);

  TTableWindow* TableWindow = nullptr;  // not owned
  std::string Description;
  // Set by the table actions of a factory run on the job's worker, read by
  // the main thread.
  std::atomic<bool> Modified{false};
  bool Typing = false;  // main thread only
  // The table as it was last unmodified, taken at the first marked edit
  // since (main thread only): its current row and column, and its
  // arrangement, taken at the first edit of what else the file keeps.
  struct TUnmodified {
    int row = -1;
    int column = 0;
    std::optional<TArrangement> arrangement;
  };
  std::optional<TUnmodified> Unmodified;
  // A change since the table was last unmodified that no marked edit made.
  std::atomic<bool> Untracked{false};
  TTable Table;
  int CurrentRow = -1;
  int Page = 0;  // the page while there is no window
  bool MovedAtRead = false;
};
