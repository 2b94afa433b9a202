// Waiting for a shown window to be on the screen as the window system shows
// it: exposed (so a repaint paints for real) and, under a window manager,
// taken over (so its frame, none included, and its place are the ones the
// user sees). Offscreen this holds as soon as the window shows.
#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include "platform/onscreen.h"
#include "platform/takeover.h"
#include "tests/support/spin.h"

// True once the window system has framed the window (or never frames it):
// it has taken it over, with a frame or (a window manager that draws none)
// without.
inline bool Framed(const QWidget* window) {
  if (QGuiApplication::platformName() == "offscreen") return true;
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint) || !IsPlacedWindow(window)) return true;
  return IsTakenOver(window);
}

// Waits, up to the hang guard, until the window is exposed and framed, and
// the calls its framing queued have run; false when it never was. The
// window's frameGeometry then reports the frame it has.
inline bool WaitUntilShown(QWidget* window) {
  const bool shown = SpinUntil([window] {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->isExposed() && Framed(window);
  });
  CatchUpWithFrame(window);
  QCoreApplication::processEvents();
  return shown;
}

// Whether the window manager has let the window go (or never took it): on
// X, the window has no state of the window manager's (WM_STATE), or the
// state "Withdrawn". A window manager may leave the frame it told
// (_NET_FRAME_EXTENTS) on a window it let go.
inline bool LetGo(const QWidget* window) {
  if (QGuiApplication::platformName() != "xcb" || !window->testAttribute(Qt::WA_WState_Created)) return true;
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window->internalWinId()), "WM_STATE"});
  if (!xprop.waitForFinished(hangGuardMs) || xprop.exitCode() != 0) return false;
  const QByteArray told = xprop.readAllStandardOutput();
  return !told.contains("window state:") || told.contains("Withdrawn");
}

// Waits, up to the hang guard, until a hidden window is off the screen as the
// window system sees it: under a window manager, unmapped and let go by the
// window manager; false when it never was. A window shown again before the
// window manager has let it go may be taken for the one it lets go, and stay
// unmapped.
inline bool WaitUntilHidden(QWidget* window) {
  if (QGuiApplication::platformName() == "offscreen") return !window->isVisible();
  const bool hidden = SpinUntil([window] {
    const QWindow* handle = window->windowHandle();
    return !window->isVisible() && (handle == nullptr || !handle->isExposed()) && LetGo(window);
  });
  QCoreApplication::processEvents();
  return hidden;
}

// Waits, up to the hang guard, until the window is the active one, as it is
// once the window manager has given it the keys; false when it never was.
inline bool WaitUntilActive(QWidget* window) {
  return SpinUntil([window] { return window->isActiveWindow(); });
}

// Brings the window to the front as the user does, and waits until it is
// active; false when it never was. On X the user's request goes to the window
// manager (as a click on a taskbar does), which may refuse a program's own
// request to come to the front. A request that comes while the window manager
// is still taking the window over can go unheard: as the user would, it is
// asked again after a while.
inline bool Activate(QWidget* window) {
  if (window->isVisible()) WaitUntilShown(window);
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  const bool byWindowManager = QGuiApplication::platformName() == "xcb" && !xdotool.isEmpty();
  QElapsedTimer guard;
  guard.start();
  do {
    if (byWindowManager)
      QProcess::execute(xdotool, {"windowactivate", QString::number(window->winId())});
    else
      window->activateWindow();
    if (SpinUntil([window] { return window->isActiveWindow(); }, 2000)) return true;
  } while (guard.elapsed() < hangGuardMs);
  return window->isActiveWindow();
}

// Resizes a shown window and waits, up to the hang guard, until the window
// system has applied the size; false when it never did. Under a window
// manager a resize is a request: until the window is framed, the manager may
// still report the size it found the window with, after the new one, and a
// request it did not take is asked for again, as a user drags once more.
inline bool ResizeShown(QWidget* window, QSize size) {
  if (!WaitUntilShown(window)) return false;
  const auto applied = [window, size] {
    const QWindow* handle = window->windowHandle();
    return window->size() == size && handle != nullptr && handle->size() == size;
  };
  QElapsedTimer guard;
  guard.start();
  do {
    window->resize(size);
    if (SpinUntil(applied, 2000)) break;
  } while (guard.elapsed() < hangGuardMs);
  QCoreApplication::processEvents();
  return applied();
}
