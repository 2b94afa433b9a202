// The table rows of the File menu through the file-dialog hook and the
// program's table window: a new table, opening good and bad files, Save As
// and reopening, a failing save that keeps the window, and the close question.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/ChildTable.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "tests/app/appsupport.h"
#include "tests/support/engine_state.h"
#include "tests/support/leave_field.h"
#include "tests/support/shown.h"

namespace {

class TableFilesFrameTest : public ::testing::Test {
 public:
  TableFilesFrameTest() {
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    previousDialog = SetFileDialogHook([this](TFileDialogKind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
      asked.push_back(spec);
      if (answers.empty()) return false;
      files = {answers.front()};
      answers.erase(answers.begin());
      return true;
    });
    folder = FreshFolder("brumaphon_table_frame");
  }
  ~TableFilesFrameTest() override {
    questions.Answer({TQuestionAnswer::no});
    form.MdiArea->closeAllSubWindows();
    std::filesystem::remove_all(folder);
    SetFileDialogHook(previousDialog);
    SetMessageSink(previousSink);
  }

  std::vector<TMDIChildTable*> Windows() {
    std::vector<TMDIChildTable*> windows;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      windows.push_back(dynamic_cast<TMDIChildTable*>(child));
    return windows;
  }

  BoxRecorder boxes;
  QuestionRecorder questions;
  TMainForm form{nullptr, ProgramBinFolder()};
  std::string folder;
  std::vector<std::string> answers;
  std::vector<TFileDialogSpec> asked;
  TFileDialogHook previousDialog;
  TMessageSink* previousSink = nullptr;
};

}  // namespace

TEST_F(TableFilesFrameTest, ANewTableIsSavedAndOpensAgainOnItsPage) {
  form.ActionSet->Action(act_FileNewTab)->trigger();
  ASSERT_EQ(Windows().size(), 1u);
  TMDIChildTable* window = Windows()[0];
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetName(), "Table 1");
  EXPECT_EQ(table->RowCount(), 1);
  EXPECT_EQ(table->GetWindow(), window->View());
  window->View()->ShowPage(1);

  answers = {folder + "notes.bqt"};
  EXPECT_TRUE(form.SaveTableDocument(table));  // no file yet: Save As
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, "Save Table");
  EXPECT_EQ(asked[0].DefaultExt, "bqt");
  EXPECT_EQ(table->FileName, folder + "notes.bqt");
  EXPECT_FALSE(table->NeedsSaving());
  EXPECT_TRUE(boxes.boxes.empty());

  // The file opens in a second window on the page it was saved with.
  TFileUnit* again = form.OpenTableFile(folder + "notes.bqt");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "Table 1_");
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_EQ(Windows()[1]->View()->Tabs()->currentIndex(), 1);
  EXPECT_FALSE(Windows()[1]->GetUnitTable()->IsModified());
  EXPECT_EQ(Windows()[1]->View()->EditorCount(), 1);
  EXPECT_TRUE(Windows()[1]->parentWidget()->close());
  EXPECT_TRUE(questions.questions.empty());
}

TEST_F(TableFilesFrameTest, ATableWindowOpensAtItsOwnSizeAsFarAsTheAreaAllows) {
  struct Case {
    const char* what;
    QSize main;
    bool roomy;
  };
  // Both sizes lie within the screen's free area, frame included, under the
  // window managers that keep a window larger than the screen maximised.
  for (const Case& c : {Case{"roomy", {1200, 700}, true}, Case{"cramped", {760, 480}, false}}) {
    SCOPED_TRACE(c.what);
    if (form.isVisible()) {
      ASSERT_TRUE(ResizeShown(&form, c.main));
    } else {
      form.resize(c.main);
      form.show();
      ASSERT_TRUE(WaitUntilShown(&form));
    }
    form.ActionSet->Action(act_FileNewTab)->trigger();
    TMDIChildTable* window = Windows().back();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize area = form.MdiArea->viewport()->size();
    if (c.roomy) {
      ASSERT_GE(area.width(), 620);
      ASSERT_GE(area.height(), 492);
      // The window's own 620 x 492, not a share of the area.
      EXPECT_EQ(window->size(), QSize(620, 492));
    } else {
      // Within the area, never below the window's minimum.
      EXPECT_EQ(sub->height(), area.height());
      EXPECT_GE(window->width(), 620);
      EXPECT_GE(window->height(), 320);
    }
    EXPECT_TRUE(sub->close());
  }
}

