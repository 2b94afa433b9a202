// Table files: the golden file byte for byte, what the writer leaves out,
// files of both versions, bad files with their messages and places, and
// saves that fail without touching the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "factory/TableXML.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/Values/ValueKindRules.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/factory/factory_file_fixture.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"

using namespace tables;
using factory_files::Folder;
using factory_files::ReadBytes;
using factory_files::WriteBytes;

namespace {

// Drives TUnitTable through SaveToFile and LoadFromFile and compares what comes out as bytes, cell
// texts and messages. Hand-made input is built from the inside out: Value and Number give the
// content that Cell and Column wrap, Tree sets these into a whole table, and TableFile puts the
// header before it. LoadText then writes that text to a scratch file and loads it, while FileText
// goes the other way and turns a table into file text without a save. The scratch files share one
// folder, so a name used twice is overwritten. Tests that look at message boxes create their
// RecordingSink before the first save or load.
const std::string golden = std::string(BRUMAPHON_TEST_DATA) + "/golden.bqt";

// The text of a table file around a tree.
std::string TableFile(const std::string& tree) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<!DOCTYPE UnitTable_v9_3 SYSTEM \"UnitTable_v9_3.dtd\">\r\n\r\n" +
         tree;
}

// The value content of a Cell or DefaultValue.
std::string Value(const std::string& first, const std::string& type, const std::string& unit = "EHNone") {
  // The order is fixed: the Double or String element first, then the type, then the unit. Neither
  // name is checked here, so a test can pass an unknown one such as "Colour" to have it refused.
  return first + "<ValueType>" + type + "</ValueType><UnitKind>" + unit + "</UnitKind>";
}
// The type need not be one of numbers: Number("0", "Empty") gives the form in which the writer
// puts down an empty default value.
std::string Number(const std::string& number, const std::string& type = "Factor") {
  return Value("<Double>" + number + "</Double>", type);
}

// A file of version, columns and rows; each column is the content of a Column element.
std::string Tree(const std::string& version, const std::vector<std::string>& columns,
                 const std::vector<std::string>& rows, const std::string& columnSelected = "1",
                 const std::string& rowSelected = "-1") {
  std::string tree = "<UnitTable>\n<Version>" + version + "</Version>\n<TabColumns/>\n<Columns>\n";
  for (const std::string& column : columns) tree += "<Column>" + column + "</Column>\n";
  tree += "<ColumnSelected>" + columnSelected + "</ColumnSelected>\n</Columns>\n<Rows>\n";
  for (const std::string& row : rows) tree += "<Row>" + row + "</Row>\n";
  return tree + "<RowSelected>" + rowSelected + "</RowSelected>\n</Rows>\n</UnitTable>\n";
}

// The parameters are the parts that tests spoil or vary. The column has no name and an Empty
// default value, and everything stays on one line, so a place inside it is found by counting
// characters.
std::string Column(const std::string& width = "75", const std::string& kind = "Factor",
                   const std::string& domain = "AllValues") {
  return "<ValueDomein>" + domain + "</ValueDomein><ValueDomKind>" + kind + "</ValueDomKind><DefaultValue>" +
         Number("0", "Empty") + "</DefaultValue><Width>" + width + "</Width>";
}

std::string Cell(const std::string& content) { return "<Cell>" + content + "</Cell>"; }

// Every call writes the same loaded.bqt and leaves the table's FileName pointing to it, so a later
// call replaces the file an earlier table was read from. The error is filled by LoadFromFile and
// means something only when false comes back.
bool LoadText(TUnitTable& table, const std::string& text, std::string& error) {
  table.FileName = Folder() + "loaded.bqt";
  WriteBytes(table.FileName, text);
  return table.LoadFromFile(error);
}

// Builds the same text as a file would hold, but without touching the disk. The element tree from
// TableToXML belongs to the caller, hence the unique_ptr.
std::string FileText(const TUnitTable& table) {
  std::unique_ptr<TXMLComplexElement> root(TableToXML(table));
  return XMLFileText(root.get(), xmlSuffixUnitTable);
}

