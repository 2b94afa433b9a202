// The Content page's cells: the controls each kind of column gets and where
// they lie, the column scroll, the has-value box, the play and Browse buttons,
// the lists of other kinds and of foreign keys, and the row commands with
// their Count and Cursor fields.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/ui/DSntRunSelectFiles.h"
#include "factory/ui/TableBottomRow.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "foundation/Values/ValueCombos.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "platform/questionbox.h"
#include "sound/SoundContainer.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/factory/table_fixture.h"
#include "tests/factory/ui/table_window_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/leave_field.h"
#include "tests/support/recording_sound_player.h"
#include "tests/support/screenshots.h"
#include "tests/support/text_room.h"
#include "tests/support/wave_memory.h"
#include "wave/unitwave.h"
#include "widgets/RefusedText.h"

namespace {

using tables::AddColumn;

class TableContentTest : public TableWindowTest {
 public:
  TableContentTest() {
    table.GetTable().Clear();
    keys.GetTable().Clear();
    main.tables = {&table, &keys};
  }
  ~TableContentTest() override { view.reset(); }

  TTableColumn* Column(TUnitTable& t, const std::string& name, int kind, int width, bool mandatory = false) {
    TTableColumn* column = AddColumn(t, name, kind);
    column->SetWidth(unitValue(GHDInteger, width, EHNone, VDPositiveNotZero));
    column->SetMandatory(mandatory);
    return column;
  }
  void Rows(TUnitTable& t, int count) {
    while (t.RowCount() < count) t.InsertRowAt(t.RowCount());
  }
  void Show(int width = 620, int height = 492) {
    view = std::make_unique<TTableView>();
    view->OpenTables = [this] { return std::vector<TUnitTable*>{&table, &keys}; };
    view->resize(width, height);
    view->SetDocument(&table);
    view->ShowPage(1);
    view->ReloadRows();
  }
  TTableContent& Content() { return *view->Content(); }
  TValueFieldControls Cell(int row, int visibleColumn) { return Content().Cell(row, visibleColumn); }
  TSountoryValue Stored(int row, int position) { return table.GetTable().GetRow(row)->GetCellValue(position); }

  FakeFactoryMainWindow main;
  TUnitTable table{"Notes", ""};
  TUnitTable keys{"Keys", ""};
  std::unique_ptr<TTableView> view;
};

QRect Rect(const QWidget* w) { return w != nullptr ? w->geometry() : QRect(); }

}  // namespace

