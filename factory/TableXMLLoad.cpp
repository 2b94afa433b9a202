#include <memory>
#include <vector>

#include "factory/SntXMLLoad.h"
#include "factory/SntXMLSteps.h"
#include "factory/TableXML.h"
#include "factory/unitTable.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"

namespace {

using sntxml::Named;
using sntxml::Skip;
using sntxml::TextOf;

// A number its column does not hold (outside the column's domain, beyond
// what its kind holds) becomes the nearest one the column holds, as a save
// would store it, so that every value shown can be confirmed unchanged.
// True when a save would write it otherwise than the file holds it (a
// number the file holds with too few digits to lie inside, 1 for the
// double below it, moves and is written as before).
bool TakeNearestHeld(TSountoryValue& value, int type, int domain) {
  unitValue number = value;
  number.SetDomain(FieldDomain(domain, type, value.GetValueKind()));
  if (!number.TakeNearestStored()) return false;
  const std::string before = SountoryDoubleText(value.GetValue());
  const TUnitKind unit = value.GetUnit();
  value.SetNumber(number.GetValue());
  return SountoryDoubleText(value.GetValue()) != before || value.GetUnit() != unit;
}

// One call of LoadTableXML: the document it fills and where its message goes.
class TTableXMLReader : sntxml::TXMLReaderSteps {
 public:
  TTableXMLReader(TUnitTable& document, std::string& error, std::int32_t& line, std::int32_t& column)
      : TXMLReaderSteps(error, line, column), document(document), table(document.GetTable()) {}

  bool Read(TXMLItem* xmlUnitTable);

 private:
  bool ReadColumns(TXMLItem* xmlColumns);
  bool ReadColumn(TXMLItem* xmlColumn);
  bool ReadRows(TXMLItem* xmlRows);
  bool ReadRow(TXMLItem* xmlRow);
  bool ReadValue(TXMLItem* xmlValue, std::unique_ptr<TSountoryValue>& value);

