// The memory window on a pool of its own: the bar's colours from a grab, a
// click on a wave's samples selecting its row and painting its range, the
// Creator column taking a change of width, and the snapshot that a running
// job keeps as it is.
#include <QFontMetrics>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/Values/NumericAlg.h"
#include "sound/ui/FormMemory.h"
#include "sound/wave.h"
#include "tests/support/screenshots.h"
#include "tests/support/shown.h"
#include "tests/support/spin.h"
#include "tests/support/wave_memory.h"
#include "widgets/PaintBox.h"

namespace {

QRgb Rgb(std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// One block of 600 MB (address space only: the samples are never touched)
// holding a wave of 100 MB and one of 50 MB, back to back from its start.
class MemoryWindowTest : public ::testing::Test {
 protected:
  MemoryWindowTest() : pool(600000000, 600000000, 1000000) {
    WaveCreator = "big";
    big = NewWave(50000000);
    WaveCreator = "small";
    small = NewWave(25000000);
    WaveCreator = "";
    window = new TFormMemory(nullptr);
    window->show();
    EXPECT_TRUE(Activate(window));
  }
  ~MemoryWindowTest() override {
    delete window;
    delete big;
    delete small;
  }
  // The pixel column of a bar address, as the window maps it.
  int Column(std::int64_t address) const {
    return static_cast<int>(MapRange(static_cast<double>(address), 0, 2147483647, 1, window->pboMemoryTotal->width() - 1));
  }
  QRgb Pixel(int x) const {
    return window->pboMemoryTotal->grab().toImage().pixel(x, window->pboMemoryTotal->height() / 2);
  }

  ScopedWaveMemory pool;
  Wave* big = nullptr;
  Wave* small = nullptr;
  TFormMemory* window = nullptr;
};

TEST_F(MemoryWindowTest, LayoutAndGrid) {
  EXPECT_EQ(window->windowTitle(), "Memory");
  EXPECT_EQ(window->size(), QSize(824, 499));
  EXPECT_EQ(window->pboMemoryTotal->width(), 775);
  EXPECT_EQ(window->pboMemoryTotal->height(), 39);
  QTableWidget* grid = window->StringGridMallocs;
  // Each column keeps its width unless what it holds needs more; the texts show whole.
  const int widths[] = {79, 81, 76, 85, 82, 211};
  for (int c = 0; c < 6; ++c) EXPECT_GE(grid->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(grid->columnWidth(2), 76);
  const QFontMetrics metrics(grid->font());
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < 5; ++c)
      EXPECT_LT(metrics.horizontalAdvance(grid->item(r, c)->text()), grid->columnWidth(c)) << r << " " << c;
  }
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Wave *");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 0)->text(), "Block: 0");
  EXPECT_EQ(grid->item(1, 5)->text(), "big");
  EXPECT_EQ(grid->item(2, 2)->text(), "017D7840");
  EXPECT_EQ(grid->rowHeight(0), 20);
}

TEST_F(MemoryWindowTest, BarShowsWavesBlockRoomAndNothing) {
  const QImage bar = window->pboMemoryTotal->grab().toImage();
  EXPECT_EQ(bar.pixel(0, 10), qRgb(0, 0, 0));   // the frame
  EXPECT_EQ(bar.pixel(20, 0), qRgb(0, 0, 0));
  struct Case {
    std::int64_t address;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {50000000, TFormMemory::waveColour},    // the big wave
      {125000000, TFormMemory::waveColour},   // the small one
      {400000000, TFormMemory::blockColour},  // the block's free room
      {900000000, 0x000000},                  // past the pool
  };
  for (const Case& k : cases) EXPECT_EQ(Pixel(Column(k.address)), Rgb(k.colour)) << k.address;
}

TEST_F(MemoryWindowTest, ClickOnWaveSelectsItsRowAndPaintsItsRange) {
  QTest::mouseClick(window->pboMemoryTotal, Qt::LeftButton, Qt::NoModifier, QPoint(Column(125000000), 20));
  Spin(10);
  EXPECT_EQ(window->StringGridMallocs->currentRow(), 2);
  EXPECT_EQ(Pixel(Column(125000000)), Rgb(TFormMemory::highlightColour));
  EXPECT_EQ(Pixel(Column(50000000)), Rgb(TFormMemory::waveColour));
  // Outside every block nothing changes.
  QTest::mouseClick(window->pboMemoryTotal, Qt::LeftButton, Qt::NoModifier, QPoint(Column(900000000), 20));
  EXPECT_EQ(window->StringGridMallocs->currentRow(), 2);
  EXPECT_TRUE(SaveScreenshot(*window, "memory_window.png"));
}

TEST_F(MemoryWindowTest, OnlyCreatorTakesAChangeOfWidth) {
  int widths[6];
  for (int c = 0; c < 6; ++c) widths[c] = window->StringGridMallocs->columnWidth(c);
  widths[5] += 100;
  ASSERT_TRUE(ResizeShown(window, QSize(924, 499)));
  for (int c = 0; c < 6; ++c) EXPECT_EQ(window->StringGridMallocs->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(window->pboMemoryTotal->width(), 875);
}

TEST_F(MemoryWindowTest, RunningJobKeepsTheSnapshotAndDisablesTheButtons) {
  window->SetJobRunning(true);
  EXPECT_FALSE(window->btnRefresh->isEnabled());
  EXPECT_FALSE(window->btnDefrag->isEnabled());
  Wave* third = NewWave(10);
  window->btnRefreshClick();
  EXPECT_EQ(window->StringGridMallocs->rowCount(), 3);
  window->SetJobRunning(false);
  window->btnRefresh->click();
  EXPECT_EQ(window->StringGridMallocs->rowCount(), 4);
  delete third;
}

}  // namespace