TEST_F(TableContentTest, EachKindOfColumnGetsItsPartsWhereTheyBelong) {
  ScopedWaveMemory pool;
  Column(keys, "Id", GHDInteger, 50)->UniqueKey = true;
  Rows(keys, 2);
  keys.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
  keys.GetTable().GetRow(1)->SetCellValue(0, TSountoryValue(2, GHDInteger));

  Column(table, "Mandatory", GHDInteger, 50, true);
  Column(table, "Any", GHDAllValue, 50);
  Column(table, "Plain", GHDNoUnit, 50);
  Column(table, "Sound", GHDWave, 110);
  Column(table, "Path", GHDFile, 110);
  Column(table, "Ref", GHDInteger, 50)->SetForeignKey(true, "Keys", "Id");
  Column(table, "Broken", GHDInteger, 230)->SetForeignKey(true, "Gone", "Id");
  Rows(table, 3);
  TTableRow* row = table.GetTable().GetRow(0);
  row->SetCellValue(0, TSountoryValue(4, GHDInteger));
  row->SetCellValue(1, TSountoryValue(0.5, GHDFactor));
  row->SetCellValue(2, TSountoryValue(3, GHDInteger));
  row->SetCellValue(3, TSountoryValue("Result", GHDWave));
  Wave* wave = NewWave(100);
  for (int i = 0; i < 100; ++i) wave->data[i] = 0;
  row->GetCell(3)->AttachSound(new TSountorySound(new MonoSound(wave, 8000, 2)));
  row->SetCellValue(4, TSountoryValue("/tmp/x.wav", GHDFile));
  row->SetCellValue(5, TSountoryValue(2, GHDInteger));
  row->SetCellValue(6, TSountoryValue(2, GHDInteger));
  Show(1400);

  // Per column: has-value box 18 x 17 from the start (none when mandatory),
  // the editor from start + 20 (start when mandatory) for the width, to 3
  // more where no button follows; a play button 21 wide, a Browse button 57
  // wide, both 21 high, 3 after the width; the kind list 3 after that for 0,
  // 65 or 130; the next column 3 further.
  struct Case {
    const char* column;
    QRect box, editor, button, kinds;
  };
  const Case cases[] = {
      {"Mandatory", {}, {60, 35, 53, 20}, {}, {}},
      {"Any", {116, 35, 18, 17}, {136, 35, 110, 20}, {}, {249, 35, 130, 20}},
      {"Plain", {382, 35, 18, 17}, {402, 35, 53, 20}, {}, {455, 35, 65, 20}},
      {"Sound", {523, 35, 18, 17}, {543, 35, 110, 20}, {656, 35, 21, 21}, {}},
      {"Path", {683, 35, 18, 17}, {703, 35, 110, 20}, {816, 35, 57, 21}, {}},
      {"Ref", {879, 35, 18, 17}, {899, 35, 53, 20}, {}, {952, 35, 1, 20}},
      {"Broken", {955, 35, 18, 17}, {975, 35, 233, 20}, {}, {1208, 35, 1, 20}},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.column);
    const TValueFieldControls cell = Cell(0, i);
    ASSERT_NE(Content().ColumnHeader(i), nullptr) << Content().FirstShownColumn() << ".." << Content().LastShownColumn()
                                                  << " in " << Content().RowsBox()->width();
    EXPECT_EQ(Content().ColumnHeader(i)->text(), c.column);
    EXPECT_EQ(Content().ColumnHeader(i)->x(), i == 0 ? 60 : c.box.x());
    EXPECT_EQ(Rect(cell.HasValue), c.box);
    EXPECT_EQ(Rect(cell.Editor), c.editor);
    EXPECT_EQ(Rect(cell.Button), c.button);
    EXPECT_EQ(Rect(cell.KindList), c.kinds);
  }
  // The row's number and its Selected box; the header above the boxes.
  EXPECT_EQ(Content().RowNumber(0)->geometry(), QRect(6, 35, 17, 17));
  EXPECT_EQ(Content().RowNumber(2)->text(), "3");
  EXPECT_EQ(Content().RowSelectedBox(1)->geometry(), QRect(35, 55, 50, 17));

  // What the cells show: the kind beside a value of a group, the sound a run
  // stored, the referenced column's values, and the red item of a missing table.
  EXPECT_EQ(qobject_cast<QComboBox*>(Cell(0, 1).KindList)->currentText(), "Factor");
  EXPECT_EQ(qobject_cast<QComboBox*>(Cell(0, 2).KindList)->currentText(), "Integer");
  auto* sound = qobject_cast<QComboBox*>(Cell(0, 3).Editor);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->currentText(), "(Assigned Wave)");
  EXPECT_TRUE(Cell(0, 3).HasValue->isChecked());
  EXPECT_TRUE(Cell(0, 3).Button->isEnabled());
  EXPECT_EQ(qobject_cast<QPushButton*>(Cell(0, 4).Button)->text(), "Browse...");
  auto* ref = qobject_cast<QComboBox*>(Cell(0, 5).Editor);
  ASSERT_EQ(ref->count(), 2);
  EXPECT_EQ(ref->currentText(), "2");
  auto* broken = qobject_cast<QComboBox*>(Cell(0, 6).Editor);
  ASSERT_EQ(broken->count(), 1);
  EXPECT_EQ(broken->itemText(0), "Referenced table \"Gone\" does not exists.");
  EXPECT_EQ(qobject_cast<QComboBox*>(Cell(0, 6).KindList)->itemText(0), "Referenced table \"Gone\" does not exists.");
  // Empty cells of the other rows show only their unticked box.
  EXPECT_EQ(Cell(1, 1).Editor, nullptr);
  EXPECT_FALSE(Cell(1, 1).HasValue->isChecked());
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  QDir().mkpath("screenshots");
  view->grab().save("screenshots/table_content.png");

  // The play button plays the stored sound through the program's player;
  // leaving the cell as it is keeps the sound.
  RecordingSoundPlayer player;
  sound = qobject_cast<QComboBox*>(Cell(0, 3).Editor);
  static_cast<QToolButton*>(Cell(0, 3).Button)->click();
  EXPECT_EQ(player.played, std::vector<int>{100});
  LeaveField(sound->lineEdit());
  EXPECT_NE(row->GetCellSound(3), nullptr);
  view.reset();
  table.GetTable().Clear();
}

TEST_F(TableContentTest, CellsAndHeadersShowTheirTextsWholeAtTheWidthsOfTheirKinds) {
  // Columns at the least widths their kinds are given, values that fill them.
  Column(table, "Flag", GHDBoolean, 60);
  Column(table, "Flag Mandatory", GHDBoolean, 60, true);
  Column(table, "Count", GHDInteger, 90);
  Column(table, "Channels", GHDWaveMonoStereo, 60);
  Column(table, "Level", GHDFactor, 110);
  Rows(table, 2);
  table.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDBoolean));
  table.GetTable().GetRow(0)->SetCellValue(1, TSountoryValue(0, GHDBoolean));
  table.GetTable().GetRow(0)->SetCellValue(2, TSountoryValue(12345, GHDInteger));
  table.GetTable().GetRow(0)->SetCellValue(4, TSountoryValue(0.25, GHDFactor));
  Show(900);
  const std::vector<text_room::TCut> cuts = TextsWiderThanTheirRoom(Content().RowsBox());
  EXPECT_TRUE(cuts.empty()) << Describe(cuts);
  auto* flag = qobject_cast<QCheckBox*>(Cell(0, 0).Editor);
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->text(), "Flag Set");
  QDir().mkpath("screenshots");
  view->grab().save("screenshots/table_content_widths.png");
  view.reset();
  table.GetTable().Clear();
}

