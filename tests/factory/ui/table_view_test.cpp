// The table window's body: its two pages, the editors of the shown rows and
// visible columns placed by hand, the incremental refresh when it scrolls,
// committing a cell with its checks, and the rows during a job.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/ui/TableView.h"
#include "foundation/Values/ValueCombos.h"
#include "platform/messagebox.h"
#include "tests/factory/table_fixture.h"

namespace {

using tables::AddColumn;
using tables::Fill;

class TableViewTest : public ::testing::Test {
 public:
  TableViewTest() {
    // Values that do not read show their box through the program's sink.
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    previousBox = SetMessageBoxHook([this](const std::string& text, const std::string& caption, TMessageIcon) {
      boxes.push_back(caption + ": " + text);
    });
  }
  ~TableViewTest() override {
    view.reset();
    SetMessageBoxHook(previousBox);
    SetMessageSink(previousSink);
  }

  // Key (unique Integer, 60 wide), Text (String), Hidden (Factor, not
  // visible); rows hold the keys 1..rows.
  void MakeTable(int rows) {
    std::vector<std::vector<TSountoryValue>> values;
    for (int r = 0; r < rows; ++r) values.push_back({Int(r + 1), Str("t" + std::to_string(r)), Fac(0.5)});
    Fill(table, {"Key", "Text", "Hidden"}, values);
    TTable& t = table.GetTable();
    t.GetColumn(0)->SetValueDomType(GHDInteger);
    t.GetColumn(0)->UniqueKey = true;
    t.GetColumn(0)->SetWidth(unitValue(GHDInteger, 60.0, EHNone, VDPositiveNotZero));
    t.GetColumn(1)->SetValueDomType(GHDString);
    t.GetColumn(2)->Visible = false;
    table.ClearModified();
  }

  void Show(int page) {
    view = std::make_unique<TTableView>();
    view->resize(620, 492);
    view->SetDocument(&table);
    view->ShowPage(page);
    view->ReloadRows();
  }

  // Types the text into the editor and leaves it, as the user does.
  static void Type(QWidget* control, const char* text) {
    auto* editor = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    emit editor->editingFinished();
  }
  // The text of a cell's edit box ("<none>" without one).
  QString EditText(int row, int visibleColumn) const {
    auto* editor = qobject_cast<QLineEdit*>(view->CellEditor(row, visibleColumn));
    return editor != nullptr ? editor->text() : QString("<none>");
  }

  TUnitTable table{"Notes", ""};
  std::unique_ptr<TTableView> view;
  std::vector<std::string> boxes;
  TMessageBoxHook previousBox;
  TMessageSink* previousSink = nullptr;
};

}  // namespace

TEST_F(TableViewTest, ColumnsPageListsTheColumnsAndShowsTheCurrentOne) {
  MakeTable(3);
  Show(0);
  EXPECT_EQ(view->Tabs()->geometry().topLeft(), QPoint(8, 8));
  EXPECT_EQ(view->Tabs()->tabText(0), "Columns");
  EXPECT_EQ(view->Tabs()->tabText(1), "Content");
  auto* list = view->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "Hidden");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(table.GetPage(), 0);
  QDir().mkpath("screenshots");
  view->grab().save("screenshots/table_columns.png");
}

TEST_F(TableViewTest, ContentShowsTheVisibleColumnsOfTheRowsThatFit) {
  MakeTable(40);
  Show(1);
  const int shown = view->ShownRowCount();
  ASSERT_GT(shown, 5);
  ASSERT_LT(shown, 40);
  // Hidden columns have no editors; rows from 35 down in steps of 20, the
  // first column at 60 and the next one beside it.
  EXPECT_EQ(view->EditorCount(), shown * 2);
  QWidget* key = view->CellEditor(0, 0);
  QWidget* text = view->CellEditor(3, 1);
  ASSERT_TRUE(key && text);
  // Optional columns: the has-value box, then the editor 20 to the right,
  // reaching 3 pixels past the width where no button follows; the next
  // column 3 pixels after that.
  ASSERT_NE(view->CellValueBox(0, 0), nullptr);
  EXPECT_EQ(view->CellValueBox(0, 0)->geometry(), QRect(60, 35, 18, 17));
  EXPECT_EQ(key->geometry(), QRect(80, 35, 63, 20));
  EXPECT_EQ(text->geometry(), QRect(146 + 20, 35 + 3 * 20, 78, 20));
  EXPECT_EQ(EditText(0, 0), "1");
  EXPECT_EQ(EditText(3, 1), "t3");

  // One row down: row 0 leaves, one row enters, the others stay and move up.
  QWidget* staying = view->CellEditor(1, 0);
  view->ScrollToRow(1);
  EXPECT_EQ(view->CellEditor(0, 0), nullptr);
  EXPECT_EQ(view->CellEditor(1, 0), staying);
  EXPECT_EQ(staying->y(), 35);
  EXPECT_NE(view->CellEditor(shown, 0), nullptr);
  EXPECT_EQ(view->EditorCount(), shown * 2);
  // Past the end the last page is shown.
  view->ScrollToRow(1000);
  EXPECT_EQ(view->FirstRow(), 40 - shown);
  EXPECT_EQ(view->EditorCount(), shown * 2);
}

