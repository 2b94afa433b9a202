// Shared fixture of the wave view tests: wave documents (from the wave
// document tests' fixture) shown in real windows with their two panes, the
// second pane 1000 pixels wide, and helpers to paint, read pixels and save
// screenshots.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/screenshots.h"
#include "tests/support/shown.h"
#include "tests/support/spin.h"
#include "tests/wave/wave_fixture.h"
#include "wave/ui/PaneImage.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveWindowViews.h"
#include "wave/ui/viewwave.h"

// The colour of a pixel of a pane's picture.
inline TColor PixelAt(const QImage& image, int x, int y) {
  return TPaneImage::FromPixel(static_cast<std::uint32_t>(image.pixel(x, y)));
}

// A window of the views alone (the frame's wave window adds the document
// window base and the icons).
class TestWaveWindow : public QWidget, public TWaveWindowViews {
 public:
  TestWaveWindow(TUnitWave* document, const TWaveViewProps& waveProps, const TVoldViewProps& voldProps)
      : QWidget(nullptr), TWaveWindowViews(this, document, voldProps, waveProps) {}

 protected:
  void ShowIcon(int index) override { shownIcons.push_back(index); }

 public:
  std::vector<int> shownIcons;
};

class WaveViewTest : public WaveDocTest {
 protected:
  static constexpr int PaneWidth = 1000;

  // A shown window for the document: the second pane PaneWidth x height.
  std::unique_ptr<TestWaveWindow> Show(TUnitWave* document, const TWaveViewProps& waveProps = TWaveViewProps(),
                                       const TVoldViewProps& voldProps = TVoldViewProps(), int height = 200) {
    auto shown = std::make_unique<TestWaveWindow>(document, waveProps, voldProps);
    const int handle = shown->Splitter->handleWidth();
    shown->resize(1 + handle + PaneWidth, height);
    shown->show();
    EXPECT_TRUE(WaitUntilShown(shown.get()));
    shown->GetViewWaveGroup()->SetSplitPosition(0.0);
    QApplication::processEvents();
    return shown;
  }
  static TViewWave* Pane(TestWaveWindow& window, int number = 2) {
    return window.GetViewWaveGroup()->GetPane(number);
  }
  // Paints what waits to be painted and gives the picture.
  static const QImage& Painted(TViewWave* pane) {
    pane->repaint();
    return pane->Image();
  }
  static TColor At(const QImage& image, int x, int y) { return PixelAt(image, x, y); }
  // The mouse at (x, y) without a button, sent to the pane itself (a move
  // without a button through the test library goes through the screen's
  // pointer, which reports nothing when it stands there already).
  static void Hover(QWidget* pane, int x, int y = 50) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(pane->mapToGlobal(QPoint(x, y))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
  }
  static void Screenshot(QWidget* widget, const std::string& file) {
    SaveScreenshot(*widget, file);
  }
};
