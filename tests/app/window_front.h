// A window of the program brought to the front as the user brings it there
// (a click into it, or the window manager's activation alone, with no active
// window between), and the wait until the program's boxes and windows calm.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/app/keyed_boxes.h"
#include "tests/support/spin.h"

enum class THow { click, activation };

// A point of the window where a click reaches nothing that acts: its own
// background, a toolbar's or the status bar's.
inline QPoint QuietPlaceOf(QWidget* window) {
  for (int y = 2; y < window->height(); y += 3)
    for (int x = 2; x < window->width(); x += 3) {
      QWidget* at = window->childAt(x, y);
      if (at == nullptr || qobject_cast<QToolBar*>(at) != nullptr || qobject_cast<QStatusBar*>(at) != nullptr)
        return {x, y};
    }
  ADD_FAILURE() << "no quiet place";
  return {};
}

// The window comes to the front as the user brings it there; the wait ends
// once it is active, or a box is up.
inline void Bring(QWidget* window, THow how) {
  // The window manager takes the keys away before it gives them anew.
  QApplication::setActiveWindow(nullptr);
  if (how == THow::click) {
    const QPoint at = QuietPlaceOf(window);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    window->raise();
    window->activateWindow();
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
  } else {
    window->raise();
    window->activateWindow();
  }
  // Where no window manager answers (offscreen), the test is it.
  QApplication::setActiveWindow(window);
  SpinUntil([window] { return QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() == window; });
}

// A program whose boxes and windows never come to rest fails its row after
// this long, still many times what a slow machine needs to calm.
inline constexpr int calmGuardMs = 10000;

// Until no box is up and the window the keys went to has them. The window
// manager's events come in their own time: calm is a while with no box and
// no change of the window in front. A modal dialog the caller is in is no box.
inline void Calm(KeyedBoxes& real, const QWidget* dialog = nullptr) {
  QElapsedTimer quiet;
  quiet.start();
  std::size_t seen = real.shown.size();
  QWidget* active = QApplication::activeWindow();
  SpinUntil(
      [&] {
        const QWidget* modal = QApplication::activeModalWidget();
        if ((modal != nullptr && modal != dialog) || real.shown.size() != seen ||
            QApplication::activeWindow() != active) {
          seen = real.shown.size();
          active = QApplication::activeWindow();
          quiet.restart();
        }
        return quiet.elapsed() > 300;
      },
      calmGuardMs);
}