TEST_F(TableViewTest, CellsOfEveryKindGetTheirEditorWithoutAnAssertion) {
  MakeTable(1);
  TTable& t = table.GetTable();
  t.Clear();
  for (int kind = 0; kind < GHDEmpty; ++kind) {
    TTableColumn* column = AddColumn(table, "k" + std::to_string(kind), kind);
    column->SetWidth(unitValue(GHDInteger, 20.0, EHNone, VDPositiveNotZero));
    t.GetRow(0)->SetCellValue(kind, DefaultSountoryValue(kind));
  }
  // Wide enough for all of them side by side.
  view = std::make_unique<TTableView>();
  view->resize(1400, 492);
  view->SetDocument(&table);
  view->ShowPage(1);
  for (int kind = 0; kind < GHDEmpty; ++kind) {
    SCOPED_TRACE(kind);
    QWidget* editor = view->CellEditor(0, kind);
    ASSERT_NE(editor, nullptr);
    auto* list = qobject_cast<QComboBox*>(editor);
    if (kind == GHDBoolean) {
      auto* flag = qobject_cast<QCheckBox*>(editor);
      ASSERT_NE(flag, nullptr);
      EXPECT_EQ(flag->text(), "Flag Set");
      EXPECT_FALSE(flag->isChecked());
    } else if (kind == GHDWave) {
      ASSERT_TRUE(list && list->isEditable());
    } else if (!EnumValueComboTexts(kind).empty() || kind == GHDWaveSampleFrequency) {
      ASSERT_TRUE(list && !list->isEditable());
      EXPECT_GE(list->currentIndex(), 0);
    } else {
      EXPECT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    }
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(TableViewTest, TablesWithoutRowsOrVisibleColumnsShowNoEditors) {
  MakeTable(0);
  Show(1);
  EXPECT_EQ(view->EditorCount(), 0);
  MakeTable(5);
  for (int c = 0; c < 3; ++c) table.GetTable().GetColumn(c)->Visible = false;
  Show(1);
  EXPECT_EQ(view->EditorCount(), 0);
  table.GetTable().Clear();
  Show(1);
  view->ScrollToRow(3);
  EXPECT_EQ(view->EditorCount(), 0);
}

TEST_F(TableViewTest, ACellCommitsOnlyAValueThatReadsAndIsUnique) {
  MakeTable(3);
  Show(1);
  struct Case {
    int column;
    const char* text;
    const char* box;  // nullptr: taken
    const char* stored;
    const char* shown;  // the editor's text afterwards
  };
  // A key another row holds keeps the rejected text for the user to mend; a
  // text that does not read shows the stored value again.
  const Case cases[] = {
      {0, "2", "Input Error: Value is not unique. Only unique values are allowed in this column.", "Integer 1", "2"},
      {0, "abc", "Input Error: In Cell: ", "Integer 1", "1"},
      {0, "7", nullptr, "Integer 7", "7"},
      {1, "hello", nullptr, "\"hello\"", "hello"},
      {1, "", nullptr, "\"\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.clear();
    Type(view->CellEditor(0, c.column), c.text);
    if (c.box != nullptr) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(table.IsModified());
    }
    EXPECT_EQ(EditText(0, c.column).toStdString(), c.shown);
    EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(c.column)), c.stored);
  }
  EXPECT_EQ(table.GetCurrentRow(), 0);
}

TEST_F(TableViewTest, AJobLeavesNoEditorsAndItsChangesShowAfterwards) {
  MakeTable(3);
  Show(1);
  ASSERT_GT(view->EditorCount(), 0);
  view->RunStarting();
  EXPECT_EQ(view->EditorCount(), 0);
  for (QPushButton* button : view->findChildren<QPushButton*>()) EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  // A scroll or resize during the job makes none.
  view->ScrollToRow(1);
  EXPECT_EQ(view->EditorCount(), 0);
  // The job changed a cell.
  table.GetTable().GetRow(2)->SetCellValue(1, Str("from the job"));
  view->RunFinished();
  ASSERT_NE(view->CellEditor(2, 1), nullptr);
  EXPECT_EQ(EditText(2, 1), "from the job");
  EXPECT_TRUE(view->CellEditor(2, 1)->isEnabled());
}

TEST_F(TableViewTest, ColumnButtonsKeepEveryRowInLineWithTheColumns) {
  MakeTable(4);
  Show(0);
  auto button = [this](const char* caption) {
    for (QPushButton* b : view->findChildren<QPushButton*>())
      if (b->text() == caption && b->parentWidget()->objectName() == "TabColumns") return b;
    return static_cast<QPushButton*>(nullptr);
  };
  ASSERT_TRUE(button("Insert After") && button("Delete"));
  EXPECT_FALSE(button("<")->isEnabled());  // the first column is current
  button("Insert After")->click();
  EXPECT_EQ(table.GetTable().ColumnCount(), 4);
  EXPECT_TRUE(tables::Aligned(table));
  EXPECT_TRUE(table.IsModified());
  EXPECT_EQ(view->findChild<QListWidget*>()->currentRow(), 1);
  button("Delete")->click();
  button("Delete")->click();
  EXPECT_EQ(tables::ColumnNames(table), "Key,Hidden");
  EXPECT_TRUE(tables::Aligned(table));
}

