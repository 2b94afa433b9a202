#include "platform/modalfront.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A window the user has put away. A tool window is not: a window manager may
// hide (make iconic) the tool windows of a window while a window of another
// owner is active, and a tool window has no way to be put away by the user.
bool PutAway(const QWidget* window) { return window->isMinimized() && window->windowType() != Qt::Tool; }

// Raises the window and asks for the keys for it; a tool window the window
// manager hid is shown again first (a hidden window is neither raised nor
// given the keys).
void RaiseAndActivate(QWidget* window) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

class TModalFrontFilter : public QObject {
 public:
  using QObject::QObject;

  // The window the front goes back to once the events are back, if any.
  QPointer<QWidget> giving;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || (event->type() != QEvent::Show && event->type() != QEvent::Hide)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) return false;
    // Dialogs deleted without closing leave nothing behind.
    opened.erase(std::remove_if(opened.begin(), opened.end(), [](const TOpened& o) { return o.modal.isNull(); }),
                 opened.end());
    if (event->type() == QEvent::Show) {
      if (!widget->isModal()) {
        // A window the program shows now is in front by its own right.
        if (!event->spontaneous() && IsOwnWindow(widget)) giving = nullptr;
        return false;
      }
      if (Find(widget) != opened.end()) return false;
      // Not yet active itself: the active window is the one the user worked
      // in, unless a modal window that closed just before still gives it back.
      QWidget* before = giving != nullptr ? giving.data() : QApplication::activeWindow();
      giving = nullptr;
      if (before != nullptr && before != widget) opened.push_back({widget, before});
      return false;
    }
    const auto found = Find(widget);
    if (found == opened.end()) return false;
    QPointer<QWidget> before = found->before;
    opened.erase(found);
    if (before.isNull() || !before->isVisible() || PutAway(before)) return false;
    RaiseAndActivate(before);
    // Once more when the events are back: the window manager gives the keys
    // to a window of its own choice as the modal window goes (the main
    // window, for a box over a tool window), which may come after this.
    giving = before;
    QTimer::singleShot(0, this, [this] { GiveBack(); });
    return false;
  }

 private:
  struct TOpened {
    QPointer<QWidget> modal;
    QPointer<QWidget> before;
  };
  std::vector<TOpened>::iterator Find(const QWidget* modal) {
    return std::find_if(opened.begin(), opened.end(), [modal](const TOpened& o) { return o.modal == modal; });
  }
  static bool IsOwnWindow(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
  }
  void GiveBack() {
    const QPointer<QWidget> before = std::exchange(giving, nullptr);
    if (before.isNull() || !before->isVisible() || PutAway(before)) return;
    // A modal window that opened meanwhile gives the front back when it closes.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != before) return;
    RaiseAndActivate(before);
  }

  std::vector<TOpened> opened;
};

TModalFrontFilter*& Installed() {
  static TModalFrontFilter* filter = nullptr;
  return filter;
}

}  // namespace

void GiveFrontBackAfterModalWindows(QObject* application) {
  if (application == nullptr) return;
  auto* filter = new TModalFrontFilter(application);
  application->installEventFilter(filter);
  Installed() = filter;
  QObject::connect(filter, &QObject::destroyed, [filter] {
    if (Installed() == filter) Installed() = nullptr;
  });
}

void BringToFront(QWidget* window) {
  if (window == nullptr) return;
  RaiseAndActivate(window);
  if (TModalFrontFilter* filter = Installed(); filter != nullptr && filter->giving != nullptr) filter->giving = window;
}

QWidget* ActiveWindowOr(QWidget* fallback) {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active : fallback;
}