  TUnitTable& document;
  TTable& table;
  std::string version;
  int columnSelected = 0;
  int fileColumns = 0;
  bool moved = false;  // a number was taken as the nearest its column holds
};

bool TTableXMLReader::Read(TXMLItem* xmlUnitTable) {
  if (!Expect(xmlUnitTable, nullptr, "UnitTable", "xmlUnitTable != NULL")) return false;
  TXMLItem* item = xmlUnitTable->GetFirstChild();
  if (!Expect(item, xmlUnitTable, "Version", "xmlVersion != NULL")) return false;
  version = TextOf(item);
  if (!IsTableFileVersion(version)) {
    TGuiAlg().AssertionFailed("version == \"9.3\" || version == \"10.0\"", __FILE__, __LINE__);
    return Fail(item, TableVersionRefusal(version));
  }
  TXMLItem* previous = item;
  item = item->next;

  if (Named(item, "Name")) {
    // One that holds nothing leaves the table the name it was opened under.
    if (StoredNameIsUsable(TextOf(item))) document.SetName(TextOf(item));
    previous = item;
    item = item->next;
  }
  if (Named(item, "Description")) {
    document.SetDescription(TextOf(item));
    previous = item;
    item = item->next;
  } else {
    document.SetDescription("");
  }
  if (Named(item, "TabColumns") || Named(item, "TabRows")) {
    document.ShowPage(Named(item, "TabRows") ? 1 : 0);
  } else {
    TGuiAlg().AssertionFailed("xmlTabColumns != NULL || xmlTabRows != NULL", __FILE__, __LINE__);
    return Fail(item != nullptr ? item : previous, "Element \"TabColumns\" or \"TabRows\" expected.");
  }
  previous = item;
  item = item->next;

  if (!Expect(item, previous, "Columns", "xmlColumns->GetElement() == \"Columns\"")) return false;
  if (!ReadColumns(item)) return false;
  previous = item;
  item = item->next;
  if (!Expect(item, previous, "Rows", "xmlRows->GetElement() == \"Rows\"")) return false;
  if (!ReadRows(item)) return false;
  if (item->next != nullptr) return Unexpected(item->next, "!xmlEmpty");

  // A position before the first column (the least integer among them) is as
  // out of range as one past the last.
  if (columnSelected < 1 || !table.SetCurrentColumnIndex(columnSelected - 1)) table.CurrentToFirst();
  document.SetReadMovedValues(moved);
  return true;
}

bool TTableXMLReader::ReadColumns(TXMLItem* xmlColumns) {
  // The columns the new table started with give way to the file's.
  std::vector<TTableColumn*> starting;
  for (int c = 0; c < table.ColumnCount(); ++c) starting.push_back(table.GetColumn(c));

  TXMLItem* item = xmlColumns->GetFirstChild();
  TXMLItem* previous = xmlColumns;
  for (; Named(item, "Column"); previous = item, item = item->next) {
    if (!ReadColumn(item)) return false;
    ++fileColumns;
  }
  if (!Expect(item, previous, "ColumnSelected", "xmlColumnSelected != NULL")) return false;
  if (!IntegerOfXMLElement(item, columnSelected, error, line, column)) return false;
  if (item->next != nullptr) return Unexpected(item->next, "!xmlEmpty");

  for (TTableColumn* old : starting) table.UnlinkColumn(old);
  return true;
}

bool TTableXMLReader::ReadValue(TXMLItem* xmlValue, std::unique_ptr<TSountoryValue>& value) {
  // The grammar lets a number stand in a String element: that is bad input, not a broken invariant.
  value = ReadSountoryValueElement(xmlValue, version, line, column, error);
  return value != nullptr;
}

bool TTableXMLReader::ReadColumn(TXMLItem* xmlColumn) {
  auto made = std::make_unique<TTableColumn>();
  TXMLItem* item = xmlColumn->GetFirstChild();
  TXMLItem* previous = xmlColumn;
  if (Named(item, "Name")) {
    made->SetName(TextOf(item));
    previous = item;
    item = item->next;
  }
  TXMLItem* const xmlValueDomein = item;
  if (!Expect(xmlValueDomein, previous, "ValueDomein", "xmlValueDomein != NULL")) return false;
  TXMLItem* const xmlValueDomKind = xmlValueDomein->next;
  if (!Expect(xmlValueDomKind, xmlValueDomein, "ValueDomKind", "xmlValueDomKind != NULL")) return false;
  int typeDomain = 0;
  int valueDomain = 0;
  if (!ReadTypeAndValueDomain(version, xmlValueDomKind, xmlValueDomein, typeDomain, valueDomain, line, column,
                              error))
    return false;
  made->SetValueDomType(typeDomain);
  made->SetValueDomain(valueDomain);
  item = xmlValueDomKind->next;
  made->SetMandatory(Skip(item, "Mandatory"));

  if (!Expect(item, xmlValueDomKind, "DefaultValue", "xmlDefaultValue != NULL")) return false;
  std::unique_ptr<TSountoryValue> defaultValue;
  if (!ReadValue(item, defaultValue)) return false;
  if (TakeNearestHeld(*defaultValue, typeDomain, valueDomain)) moved = true;
  made->SetDefaultValue(*defaultValue);
  previous = item;
  item = item->next;
  made->Visible = Skip(item, "Visible");

  if (!Expect(item, previous, "Width", "xmlWidth != NULL")) return false;
  unitValue width(GHDInteger, 75.0, EHNone, VDPositiveNotZero);
  if (!ValueOfXMLElement(item, width, error, line, column)) return false;
  made->SetWidth(width);
  item = item->next;
  made->UniqueKey = Skip(item, "UniqueKey");

  if (Named(item, "ForeignKey")) {
    TXMLItem* reference = item->GetFirstChild();
    std::string refTable;
    std::string refColumn;
    if (Named(reference, "RefTable")) {
      refTable = TextOf(reference);
      reference = reference->next;
    }
    if (Named(reference, "RefColumn")) {
      refColumn = TextOf(reference);
      reference = reference->next;
    }
    if (reference != nullptr) return Unexpected(reference, "!xmlEmpty");
    made->SetForeignKey(true, refTable, refColumn);
    item = item->next;
  }
  if (item != nullptr) return Unexpected(item, "!xmlEmpty");
  table.AppendColumn(made.release());
  return true;
}

bool TTableXMLReader::ReadRows(TXMLItem* xmlRows) {
  TXMLItem* item = xmlRows->GetFirstChild();
  TXMLItem* previous = xmlRows;
  for (; Named(item, "Row"); previous = item, item = item->next)
    if (!ReadRow(item)) return false;
  if (!Expect(item, previous, "RowSelected", "xmlRowSelected != NULL")) return false;
  std::int32_t rowSelected = -1;
  if (!IntegerOfXMLElement(item, rowSelected, error, line, column)) return false;
  if (item->next != nullptr) return Unexpected(item->next, "!xmlEmpty");
  // A current row the table does not have is none.
  document.SetCurrentRowIndex(rowSelected >= -1 && rowSelected < table.RowCount() ? rowSelected : -1);
  return true;
}

bool TTableXMLReader::ReadRow(TXMLItem* xmlRow) {
  auto row = std::make_unique<TTableRow>();
  TXMLItem* item = xmlRow->GetFirstChild();
  row->Selected = Skip(item, "Selected");
  for (; Named(item, "Cell"); item = item->next) {
    std::unique_ptr<TSountoryValue> value;
    if (!ReadValue(item, value)) return false;
    // The columns of the file are the table's by now.
    if (const TTableColumn* column = table.GetColumn(row->CellCount());
        column != nullptr && TakeNearestHeld(*value, column->GetOwnValueDomType(), column->GetOwnValueDomain()))
      moved = true;
    row->InsertCell(*value, row->CellCount());
  }
  if (item != nullptr) return Unexpected(item, "!xmlEmpty");
  // Every later operation counts on one cell per column.
  if (row->CellCount() != fileColumns) {
    return Fail(xmlRow, "Row " + std::to_string(table.RowCount() + 1) + " holds " +
                            std::to_string(row->CellCount()) + " Cells, but the Table has " +
                            std::to_string(fileColumns) + " Columns.");
  }
  table.InsertRowAt(row.release(), table.RowCount());
  return true;
}

}  // namespace

bool LoadTableXML(TUnitTable& table, TXMLItem* xmlUnitTable, std::string& error, std::int32_t& line,
                  std::int32_t& column) {
  return TTableXMLReader(table, error, line, column).Read(xmlUnitTable);
}
