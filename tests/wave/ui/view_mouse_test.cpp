// The mouse over a pane of a wave window, driven by real mouse events: clicks
// and drags that select, the clicks of the zoom modes, the zoom of a
// right-button drag with the pointer put back, the status text of a move,
// and waves and panes too small to work on.
#include <QLabel>
#include <QTest>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/pointer.h"
#include "tests/wave/ui/view_fixture.h"

namespace {
// The main window of the views: the status panel of moves.
class StatusMainWindow : public TWaveViewMainWindow {
 public:
  StatusMainWindow() : previous(SetWaveViewMainWindow(this)) {}
  ~StatusMainWindow() override { SetWaveViewMainWindow(previous); }
  void WaveViewZoomChanged(TWaveViewWindow*, int) override {}
  QLabel* GetStatusPanel(int index) override { return index == 1 ? &panel : nullptr; }
  void RefreshWaveWindowsReferencing(TWaveViewWindow*) override {}
  void RepaintReferencingViews(TQtViewWaveGroup*, const TVolumeColumns&) override {}
  TUnitWave* FindWaveDocument(const std::string&) override { return nullptr; }
  QLabel panel;
  TWaveViewMainWindow* previous;
};

class ViewMouseTest : public WaveViewTest {
 protected:
  ViewMouseTest() {
    previousHook = SetPointerMoveHook([this](const QPoint& global) {
      pointerMoves.push_back(global);
      return pointerStays;
    });
  }
  ~ViewMouseTest() override { SetPointerMoveHook(previousHook); }

  // The mouse at (x, y): first seen there without a button, as when it enters the pane.
  static void Click(TViewWave* pane, int x, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Hover(pane, x);
    QTest::mouseClick(pane, Qt::LeftButton, keys, QPoint(x, 50));
  }
  static void Drag(TViewWave* pane, int from, int to) {
    Hover(pane, from);
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, QPoint(from, 50));
    QTest::mouseMove(pane, QPoint(to, 50));
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, QPoint(to, 50));
  }
  // Zooms to begin .. end of a wave of n samples without the random step.
  static void ZoomExactly(TViewWave* pane, int begin, int end, int n) {
    pane->SetZoom(begin, end, true);
    pane->HorzScrollBar()->setValue(static_cast<int>(static_cast<long long>(begin) * pane->ScrollRange() / n));
  }

  std::vector<QPoint> pointerMoves;
  bool pointerStays = true;
  TPointerMoveHook previousHook;
};
}  // namespace

