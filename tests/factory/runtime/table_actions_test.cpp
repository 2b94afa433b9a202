// Table actions: one-node factories that select, insert, update and delete
// rows of an in-memory table document, found by name through the fake main
// window; named and unnamed columns, waves by name and attached, and the
// modified flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "tests/factory/runtime/action_rows.h"
#include "tests/factory/table_fixture.h"

namespace {

using tables::TableText;

// Errors open with the node and factory names, and these are the names TableNode gives. Renaming
// either there breaks every ExpectError.
const char* const prefix = "At Node \"N\" of Factory \"F\":\r\n";

// A test calls TableNode to build a factory around one action, then Expect or ExpectError to run
// it. The table outlives the factories, so changes made by one step are seen by the next until
// MakeTable is called again.
class TableActionsTest : public ActionRowTest {
 protected:
  TableActionsTest() { MakeTable(); }
  // The table "T", open: four rows, one of them naming a wave window, one
  // with a sound attached.
  void MakeTable() {
    // The old table has to leave the frame before the next line destroys it, because the frame is
    // given plain pointers. On the first call this is the table from the member's initializer,
    // which was never put in the frame.
    frame.Close(table.get());
    table = std::make_unique<TUnitTable>("T", "");
    // Name (String), Price (Factor, Positive), an unnamed Integer column, Wave.
    tables::Fill(*table, {"Name", "Price", "", "Wave"},
                 {{Str("Bob"), Fac(2), Int(1), TSountoryValue("w1", GHDWave)},
                  {Str("Ann"), Fac(4), Int(2), Empty()},
                  {Str("Bob"), Fac(6), Int(3), Empty()},
                  {Str("Cid"), Fac(8), Int(4), Empty()}});
    // Indexes count from 0 here, but the actions count columns from 1: the unnamed column at index
    // 2 is "Column 3" in their inputs, outputs and messages.
    TTable& t = table->GetTable();
    t.GetColumn(0)->SetValueDomType(GHDString);
    t.GetColumn(1)->SetValueDomain(VDPositive);
    t.GetColumn(2)->SetValueDomType(GHDInteger);
    t.GetColumn(3)->SetValueDomType(GHDWave);
    // The third Bob holds a sound of its own.
    t.GetRow(2)->GetCell(3)->AttachSound(new TSountorySound(Ramp(7)));
    // Makes the table findable as "T". The fixture's unique_ptr stays the owner.
    frame.tables.push_back(table.get());
  }

  // A kind for an input or output the test adds by name.
  static int KindOfName(const std::string& name) {
    // Inputs that carry a column's name are texts: "Filter Name Column 1" matches the second test
    // and "Selected Column Name 2" the third. Of the remaining names, "Insert Wave 1" becomes a
    // wave and "Filter Value 1" accepts any value.
    if (name == "Table" || name.find(" Name Column") != std::string::npos ||
        name.find("Column Name") != std::string::npos) {
      return GHDString;
    }
    return name.find("Wave") != std::string::npos ? GHDWave : GHDAllValue;
  }
  // A node of the action on the table "T": template inputs get their
  // values, other inputs are added (an Empty value leaves an input without
  // one); the outputs named are added where needed and read through
  // factory outputs.
  TSountoryNodeBuiltin* TableNode(BuiltinAction action, const Values& inputs, const std::vector<std::string>& outputs) {
    // Replaces the factory of the previous call, so node pointers kept from before are dangling
    // after this line. Anything else a test needs in the factory, such as a producer, has to be
    // added after TableNode.
    factory = std::make_unique<TUnitSountory>("F", "");
    TSountoryNodeBuiltin* node = ActionNode("N", action);
    // Static actions find their table by this property. Dynamic ones go by their "Table" input, so
    // tests of those have to pass it as well.
    node->SetNameTable("T");
    for (const auto& [name, value] : inputs) {
      TSountoryNodeInput* input = NodeIn(node, name);
      if (input == nullptr) input = NIn(node, name, KindOfName(name));
      // An input without a value is not the same as no input. The dynamic insert fails when
      // "Insert Wave 1" is absent, but accepts it without a value, and so tests list it as
      // Empty().
      if (!value.IsEmpty()) input->SetValue(value);
    }
    for (const std::string& name : outputs) {
      TSountoryNodeOutput* output = NodeOut(node, name);
      if (output == nullptr) output = NOut(node, name, KindOfName(name));
      Feed(Out(*factory, name, KindOf(output)), output);
    }
    return node;
  }
  // Runs the node; every named output must hold what is given (a value that
  // was not written reads Empty).
  void Expect(const Values& expected) {
    // The assertion leaves only this function, so a test goes on after a failed run. Expect({})
    // still checks that the run succeeds. Names checked here must have been passed to TableNode as
    // outputs, since Result reads the factory outputs made there.
    ASSERT_TRUE(Run()) << error;
    for (const auto& [name, value] : expected) EXPECT_EQ(Show(Result(name)), Show(value)) << name;
  }
  void ExpectError(const std::string& text) {
    EXPECT_FALSE(Run());
    EXPECT_EQ(error, prefix + text);
  }
  static std::vector<std::string> Names(const Values& values) {
    std::vector<std::string> names;
    for (const auto& [name, value] : values) names.push_back(name);
    return names;
  }

