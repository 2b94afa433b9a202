// The table model: columns with their display names, name rules and foreign
// keys, cells with their sounds, rows, and the row filter of the table
// actions.
#include <gtest/gtest.h>

#include <random>

#include "factory/sntTableRowFilter.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"

using namespace tables;

namespace {

// Returns the quoted condition of each assertion box, in the order the boxes came; boxes with
// another caption are skipped. The text between the first and the second quotation mark is taken,
// so a text holding "curRow" gives curRow. A text without any quotation mark comes back whole,
// because both searches then end at npos and the arithmetic wraps round.
std::vector<std::string> Assertions(const RecordingSink& sink) {
  std::vector<std::string> conditions;
  for (const RecordedMessage& m : sink.messages()) {
    if (m.caption != "Assertion failed") continue;
    const std::size_t end = m.text.find('"', m.text.find('"') + 1);
    conditions.push_back(m.text.substr(m.text.find('"') + 1, end - m.text.find('"') - 1));
  }
  return conditions;
}

}  // namespace

// Two countings meet here: GetColumn takes a position from 0, while CurrentColumnIndex and the
// shown names count from 1. The single column is therefore GetColumn(0), index 1 and "Column 1" at
// once.
TEST(TableModel, ANewTableHasOneUnnamedCurrentColumnShownByItsPosition) {
  TTable table;
  EXPECT_EQ(table.ColumnCount(), 1);
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.CurrentColumnIndex(), 1);
  EXPECT_EQ(table.GetColumn(0)->GetDisplayName(0), "Column 1");
  EXPECT_EQ(table.FindColumn("Column 1"), table.GetColumn(0));
  EXPECT_EQ(table.GetColumn(0)->GetWidth().GetValue(), 75);
  EXPECT_EQ(table.GetColumn(0)->GetWidth().GetDomain(), VDPositiveNotZero);
  EXPECT_TRUE(table.GetColumn(0)->GetDefaultValue().IsEmpty());
  EXPECT_TRUE(table.GetColumn(0)->Visible);

  // Unnamed columns are found under their place, named ones under their name.
  table.InsertColumnAfter()->SetName("Pitch");
  // Each insertion goes behind the current column and becomes current itself, so a row of such
  // calls builds the table from left to right.
  table.InsertColumnAfter();
  EXPECT_EQ(table.ColumnDisplayNames(), (std::vector<std::string>{"Column 1", "Pitch", "Column 3"}));
  // The position comes back counted from 0, and as -1 when nothing is found. "Column 2" is not
  // found although a second column exists, because that column has a name and no longer answers to
  // its place.
  int position = -1;
  EXPECT_EQ(table.FindColumnIndexed("Column 3", position), table.GetColumn(2));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(table.FindColumnIndexed("Column 2", position), nullptr);
  EXPECT_EQ(position, -1);
  table.GetColumn(1)->Visible = false;
  EXPECT_EQ(table.VisibleColumnCount(), 2);
  // The argument counts visible columns only, and the position returned counts all of them. With
  // column 1 hidden, the visible ones are 0 and 2, so visible number 1 is column 2.
  EXPECT_EQ(table.VisibleColumnAt(1, position), table.GetColumn(2));
  EXPECT_EQ(position, 2);
}