TEST_F(TableFilesFrameTest, ABadFileSaysWhyAndOpensNoWindow) {
  std::ofstream(folder + "bad.bqt") << "<?xml?>\r\n<UnitTable>\r\n  <Version>10.0</Version>\r\n</UnitTable>\r\n";
  form.OpenFileByExtension(folder + "bad.bqt");
  EXPECT_TRUE(Windows().empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");
  EXPECT_EQ(boxes.boxes[0].text.rfind("Cannot read file \"" + folder + "bad.bqt\": ", 0), 0u) << boxes.boxes[0].text;
  boxes.boxes.clear();
  EXPECT_EQ(form.OpenTableFile(folder + "missing.bqt"), nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// A number its column does not hold, as a run or a hand may leave it in a
// file: the table opens with the nearest number the column holds, marked
// changed, and the cell that shows it takes it back without a box.
TEST_F(TableFilesFrameTest, ANumberOutsideItsColumnOpensAsTheNearestItHoldsMarkedChanged) {
  {
    TUnitTable made("Takes", "");
    made.InitNew();
    made.GetTable().GetColumn(0)->SetValueDomain(VDPositive);
    made.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(-3.0, GHDFactor));
    ASSERT_TRUE(made.SaveToFile(folder + "outside.bqt"));
  }
  auto* table = dynamic_cast<TUnitTable*>(form.OpenTableFile(folder + "outside.bqt"));
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(table->IsModified());
  EXPECT_EQ(table->GetTable().GetRow(0)->GetCellValue(0).GetValue(), 0);
  TTableView* view = Windows().at(0)->View();
  view->ShowPage(1);
  Spin(10);
  auto* cell = qobject_cast<QLineEdit*>(view->CellEditor(0, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text().toStdString(), "0");
  LeaveField(cell);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(table->GetTable().GetRow(0)->GetCellValue(0).GetValue(), 0);
  // Saved, it opens unchanged.
  ASSERT_TRUE(table->SaveToFile(folder + "inside.bqt"));
  auto* again = dynamic_cast<TUnitTable*>(form.OpenTableFile(folder + "inside.bqt"));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsModified());
}

TEST_F(TableFilesFrameTest, AFailingSaveKeepsTheChangedWindowOpen) {
  form.FileNewTabExecute();
  TMDIChildTable* window = Windows().at(0);
  TUnitTable* table = window->GetUnitTable();
  table->SetFileName(folder + "no such folder/t.bqt");
  table->SetModified();
  // Yes saves; the write fails, so the window stays with its changes.
  questions.Answer({TQuestionAnswer::yes});
  EXPECT_FALSE(window->parentWidget()->close());
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  EXPECT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_TRUE(table->IsModified());
  // Cancel keeps it too; No closes it.
  questions.Answer({TQuestionAnswer::cancel});
  EXPECT_FALSE(window->parentWidget()->close());
  questions.Answer({TQuestionAnswer::no});
  EXPECT_TRUE(window->parentWidget()->close());
}

TEST_F(TableFilesFrameTest, ForeignKeysOfAnotherTableFollowRenamesWhenTheUserSaysYes) {
  form.FileNewTabExecute();
  form.FileNewTabExecute();
  TMDIChildTable* keysWindow = Windows().at(0);
  TUnitTable* keys = keysWindow->GetUnitTable();
  TUnitTable* uses = Windows().at(1)->GetUnitTable();
  ASSERT_EQ(keys->GetName(), "Table 1");
  keys->GetCurrentColumn()->SetName("Id");
  keys->GetCurrentColumn()->UniqueKey = true;
  keys->UpdateColumnControls();  // the window shows what was set behind it
  uses->GetCurrentColumn()->SetName("Ref");
  uses->GetCurrentColumn()->SetForeignKey(true, "Table 1", "Id");
  uses->ClearModified();

  // The table's rename: Cancel keeps every name, No leaves the key alone,
  // Yes re-points it and marks the referring table.
  struct Case {
    TQuestionAnswer answer;
    const char* newName;
    bool renamed;
    const char* refTable;
  };
  const Case cases[] = {
      {TQuestionAnswer::cancel, "Keys", false, "Table 1"},
      {TQuestionAnswer::no, "Keys", true, "Table 1"},
      {TQuestionAnswer::yes, "Table 1", true, "Table 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newName);
    const std::string before = keys->GetName();
    // Back to the name the key refers to before each case.
    if (before != "Table 1") {
      questions.Answer({TQuestionAnswer::no});
      ASSERT_TRUE(keys->SetName("Table 1"));
    }
    questions.questions.clear();
    questions.Answer({c.answer});
    EXPECT_EQ(keys->SetName(c.newName), c.renamed);
    ASSERT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(questions.questions[0].caption, "Change the Reference Names of the Foreign Keys?");
    EXPECT_EQ(questions.questions[0].text,
              "The following Table Column references are detected: Unique key 'Id': (Table: 'Table 2' Column: "
              "'Ref', ) ");
    EXPECT_EQ(uses->GetCurrentColumn()->GetRefTable(), c.refTable);
  }
  questions.Answer({TQuestionAnswer::yes});
  ASSERT_TRUE(keys->SetName("Keys"));
  EXPECT_EQ(uses->GetCurrentColumn()->GetRefTable(), "Keys");
  EXPECT_TRUE(uses->IsModified());
  // The referring table's window shows the re-pointed key once the rename is over.
  Spin(20);
  auto* refTable = Windows().at(1)->View()->findChild<QComboBox*>("cboColRefTable");
  ASSERT_NE(refTable, nullptr);
  EXPECT_EQ(refTable->currentText(), "Keys");

  // The key column's rename with Yes: the reference follows.
  uses->ClearModified();
  questions.questions.clear();
  auto* name = keysWindow->View()->findChild<QLineEdit*>("editColName");
  ASSERT_NE(name, nullptr);
  ASSERT_EQ(name->text(), "Id");
  name->setText("Code");
  LeaveField(name);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].text.rfind("The following Table Column references are detected: Unique key'Id': (", 0), 0u);
  EXPECT_EQ(keys->GetCurrentColumn()->GetName(), "Code");
  EXPECT_EQ(uses->GetCurrentColumn()->GetRefColumn(), "Code");
  EXPECT_TRUE(uses->IsModified());
  EXPECT_TRUE(keys->IsModified());
}

TEST_F(TableFilesFrameTest, KeyValuesAndForeignValuesAreCheckedAcrossOpenTables) {
  form.FileNewTabExecute();
  form.FileNewTabExecute();
  TTableView* keysView = Windows().at(0)->View();
  TTableView* usesView = Windows().at(1)->View();
  TUnitTable* keys = keysView->GetDocument();
  TUnitTable* uses = usesView->GetDocument();
  TTableColumn* id = keys->GetCurrentColumn();
  id->SetName("Id");
  id->SetValueDomType(GHDInteger);
  id->UniqueKey = true;
  keys->InsertRowAt(1);
  keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
  keys->GetTable().GetRow(1)->SetCellValue(0, TSountoryValue(2, GHDInteger));
  TTableColumn* ref = uses->GetCurrentColumn();
  ref->SetName("Ref");
  ref->SetValueDomType(GHDInteger);
  ref->SetForeignKey(true, "Table 1", "Id");
  uses->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
  for (TTableView* view : {keysView, usesView}) {
    view->ShowPage(1);
    view->ReloadRows();
  }
  auto type = [](QWidget* control, const char* text) {
    auto* editor = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    LeaveField(editor);
  };

  // A foreign-key cell chooses among the referenced column's values. A value
  // that no longer stands there, and a missing table or column (the list's
  // one red item), are refused with their texts, naming the cell; the list
  // then shows what the cell holds.
  struct Case {
    const char* refTable;
    const char* refColumn;
    int keyOfRow0;  // the referenced key of row 0 once the list is made
    int pick;       // the list position chosen
    const char* item;
    const char* box;  // nullptr: taken
    int stored;
    const char* shown;  // the list's text afterwards
  };
  const Case cases[] = {
      {"Table 1", "Id", 1, 1, "2", nullptr, 2, "2"},
      {"Table 1", "Id", 9, 0, "1",
       "In Cell in Row 1 of Column \"Ref\": Value does not exists in column\"Id\" of table \"Table 1\".", 2, "2"},
      {"Gone", "Id", 1, 0, "Referenced table \"Gone\" does not exists.",
       "In Cell in Row 1 of Column \"Ref\": Referenced table \"Gone\" does not exists.", 2,
       "Referenced table \"Gone\" does not exists."},
      {"Table 1", "Code", 1, 0, "Referenced column \"Code\" does not exists at table \"Table 1\".",
       "In Cell in Row 1 of Column \"Ref\": Referenced column \"Code\" does not exists at table \"Table 1\".", 2,
       "Referenced column \"Code\" does not exists at table \"Table 1\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    boxes.boxes.clear();
    ref->SetForeignKey(true, c.refTable, c.refColumn);
    keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
    usesView->ReloadRows();
    keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(c.keyOfRow0, GHDInteger));
    auto* list = qobject_cast<QComboBox*>(usesView->CellEditor(0, 0));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), c.pick);
    EXPECT_EQ(list->itemText(c.pick).toStdString(), c.item);
    list->setCurrentIndex(c.pick);
    emit list->activated(c.pick);
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.box);
    }
    EXPECT_EQ(uses->GetTable().GetRow(0)->GetCellValue(0).GetValue(), c.stored);
    EXPECT_EQ(list->currentText().toStdString(), c.shown);
  }
  ref->SetForeignKey(true, "Table 1", "Id");
  keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));

  // The referenced key changes with Yes: the reference follows.
  uses->ClearModified();
  questions.Answer({TQuestionAnswer::yes});
  type(keysView->CellEditor(1, 0), "7");
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "Change the Reference Values of the Foreign Keys?");
  EXPECT_EQ(questions.questions[0].text,
            "The following Table Column references are detected: Unique key'Id': (Table: 'Table 2' Column: 'Ref' "
            "Rows 1 ) ");
  EXPECT_EQ(uses->GetTable().GetRow(0)->GetCellValue(0).GetValue(), 7);
  EXPECT_TRUE(uses->IsModified());
  // Its window shows 7 too: its list of the old value, left and stored
  // again, would undo the change.
  Spin(20);
  auto* shown = qobject_cast<QComboBox*>(usesView->CellEditor(0, 0));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->currentText(), "7");

  // Deleting the referenced row asks; Cancel keeps it, OK deletes it.
  keys->SetCurrentRow(1);
  auto* deleteRow = keysView->findChild<QPushButton*>("btnDelete");
  ASSERT_NE(deleteRow, nullptr);
  questions.questions.clear();
  questions.Answer({TQuestionAnswer::cancel});
  deleteRow->click();
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "There are references to unique key(s).");
  EXPECT_EQ(keys->RowCount(), 2);
  questions.Answer({TQuestionAnswer::ok});
  deleteRow->click();
  EXPECT_EQ(keys->RowCount(), 1);
}

