// The table document: a new table, column and row operations that keep one
// cell per column in every row, renaming through the window, columns made
// from a factory, and foreign keys across open tables.
#include <gtest/gtest.h>

#include "factory/sntTableReferences.h"
#include "tests/factory/factory_fixture.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"

using namespace tables;

// Drives a table document through its public operations and compares the cells as text, one row
// after another. Fake windows record the calls the document makes, so the tests also pin which
// changes reach the window and in what order. The later tests put factories or tables into a fake
// main window, where the code under test finds them by name to copy columns or follow foreign
// keys. Many checks are tables of cases, with a fresh document built for each case.
TEST(TableDocument, ANewTableHasOneRowWithFactorZeroAndNoCurrentRow) {
  TUnitTable table("Table 1", "");
  table.InitNew();
  EXPECT_EQ(table.DocumentKind, DocumentKindTable);
  EXPECT_EQ(ColumnNames(table), "Column 1");
  EXPECT_EQ(TableText(table), "Factor 0");
  EXPECT_EQ(table.GetCurrentRow(), -1);
  EXPECT_FALSE(table.IsModified());
  EXPECT_TRUE(table.NeedsSaving());  // never saved
  // Giving the table a file name is enough to end the need for saving, since nothing was modified.
  table.SetFileName("t.bqt");
  EXPECT_FALSE(table.NeedsSaving());
}

TEST(TableDocument, ColumnOperationsCarryTheCellsOfEveryRow) {
  FakeTableWindow window;
  TUnitTable table("T", "");
  table.SetWindow(&window);
  Fill(table, {"A", "B", "C"}, {{Fac(1), Fac(2), Fac(3)}, {Fac(4), Fac(5), Fac(6)}});
  table.GetTable().SetCurrentColumnIndex(1);

  // Inserting a column and giving the rows their cells are two steps; until FillNewColumnCells has
  // run, the rows are one cell short.
  table.InsertColumnBefore();
  table.FillNewColumnCells(GHDInteger, true);
  table.FillNewColumnCells(GHDInteger, true);  // every row has its cell already
  // The new column has no name of its own and shows its 1-based position, so the same column reads
  // "Column 2" here, "Column 3" after one move and "Column 4" after the next.
  EXPECT_EQ(ColumnNames(table), "A,Column 2,B,C");
  EXPECT_EQ(TableText(table), "Factor 1|Integer 0|Factor 2|Factor 3; Factor 4|Integer 0|Factor 5|Factor 6");

  table.MoveCurrentColumnRight();
  EXPECT_EQ(ColumnNames(table), "A,B,Column 3,C");
  EXPECT_EQ(TableText(table), "Factor 1|Factor 2|Integer 0|Factor 3; Factor 4|Factor 5|Integer 0|Factor 6");
  table.GetTable().CurrentToFirst();
  table.MoveCurrentColumnLeft();  // nothing before the first
  table.GetTable().CurrentToLast();
  // C is current now and swaps places with the unnamed column before it. The cursor goes along
  // with C, so the next insert lands right after C.
  table.MoveCurrentColumnLeft();
  EXPECT_EQ(ColumnNames(table), "A,B,C,Column 4");
  EXPECT_EQ(TableText(table), "Factor 1|Factor 2|Factor 3|Integer 0; Factor 4|Factor 5|Factor 6|Integer 0");

  table.InsertColumnAfter();
  // An optional column without a default gets Empty cells, whereas the mandatory Integer column
  // above got 0.
  table.FillNewColumnCells(GHDString, false);
  EXPECT_EQ(TableText(table),
            "Factor 1|Factor 2|Factor 3|Empty|Integer 0; Factor 4|Factor 5|Factor 6|Empty|Integer 0");
  table.GetTable().SetCurrentColumnIndex(1);
  table.DeleteCurrentColumn();
  EXPECT_EQ(ColumnNames(table), "A,C,Column 3,Column 4");
  // The cursor stays at index 1, where C has moved up into the place of the deleted B.
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "C");
  EXPECT_EQ(TableText(table), "Factor 1|Factor 3|Empty|Integer 0; Factor 4|Factor 6|Empty|Integer 0");
  EXPECT_TRUE(table.IsModified());
  EXPECT_TRUE(Aligned(table));
  // The two moves told the window where the column went.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"buttons 4 3 111", "select 2", "buttons 4 3 111", "select 2"}));
}

