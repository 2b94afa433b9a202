/*
 * Words the question about references to unique keys, asks it, and shows a table window's current
 * page again once such references have changed.
 */
#include "factory/ui/TableReferences.h"

#include <QTimer>
#include <QWidget>

#include "factory/TableWindow.h"
#include "factory/unitTable.h"

std::string ReferencedKeyItem(const std::string& keyName, const std::string& references) {
  // The closing space lets the items of several keys be joined without a separator.
  return "Unique key'" + keyName + "': (" + references + ") ";
}

TQuestionAnswer AskAboutReferences(const std::string& items, const std::string& caption, TQuestionButtons buttons) {
  return AskQuestion("The following Table Column references are detected: " + items, caption, buttons,
                     TMessageIcon::information);
}

// Empty items count as consent without a box; otherwise only OK gives true.
bool ConfirmReferencesLost(const std::string& items) {
  return items.empty() || AskAboutReferences(items, "There are references to unique key(s).",
                                             TQuestionButtons::okCancel) == TQuestionAnswer::ok;
}

void ShowReferencesChanged(TUnitTable& table) {
  // Null for a table without a window and for a window that is no QWidget. Otherwise the page is
  // shown again from the event loop, after the running handler has returned.
  auto* window = dynamic_cast<QWidget*>(table.GetWindow());
  if (window == nullptr) return;
  // A window closed before then gets no call.
  QTimer::singleShot(0, window, [view = table.GetWindow()] { view->ShowPage(view->GetPage()); });
}
