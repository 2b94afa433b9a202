/*
 * Holds a table document as columns and rows of cells, and keeps the two in step: an operation
 * that moves or deletes a column does the same to the cells of each row. Column positions from
 * CurrentColumnIndex count from 1, with 0 for none, while cells and rows count from 0. The window
 * is optional, so page, highlight and button updates go to it only while it exists. Moves of rows
 * and columns pass through Marked, which compares with the saved state, so undoing a move by hand
 * can clear the changed mark.
 */
#include "factory/unitTable.h"

#include "document/DocumentKind.h"
#include "factory/TableWindow.h"
#include "foundation/Values/ValueKindRules.h"

TUnitTable::TUnitTable(const std::string& name, const std::string& fileName) : TFileUnit(DocumentKindTable) {
  Name = name;
  FileName = fileName;
}

TUnitTable::~TUnitTable() {
  // Factories that iterate this table see it gone from here on.
  Life.End();
}

bool TUnitTable::SetName(const std::string& newName) {
  if (newName.empty()) return TFileUnit::SetName(newName);
  // An open window may refuse the new name, and then neither the name nor the changed mark is
  // touched. An empty name goes straight to the base class without asking the window.
  if (TableWindow != nullptr && !TableWindow->RenameTable(Name, newName)) return false;
  SetModified();
  return TFileUnit::SetName(newName);
}

void TUnitTable::InitNew() {
  auto* row = new TTableRow();
  row->InsertCell(DefaultSountoryValue(GHDFactor), 0);
  Table.InsertRowAt(row, 0);
}

// While a window is open it holds the page; Page is used only without one.
int TUnitTable::GetPage() const { return TableWindow != nullptr ? TableWindow->GetPage() : Page; }

void TUnitTable::ShowPage(int page) {
  if (TableWindow != nullptr) {
    TableWindow->ShowPage(page);
  } else {
    Page = page;
  }
}

void TUnitTable::UpdateColumnControls() {
  if (TableWindow == nullptr) return;
  const int count = Table.ColumnCount();
  const int position = Table.CurrentColumnIndex();
  // The conditions match the moves below: left needs position 2 or more, right a column further
  // on. With 3 columns, position 1 allows only right and position 3 only left.
  TableWindow->ShowColumnButtons(count, position, position >= 2, position >= 1 && position < count, count > 1);
  TableWindow->SelectColumn(position - 1);
}

// ---- Columns ----------------------------------------------------------------

TSountoryValue TUnitTable::EffectiveDefault(int kind, bool mandatory, const TSountoryValue& defaultValue) {
  // The column's own default goes first. Without one, a mandatory column gets the default of its
  // kind and an optional one an empty value.
  if (!defaultValue.IsEmpty()) return defaultValue;
  return mandatory ? DefaultSountoryValue(kind) : TSountoryValue();
}

void TUnitTable::InsertColumnBefore() { Table.InsertColumnBefore(); }
void TUnitTable::InsertColumnAfter() { Table.InsertColumnAfter(); }

// To be called once the new column is in the table and current, since its position and default are
// read from there.
void TUnitTable::FillNewColumnCells(int kind, bool mandatory) {
  TTableColumn* column = Table.GetCurrentColumn();
  const int position = Table.CurrentColumnIndex() - 1;
  if (column == nullptr || position < 0) return;
  const TSountoryValue value = EffectiveDefault(kind, mandatory, column->GetDefaultValue());
  // A row that has its cell already keeps it: every row ends with one cell per column.
  for (int r = 0; r < Table.RowCount(); ++r) {
    TTableRow* row = Table.GetRow(r);
    if (row->CellCount() < Table.ColumnCount()) row->InsertCell(value, position);
  }
}

void TUnitTable::DeleteCurrentColumn() {
  // The position is read before the column is unlinked, because it is still needed afterwards to
  // delete the matching cell in each row.
  const int position = Table.CurrentColumnIndex();
  if (position < 1) return;
  Table.UnlinkCurrentColumn();
  for (int r = 0; r < Table.RowCount(); ++r) Table.GetRow(r)->DeleteCell(position - 1);
}