TEST_F(TableContentTest, AWaveCellPlaysTheOpenWaveItNames) {
  ScopedWaveMemory pool;
  Column(table, "Sound", GHDWave, 80);
  Rows(table, 2);
  table.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue("Beep", GHDWave));
  table.GetTable().GetRow(1)->SetCellValue(0, TSountoryValue("Nowhere", GHDWave));
  Wave* wave = NewWave(40);
  for (int i = 0; i < 40; ++i) wave->data[i] = 0;
  auto beep = std::make_unique<TUnitWave>(new MonoSound(wave, 8000, 2), "Beep", "");
  main.waves = {beep.get()};
  Show();
  RecordingSoundPlayer player;
  ASSERT_TRUE(Cell(0, 0).Button && Cell(1, 0).Button);
  EXPECT_TRUE(Cell(0, 0).Button->isEnabled());
  EXPECT_FALSE(Cell(1, 0).Button->isEnabled());
  Cell(0, 0).Button->click();
  EXPECT_EQ(player.played, std::vector<int>{40});
  view.reset();
}

TEST_F(TableContentTest, HorizontalScrollsShowTheColumnsThatFitFromTheFirstShownOne) {
  // Twelve visible columns and, among them, hidden wide ones that must not
  // count; every visible column takes 20 + width + 3 + 3 pixels (26 less
  // when mandatory).
  const int widths[] = {75, 400, 60, 120, 75, 400, 200, 50, 75, 90, 75, 75, 30, 75};
  const bool hidden[] = {false, true, false, false, false, true, false, false, false, false, false, false, false, false};
  std::vector<int> spans;
  for (int i = 0; i < static_cast<int>(std::size(widths)); ++i) {
    TTableColumn* column = Column(table, "c" + std::to_string(i), GHDInteger, widths[i], i % 3 == 0);
    column->Visible = !hidden[i];
    if (!hidden[i]) spans.push_back(widths[i] + (i % 3 == 0 ? 6 : 26));
  }
  Rows(table, 30);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < static_cast<int>(std::size(widths)); ++c)
      table.GetTable().GetRow(r)->SetCellValue(c, TSountoryValue(r * 100 + c, GHDInteger));
  Show();
  const int shownRows = Content().ShownRowCount();
  ASSERT_LT(shownRows, 30);
  EXPECT_TRUE(Content().RowScrollBar()->isVisibleTo(view.get()));
  EXPECT_TRUE(Content().ColumnScrollBar()->isVisibleTo(view.get()));
  EXPECT_EQ(Content().ColumnScrollBar()->maximum(), static_cast<int>(spans.size()) - 1);
  const int available = Content().RowsBox()->width() - 60;

  for (const int firstRow : {0, 7}) {
    Content().ScrollToRow(firstRow);
    for (int f = 0; f < static_cast<int>(spans.size()); ++f) {
      SCOPED_TRACE("row " + std::to_string(firstRow) + " column " + std::to_string(f));
      // The controls a step keeps stay the same objects.
      QWidget* kept = Cell(firstRow, f).Editor;
      Content().ScrollToColumn(f);
      int last = f;
      int sum = spans[f];
      while (last + 1 < static_cast<int>(spans.size()) && sum + spans[last + 1] <= available) sum += spans[++last];
      EXPECT_EQ(Content().LastShownColumn(), last);
      EXPECT_EQ(Content().CellCount(), shownRows * (last - f + 1));
      ASSERT_NE(Cell(firstRow, f).Editor, nullptr);
      if (kept != nullptr) EXPECT_EQ(Cell(firstRow, f).Editor, kept);
      // The first shown column starts at 60; the last ends inside the box.
      EXPECT_EQ(Content().ColumnHeader(f)->x(), 60);
      EXPECT_EQ(Cell(firstRow + 1, f).Editor->y(), 55);
      EXPECT_LE(Content().ColumnHeader(last)->geometry().right(), Content().RowsBox()->width());
      EXPECT_EQ(Content().ColumnHeader(last + 1), nullptr);
      // The cell on a shown line stores into the row shown there.
      if (f == 2) {
        Type(Cell(firstRow + 2, f).Editor, "12345");
        EXPECT_EQ(Stored(firstRow + 2, 3).GetValue(), 12345);
      }
    }
  }
}

// A file may hold a width wider than the view shows a column: the column is
// shown at the widest one, and the columns after it are still reached.
TEST_F(TableContentTest, AWidthBeyondWhatTheViewShowsIsShownAtTheWidest) {
  Column(table, "Wide", GHDInteger, 75)->SetWidth(unitValue(GHDInteger, 2147483647.0, EHNone, VDPositiveNotZero));
  Column(table, "Next", GHDInteger, 75);
  Rows(table, 1);
  for (int c = 0; c < 2; ++c) table.GetTable().GetRow(0)->SetCellValue(c, TSountoryValue(c, GHDInteger));
  Show();
  ASSERT_NE(Cell(0, 0).Editor, nullptr);
  EXPECT_EQ(Cell(0, 0).Editor->width(), TUnitTable::MaxColumnWidth + 3);
  EXPECT_EQ(Content().LastShownColumn(), 0);
  Content().ScrollToColumn(1);
  ASSERT_NE(Content().ColumnHeader(1), nullptr);
  EXPECT_EQ(Content().ColumnHeader(1)->x(), 60);
  EXPECT_NE(Cell(0, 1).Editor, nullptr);
}

