// A pane of a wave window: where samples stand at each zoom, the zoom held in
// the scroll bar, the columns a direct redraw touches, and what the group
// hears of zoom changes.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/wave/ui/view_fixture.h"
#include "wave/ui/WaveDrawing.h"

namespace {
class ViewPaneTest : public WaveViewTest {
 protected:
  ViewPaneTest() : document(MonoDoc(Samples(10000, 0))) {}
  // Background and cursor in one colour: white for the full paint, red for a redraw.
  static void Colours(TestWaveWindow& window, TColor colour) {
    window.GetViewWaveGroup()->WaveViewProps.BackgroundColor = colour;
    window.GetViewWaveGroup()->WaveViewProps.CursorColor = colour;
  }
  // The columns of row 5 in red after a redraw.
  std::vector<int> RedColumns(TViewWave* pane) {
    std::vector<int> columns;
    for (int x = 0; x < pane->Image().width(); ++x)
      if (At(pane->Image(), x, 5) == 0x0000FF) columns.push_back(x);
    return columns;
  }
  std::unique_ptr<TUnitWave> document;
};

TWaveViewProps NoGrid() {
  TWaveViewProps props;
  props.UseGridVertLines = false;
  return props;
}
}  // namespace

TEST_F(ViewPaneTest, SamplesMapOntoColumnsAndRows) {
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  ASSERT_EQ(pane->GetWidth(), PaneWidth);
  EXPECT_EQ(Pane(*window, 1)->GetWidth(), 1);  // the left pane starts one pixel wide
  // Not zoomed: the whole wave, 10 samples a column.
  EXPECT_EQ(pane->ZoomBegin(), 0);
  EXPECT_EQ(pane->ZoomEnd(), 10000);
  EXPECT_DOUBLE_EQ(pane->PixelToSample(0), 5);
  EXPECT_DOUBLE_EQ(pane->PixelToSample(999), 9995);
  EXPECT_EQ(pane->SampleToPixel(19.99), 1);
  EXPECT_EQ(pane->SampleToPixel(10000), 1000);
  EXPECT_DOUBLE_EQ(pane->PixelToSeconds(500), 0.625);  // 8000 Hz, no half pixel
  // Zoomed to 1000 .. 2000: range 10000 pixels, position 1000 (or 1001 by
  // the random number).
  rtl::srand(1);
  const std::uint32_t state = rtl::seedState();
  rtl::setSeedState(state);
  const bool plusOne = rtl::rand() > 0x3FFF;
  rtl::setSeedState(state);
  pane->SetZoom(1000, 2000, false);
  EXPECT_EQ(pane->ScrollRange(), 10000);
  EXPECT_EQ(pane->HorzScrollBar()->value(), 1000 + plusOne);
  EXPECT_DOUBLE_EQ(pane->ZoomBegin(), 10000.0 * (1000 + plusOne) / 10000);
  EXPECT_DOUBLE_EQ(pane->ZoomEnd(), 10000.0 * (2000 + plusOne) / 10000);
  EXPECT_DOUBLE_EQ(pane->PixelToSample(10), pane->ZoomBegin() + 10.5);
  EXPECT_EQ(pane->SampleToPixel(pane->ZoomBegin() + 20.7), 20);
  // Rows: +32767 just below the top, -32768 at the bottom, 0 in the middle.
  const TRect area{0, 0, 1000, 200};
  EXPECT_EQ(SampleToY(area, 32767), 0);
  EXPECT_EQ(SampleToY(area, -32768), 200);
  EXPECT_EQ(SampleToY(area, 0), 100);
  EXPECT_EQ(SampleToY(area, -1), 100);
  EXPECT_EQ(SampleToY(TRect{0, 100, 10, 200}, 16384), 125);
}

TEST_F(ViewPaneTest, EveryZoomTakesOneRandomNumber) {
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  struct Case {
    int begin, end;
    int range;     // PaneWidth x n / (end - begin), an empty range as one sample
    int position;  // before the random step
  };
  const Case cases[] = {
      {0, 10000, 1000, 0},           {1000, 2000, 10000, 1000},     {0, 0, 10000000, 0},
      {9000, 10000, 10000, 9000},    {2500, 7500, 2000, 500},       {3333, 3334, 10000000, 3333000},
      {100, 100, 10000000, 100000},
  };
  rtl::srand(77);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.begin) + ".." + std::to_string(c.end));
    const std::uint32_t state = rtl::seedState();
    const bool plusOne = rtl::rand() > 0x3FFF;
    const int next = rtl::rand();
    rtl::setSeedState(state);
    pane->SetZoom(c.begin, c.end, false);
    EXPECT_TRUE(pane->IsZoomed());
    EXPECT_TRUE(pane->HorzScrollBar()->isVisible());
    EXPECT_EQ(pane->ScrollRange(), c.range);
    EXPECT_EQ(pane->HorzScrollBar()->maximum(), c.range - PaneWidth);
    EXPECT_EQ(pane->HorzScrollBar()->singleStep(), PaneWidth / 10);
    EXPECT_EQ(pane->HorzScrollBar()->value(), std::min(c.position + plusOne, c.range - PaneWidth));
    EXPECT_EQ(rtl::rand(), next);  // exactly one number was taken
  }
  // A resize keeps the range; the whole wave again hides the scroll bar.
  window->resize(window->width() - 200, window->height());
  // Under a window manager the window takes the size when the manager gives it.
  EXPECT_TRUE(SpinUntil([&] { return pane->GetWidth() == PaneWidth - 200; }));
  EXPECT_EQ(pane->ScrollRange(), 10000000);
  EXPECT_EQ(pane->HorzScrollBar()->maximum(), 10000000 - (PaneWidth - 200));
  pane->ZoomAll();
  EXPECT_FALSE(pane->IsZoomed());
  EXPECT_FALSE(pane->HorzScrollBar()->isVisible());
  EXPECT_EQ(pane->ZoomEnd(), 10000);
}