// CheckColumnName answers true exactly when it leaves the message empty. Both rules compare upper
// and lower case as different: "column" and "pitch" pass where "Column" and "Pitch" are refused.
// An empty name passes even while another column is unnamed too.
TEST(TableModel, ColumnNamesAreRefusedWhenTheyLookLikeAPlaceOrAreTaken) {
  TTable table;
  table.GetColumn(0)->SetName("Pitch");
  table.InsertColumnAfter();  // unnamed, current
  table.InsertColumnAfter();  // a second unnamed one, current
  struct Case {
    std::string name;
    std::string message;  // empty: accepted
  };
  const Case cases[] = {
      {"", ""},
      {"Columns", "Name cannot start with \"Column\"."},
      {"Column", "Name cannot start with \"Column\"."},
      {"Column 2", "Name cannot start with \"Column\"."},
      {"column", ""},
      {"Pitch", "Name \"Pitch\" already exists."},
      {"pitch", ""},
      {"Volume", ""},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that no message of an earlier refusal can be mistaken for
    // this one.
    std::string message;
    EXPECT_EQ(table.CheckColumnName(c.name, message), c.message.empty()) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  // The current column may keep its own name.
  table.RenameCurrentColumn("Volume");
  // "Volume" is now in the table, but on the current column, which the search for a taken name
  // leaves out. Without that exception a rename dialog could not be confirmed with the name
  // unchanged.
  std::string message;
  EXPECT_TRUE(table.CheckColumnName("Volume", message));
}

// Follows the current column through insertions, moves and removals. Moving a column carries the
// current mark with it, and removing one hands the mark to a neighbour, so the steps build on each
// other and their order matters.
TEST(TableModel, TheCurrentColumnMovesAndFallsToANeighbour) {
  TTable table;
  table.GetColumn(0)->SetName("A");
  table.InsertColumnAfter()->SetName("B");
  table.InsertColumnAfter()->SetName("C");
  table.CurrentToFirst();
  // The current column is A, so Z lands in front of it and becomes current at the first place.
  table.InsertColumnBefore()->SetName("Z");
  EXPECT_EQ(table.ColumnDisplayNames(), (std::vector<std::string>{"Z", "A", "B", "C"}));
  EXPECT_EQ(table.CurrentColumnIndex(), 1);
  // The setter counts from 0, unlike CurrentColumnIndex. Four columns allow 0 to 3, so 4 is
  // refused and the current column stays as it was.
  EXPECT_FALSE(table.SetCurrentColumnIndex(4));
  EXPECT_EQ(table.CurrentColumnIndex(), 1);
  table.CurrentToNext();
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "A");
  // A changes places with B and stays the current column. At the last place there is nothing to
  // change with, and the move answers false.
  EXPECT_TRUE(table.MoveCurrentColumnRight());
  EXPECT_EQ(table.ColumnDisplayNames(), (std::vector<std::string>{"Z", "B", "A", "C"}));
  table.CurrentToLast();
  EXPECT_FALSE(table.MoveCurrentColumnRight());
  // The next column becomes current, or the previous one at the end.
  table.SetCurrentColumnIndex(1);
  // Position 1 counted from 0 is B in Z, B, A, C. After its removal A has moved up to that
  // position and becomes current.
  EXPECT_EQ(table.UnlinkCurrentColumn()->GetName(), "B");
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "A");
  // C is the last column, so its removal leaves no next one and the mark goes back to A.
  table.CurrentToLast();
  EXPECT_EQ(table.UnlinkCurrentColumn()->GetName(), "C");
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "A");
  table.CurrentToPrevious();
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "Z");
}

// Clear removes the columns and with them the cells of every row, yet the two rows remain as empty
// rows.
TEST(TableModel, ClearKeepsTheRowsWithoutCellsAndLeavesNoCurrentColumn) {
  RecordingSink sink;
  TUnitTable document("T", "");
  Fill(document, {"A", "B"}, {{Fac(1), Fac(2)}, {Fac(3), Fac(4)}});
  TTable& table = document.GetTable();
  table.Clear();
  EXPECT_EQ(table.ColumnCount(), 0);
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.GetRow(1)->CellCount(), 0);
  EXPECT_EQ(table.GetCurrentColumn(), nullptr);
  EXPECT_EQ(table.CurrentColumnIndex(), 0);
  // An insertion needs a current column to stand beside. After Clear there is none, so the answer
  // is null, and the whole test leaves a single assertion box.
  EXPECT_EQ(table.InsertColumnBefore(), nullptr);
  EXPECT_EQ(Assertions(sink), std::vector<std::string>{"CurrTableColumn"});
}