TEST_F(TableContentTest, AfterADragOfTheRowBarACellStoresIntoTheRowShownOnItsLine) {
  Column(table, "c", GHDInteger, 60);
  Rows(table, 50);
  Show();
  // Anywhere between two rows: the row of the line above shows first.
  for (const int position : {0, 150, 179, 20 * (50 - Content().ShownRowCount())}) {
    SCOPED_TRACE(position);
    Content().RowScrollBar()->setValue(position);
    const int first = position / 20;
    EXPECT_EQ(Content().FirstRow(), first);
    EXPECT_EQ(Content().RowNumber(first + 1)->y(), 55);
    EXPECT_EQ(Content().RowNumber(first + 1)->text().toInt(), first + 2);
    Cell(first + 1, 0).HasValue->click();
    EXPECT_EQ(tables::CellText(Stored(first + 1, 0)), "Integer 0");
    Type(Cell(first + 1, 0).Editor, "77");
    EXPECT_EQ(tables::CellText(Stored(first + 1, 0)), "Integer 77");
  }
}

TEST_F(TableContentTest, TheRowsBoxAndItsScrollBarsFollowTheWindowSize) {
  // For a window client of w x h: the box at (8, 8), w - 60 wide and h - 120
  // high; the row bar 7 less high, its left edge 26 from the right of the
  // client; the column bar 1 narrower than the box, 8 below it.
  Column(table, "a", GHDInteger, 40);
  Column(table, "b", GHDInteger, 40);
  Rows(table, 60);
  for (const QSize size : {QSize(620, 492), QSize(900, 700)}) {
    SCOPED_TRACE(size.width());
    Show(size.width(), size.height());
    const int w = size.width(), h = size.height();
    EXPECT_EQ(Content().RowsBox()->geometry(), QRect(8, 8, w - 60, h - 120));
    const QRect rowBar = Content().RowScrollBar()->geometry();
    EXPECT_EQ(rowBar.height(), h - 127);
    EXPECT_EQ(rowBar.left(), w - rowBar.width() - 26);
    const QRect columnBar = Content().ColumnScrollBar()->geometry();
    EXPECT_EQ(columnBar.width(), w - 61);
    EXPECT_EQ(columnBar.top(), 8 + (h - 120) + 8);
  }
}

TEST_F(TableContentTest, TheSelectedHeaderShowsWholeBeforeTheFirstColumnInTheFontItIsGiven) {
  Column(table, "Gain", GHDFactor, 40);
  Rows(table, 2);
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSizeF(18);
  for (const QFont& font : {before, large}) {
    SCOPED_TRACE(font.pointSizeF());
    QApplication::setFont(font);
    Show();
    const QLabel* selected = Content().SelectedHeader();
    const int textWidth = selected->fontMetrics().horizontalAdvance(selected->text());
    EXPECT_EQ(selected->text(), "Selected");
    EXPECT_GE(selected->x(), 0);
    EXPECT_LE(textWidth, selected->width());
    // A gap of a few pixels between its text and the first column's header.
    ASSERT_NE(Content().ColumnHeader(0), nullptr);
    EXPECT_LE(selected->x() + textWidth + 4, Content().ColumnHeader(0)->x());
  }
  QApplication::setFont(before);
}

TEST_F(TableContentTest, ScrollBarsShowOnlyWhenThereIsMoreThanFits) {
  struct Case {
    int rows, visibleColumns;
    bool rowBar, columnBar;
  };
  const Case cases[] = {{3, 1, false, false}, {3, 2, false, true}, {60, 1, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.visibleColumns) + " columns");
    view.reset();
    table.GetTable().Clear();
    while (table.RowCount() > 0) table.GetTable().DeleteRowAt(0);
    for (int i = 0; i < c.visibleColumns; ++i) Column(table, "c" + std::to_string(i), GHDInteger, 40);
    Column(table, "hidden", GHDInteger, 40)->Visible = false;
    Rows(table, c.rows);
    Show();
    EXPECT_EQ(Content().RowScrollBar()->isVisibleTo(view.get()), c.rowBar);
    EXPECT_EQ(Content().ColumnScrollBar()->isVisibleTo(view.get()), c.columnBar);
    EXPECT_EQ(Content().CellCount(), std::min(c.rows, Content().ShownRowCount()) * c.visibleColumns);
  }
}