// Every element and condition of the form: a name and a description of
// Latin-1 characters, the content page, named and unnamed columns of every
// flag, an empty type name, foreign keys with and without their parts,
// values of each storage and unit, a Wave cell holding a sound, selected
// and unselected rows.
void BuildGoldenTable(TUnitTable& t) {
  // Whatever is changed here changes the bytes written, so the golden file and the expectations of
  // the test that reads it have to change along with it.
  t.SetName("Golden Table");
  // The literal is split after \xe9 because a hex escape takes in all hex digits that follow, and
  // the "a" of "ance" would be one of them.
  t.SetDescription("Takes of the s\xe9" "ance & <more>");
  t.ShowPage(1);
  TTable& table = t.GetTable();
  // A new table already has one Factor column. Without this Clear it would stay in front, and
  // every column index below would be off by one.
  table.Clear();

  TTableColumn* key = AddColumn(t, "Key", GHDInteger);
  key->SetValueDomain(VDPositive);
  key->SetMandatory(true);
  key->SetDefaultValue(Int(1));
  key->SetWidth(unitValue(GHDInteger, 90, EHNone, VDPositiveNotZero));
  key->UniqueKey = true;

  // The empty name stays empty in the column; only the display name is made up from its place,
  // which is why the test sees "Column 2".
  TTableColumn* unnamed = AddColumn(t, "", GHDString);
  unnamed->SetDefaultValue(Str(""));
  unnamed->Visible = false;
  unnamed->SetWidth(unitValue(GHDInteger, 150, EHNone, VDPositiveNotZero));

  TTableColumn* take = AddColumn(t, "Take", GHDWave);
  take->SetValueDomain(VDStereo);
  take->SetForeignKey(true, "Takes", "Name");

  TTableColumn* gain = AddColumn(t, "Gain", GHDFactor);
  gain->SetDefaultValue(TSountoryValue(0.5, GHDFactor, EHPerc));
  gain->SetForeignKey(true, "Gains", "");

  TTableColumn* anything = AddColumn(t, "Anything", GHDComputableOrText);
  // A foreign key with neither table nor column: the flag alone has to survive, apart from the two
  // names.
  anything->SetForeignKey(true, "", "");
  anything->SetDefaultValue(TSountoryValue(1.5e-5, GHDTime, EHMS));

  TTableRow* first = t.InsertRowAt(0);
  first->SetCellValue(0, Int(1));
  first->SetCellValue(1, Str("a & <b>"));
  first->SetCellValue(2, TSountoryValue("Take 1", GHDWave));
  // The sound lives in memory only. The file keeps the cell's text "Take 1", and after loading
  // GetCellSound gives nullptr.
  first->SetCellSound(2, new TSountorySound(new MonoSound(NewWave(100), 22050, 2)));
  first->SetCellValue(3, TSountoryValue(0.25, GHDFactor, EHPerc));
  first->SetCellValue(4, TSountoryValue("/tmp/x", GHDFile));
  // Cell 2 of this row is not set on purpose, so an Empty cell stands under a Wave column.
  TTableRow* second = t.InsertRowAt(1);
  second->Selected = false;
  second->SetCellValue(0, Int(3));
  second->SetCellValue(1, Str(""));
  second->SetCellValue(3, TSountoryValue(1e20, GHDFactor));
  second->SetCellValue(4, TSountoryValue(true, GHDBoolean));
  // Both selections come last, when the columns and rows they point to exist. This setter counts
  // from 0 while CurrentColumnIndex counts from 1, so the 2 given here is read back as 3.
  table.SetCurrentColumnIndex(2);
  t.SetCurrentRowIndex(1);
}

}  // namespace