// A foreign key names a table and a column; the referring column then shows the type, domain and
// mandatory flag of the column at the end of the chain. Its own settings are kept beneath and show
// again when the chain leads back to itself.
TEST(TableModel, ForeignKeysTakeTheTypeOfTheColumnTheyFinallyReferTo) {
  FakeFactoryMainWindow frame;
  TUnitTable a("A", ""), b("B", ""), c("C", "");
  // The table names in the keys are looked up in the main window's list, so all three tables must
  // be in it before a key is resolved.
  frame.tables = {&a, &b, &c};
  TTableColumn& ax = *a.GetTable().GetColumn(0);
  ax.SetName("x");
  TTableColumn& by = *b.GetTable().GetColumn(0);
  by.SetName("y");
  // This column stays unnamed on purpose, so that the key has to reach it by the name of its
  // place.
  TTableColumn& cz = *c.GetTable().GetColumn(0);
  cz.SetValueDomType(GHDInteger);
  cz.SetValueDomain(VDPositive);
  cz.SetMandatory(true);

  // A.x -> B.y -> C's unnamed first column ("Column 1").
  ax.SetForeignKey(true, "B", "y");
  by.SetForeignKey(true, "C", "Column 1");
  EXPECT_EQ(ax.ResolveReferencedColumn(), &cz);
  EXPECT_EQ(ax.GetValueDomType(), GHDInteger);
  EXPECT_EQ(ax.GetValueDomain(), VDPositive);
  EXPECT_TRUE(ax.GetMandatory());
  // The column's own type is not overwritten by the one it shows through the key.
  EXPECT_EQ(ax.GetOwnValueDomType(), GHDFactor);

  // A.x -> B.y -> A.x: the walk ends where it returns.
  by.SetForeignKey(true, "A", "x");
  EXPECT_EQ(ax.ResolveReferencedColumn(), &ax);
  EXPECT_EQ(by.ResolveReferencedColumn(), &by);
  // The chain returns to A.x, so its own type Factor is shown again instead of the Integer of C.
  EXPECT_EQ(ax.GetValueDomType(), GHDFactor);

  // A broken chain ends at its last column; a column without the flag is its own.
  by.SetForeignKey(true, "Gone", "x");
  EXPECT_EQ(ax.ResolveReferencedColumn(), &by);
  by.SetForeignKey(true, "C", "nothing");
  EXPECT_EQ(ax.ResolveReferencedColumn(), &by);
  by.SetForeignKey(false, "C", "Column 1");
  EXPECT_EQ(ax.ResolveReferencedColumn(), &by);
  TUnitTable* table = nullptr;
  TTableColumn* column = nullptr;
  int position = 0;
  // GetReference takes one step only: it gives B and the position of y counted from 0, whatever
  // B.y itself refers to.
  EXPECT_TRUE(ax.GetReference(table, column, position));
  EXPECT_EQ(table, &b);
  EXPECT_EQ(position, 0);
}

TEST(TableModel, ACellDropsItsSoundForAValueAndRecordsTheSoundItIsGiven) {
  // Declared before the row, so that it is destroyed after the row and the cells in it.
  ScopedWaveMemory pool;
  TTableRow row;
  row.InsertCell(TSountoryValue("Take 1", GHDWave), 0);
  TTableCell& cell = *row.GetCell(0);
  // A Wave cell without a sound still has a format, with 1 in each of its three parts.
  EXPECT_EQ(cell.GetSoundFormat(), TWaveFileProps(1, 1, 1));

  auto* handle = new TSountorySound(new StereoSound(NewWave(300), NewWave(300), 22050, 1));
  // The test follows this one sound by counting its holders: the handle in the cell and the keeper
  // make 2, the keeper alone makes 1.
  Sound* sound = handle->GetContentSound();
  auto* keeper = new TSountorySound(*handle);  // tells whether the sound is still needed
  // The row takes over the handle, so the test deletes only the keeper. The cell reads length and
  // format from the sound: two waves of 300 samples at 22050.
  row.SetCellSound(0, handle);
  EXPECT_EQ(cell.GetSound(), handle);
  EXPECT_EQ(cell.GetSoundLength(), 300);
  EXPECT_EQ(cell.GetSoundFormat(), TWaveFileProps(2, 22050, 1));
  EXPECT_EQ(cell.GetValue().GetValueKind(), GHDWave);
  EXPECT_EQ(cell.GetValue().GetText(), "Take 1");
  EXPECT_EQ(MainSoundContainer->CountNeeded(sound), 2);

  // No sound: the handle goes, the value stays a Wave of that name.
  cell.SetValue(Fac(2));
  // The cell gives up its handle, and its value turns from the Factor just set back into a Wave.
  cell.AttachSound(nullptr);
  EXPECT_EQ(cell.GetSound(), nullptr);
  EXPECT_EQ(cell.GetValue().GetValueKind(), GHDWave);
  EXPECT_EQ(MainSoundContainer->CountNeeded(sound), 1);

  // A value drops the sound.
  row.SetCellSound(0, new TSountorySound(*keeper));
  EXPECT_EQ(MainSoundContainer->CountNeeded(sound), 2);
  // Storing a plain value releases the second handle as well, so the count falls from 2 to 1.
  row.SetCellValue(0, Str("plain"));
  EXPECT_EQ(row.GetCellSound(0), nullptr);
  EXPECT_EQ(MainSoundContainer->CountNeeded(sound), 1);
  EXPECT_EQ(row.GetCellValue(0).GetValueKind(), GHDString);
  delete keeper;
}