TEST_F(TableViewTest, AMandatoryColumnAlwaysKeepsADefaultValue) {
  MakeTable(2);
  Show(0);
  table.GetTable().SetCurrentColumnIndex(1);  // Text, a String column without default
  table.UpdateColumnControls();
  auto* mandatory = view->findChild<QCheckBox*>();
  QCheckBox* hasDefault = nullptr;
  for (QCheckBox* box : view->findChildren<QCheckBox*>()) {
    if (box->text() == "Mandatory") mandatory = box;
    if (box->text() == "Default Value") hasDefault = box;
  }
  auto* defaultEdit = view->findChild<QLineEdit*>("editColDefault");
  ASSERT_TRUE(mandatory && hasDefault && defaultEdit);
  EXPECT_FALSE(hasDefault->isChecked());
  EXPECT_FALSE(defaultEdit->isEnabled());

  mandatory->click();
  TTableColumn* column = table.GetCurrentColumn();
  EXPECT_TRUE(column->GetOwnMandatory());
  EXPECT_TRUE(hasDefault->isChecked());
  EXPECT_TRUE(defaultEdit->isEnabled());
  Type(defaultEdit, "none yet");
  EXPECT_EQ(column->GetDefaultValue().GetText(), "none yet");
  // Unticking is refused on a mandatory column; the kind's default stays.
  hasDefault->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Input Error: A value is mandatory.");
  EXPECT_TRUE(hasDefault->isChecked());
  EXPECT_FALSE(column->GetDefaultValue().IsEmpty());
  EXPECT_TRUE(table.IsModified());
}

TEST_F(TableViewTest, TheDomainListFollowsTheKindAndRefitsTheCells) {
  MakeTable(2);  // Key holds 1 and 2
  Show(0);
  auto* domain = view->findChild<QComboBox*>("cboColDomainValue");
  ASSERT_NE(domain, nullptr);
  ASSERT_EQ(domain->count(), static_cast<int>(DomainComboTexts(GHDInteger).size()));
  // Negative: the positive keys no longer fit and take the kind's default.
  const int negative = ComboIndexOfDomain(GHDInteger, VDNegative);
  ASSERT_GE(negative, 0);
  domain->setCurrentIndex(negative);
  EXPECT_EQ(table.GetCurrentColumn()->GetOwnValueDomain(), VDNegative);
  EXPECT_TRUE(table.IsModified());
  EXPECT_TRUE(tables::Aligned(table));
  // A String column has the one domain of texts.
  table.GetTable().SetCurrentColumnIndex(1);
  table.UpdateColumnControls();
  EXPECT_EQ(domain->count(), static_cast<int>(DomainComboTexts(GHDString).size()));
}

TEST_F(TableViewTest, CopyFromAFactoryThatIsNotOpenChangesNothing) {
  MakeTable(2);
  view = std::make_unique<TTableView>();
  view->FactoryNames = [] { return std::vector<std::string>{"Echo"}; };
  view->SetDocument(&table);
  auto* factories = view->findChild<QComboBox*>("cboFactories");
  ASSERT_NE(factories, nullptr);
  ASSERT_EQ(factories->count(), 1);
  EXPECT_EQ(factories->currentText(), "Echo");
  factories->setEditText("Gone");
  QPushButton* copy = nullptr;
  for (QPushButton* b : view->findChildren<QPushButton*>())
    if (b->text() == "Copy From Factory") copy = b;
  ASSERT_NE(copy, nullptr);
  copy->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cannot Copy Inputs and Outputs: Factory \"Gone\" not found.");
  EXPECT_EQ(tables::ColumnNames(table), "Key,Text,Hidden");
  EXPECT_FALSE(table.IsModified());
}

TEST_F(TableViewTest, TheHasValueBoxEmptiesOrFillsTheCellAndKeepsKeysUnique) {
  MakeTable(2);  // Key holds 1 and 2
  table.GetTable().GetColumn(0)->SetDefaultValue(Int(2));
  Show(1);
  QCheckBox* box = view->CellValueBox(0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  box->click();  // unticked: Empty, and only the box is left
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Empty");
  EXPECT_EQ(view->CellEditor(0, 0), nullptr);
  EXPECT_TRUE(table.IsModified());
  // Ticked: the column's default, which row 2 holds already: refused.
  box->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Input Error: Value is not unique. Only unique values are allowed in this column.");
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Empty");
  // Elsewhere the default is taken.
  table.GetTable().GetColumn(0)->SetDefaultValue(Int(5));
  box->click();
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Integer 5");
  EXPECT_EQ(EditText(0, 0), "5");
}