TEST_F(TableContentTest, CellsOfListsAndGroupsStoreWhatIsChosen) {
  Column(table, "On", GHDBoolean, 60);
  Column(table, "Channels", GHDWaveMonoStereo, 60);
  Column(table, "Any", GHDAllComputable, 60);
  Rows(table, 1);
  TTableRow* row = table.GetTable().GetRow(0);
  row->SetCellValue(0, TSountoryValue(0, GHDBoolean));
  row->SetCellValue(1, TSountoryValue(1, GHDWaveMonoStereo));
  row->SetCellValue(2, TSountoryValue(0.25, GHDFactor));
  Show();

  auto* flag = qobject_cast<QCheckBox*>(Cell(0, 0).Editor);
  ASSERT_NE(flag, nullptr);
  flag->click();
  EXPECT_EQ(tables::CellText(Stored(0, 0)), "Boolean 1");
  EXPECT_TRUE(table.IsModified());
  Choose(Cell(0, 1).Editor, 1);
  EXPECT_EQ(tables::CellText(Stored(0, 1)), "Mono/Stereo 2");

  // Another kind from the list: the cell takes that kind's default in a new
  // editor of the kind, which then stores what is typed.
  // The old editor is marked: a new one may take a freed one's address.
  Cell(0, 2).Editor->setProperty("oldEditor", true);
  const int integer = ComboIndexOfValueKind(GHDInteger, GHDAllComputable, true);
  Choose(Cell(0, 2).KindList, integer);
  EXPECT_EQ(tables::CellText(Stored(0, 2)), "Integer 0");
  ASSERT_NE(Cell(0, 2).Editor, nullptr);
  EXPECT_FALSE(Cell(0, 2).Editor->property("oldEditor").isValid());
  Type(Cell(0, 2).Editor, "5");
  EXPECT_EQ(tables::CellText(Stored(0, 2)), "Integer 5");
  EXPECT_EQ(qobject_cast<QComboBox*>(Cell(0, 2).KindList)->currentIndex(), integer);
  // A text that does not read as the cell's kind is not stored; left with
  // the keys going to no other cell, it stays as typed, to be mended.
  Type(Cell(0, 2).Editor, "five");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(tables::CellText(Stored(0, 2)), "Integer 5");
  EXPECT_EQ(qobject_cast<QLineEdit*>(Cell(0, 2).Editor)->text(), "five");
}

TEST_F(TableContentTest, AWavePositionKeepsTheRangeOfItsKind) {
  // A factor places within the wave, from its start up to (not at) its end.
  Column(table, "Where", GHDWavePos, 60);
  Rows(table, 1);
  table.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(0.5, GHDFactor));
  Show();
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {{"0.25", true}, {"1.5", false}, {"-0.5", false}, {"0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.clear();
    const std::string before = tables::CellText(Stored(0, 0));
    Type(Cell(0, 0).Editor, c.text);
    EXPECT_EQ(boxes.size(), c.taken ? 0u : 1u);
    if (c.taken) {
      EXPECT_EQ(Stored(0, 0).GetValue(), std::stod(c.text));
    } else {
      EXPECT_EQ(tables::CellText(Stored(0, 0)), before);
    }
    EXPECT_EQ(Stored(0, 0).GetValueKind(), GHDFactor);
  }
}

TEST_F(TableContentTest, TheHasValueBoxGivesTheDefaultOfTheColumnOrItsType) {
  struct Case {
    int kind;
    const char* columnDefault;  // nullptr: none
    const char* ticked;
    bool kindList;
  };
  const Case cases[] = {
      {GHDInteger, nullptr, "Integer 0", false},
      {GHDWaveSampleFrequency, nullptr, "Sample Frequency 44100", false},
      {GHDString, "hello", "\"hello\"", false},
      {GHDAllValue, nullptr, "Factor 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticked);
    view.reset();
    table.GetTable().Clear();
    TTableColumn* column = Column(table, "c", c.kind, 70);
    if (c.columnDefault != nullptr) column->SetDefaultValue(TSountoryValue(c.columnDefault, GHDString));
    Rows(table, 1);
    Show();
    TValueFieldControls cell = Cell(0, 0);
    ASSERT_NE(cell.HasValue, nullptr);
    EXPECT_FALSE(cell.HasValue->isChecked());
    EXPECT_EQ(cell.Editor, nullptr);
    EXPECT_EQ(cell.KindList, nullptr);
    cell.HasValue->click();
    EXPECT_EQ(tables::CellText(Stored(0, 0)), c.ticked);
    EXPECT_NE(Cell(0, 0).Editor, nullptr);
    EXPECT_EQ(Cell(0, 0).KindList != nullptr, c.kindList);
    EXPECT_TRUE(table.IsModified());
    Cell(0, 0).HasValue->click();
    EXPECT_EQ(tables::CellText(Stored(0, 0)), "Empty");
    EXPECT_EQ(Cell(0, 0).Editor, nullptr);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TableContentTest, BrowsePicksOneFileOrFolderAndKeepsKeysUnique) {
  // A folder of this run's own: the suite runs other tests beside it.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const std::filesystem::path folder = scratch.path().toStdString();
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "a.wav") << "x";
  std::ofstream(folder / "b.wav") << "x";
  TTableColumn* files = Column(table, "File", GHDFile, 80);
  files->UniqueKey = true;
  Column(table, "Folder", GHDDirectory, 80);
  Rows(table, 2);
  const std::string a = (folder / "a.wav").string();
  const std::string b = (folder / "b.wav").string();
  table.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(a, GHDFile));
  table.GetTable().GetRow(1)->SetCellValue(0, TSountoryValue(b, GHDFile));
  table.GetTable().GetRow(0)->SetCellValue(1, TSountoryValue(folder.string(), GHDDirectory));
  Show();

  // The picker shows the folder; the test picks the named entry of its file
  // or folder list and presses OK.
  std::string caption;
  std::string pick;
  TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    auto* picker = dynamic_cast<TDlgSntRunSelectFiles*>(dialog);
    ASSERT_NE(picker, nullptr);
    caption = picker->windowTitle().toStdString();
    picker->ShowFolder(folder.string());
    QListWidget* list = caption.find("File") != std::string::npos ? picker->flbSelWaves : picker->dlbSelWaves;
    const auto found = list->findItems(QString::fromStdString(pick), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    picker->OKBtn->click();
  });
  struct Case {
    int row, column;
    const char* pick;
    const char* caption;
    const char* box;  // nullptr: taken
    std::string stored;
  };
  const Case cases[] = {
      {0, 0, "b.wav", "Select a File for a Table Cell",
       "Input Error: In Cell in Row 1 of Column \"File\": Value is not unique. Only unique values are allowed in this "
       "column.",
       a},
      {0, 0, "b.wav", "Select a File for a Table Cell", nullptr, a},
      {0, 1, "sub", "Select a Directory for a Table Cell", nullptr, (folder / "sub").string()},
  };
  bool second = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    boxes.clear();
    pick = c.pick;
    if (second) {
      // b.wav no longer taken: row 1 moves to another file first.
      table.GetTable().GetRow(1)->SetCellValue(0, TSountoryValue((folder / "c.wav").string(), GHDFile));
    }
    second = true;
    Cell(c.row, c.column).Button->click();
    EXPECT_EQ(caption, c.caption);
    if (c.box != nullptr) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
      EXPECT_EQ(Stored(c.row, c.column).GetText(), c.stored);
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      const std::string expected = c.column == 0 ? b : c.stored;
      EXPECT_EQ(Stored(c.row, c.column).GetText(), expected);
      EXPECT_EQ(qobject_cast<QLineEdit*>(Cell(c.row, c.column).Editor)->text().toStdString(), expected);
    }
    EXPECT_EQ(Stored(c.row, c.column).GetValueKind(), c.column == 0 ? GHDFile : GHDDirectory);
  }
  SetModalDialogHook(previous);
}