// The arguments are the column, the row to leave out and the value. Row -1 leaves out no row,
// which suits a value that is not in the table yet.
TEST(TableModel, AValueIsUsedElsewhereOnlyWhenAnotherRowHoldsItNonEmpty) {
  TUnitTable document("T", "");
  Fill(document, {"Key"}, {{Int(1)}, {Int(2)}, {Empty()}, {Int(2)}});
  const TTable& table = document.GetTable();
  // The value 1 stands only in row 0, the row left out. The value 2 in the next check stands in
  // rows 1 and 3, so leaving out row 1 still finds it.
  EXPECT_FALSE(table.ValueUsedElsewhere(0, 0, Int(1)));
  EXPECT_TRUE(table.ValueUsedElsewhere(0, 1, Int(2)));
  EXPECT_FALSE(table.ValueUsedElsewhere(0, 0, Fac(2)));  // another kind
  // Row 2 does hold an empty cell, but empty values are not counted as used.
  EXPECT_FALSE(table.ValueUsedElsewhere(0, -1, Empty()));
  EXPECT_TRUE(table.ValueUsedElsewhere(0, -1, Int(1)));
}

TEST(TableModel, RowsAndCellsOutsideTheListShowTheAssertionBoxAndChangeNothing) {
  RecordingSink sink;
  TUnitTable document("T", "");
  Fill(document, {"A", "B"}, {{Fac(1), Fac(2)}, {Fac(3), Fac(4)}});
  TTable& table = document.GetTable();
  table.MoveRowDown(0);
  EXPECT_EQ(TableText(document), "Factor 3|Factor 4; Factor 1|Factor 2");
  // The first move was valid and exchanged the two rows; this one starts at the last row, which
  // has no next one. From here on each refused call adds one box, and their order is checked
  // below.
  table.MoveRowDown(1);
  table.DeleteRowAt(2);
  table.GetRow(0)->MoveCellRight(1);
  // This move is valid and turns Factor 3, Factor 4 into Factor 4, Factor 3; the one before it
  // started at the last cell and was refused.
  table.GetRow(0)->MoveCellRight(0);
  EXPECT_EQ(table.GetRow(0)->GetCell(2), nullptr);
  // Position 5 is beyond the two rows. The box appears, but the row is still added at the end,
  // which makes three.
  table.InsertRowAt(new TTableRow(), 5);  // appended
  EXPECT_EQ(Assertions(sink),
            (std::vector<std::string>{"nextTableRow", "curRow", "nextTableCell", "tableCell", "curRow"}));
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(RowText(*table.GetRow(0)), "Factor 4|Factor 3");
}

// ---- Row filter -------------------------------------------------------------

namespace {

// The filter over a table of one column "V" holding the numbers.
struct FilterRun {
  std::vector<int> next;  // row numbers Next answers until none
  int deleted = 0;        // DeleteMatches after a fresh Start
  std::string left;       // the numbers of the rows that stay
};

// Runs the same filter twice over one table: first to list the row numbers, then to delete. The
// listing changes nothing, so both passes see the same rows.
FilterRun RunFilter(const std::vector<int>& numbers, std::vector<TSountoryValue> values, TSountoryValue rowNumber,
                    TSountoryValue occurrence, std::vector<std::string> columns = {"V"}) {
  TUnitTable document("T", "");
  std::vector<std::vector<TSountoryValue>> rows;
  for (int n : numbers) rows.push_back({Int(n)});
  Fill(document, {"V"}, rows);
  // The number of conditions follows the values, not the columns. With no values the default
  // column "V" is left without effect and the filter accepts any row content.
  const int count = static_cast<int>(values.size());
  TTableRowFilter filter(columns, values, count, rowNumber, occurrence);
  FilterRun run;
  filter.Start(&document.GetTable());
  int number = 0;
  while (filter.Next(number) != nullptr) run.next.push_back(number);
  // The listing has run to the end, so a new Start is needed to give DeleteMatches a match to
  // begin with.
  filter.Start(&document.GetTable());
  run.deleted = filter.DeleteMatches();
  for (int r = 0; r < document.RowCount(); ++r)
    run.left += (r == 0 ? "" : ",") + SountoryDoubleText(document.GetTable().GetRow(r)->GetCellValue(0).Number());
  return run;
}

}  // namespace

