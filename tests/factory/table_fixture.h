// Tables in tests: a table window that records what the document hands it,
// short ways to fill a table, and a look at its cells as text.
#pragma once

#include <string>
#include <vector>

#include "factory/TableWindow.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValueXML.h"
#include "tests/support/sountory_values.h"

class FakeTableWindow : public TTableWindow {
 public:
  bool RenameTable(const std::string& oldName, const std::string& newName) override {
    calls.push_back("rename " + oldName + " -> " + newName);
    return allowRename;
  }
  void ShowColumnButtons(int count, int position, bool back, bool forward, bool canDelete) override {
    calls.push_back("buttons " + std::to_string(count) + " " + std::to_string(position) + " " + Flags(back) +
                    Flags(forward) + Flags(canDelete));
  }
  void SelectColumn(int position) override { calls.push_back("select " + std::to_string(position)); }
  void HighlightRow(int row, bool highlighted) override {
    calls.push_back((highlighted ? "highlight " : "plain ") + std::to_string(row));
  }
  int GetPage() const override { return page; }
  void ShowPage(int shown) override { page = shown; }

  std::vector<std::string> calls;
  bool allowRename = true;
  int page = 0;

 private:
  static std::string Flags(bool b) { return b ? "1" : "0"; }
};

namespace tables {

// Appends a named column of that kind (optional, no default) to the table
// and gives every row its cell (Empty).
inline TTableColumn* AddColumn(TUnitTable& table, const std::string& name, int kind = GHDFactor) {
  TTable& t = table.GetTable();
  auto* column = new TTableColumn();
  column->SetName(name);
  column->SetValueDomType(kind);
  t.AppendColumn(column);
  for (int r = 0; r < t.RowCount(); ++r) t.GetRow(r)->InsertCell(TSountoryValue(), t.ColumnCount() - 1);
  return column;
}

// A table of the given columns (the default column replaced) and rows of values.
inline void Fill(TUnitTable& table, const std::vector<std::string>& columns,
                 const std::vector<std::vector<TSountoryValue>>& rows) {
  TTable& t = table.GetTable();
  t.Clear();
  for (const std::string& name : columns) AddColumn(table, name);
  for (const auto& values : rows) {
    TTableRow* row = table.InsertRowAt(t.RowCount());
    for (std::size_t c = 0; c < values.size(); ++c) row->SetCellValue(static_cast<int>(c), values[c]);
  }
  t.CurrentToFirst();
}

// A value as "Empty", a quoted text, or its kind and number ("Integer 3").
inline std::string CellText(const TSountoryValue& v) {
  if (v.IsEmpty()) return "Empty";
  if (InternalStoreOfValueKind(v.GetValueKind()) != internalStoreDouble) return "\"" + v.GetText() + "\"";
  return ValueKindName(v.GetValueKind()) + " " + SountoryDoubleText(v.Number());
}

// A row's cells as text, "|" between them.
inline std::string RowText(const TTableRow& row) {
  std::string text;
  for (int c = 0; c < row.CellCount(); ++c) text += (c == 0 ? "" : "|") + CellText(row.GetCell(c)->GetValue());
  return text;
}

// Every row, "; " between them.
inline std::string TableText(const TUnitTable& table) {
  std::string text;
  for (int r = 0; r < table.RowCount(); ++r)
    text += (r == 0 ? "" : "; ") + RowText(*table.GetTable().GetRow(r));
  return text;
}

// Each row holds one cell per column.
inline bool Aligned(const TUnitTable& table) {
  for (int r = 0; r < table.RowCount(); ++r)
    if (table.GetTable().GetRow(r)->CellCount() != table.GetTable().ColumnCount()) return false;
  return true;
}

inline std::string ColumnNames(const TUnitTable& table) {
  std::string names;
  for (const std::string& name : table.GetTable().ColumnDisplayNames()) names += (names.empty() ? "" : ",") + name;
  return names;
}

}  // namespace tables
