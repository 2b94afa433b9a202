// Fuzz target of the table file reader: any bytes, opened as a table file,
// are refused with a message or read; never a crash, a hang, a leak or an
// assertion box. A table that was read answers its foreign keys (which may
// refer to itself) and its row filter, is saved, the saved file reads again,
// and from then on every save writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "factory/FactoryMainWindow.h"
#include "factory/TableXML.h"
#include "factory/sntTableRowFilter.h"
#include "factory/unitTable.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// The table being read is the one open table.
class MainWindow : public TFactoryMainWindow {
 public:
  int NextPassStamp() override { return ++stamp; }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  TUnitTable* FindTableDocument(const std::string& name) override {
    return open != nullptr && open->GetName() == name ? open : nullptr;
  }
  TFileUnit* FindWaveDocument(const std::string&) override { return nullptr; }
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) override {
    changed = false;
    return name;
  }
  TUnitTable* open = nullptr;
  int stamp = 0;
};

std::string Folder() {
  static const std::string folder = FuzzFolder("/tmp/brumaphon_table_fuzz_");
  return folder;
}

std::string FileText(const TUnitTable& table) {
  std::unique_ptr<TXMLComplexElement> root(TableToXML(table));
  return XMLFileText(root.get(), xmlSuffixUnitTable);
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
  static AbortAtAssertionSink sink;
  static MainWindow mainWindow;
  static bool ready = [] {
    SetMessageSink(&sink);
    SetFactoryMainWindow(&mainWindow);
    return true;
  }();
  (void)ready;

  TUnitTable table("Table 1", "");
  std::string error;
  if (!OpenFuzzFile(table, Folder(), "fuzzed.bqt", std::string(reinterpret_cast<const char*>(data), size), error)) {
    Check(!error.empty());
    return 0;
  }
  Check(table.GetTable().ColumnCount() > 0);
  for (int r = 0; r < table.RowCount(); ++r) Check(table.GetTable().GetRow(r)->CellCount() == table.GetTable().ColumnCount());
  Check(table.GetCurrentRow() >= -1 && table.GetCurrentRow() < table.RowCount());
  mainWindow.open = &table;
  Use(table);
  mainWindow.open = nullptr;

  // Saved, it reads again; saved once more, the text stays.
  CheckSavedFileReadsBack(table, [](auto& document) { return FileText(document); }, Folder(), "table");
  return 0;
}