TEST(TableDocument, ChangingAColumnsTypeReplacesTheCellsThatNoLongerFit) {
  struct Case {
    const char* what;
    int kind;
    bool mandatory;
    TSountoryValue defaultValue;
    std::string cells;
  };
  // Each case starts from Factor 1, "text", Empty and Factor 2. A cell that fits the new type
  // stays. One that does not becomes the default if there is one, else the zero or empty text of
  // the type if the column is mandatory, else Empty. An Empty cell fits an optional column, so
  // even the default "none" leaves it alone.
  const Case cases[] = {
      {"Factor to optional String", GHDString, false, Empty(), "Empty; \"text\"; Empty; Empty"},
      {"Factor to mandatory String", GHDString, true, Empty(), "\"\"; \"text\"; \"\"; \"\""},
      {"Factor to String with a default", GHDString, false, Str("none"), "\"none\"; \"text\"; Empty; \"none\""},
      {"Factor to mandatory Factor", GHDFactor, true, Empty(), "Factor 1; Factor 0; Factor 0; Factor 2"},
      {"Factor to Time: a Factor is no Time", GHDTime, false, Empty(), "Empty; Empty; Empty; Empty"},
      {"to all computable values: no texts", GHDAllComputable, false, Empty(), "Factor 1; Empty; Empty; Factor 2"},
  };
  for (const Case& c : cases) {
    TUnitTable table("T", "");
    Fill(table, {"A"}, {{Fac(1)}, {Str("text")}, {Empty()}, {Fac(2)}});
    // The default has to be set first, because the type change refits the cells at once and uses
    // it.
    table.SetCurrentColumnDefault(c.defaultValue);
    table.SetCurrentColumnType(c.kind, VDAllValues, c.mandatory);
    EXPECT_EQ(TableText(table), c.cells) << c.what;
    EXPECT_TRUE(table.IsModified()) << c.what;
  }
  // The domain and the mandatory flag alone refit with the column's type.
  TUnitTable table("T", "");
  Fill(table, {"A"}, {{Fac(1)}, {Empty()}});
  table.SetCurrentColumnMandatory(true);
  EXPECT_EQ(TableText(table), "Factor 1; Factor 0");
  // The second argument is the mandatory flag; false takes back what SetCurrentColumnMandatory set
  // above.
  table.SetCurrentColumnDomain(VDPositive, false);
  EXPECT_EQ(table.GetCurrentColumn()->GetOwnValueDomain(), VDPositive);
  EXPECT_FALSE(table.GetCurrentColumn()->GetOwnMandatory());
}

TEST(TableDocument, DeletingTheCurrentRowKeepsTheCursorInTheTable) {
  struct Case {
    int rows;
    int current;
    int after;
  };
  // Deleting the last of 3 rows moves the cursor up to index 1, while deleting an earlier one
  // keeps the index, now held by the following row. Removing the only row leaves -1, and with no
  // current row nothing is deleted.
  const Case cases[] = {{1, 0, -1}, {3, 2, 1}, {3, 0, 0}, {3, 1, 1}, {3, -1, -1}};
  for (const Case& c : cases) {
    TUnitTable table("T", "");
    for (int r = 0; r < c.rows; ++r) table.InsertRowAt(r)->SetCellValue(0, Int(r));
    table.SetCurrentRowIndex(c.current);
    table.DeleteCurrentRow();
    EXPECT_EQ(table.GetCurrentRow(), c.after) << c.rows << " rows, current " << c.current;
    EXPECT_EQ(table.RowCount(), c.current < 0 ? c.rows : c.rows - 1);
  }
}

TEST(TableDocument, RowsAreInsertedWithTheDefaultsAndMovedWithTheHighlight) {
  FakeTableWindow window;
  TUnitTable table("T", "");
  table.SetWindow(&window);
  Fill(table, {"A", "B"}, {});
  table.GetTable().GetColumn(1)->SetDefaultValue(Str("b"));
  table.InsertRowAfter();  // the first row becomes current
  EXPECT_EQ(table.GetCurrentRow(), 0);
  // The 1 marks this row, so that the inserts and moves below can be followed in the text.
  table.GetTable().GetRow(0)->SetCellValue(0, Int(1));
  table.InsertRowAfter();
  // InsertRowAfter left the cursor on the marked row, so this row goes in above it and the mark
  // ends up in the middle. The cursor index stays 0 and now points at the new row.
  table.InsertRowBefore();
  EXPECT_EQ(TableText(table), "Empty|\"b\"; Integer 1|\"b\"; Empty|\"b\"");
  table.SetCurrentRow(1);
  table.MoveCurrentRowDown();
  EXPECT_EQ(table.GetCurrentRow(), 2);
  EXPECT_EQ(RowText(*table.GetTable().GetRow(2)), "Integer 1|\"b\"");
  table.MoveCurrentRowDown();  // the last row stays
  table.MoveCurrentRowUp();
  EXPECT_EQ(table.GetCurrentRow(), 1);
  // Each real move takes the highlight off the old row before setting it on the new one. The move
  // down from the last row and the inserts add no calls.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"plain 0", "highlight 1", "plain 1", "highlight 2", "plain 2",
                                                    "highlight 1"}));
  EXPECT_TRUE(table.IsModified());
}

