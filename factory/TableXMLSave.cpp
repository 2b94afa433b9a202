/*
 * Turns a table document into the element tree of a version 10.0 table file, and can tell
 * beforehand whether its numbers can be written. TableToXML does not test the numbers itself, so
 * CheckTableWritable has to be asked first. The elements are added in exactly the order the table
 * grammar demands. Only the root is allocated on its own; the others are made in the memory of its
 * tree and must not be used after it.
 */
#include "factory/TableXML.h"
#include "factory/unitTable.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/SountoryValueXML.h"

namespace {

// The elements go into the memory of the tree they are added to.
void AddText(TXMLComplexElement* parent, const char* name, const std::string& text) {
  parent->Add(parent->NewText(name, text));
}

// A false flag writes nothing, since the loader takes absence as false.
void AddFlag(TXMLComplexElement* parent, const char* name, bool set) {
  if (set) parent->Add(parent->NewComplex(name));
}

void AddValue(TXMLComplexElement* parent, const char* name, const unitValue& value) {
  parent->Add(parent->NewText(name, value.StoredText()));
}

void AddInteger(TXMLComplexElement* parent, const char* name, int number) {
  AddValue(parent, name, unitValue(GHDInteger, number, EHNone));
}

TXMLComplexElement* ColumnToXML(TXMLComplexElement* tree, const TTableColumn& column) {
  TXMLComplexElement* xmlColumn = tree->NewComplex("Column");
  // An empty name is left out; the loader then keeps the name a new column starts with.
  if (!column.GetName().empty()) AddText(xmlColumn, "Name", column.GetName());
  AddText(xmlColumn, "ValueDomein", DomainXMLName(column.GetOwnValueDomain()));
  AddText(xmlColumn, "ValueDomKind", ExtValueKindXMLName(column.GetOwnValueDomType()));
  AddFlag(xmlColumn, "Mandatory", column.GetOwnMandatory());
  xmlColumn->Add(CreateSountoryValueElement(column.GetDefaultValue(), "DefaultValue", tree));
  AddFlag(xmlColumn, "Visible", column.Visible);
  AddValue(xmlColumn, "Width", column.GetWidth());
  AddFlag(xmlColumn, "UniqueKey", column.UniqueKey);
  if (column.IsForeignKey()) {
    // Written even when both references are empty, because the element's presence is what makes
    // the column a foreign key again on loading.
    TXMLComplexElement* xmlForeignKey = tree->NewComplex("ForeignKey");
    if (!column.GetRefTable().empty()) AddText(xmlForeignKey, "RefTable", column.GetRefTable());
    if (!column.GetRefColumn().empty()) AddText(xmlForeignKey, "RefColumn", column.GetRefColumn());
    xmlColumn->Add(xmlForeignKey);
  }
  return xmlColumn;
}

TXMLComplexElement* RowToXML(TXMLComplexElement* tree, const TTableRow& row) {
  TXMLComplexElement* xmlRow = tree->NewComplex("Row");
  AddFlag(xmlRow, "Selected", row.Selected);
  // The loader refuses a row whose cell count differs from the number of columns, so the table
  // must hold one cell per column.
  for (int c = 0; c < row.CellCount(); ++c)
    xmlRow->Add(CreateSountoryValueElement(row.GetCell(c)->GetValue(), "Cell", tree));
  return xmlRow;
}

}  // namespace

TXMLComplexElement* TableToXML(const TUnitTable& document) {
  auto* root = new TXMLComplexElement("UnitTable");
  AddText(root, "Version", "10.0");
  if (!document.GetName().empty()) AddText(root, "Name", document.GetName());
  if (!document.GetDescription().empty()) AddText(root, "Description", document.GetDescription());
  // The grammar wants exactly one of the two, so a page other than 1 is stored as TabColumns.
  root->Add(root->NewComplex(document.GetPage() == 1 ? "TabRows" : "TabColumns"));

  const TTable& table = document.GetTable();
  TXMLComplexElement* xmlColumns = root->NewComplex("Columns");
  // root is passed for its memory only; Add is what places the column under xmlColumns.
  for (int c = 0; c < table.ColumnCount(); ++c) xmlColumns->Add(ColumnToXML(root, *table.GetColumn(c)));
  AddInteger(xmlColumns, "ColumnSelected", table.CurrentColumnIndex());
  root->Add(xmlColumns);

  TXMLComplexElement* xmlRows = root->NewComplex("Rows");
  for (int r = 0; r < table.RowCount(); ++r) xmlRows->Add(RowToXML(root, *table.GetRow(r)));
  AddInteger(xmlRows, "RowSelected", document.GetCurrentRow());
  root->Add(xmlRows);
  return root;
}

bool CheckTableWritable(const TUnitTable& document, std::string& error) {
  const TTable& table = document.GetTable();
  for (int c = 0; c < table.ColumnCount(); ++c) {
    if (IsWritableSountoryValue(table.GetColumn(c)->GetDefaultValue())) continue;
    error = "The Default Value of Column \"" + table.GetColumn(c)->GetDisplayName(c) + "\"" + UnwritableNumberText;
    return false;
  }
  for (int r = 0; r < table.RowCount(); ++r) {
    const TTableRow& row = *table.GetRow(r);
    for (int c = 0; c < row.CellCount(); ++c) {
      if (IsWritableSountoryValue(row.GetCell(c)->GetValue())) continue;
      // A cell past the last column has no column name to show, so its number counted from 1 takes
      // that place: index 3 in a table of three columns gives "4".
      const std::string column = c < table.ColumnCount() ? table.GetColumn(c)->GetDisplayName(c) : std::to_string(c + 1);
      error = "The Cell in Row " + std::to_string(r + 1) + " of Column \"" + column + "\"" + UnwritableNumberText;
      return false;
    }
  }
  return true;
}
