/*
 * Describes the content of a table file as one tree of grammar nodes, which serves both to
 * validate files and to write the exported DTD. The order inside each sequence is the order the
 * elements must have in a file, so a change here has to be matched by the code that writes and
 * loads the tree. Optional flags are empty elements whose presence alone means true.
 */
#include "document/DtdFiles.h"
#include "factory/TableXML.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Values/SountoryValueDTD.h"

namespace {

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
// Texts that the tokenizer may trim to nothing (names of control characters),
// and the type domain whose name is empty, must still read.
TDTDContentText* Text(const char* name, bool emptyAllowed = false) { return new TDTDContentText(name, emptyAllowed); }
TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }

TDTDCompound* BuildGrammar() {
  // This node stands in two places, the table's name and the column's, as value does under
  // DefaultValue and Cell; a node here can have more than one parent.
  TDTDContentText* name = Text("Name", true);
  TDTDItem* value = ValueContentDoubleOrString();
  TDTDCompound* column = new TDTDCompound(
      "Column", ConcatOfDTDItems(Opt(name), Text("ValueDomein"), Text("ValueDomKind", true), Opt(Flag("Mandatory")),
                                 new TDTDCompound("DefaultValue", value), Opt(Flag("Visible")), Text("Width"),
                                 Opt(Flag("UniqueKey")),
                                 Opt(new TDTDCompound("ForeignKey", new TDTDConcat(Opt(Text("RefTable", true)),
                                                                                   Opt(Text("RefColumn", true)))))));
  TDTDCompound* columns =
      new TDTDCompound("Columns", new TDTDConcat(new TDTDRepeatMin1(column), Text("ColumnSelected")));
  TDTDCompound* row =
      new TDTDCompound("Row", new TDTDConcat(Opt(Flag("Selected")), new TDTDRepeatMin1(new TDTDCompound("Cell", value))));
  // Rows may hold no Row at all, but RowSelected must still follow; Columns needs at least one
  // Column.
  TDTDCompound* rows = new TDTDCompound("Rows", new TDTDConcat(new TDTDRepeatMin0(row), Text("RowSelected")));
  return new TDTDCompound("UnitTable",
                          ConcatOfDTDItems(Text("Version"), Opt(name), Opt(Text("Description", true)),
                                           new TDTDChoice(Flag("TabColumns"), Flag("TabRows")), columns, rows));
}

}  // namespace

TDTDCompound* UnitTableGrammar() {
  // Built once and shared by later calls, so callers must not delete it.
  static TDTDCompound* const grammar = BuildGrammar();
  return grammar;
}

void BuildTableGrammar() { WriteDtdFile("UnitTable100.dtd", UnitTableGrammar()); }

bool IsTableFileVersion(const std::string& version) { return version == "9.3" || version == "10.0"; }

std::string TableVersionRefusal(const std::string& version) {
  return "Table files of version \"" + version + "\" cannot be read.";
}