TEST(TableDocument, TheFileKeepsTheCurrentRowSoOnlyAMoveToAnotherIsAChange) {
  // First, Prev, Next and Last set the current row; the one it already is changes nothing.
  struct Case {
    int current, to;
    bool modified;
  };
  const Case cases[] = {{0, 0, false}, {2, 2, false}, {-1, -1, false}, {0, 1, true}, {2, 0, true}, {-1, 0, true}};
  for (const Case& c : cases) {
    FakeTableWindow window;
    TUnitTable table("T", "");
    table.SetWindow(&window);
    for (int r = 0; r < 3; ++r) table.InsertRowAt(r);
    // Neither InsertRowAt nor SetCurrentRowIndex marks the table as modified, so the flag checked
    // below comes from SetCurrentRow alone.
    table.SetCurrentRowIndex(c.current);
    table.SetCurrentRow(c.to);
    EXPECT_EQ(table.GetCurrentRow(), c.to);
    EXPECT_EQ(table.IsModified(), c.modified) << c.current << " to " << c.to;
  }
}

TEST(TableDocument, ARenameAsksTheWindowUnlessTheNameIsEmpty) {
  FakeTableWindow window;
  TUnitTable table("Scores", "");
  table.SetWindow(&window);
  window.allowRename = false;
  // A refusal by the window leaves both the name and the modified flag as they were.
  EXPECT_FALSE(table.SetName("Points"));
  EXPECT_EQ(table.GetName(), "Scores");
  EXPECT_FALSE(table.IsModified());
  window.allowRename = true;
  EXPECT_TRUE(table.SetName("Points"));
  EXPECT_EQ(table.GetName(), "Points");
  EXPECT_TRUE(table.IsModified());
  // Cleared so that the check after the empty name shows that this rename does not set the flag
  // again.
  table.ClearModified();
  EXPECT_TRUE(table.SetName(""));
  EXPECT_EQ(table.GetName(), "");
  EXPECT_FALSE(table.IsModified());
  // Only two calls are recorded: the refused and the accepted rename to "Points". The empty name
  // was taken without asking.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"rename Scores -> Points", "rename Scores -> Points"}));
}

TEST(TableDocument, TheColumnButtonsFollowTheCurrentColumn) {
  struct Case {
    int columns;
    int current;  // 0-based; -1 none
    std::string buttons;
  };
  // The numbers are the column count and the 1-based current column, 0 for none. The three flags
  // read: not at the first column, not at the last, more than one column. At the first of 3
  // columns that gives 011, at the last 101.
  const Case cases[] = {
      {1, 0, "buttons 1 1 000"}, {3, 0, "buttons 3 1 011"}, {3, 1, "buttons 3 2 111"},
      {3, 2, "buttons 3 3 101"}, {0, -1, "buttons 0 0 000"},
  };
  for (const Case& c : cases) {
    FakeTableWindow window;
    TUnitTable table("T", "");
    // A table that was just constructed may have columns already; clearing them makes the count
    // exactly that of the case.
    table.GetTable().Clear();
    for (int i = 0; i < c.columns; ++i) AddColumn(table, "C" + std::to_string(i));
    table.GetTable().SetCurrentColumnIndex(c.current);
    table.UpdateColumnControls();  // no window: nothing happens
    table.SetWindow(&window);
    table.UpdateColumnControls();
    EXPECT_EQ(window.calls, (std::vector<std::string>{c.buttons, "select " + std::to_string(c.current)}));
  }
}

