// The table window among the other windows of the main window: its Content
// page keeps showing its rows after the window was maximised, a wave opened
// beside it and the table picked again from the Window menu, and File >
// Close then closes it.
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/ChildTable.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/screenshots.h"
#include "tests/support/spin.h"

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