namespace {

// Two new tables: "Table 1" with the unique Integer key "Id" (rows 1 and 2),
// "Table 2" whose column "Ref" refers to it; open lists the table windows.
struct KeyAndReference {
  TUnitTable* keys;
  TUnitTable* uses;
  TTableView* keysView;
  TTableView* usesView;
};

KeyAndReference OpenKeyAndReference(TMainForm& form, const std::function<std::vector<TMDIChildTable*>()>& open) {
  form.FileNewTabExecute();
  form.FileNewTabExecute();
  const std::vector<TMDIChildTable*> windows = open();
  KeyAndReference made{windows.at(0)->GetUnitTable(), windows.at(1)->GetUnitTable(), windows.at(0)->View(),
                       windows.at(1)->View()};
  TTableColumn* id = made.keys->GetCurrentColumn();
  id->SetName("Id");
  id->SetValueDomType(GHDInteger);
  id->UniqueKey = true;
  made.keys->InsertRowAt(1);
  made.keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
  made.keys->GetTable().GetRow(1)->SetCellValue(0, TSountoryValue(2, GHDInteger));
  made.uses->GetCurrentColumn()->SetName("Ref");
  made.uses->GetCurrentColumn()->SetForeignKey(true, "Table 1", "Id");
  for (TUnitTable* table : {made.keys, made.uses}) {
    table->UpdateColumnControls();
    table->ClearModified();
  }
  return made;
}

}  // namespace