void TUnitTable::RefitCurrentColumn(int kind, bool mandatory) {
  TTableColumn* column = Table.GetCurrentColumn();
  const int position = Table.CurrentColumnIndex() - 1;
  if (column == nullptr || position < 0) return;
  const TSountoryValue value = EffectiveDefault(kind, mandatory, column->GetDefaultValue());
  for (int r = 0; r < Table.RowCount(); ++r) {
    TTableCell* cell = Table.GetRow(r)->GetCell(position);
    // Only values that no longer fit the kind or the mandatory flag are replaced; fitting ones
    // keep what the user entered.
    if (cell != nullptr && !ValueKindFits(cell->GetValue().GetValueKind(), kind, mandatory)) cell->SetValue(value);
  }
}

void TUnitTable::SetCurrentColumnType(int typeDomain, int valueDomain, bool mandatory) {
  TTableColumn* column = Table.GetCurrentColumn();
  if (column == nullptr) return;
  column->SetValueDomType(typeDomain);
  column->SetValueDomain(valueDomain);
  column->SetMandatory(mandatory);
  // Comes after the column has its new settings, as the replacement value is built from the
  // column's default.
  RefitCurrentColumn(typeDomain, mandatory);
  SetModified();
}

void TUnitTable::SetCurrentColumnDomain(int valueDomain, bool mandatory) {
  TTableColumn* column = Table.GetCurrentColumn();
  if (column == nullptr) return;
  column->SetValueDomain(valueDomain);
  column->SetMandatory(mandatory);
  RefitCurrentColumn(column->GetOwnValueDomType(), mandatory);
  SetModified();
}

void TUnitTable::SetCurrentColumnMandatory(bool mandatory) {
  TTableColumn* column = Table.GetCurrentColumn();
  if (column == nullptr) return;
  column->SetMandatory(mandatory);
  RefitCurrentColumn(column->GetOwnValueDomType(), mandatory);
}

void TUnitTable::SetCurrentColumnDefault(const TSountoryValue& value) {
  if (TTableColumn* column = Table.GetCurrentColumn()) column->SetDefaultValue(value);
}

void TUnitTable::SetCurrentColumnVisible(bool visible) {
  if (TTableColumn* column = Table.GetCurrentColumn()) column->Visible = visible;
}

void TUnitTable::SetCurrentColumnWidth(const unitValue& width) {
  if (TTableColumn* column = Table.GetCurrentColumn()) column->SetWidth(width);
}

void TUnitTable::SwapCellsInRows(int a, int b) {
  for (int r = 0; r < Table.RowCount(); ++r) Table.GetRow(r)->SwapCells(a, b);
}

void TUnitTable::MoveCurrentColumnLeft() {
  const int position = Table.CurrentColumnIndex();
  if (position < 2) return;
  MarkedEdit([&] {
    // position was taken before the move, which shifts the current index. Moving column 3 left
    // swaps cells 1 and 2, and only if the column itself has moved.
    if (Table.MoveCurrentColumnLeft()) SwapCellsInRows(position - 2, position - 1);
  });
  UpdateColumnControls();
}

void TUnitTable::MoveCurrentColumnRight() {
  const int position = Table.CurrentColumnIndex();
  if (position < 1 || position >= Table.ColumnCount()) return;
  MarkedEdit([&] {
    if (Table.MoveCurrentColumnRight()) SwapCellsInRows(position - 1, position);
  });
  UpdateColumnControls();
}

// ---- Rows -------------------------------------------------------------------

void TUnitTable::ShowCurrentRow(int position) {
  if (TableWindow != nullptr) {
    // The old row may have been deleted since, so its position is checked before the highlight is
    // taken off. CurrentRow changes last, as it still names the old row here.
    if (CurrentRow >= 0 && CurrentRow < RowCount()) TableWindow->HighlightRow(CurrentRow, false);
    if (position >= 0 && position < RowCount()) TableWindow->HighlightRow(position, true);
  }
  CurrentRow = position;
}

void TUnitTable::SetCurrentRow(int position) {
  // The file keeps the current row: a move to another row is a change to
  // save, staying on the same row or going back to the one saved is none.
  if (position == CurrentRow) {
    ShowCurrentRow(position);
    return;
  }
  MarkedPlaceChange([&] { ShowCurrentRow(position); });
}