TEST_F(TableContentTest, RowCommandsFollowTheCurrentRowAndTheJob) {
  Column(table, "c", GHDInteger, 40);
  Rows(table, 3);
  Show();
  auto button = [this](const char* name) { return view->findChild<QAbstractButton*>(name); };
  const char* const names[] = {"btnFirst", "btnPrev",   "btnNext",     "btnLast",    "btnInsert",
                               "btnAppend", "btnDelete", "btnMovePrev", "btnMoveNext"};
  auto enabled = [&] {
    std::string on;
    for (const char* name : names) on += button(name)->isEnabled() ? "1" : "0";
    return on;
  };
  // n rows, current row c, a job running: First Prev Next Last Insert
  // Append Delete MovePrev MoveNext.
  struct Case {
    int rows, current;
    bool job;
    const char* on;
    const char* count;
    const char* cursor;
  };
  const Case cases[] = {
      {3, -1, false, "000000000", "3", "0"}, {3, 0, false, "001111101", "3", "1"},
      {3, 1, false, "111111111", "3", "2"},  {3, 2, false, "110011110", "3", "3"},
      {3, 1, true, "000000000", "3", "2"},   {0, -1, false, "000011000", "0", "0"},
      {0, -1, true, "000000000", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, current " + std::to_string(c.current));
    while (table.RowCount() > c.rows) table.GetTable().DeleteRowAt(0);
    table.SetCurrentRowIndex(c.current);
    if (c.job) view->RunStarting();
    Content().UpdateRowButtons();
    EXPECT_EQ(enabled(), c.on);
    EXPECT_EQ(Content().CountField()->text().toStdString(), c.count);
    EXPECT_EQ(Content().CursorField()->text().toStdString(), c.cursor);
    if (c.job) view->RunFinished();
  }

  // Deleting the last row moves the cursor to the new last one; deleting the
  // only row leaves none and only Insert and Append.
  Rows(table, 3);
  view->ReloadRows();
  table.SetCurrentRow(2);
  button("btnDelete")->click();
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.GetCurrentRow(), 1);
  EXPECT_EQ(Content().CursorField()->text(), "2");
  button("btnFirst")->click();
  button("btnDelete")->click();
  button("btnDelete")->click();
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.GetCurrentRow(), -1);
  EXPECT_EQ(enabled(), "000011000");
  button("btnAppend")->click();
  EXPECT_EQ(table.RowCount(), 1);
  EXPECT_EQ(table.GetCurrentRow(), 0);
  EXPECT_EQ(Content().CellCount(), 1);
}