TEST_F(ViewMouseTest, ClicksAndDragsSelect) {
  // One sample a column: the click at column x is at sample x.
  auto document = MonoDoc(Samples(1000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  struct Case {
    const char* what;
    int anchor, other;
    Qt::KeyboardModifiers keys;
    int x;
    int wantAnchor, wantOther;
  };
  const Case cases[] = {
      {"a click sets the cursor", 0, 0, Qt::NoModifier, 300, 300, 300},
      {"a click drops the selection", 100, 200, Qt::NoModifier, 300, 300, 300},
      {"shift-click right of the cursor", 100, 100, Qt::ShiftModifier, 300, 300, 100},
      {"shift-click moves the anchor only", 200, 100, Qt::ShiftModifier, 50, 50, 100},
      {"ctrl-click beyond the larger end", 100, 200, Qt::ControlModifier, 300, 300, 200},
      {"ctrl-click nearer the smaller end", 100, 200, Qt::ControlModifier, 120, 120, 100},
      {"ctrl-click midway takes the larger end", 100, 200, Qt::ControlModifier, 150, 150, 200},
      {"shift before ctrl", 100, 200, Qt::ShiftModifier | Qt::ControlModifier, 300, 300, 200},
      {"the last column is the last sample", 0, 0, Qt::NoModifier, 999, 999, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document->Anchor = c.anchor;
    document->OtherEnd = c.other;
    Click(pane, c.x, c.keys);
    EXPECT_EQ(document->Anchor, c.wantAnchor);
    EXPECT_EQ(document->OtherEnd, c.wantOther);
  }
  // A drag runs from the press to the mouse.
  Drag(pane, 100, 400);
  EXPECT_EQ(document->OtherEnd, 100);
  EXPECT_EQ(document->Anchor, 400);
  EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(ViewMouseTest, TheFirstMoveOnlyRecordsThePosition) {
  auto document = MonoDoc(Samples(1000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  ASSERT_EQ(pane->LastMouseX, -1);
  QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
  QTest::mouseMove(pane, QPoint(400, 50));
  EXPECT_EQ(document->Anchor, 100);  // not yet a move
  EXPECT_EQ(pane->LastMouseX, 400);
  QTest::mouseMove(pane, QPoint(401, 50));
  EXPECT_EQ(document->Anchor, 401);
  EXPECT_EQ(document->OtherEnd, 100);
  // Only a position that differs counts (a move to the same place selects nothing).
  document->Anchor = 700;
  QTest::mouseMove(pane, QPoint(401, 50));
  EXPECT_EQ(document->Anchor, 700);
  QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, QPoint(401, 50));
}

TEST_F(ViewMouseTest, ZoomModeClicks) {
  // Ten samples a column unzoomed; five zoomed to 0 .. 5000.
  auto document = MonoDoc(Samples(10000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  struct Case {
    const char* what;
    std::uint8_t mode;
    bool zoomedBefore;
    int anchor, other;
    bool drag;  // from column 100 to 300, else a click at column 150
    bool wantZoomed;
    int wantMin, wantMax;  // the selection, and the zoom when zoomed in
  };
  const Case cases[] = {
      {"zoom in to the selection the click collapsed", 1, false, 1000, 2000, false, true, 1000, 2000},
      {"zoom in without a selection only ends the mode", 1, false, 400, 400, false, false, 1505, 1505},
      {"zoom in to a dragged range", 1, false, 400, 400, true, true, 1005, 3005},
      {"zoom out", 2, true, 1000, 2000, false, false, 752, 752},
      {"no mode", 0, true, 1000, 2000, false, true, 752, 752},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.zoomedBefore) {
      ZoomExactly(pane, 0, 5000, 10000);
    } else {
      pane->ZoomAll();
    }
    document->Anchor = c.anchor;
    document->OtherEnd = c.other;
    window->SetZoomMode(c.mode);
    if (c.drag) {
      Drag(pane, 100, 300);
    } else {
      Click(pane, 150);
    }
    EXPECT_EQ(window->GetZoomMode(), 0);
    EXPECT_EQ(pane->IsZoomed(), c.wantZoomed);
    EXPECT_EQ(document->GetSelMin(), c.wantMin);
    EXPECT_EQ(document->GetSelMax(), c.wantMax);
    if (c.mode == 1 && c.wantZoomed) {
      // Within one column (the random step) of the range.
      const double column = (c.wantMax - c.wantMin) / 1000.0;
      EXPECT_NEAR(pane->ZoomBegin(), c.wantMin, column);
      EXPECT_NEAR(pane->ZoomEnd() - pane->ZoomBegin(), c.wantMax - c.wantMin, column);
    }
  }
}

TEST_F(ViewMouseTest, RightDragUpZoomsOutAroundTheMouseAndPutsThePointerBack) {
  auto document = MonoDoc(Samples(10000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  ZoomExactly(pane, 4000, 6000, 10000);
  const double width = pane->ZoomEnd() - pane->ZoomBegin();
  ASSERT_EQ(width, 2000);
  Hover(pane, 500, 100);
  QTest::mousePress(pane, Qt::RightButton, Qt::NoModifier, QPoint(500, 100));
  // Up by 4 pixels: k = 1.02^(sqrt(4) x 4) = 1.02^8 around the column's sample.
  const double centre = std::trunc(pane->PixelToSample(500));
  QTest::mouseMove(pane, QPoint(500, 96));
  const double k = std::pow(1.02, 8);
  ASSERT_TRUE(pane->IsZoomed());
  EXPECT_NEAR(pane->ZoomEnd() - pane->ZoomBegin(), k * width, 2);
  EXPECT_NEAR(pane->ZoomBegin(), centre + k * (4000 - centre), 4);
  ASSERT_EQ(pointerMoves.size(), 1u);
  EXPECT_EQ(pointerMoves[0], pane->mapToGlobal(QPoint(500, 100)));
  QTest::mouseRelease(pane, Qt::RightButton, Qt::NoModifier, QPoint(500, 96));
}

TEST_F(ViewMouseTest, TheSameZoomsWhetherOrNotThePointerCanBePutBack) {
  // Two moves of 4 pixels up: where the pointer went back to the press height
  // the system reports it there before the second move; where it cannot go
  // back, the second move starts from the first.
  auto document = MonoDoc(Samples(100000, 0));
  double widths[2] = {0, 0};
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "the pointer goes back" : "the pointer stays where it is");
    pointerStays = stays;
    pointerMoves.clear();
    auto window = Show(document.get());
    TViewWave* pane = Pane(*window);
    ZoomExactly(pane, 40000, 60000, 100000);
    Hover(pane, 500, 100);
    QTest::mousePress(pane, Qt::RightButton, Qt::NoModifier, QPoint(500, 100));
    QTest::mouseMove(pane, QPoint(500, 96));
    if (stays) {
      QTest::mouseMove(pane, QPoint(500, 100));  // the pointer put back: no zoom
      QTest::mouseMove(pane, QPoint(500, 96));
    } else {
      EXPECT_EQ(pane->VerticalZoomY, 96);
      QTest::mouseMove(pane, QPoint(500, 92));
    }
    QTest::mouseRelease(pane, Qt::RightButton, Qt::NoModifier, QPoint(500, 92));
    widths[stays] = pane->ZoomEnd() - pane->ZoomBegin();
    EXPECT_NEAR(widths[stays], 20000 * std::pow(1.02, 16), 40);
  }
  EXPECT_NEAR(widths[0], widths[1], 40);
}

TEST_F(ViewMouseTest, RightDragDownZoomsInAndFarUpShowsTheWholeWave) {
  auto document = MonoDoc(Samples(10000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  Hover(pane, 250, 100);
  QTest::mousePress(pane, Qt::RightButton, Qt::NoModifier, QPoint(250, 100));
  QTest::mouseMove(pane, QPoint(250, 109));
  // Down by 9: k = 1.02^(-27), around sample 2505.
  const double k = std::pow(1.02, -27);
  ASSERT_TRUE(pane->IsZoomed());
  // Within a column (about 6 samples now) of the range.
  EXPECT_NEAR(pane->ZoomBegin(), 2505 - k * 2505, 6);
  EXPECT_NEAR(pane->ZoomEnd() - pane->ZoomBegin(), k * 10000, 6);
  // Far up: both ends reach the wave's, the whole wave shows.
  pointerStays = false;
  QTest::mouseMove(pane, QPoint(250, 10));
  EXPECT_FALSE(pane->IsZoomed());
  QTest::mouseRelease(pane, Qt::RightButton, Qt::NoModifier, QPoint(250, 10));
  // A right click neither selects nor changes the zoom mode.
  EXPECT_EQ(document->Anchor, 0);
}

TEST_F(ViewMouseTest, TooSmallWavesAndPanesWithoutWidthChangeNothing) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(std::to_string(count) + " samples");
    auto document = MonoDoc(Samples(static_cast<std::size_t>(count), 0));
    auto window = Show(document.get());
    TViewWave* pane = Pane(*window);
    window->SetZoomMode(1);
    Click(pane, 300, Qt::ShiftModifier);
    Drag(pane, 100, 200);
    Hover(pane, 300, 100);
    QTest::mousePress(pane, Qt::RightButton, Qt::NoModifier, QPoint(300, 100));
    QTest::mouseMove(pane, QPoint(300, 80));
    QTest::mouseRelease(pane, Qt::RightButton, Qt::NoModifier, QPoint(300, 80));
    pane->MoveCursorByPixels(5);
    pane->CursorToEdge(true);
    pane->MoveSelectionByPixels(3, true, true);
    pane->SelectionToEdge(true, true, false);
    pane->ShiftSelectionByLength(true);
    EXPECT_EQ(document->Anchor, 0);
    EXPECT_EQ(document->OtherEnd, 0);
    EXPECT_FALSE(pane->IsZoomed());
    EXPECT_TRUE(pointerMoves.empty());
  }
  // A pane squeezed to no width.
  auto document = MonoDoc(Samples(1000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window, 1);
  pane->setMinimumSize(0, 0);
  pane->resize(0, pane->height());
  ASSERT_EQ(pane->GetWidth(), 0);
  TShiftState shift;
  shift.Left = true;
  pane->MouseDown(TMouseButton::left, shift, 0, 10);
  pane->MouseMove(shift, 0, 20);
  pane->MouseMove(shift, 0, 30);
  shift.Left = false;
  shift.Right = true;
  pane->MouseDown(TMouseButton::right, shift, 0, 10);
  pane->MouseMove(shift, 0, 50);
  pane->MoveCursorByPixels(1);
  pane->MoveSelectionByPixels(1, true, false);
  EXPECT_EQ(document->Anchor, 0);
  EXPECT_EQ(document->OtherEnd, 0);
  EXPECT_FALSE(pane->IsZoomed());
  EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(ViewMouseTest, AMoveWritesTheStatusOfWhatThePaneShows) {
  StatusMainWindow main;
  auto document = MonoDoc(Samples(1000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  Hover(pane, 200, 60);  // the first event only records
  EXPECT_TRUE(main.panel.text().isEmpty());
  Hover(pane, 210, 60);
  EXPECT_EQ(main.panel.text().toStdString(), pane->WaveStatusText(210, 60));
  window->SetWaveWindKind(waveWindVolume);
  Hover(pane, 220, 70);
  EXPECT_EQ(main.panel.text().toStdString(), pane->VolumeStatusText(220, 70));
}
