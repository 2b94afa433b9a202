// The factories window as the tests that reach it through its object popup
// open it: at the size it opens with, shown, with the popup on it.
#pragma once

#include <QApplication>
#include <QMenu>
#include <memory>

#include "factory/sntGeometry.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "tests/factory/ui/content_press.h"

struct FactoriesPopupWindow {
  void Open() {
    window = std::make_unique<TFormFactories>(TFactoriesFrameHooks{});
    popup = new TFactoryObjectPopup(*window);
    window->resize(868, 657);
    window->show();
  }
  // The popup closed, then the window gone.
  void Close() {
    popup->Menu()->close();
    window.reset();
  }
  // A right click at a content point: the drag point, and the popup fitted there.
  void RightClick(TSntPoint p) {
    PressAtContent(*window, p);
    QApplication::processEvents();
  }
  // A press at a content point; a popup it opens is closed again, so that
  // the test goes on with the popup fitted to the point.
  void PressThenClosePopup(TSntPoint p, Qt::MouseButton button = Qt::RightButton) {
    PressAtContent(*window, p, button);
    popup->Menu()->close();
  }

  std::unique_ptr<TFormFactories> window;
  TFactoryObjectPopup* popup = nullptr;
};
