#include "platform/onscreen.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/takeover.h"

namespace {

// The frame of a window that has none yet: a sizeable border and a caption.
constexpr QMargins assumedFrame(4, 23, 4, 4);

// A frame around the inside has no side below nothing. While the window
// system takes a window over, what it tells can be a passing size of the
// window's own rather than a frame (a side of minus the window's width):
// no frame yet.
bool AroundTheInside(const QMargins& margins) {
  return margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
}

QMargins OwnFrameMargins(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return {};
  // Asked of the window system: on X, the frame a window manager tells after
  // the window's last move is not in the widget's frame geometry until the
  // window moves again.
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins told = handle->frameMargins();
    if (!told.isNull()) return AroundTheInside(told) ? told : QMargins();
  }
  const QRect frame = window->frameGeometry();
  const QRect inside = window->geometry();
  const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                         frame.bottom() - inside.bottom());
  return AroundTheInside(margins) ? margins : QMargins();
}

bool IsFramed(const QMargins& margins) { return !margins.isNull(); }

// The frame the window has, or had when the window system last took it over
// (none included, where the window manager draws none); nothing while it has
// never been framed.
std::optional<QMargins> KnownFrameMargins(const QWidget* window) {
  const QMargins own = OwnFrameMargins(window);
  if (IsFramed(own)) return own;
  if (window == nullptr) return std::nullopt;
  const std::optional<QMargins> told = FrameToldOf(window);
  if (!told) return std::nullopt;
  return AroundTheInside(*told) ? *told : QMargins();
}

bool FrameKnown(const QWidget* window) { return KnownFrameMargins(window).has_value(); }

QPoint TopLeftOf(const QMargins& margins) { return {margins.left(), margins.top()}; }

// Where a window was asked to stand: its frame's corner, or (a place stored
// in a project) its inside's corner, whatever frame it gets.
struct TPlaceWanted {
  QPoint corner;
  bool ofInside = false;
};

// A window that was placed before the window system framed it was placed for
// a frame that is only a guess. Once it is framed, the same place is asked
// for again with the real frame, unless the window was moved meanwhile.
struct TPlacedForAGuess {
  QPointer<QWidget> window;
  QPointer<const QWidget> anchor;
  TPlaceWanted wanted;
  std::optional<QPoint> put;  // its geometry's corner when it was placed; none when the window system places it
  QSize size;                 // its size then
  bool byFrame = false;       // placed before it was created: the window system puts its frame there
};

// Touched on the main thread only, as windows are.
std::vector<TPlacedForAGuess>& PlacedForAGuess() {
  static std::vector<TPlacedForAGuess> placed;
  return placed;
}

TPlacedForAGuess* GuessFor(const QWidget* window) {
  for (TPlacedForAGuess& placed : PlacedForAGuess())
    if (placed.window == window) return &placed;
  return nullptr;
}

void ForgetGuess(const QWidget* window) {
  std::erase_if(PlacedForAGuess(),
                [window](const TPlacedForAGuess& placed) { return placed.window.isNull() || placed.window == window; });
}

void RememberGuess(TPlacedForAGuess placed) {
  ForgetGuess(placed.window);
  PlacedForAGuess().push_back(std::move(placed));
}

// A window put by its frame keeps its frame's corner once framed (its inside
// moves in by the frame), one put by its inside its inside's.
bool StandsWherePut(const QWidget* window, const TPlacedForAGuess& placed) {
  if (!placed.put) return false;
  const QPoint corner = placed.byFrame ? FrameGeometryOf(window).topLeft() : window->geometry().topLeft();
  return corner == *placed.put;
}

