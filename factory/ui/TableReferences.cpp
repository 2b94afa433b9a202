#include "factory/ui/TableReferences.h"

std::string ReferencedKeyItem(const std::string& keyName, const std::string& references) {
  return "Unique key'" + keyName + "': (" + references + ") ";
}

TQuestionAnswer AskAboutReferences(const std::string& items, const std::string& caption, TQuestionButtons buttons) {
  return AskQuestion("The following Table Column references are detected: " + items, caption, buttons,
                     TMessageIcon::information);
}

bool ConfirmReferencesLost(const std::string& items) {
  return items.empty() || AskAboutReferences(items, "There are references to unique key(s).",
                                             TQuestionButtons::okCancel) == TQuestionAnswer::ok;
}
