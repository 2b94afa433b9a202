#include "platform/modalfront.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

class TModalFrontFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || (event->type() != QEvent::Show && event->type() != QEvent::Hide)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow()) return false;
    // Dialogs deleted without closing leave nothing behind.
    opened.erase(std::remove_if(opened.begin(), opened.end(), [](const TOpened& o) { return o.modal.isNull(); }),
                 opened.end());
    if (event->type() == QEvent::Show) {
      if (!widget->isModal() || Find(widget) != opened.end()) return false;
      // Not yet active itself: the active window is the one the user worked in.
      QWidget* before = QApplication::activeWindow();
      if (before != nullptr && before != widget) opened.push_back({widget, before});
      return false;
    }
    const auto found = Find(widget);
    if (found == opened.end()) return false;
    QPointer<QWidget> before = found->before;
    opened.erase(found);
    if (before.isNull() || !before->isVisible() || before->isMinimized()) return false;
    before->raise();
    before->activateWindow();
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

  std::vector<TOpened> opened;
};

}  // namespace

void GiveFrontBackAfterModalWindows(QObject* application) {
  if (application == nullptr) return;
  application->installEventFilter(new TModalFrontFilter(application));
}

QWidget* ActiveWindowOr(QWidget* fallback) {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active : fallback;
}