TEST(TableRowFilter, RowNumberOccurrenceAndConditionsSelectTheRows) {
  struct Case {
    const char* what;
    std::vector<TSountoryValue> values;
    TSountoryValue rowNumber;
    TSountoryValue occurrence;
    std::vector<int> next;
    int deleted;
    std::string left;
  };
  // The sevens stand in rows 1, 3 and 5. An occurrence picks one match by its number, counted from
  // 1, so 2 gives row 3 while 0 and 4 give nothing. With a row number at most one row can match,
  // and a second occurrence is never reached.
  const std::vector<int> numbers{7, 5, 7, 9, 7};
  const Case cases[] = {
      {"every row", {}, Empty(), Empty(), {1, 2, 3, 4, 5}, 5, ""},
      {"row 3 alone", {}, Int(3), Empty(), {3}, 1, "7,5,9,7"},
      {"row 9 of 5", {}, Int(9), Empty(), {}, 0, "7,5,7,9,7"},
      {"the sevens", {Int(7)}, Empty(), Empty(), {1, 3, 5}, 3, "5,9"},
      {"the second seven", {Int(7)}, Empty(), Int(2), {3}, 1, "7,5,9,7"},
      {"a fourth seven", {Int(7)}, Empty(), Int(4), {}, 0, "7,5,7,9,7"},
      {"occurrence 0", {Int(7)}, Empty(), Int(0), {}, 0, "7,5,7,9,7"},
      {"row 3 if seven", {Int(7)}, Int(3), Empty(), {3}, 1, "7,5,9,7"},
      {"row 2 if seven", {Int(7)}, Int(2), Empty(), {}, 0, "7,5,7,9,7"},
      {"row 3, first match", {}, Int(3), Int(1), {3}, 1, "7,5,9,7"},
      {"row 3, second match", {}, Int(3), Int(2), {}, 0, "7,5,7,9,7"},
      {"another kind never equals", {Fac(7)}, Empty(), Empty(), {}, 0, "7,5,7,9,7"},
  };
  for (const Case& c : cases) {
    const FilterRun run = RunFilter(numbers, c.values, c.rowNumber, c.occurrence);
    EXPECT_EQ(run.next, c.next) << c.what;
    EXPECT_EQ(run.deleted, c.deleted) << c.what;
    EXPECT_EQ(run.left, c.left) << c.what;
  }
}

TEST(TableRowFilter, AConditionOnAMissingColumnMatchesNoRow) {
  RecordingSink sink;
  // The table has only "V". RunFilter starts the filter twice, which accounts for the two boxes
  // expected below.
  const FilterRun run = RunFilter({7, 7}, {Int(7)}, Empty(), Empty(), {"W"});
  EXPECT_TRUE(run.next.empty());
  EXPECT_EQ(run.deleted, 0);
  EXPECT_EQ(run.left, "7,7");
  // Once per start, not once per row.
  EXPECT_EQ(Assertions(sink), (std::vector<std::string>{"found", "found"}));
}

namespace {

// The filter as its description reads, step by step, over numbers: a match
// deleted, the search starts again from the first row.
struct LiteralFilter {
  std::vector<int> rows;
  int value;  // -1: no condition
  int rowNumber;  // 0: any row
  int occurrence;  // -1: every match
  // Position of the match in rows, counted from 0; -1 when there is none.
  int current = -1;
  // Number of the row looked at last, counted from 1.
  int currentNumber = 0;
  // Matches counted so far towards the occurrence; only Start sets it back.
  int matchCount = 0;

