/*
 * Walks a table's rows and hands out or deletes those that meet column conditions, a row number
 * and an occurrence, where an empty number or occurrence sets no limit. Start has to come first:
 * it resolves the column names and finds the first match. From then on the cursor stands one match
 * ahead, on the row that Next will return.
 */
#include "factory/sntTableRowFilter.h"

#include <algorithm>
#include <utility>

#include "factory/sntTable.h"
#include "foundation/guialg.h"

TTableRowFilter::TTableRowFilter(std::vector<std::string> columnNames, std::vector<TSountoryValue> values,
                                 int conditionCount, const TSountoryValue& rowNumber, const TSountoryValue& occurrence)
    : ColumnNames(std::move(columnNames)),
      Values(std::move(values)),
      ConditionCount(std::clamp(conditionCount, 0, static_cast<int>(std::min(ColumnNames.size(), Values.size())))),
      RowNumber(rowNumber),
      Occurrence(occurrence) {}

void TTableRowFilter::Start(TTable* table) {
  Table = table;
  CurrentRow = nullptr;
  CurrentPosition = -1;
  CurrentRowNumber = 0;
  MatchCount = 0;
  ConditionColumns.assign(static_cast<std::size_t>(ConditionCount), -1);
  MissingColumn = false;
  if (Table == nullptr) return;
  for (int i = 0; i < ConditionCount; ++i) {
    int position = -1;
    const bool found = Table->FindColumnIndexed(ColumnNames[static_cast<std::size_t>(i)], position) != nullptr;
    GUI_ASSERT(found);
    // The position is -1 here; the flag makes Matches refuse every row before that position could
    // reach GetCell.
    if (!found) MissingColumn = true;
    ConditionColumns[static_cast<std::size_t>(i)] = position;
  }
  Advance();
}

bool TTableRowFilter::Matches(const TTableRow& row, int rowNumber) const {
  if (!RowNumber.IsEmpty() && RowNumber.Number() != rowNumber) return false;
  if (MissingColumn) return false;
  for (int i = 0; i < ConditionCount; ++i) {
    const int position = ConditionColumns[static_cast<std::size_t>(i)];
    if (position >= row.CellCount()) return false;
    if (TSountoryValue::NotEquals(row.GetCell(position)->GetValue(), Values[static_cast<std::size_t>(i)]))
      return false;
  }
  return true;
}

// Counts as a side effect, so it may be called only once for each matching row. With occurrence 2
// the first match gives 1 and is passed, the second stops the walk, and later ones count past it.
bool TTableRowFilter::StopsAt() {
  if (Occurrence.IsEmpty()) return true;
  ++MatchCount;
  return Occurrence.Number() == MatchCount;
}

void TTableRowFilter::Advance() {
  int position = 0;
  if (CurrentRow != nullptr) {
    // Rows may have been inserted, moved or deleted since the last step, so the row is found again
    // by address, with its old position as the hint.
    const int current = Table->RowPosition(CurrentRow, CurrentPosition);
    // A row that left the table under the cursor leaves nothing to follow.
    position = current < 0 ? Table->RowCount() : current + 1;
  }
  CurrentRow = nullptr;
  CurrentPosition = -1;
  if (Table == nullptr) return;
  for (; position < Table->RowCount(); ++position) {
    TTableRow* row = Table->GetRow(position);
    // Counts the rows visited, starting at 1, and is not recalculated from the position when the
    // table changes during the walk.
    ++CurrentRowNumber;
    if (Matches(*row, CurrentRowNumber) && StopsAt()) {
      CurrentRow = row;
      CurrentPosition = position;
      return;
    }
  }
}

TTableRow* TTableRowFilter::Next(int& rowNumber) {
  TTableRow* row = CurrentRow;
  // Must be read before Advance, which moves the number on to the next match. As the cursor has
  // then left the returned row, the caller may delete that row and go on.
  rowNumber = CurrentRowNumber;
  if (row != nullptr) Advance();
  return row;
}

int TTableRowFilter::DeleteMatches() {
  if (CurrentRow == nullptr || Table == nullptr) return 0;
  // Deleting the match under the cursor and searching again from the first
  // row deletes, without an occurrence, every match; with occurrence n the
  // match count has passed n, so only the one under the cursor goes (the
  // further matches are still counted). One pass does the same.
  int deleted = 0;
  if (!RowNumber.IsEmpty() || !Occurrence.IsEmpty()) {
    Table->DeleteRow(CurrentRow);
    deleted = 1;
  }
  int number = 0;
  if (RowNumber.IsEmpty() && Occurrence.IsEmpty()) {
    deleted = Table->DeleteRowsIf([&](const TTableRow& row) { return Matches(row, ++number); });
    // Leaves the number of remaining rows: 10 counted and 3 deleted give 7.
    number -= deleted;
  } else if (RowNumber.IsEmpty()) {
    for (int position = 0; position < Table->RowCount(); ++position) {
      ++number;
      // With occurrence 2 and four matches, the count stood at 2; the three left raise it to 5.
      if (Matches(*Table->GetRow(position), number)) ++MatchCount;
    }
  }
  CurrentRow = nullptr;
  CurrentPosition = -1;
  CurrentRowNumber = number;
  return deleted;
}
