// Where the main window puts its document windows and dialogs: new windows
// and Cascade keep every window usable and wholly inside the area, file
// dialogs start where the user's files are, the name box leaves the menus
// free, and a modal box comes above the windows that stay on top.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QWindow>
#include <fstream>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/DEditName.h"
#include "app/MainActionSet.h"
#include "app/MdiPlacement.h"
#include "app/ModelessDials.h"
#include "platform/modalontop.h"
#include "sound/WaveFile.h"
#include "tests/app/appsupport.h"
#include "wave/unitwave.h"

namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  WindowPlacementTest() : form(nullptr, ProgramBinFolder()), folder(FreshFolder("window_placement")) {
    MainForm = &form;
    form.resize(1000, 700);
    form.show();
    Spin(20);
  }
  ~WindowPlacementTest() override { MainForm = nullptr; }

  void Trigger(TActionId id) {
    form.ActionSet->Action(id)->trigger();
    Spin(20);
  }
  std::string WriteWave(const std::string& name) {
    const std::string path = folder + name;
    unsigned char header[waveHeaderSize];
    BuildWaveHeader(header, 1, 44100, 2, 200);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), waveHeaderSize);
    const std::string samples(200, '\0');
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
    return path;
  }
  QRect Area() const { return QRect(QPoint(0, 0), form.MdiArea->viewport()->size()); }

  BoxRecorder boxes;
  QuestionRecorder questions;
  FileDialogAnswerer dialogs;
  TMainForm form;
  std::string folder;
};

TEST(CascadeSlot, ThreeQuartersOfTheAreaSteppedAndWhollyInside) {
  struct Case {
    QSize area;
    int index, step;
    QRect expected;
  };
  const Case cases[] = {
      {{800, 600}, 0, 24, {0, 0, 600, 450}},
      {{800, 600}, 1, 24, {24, 24, 600, 450}},
      {{800, 600}, 6, 24, {144, 144, 600, 450}},  // the last that fits (150 pixels of room)
      {{800, 600}, 7, 24, {0, 0, 600, 450}},      // starts again at the top left
      {{400, 120}, 3, 20, {0, 0, 300, 150}},      // an area below the least size: no offset
  };
  for (const Case& c : cases)
    EXPECT_EQ(CascadeSlot(c.area, ThreeQuartersOf(c.area), c.index, c.step), c.expected) << c.index;
}

TEST_F(WindowPlacementTest, NewDocumentWindowsOpenWhollyInsideTheArea) {
  const TActionId kinds[] = {act_FileNewMuz, act_FileNewPlay, act_FileNewTab};
  for (int i = 0; i < 12; ++i) Trigger(kinds[i % 3]);
  const QList<QMdiSubWindow*> windows = form.MdiArea->subWindowList();
  ASSERT_EQ(windows.size(), 12);
  for (QMdiSubWindow* sub : windows) EXPECT_TRUE(Area().contains(sub->geometry())) << sub->windowTitle().toStdString();
}

TEST_F(WindowPlacementTest, CascadeKeepsThreeQuartersAndStepsByTheTitleBar) {
  for (int i = 0; i < 3; ++i) Trigger(act_FileNewMuz);
  QList<QMdiSubWindow*> windows = form.MdiArea->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 3);
  windows[1]->setGeometry(400, 300, 120, 60);
  Trigger(act_WindowCascade);
  QStyleOptionTitleBar option;
  option.initFrom(windows[0]);
  const int step = form.MdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows[0]);
  ASSERT_GT(step, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(windows[i]->geometry(),
              QRect(step * i, step * i, Area().width() * 3 / 4, Area().height() * 3 / 4))
        << i;
  }
  EXPECT_EQ(form.MdiArea->activeSubWindow(), windows[2]);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("cascade.png"))));
}

TEST_F(WindowPlacementTest, OpenStartsInTheLastFolderAndSaveAsInTheDocumentsFolder) {
  const std::string other = FreshFolder("window_placement_other");
  dialogs.answer = WriteWave("first.wav");
  Trigger(act_FileOpenWave);
  ASSERT_EQ(form.MdiArea->subWindowList().size(), 1);
  // The next open of a wave starts where the last one was chosen.
  dialogs.answer.clear();
  Trigger(act_FileOpenWave);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].second.InitialDir + "/", folder);
  // Save As starts in the document's own folder, whatever was chosen last.
  auto* document = form.FindWaveDocument("Wave 1");
  ASSERT_NE(document, nullptr);
  document->SetFileName(other + "moved.wav");
  Trigger(act_FileSaveAs);
  ASSERT_EQ(dialogs.asked.size(), 3u);
  EXPECT_EQ(dialogs.asked[2].first, TFileDialogKind::save);
  EXPECT_EQ(dialogs.asked[2].second.InitialDir + "/", other);
}

TEST_F(WindowPlacementTest, EditNameCoversNeitherTheMenuBarNorTheBars) {
  Trigger(act_FileNewMuz);
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  Spin(20);
  TDlgEditName* box = form.ActionSet->Dialogs().EditName();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  const QRect placed(box->pos(), box->size());
  auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  EXPECT_FALSE(placed.intersects(global(form.menuBar())));
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    if (bar->isVisible()) EXPECT_FALSE(placed.intersects(global(bar))) << bar->objectName().toStdString();
  }
  EXPECT_FALSE(placed.intersects(global(form.statusBar())));
  EXPECT_TRUE(global(form.MdiArea).contains(placed));
}

TEST(ModalAboveToolWindows, AModalBoxIsKeptOnTopWhileAToolWindowStaysOnTop) {
  KeepModalWindowsAboveToolWindows(qApp);
  QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  tool.show();
  QMessageBox box(QMessageBox::Warning, "Run Error", "Stopped");
  bool onTop = false;
  QTimer::singleShot(0, &box, [&] {
    onTop = box.windowHandle() != nullptr && (box.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    box.done(0);
  });
  box.exec();
  EXPECT_TRUE(onTop);
  // A window that is not modal keeps its own flags.
  QWidget plain;
  plain.show();
  ASSERT_NE(plain.windowHandle(), nullptr);
  EXPECT_FALSE(plain.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

}  // namespace

// Every button of the main toolbars shows a picture of its own: no two look
// alike, so the user can tell them apart without a hint.
TEST_F(WindowPlacementTest, EveryToolbarButtonHasAPictureOfItsOwn) {
  std::vector<std::pair<QAction*, QImage>> seen;
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || action->icon().isNull()) continue;
      const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
      for (const auto& [other, picture] : seen) {
        if (other != action) EXPECT_NE(image, picture) << other->text().toStdString() << " / " << action->text().toStdString();
      }
      seen.emplace_back(action, image);
    }
  }
  EXPECT_GT(seen.size(), 100u);
}
