#include "widgets/LeavingForMenus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "widgets/OpenEdit.h"

namespace {

class TLeavingForMenus : public QObject {
 public:
  explicit TLeavingForMenus(QObject* parent) : QObject(parent) { setObjectName(name); }
  static constexpr const char* name = "leavingForMenus";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut || event == delivering || !IsTextBox(watched)) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) return false;
    auto* box = static_cast<QWidget*>(watched);
    // One leaving a box at a time: a menu opened from the menu bar's keys tells it twice.
    if (std::find(waiting.begin(), waiting.end(), box) == waiting.end()) {
      waiting.push_back(box);
      QTimer::singleShot(0, this, [this, box = QPointer<QWidget>(box), reason] { Leave(box, reason); });
    }
    return true;
  }

 private:
  void Leave(const QPointer<QWidget>& box, Qt::FocusReason reason) {
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&box](const QPointer<QWidget>& w) { return w == nullptr || w == box; }),
                  waiting.end());
    if (box == nullptr) return;
    // Back with the keys and no menu open: the box was not left after all.
    if (QApplication::focusWidget() == box && QApplication::activePopupWidget() == nullptr) return;
    QFocusEvent leaving(QEvent::FocusOut, reason);
    QEvent* const outer = delivering;
    delivering = &leaving;
    QCoreApplication::sendEvent(box, &leaving);
    delivering = outer;
  }

  std::vector<QPointer<QWidget>> waiting;
  // The leaving now told to its box, which this filter lets through.
  QEvent* delivering = nullptr;
};

}  // namespace

void FinishEditsLeftForMenusLater() {
  if (qApp == nullptr || qApp->findChild<TLeavingForMenus*>(TLeavingForMenus::name, Qt::FindDirectChildrenOnly))
    return;
  qApp->installEventFilter(new TLeavingForMenus(qApp));
}