TTableRow* TUnitTable::InsertRowAt(int position) {
  auto* row = new TTableRow();
  // One cell per column, so the new row is as long as the others.
  for (int c = 0; c < Table.ColumnCount(); ++c) row->InsertCell(Table.GetColumn(c)->GetDefaultValue(), c);
  Table.InsertRowAt(row, position);
  return row;
}

void TUnitTable::InsertRowBefore() {
  if (RowCount() == 0) {
    InsertRowAt(0);
    CurrentRow = 0;
  } else {
    // CurrentRow is left alone, so the new row becomes the current one: with current row 2 it goes
    // in at 2 and the old row moves to 3. Without a current row it goes to the top.
    InsertRowAt(CurrentRow < 0 ? 0 : CurrentRow);
  }
  SetModified();
}

void TUnitTable::InsertRowAfter() {
  if (RowCount() == 0) {
    InsertRowAt(0);
    CurrentRow = 0;
  } else {
    // The current row stays current and the new one follows it; with CurrentRow at -1 this gives
    // 0, the top.
    InsertRowAt(CurrentRow + 1);
  }
  SetModified();
}

void TUnitTable::DeleteCurrentRow() {
  if (CurrentRow < 0 || CurrentRow >= RowCount()) return;
  Table.DeleteRowAt(CurrentRow);
  // Deleting the last of three rows moves the current row from 2 to 1, and deleting the only row
  // leaves -1, meaning none.
  if (CurrentRow >= RowCount()) --CurrentRow;
  SetModified();
}

void TUnitTable::MoveCurrentRowUp() {
  if (CurrentRow < 1 || CurrentRow >= RowCount()) return;
  MarkedEdit([&] {
    // Moving up is done as moving the row above down: for row 4, row 3 is moved down and the
    // current row becomes 3.
    Table.MoveRowDown(CurrentRow - 1);
    ShowCurrentRow(CurrentRow - 1);
  });
}

void TUnitTable::MoveCurrentRowDown() {
  if (CurrentRow < 0 || CurrentRow + 1 >= RowCount()) return;
  MarkedEdit([&] {
    Table.MoveRowDown(CurrentRow);
    ShowCurrentRow(CurrentRow + 1);
  });
}

// ---- The changed mark ---------------------------------------------------------

void TUnitTable::MarkedEdit(const std::function<void()>& edit) { Marked(edit, false); }

void TUnitTable::MarkedPlaceChange(const std::function<void()>& change) { Marked(change, true); }

void TUnitTable::Marked(const std::function<void()>& edit, bool placeOnly) {
  // While the document is unchanged, each call records the row and column anew. The arrangement is
  // left out until an edit needs it, so merely changing the current row copies nothing.
  if (!Modified) Unmodified = TUnmodified{CurrentRow, Table.CurrentColumnIndex(), std::nullopt};
  // Only the current row and column may have changed since: the rest stands as saved.
  if (!placeOnly && Unmodified && !Unmodified->arrangement && !Untracked) Unmodified->arrangement = Arrangement();
  edit();
  // Computed afresh after each edit, so moving a row down and up again ends unmodified. If
  // Untracked is set the mark stays on whatever the comparison says.
  Modified = Untracked || !Unmodified || CurrentRow != Unmodified->row ||
             Table.CurrentColumnIndex() != Unmodified->column ||
             (Unmodified->arrangement && Arrangement() != *Unmodified->arrangement);
}

// Rows and columns are recorded by pointer, so this shows their order, not the contents of cells.
// Names and widths are copied, as they can change while the column stays the same object.
TUnitTable::TArrangement TUnitTable::Arrangement() const {
  TArrangement arrangement;
  arrangement.rows.reserve(static_cast<std::size_t>(Table.RowCount()));
  for (int r = 0; r < Table.RowCount(); ++r) arrangement.rows.push_back(Table.GetRow(r));
  for (int c = 0; c < Table.ColumnCount(); ++c) {
    const TTableColumn* column = Table.GetColumn(c);
    arrangement.columns.push_back(column);
    arrangement.names.push_back(column->GetName());
    arrangement.widths.push_back(column->GetWidth().GetValue());
  }
  return arrangement;
}