TEST_F(ViewPaneTest, ADirectRedrawPaintsTheColumnsOfItsRangeAndOneEachSide) {
  auto window = Show(document.get(), NoGrid());
  TViewWave* pane = Pane(*window);
  document->SetCursorPos(0);
  struct Case {
    bool zoomed;
    int begin, end;
    int first, last;  // the columns painted
  };
  // Unzoomed 10 samples a column; zoomed to 5000 .. 6000, one sample a column.
  const Case cases[] = {
      {false, 100, 200, 9, 20},    {false, 0, 10000, 0, 999}, {false, 5005, 5006, 499, 500},
      {true, 5100, 5200, 99, 200}, {true, 0, 20000, 0, 999},  {true, 4000, 5000, 0, 0},
      {true, 5998, 7000, 997, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.begin) + ".." + std::to_string(c.end) + (c.zoomed ? " zoomed" : ""));
    if (c.zoomed) {
      pane->SetZoom(5000, 6000, false);
      // Whichever way the random step went, the view starts at a whole sample.
      const double begin = pane->ZoomBegin();
      ASSERT_EQ(begin, std::trunc(begin));
      if (begin != 5000) pane->HorzScrollBar()->setValue(5000);
    } else {
      pane->ZoomAll();
    }
    Colours(*window, clWhite);
    pane->Invalidate();
    Painted(pane);
    Colours(*window, 0x0000FF);
    pane->RedrawRange(c.begin, c.end);
    const std::vector<int> red = RedColumns(pane);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.front(), c.first);
    EXPECT_EQ(red.back(), c.last);
    EXPECT_EQ(static_cast<int>(red.size()), c.last - c.first + 1);
  }
  // The three columns around a position; nothing while a full repaint waits.
  pane->ZoomAll();
  Colours(*window, clWhite);
  pane->Invalidate();
  Painted(pane);
  Colours(*window, 0x0000FF);
  pane->RedrawAt(5000);
  EXPECT_EQ(RedColumns(pane), (std::vector<int>{499, 500}));
  Colours(*window, 0x00FF00);
  pane->Invalidate();
  pane->RedrawRange(0, 10000);
  EXPECT_EQ(RedColumns(pane), (std::vector<int>{499, 500}));
  EXPECT_EQ(At(pane->Image(), 100, 5), clWhite);
}

TEST_F(ViewPaneTest, TheMainWindowHearsOfZoomChangesAndTheShadowCountsAsChanged) {
  struct Heard : TWaveViewMainWindow {
    void WaveViewZoomChanged(TWaveViewWindow*, int pane) override { panes.push_back(pane); }
    QLabel* GetStatusPanel(int) override { return nullptr; }
    void RefreshWaveWindowsReferencing(TWaveViewWindow*) override {}
    void RepaintReferencingViews(TQtViewWaveGroup*, const TVolumeColumns&) override {}
    TUnitWave* FindWaveDocument(const std::string&) override { return nullptr; }
    std::vector<int> panes;
  } heard;
  TWaveViewMainWindow* previous = SetWaveViewMainWindow(&heard);
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  Painted(pane);
  document->ClearChanged();
  heard.panes.clear();
  pane->SetZoom(1000, 2000, true);
  ASSERT_FALSE(heard.panes.empty());
  EXPECT_EQ(heard.panes.back(), 2);
  EXPECT_TRUE(document->ShadowChanged);
  EXPECT_FALSE(document->WaveChanged);
  // Scrolling is noticed by the next paint: the first sample shown moved.
  Painted(pane);
  heard.panes.clear();
  pane->HorzScrollBar()->setValue(pane->HorzScrollBar()->value() + 300);
  Painted(pane);
  EXPECT_EQ(heard.panes, std::vector<int>{2});
  Pane(*window, 1)->ZoomAll();
  EXPECT_EQ(heard.panes.back(), 1);
  SetWaveViewMainWindow(previous);
}
