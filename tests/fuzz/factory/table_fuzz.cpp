// Fuzz target of the table file reader: any bytes, opened as a table file,
// are refused with a message or read; never a crash, a hang, a leak or an
// assertion box. A table that was read answers its foreign keys (which may
// refer to itself) and its row filter, is saved, the saved file reads again
// without a number moved into its column, and from then on every save
// writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "factory/TableXML.h"
#include "factory/sntTableRowFilter.h"
#include "factory/unitTable.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/fake_factory_main_window.h"

namespace {

std::string Folder() {
  static const std::string folder = FuzzFolder("table");
  return folder;
}

std::string FileText(const TUnitTable& table) {
  std::unique_ptr<TXMLComplexElement> root(TableToXML(table));
  return WrittenFileText(root.get(), xmlSuffixUnitTable, UnitTableGrammar(), "table");
}

// What factory runs and the table window ask of a table that was read.
void Use(TUnitTable& table) {
  TTable& t = table.GetTable();
  std::string text;
  for (int c = 0; c < t.ColumnCount(); ++c) {
    TTableColumn& column = *t.GetColumn(c);
    (void)column.GetValueDomType();
    if (t.RowCount() > 0) {
      const TSountoryValue value = t.GetRow(0)->GetCellValue(c);
      table.DescribeReferencingRows(column.GetRefTable(), column.GetRefColumn(), value, text);
      TTableRowFilter filter({column.GetDisplayName(c)}, {value}, 1, TSountoryValue(), TSountoryValue(2.0, GHDInteger));
      filter.Start(&t);
      int number = 0;
      while (filter.Next(number) != nullptr) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AbortAtAssertionBoxes();
  // The table being read is the one open table.
  static FakeFactoryMainWindow mainWindow;

  TUnitTable table("Table 1", "");
  std::string error;
  if (!OpenFuzzFile(table, Folder(), "fuzzed.bqt", std::string(reinterpret_cast<const char*>(data), size), error)) {
    Check(!error.empty());
    return 0;
  }
  Check(table.GetTable().ColumnCount() > 0);
  for (int r = 0; r < table.RowCount(); ++r) Check(table.GetTable().GetRow(r)->CellCount() == table.GetTable().ColumnCount());
  Check(table.GetCurrentRow() >= -1 && table.GetCurrentRow() < table.RowCount());
  mainWindow.tables = {&table};
  Use(table);
  mainWindow.tables.clear();

  // Saved, it reads again; saved once more, the text stays.
  CheckSavedFileReadsBack(table, [](auto& document) { return FileText(document); }, Folder(), "table");
  // The read took every number into what its column holds: read again, the
  // saved file moves none that a save would write otherwise.
  TUnitTable saved("", "");
  if (OpenFuzzFile(saved, Folder(), "saved.bqt", FileText(table), error)) Check(!saved.ReadMovedValues());
  return 0;
}