TEST(TableDocument, WithoutAWindowTheDocumentKeepsThePage) {
  TUnitTable table("T", "");
  table.ShowPage(1);
  EXPECT_EQ(table.GetPage(), 1);
  FakeTableWindow window;
  table.SetWindow(&window);
  // With a window attached the page is read from the window, which still shows 0; the page kept by
  // the document is not carried over when the window is set.
  EXPECT_EQ(table.GetPage(), 0);
  table.ShowPage(1);
  EXPECT_EQ(window.page, 1);
}

// ---- Columns from a factory ----------------------------------------------

namespace {

// Eight pixels per character.
int Measure(const std::string& text) { return static_cast<int>(text.size()) * 8; }

}  // namespace

// Columns come from the inputs first, then from outputs whose name is not taken yet. "Row Number"
// and "Counter" get no column, and the output "Gain" is skipped, so the column keeps the positive
// domain of the input.
TEST(TableDocument, ColumnsAreCopiedFromTheInputsAndNewOutputsOfAFactory) {
  FakeFactoryMainWindow frame;
  RecordingSink sink;
  TUnitSountory f("Rows", "");
  frame.factories = {&f};
  In(f, "Row Number", GHDInteger, VDPositive, true);
  In(f, "Gain", GHDFactor, VDPositive, true);
  In(f, "Counter", GHDInteger);
  In(f, "Name of the take for the archive", GHDString);
  In(f, "Anything", GHDAllValue);
  Out(f, "Gain", GHDFactor, VDAllValues, true);
  Out(f, "Take", GHDWave, VDStereo, true);

  TUnitTable table("T", "");
  table.InitNew();
  // A second row shows that the cells are rebuilt in every row, not just in the first.
  table.InsertRowAt(1);
  table.CopyColumnsFromFactory("Rows", Measure);
  EXPECT_EQ(ColumnNames(table), "Gain,Name of the take for the archive,Anything,Take");
  EXPECT_EQ(table.GetTable().CurrentColumnIndex(), 1);
  EXPECT_TRUE(table.IsModified());
  EXPECT_TRUE(Aligned(table));
  // Optional columns start with a value here as well, not with Empty: "" for the text and the
  // wave, Factor 0 for the column of any value.
  EXPECT_EQ(TableText(table), "Factor 0|\"\"|Factor 0|\"\"; Factor 0|\"\"|Factor 0|\"\"");
  struct Expected {
    int kind;
    int domain;
    bool mandatory;
    double width;
  };
  const Expected expected[] = {
      {GHDFactor, VDPositive, true, 110},
      {GHDString, VDAllValues, false, 32 * 8 - 15},  // wider than the base 150
      {GHDAllValue, VDAllValues, false, 135},
      {GHDWave, VDStereo, false, 130},  // outputs are never mandatory
  };
  for (int c = 0; c < 4; ++c) {
    const TTableColumn& column = *table.GetTable().GetColumn(c);
    EXPECT_EQ(column.GetOwnValueDomType(), expected[c].kind) << c;
    EXPECT_EQ(column.GetOwnValueDomain(), expected[c].domain) << c;
    EXPECT_EQ(column.GetOwnMandatory(), expected[c].mandatory) << c;
    EXPECT_EQ(column.GetWidth().GetValue(), expected[c].width) << c;
    EXPECT_EQ(column.GetWidth().GetValueKind(), GHDInteger) << c;
    EXPECT_TRUE(column.Visible);
    EXPECT_FALSE(column.IsForeignKey() || column.UniqueKey);
  }
  EXPECT_TRUE(sink.messages().empty());
}

// An entirely empty factory is turned down with a message before the table is touched. One with
// only a "Row Number" passes that check, but the input gives no column, so the old column goes and
// nothing replaces it.
TEST(TableDocument, AFactoryWithoutEntriesChangesNothingAndOneWithOnlyARowNumberLeavesNoColumns) {
  FakeFactoryMainWindow frame;
  RecordingSink sink;
  TUnitSountory none("None", ""), counted("Counted", "");
  frame.factories = {&none, &counted};
  In(counted, "Row Number", GHDInteger);

  TUnitTable table("T", "");
  table.InitNew();
  table.CopyColumnsFromFactory("None", Measure);
  EXPECT_EQ(ColumnNames(table), "Column 1");
  EXPECT_FALSE(table.IsModified());
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "The Factory has no Inputs and Outputs.");
  EXPECT_EQ(sink.messages()[0].caption, "Cannot Copy Inputs and Outputs");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);

  table.CopyColumnsFromFactory("Counted", Measure);
  EXPECT_EQ(table.GetTable().ColumnCount(), 0);
  EXPECT_EQ(table.RowCount(), 1);
  // The row itself survives, but with no cells, which keeps it in step with the column count of 0.
  EXPECT_EQ(table.GetTable().GetRow(0)->CellCount(), 0);
  EXPECT_EQ(table.GetCurrentColumn(), nullptr);
}