TEST_F(TableFilesFrameTest, TheReferenceBoxTakesOverTheReferencedKey) {
  KeyAndReference t = OpenKeyAndReference(form, [this] { return Windows(); });
  // A column without a reference first.
  t.uses->GetCurrentColumn()->SetForeignKey(false, "", "");
  t.uses->UpdateColumnControls();
  t.uses->ClearModified();
  TTableView* view = t.usesView;
  auto* reference = view->findChild<QCheckBox*>("chkColReference");
  auto* refTable = view->findChild<QComboBox*>("cboColRefTable");
  auto* refColumn = view->findChild<QComboBox*>("cboColRefColumn");
  auto* kinds = view->findChild<QComboBox*>("cboColDomainType");
  ASSERT_TRUE(reference && refTable && refColumn && kinds);
  EXPECT_FALSE(refTable->isEnabled());
  EXPECT_TRUE(kinds->isEnabled());

  reference->click();
  EXPECT_TRUE(refTable->isEnabled());
  EXPECT_TRUE(t.uses->IsModified());
  // The referenced table's unique keys are offered once its name is typed.
  refTable->setEditText("Table 1");
  ASSERT_EQ(refColumn->count(), 1);
  EXPECT_EQ(refColumn->itemText(0), "Id");
  refColumn->setEditText("Id");
  TTableColumn* ref = t.uses->GetCurrentColumn();
  EXPECT_TRUE(ref->IsForeignKey());
  EXPECT_EQ(ref->GetRefTable(), "Table 1");
  EXPECT_EQ(ref->GetRefColumn(), "Id");
  // Kind, domain and mandatory come from the key and cannot be changed here.
  EXPECT_EQ(ref->GetOwnValueDomType(), GHDInteger);
  EXPECT_EQ(kinds->currentIndex(), GHDInteger);
  EXPECT_FALSE(kinds->isEnabled());
  EXPECT_FALSE(view->findChild<QCheckBox*>("chkColMandatory")->isEnabled());

  // Shown again, the referenced table's keys are offered at once.
  t.uses->UpdateColumnControls();
  EXPECT_EQ(refColumn->count(), 1);
  EXPECT_EQ(refColumn->currentText(), "Id");

  // Without the reference the column's own settings are editable again.
  t.uses->ClearModified();
  reference->click();
  EXPECT_FALSE(ref->IsForeignKey());
  EXPECT_TRUE(kinds->isEnabled());
  EXPECT_FALSE(refTable->isEnabled());
  EXPECT_TRUE(t.uses->IsModified());
}

