// The table window among the other windows of the main window: its Content
// page keeps showing its rows after the window was maximised, a wave opened
// beside it and the table picked again from the Window menu, and File >
// Close then closes it; a cell's editor that takes the keys while the area
// maximises its window stays; a job, which empties and fills its page,
// leaves the window the user works in at the front with the keys where they
// were, whether the main window, the factories window or a music window
// starts it, and typing goes on at the caret; unticking a column's Name
// leaves the column without one.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "app/ChildTable.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/screenshots.h"
#include "tests/support/spin.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"
#include "widgets/RefusedText.h"
#include "widgets/ValueControls.h"

namespace {

class TableWindowRoadTest : public WaveDocumentsTest {
 protected:
  // The item of the Window menu that names the sub-window, as the menu shows it.
  QAction* WindowMenuItem(QMdiSubWindow* sub) {
    QMenu* menu = nullptr;
    for (QMenu* m : form.findChildren<QMenu*>())
      if (m->objectName() == "WindowMenu") menu = m;
    if (menu == nullptr) return nullptr;
    emit menu->aboutToShow();
    for (QAction* item : menu->actions())
      if (item->property("windowListItem").toBool() && item->text().endsWith(sub->windowTitle())) return item;
    return nullptr;
  }
  // How many pixels of the widget's place in the window's picture differ
  // from its top left one.
  static int DrawnPixels(QWidget* widget) {
    QWidget* window = widget->window();
    const QImage picture =
        window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
    const QRgb background = picture.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != background ? 1 : 0;
    return drawn;
  }
};

}  // namespace

TEST_F(TableWindowRoadTest, TheContentPageShowsItsRowsAfterMaximiseAWaveAndTheWindowMenu) {
  form.ActionSet->Action(act_FileNewTab)->trigger();
  auto* window = dynamic_cast<TMDIChildTable*>(form.ActionSet->Registry().Children().at(0));
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  while (table->RowCount() < 3) table->InsertRowAt(table->RowCount());
  window->View()->ShowPage(1);
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->showMaximized();
  Spin(20);

  form.OpenWaveFile(WriteWave("beside.wav", 1, 400));
  Spin(20);
  ASSERT_NE(form.MdiArea->currentSubWindow(), sub);
  QAction* item = WindowMenuItem(sub);
  ASSERT_NE(item, nullptr);
  item->trigger();
  Spin(20);
  ASSERT_EQ(form.MdiArea->currentSubWindow(), sub);
  ASSERT_TRUE(sub->isMaximized());

  // The box, its headers and its three rows are painted.
  TTableContent& content = *window->View()->Content();
  QGroupBox* rows = content.RowsBox();
  EXPECT_TRUE(rows->updatesEnabled());
  for (int row = 0; row < 3; ++row) {
    ASSERT_NE(content.RowNumber(row), nullptr);
    EXPECT_TRUE(content.RowNumber(row)->isVisible());
  }
  ASSERT_NE(content.ColumnHeader(0), nullptr);
  EXPECT_TRUE(content.ColumnHeader(0)->isVisible());
  EXPECT_GT(DrawnPixels(rows), rows->width() + rows->height());
  EXPECT_TRUE(SaveScreenshot(form, "table_window_after_maximise.png"));
  // File > Close closes the table and leaves the wave.
  form.ActionSet->Action(act_FileClose)->trigger();
  Spin(20);
  EXPECT_EQ(Names(), std::vector<std::string>{"Wave 1"});
}