// The width is the larger of the base for the kind and the text width less 15 and less the unit
// allowance. For GHDAllValue, 400 - 15 - 130 = 255, and for GHDNoUnit, 400 - 15 - 65 = 320. A text
// width of 0 therefore shows the base alone.
TEST(TableDocument, ColumnWidthsStartFromTheBaseOfTheirKind) {
  struct Case {
    int kind;
    int textWidth;
    int width;
  };
  const Case cases[] = {
      {GHDFactor, 0, 110},        {GHDFactor, 200, 185},       {GHDInteger, 0, 90},
      {GHDWaveValue, 0, 110},     {GHDWaveCount, 0, 110},      {GHDBoolean, 0, 60},
      {GHDWaveMonoStereo, 0, 60}, {GHDWaveBytesPerSample, 0, 114}, {GHDWaveSampleFrequency, 0, 64},
      {GHDWave, 0, 130},          {GHDFile, 0, 150},           {GHDDirectory, 0, 150},
      {GHDMessageKind, 0, 63},    {GHDDirection, 0, 47},       {GHDTime, 0, 120},
      {GHDAllValue, 0, 135},      {GHDAllValue, 400, 255},     {GHDNoUnit, 400, 320},
      {GHDWeight, 400, 385},      {GHDAny, 0, 120},
  };
  for (const Case& c : cases) {
    const int width =
        TUnitTable::ColumnWidthFor(c.kind, [&](const std::string&) { return c.textWidth; }, "name");
    EXPECT_EQ(width, c.width) << "kind " << c.kind << ", text " << c.textWidth;
  }
  EXPECT_EQ(TUnitTable::UnitAllowance(GHDWeight), 0);
  EXPECT_EQ(TUnitTable::UnitAllowance(GHDNoUnit), 65);
  EXPECT_EQ(TUnitTable::UnitAllowance(GHDAllValue), 130);
}

// ---- Foreign keys -----------------------------------------------------------

namespace {

// A table "Takes" whose column "Key" is unique and a table "Mixes" with two
// columns that refer to it.
struct TwoTables {
  // Key mixes Integers and a text so that kinds can be told apart, and Left has an Empty cell that
  // refers to nothing. "Gain" is no foreign key, so its values must never count as references.
  TwoTables() {
    Fill(takes, {"Key", "Length"}, {{Int(1), Fac(2)}, {Int(2), Fac(3)}, {Str("two"), Fac(4)}});
    takes.GetTable().GetColumn(0)->UniqueKey = true;
    Fill(mixes, {"Left", "Right", "Gain"},
         {{Int(1), Int(2), Fac(1)}, {Int(2), Int(1), Fac(1)}, {Int(1), Int(1), Fac(2)}, {Empty(), Int(2), Fac(1)},
          {Int(2), Str("two"), Fac(3)}});
    mixes.GetTable().GetColumn(0)->SetForeignKey(true, "Takes", "Key");
    mixes.GetTable().GetColumn(1)->SetForeignKey(true, "Takes", "Key");
    // The reference functions take only table names, so both tables must be listed in the frame to
    // be found.
    frame.tables = {&takes, &mixes};
  }
  FakeFactoryMainWindow frame;
  TUnitTable takes{"Takes", ""};
  TUnitTable mixes{"Mixes", ""};
};

}  // namespace

