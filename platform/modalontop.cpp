/*
 * A filter on the application object sees a widget's Show event before the widget does and adds
 * the stay-on-top flag to the native window if it is modal.
 */
#include "platform/modalontop.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
class TModalAboveFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      // Shown but not yet mapped: the flag reaches the window manager with the window.
      if (widget->isWindow() && widget->isModal() && widget->windowHandle() != nullptr) {
        QWindow* window = widget->windowHandle();
        if (!(window->flags() & Qt::WindowStaysOnTopHint)) window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
      }
    }
    // Not consumed: the widget still needs its Show event.
    return false;
  }
};
}  // namespace

void KeepModalWindowsAboveToolWindows(QObject* application) {
  if (application == nullptr) return;
  // The application, as parent, deletes the filter.
  application->installEventFilter(new TModalAboveFilter(application));
}