// A cell's editor taking the keys makes its window the active one, which the
// area maximises, as the wave window before it was: the window grows while
// the editor is taking the keys. The editor stays, moved where the grown
// window shows it, and takes what is typed.
TEST_F(TableWindowRoadTest, ACellTakesTheKeysWhileItsWindowIsMaximisedAroundIt) {
  form.OpenWaveFile(WriteWave("first.wav", 1, 400));
  form.ActionSet->Action(act_FileNewTab)->trigger();
  auto* window = dynamic_cast<TMDIChildTable*>(form.MdiArea->activeSubWindow()->widget());
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  while (table->RowCount() < 3) table->InsertRowAt(table->RowCount());
  for (int row = 0; row < 3; ++row) table->GetTable().GetRow(row)->SetCellValue(0, TSountoryValue(100.0, GHDFactor));
  window->View()->ShowPage(1);
  form.OpenWaveFile(WriteWave("beside.wav", 1, 400));
  Spin(20);
  QMdiSubWindow* wave = form.MdiArea->activeSubWindow();
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(wave, sub);
  wave->showMaximized();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  Spin(20);
  ASSERT_TRUE(wave->isMaximized());

  for (int row : {2, 0}) {
    SCOPED_TRACE(row);
    QWidget* cell = window->View()->CellEditor(row, 0);
    ASSERT_NE(cell, nullptr);
    cell->setFocus(Qt::OtherFocusReason);
    Spin(20);
    EXPECT_EQ(form.MdiArea->activeSubWindow(), sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->isAncestorOf(QApplication::focusWidget()));
    ASSERT_EQ(window->View()->CellEditor(row, 0), cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(cell, Qt::Key_End);
    QTest::keyClicks(cell, "5");
    EXPECT_EQ(TypedText(cell), "1005");
    EXPECT_EQ(table->GetCurrentRow(), row);
    // The wave in front again, maximised in its turn.
    form.MdiArea->setActiveSubWindow(wave);
    Spin(20);
    ASSERT_TRUE(wave->isMaximized());
  }
}

// A run in the factories window makes the table's cells anew; back in the
// main window, typing goes on at the caret the cell had.
TEST_F(TableWindowRoadTest, AfterARunTypingGoesOnAtTheCaretOfTheCell) {
  form.ActionSet->Action(act_FileNewTab)->trigger();
  auto* window = dynamic_cast<TMDIChildTable*>(form.MdiArea->activeSubWindow()->widget());
  ASSERT_NE(window, nullptr);
  window->GetUnitTable()->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(100.0, GHDFactor));
  window->View()->ShowPage(1);
  auto* sum = new TUnitSountory("Sum", "");
  TSountoryNodeBuiltin* plus = Node(*sum, "Plus", {40, 40, 160, 120}, builtinPlus);
  NIn(plus, "Operand 1")->SetValue(TSountoryValue(2.0, GHDFactor));
  NIn(plus, "Operand 2")->SetValue(TSountoryValue(3.0, GHDFactor));
  Out(*sum, "Result")->Connect(NOut(plus, "Expression"));
  form.FactoriesWindowStateForProject();
  TFormFactories* factories = TFormFactories::Instance();
  factories->AddFactory(sum);
  factories->ShowFactory(sum);
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  auto toFront = [](QWidget* front) {
    front->show();
    front->activateWindow();
    QApplication::setActiveWindow(front);
    Spin(20);
  };

  for (int caret : {3, 1}) {
    SCOPED_TRACE(caret);
    toFront(&form);
    auto* cell = qobject_cast<QLineEdit*>(window->View()->CellEditor(0, 0));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(cell->text(), "100");
    cell->setCursorPosition(caret);
    toFront(factories);
    factories->Action("Run Factory &Direct")->trigger();
    ASSERT_TRUE(engine.JobPending());
    SpinUntil([&] { return !engine.JobPending(); });
    engine.ResetFinished();
    factories->ResetRuntime();
    toFront(&form);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_EQ(keys, window->View()->CellEditor(0, 0));
    QTest::keyClicks(keys, "7");
    EXPECT_EQ(TypedText(keys), caret == 3 ? "1007" : "1700");
    // The cell as it was, for the next round.
    QTest::keyClick(keys, Qt::Key_Backspace);
  }
}