// Works in two halves: a table made in code must be written as the golden bytes, then a second
// table that has seen only the golden file must give the same bytes again. A failure in the first
// half points to the writer, one only in the second to the reader.
TEST(TableFile, TheGoldenFileIsWrittenReadAndWrittenAgainByteForByte) {
  // Declared before any table, so it is destroyed after them and the wave in the golden table is
  // gone before the pool ends.
  ScopedWaveMemory pool;
  RecordingSink sink;
  const std::string expected = ReadBytes(golden);
  // Stops here if no golden bytes were read; the comparisons below would otherwise fail without
  // showing the cause.
  ASSERT_FALSE(expected.empty());
  {
    TUnitTable made("Table 1", "");
    BuildGoldenTable(made);
    ASSERT_TRUE(made.SaveToFile(Folder() + "golden.bqt"));
    EXPECT_EQ(ReadBytes(Folder() + "golden.bqt"), expected);
  }

  FakeTableWindow window;
  TUnitTable read("", golden);
  // The window has to be set before the load, since it is the load that passes on the page and the
  // selected column.
  read.SetWindow(&window);
  std::string error;
  ASSERT_TRUE(read.LoadFromFile(error)) << error;
  EXPECT_EQ(read.GetName(), "Golden Table");
  EXPECT_TRUE(read.IsModified());  // the name was set
  EXPECT_FALSE(read.ReadMovedValues());
  // FakeTableWindow starts on page 0, so the 1 can only have come from the file.
  EXPECT_EQ(window.page, 1);
  EXPECT_EQ(ColumnNames(read), "Key,Column 2,Take,Gain,Anything");
  EXPECT_EQ(read.GetTable().CurrentColumnIndex(), 3);
  EXPECT_EQ(read.GetCurrentRow(), 1);
  // CellText leaves out the unit, so 0.25 in EHPerc shows as a plain Factor 0.25. The unit is
  // checked separately below, on the default value of Gain.
  EXPECT_EQ(TableText(read),
            "Integer 1|\"a & <b>\"|\"Take 1\"|Factor 0.25|\"/tmp/x\"; "
            "Integer 3|\"\"|Empty|Factor 1E+20|Boolean 1");
  EXPECT_EQ(read.GetTable().GetRow(0)->GetCellSound(2), nullptr);
  EXPECT_TRUE(read.GetTable().GetRow(0)->Selected);
  EXPECT_FALSE(read.GetTable().GetRow(1)->Selected);
  const TTableColumn& gain = *read.GetTable().GetColumn(3);
  EXPECT_EQ(gain.GetDefaultValue().GetUnit(), EHPerc);
  EXPECT_EQ(gain.GetRefTable() + "/" + gain.GetRefColumn(), "Gains/");
  // The column keeps its own type although its default value is a Time; the kind of a value does
  // not change the kind of its column.
  EXPECT_EQ(read.GetTable().GetColumn(4)->GetOwnValueDomType(), GHDComputableOrText);
  // The window heard where the current column is.
  EXPECT_EQ(window.calls.back(), "select 2");
  window.calls.clear();

  ASSERT_TRUE(read.SaveToFile(Folder() + "again.bqt"));
  EXPECT_EQ(ReadBytes(Folder() + "again.bqt"), expected);
  EXPECT_TRUE(sink.messages().empty());
}

// The flags, names and foreign keys that are not set leave no element at all, while TabColumns and
// Visible appear as empty elements. The expected text also fixes the line ends, the two-space
// indent and the blank before the closing slash.
TEST(TableFile, AnUnnamedFactorColumnWithoutRowsWritesOnlyWhatIsSet) {
  TUnitTable table("", "");
  const std::string text = FileText(table);
  const std::string expected = TableFile(
      "<UnitTable>\r\n"
      "  <Version>10.0</Version>\r\n"
      "  <TabColumns />\r\n"
      "  <Columns>\r\n"
      "    <Column>\r\n"
      "      <ValueDomein>AllValues</ValueDomein>\r\n"
      "      <ValueDomKind>Factor</ValueDomKind>\r\n"
      "      <DefaultValue>\r\n"
      "        <Double>0</Double>\r\n"
      "        <ValueType>Empty</ValueType>\r\n"
      "        <UnitKind>EHNone</UnitKind>\r\n"
      "      </DefaultValue>\r\n"
      "      <Visible />\r\n"
      "      <Width>75</Width>\r\n"
      "    </Column>\r\n"
      "    <ColumnSelected>1</ColumnSelected>\r\n"
      "  </Columns>\r\n"
      "  <Rows>\r\n"
      "    <RowSelected>-1</RowSelected>\r\n"
      "  </Rows>\r\n"
      "</UnitTable>\r\n");
  EXPECT_EQ(text, expected);
  TUnitTable read("", "");
  std::string error;
  ASSERT_TRUE(LoadText(read, text, error)) << error;
  EXPECT_EQ(FileText(read), text);
  // The table being read into already had its default column, so a load that added to it instead
  // of replacing it would give 2 here.
  EXPECT_EQ(read.GetTable().ColumnCount(), 1);
}