  // Starts non-null so that the constructor's call of MakeTable has a table to hand to
  // frame.Close.
  std::unique_ptr<TUnitTable> table = std::make_unique<TUnitTable>("T", "");
};

// The table as MakeTable leaves it: cells are parted by "|", rows by "; ". Tests compare with it
// to show that a select or a failed action changed nothing, so it has to follow any change to the
// rows above.
const std::string all = "\"Bob\"|Factor 2|Integer 1|\"w1\"; \"Ann\"|Factor 4|Integer 2|Empty; "
                        "\"Bob\"|Factor 6|Integer 3|\"\"; \"Cid\"|Factor 8|Integer 4|Empty";

// The row number and the selected values are written only when exactly one row is left; the
// aggregates cover all rows left and are Empty when there are none.
TEST_F(TableActionsTest, StaticSelectFiltersCountsAndAggregates) {
  struct Case {
    const char* what;
    Values inputs;
    Values outputs;
  };
  // The two Bobs cost 2 and 6, hence sum 8 and average 4, while their Integer column gives 1 + 3 =
  // 4 and average 2 as Integers. "Match Number" 2 picks the second Bob, row 3. "Row Number" does
  // not override the filters: row 2 is Ann, so together with Bob nothing is left. A filter without
  // value keeps the Empty wave cells of Ann and Cid, and Column 3 = 2 then leaves Ann. The price
  // filter Int(4) misses Ann's Factor 4 because the kinds differ.
  const std::vector<Case> cases = {
      {"two rows: no single row outputs",
       {{"Filter Name", Str("Bob")}},
       {{"Count", Int(2)}, {"Row Number", Empty()}, {"Selected Name", Empty()}, {"Selected Price", Empty()},
        {"Min Price", Fac(2)}, {"Max Price", Fac(6)}, {"Sum Price", Fac(8)}, {"Avg Price", Fac(4)},
        {"Sum Column 3", Int(4)}, {"Avg Column 3", Int(2)}, {"Max Name", Fac(0)}}},
      {"the second match",
       {{"Filter Name", Str("Bob")}, {"Match Number", Int(2)}},
       {{"Count", Int(1)}, {"Row Number", Int(3)}, {"Selected Name", Str("Bob")}, {"Selected Price", Fac(6)},
        {"Selected Column 3", Int(3)}, {"Sum Price", Fac(6)}}},
      {"a row number that fails the conditions",
       {{"Filter Name", Str("Bob")}, {"Row Number", Int(2)}},
       {{"Count", Int(0)}, {"Row Number", Empty()}, {"Min Price", Empty()}, {"Sum Column 3", Empty()}}},
      {"a row number alone",
       {{"Row Number", Int(4)}},
       {{"Count", Int(1)}, {"Row Number", Int(4)}, {"Selected Name", Str("Cid")}}},
      {"a filter without value matches Empty cells",
       {{"Filter Wave", Empty()}, {"Filter Column 3", Int(2)}},
       {{"Count", Int(1)}, {"Row Number", Int(2)}, {"Selected Price", Fac(4)}}},
      {"an Integer never equals a Factor", {{"Filter Price", Int(4)}}, {{"Count", Int(0)}}},
      {"every row", {}, {{"Count", Int(4)}, {"Min Column 3", Int(1)}, {"Max Column 3", Int(4)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableNode(builtinTableStaticSelect, c.inputs, Names(c.outputs));
    Expect(c.outputs);
  }
  EXPECT_EQ(TableText(*table), all);
  EXPECT_FALSE(table->IsModified());

  // A column typed by a group of kinds gives its aggregates as Factors.
  table->GetTable().GetColumn(2)->SetValueDomType(GHDAllComputable);
  // The cells are still the Integers 1 to 4, but the sum 10 and the maximum 4 now come out as
  // Factors: the column's type decides the kind of the result.
  TableNode(builtinTableStaticSelect, {}, {"Sum Column 3", "Max Column 3"});
  Expect({{"Sum Column 3", Fac(10)}, {"Max Column 3", Fac(4)}});
}

TEST_F(TableActionsTest, SelectedWavesByNameAndAttached) {
  // A cell that names a wave window that is not open writes nothing.
  TableNode(builtinTableStaticSelect, {{"Row Number", Int(1)}}, {"Selected Wave", "Selected Name"});
  Expect({{"Selected Name", Str("Bob")}});
  // The run succeeds and the name is still written; only the wave output stays without a sound.
  EXPECT_EQ(SoundAt("Selected Wave"), nullptr);
  // Open, the window's sound goes out.
  Sound* open = Ramp(5);
  OpenWave("w1", open);
  TableNode(builtinTableStaticSelect, {{"Row Number", Int(1)}}, {"Selected Wave"});
  Expect({});
  // Compares pointers: the very sound of the window goes out, not a copy.
  EXPECT_EQ(SoundAt("Selected Wave"), open);
  // An attached sound is shared, and stays with the cell.
  TableNode(builtinTableDynamicSelect,
            {{"Table", Str("T")}, {"Row Number", Int(3)}, {"Selected Column Name 1", Str("Wave")}},
            {"Selected Column Wave 1", "Selected Column Value 1"});
  Expect({{"Selected Column Value 1", Empty()}});
  // For a wave column the dynamic select uses the numbered wave output and leaves the value output
  // Empty. The pointer has to equal the one still in the cell, which shows that the sound was
  // neither copied nor moved out.
  EXPECT_EQ(SoundAt("Selected Column Wave 1"), table->GetTable().GetRow(2)->GetCell(3)->GetSound()->GetContentSound());
}

// The number at the end ties inputs and outputs together: "Filter Name Column 1" goes with "Filter
// Value 1", and "Selected Column Name 2" with "Selected Column Value 2".
TEST_F(TableActionsTest, DynamicSelectNamesItsColumns) {
  TableNode(builtinTableDynamicSelect,
            {{"Table", Str("T")},
             {"Filter Name Column 1", Str("Name")},
             {"Filter Value 1", Str("Ann")},
             {"Selected Column Name 1", Str("Price")},
             {"Selected Column Name 2", Str("Column 3")},
             {"Aggregated Column Name 1", Str("Column 3")}},
            {"Count", "Row Number", "Selected Column Value 1", "Selected Column Value 2", "Column Sum 1",
             "Column Min 1"});
  Expect({{"Count", Int(1)}, {"Row Number", Int(2)}, {"Selected Column Value 1", Fac(4)},
          {"Selected Column Value 2", Int(2)}, {"Column Sum 1", Int(2)}, {"Column Min 1", Int(2)}});

  // A value outside the column's value domain is used as it is: it equals no cell.
  TableNode(builtinTableDynamicSelect,
            {{"Table", Str("T")}, {"Filter Name Column 1", Str("Price")}, {"Filter Value 1", Fac(-4)}}, {"Count"});
  // Price takes positive Factors only, yet -4 is no error: its kind fits, so it is simply compared
  // and matches nothing. A value of the wrong kind, such as a Time, does fail, as the next test
  // but one shows.
  Expect({{"Count", Int(0)}});

  // A hand-edited node: a selected value output that is missing is skipped.
  TableNode(builtinTableDynamicSelect,
            {{"Table", Str("T")}, {"Row Number", Int(2)}, {"Selected Column Name 1", Str("Name")},
             {"Selected Column Name 2", Str("Price")}},
            {"Selected Column Value 2"});
  // Skipping the missing output must not shift the others: the second column still lands in output
  // 2.
  Expect({{"Selected Column Value 2", Fac(4)}});
}

// A failing action has to name the input at fault and leave the table alone, which is checked once
// after all the cases have run.
TEST_F(TableActionsTest, FailuresNameWhatIsMissing) {
  struct Case {
    BuiltinAction action;
    Values inputs;
    std::string error;
  };
  const std::string inT = " which does not exists in table \"T\".";
  // Column names are compared with regard to case: "column 3" is not found although "Column 3" is.
  // A missing "Table" input reads as the name "". The last case shows that the wave input has to
  // exist even when the column, here Price, holds no waves.
  const std::vector<Case> cases = {
      {builtinTableDynamicSelect, {{"Table", Str("X")}}, "Input \"Table\" has a name of a table \"X\" which does not exists."},
      {builtinTableDynamicUpdate, {}, "Input \"Table\" has a name of a table \"\" which does not exists."},
      {builtinTableDynamicSelect, {{"Table", Str("T")}, {"Filter Name Column 1", Str("Nope")}, {"Filter Value 1", Int(1)}},
       "Input \"Filter Name Column 1\" has a name of a column \"Nope\"" + inT},
      {builtinTableDynamicDelete,
       {{"Table", Str("T")}, {"Filter Name Column 1", Str("Price")}, {"Filter Value 1", Time(1)}},
       "Input \"Filter Value 1\" has a value of Type \"Time\" which does not fit in Type Domain \"Factor\" of column "
       "\"Price\"."},
      {builtinTableDynamicSelect, {{"Table", Str("T")}, {"Filter Name Column 1", Str("Price")}},
       "Input \"Filter Value 1\" does not exists."},
      {builtinTableDynamicSelect, {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Selected Column Name 1", Str("Nope")}},
       "Input \"Selected Column Name 1\" has a name of a column \"Nope\"" + inT},
      {builtinTableDynamicSelect, {{"Table", Str("T")}, {"Aggregated Column Name 1", Str("column 3")}},
       "Input \"Aggregated Column Name 1\" has a name of a column \"column 3\"" + inT},
      {builtinTableDynamicUpdate,
       {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Update Name Column 1", Str("Nope")}, {"Update Value 1", Int(1)}},
       "Input \"Update Name Column 1\" has a name of a column \"Nope\"" + inT},
      {builtinTableDynamicInsert,
       {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Insert Name Column 1", Str("Price")}, {"Insert Value 1", Fac(1)}},
       "Input \"Insert Wave 1\" does not exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    TableNode(c.action, c.inputs, {"Row Number"});
    ExpectError(c.error);
  }
  EXPECT_EQ(TableText(*table), all);
  EXPECT_FALSE(table->IsModified());
  for (BuiltinAction action : {builtinTableStaticSelect, builtinTableStaticInsert, builtinTableStaticUpdate,
                               builtinTableStaticDelete}) {
    TableNode(action, {{"Row Number", Int(1)}}, {"Row Number"});
    NodeIn(factory->FindNode("N"), "Row Number")->SetValue(Int(1));
    // Has to come after TableNode, which sets the name to "T". The cast holds because TableNode
    // made "N" as a builtin node.
    static_cast<TSountoryNodeBuiltin*>(factory->FindNode("N"))->SetNameTable("X");
    ExpectError("The name of a table \"X\" does not exists, which is given property of the Builtin Node.");
  }
}

// "Row Number" is the place the new row takes, from 1 up to the row count plus 1. In the table of
// four rows, 5 appends and 1 pushes every row down.
TEST_F(TableActionsTest, InsertPlacesANewRowOfDefaults) {
  // Static: named and unnamed columns; the others keep their defaults.
  TableNode(builtinTableStaticInsert, {{"Row Number", Int(5)}, {"Insert Name", Str("Dan")}, {"Insert Column 3", Int(9)}},
            {"Row Number"});
  Expect({{"Row Number", Int(5)}});
  EXPECT_EQ(TableText(*table), all + "; \"Dan\"|Empty|Integer 9|Empty");
  EXPECT_TRUE(table->IsModified());

  // Cleared between steps so that the next check shows what that step did, not what the previous
  // insert left behind.
  table->ClearModified();
  TableNode(builtinTableDynamicInsert,
            {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Insert Name Column 1", Str("Price")},
             {"Insert Value 1", Fac(1.5)}, {"Insert Wave 1", Empty()}},
            {"Row Number"});
  Expect({{"Row Number", Int(1)}});
  // The 29 characters are the whole first row with its closing ";", so the check covers the three
  // cells left at Empty as well as the price.
  EXPECT_EQ(TableText(*table).substr(0, 29), "Empty|Factor 1.5|Empty|Empty;");
  EXPECT_TRUE(table->IsModified());

  table->ClearModified();
  const std::string before = TableText(*table);
  struct Case {
    BuiltinAction action;
    Values inputs;
    std::string error;
  };
  // The two inserts above made six rows, so 7 is the highest number allowed and 8 fails.
  const std::vector<Case> cases = {
      {builtinTableStaticInsert, {{"Row Number", Int(8)}},
       "Input \"Row Number\" (8) is higher than the current count of rows in the table + 1 (7)."},
      {builtinTableStaticInsert, {{"Row Number", Int(-3)}}, "Input \"Row Number\" (-3) must be at least 1."},
      // Every column is found before the row goes in.
      {builtinTableDynamicInsert,
       {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Insert Name Column 1", Str("Price")},
        {"Insert Value 1", Fac(1)}, {"Insert Wave 1", Empty()}, {"Insert Name Column 2", Str("Nope")},
        {"Insert Value 2", Fac(1)}, {"Insert Wave 2", Empty()}},
       "Input \"Insert Name Column 2\" has a name of a column \"Nope\" which does not exists in table \"T\"."},
  };
  for (const Case& c : cases) {
    TableNode(c.action, c.inputs, {"Row Number"});
    ExpectError(c.error);
  }
  // The valid Price column comes before the unknown one, so an insert that stored as it went would
  // leave a half-filled row here.
  EXPECT_EQ(TableText(*table), before);
  EXPECT_FALSE(table->IsModified());
}

TEST_F(TableActionsTest, StoredWavesAreAttachedOrNamed) {
  // A connected wave: the cell gets a handle of its own on the sound.
  TableNode(builtinTableDynamicInsert,
            {{"Table", Str("T")}, {"Row Number", Int(1)}, {"Insert Name Column 1", Str("Wave")},
             {"Insert Value 1", Empty()}, {"Insert Wave 1", Empty()}},
            {"Row Number"});
  TSountoryNodeBuiltin* producer = Producer("P", 12);
  // The wave arrives over a link, so the input's own value stays Empty. The length 12 checked
  // below is the producer's.
  Feed(NodeIn(factory->FindNode("N"), "Insert Wave 1"), NodeOut(producer, "Sound"));
  ASSERT_TRUE(Run()) << error;
  const TTableCell* attached = table->GetTable().GetRow(0)->GetCell(3);
  ASSERT_NE(attached->GetSound(), nullptr);
  EXPECT_EQ(attached->GetSoundLength(), 12);
  // An attached sound still leaves the cell's value of the wave kind, not without a kind.
  EXPECT_EQ(attached->GetValue().GetValueKind(), GHDWave);

  // A wave input's own value names an open window: the name is stored.
  OpenWave("w2", Ramp(4));
  TableNode(builtinTableStaticUpdate, {{"Row Number", Int(1)}, {"Update Wave", TSountoryValue("w2", GHDWave)}},
            {"Count", "Row Number"});
  Expect({{"Count", Int(1)}, {"Row Number", Int(1)}});
  const TTableCell* named = table->GetTable().GetRow(0)->GetCell(3);
  // Row 1 is the row inserted above, whose cell had an attached sound. Storing a window name
  // removes that sound, so the name alone decides what the cell refers to.
  EXPECT_EQ(named->GetSound(), nullptr);
  EXPECT_EQ(Show(named->GetValue()), Show(TSountoryValue("w2", GHDWave)));
}

// Steps build on each other here: the last update filters by the price 9 that the first one wrote.
TEST_F(TableActionsTest, UpdateChangesEveryMatch) {
  TableNode(builtinTableStaticUpdate, {{"Filter Name", Str("Bob")}, {"Update Price", Fac(9)}}, {"Count", "Row Number"});
  // With two rows changed there is no single row to report, so "Row Number" is Empty, just as in
  // the selects.
  Expect({{"Count", Int(2)}, {"Row Number", Empty()}});
  EXPECT_EQ(TableText(*table),
            "\"Bob\"|Factor 9|Integer 1|\"w1\"; \"Ann\"|Factor 4|Integer 2|Empty; "
            "\"Bob\"|Factor 9|Integer 3|\"\"; \"Cid\"|Factor 8|Integer 4|Empty");
  EXPECT_TRUE(table->IsModified());

  table->ClearModified();
  TableNode(builtinTableDynamicUpdate,
            {{"Table", Str("T")}, {"Filter Name Column 1", Str("Name")}, {"Filter Value 1", Str("Zed")},
             {"Update Name Column 1", Str("Price")}, {"Update Value 1", Fac(1)}, {"Update Wave 1", Empty()}},
            {"Count"});
  Expect({{"Count", Int(0)}});
  // An update that matches no row must not mark the table, or the user would be asked to save
  // nothing.
  EXPECT_FALSE(table->IsModified());

  TableNode(builtinTableDynamicUpdate,
            {{"Table", Str("T")}, {"Match Number", Int(2)}, {"Filter Name Column 1", Str("Price")},
             {"Filter Value 1", Fac(9)}, {"Update Name Column 1", Str("Column 3")}, {"Update Value 1", Int(7)},
             {"Update Wave 1", Empty()}},
            {"Count", "Row Number"});
  // Price 9 is now in rows 1 and 3, so the second match is row 3. Only its Integer changes, from 3
  // to 7.
  Expect({{"Count", Int(1)}, {"Row Number", Int(3)}});
  EXPECT_EQ(tables::RowText(*table->GetTable().GetRow(2)), "\"Bob\"|Factor 9|Integer 7|\"\"");
  EXPECT_TRUE(table->IsModified());
}

// The row number reported is the one from before the removal: deleting row 4 gives 4 although
// three rows are left.
TEST_F(TableActionsTest, DeleteRemovesMatchesAndMarksTheTable) {
  struct Case {
    const char* what;
    Values inputs;
    int count;
    TSountoryValue rowNumber;
    std::string left;
  };
  const std::vector<Case> cases = {
      {"every match", {{"Filter Name Column 1", Str("Name")}, {"Filter Value 1", Str("Bob")}}, 2, Empty(),
       "\"Ann\"|\"Cid\""},
      {"the second match",
       {{"Filter Name Column 1", Str("Name")}, {"Filter Value 1", Str("Bob")}, {"Match Number", Int(2)}}, 1, Int(3),
       "\"Bob\"|\"Ann\"|\"Cid\""},
      {"a row number", {{"Row Number", Int(4)}}, 1, Int(4), "\"Bob\"|\"Ann\"|\"Bob\""},
      {"no match", {{"Filter Name Column 1", Str("Name")}, {"Filter Value 1", Str("Zed")}}, 0, Empty(),
       "\"Bob\"|\"Ann\"|\"Bob\"|\"Cid\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs all four rows again, a clear modified flag and a table the frame can find.
    MakeTable();
    // Index 3 is the last row, Cid. A delete that removes something puts the current row back to
    // 0, and one without a match leaves it at 3, so both outcomes can be told apart.
    table->SetCurrentRowIndex(3);
    Values inputs = c.inputs;
    inputs.push_back({"Table", Str("T")});
    TableNode(builtinTableDynamicDelete, inputs, {"Count", "Row Number"});
    Expect({{"Count", Int(c.count)}, {"Row Number", c.rowNumber}});
    std::string left;
    for (int r = 0; r < table->RowCount(); ++r) {
      left += (r == 0 ? "" : "|") + tables::CellText(table->GetTable().GetRow(r)->GetCell(0)->GetValue());
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(table->IsModified(), c.count > 0);
    EXPECT_EQ(table->GetCurrentRow(), c.count > 0 ? 0 : 3);
  }
  // The static form, on the unnamed column.
  MakeTable();
  TableNode(builtinTableStaticDelete, {{"Filter Column 3", Int(2)}}, {"Count", "Row Number"});
  Expect({{"Count", Int(1)}, {"Row Number", Int(2)}});
  EXPECT_EQ(table->RowCount(), 3);
}

}  // namespace

// Two barriers are tested: Multiply refuses a result that is not finite, so the update never
// stores it, and the save refuses such a number when it is put in a cell or default directly.
TEST_F(TableActionsTest, ANumberNoFileCouldHoldReachesNoCellAndNoTableFile) {
  // The process id keeps test runs that go on side by side out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("table_numbers_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "t.bqt").string();
  auto fileText = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Ann's price from a product of two operands.
  auto updateAnnsPrice = [this](double a, double b) {
    // "Update Price" is created without a value because the product is linked to it below. The
    // product has to follow TableNode, which replaces the factory.
    TableNode(builtinTableStaticUpdate, {{"Filter Name", Str("Ann")}, {"Update Price", Empty()}}, {"Count"});
    TSountoryNodeBuiltin* product = ActionNode("M", builtinMultiply);
    NodeIn(product, "Operand 1")->SetValue(Fac(a));
    NodeIn(product, "Operand 2")->SetValue(Fac(b));
    Feed(NodeIn(factory->FindNode("N"), "Update Price"), NodeOut(product, "Expression"));
  };

  // 1e200 * 1e200 would be 1e400, above the largest double of about 1.8e308. The later 1e150 *
  // 1e150 = 1e300 still fits.
  updateAnnsPrice(1e200, 1e200);
  EXPECT_FALSE(Run());
  // The error comes from the product's node "M", not from "N", so the shared prefix does not
  // apply.
  EXPECT_EQ(error, "At Node \"M\" of Factory \"F\":\r\nThe result of \"Multiply\" is too large or undefined.");
  EXPECT_EQ(TableText(*table), all);
  EXPECT_FALSE(table->IsModified());

  // A product that a number can hold goes in, is saved and reads back.
  updateAnnsPrice(1e150, 1e150);
  Expect({{"Count", Int(1)}});
  EXPECT_EQ(tables::RowText(*table->GetTable().GetRow(1)), "\"Ann\"|Factor 1E+300|Integer 2|Empty");
  ASSERT_TRUE(table->SaveToFile(file));
  // The bytes of the good save; both refused saves below have to leave the file equal to them.
  const std::string saved = fileText();
  {
    TUnitTable back("Back", file);
    std::string readError;
    ASSERT_TRUE(back.LoadFromFile(readError)) << readError;
    EXPECT_EQ(tables::RowText(*back.GetTable().GetRow(1)), tables::RowText(*table->GetTable().GetRow(1)));
  }

  // A number that reaches the writer anyway stops the save; the file stays as it was.
  sink.clear();
  // Set on the cell directly, past the actions, because Multiply would have stopped it. The
  // message counts from 1, so index 2 is reported as Row 3.
  table->GetTable().GetRow(2)->GetCell(1)->SetValue(Fac(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(table->SaveToFile(file));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot save Table: The Cell in Row 3 of Column \"Price\" holds a number that is infinite or not a number.");
  EXPECT_EQ(fileText(), saved);
  // The infinite price is still in row 3, yet the one message names the default value: defaults
  // are checked before cells, and the save stops at the first bad number.
  table->GetTable().GetColumn(2)->SetDefaultValue(Fac(std::numeric_limits<double>::quiet_NaN()));
  sink.clear();
  EXPECT_FALSE(table->SaveToFile(file));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Cannot save Table: The Default Value of Column \"Column 3\" holds a number "
                                     "that is infinite or not a number.");
  EXPECT_EQ(fileText(), saved);
  std::filesystem::remove_all(folder);
}