TEST_F(TableWindowRoadTest, AJobLeavesTheActiveWindowAndTheKeysWhereTheUserHadThem) {
  TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("loud.wav", 1, 4000, 8000), "");
  ASSERT_NE(wave, nullptr);
  auto* factory = new TUnitSountory("Halve", "");
  form.FactoriesWindowStateForProject();
  TFormFactories::Instance()->AddFactory(factory);
  BuildHalving(*factory);
  form.FileNewMuzExecute();
  Spin(20);
  QMdiSubWindow* music = form.MdiArea->activeSubWindow();
  ASSERT_NE(music, nullptr);

  // A table with rows on its Content page, made with Ctrl+Shift+T.
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QTest::keyClick(form.windowHandle(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  Spin(20);
  auto* table = dynamic_cast<TMDIChildTable*>(form.MdiArea->activeSubWindow()->widget());
  ASSERT_NE(table, nullptr);
  table->View()->Tabs()->setCurrentIndex(1);
  Spin(20);
  // A click into the first row's cell makes it current; Insert adds two more.
  QWidget* cell = table->View()->CellEditor(0, 0);
  ASSERT_NE(cell, nullptr);
  QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
  auto* insert = table->View()->findChild<QPushButton*>("btnInsert");
  ASSERT_NE(insert, nullptr);
  for (int row = 0; row < 2; ++row) insert->click();
  Spin(20);
  ASSERT_EQ(table->GetUnitTable()->RowCount(), 3);
  ASSERT_GT(table->View()->EditorCount(), 0);

  // The factories window runs a factory of its own, which makes no window.
  auto* sum = new TUnitSountory("Sum", "");
  TSountoryNodeBuiltin* plus = Node(*sum, "Plus", {40, 40, 160, 120}, builtinPlus);
  NIn(plus, "Operand 1", GHDFactor, 0, false, 0.3)->SetValue(TSountoryValue(2.0, GHDFactor));
  NIn(plus, "Operand 2", GHDFactor, 0, false, 0.7)->SetValue(TSountoryValue(3.0, GHDFactor));
  Out(*sum, "Result")->Connect(NOut(plus, "Expression"));
  TFormFactories::Instance()->AddFactory(sum);
  // A tool window in front, as a click on it puts it there.
  auto toFront = [](QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    Spin(20);
  };
  TModelessDialogs& dialogs = form.ActionSet->Dialogs();
  auto inMusic = [&] {
    form.MdiArea->setActiveSubWindow(music);
    return music;
  };

  struct Job {
    const char* name;
    // The window the user works in, made active as the user makes it.
    std::function<QMdiSubWindow*()> workIn;
    // Starts the job in the main window or in a tool window.
    std::function<void()> start;
    const char* box;  // the caption of the box the job ends with, or ""
  };
  const Job jobs[] = {
      {"a Change Wave Window run",
       [&] {
         TViewWave* pane = WindowOf(wave)->GetViewWaveGroup()->GetPane(1);
         QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(20, 20));
         return Sub(WindowOf(wave));
       },
       [&] {
         // "Run Factory" lists the factory; OK runs it.
         TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) {
           if (auto* list = dialog->findChild<QListWidget*>("lbSountories")) list->setCurrentRow(0);
           if (auto* ok = dialog->findChild<QPushButton*>("OKBtn")) ok->click();
         });
         Trigger(act_WaveRunSountory);
         SetModalDialogHook(previous);
       },
       ""},
      // The music has no players: the job ends with its Run Error box.
      {"Generate",
       inMusic,
       [&] { Trigger(act_MusicGenerate); },
       "Run Error"},
      // The cursor in a table cell, then a run in the factories window.
      {"a run in the Factories window",
       [&] {
         QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(table->parentWidget());
         form.MdiArea->setActiveSubWindow(sub);
         // The row that holds a value (Insert put the new ones before it).
         QWidget* cell = nullptr;
         for (int row = 0; row < 3 && cell == nullptr; ++row) cell = table->View()->CellEditor(row, 0);
         EXPECT_NE(cell, nullptr);
         if (cell != nullptr) QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
         return sub;
       },
       [&] {
         TFormFactories* factories = TFormFactories::Instance();
         factories->ShowFactory(sum);
         toFront(factories);
         factories->Action("Run Factory &Direct")->trigger();
       },
       ""},
      // The music dialogs follow the music window; their Generate buttons run jobs.
      {"Generate in the Music Staves window",
       inMusic,
       [&] {
         dialogs.ShowDialog(dlgMusStave, true);
         auto* staves = dynamic_cast<TDlgMusic*>(dialogs.Staves());
         ASSERT_NE(staves, nullptr);
         toFront(staves);
         staves->btnStaveGenBeforeFact->click();
       },
       "Run Error"},
      {"Generate in the Music Parts window",
       inMusic,
       [&] {
         dialogs.ShowDialog(dlgMusTree, true);
         auto* parts = dynamic_cast<TDlgMusTree*>(dialogs.Parts());
         ASSERT_NE(parts, nullptr);
         toFront(parts);
         parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
         parts->btnGen->click();
       },
       "Run Error"},
  };
  // Where the main window gives the keys: a table cell by its place, as the
  // job makes the cells anew, any other control by itself.
  auto place = [&](QWidget* keys) -> std::pair<QWidget*, int> {
    for (int row = 0; row < 3; ++row)
      if (keys != nullptr && keys == table->View()->CellEditor(row, 0)) return {nullptr, row};
    return {keys, -1};
  };
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QMdiSubWindow* worked = job.workIn();
    Spin(20);
    ASSERT_EQ(form.MdiArea->activeSubWindow(), worked);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(worked->isAncestorOf(keys));
    const std::pair<QWidget*, int> keysPlace = place(keys);
    // While its cells are gone, the table window keeps the keys itself.
    QWidget* kept = keysPlace.second >= 0 ? table->View() : keys;
    boxes.boxes.clear();

    // The main window's control with the keys is the one they go to
    // whenever the main window is active: while a dialog, a tool window or
    // the progress window is in front, too.
    job.start();
    ASSERT_TRUE(engine.JobPending());
    EXPECT_EQ(table->View()->EditorCount(), 0);
    EXPECT_EQ(form.MdiArea->activeSubWindow(), worked);
    EXPECT_EQ(form.focusWidget(), kept);
    SpinUntil([&] { return !engine.JobPending(); });
    ASSERT_FALSE(engine.JobPending());
    engine.ResetFinished();
    Spin(20);
    EXPECT_EQ(place(form.focusWidget()), keysPlace);
    // The main window in front again, as the window system puts it.
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    Spin(20);
    EXPECT_EQ(form.MdiArea->activeSubWindow(), worked);
    EXPECT_EQ(place(QApplication::focusWidget()), keysPlace);
    EXPECT_GT(table->View()->EditorCount(), 0);
    ASSERT_EQ(boxes.boxes.size(), *job.box == 0 ? 0u : 1u) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    if (*job.box != 0) EXPECT_EQ(boxes.boxes[0].caption, job.box);
  }
  // The run halved the wave.
  EXPECT_NEAR(SampleAt(wave, 1000), 7000 / 2, 1);
  factory->SetRuntime(nullptr);
  TFormFactories::Instance()->ResetRuntime();
}