TEST_F(TableFilesFrameTest, RenamingAReferencedKeyColumnAsksWhetherTheReferencesFollow) {
  KeyAndReference t = OpenKeyAndReference(form, [this] { return Windows(); });
  auto* name = t.keysView->findChild<QLineEdit*>("editColName");
  ASSERT_NE(name, nullptr);
  struct Case {
    TQuestionAnswer answer;
    const char* keyName;
    const char* refColumn;
    bool usesModified;
  };
  const Case cases[] = {
      {TQuestionAnswer::cancel, "Id", "Id", false},
      {TQuestionAnswer::no, "Code", "Id", false},
      {TQuestionAnswer::yes, "Code", "Code", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyName);
    t.keys->GetCurrentColumn()->SetName("Id");
    t.uses->GetCurrentColumn()->SetForeignKey(true, "Table 1", "Id");
    t.keys->UpdateColumnControls();
    t.uses->ClearModified();
    questions.questions.clear();
    questions.Answer({c.answer});
    ASSERT_EQ(name->text(), "Id");
    name->setText("Code");
    LeaveField(name);
    ASSERT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(questions.questions[0].caption, "Change the Reference Names of the Foreign Keys?");
    EXPECT_EQ(questions.questions[0].buttons, TQuestionButtons::yesNoCancel);
    EXPECT_EQ(t.keys->GetCurrentColumn()->GetName(), c.keyName);
    EXPECT_EQ(name->text().toStdString(), c.keyName);
    EXPECT_EQ(t.uses->GetCurrentColumn()->GetRefColumn(), c.refColumn);
    EXPECT_EQ(t.uses->IsModified(), c.usesModified);
  }
}

