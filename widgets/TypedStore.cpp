#include "widgets/TypedStore.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

// Kept with the field: the field's store tried again, with its box, when the
// field is left while it holds a refused text.
class TLeavingStore : public QObject {
 public:
  explicit TLeavingStore(QWidget* field) : QObject(field) {
    setObjectName(name);
    field->installEventFilter(this);
  }
  static constexpr const char* name = "typedStoreOnLeaving";
  TStoreTypedText retry;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    // A list dropping down (its own or another's) or its window giving way
    // to another is no leaving: a road from there asks by itself.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        QApplication::activePopupWidget() != nullptr)
      return false;
    auto* field = static_cast<QWidget*>(watched);
    QLineEdit* line = LineOf(field);
    if (!HoldsRefusedText(line) || !retry) return false;
    // The keys come back once the focus change is over.
    if (!StoreTypedText(line, retry))
      QTimer::singleShot(0, field, [field = QPointer<QWidget>(field)] {
        if (field != nullptr && field->isVisible() && field->isEnabled()) field->setFocus(Qt::OtherFocusReason);
      });
    return false;
  }
};

TLeavingStore* LeavingStoreOf(QWidget* field) {
  auto* kept = field->findChild<TLeavingStore*>(TLeavingStore::name, Qt::FindDirectChildrenOnly);
  return kept != nullptr ? kept : new TLeavingStore(field);
}

}  // namespace

bool StoreTypedChange(QWidget* field, const std::string& fieldName, TStoreFieldText store) {
  QLineEdit* line = LineOf(field);
  // Tried again, the text is taken or refused with its box.
  TStoreTypedText retry = [field = QPointer<QWidget>(field), fieldName, store] {
    if (field == nullptr) return true;
    std::string text;
    return TakeDocumentText(TypedText(field), fieldName, text) && store(text);
  };
  std::string text, why;
  if (DocumentTextOf(TypedText(field), text, why)) {
    ReleaseRefusedText(line);
    return store(text);
  }
  HoldUntilStored(field, std::move(retry));
  return false;
}

void HoldUntilStored(QWidget* field, std::function<bool()> retry) {
  QLineEdit* line = LineOf(field);
  LeavingStoreOf(field)->retry = retry;
  // A line held already keeps the text the user is typing into it.
  if (!HoldsRefusedText(line)) HoldUnstoredText(line, std::move(retry));
}
