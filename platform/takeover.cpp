#include "platform/takeover.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A window that shows and is not yet taken over, and what the window system
// has told of it since it was asked to show.
struct TShowing {
  QPointer<QWidget> window;
  bool reparented = false;  // a window manager has taken it into a frame
  bool told = false;        // and told its place since
  bool mapped = false;
};

struct TToldFrame {
  QPointer<const QWidget> window;
  QMargins frame;
};

struct TWaiting {
  QPointer<QWidget> window;
  QPointer<QObject> context;
  std::function<void()> then;
};

struct TListener {
  QPointer<QObject> owner;
  std::function<void(QWidget*)> taken;
};

// Touched on the main thread only, as windows are.
struct TTakeOvers {
  QPointer<QObject> tracker;  // the one filter that follows the windows, the application's
  std::vector<TListener> listeners;
  std::vector<TShowing> showing;
  std::vector<TToldFrame> frames;
  std::vector<TWaiting> waiting;
  std::vector<TWaiting> placeTold;  // waiting for the window's next place told
};

TTakeOvers& State() {
  static TTakeOvers state;
  return state;
}

TShowing* ShowingOf(const QWidget* window) {
  for (TShowing& s : State().showing)
    if (s.window == window) return &s;
  return nullptr;
}

void Forget(const QWidget* window) {
  std::erase_if(State().showing, [window](const TShowing& s) { return s.window.isNull() || s.window == window; });
}

void RunWaiting(std::vector<TWaiting>& waiting, const QWidget* window) {
  std::vector<TWaiting> due;
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (it->window.isNull() || it->context.isNull()) {
      it = waiting.erase(it);
    } else if (it->window == window) {
      due.push_back(std::move(*it));
      it = waiting.erase(it);
    } else {
      ++it;
    }
  }
  for (TWaiting& w : due)
    if (!w.context.isNull()) w.then();
}

void RememberFrame(QWidget* window) {
  const QWindow* handle = window->windowHandle();
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  auto& frames = State().frames;
  std::erase_if(frames, [window](const TToldFrame& f) { return f.window.isNull() || f.window == window; });
  frames.push_back({window, frame});
}

// The kinds of X event a window manager's taking over shows in, with the
// window they tell of (after the kind, a sequence number and the window
// that hears of it) as the xcb platform hands them to native event filters.
struct TXWindowEvent {
  std::uint8_t responseType;
  std::uint8_t pad;
  std::uint16_t sequence;
  std::uint32_t event;
  std::uint32_t window;
};
constexpr std::uint8_t xMapNotify = 19;
constexpr std::uint8_t xReparentNotify = 21;
constexpr std::uint8_t xConfigureNotify = 22;

class TTakeOverFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  using QObject::QObject;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || message == nullptr ||
        (State().showing.empty() && State().placeTold.empty()))
      return false;
    const auto* event = static_cast<const TXWindowEvent*>(message);
    const std::uint8_t kind = event->responseType & 0x7f;
    if (kind != xMapNotify && kind != xReparentNotify && kind != xConfigureNotify) return false;
    // Looked at once the platform has taken the event in.
    const WId id = event->window;
    QMetaObject::invokeMethod(this, [this, id, kind] { Told(id, kind); }, Qt::QueuedConnection);
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
      return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!IsPlacedWindow(window)) return false;
    Forget(window);
    if (type == QEvent::Hide) return false;
    if (QGuiApplication::platformName() == "xcb") {
      State().showing.push_back({window});
    } else {
      // On the screen as it shows: taken over once the showing is done.
      QPointer<QWidget> shown(window);
      QMetaObject::invokeMethod(
          this, [this, shown] { if (shown != nullptr && shown->isVisible()) TakenOver(shown); },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Told(WId id, std::uint8_t kind) {
    QWidget* window = QWidget::find(id);
    if (window != nullptr && kind == xConfigureNotify && !State().placeTold.empty()) {
      QPointer<QWidget> guarded(window);
      RunWaiting(State().placeTold, window);
      if (guarded == nullptr) return;
    }
    TShowing* showing = window != nullptr ? ShowingOf(window) : nullptr;
    if (showing == nullptr) return;
    switch (kind) {
      case xReparentNotify:
        showing->reparented = true;
        showing->told = false;  // what it told before was of the frame it leaves
        break;
      case xConfigureNotify:
        if (showing->reparented) showing->told = true;
        break;
      default:
        showing->mapped = true;
        break;
    }
    if (showing->mapped && (!showing->reparented || showing->told)) {
      Forget(window);
      TakenOver(window);
    }
  }

  static void TakenOver(QWidget* window) {
    RememberFrame(window);
    QPointer<QWidget> guarded(window);
    auto& listeners = State().listeners;
    std::erase_if(listeners, [](const TListener& l) { return l.owner.isNull(); });
    const std::vector<TListener> now = listeners;
    for (const TListener& l : now)
      if (guarded != nullptr && !l.owner.isNull() && l.taken) l.taken(guarded);
    if (guarded != nullptr) RunWaiting(State().waiting, guarded);
  }
};

bool Watched() {
  std::erase_if(State().listeners, [](const TListener& l) { return l.owner.isNull(); });
  return !State().tracker.isNull() && !State().listeners.empty();
}

}  // namespace

bool IsPlacedWindow(const QWidget* widget) {
  if (widget == nullptr || !widget->isWindow()) return false;
  switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

void WatchTakeOvers(QObject* application, QObject* owner, std::function<void(QWidget*)> taken) {
  if (application == nullptr) return;
  // One filter follows the windows for every watch, as long as the application lives.
  if (State().tracker.isNull()) {
    auto* filter = new TTakeOverFilter(application);
    application->installEventFilter(filter);
    if (auto* app = qobject_cast<QCoreApplication*>(application)) app->installNativeEventFilter(filter);
    State().tracker = filter;
  }
  State().listeners.push_back({owner != nullptr ? owner : application, std::move(taken)});
}

bool IsTakenOver(const QWidget* window) {
  return window != nullptr && window->isVisible() && ShowingOf(window) == nullptr;
}

std::optional<QMargins> FrameToldOf(const QWidget* window) {
  for (const TToldFrame& f : State().frames)
    if (f.window == window) return f.frame;
  return std::nullopt;
}

void WhenPlaceTold(QWidget* window, QObject* context, std::function<void()> then) {
  if (window == nullptr || context == nullptr) return;
  if (!Watched() || QGuiApplication::platformName() != "xcb") {
    QTimer::singleShot(0, context, std::move(then));
    return;
  }
  State().placeTold.push_back({window, context, std::move(then)});
}

void WhenTakenOver(QWidget* window, QObject* context, std::function<void()> then) {
  if (window == nullptr || context == nullptr) return;
  if (!Watched()) {
    QTimer::singleShot(0, context, std::move(then));
    return;
  }
  if (IsTakenOver(window)) {
    then();
    return;
  }
  State().waiting.push_back({window, context, std::move(then)});
}
