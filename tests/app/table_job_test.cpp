// A table window while a real factory job changes its table: a Table
// Iterator on the open table runs on the program's worker; meanwhile the
// window has no cell editors, refuses to close and keeps its column commands
// off; afterwards the cells the job wrote show their new values.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/ChildTable.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/ui/TableView.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "tests/app/appsupport.h"
#include "tests/factory/factory_fixture.h"
#include "tests/factory/table_fixture.h"

namespace {

// A run's inputs as they are: the Table Iterator needs none from the user.
class AcceptValues : public TRuntimeValuesDialog {
 public:
  AcceptValues() : previous(SetRuntimeValuesDialog(this)) {}
  ~AcceptValues() override { SetRuntimeValuesDialog(previous); }
  bool AskValues(TSountoryRuntime&, const std::vector<TSountoryRuntimeInput*>&, TFileUnit*) override { return true; }

 private:
  TRuntimeValuesDialog* previous;
};

// "Price" := "Price" x 10 for every ticked row of the table "Prices".
void BuildTenfold(TUnitSountory& factory) {
  factory.InitRole(sntRoleTableIterator);
  factory.SetTableName("Prices");
  for (const char* name : {"Count", "Counter", "Row Number"}) {
    if (factory.FindInput(name) == nullptr) In(factory, name, GHDInteger);
  }
  TSountoryInput* price = In(factory, "Price", GHDInteger);
  auto* times = new TSountoryNodeBuiltin("Tenfold", builtinMultiply, &factory, {200, 40, 300, 120}, true);
  times->FindInput("Operand 1")->Connect(price);
  times->FindInput("Operand 2")->SetValue(TSountoryValue(10, GHDInteger));
  Out(factory, "Price", GHDInteger)->Connect(times->FindOutput("Expression"));
}

std::string CellText(TTableView& view, int row) {
  auto* edit = qobject_cast<QLineEdit*>(view.CellEditor(row, 0));
  return edit != nullptr ? edit->text().toStdString() : "(no editor)";
}

}  // namespace

TEST(TableJob, DuringARealJobTheWindowStaysWithoutEditorsAndAfterItShowsTheNewValues) {
  BoxRecorder boxes;
  QuestionRecorder questions{TQuestionAnswer::no};
  AcceptValues values;
  TMainForm form{nullptr, ProgramBinFolder()};
  MainForm = &form;
  form.resize(1100, 700);
  form.show();
  const std::string folder = FreshFolder("brumaphon_table_job");

  // The table is opened from its file as the user opens it.
  {
    TUnitTable prices("Prices", "");
    tables::Fill(prices, {"Price"}, {{Int(1)}, {Int(2)}, {Int(3)}});
    prices.GetTable().GetColumn(0)->SetValueDomType(GHDInteger);
    prices.GetTable().GetRow(1)->Selected = false;
    ASSERT_TRUE(prices.SaveToFile(folder + "prices.bqt"));
  }
  ASSERT_NE(form.OpenTableFile(folder + "prices.bqt"), nullptr);
  auto* table = dynamic_cast<TUnitTable*>(form.FindTableDocument("Prices"));
  ASSERT_NE(table, nullptr);
  auto* window = dynamic_cast<TMDIChildTable*>(form.ActionSet->Registry().Children().at(0));
  ASSERT_NE(window, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(sub, nullptr);
  TTableView& view = *window->View();
  view.Tabs()->setCurrentIndex(1);
  Spin(20);
  ASSERT_GT(view.EditorCount(), 0);
  EXPECT_EQ(CellText(view, 0), "1");

  TUnitSountory factory("Tenfold", "");
  BuildTenfold(factory);
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  ASSERT_TRUE(engine.RunIteration(&factory, 100, 7)) << engine.GetMessage();
  // The job ends only through the main thread: until the loop below runs,
  // the window sees a running job.
  ASSERT_TRUE(engine.JobPending());
  EXPECT_EQ(view.EditorCount(), 0);
  view.RefreshContent();
  EXPECT_EQ(view.EditorCount(), 0);
  // On the Columns page the bottom row's column commands wait for the job
  // (no event is handled here, so the job cannot end meanwhile).
  view.Tabs()->setCurrentIndex(0);
  for (const char* name : {"btnInsert", "btnAppend"}) {
    auto* button = view.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->isEnabled()) << name;
  }
  view.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(view.EditorCount(), 0);
  boxes.boxes.clear();
  EXPECT_FALSE(sub->close());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "You cannot close this Window, because a proces is now running.");
  EXPECT_EQ(boxes.boxes[0].caption, "Unable to close Table Window.");
  boxes.boxes.clear();

  SpinUntil([&] { return !engine.JobPending(); });
  ASSERT_FALSE(engine.JobPending());
  EXPECT_TRUE(engine.GetResult()) << engine.GetMessage();
  engine.ResetFinished();
  // The ticked rows were written back (the third from the "Price" the first
  // iteration handed on); the unticked one kept its value.
  EXPECT_EQ(tables::TableText(*table), "Integer 10; Integer 2; Integer 100");
  EXPECT_EQ(CellText(view, 0), "10");
  EXPECT_EQ(CellText(view, 1), "2");
  EXPECT_EQ(CellText(view, 2), "100");
  view.Tabs()->setCurrentIndex(0);
  EXPECT_TRUE(view.findChild<QPushButton*>("btnInsert")->isEnabled());
  view.Tabs()->setCurrentIndex(1);
  // The job's changes are the table's: closing asks to save them.
  EXPECT_TRUE(table->IsModified());
  EXPECT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("table_after_job.png"))));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;

  factory.SetRuntime(nullptr);
  questions.questions.clear();
  form.MdiArea->closeAllSubWindows();
  EXPECT_EQ(questions.questions.size(), 1u);
  Spin(10);
  MainForm = nullptr;
  std::filesystem::remove_all(folder);
}