  bool Matches(int index, int number) const {
    return (rowNumber == 0 || rowNumber == number) && (value < 0 || rows[static_cast<std::size_t>(index)] == value);
  }
  // Moves to the next match behind the current one, or searches from the first row when there is
  // none. Callers that want to go on must therefore hold a match.
  void Advance() {
    int from = current < 0 ? 0 : current + 1;
    current = -1;
    for (int i = from; i < static_cast<int>(rows.size()); ++i) {
      ++currentNumber;
      if (!Matches(i, currentNumber)) continue;
      if (occurrence < 0) {
        current = i;
        return;
      }
      // The count goes on past the wanted occurrence, so equality is met at most once after a
      // Start, and never for occurrence 0.
      if (++matchCount == occurrence) {
        current = i;
        return;
      }
    }
  }
  void Start() {
    current = -1;
    currentNumber = 0;
    matchCount = 0;
    Advance();
  }
  // The match is found one step ahead: Next answers the number of the waiting match and then looks
  // for the following one. 0 means no match.
  int Next() {
    const int number = current < 0 ? 0 : currentNumber;
    if (current >= 0) Advance();
    return number;
  }
  int DeleteMatches() {
    // A row number deletes one row and stops. With 7, 7, 7 and row 2, a new search would find the
    // next row moved up to number 2 and delete that too.
    if (rowNumber != 0) {
      if (current < 0) return 0;
      rows.erase(rows.begin() + current);
      return 1;
    }
    int count = 0;
    while (current >= 0) {
      rows.erase(rows.begin() + current);
      ++count;
      current = -1;
      // Row numbers start again with the search, but matchCount is kept. For occurrence 2 in 7, 7,
      // 7 the first deletion leaves the count at 2; the new search counts 3 and 4, so only one row
      // goes.
      currentNumber = 0;
      Advance();
    }
    return count;
  }
};

}  // namespace

// Compares the filter with the literal model over random tables, in the listing, the number
// deleted and the rows left.
TEST(TableRowFilter, DeletesTheSameRowsAsStartingOverAfterEveryDeletion) {
  // A fixed seed repeats the same rounds on each run with the same library, so the round number in
  // a failure message leads back to its case.
  std::mt19937 random(2024);
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 400; ++round) {
    LiteralFilter literal;
    for (int n = draw(0, 9); n > 0; --n) literal.rows.push_back(draw(0, 2));
    literal.value = draw(-1, 2);
    // Tables have at most 9 rows, so a row number of up to 10 also covers rows that do not exist.
    literal.rowNumber = draw(0, 1) == 0 ? 0 : draw(1, 10);
    literal.occurrence = draw(0, 1) == 0 ? -1 : draw(0, 4);
    // Steps taken first change where deleting begins. In 7, 7 without an occurrence, one Next
    // leaves the second row waiting; it is deleted, and the search from the top then deletes the
    // first as well.
    const int steps = draw(0, 3);  // Next calls before deleting

    TUnitTable document("T", "");
    std::vector<std::vector<TSountoryValue>> rows;
    for (int n : literal.rows) rows.push_back({Int(n)});
    Fill(document, {"V"}, rows);
    std::vector<std::string> columns;
    std::vector<TSountoryValue> values;
    if (literal.value >= 0) {
      columns.push_back("V");
      values.push_back(Int(literal.value));
    }
    TTableRowFilter filter(columns, values, static_cast<int>(values.size()),
                           literal.rowNumber == 0 ? Empty() : Int(literal.rowNumber),
                           literal.occurrence < 0 ? Empty() : Int(literal.occurrence));
    filter.Start(&document.GetTable());
    literal.Start();
    for (int s = 0; s < steps; ++s) {
      int number = 0;
      const bool found = filter.Next(number) != nullptr;
      // A null row counts as 0, the model's answer for no match, whatever is left in number.
      ASSERT_EQ(found ? number : 0, literal.Next()) << "round " << round;
    }
    ASSERT_EQ(filter.DeleteMatches(), literal.DeleteMatches()) << "round " << round;
    ASSERT_EQ(document.RowCount(), static_cast<int>(literal.rows.size())) << "round " << round;
    for (int r = 0; r < document.RowCount(); ++r)
      ASSERT_EQ(document.GetTable().GetRow(r)->GetCellValue(0).Number(), literal.rows[static_cast<std::size_t>(r)])
          << "round " << round;
  }
}
