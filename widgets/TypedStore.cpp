#include "widgets/TypedStore.h"

#include <QLineEdit>
#include <QPointer>
#include <utility>

#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedTexts.h"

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
    if (!store(text)) return false;
    TypedTextTaken(line);
    return true;
  }
  HoldUntilStored(field, std::move(retry));
  return false;
}

void HoldUntilStored(QWidget* field, std::function<bool()> retry) {
  QLineEdit* line = LineOf(field);
  StoreWhenLeft(field, retry, {}, TLeftStores::held);
  // A line held already keeps the text the user is typing into it.
  if (!HoldsRefusedText(line)) HoldUnstoredText(line, std::move(retry));
}