// Unticking a column's Name leaves the column without a name: it shows as
// "Column" and its place wherever it stands, which no typed name can be, so
// that no two columns share a name, also once columns are inserted before it.
TEST_F(TableWindowRoadTest, TheNameBoxLeavesAColumnWithoutANameAndNamesStayUnique) {
  form.FileNewTabExecute();
  Spin(20);
  auto* window = dynamic_cast<TMDIChildTable*>(form.MdiArea->activeSubWindow()->widget());
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  TTableView* view = window->View();
  view->ShowPage(0);
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  Spin(20);
  auto* name = view->findChild<QLineEdit*>("editColName");
  auto* named = view->findChild<QCheckBox*>("chkColName");
  auto* list = view->findChild<QListWidget*>("lbColumns");
  auto* append = view->findChild<QPushButton*>("btnAppend");
  auto* insert = view->findChild<QPushButton*>("btnInsert");
  ASSERT_TRUE(name && named && list && append && insert);
  auto typeName = [name](const char* text) {
    name->setFocus();
    Spin(5);
    name->selectAll();
    QTest::keyClicks(name, text);
    QTest::keyClick(name, Qt::Key_Tab);
    Spin(5);
  };
  auto shown = [list] {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  };
  // Three columns named A, B and C, C current.
  typeName("A");
  for (const char* next : {"B", "C"}) {
    append->click();
    Spin(5);
    typeName(next);
  }
  ASSERT_EQ(shown(), (std::vector<std::string>{"A", "B", "C"}));

  QTest::mouseClick(named, Qt::LeftButton, {}, QPoint(4, named->height() / 2));
  Spin(5);
  EXPECT_EQ(table->GetCurrentColumn()->GetName(), "");
  EXPECT_FALSE(named->isChecked());
  EXPECT_EQ(name->text(), "Column 3");
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "Column 3"}));
  // A column inserted before it: each still has a name of its own.
  insert->click();
  Spin(5);
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "Column 3", "Column 4"}));
  // Such a name is never typed.
  boxes.boxes.clear();
  typeName("Column 4");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error|In Name: Name cannot start with \"Column\"."});
  EXPECT_EQ(shown(), (std::vector<std::string>{"A", "B", "Column 3", "Column 4"}));
  ReleaseRefusedTextsIn(view);
}