TEST(TableFile, BothVersionsReadAndTheCurrentColumnAndRowComeBack) {
  struct Case {
    const char* what;
    std::string version;
    std::string columnSelected;
    std::string rowSelected;
    // Column numbers in the file and in the table both start at 1; with four columns, 1 to 4 are
    // kept and anything else becomes 1.
    int currentColumn;  // 1-based
    // Counts from 0, with -1 for no current row; with three rows, 0 to 2 are kept and anything
    // else becomes -1.
    int currentRow;
  };
  // The least integer is among the cases because taking 1 from it, as a change from 1-based to
  // 0-based would, does not fit in an int.
  const Case cases[] = {
      {"9.3, third of four", "9.3", "3", "1", 3, 1},
      {"10.0, the last row", "10.0", "4", "2", 4, 2},
      {"no such column: the first", "10.0", "9", "0", 1, 0},
      {"column 0: the first", "10.0", "0", "-1", 1, -1},
      {"the least integer: the first, and no row", "10.0", "-2147483648", "-2147483648", 1, -1},
      {"a row past the end is none", "10.0", "2", "3", 2, -1},
      {"a row before -1 is none", "10.0", "2", "-2", 2, -1},
  };
  for (const Case& c : cases) {
    // Four cells in each row to match the four columns; a row of any other length would be refused
    // before the selections mattered.
    std::vector<std::string> rows(3, Cell(Number("1")) + Cell(Number("2")) + Cell(Number("3")) + Cell(Number("4")));
    TUnitTable table("", "");
    std::string error;
    ASSERT_TRUE(LoadText(table, TableFile(Tree(c.version, std::vector<std::string>(4, Column()), rows,
                                               c.columnSelected, c.rowSelected)),
                         error))
        << c.what << ": " << error;
    EXPECT_EQ(table.GetTable().ColumnCount(), 4) << c.what;
    EXPECT_EQ(table.GetTable().CurrentColumnIndex(), c.currentColumn) << c.what;
    EXPECT_EQ(table.GetCurrentRow(), c.currentRow) << c.what;
    EXPECT_TRUE(Aligned(table));
  }
}