TEST_F(TableFilesFrameTest, UnkeyingOrDeletingAReferencedKeyIsConfirmed) {
  KeyAndReference t = OpenKeyAndReference(form, [this] { return Windows(); });
  auto* key = t.keysView->findChild<QCheckBox*>("chkColUniqueKey");
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->isChecked());
  const std::string detected =
      "The following Table Column references are detected: Unique key'Id': (Table: 'Table 2' Column: 'Ref', ) ";
  struct Case {
    TQuestionAnswer answer;
    bool stillKey;
  };
  for (const Case& c : {Case{TQuestionAnswer::cancel, true}, Case{TQuestionAnswer::ok, false}}) {
    SCOPED_TRACE(c.stillKey);
    questions.questions.clear();
    questions.Answer({c.answer});
    key->click();
    ASSERT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(questions.questions[0].caption, "There are references to unique key(s).");
    EXPECT_EQ(questions.questions[0].text, detected);
    EXPECT_EQ(key->isChecked(), c.stillKey);
    EXPECT_EQ(t.keys->GetCurrentColumn()->UniqueKey, c.stillKey);
  }
  // The key flag is part of the table: its change must be saved.
  EXPECT_TRUE(t.keys->IsModified());

  // Deleting the key column: Cancel keeps it.
  key->click();  // a key again
  // On the Columns page the bottom row's Delete deletes the current column.
  ASSERT_EQ(t.keysView->GetPage(), 0);
  auto* deleteColumn = t.keysView->findChild<QPushButton*>("btnDelete");
  ASSERT_NE(deleteColumn, nullptr);
  t.keys->GetTable().SetCurrentColumnIndex(0);
  t.keys->InsertColumnAfter();
  t.keys->FillNewColumnCells(GHDFactor, false);
  t.keys->GetTable().SetCurrentColumnIndex(0);
  t.keys->UpdateColumnControls();
  questions.questions.clear();
  questions.Answer({TQuestionAnswer::cancel});
  deleteColumn->click();
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(t.keys->GetTable().ColumnCount(), 2);
  questions.Answer({TQuestionAnswer::ok});
  deleteColumn->click();
  EXPECT_EQ(t.keys->GetTable().ColumnCount(), 1);
}

TEST_F(TableFilesFrameTest, WhileAJobRunsTheWindowStaysAndItsColumnsCannotChange) {
  form.FileNewTabExecute();
  TMDIChildTable* window = Windows().at(0);
  TTableView* view = window->View();
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(sub, nullptr);
  // The Columns page's buttons by caption, the bottom row's by name.
  auto columnButton = [view](const char* caption) {
    for (QPushButton* b : view->findChildren<QPushButton*>())
      if (b->text() == caption && view->findChild<QWidget*>("TabColumns")->isAncestorOf(b)) return b;
    return view->findChild<QPushButton*>(caption);
  };
  ASSERT_EQ(view->GetPage(), 0);
  {
    ScopedEngineState job(engineRunning);
    form.SetRunState(1);
    boxes.boxes.clear();
    EXPECT_FALSE(sub->close());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "You cannot close this Window, because a proces is now running.");
    EXPECT_EQ(boxes.boxes[0].caption, "Unable to close Table Window.");
    for (const char* caption : {"btnInsert", "btnAppend", "Copy From Factory..."})
      EXPECT_FALSE(columnButton(caption)->isEnabled()) << caption;
    EXPECT_FALSE(view->findChild<QComboBox*>("cboColDomainType")->isEnabled());
    // The rest of the page stays usable.
    EXPECT_TRUE(columnButton("Recalculate")->isEnabled());
  }
  form.SetRunState(0);
  EXPECT_TRUE(columnButton("btnInsert")->isEnabled());
  EXPECT_TRUE(view->findChild<QComboBox*>("cboColDomainType")->isEnabled());
  EXPECT_EQ(Windows().size(), 1u);
}
