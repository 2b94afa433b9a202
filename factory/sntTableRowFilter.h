// TTableRowFilter: the rows of a table that the table actions of a factory
// run select, update or delete. A row matches when it is at the asked row
// number (or any row number is asked) and its cells equal the values of the
// conditions, each in the column of that display name. Without an
// occurrence the filter steps through every match; with occurrence n only
// the n-th match counts.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"

class TTable;
class TTableRow;

class TTableRowFilter {
 public:
  // conditionCount conditions, column name i with value i. An Empty row
  // number means any row, else only the row at that 1-based position; an
  // Empty occurrence means every match, else only the n-th.
  TTableRowFilter(std::vector<std::string> columnNames, std::vector<TSountoryValue> values, int conditionCount,
                  const TSountoryValue& rowNumber, const TSountoryValue& occurrence);

  // Starts over on the table: the cursor goes to the first match. A
  // condition on a column the table does not have shows the assertion box,
  // and then no row matches.
  void Start(TTable* table);
  // The match under the cursor (null when there is none) with its 1-based
  // row number; the cursor then moves to the next match.
  TTableRow* Next(int& rowNumber);
  // Deletes the matching rows and answers how many went: with an Empty
  // occurrence every match in the table (the filter's row number, when
  // given, allows only the one under the cursor), else the match under the
  // cursor. Nothing without a match under the cursor.
  int DeleteMatches();

 private:
  bool Matches(const TTableRow& row, int rowNumber) const;
  // Moves the cursor from the row after it (the first row without one) to the next match.
  void Advance();
  // Counts a match for the occurrence; true when the cursor stops there.
  bool StopsAt();

  std::vector<std::string> ColumnNames;
  std::vector<TSountoryValue> Values;
  int ConditionCount;
  TSountoryValue RowNumber;
  TSountoryValue Occurrence;

  TTable* Table = nullptr;
  TTableRow* CurrentRow = nullptr;
  int CurrentPosition = -1;  // where CurrentRow was found, a hint for finding it again
  int CurrentRowNumber = 0;
  int MatchCount = 0;
  // The positions of the conditions' columns, found by Start; a missing one
  // makes every row fail.
  std::vector<int> ConditionColumns;
  bool MissingColumn = false;
};