// A number its column does not hold (outside the column's domain, a
// fraction in an Integer column, beyond the fraction of a wave position)
// is read as the nearest one it holds, and the table is told it moved:
// every value shown can then be confirmed as it is, and the file saved
// again reads without a move.
TEST(TableFile, ANumberItsColumnDoesNotHoldIsReadAsTheNearestItHolds) {
  // Like Column, but with a default value of the caller's choice, so that a default outside its
  // own column's domain can be read as well.
  auto column = [](const std::string& kind, const std::string& domain, const std::string& defaultValue) {
    return "<ValueDomein>" + domain + "</ValueDomein><ValueDomKind>" + kind + "</ValueDomKind><DefaultValue>" +
           defaultValue + "</DefaultValue><Width>75</Width>";
  };
  const std::vector<std::string> columns = {column("Factor", "Positive", Number("-1")),
                                            column("Integer", "AllValues", Number("0", "Empty")),
                                            column("WavePos", "AllValues", Number("0", "Empty")),
                                            column("Time", "PositiveNotZero", Number("0", "Empty"))};
  // One misfit for each column: -3 is below Positive and becomes 0, 2.5 in an Integer becomes 3,
  // 1.5 is past the end of a wave position, and 0 is just what PositiveNotZero leaves out.
  const std::string outside =
      Cell(Number("-3")) + Cell(Number("2.5", "Integer")) + Cell(Number("1.5")) + Cell(Number("0", "Time"));
  // Values their columns do hold, in the same order; they show that a moved neighbour does not
  // affect them.
  const std::string inside =
      Cell(Number("2")) + Cell(Number("7", "Integer")) + Cell(Number("0.5")) + Cell(Number("1", "Time"));
  TUnitTable table("", "");
  std::string error;
  ASSERT_TRUE(LoadText(table, TableFile(Tree("10.0", columns, {outside, inside})), error)) << error;
  EXPECT_TRUE(table.ReadMovedValues());
  EXPECT_EQ(table.GetTable().GetColumn(0)->GetDefaultValue().GetValue(), 0);
  const TTableRow& moved = *table.GetTable().GetRow(0);
  EXPECT_EQ(moved.GetCellValue(0).GetValue(), 0);
  EXPECT_EQ(moved.GetCellValue(1).GetValue(), 3);
  // This is the largest double below 1, the nearest a wave position can come to 1.5.
  EXPECT_EQ(moved.GetCellValue(2).GetValue(), 1 - 0x1p-53);
  // The smallest double above 0, hence the nearest to 0 that is still not zero.
  EXPECT_EQ(moved.GetCellValue(3).GetValue(), std::numeric_limits<double>::denorm_min());
  // Cuts off the first row, whose extreme numbers were compared as doubles above, and looks only
  // at the second.
  EXPECT_EQ(TableText(table).substr(TableText(table).find("; ")), "; Factor 2|Integer 7|Factor 0.5|Time 1");
  // What each cell shows reads back in its column as the value it holds.
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) {
      const TTableColumn& col = *table.GetTable().GetColumn(c);
      const TSountoryValue held = table.GetTable().GetRow(r)->GetCellValue(c);
      // The domain is worked out from the column's domain and type together with the kind of the
      // value held, not from the column alone, as a cell may hold another kind than its column.
      const TValueDomain domain = FieldDomain(col.GetOwnValueDomain(), col.GetOwnValueDomType(), held.GetValueKind());
      unitValue shown = held;
      shown.SetDomain(domain);
      unitValue typed(held.GetValueKind(), domain);
      ASSERT_TRUE(typed.FromText(shown.ToText(), "Cell", error)) << r << " " << c << ": " << error;
      // Compared as exact doubles, so the text shown must lead back to the very same number, even
      // for a fraction just below 1.
      EXPECT_EQ(typed.GetValue(), held.GetValue()) << r << " " << c << ": " << shown.ToText();
    }
  }
  // Saved, the file holds the wave position's fraction as 1 (fifteen
  // digits): read again it moves to the same fraction, and a save writes
  // what the file holds.
  const std::string saved = FileText(table);
  EXPECT_NE(saved.find("<Double>1</Double>"), std::string::npos);
  TUnitTable again("", "");
  ASSERT_TRUE(LoadText(again, saved, error)) << error;
  // The 1 in the file again becomes the fraction just below 1, yet does not count as moved,
  // because saving gives 1 once more. The 1.5 of the first file did count, since the file would
  // change.
  EXPECT_FALSE(again.ReadMovedValues());
  EXPECT_EQ(again.GetTable().GetRow(0)->GetCellValue(2).GetValue(), 1 - 0x1p-53);
  EXPECT_EQ(FileText(again), saved);

  TUnitTable withDefault("", "");
  // All cells in this file fit, so only the default value -1 of the first column can raise the
  // flag. Defaults count just like cells.
  ASSERT_TRUE(LoadText(withDefault, TableFile(Tree("10.0", columns, {inside})), error)) << error;
  EXPECT_TRUE(withDefault.ReadMovedValues()) << "the default value of the first column";
  TUnitTable plain("", "");
  // The counterpart: -2 is fine in a column of AllValues and 4 in a Positive one, so nothing moves
  // and the flag stays down.
  ASSERT_TRUE(LoadText(plain, TableFile(Tree("10.0", {Column(), Column("75", "Integer", "Positive")},
                                             {Cell(Number("-2")) + Cell(Number("4", "Integer"))})),
                       error))
      << error;
  EXPECT_FALSE(plain.ReadMovedValues());
}

// The value type decides which element is used. An Empty type drops the text "abc", and a String
// type with only a Double gives an empty text rather than "7". The reverse, a Factor with only a
// String, is refused, as the bad-file test shows. The columns are all Factor, yet the Time and
// Wave cells keep their own kinds.
TEST(TableFile, ValuesReadByTheStorageOfTheirKind) {
  const std::string cells = Cell(Value("<String>abc</String>", "Empty")) + Cell(Value("<Double>7</Double>", "String")) +
                            Cell(Value("<String></String>", "String")) + Cell(Number("2.5", "Time")) +
                            Cell(Value("<String>Wave 1</String>", "Wave"));
  TUnitTable table("", "");
  std::string error;
  ASSERT_TRUE(LoadText(table, TableFile(Tree("10.0", std::vector<std::string>(5, Column()), {cells})), error))
      << error;
  EXPECT_EQ(TableText(table), "Empty|\"\"|\"\"|Time 2.5|\"Wave 1\"");
  EXPECT_EQ(table.GetTable().GetRow(0)->GetCellValue(4).GetValueKind(), GHDWave);
}