TEST_F(TableContentTest, TheSelectedBoxAndAnEditorsFocusActOnTheirRow) {
  Column(table, "c", GHDInteger, 40);
  Rows(table, 3);
  Show();
  view->show();
  QApplication::setActiveWindow(view.get());
  QCheckBox* selected = Content().RowSelectedBox(1);
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->isChecked());
  selected->click();
  EXPECT_FALSE(table.GetTable().GetRow(1)->Selected);
  EXPECT_TRUE(table.IsModified());
  // The row of a control that takes the focus becomes current and shows so.
  Cell(2, 0).HasValue->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(table.GetCurrentRow(), 2);
  EXPECT_EQ(Content().CursorField()->text(), "3");
  // The current row's edits show the window colour, the others the button face.
  Cell(1, 0).HasValue->click();
  Cell(2, 0).HasValue->click();
  const QColor window = view->palette().color(QPalette::Base);
  const QColor face = view->palette().color(QPalette::Button);
  ASSERT_NE(window, face);
  EXPECT_EQ(Cell(2, 0).Editor->palette().color(QPalette::Base), window);
  EXPECT_EQ(Cell(1, 0).Editor->palette().color(QPalette::Base), face);
  table.SetCurrentRow(1);
  EXPECT_EQ(Cell(2, 0).Editor->palette().color(QPalette::Base), face);
  EXPECT_EQ(Cell(1, 0).Editor->palette().color(QPalette::Base), window);

  // Text typed into an edit that a refresh takes away is stored first.
  auto* edit = qobject_cast<QLineEdit*>(Cell(2, 0).Editor);
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  edit->setText("42");
  view->ReloadRows();
  EXPECT_EQ(tables::CellText(Stored(2, 0)), "Integer 42");
}

// A row command given while a cell's edit has the focus (a glyph button takes
// no focus, so the edit is still open when the rows move): what the edit
// holds goes into its own row first, or nowhere when that row is deleted,
// and never into the row that comes to stand on its line. A refused text
// stops a command that moves rows, and stays as typed in its edit.
// One test for each command, from every row, with every kind of typing.
const char* const rowCommandButtons[] = {"btnFirst",  "btnPrev",   "btnNext",     "btnLast",    "btnInsert",
                                         "btnAppend", "btnDelete", "btnMovePrev", "btnMoveNext"};

class TableRowCommandTest : public TableContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(TableRowCommandTest, ARowCommandSettlesTheOpenEditInItsOwnRow) {
  enum Typing { untouched, typed, duplicate };
  const int command = GetParam();
  for (int row = 0; row < 3; ++row) {
    for (Typing typing : {untouched, typed, duplicate}) {
      const char* const typings[] = {"untouched", "typed", "duplicate"};
      SCOPED_TRACE(std::string(rowCommandButtons[command]) + " from row " + std::to_string(row) + ", " +
                   typings[typing]);
      table.GetTable().Clear();
      while (table.RowCount() > 0) table.GetTable().DeleteRowAt(0);
      TTableColumn* column = Column(table, "Word", GHDString, 60, true);
      column->UniqueKey = true;
      column->SetDefaultValue(TSountoryValue("new", GHDString));
      Rows(table, 3);
      std::vector<std::string> words = {"first", "second", "third"};
      for (int r = 0; r < 3; ++r) table.GetTable().GetRow(r)->SetCellValue(0, TSountoryValue(words[r], GHDString));
      Show();
      view->show();
      QApplication::setActiveWindow(view.get());
      boxes.clear();

      auto* edit = qobject_cast<QLineEdit*>(Cell(row, 0).Editor);
      ASSERT_NE(edit, nullptr);
      edit->setFocus();
      QCoreApplication::processEvents();
      ASSERT_TRUE(edit->hasFocus());
      ASSERT_EQ(table.GetCurrentRow(), row);
      const std::string text = typing == typed ? "typed" : typing == duplicate ? words[(row + 1) % 3] : words[row];
      edit->setText(QString::fromStdString(text));
      auto* button = view->findChild<QAbstractButton*>(rowCommandButtons[command]);
      const bool enabled = button->isEnabled();
      button->click();
      const bool deleted = command == tableDelete;
      const bool stopped = typing == duplicate && command >= tableInsert && !deleted && enabled;
      // The user goes on elsewhere: an edit still open is left. A refused
      // text is to be mended first.
      if (!stopped) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
      }

      // Its own row first (the row deleted takes the text with it), then the rows' change.
      if (typing == typed && !deleted) words[row] = text;
      if (stopped) {
        EXPECT_EQ(edit->text().toStdString(), text);
        EXPECT_TRUE(edit->hasFocus());
      }
      switch (stopped ? -1 : command) {
        case tableInsert: words.insert(words.begin() + row, "new"); break;
        case tableAppend: words.insert(words.begin() + row + 1, "new"); break;
        case tableDelete: words.erase(words.begin() + row); break;
        case tableMovePrev:
          if (row > 0) std::swap(words[row - 1], words[row]);
          break;
        case tableMoveNext:
          if (row < 2) std::swap(words[row], words[row + 1]);
          break;
        default: break;
      }
      ASSERT_EQ(table.RowCount(), static_cast<int>(words.size()));
      for (int r = 0; r < table.RowCount(); ++r) {
        EXPECT_EQ(Stored(r, 0).GetText(), words[r]) << "row " << r;
        // A refused text stays in its edit while the rows stay where they are.
        auto* shown = qobject_cast<QLineEdit*>(Cell(r, 0).Editor);
        ASSERT_NE(shown, nullptr);
        if (typing != duplicate) EXPECT_EQ(shown->text().toStdString(), words[r]) << "row " << r;
      }
      // A refused text says so once; in the row deleted nothing is asked.
      const std::size_t refusals = typing == duplicate && !deleted ? 1 : 0;
      EXPECT_EQ(boxes.size(), refusals) << (boxes.empty() ? "" : boxes.front());
      // What was typed into the row deleted went with it: once saved, the table needs no save.
      if (deleted) {
        table.SetFileName("saved.bqt");
        table.ClearModified();
        EXPECT_FALSE(table.NeedsSaving());
      }
      if (command == tableMoveNext && row == 1 && typing == typed) {
        EXPECT_TRUE(SaveScreenshot(*view, "table_row_moved.png"));
      }
    }
  }
}

