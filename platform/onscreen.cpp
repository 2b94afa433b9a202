#include "platform/onscreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The frame of a window that has none yet: a sizeable border and a caption.
constexpr QMargins assumedFrame(4, 23, 4, 4);

QMargins OwnFrameMargins(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return {};
  const QRect frame = window->frameGeometry();
  const QRect inside = window->geometry();
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                  frame.bottom() - inside.bottom());
}

bool IsFramed(const QMargins& margins) { return !margins.isNull(); }

bool PlacedByTheProgram(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      return true;
    default:
      return false;  // menus, tooltips, splash screens and the desktop look after themselves
  }
}

class TOnScreenFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Shown but not yet mapped: the window system gets the place with the window.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (PlacedByTheProgram(widget) && !widget->isMaximized() && !widget->isFullScreen()) KeepOnScreen(widget);
    }
    return false;
  }
};

}  // namespace

QPoint PlaceInside(const QRect& frame, const QRect& area) {
  int left = frame.left();
  int top = frame.top();
  // Out past the right and bottom first, so that a frame larger than the area
  // ends at its left and top edges.
  if (left + frame.width() > area.left() + area.width()) left = area.left() + area.width() - frame.width();
  if (top + frame.height() > area.top() + area.height()) top = area.top() + area.height() - frame.height();
  left = std::max(left, area.left());
  top = std::max(top, area.top());
  return {left, top};
}

QRect ScreenAreaOf(const QWidget* anchor) {
  const QScreen* screen = nullptr;
  if (anchor != nullptr) {
    // The screen under the window's middle; one moved off every screen keeps
    // to the screen it was on.
    screen = QGuiApplication::screenAt(anchor->frameGeometry().center());
    if (screen == nullptr) screen = anchor->screen();
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameMarginsOf(const QWidget* window, const QWidget* anchor) {
  const QMargins own = OwnFrameMargins(window);
  if (IsFramed(own)) return own;
  if ((window != nullptr && window->windowFlags().testFlag(Qt::FramelessWindowHint))) return {};
  const QMargins anchors = OwnFrameMargins(anchor != nullptr ? anchor->window() : nullptr);
  return IsFramed(anchors) ? anchors : assumedFrame;
}

const QWidget* AnchorOf(const QWidget* window) {
  if (window == nullptr) return nullptr;
  const QWidget* owner = window->parentWidget();
  return owner != nullptr ? owner->window() : window;
}

void MoveOnScreen(QWidget* window, QPoint topLeft, const QWidget* anchor) {
  if (window == nullptr) return;
  if (anchor == nullptr) anchor = AnchorOf(window);
  const QRect area = ScreenAreaOf(anchor);
  if (area.isEmpty()) {
    window->move(topLeft);
    return;
  }
  const QMargins frame = FrameMarginsOf(window, anchor);
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  QSize size = window->size();
  if (window->minimumSize() != window->maximumSize() && (size.width() > room.width() || size.height() > room.height())) {
    size = size.boundedTo(room).expandedTo(window->minimumSize());
    window->resize(size);
  }
  const QRect outer(topLeft, QSize(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom()));
  const QPoint place = PlaceInside(outer, area);
  if (place != window->pos()) window->move(place);
}

void KeepOnScreen(QWidget* window, const QWidget* anchor) {
  if (window == nullptr) return;
  MoveOnScreen(window, window->pos(), anchor);
}

void CentreOverWindow(QWidget* window, const QWidget* anchor, QPoint offset) {
  if (window == nullptr) return;
  if (anchor == nullptr) anchor = AnchorOf(window);
  const QSize outer = window->size().grownBy(FrameMarginsOf(window, anchor));
  const QPoint middle = anchor->window()->frameGeometry().center();
  MoveOnScreen(window, middle - QPoint(outer.width() / 2, outer.height() / 2) + offset, anchor);
}

QPoint StoredPlaceOf(const QWidget* window) { return window->geometry().topLeft(); }

void PlaceAtStored(QWidget* window, QPoint place, QSize size) { window->setGeometry(QRect(place, size)); }

void PlaceAtStored(QWidget* window, QPoint place) { PlaceAtStored(window, place, window->size()); }

QObject* KeepShownWindowsOnScreen(QObject* application) {
  if (application == nullptr) return nullptr;
  auto* filter = new TOnScreenFilter(application);
  application->installEventFilter(filter);
  return filter;
}