// A text cell keeps its bytes through a save: line breaks of either form, a
// lone carriage return, control characters and blanks at either end; the
// file opens and saves again to the same bytes. A line break of an older
// file still reads as a carriage return and a line feed.
TEST(TableFile, TextCellsKeepTheirBytes) {
  RecordingSink sink;
  std::string controls;
  // Runs from 1 to 31, thus every control character but NUL, with tab, line feed and carriage
  // return among them.
  for (int c = 1; c < 32; ++c) controls += static_cast<char>(c);
  // "^0A as typed" guards the escape sign itself: a caret in the text must come back as a caret
  // and not turn into a line feed.
  const std::string texts[] = {"two\r\nlines", "two\nlines", "a lone\rreturn", controls,
                               "\n starts and ends \r", "^0A as typed", "", "\xe9t\xe9"};
  TUnitTable made("Texts", "");
  AddColumn(made, "Text", GHDString);
  int r = 0;
  for (const std::string& text : texts) made.InsertRowAt(r++)->SetCellValue(0, Str(text));
  made.GetTable().GetColumn(0)->SetDefaultValue(Str("default\nwith a break"));
  ASSERT_TRUE(made.SaveToFile(Folder() + "texts.bqt"));
  TUnitTable read("", Folder() + "texts.bqt");
  std::string error;
  ASSERT_TRUE(read.LoadFromFile(error)) << error;
  // An ASSERT, because it leaves the test on a mismatch; the loop below would otherwise read past
  // the end of texts.
  ASSERT_EQ(read.GetTable().RowCount(), static_cast<int>(std::size(texts)));
  for (int i = 0; i < read.GetTable().RowCount(); ++i)
    EXPECT_EQ(read.GetTable().GetRow(i)->GetCellValue(0).GetText(), texts[i]) << i;
  EXPECT_EQ(read.GetTable().GetColumn(0)->GetDefaultValue().GetText(), "default\nwith a break");
  ASSERT_TRUE(read.SaveToFile(Folder() + "texts again.bqt"));
  // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both files,
  // control characters included.
  EXPECT_TRUE(ReadBytes(Folder() + "texts again.bqt") == ReadBytes(Folder() + "texts.bqt"));

  TUnitTable older("", "");
  // Here ^E stands for the line break and a doubled caret for a single one, so "one^Etwo^^0A" must
  // give a line break after "one" and a literal "^0A" at the end.
  ASSERT_TRUE(LoadText(older, TableFile(Tree("10.0", {Column("75", "String")},
                                             {Cell(Value("<String>one^Etwo^^0A</String>", "String"))})),
                       error))
      << error;
  EXPECT_EQ(older.GetTable().GetRow(0)->GetCellValue(0).GetText(), "one\r\ntwo^0A");
  EXPECT_TRUE(sink.messages().empty());
}

// A caret and two digits in a file: a text cell, whose writer writes control
// characters so, reads it as one; the table's name and description and a
// column's name read it as the characters they are. The program saves what it
// read and opens it again to the same texts, and saves those to the same bytes.
TEST(TableFile, CaretAndDigitsReadAsTheirElementWritesThem) {
  RecordingSink sink;
  std::string tree = Tree("10.0", {"<Name>^1Fy</Name>" + Column("75", "String")},
                          {Cell(Value("<String>^01x</String>", "String")), Cell(Value("<String>^^01x</String>", "String"))});
  // Replacing zero characters inserts the text just before TabColumns, the place the grammar gives
  // to Name and Description, right after Version.
  tree.replace(tree.find("<TabColumns/>"), 0, "<Name>^01x</Name><Description>a^01b^00</Description>");
  // Gathers the five texts in file order, so both the first and the second load can be held
  // against one list.
  const auto texts = [](const TUnitTable& t) {
    return std::vector<std::string>{t.GetName(), t.GetDescription(), t.GetTable().GetColumn(0)->GetName(),
                                    t.GetTable().GetRow(0)->GetCellValue(0).GetText(),
                                    t.GetTable().GetRow(1)->GetCellValue(0).GetText()};
  };
  // Only the fourth text holds a real control character, from the cell "^01x"; the cell "^^01x"
  // gives the literal caret instead. The escape \x01 ends before the "x", which is no hex digit.
  const std::vector<std::string> expected{"^01x", "a^01b^00", "^1Fy", "\x01x", "^01x"};
  TUnitTable read("", "");
  std::string error;
  ASSERT_TRUE(LoadText(read, TableFile(tree), error)) << error;
  EXPECT_EQ(texts(read), expected);
  ASSERT_TRUE(read.SaveToFile(Folder() + "carets.bqt"));
  TUnitTable again("", Folder() + "carets.bqt");
  ASSERT_TRUE(again.LoadFromFile(error)) << error;
  EXPECT_EQ(texts(again), expected);
  ASSERT_TRUE(again.SaveToFile(Folder() + "carets again.bqt"));
  EXPECT_TRUE(ReadBytes(Folder() + "carets again.bqt") == ReadBytes(Folder() + "carets.bqt"));
  EXPECT_TRUE(sink.messages().empty());
}