// A row whose key another table references is deleted only on the user's
// word: answered Cancel, the row stays and so does the text its cell
// refused, which every road still tries; answered OK, the row goes with it.
TEST_F(TableContentTest, ARowKeptByTheUsersWordKeepsItsRefusedText) {
  TTableColumn* word = Column(table, "Word", GHDString, 60, true);
  word->UniqueKey = true;
  Rows(table, 2);
  table.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue("first", GHDString));
  table.GetTable().GetRow(1)->SetCellValue(0, TSountoryValue("second", GHDString));
  Column(keys, "Ref", GHDString, 60)->SetForeignKey(true, "Notes", "Word");
  Rows(keys, 1);
  keys.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue("second", GHDString));
  Show();
  view->show();
  QApplication::setActiveWindow(view.get());
  std::vector<TQuestionAnswer> answers = {TQuestionAnswer::cancel, TQuestionAnswer::ok};
  int asked = 0;
  const TQuestionAnswerHook previous =
      SetQuestionAnswerHook([&](const std::string&, const std::string&, TQuestionButtons) { return answers[asked++]; });

  auto* edit = qobject_cast<QLineEdit*>(Cell(1, 0).Editor);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QCoreApplication::processEvents();
  Type(edit, "first");  // the key of the other row: refused
  ASSERT_TRUE(HoldsRefusedText(edit));
  ASSERT_EQ(table.GetCurrentRow(), 1);
  boxes.clear();
  auto* remove = view->findChild<QAbstractButton*>("btnDelete");
  remove->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_TRUE(HoldsRefusedText(edit));
  EXPECT_FALSE(SettleRefusedTexts(view.get()));
  EXPECT_EQ(Stored(1, 0).GetText(), "second");

  QCoreApplication::processEvents();
  remove->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(table.RowCount(), 1);
  EXPECT_TRUE(SettleRefusedTexts(view.get()));
  SetQuestionAnswerHook(previous);
}

// Two keys of a unique column are one key exactly where the file writes them
// alike: typed into the window, the second is refused where the table, saved
// and read back, would hold the two as one key (put there past the window),
// and taken where it would hold two.
TEST_F(TableContentTest, AUniqueKeyIsJudgedAsTheFileWritesIt) {
  struct Case {
    const char* first;
    const char* second;
    bool oneKey;
  };
  const Case cases[] = {
      {"-6 dB", "0.501187233627272", true},
      {"0.30000000000000004", "0.3", true},
      {"0.5", "50 %", true},
      {"0.3", "0.300000000000001", false},
      {"-6 dB", "-6.1 dB", false},
      // Written "-0" and "0", shown both as "0": one key.
      {"0", "-0", true},
  };
  TTableColumn* key = Column(table, "Key", GHDFactor, 160, true);
  key->UniqueKey = true;
  Rows(table, 2);
  Show();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("brumaphon_unique_keys_" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "keys.bqt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    for (int row = 0; row < 2; ++row) table.GetTable().GetRow(row)->SetCellValue(0, TSountoryValue(row + 1.0, GHDFactor));
    view->ReloadRows();
    boxes.clear();
    Type(Cell(0, 0).Editor, c.first);
    Type(Cell(1, 0).Editor, c.second);
    if (c.oneKey) {
      EXPECT_EQ(boxes, std::vector<std::string>{"Input Error: In Cell in Row 2 of Column \"Key\": Value is not "
                                                "unique. Only unique values are allowed in this column."});
      EXPECT_EQ(Stored(1, 0).GetValue(), 2.0);
      ReleaseRefusedTextsIn(view.get());
      // Put there past the window, the two read back as one key.
      TSountoryValue second(0.0, GHDFactor);
      std::string error;
      ASSERT_TRUE(second.FromText(c.second, "Key", error)) << error;
      table.GetTable().GetRow(1)->SetCellValue(0, second);
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    ASSERT_TRUE(table.SaveToFile(file));
    TUnitTable read("Read", file);
    std::string error;
    ASSERT_TRUE(read.LoadFromFile(error)) << error;
    const TSountoryValue& readSecond = read.GetTable().GetRow(1)->GetCellValue(0);
    EXPECT_EQ(read.GetTable().ValueUsedElsewhere(0, 1, readSecond), c.oneKey);
    EXPECT_EQ(TSountoryValue::Equals(read.GetTable().GetRow(0)->GetCellValue(0), readSecond), c.oneKey);
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, TableRowCommandTest, ::testing::Range<int>(tableFirst, tableMoveNext + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(rowCommandButtons[info.param] + 3);  // without "btn"
                         });
