// A refused text on the mouse's roads, in the real windows with the boxes as
// the user sees them (modal, answered with OK once the mouse button that
// brought them is let go): a table cell's text meets its window's close and
// maximise buttons, a menu title of the main window and a click on a button
// beside it; the factories window's depth meets that window's close button,
// its menu title and a click beside it. Each road stops at the refusal with
// one box: the text stays as typed, with the keys, the window stays as it
// was, and the files stay unchanged. A click into another cell is such a
// road too.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <functional>

#include "app/ChildTable.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "factory/sntTable.h"
#include "foundation/Values/SountoryValue.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

// The program's message boxes shown for real while it lives; each is
// answered with OK, after which the window it stood over is active again, as
// the window system makes it. Before that, the action given for the box runs
// while it is up: the user lets go of the mouse button that brought it.
class RealBoxes {
 public:
  RealBoxes() : previous(SetMessageBoxHook(nullptr)) {
    QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
    poll.start(5);
  }
  ~RealBoxes() {
    poll.stop();
    SetMessageBoxHook(previous);
  }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

  std::vector<std::string> shown;  // caption|text
  int mostAtOnce = 0;              // boxes up at the same time
  std::function<void()> whileUp;   // runs once, while the next box is up

 private:
  void Look() {
    int up = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) ++up;
    mostAtOnce = std::max(mostAtOnce, up);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Boxes live on the stack: one may come where the last one stood.
    if (box == nullptr || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    shown.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
    if (whileUp) std::exchange(whileUp, nullptr)();
    // The window system gives the keys back to the window the box stood over.
    const QPointer<QWidget> owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
    if (owner != nullptr && QApplication::activeModalWidget() == nullptr) {
      owner->activateWindow();
      QApplication::setActiveWindow(owner->window());
    }
  }

  TMessageBoxHook previous;
  QTimer poll;
};

class RefusedTextMouseRoads : public WaveDocumentsTest {
 protected:
  RefusedTextMouseRoads() : previousCreator(SetFactoryCreator(nullptr)) {}
  ~RefusedTextMouseRoads() override { SetFactoryCreator(previousCreator); }

  // The middle of a button of the sub-window's title bar, as its style draws it.
  static QPoint TitleButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.state |= QStyle::State_Active;
    option.titleBarState |= QStyle::State_Active;
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub).center();
  }
  // The middle of the menu bar's title of that text.
  static QPoint MenuTitle(QMenuBar* bar, const QString& text) {
    for (QAction* title : bar->actions())
      if (title->isVisible() && title->text().remove('&') == text) return bar->actionGeometry(title).center();
    ADD_FAILURE() << text.toStdString();
    return {};
  }
  // The user presses the mouse button there and lets go of it when the box
  // that comes is up (a box takes the mouse while it is up); the boxes show
  // for real.
  // The mouse goes through the window system, as the user's does: a window
  // a box blocks gets none of it.
  static void PressAndLetGo(RealBoxes& real, QWidget* widget, QPoint where) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), where);
    real.whileUp = [window = QPointer<QWindow>(window), at] {
      if (window != nullptr) QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (real.whileUp) std::exchange(real.whileUp, nullptr)();  // no box came
    Spin(20);
  }
  static void Click(QWidget* widget, QPoint where) {
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), where));
    Spin(20);
  }
  static void TypeAtEnd(QLineEdit* edit, const char* text) {
    edit->setFocus();
    Spin(5);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, text);
  }

  TFactoryCreator previousCreator;
};

}  // namespace