TEST(TableFile, BadFilesAreRefusedWithTheirMessageAndPlace) {
  struct Case {
    const char* what;
    std::string text;
    // Left empty where only the presence of a place in the message is checked, not its wording.
    std::string message;
  };
  const std::string row = Cell(Number("1"));
  const Case cases[] = {
      {"version 9.2", TableFile(Tree("9.2", {Column()}, {row})),
       "Table files of version \"9.2\" cannot be read. At line 5, column 10."},
      {"width 0", TableFile(Tree("10.0", {Column("0")}, {row})),
       "In Width: Value must be positive and more than 0. At line 8, column 188."},
      {"width of no number", TableFile(Tree("10.0", {Column("wide")}, {row})), ""},
      {"unknown type domain", TableFile(Tree("10.0", {Column("75", "Colour")}, {row})),
       "ValueDomType \"Colour\" does not exists. At line 8, column 58."},
      {"unknown value domain", TableFile(Tree("10.0", {Column("75", "Factor", "Everywhere")}, {row})),
       "ValueDomain \"Everywhere\" does not exists. At line 8, column 21."},
      {"unknown value type", TableFile(Tree("10.0", {Column()}, {Cell(Number("1", "Colour"))})),
       "ValueType \"Colour\" does not exists. At line 12, column 40."},
      {"unknown unit", TableFile(Tree("10.0", {Column()}, {Cell(Value("<Double>1</Double>", "Factor", "EHInch2"))})),
       "UnitKind \"EHInch2\" does not exists. At line 12, column 68."},
      {"a number held as a text", TableFile(Tree("10.0", {Column()}, {Cell(Value("<String>1</String>", "Factor"))})),
       "In Cell: a value of type Factor needs a Double element. At line 12, column 19."},
      {"a row with a cell too few",
       TableFile(Tree("10.0", {Column(), Column()}, {row + row, row})),
       "Row 2 holds 1 Cells, but the Table has 2 Columns. At line 14, column 5."},
      {"a row with a cell too many", TableFile(Tree("10.0", {Column()}, {row + row})),
       "Row 1 holds 2 Cells, but the Table has 1 Columns. At line 12, column 5."},
      {"a column selected by no number", TableFile(Tree("10.0", {Column()}, {row}, "first")), ""},
      {"a row without cells", TableFile(Tree("10.0", {Column()}, {""})), ""},
  };
  for (const Case& c : cases) {
    TUnitTable table("", "");
    std::string error;
    EXPECT_FALSE(LoadText(table, c.text, error)) << c.what;
    if (c.message.empty()) {
      EXPECT_NE(error.find(" line "), std::string::npos) << c.what << ": " << error;
    } else {
      EXPECT_EQ(error, c.message) << c.what;
    }
  }
  // A Rows element without rows is a table without rows.
  TUnitTable empty("", "");
  // An empty list of rows is accepted, unlike the case above, where a Row element is there but
  // holds no Cell.
  std::string error;
  EXPECT_TRUE(LoadText(empty, TableFile(Tree("9.3", {Column()}, {})), error)) << error;
  EXPECT_EQ(empty.RowCount(), 0);
}

