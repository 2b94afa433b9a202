// The table of the benchmarks of table files: columns of an Integer, a
// Factor, a String, a Time and a Boolean, and rows whose first column counts
// 0, 1, 0, 1, ... so that a filter on it matches every second row.
#pragma once

#include <string>

#include "factory/unitTable.h"

inline void BuildTakesTable(TUnitTable& t, int rows) {
  TTable& table = t.GetTable();
  table.Clear();
  const int kinds[] = {GHDInteger, GHDFactor, GHDString, GHDTime, GHDBoolean};
  const char* names[] = {"Parity", "Gain", "Take", "Length", "Loud"};
  for (int c = 0; c < 5; ++c) {
    auto* column = new TTableColumn();
    column->SetName(names[c]);
    column->SetValueDomType(kinds[c]);
    table.AppendColumn(column);
  }
  for (int r = 0; r < rows; ++r) {
    TTableRow* row = t.InsertRowAt(r);
    row->SetCellValue(0, TSountoryValue(r % 2, GHDInteger));
    row->SetCellValue(1, TSountoryValue(r * 0.001, GHDFactor));
    row->SetCellValue(2, TSountoryValue("Take " + std::to_string(r), GHDString));
    row->SetCellValue(3, TSountoryValue(r * 0.01, GHDTime));
    row->SetCellValue(4, TSountoryValue(r % 3 == 0, GHDBoolean));
  }
}