TEST_F(RefusedTextMouseRoads, ATableCellKeepsItsRefusedTextOnEveryRoad) {
  form.FileNewTabExecute();
  Spin(20);
  auto* window = dynamic_cast<TMDIChildTable*>(form.ActionSet->GetActiveChild());
  ASSERT_NE(window, nullptr);
  TUnitTable* table = window->GetUnitTable();
  while (table->RowCount() < 2) table->InsertRowAt(table->RowCount());
  for (int row = 0; row < 2; ++row) table->GetTable().GetRow(row)->SetCellValue(0, TSountoryValue(0.25, GHDFactor));
  const std::string file = folder + "kept.bqt";
  Choose({file});
  Trigger(act_FileSaveAs);
  const std::string saved = ReadFile(file);
  ASSERT_FALSE(saved.empty());
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->showNormal();
  window->View()->ShowPage(1);
  Spin(20);
  auto cell = [&](int row) { return qobject_cast<QLineEdit*>(window->View()->CellEditor(row, 0)); };
  ASSERT_NE(cell(0), nullptr);
  ASSERT_NE(cell(1), nullptr);
  const QString stored = cell(0)->text();
  QMenuBar* bar = form.menuBar();
  QPushButton* insert = window->View()->findChild<QPushButton*>("btnInsert");
  ASSERT_NE(insert, nullptr);

  struct Road {
    const char* name;
    std::function<QWidget*()> widget;  // where the mouse is pressed
    std::function<QPoint()> where;
  };
  const Road roads[] = {
      {"the close button", [&] { return sub; }, [&] { return TitleButton(sub, QStyle::SC_TitleBarCloseButton); }},
      {"the maximise button", [&] { return sub; }, [&] { return TitleButton(sub, QStyle::SC_TitleBarMaxButton); }},
      {"a menu title of the main window", [&] { return bar; }, [&] { return MenuTitle(bar, "File"); }},
      {"a button beside the cell", [&] { return insert; }, [&] { return insert->rect().center(); }},
      {"another cell", [&] { return cell(1); }, [&] { return cell(1)->rect().center(); }},
  };
  RealBoxes real;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    QLineEdit* edit = cell(0);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    Spin(5);
    edit->selectAll();
    QTest::keyClicks(edit, "-3x");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    real.shown.clear();
    real.mostAtOnce = 0;
    const int rows = table->RowCount();

    PressAndLetGo(real, road.widget(), road.where());

    ASSERT_EQ(real.shown.size(), 1u);
    EXPECT_EQ(real.shown[0].substr(0, real.shown[0].find('|')), "Input Error");
    EXPECT_EQ(real.mostAtOnce, 1);
    EXPECT_TRUE(questions.questions.empty());
    // The road stopped: the window is as it was, no menu is open.
    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(table->RowCount(), rows);
    // The text as typed, with the keys.
    EXPECT_EQ(cell(0), edit);
    EXPECT_EQ(edit->text(), "-3x");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(ReadFile(file), saved);
  }

  // Mended, the cell is left for another one: stored, no box.
  real.shown.clear();
  cell(0)->selectAll();
  QTest::keyClicks(cell(0), stored);
  Click(cell(1), cell(1)->rect().center());
  EXPECT_TRUE(real.shown.empty());
  EXPECT_EQ(cell(0)->text(), stored);
  EXPECT_EQ(QApplication::focusWidget(), cell(1));

  // Nothing refused, the buttons do what they show.
  Click(sub, TitleButton(sub, QStyle::SC_TitleBarMaxButton));
  EXPECT_TRUE(sub->isMaximized());
  sub->showNormal();
  Spin(20);
  Click(sub, TitleButton(sub, QStyle::SC_TitleBarCloseButton));
  EXPECT_EQ(Windows(), 0);
  EXPECT_TRUE(real.shown.empty());
  EXPECT_EQ(ReadFile(file), saved);
}

TEST_F(RefusedTextMouseRoads, TheFactoriesWindowKeepsItsRefusedDepthOnEveryRoad) {
  form.FileNewFactoryExecute();
  Spin(20);
  TFormFactories* factories = TFormFactories::Instance();
  ASSERT_NE(factories, nullptr);
  ASSERT_EQ(factories->GetFactories().size(), 1u);
  // A saved factory, so that its window's close asks nothing.
  const std::string file = folder + "kept.bqf";
  Choose({file});
  factories->FileSaveAsExecute();
  const std::string saved = ReadFile(file);
  ASSERT_FALSE(saved.empty());
  factories->show();
  factories->activateWindow();
  QApplication::setActiveWindow(factories);
  Spin(20);
  QLineEdit* depth = factories->MaxDepthEdit();
  QMenuBar* bar = factories->menuBar();
  auto* design = factories->findChild<QRadioButton*>();
  ASSERT_NE(design, nullptr);

  struct Road {
    const char* name;
    std::function<void(RealBoxes&)> take;
  };
  const Road roads[] = {
      // The window system's close button asks the window to close.
      {"the close button",
       [&](RealBoxes&) {
         QCloseEvent close;
         QApplication::sendEvent(factories->windowHandle(), &close);
         Spin(20);
       }},
      {"its menu title", [&](RealBoxes& real) { PressAndLetGo(real, bar, MenuTitle(bar, "File")); }},
      {"a click beside the depth", [&](RealBoxes& real) { PressAndLetGo(real, design, design->rect().center()); }},
  };
  RealBoxes real;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    depth->setFocus();
    Spin(5);
    depth->selectAll();
    QTest::keyClicks(depth, "100");
    TypeAtEnd(depth, "7xdS");
    ASSERT_EQ(QApplication::focusWidget(), depth);
    real.shown.clear();
    real.mostAtOnce = 0;

    road.take(real);

    ASSERT_EQ(real.shown.size(), 1u);
    EXPECT_EQ(real.shown[0].substr(0, real.shown[0].find('|')), "Input Error");
    EXPECT_NE(real.shown[0].find("Max. Depth"), std::string::npos) << real.shown[0];
    EXPECT_EQ(real.mostAtOnce, 1);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_TRUE(factories->isVisible());
    EXPECT_EQ(factories->GetFactories().size(), 1u);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(depth->text(), "1007xdS");
    EXPECT_EQ(QApplication::focusWidget(), depth);
    EXPECT_EQ(ReadFile(file), saved);
  }

  // Mended, the close goes on, with the depth taken.
  depth->selectAll();
  QTest::keyClicks(depth, "37");
  real.shown.clear();
  QCloseEvent close;
  QApplication::sendEvent(factories->windowHandle(), &close);
  Spin(20);
  EXPECT_TRUE(real.shown.empty());
  EXPECT_FALSE(factories->isVisible());
  EXPECT_TRUE(factories->GetFactories().empty());
  EXPECT_EQ(factories->GetMaxDepth().GetValue(), 37);
  EXPECT_EQ(ReadFile(file), saved);
}
