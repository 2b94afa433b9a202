// What the table window lists for a cell whose column refers to a column of
// another table: the kinds of value that column holds, and the values of one
// kind. When the referenced table or column is not open the list is one
// message, which the window shows in red.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/SountoryValue.h"

// The kinds (0..21, in kind order) held by at least one cell of the
// referenced column, with their display names; or the message item.
struct TReferenceKindItems {
  std::vector<int> kinds;
  std::vector<std::string> items;
  bool red = false;  // items is the one message
};

// The values of one kind in the referenced column, in row order (equal
// values as often as they occur); or the message item.
struct TReferenceValueItems {
  std::vector<TSountoryValue> values;
  std::string message;  // set when the table or column is missing
  bool red = false;
};

TReferenceKindItems ReferencedColumnKinds(const std::string& tableName, const std::string& columnName);
// The n-th (from 0) of those kinds; 22 (Empty) past the end, or when the
// table or the column is not there.
int ReferencedColumnKindAt(int n, const std::string& tableName, const std::string& columnName);
TReferenceValueItems ReferencedColumnValues(int kind, const std::string& tableName, const std::string& columnName);