TEST(TableFile, ATableWithoutColumnsIsNotSavedAndTheOldFileStays) {
  RecordingSink sink;
  TUnitTable table("T", "");
  // Gives the table its column, so the first save succeeds and leaves a file that the refused save
  // could damage.
  table.InitNew();
  const std::string file = Folder() + "kept.bqt";
  ASSERT_TRUE(table.SaveToFile(file));
  const std::string before = ReadBytes(file);
  table.GetTable().Clear();
  EXPECT_FALSE(table.SaveToFile(file));
  EXPECT_EQ(ReadBytes(file), before);
  // A folder in the file's place cannot be replaced either.
  const std::string folder = Folder() + "a folder.bqt";
  // Makes the second save fail at the file itself, for a reason that has nothing to do with the
  // table's content.
  std::filesystem::create_directories(folder);
  // The table was cleared above and needs columns again, or this save would be refused for the
  // same reason as the one before.
  table.InitNew();
  AddColumn(table, "A");
  EXPECT_FALSE(table.SaveToFile(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  const std::vector<RecordedMessage> boxes = sink.messages();
  // Two boxes for two failed saves, so the successful first save showed none. The ASSERT also
  // guards the indexing below.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Cannot save Table: The Table has no Columns.");
  EXPECT_EQ(boxes[0].caption, "FileError");
  EXPECT_EQ(boxes[0].icon, TMessageIcon::information);
  // A search backwards from position 0 can only match at the start, so this checks the beginning
  // of the message and leaves its reason open.
  EXPECT_EQ(boxes[1].text.rfind("Cannot save Table: ", 0), 0u);
  EXPECT_EQ(boxes[1].caption, "FileError");
}

// The largest table a test makes in a few seconds, of rows of an Integer, a
// Factor, a String, a Time and a Boolean, is saved and opens again whole: the
// opened table saves to the same bytes.
TEST(TableFile, ALargeTableIsSavedAndOpensAgainWhole) {
  constexpr int rows = 20000;
  RecordingSink sink;
  TUnitTable made("Takes", "");
  const int kinds[] = {GHDInteger, GHDFactor, GHDString, GHDTime, GHDBoolean};
  for (int kind : kinds) {
    auto* column = new TTableColumn();
    column->SetName(ValueKindName(static_cast<TValueKind>(kind)));
    column->SetValueDomType(kind);
    made.GetTable().AppendColumn(column);
  }
  for (int r = 0; r < rows; ++r) {
    TTableRow* row = made.InsertRowAt(r);
    row->SetCellValue(0, TSountoryValue(r, GHDInteger));
    // Most sevenths have no end as decimals, and the file keeps only fifteen digits, so a number
    // read back may differ slightly from the one made. That is why the two files are compared and
    // not the cells.
    row->SetCellValue(1, TSountoryValue(r / 7.0, GHDFactor));
    row->SetCellValue(2, TSountoryValue("Take " + std::to_string(r), GHDString));
    row->SetCellValue(3, TSountoryValue(r * 0.01, GHDTime));
    row->SetCellValue(4, TSountoryValue(r % 3 == 0, GHDBoolean));
  }
  ASSERT_TRUE(made.SaveToFile(Folder() + "large.bqt"));
  TUnitTable read("", Folder() + "large.bqt");
  std::string error;
  ASSERT_TRUE(read.LoadFromFile(error)) << error;
  EXPECT_EQ(read.GetTable().RowCount(), rows);
  ASSERT_TRUE(read.SaveToFile(Folder() + "large again.bqt"));
  EXPECT_TRUE(ReadBytes(Folder() + "large again.bqt") == ReadBytes(Folder() + "large.bqt"));
  EXPECT_TRUE(sink.messages().empty());
}

TEST(TableFile, TheGrammarDeclaresTheTableElementsInTheirOrder) {
  TDTDCompound* grammar = UnitTableGrammar();
  grammar->ClearWritten();
  const std::string text = grammar->GetDTDText();
  std::vector<std::string> declared;
  // Each name starts 10 characters after the find, the length of the marker, and ends at the next
  // tab. With the marker at 0 and the tab at 19, the length is 19 - 0 - 10 = 9, which is
  // "UnitTable". Starting again at at + 1 moves on to the next declaration.
  for (std::size_t at = text.find("<!ELEMENT "); at != std::string::npos; at = text.find("<!ELEMENT ", at + 1))
    declared.push_back(text.substr(at + 10, text.find('\t', at) - at - 10));
  // Each element is declared once, at its first use: Double, String, ValueType and UnitKind follow
  // DefaultValue and are not repeated after Cell, which holds them too.
  EXPECT_EQ(declared,
            (std::vector<std::string>{"UnitTable", "Version", "Name", "Description", "TabColumns", "TabRows", "Columns",
                                      "Column", "ValueDomein", "ValueDomKind", "Mandatory", "DefaultValue", "Double",
                                      "String", "ValueType", "UnitKind", "Visible", "Width", "UniqueKey",
                                      "ForeignKey", "RefTable", "RefColumn", "ColumnSelected", "Rows", "Row",
                                      "Selected", "Cell", "RowSelected"}));
}