TEST(TableDocument, ReferencingRowsAndColumnsAreDescribedForTheKeyWindow) {
  TwoTables t;
  std::string text;
  // Rows are counted from 1 and the result adds up both columns: Left holds 2 in rows 2 and 5,
  // Right in rows 1 and 4, which makes 4.
  EXPECT_EQ(t.mixes.DescribeReferencingRows("Takes", "Key", Int(2), text), 4);
  EXPECT_EQ(text, "Table: 'Mixes' Column: 'Left' Rows 2, 5 Column: 'Right' Rows 1, 4 ");
  EXPECT_EQ(t.mixes.DescribeReferencingRows("Takes", "Key", Str("two"), text), 1);
  EXPECT_EQ(text, "Table: 'Mixes' Column: 'Right' Rows 5 ");
  // The text is replaced on every call, so a search without a match leaves it empty instead of
  // keeping the previous answer.
  EXPECT_EQ(t.mixes.DescribeReferencingRows("Takes", "Key", Int(9), text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(t.mixes.DescribeReferencingRows("Takes", "Length", Int(1), text), 0);

  EXPECT_EQ(t.mixes.DescribeReferencingColumns("Takes", "Key", text), 2);
  EXPECT_EQ(text, "Table: 'Mixes' Column: 'Left', Table: 'Mixes' Column: 'Right', ");
  EXPECT_EQ(t.takes.DescribeReferencingColumns("Takes", "Key", text), 0);
  EXPECT_EQ(text, "");
}

TEST(TableDocument, ReferencesFollowARenamedKeyAndItsChangedValues) {
  TwoTables t;
  // Only the columns that refer to Takes.Key change from 1 to 10. Gain holds Factor 1 in three
  // rows and keeps it.
  t.mixes.UpdateReferencingValues("Takes", "Key", Int(1), Int(10));
  EXPECT_EQ(TableText(t.mixes),
            "Integer 10|Integer 2|Factor 1; Integer 2|Integer 10|Factor 1; Integer 10|Integer 10|Factor 2; "
            "Empty|Integer 2|Factor 1; Integer 2|\"two\"|Factor 3");
  // The arguments are old and new table, then old and new column. The reference is a pair of
  // names, so it can be changed although no open table is called "Sources".
  t.mixes.RenameReference("Takes", "Sources", "Key", "Id");
  std::string table, column;
  EXPECT_TRUE(t.mixes.GetTable().GetColumn(1)->GetForeignKey(table, column));
  EXPECT_EQ(table + "." + column, "Sources.Id");
  EXPECT_FALSE(t.mixes.GetTable().GetColumn(2)->GetForeignKey(table, column));
}

TEST(TableDocument, ReferenceListsShowTheKindsAndValuesOfTheReferencedColumn) {
  TwoTables t;
  const TReferenceKindItems kinds = ReferencedColumnKinds("Takes", "Key");
  // Each kind is listed once although two keys are Integers, and an index past the end of this
  // list gives GHDEmpty.
  EXPECT_EQ(kinds.kinds, (std::vector<int>{GHDInteger, GHDString}));
  EXPECT_EQ(kinds.items, (std::vector<std::string>{ValueKindName(GHDInteger), ValueKindName(GHDString)}));
  EXPECT_FALSE(kinds.red);
  EXPECT_EQ(ReferencedColumnKindAt(0, "Takes", "Key"), GHDInteger);
  EXPECT_EQ(ReferencedColumnKindAt(1, "Takes", "Key"), GHDString);
  EXPECT_EQ(ReferencedColumnKindAt(2, "Takes", "Key"), GHDEmpty);
  EXPECT_EQ(ReferencedColumnKindAt(0, "Mixes", "Left"), GHDInteger);  // its Empty cell does not count

  // Only values of the requested kind are listed, so the "two" in the last row of Right is left
  // out.
  const TReferenceValueItems values = ReferencedColumnValues(GHDInteger, "Mixes", "Right");
  std::string listed;
  for (const TSountoryValue& v : values.values) listed += CellText(v) + ";";
  EXPECT_EQ(listed, "Integer 2;Integer 1;Integer 1;Integer 2;");  // in row order, repeats kept
  EXPECT_FALSE(values.red);

  struct Missing {
    std::string table, column, message;
  };
  const Missing missing[] = {
      {"Songs", "Key", "Referenced table \"Songs\" does not exists."},
      {"Takes", "Id", "Referenced column \"Id\" does not exists at table \"Takes\"."},
  };
  // The message takes the place of the list as its single red item. The kinds stay empty, so
  // picking item 0 gives GHDEmpty and the message cannot be mistaken for a choice.
  for (const Missing& m : missing) {
    const TReferenceKindItems k = ReferencedColumnKinds(m.table, m.column);
    EXPECT_EQ(k.items, std::vector<std::string>{m.message});
    EXPECT_TRUE(k.red);
    EXPECT_TRUE(k.kinds.empty());
    EXPECT_EQ(ReferencedColumnKindAt(0, m.table, m.column), GHDEmpty);
    const TReferenceValueItems v = ReferencedColumnValues(GHDInteger, m.table, m.column);
    EXPECT_EQ(v.message, m.message);
    EXPECT_TRUE(v.red);
    EXPECT_TRUE(v.values.empty());
  }
}
