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
#include <functional>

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

// Asks for the window to come to the front as the user does (on X through
// the window manager, as a click on a taskbar does), once, without waiting.
inline void AskToActivate(QWidget* window) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (QGuiApplication::platformName() == "xcb" && !xdotool.isEmpty())
    QProcess::execute(xdotool, {"windowactivate", QString::number(window->winId())});
  else
    window->activateWindow();
}

// Clicks the caption of the window's frame as the user does, with the
// pointer of the X display; false where it has no caption (offscreen, or a
// window manager that draws no frame).
inline bool ClickCaption(QWidget* window) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (QGuiApplication::platformName() != "xcb" || xdotool.isEmpty()) return false;
  const QRect frame = FrameGeometryOf(window);
  const int caption = window->geometry().top() - frame.top();
  if (caption <= 0) return false;
  const QPoint at(frame.center().x(), frame.top() + caption / 2);
  return QProcess::execute(xdotool, {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}) == 0;
}

// Brings the window to the front as the user does, and waits until it is
// active; false when it never was. On X the user's request goes to the window
// manager (as a click on a taskbar does), which may refuse a program's own
// request to come to the front. A request that comes while the window manager
// is still taking the window over can go unheard: as the user would, it is
// asked again after a while, and where the window manager let the request
// go unanswered (one gives the keys with a time older than the window's last
// one, which the X server ignores), its caption is clicked. A window the
// window manager hid (some hide a window's tool windows while a window of
// another owner is active) is shown again by the request, as a pager shows it.
inline bool Activate(QWidget* window) {
  // On the screen: a request for a window not mapped yet goes unheard.
  if (window->isVisible() && !window->isMinimized())
    SpinUntil([window] { return window->windowHandle() != nullptr && window->windowHandle()->isExposed(); });
  QElapsedTimer guard;
  guard.start();
  for (int asked = 0; guard.elapsed() < hangGuardMs; ++asked) {
    if (asked % 2 == 0 || !ClickCaption(window)) AskToActivate(window);
    if (SpinUntil([window] { return window->isActiveWindow(); }, 2000)) return true;
  }
  return window->isActiveWindow();
}

// Makes a request of the window system until applied() holds, asking again
// every two seconds (under a window manager a request it did not take is
// asked for again, as a user drags once more), up to the hang guard; then
// lets the calls the answer queued run. False when it never held.
inline bool AskUntil(const std::function<void()>& request, const std::function<bool()>& applied) {
  QElapsedTimer guard;
  guard.start();
  do {
    request();
    if (SpinUntil(applied, 2000)) break;
  } while (guard.elapsed() < hangGuardMs);
  QCoreApplication::processEvents();
  return applied();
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
  return AskUntil([window, size] { window->resize(size); }, applied);
}

// Moves a shown window's frame to topLeft and waits, up to the hang guard,
// until the window system has put it there, as it tells the frame; false
// when it never did. Under a window manager a move is a request: a request
// it did not take is asked for again, as a user drags once more.
inline bool MoveShown(QWidget* window, QPoint topLeft) {
  if (!WaitUntilShown(window)) return false;
  const auto applied = [window, topLeft] {
    CatchUpWithFrame(window);
    return FrameGeometryOf(window).topLeft() == topLeft && window->frameGeometry().topLeft() == topLeft;
  };
  return AskUntil([window, topLeft] { window->move(topLeft); }, applied);
}