// A window placed before it is on the screen: the window manager taking it
// over may still put it elsewhere (where it found the window, or a place of
// its own), and may tell so after the window shows (some give it the keys
// first). The place it stands at once it is taken over is looked at, and the
// place asked for again, now of a window the window manager manages. From
// then on a move is the user's or another program's, and it is left alone.
// Until then, a place or size the window system tells that is not the one
// asked for is none the window manager chose: it may tell where it found the
// window as it takes it over before it answers the requests made since, and
// the window would take that old place and size for its own.
struct TAwaitingManager {
  QPointer<QWidget> window;
  QPoint inside;  // where it was put
  QSize size;     // the size the program gave it last
};

// Touched on the main thread only, as windows are.
std::vector<TAwaitingManager>& AwaitingManager() {
  static std::vector<TAwaitingManager> awaiting;
  return awaiting;
}

void ForgetAwaiting(const QWidget* window) {
  std::erase_if(AwaitingManager(),
                [window](const TAwaitingManager& a) { return a.window.isNull() || a.window == window; });
}

TAwaitingManager* AwaitedOf(const QWidget* window) {
  for (TAwaitingManager& a : AwaitingManager())
    if (a.window == window) return &a;
  return nullptr;
}

// A window not yet taken over that a window manager tells elsewhere than
// asked is asked for its place and size again. (Without a window manager,
// what the window system tells is its answer.)
void KeepAsAsked(QWidget* window) {
  if (QGuiApplication::platformName() != "xcb") return;
  const TAwaitingManager* asked = AwaitedOf(window);
  if (asked == nullptr || !window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  const QRect wanted(asked->inside, asked->size);
  if (window->geometry() != wanted) window->setGeometry(wanted);
}

bool OnTheScreen(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle != nullptr && handle->isExposed();
}

// Moves the inside to a place without fixing the size of a window that has
// not been sized yet (it takes the size its contents ask for when it shows).
// A place asked of the inside of a window the window manager manages: it
// reads the place as the frame's or the inside's by a hint the window system
// sends after the request, and may put the frame there. Once it has
// answered, the place is asked again where it put the window elsewhere (the
// hint is there by then).
std::vector<TAwaitingManager>& AwaitingAnswer() {
  static std::vector<TAwaitingManager> awaiting;
  return awaiting;
}

void AskAgainIfElsewhere(QWidget* window) {
  auto it = std::find_if(AwaitingAnswer().begin(), AwaitingAnswer().end(),
                         [window](const TAwaitingManager& a) { return a.window == window; });
  if (it == AwaitingAnswer().end()) return;
  const QPoint inside = it->inside;
  AwaitingAnswer().erase(it);
  if (window->isVisible() && !window->isMaximized() && !window->isFullScreen() &&
      window->geometry().topLeft() != inside)
    window->setGeometry(QRect(inside, window->size()));
}

// The inside was asked to go to a place: looked at once the window manager
// has taken the window over, or (one it manages) once it has answered.
void AwaitPlace(QWidget* window, QPoint inside) {
  ForgetAwaiting(window);
  std::erase_if(AwaitingAnswer(),
                [window](const TAwaitingManager& a) { return a.window.isNull() || a.window == window; });
  if (!OnTheScreen(window)) {
    AwaitingManager().push_back({window, inside, window->size()});
  } else if (window->isVisible() && IsTakenOver(window)) {
    AwaitingAnswer().push_back({window, inside, window->size()});
    QPointer<QWidget> placed(window);
    WhenPlaceTold(window, window, [placed] {
      if (placed != nullptr) AskAgainIfElsewhere(placed);
    });
  }
}

void MoveInsideTo(QWidget* window, QPoint inside) {
  if (window->geometry().topLeft() == inside) {
    // Already asked for: looked at all the same once the window manager
    // takes the window over.
    if (!OnTheScreen(window)) AwaitPlace(window, inside);
    return;
  }
  // Once the window is created, move() places the inside until the window
  // system has framed it: setGeometry places the inside always.
  const bool sized = window->testAttribute(Qt::WA_Resized);
  window->setGeometry(QRect(inside, window->size()));
  if (!sized) window->setAttribute(Qt::WA_Resized, false);
  AwaitPlace(window, inside);
}

// The window system has taken the window over.
void ManagerPlaced(QWidget* window) {
  auto it = std::find_if(AwaitingManager().begin(), AwaitingManager().end(),
                         [window](const TAwaitingManager& a) { return a.window == window; });
  if (it == AwaitingManager().end()) return;
  const QRect wanted(it->inside, it->size);
  AwaitingManager().erase(it);
  if (window->geometry() == wanted || !window->isVisible()) return;
  // Asked again once the move is done.
  QPointer<QWidget> placed(window);
  QMetaObject::invokeMethod(
      window,
      [placed, wanted] {
        if (placed != nullptr && placed->isVisible() && !placed->isMaximized() && !placed->isFullScreen())
          placed->setGeometry(wanted);
      },
      Qt::QueuedConnection);
}

void Place(QWidget* window, const TPlaceWanted& wanted, const QWidget* anchor) {
  if (anchor == nullptr) anchor = AnchorOf(window);
  const QMargins frame = FrameMarginsOf(window, anchor);
  const QPoint corner = wanted.ofInside ? wanted.corner - TopLeftOf(frame) : wanted.corner;
  const QRect area = ScreenAreaOf(anchor);
  QRect inside(corner + TopLeftOf(frame), window->size());
  if (!area.isEmpty())
    inside = InsideOnArea(corner, window->size(), frame, area, window->minimumSize(), window->maximumSize());
  if (inside.size() != window->size()) window->resize(inside.size());
  // Before the window is created, move() puts the frame where it is asked
  // to, whatever frame the window system gives it (the geometry tells that
  // corner until the window shows).
  const bool byFrame = !wanted.ofInside && !window->testAttribute(Qt::WA_WState_Created);
  if (byFrame) window->move(inside.topLeft() - TopLeftOf(frame));
  else MoveInsideTo(window, inside.topLeft());
  if (FrameKnown(window) || window->windowFlags().testFlag(Qt::FramelessWindowHint))
    ForgetGuess(window);
  else
    RememberGuess({window, anchor, wanted, window->geometry().topLeft(), window->size(), byFrame});
}

// Places the window for the place last asked for it while it stands where it
// was put for that (for a frame that was guessed, or a size it had then),
// else for where its inside stands now.
void PlaceAgain(QWidget* window, const QWidget* anchor) {
  const TPlacedForAGuess* placed = GuessFor(window);
  if (placed != nullptr && StandsWherePut(window, *placed)) {
    const TPlacedForAGuess again = *placed;
    Place(window, again.wanted, anchor != nullptr ? anchor : again.anchor.data());
  } else {
    Place(window, {window->geometry().topLeft(), true}, anchor);
  }
}

// Places a window that the window system has just framed: at the place it
// was asked for, now with its real frame, or where it has been moved since.
void PlaceFramed(const TPlacedForAGuess& placed) {
  QWidget* window = placed.window;
  if (window == nullptr || !window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  KeepAsAsked(window);
  if (StandsWherePut(window, placed)) Place(window, placed.wanted, placed.anchor.data());
  else KeepOnScreen(window);
}

bool MayShowAFrame(QEvent::Type type) {
  switch (type) {
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      return true;
    default:
      return false;
  }
}

// Places the window again, once, for its real frame if it is framed now (or
// taken over without a frame) and was placed for a guessed one.
void PlaceIfFramed(QWidget* window) {
  const TPlacedForAGuess* placed = GuessFor(window);
  if (placed == nullptr || !FrameKnown(window)) return;
  // Placed again once the event that showed it is done (a window is not
  // moved in the middle of painting it).
  QMetaObject::invokeMethod(window, [placed = *placed] { PlaceFramed(placed); }, Qt::QueuedConnection);
  ForgetGuess(window);
}

// A window manager on X tells a window's frame by a property of the window,
// which may come after the window's last move: the frame is taken up from
// there, and a window placed for a guessed frame is placed again.
void FramePropertyMayHaveChanged(WId id) {
  QWidget* window = QWidget::find(id);
  if (window == nullptr || !window->isWindow()) return;
  CatchUpWithFrame(window);
  if (!PlacedForAGuess().empty()) PlaceIfFramed(window);
}

// The head of an X event as the xcb platform hands it to native event
// filters: the kind of event in the first byte; for a property notification,
// the window after the sequence number.
struct TXPropertyNotify {
  std::uint8_t responseType;
  std::uint8_t pad;
  std::uint16_t sequence;
  std::uint32_t window;
};
constexpr std::uint8_t xPropertyNotify = 28;

class TOnScreenFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  using QObject::QObject;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const TXPropertyNotify*>(message);
    if ((event->responseType & 0x7f) != xPropertyNotify) return false;
    // Looked at once the platform has taken the property in.
    const WId id = event->window;
    QMetaObject::invokeMethod(this, [id] { FramePropertyMayHaveChanged(id); }, Qt::QueuedConnection);
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
      if (!event->spontaneous() && watched->isWidgetType()) Shows(static_cast<QWidget*>(watched));
      return false;
    }
    if (type == QEvent::Hide) {
      if (!event->spontaneous() && watched->isWidgetType()) {
        if (!PlacedForAGuess().empty()) ForgetGuess(static_cast<QWidget*>(watched));
        if (!AwaitingManager().empty()) ForgetAwaiting(static_cast<QWidget*>(watched));
        if (!AwaitingAnswer().empty())
          std::erase_if(AwaitingAnswer(), [watched](const TAwaitingManager& a) {
            return a.window.isNull() || a.window == static_cast<QWidget*>(watched);
          });
      }
      return false;
    }
    if ((type == QEvent::Move || type == QEvent::Resize) && !AwaitingManager().empty() && watched->isWidgetType())
      Resized(static_cast<QWidget*>(watched), event->spontaneous());
    if (MayShowAFrame(type) && !PlacedForAGuess().empty() && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) PlaceIfFramed(widget);
    }
    return false;
  }

 private:
  // A window awaiting the window manager that the program sizes keeps that
  // size; one the window system tells elsewhere is put back as asked, once
  // the event is done.
  static void Resized(QWidget* window, bool told) {
    TAwaitingManager* asked = AwaitedOf(window);
    if (asked == nullptr) return;
    if (!told) {
      asked->size = window->size();
      return;
    }
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        window, [guarded] { if (guarded != nullptr) KeepAsAsked(guarded); }, Qt::QueuedConnection);
  }

  // Shown but not yet mapped: the window system gets the place with the window.
  static void Shows(QWidget* window) {
    if (!IsPlacedWindow(window) || window->isMaximized() || window->isFullScreen()) return;
    const TPlacedForAGuess* placed = GuessFor(window);
    const bool standsWherePut = placed != nullptr && StandsWherePut(window, *placed);
    // Its frame goes where it was put, and is looked at once it is framed.
    if (standsWherePut && placed->byFrame && placed->size == window->size()) return;
    if (standsWherePut || window->testAttribute(Qt::WA_Moved) || FrameKnown(window)) {
      // Placed before it showed: the same place for the size it shows with.
      PlaceAgain(window, nullptr);
    } else {
      // Nobody has placed it: the window system or the dialog itself places
      // it after this, and it is looked at once it is framed.
      RememberGuess({window, nullptr, {window->geometry().topLeft(), true}, std::nullopt, QSize(), false});
    }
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

QRect InsideOnArea(QPoint frameTopLeft, QSize size, const QMargins& frame, const QRect& area, QSize minimum,
                   QSize maximum) {
  const QSize room = area.size().shrunkBy(frame);
  if (minimum != maximum && (size.width() > room.width() || size.height() > room.height()))
    size = size.boundedTo(room).expandedTo(minimum);
  const QRect outer(frameTopLeft, size.grownBy(frame));
  return {PlaceInside(outer, area) + TopLeftOf(frame), size};
}

QRect ScreenAreaOf(const QWidget* anchor) {
  const QScreen* screen = nullptr;
  if (anchor != nullptr) {
    // The screen under the window's middle; one moved off every screen keeps
    // to the screen it was on.
    screen = QGuiApplication::screenAt(FrameGeometryOf(anchor).center());
    if (screen == nullptr) screen = anchor->screen();
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameMarginsOf(const QWidget* window, const QWidget* anchor) {
  const QMargins own = OwnFrameMargins(window);
  if (IsFramed(own)) return own;
  if ((window != nullptr && window->windowFlags().testFlag(Qt::FramelessWindowHint))) return {};
  if (const std::optional<QMargins> told = KnownFrameMargins(window)) return *told;
  const std::optional<QMargins> anchors = KnownFrameMargins(anchor != nullptr ? anchor->window() : nullptr);
  return anchors ? *anchors : assumedFrame;
}

const QWidget* AnchorOf(const QWidget* window) {
  if (window == nullptr) return nullptr;
  const QWidget* owner = window->parentWidget();
  return owner != nullptr ? owner->window() : window;
}

void MoveOnScreen(QWidget* window, QPoint topLeft, const QWidget* anchor) {
  if (window == nullptr) return;
  Place(window, {topLeft, false}, anchor);
}

void KeepOnScreen(QWidget* window, const QWidget* anchor) {
  if (window != nullptr) PlaceAgain(window, anchor);
}

void CentreOverWindow(QWidget* window, const QWidget* anchor, QPoint offset) {
  if (window == nullptr) return;
  if (anchor == nullptr) anchor = AnchorOf(window);
  const QSize outer = window->size().grownBy(FrameMarginsOf(window, anchor));
  const QPoint middle = FrameGeometryOf(anchor->window()).center();
  MoveOnScreen(window, middle - QPoint(outer.width() / 2, outer.height() / 2) + offset, anchor);
}

QRect FrameGeometryOf(const QWidget* window) {
  if (window == nullptr) return {};
  const QMargins own = OwnFrameMargins(window);
  return IsFramed(own) ? window->geometry().marginsAdded(own) : window->frameGeometry();
}

void CatchUpWithFrame(QWidget* window) {
  if (window == nullptr || !window->isWindow() || !window->isVisible()) return;
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) return;
  const QMargins told = handle->frameMargins();
  if (told.isNull() || !AroundTheInside(told) || window->frameGeometry() == window->geometry().marginsAdded(told))
    return;
  // The widget takes its frame from the window system as its window moves,
  // and its place with it: not while a place it was asked for is still on
  // its way to the window system.
  if (window->geometry() != handle->geometry()) return;
  QMoveEvent moved(handle->position(), handle->position());
  QCoreApplication::sendEvent(handle, &moved);
}

QPoint StoredPlaceOf(const QWidget* window) { return window->geometry().topLeft(); }

void PlaceAtStored(QWidget* window, QPoint place, QSize size) {
  window->setGeometry(QRect(place, size));
  // The place the window manager gives it is looked at.
  if (window->isWindow()) AwaitPlace(window, place);
}

void PlaceAtStored(QWidget* window, QPoint place) { PlaceAtStored(window, place, window->size()); }

QObject* KeepShownWindowsOnScreen(QObject* application) {
  if (application == nullptr) return nullptr;
  auto* filter = new TOnScreenFilter(application);
  application->installEventFilter(filter);
  if (auto* app = qobject_cast<QCoreApplication*>(application)) app->installNativeEventFilter(filter);
  // A window placed before the window system took it over is looked at once it has.
  WatchTakeOvers(application, filter, [](QWidget* window) {
    if (!AwaitingManager().empty()) ManagerPlaced(window);
    if (!PlacedForAGuess().empty()) PlaceIfFramed(window);
  });
  return filter;
}
