// The questions the table window asks before a change that foreign keys of
// the open tables refer to (a unique key renamed, un-keyed or deleted, a key
// value changed, a row deleted): one opening sentence, then per key the
// references found.
#pragma once

#include <string>

#include "platform/questionbox.h"

class TUnitTable;

// One key's item of the list: "Unique key'<key>': (<references>) ".
std::string ReferencedKeyItem(const std::string& keyName, const std::string& references);
// Asks about the items under the caption, with the information icon.
TQuestionAnswer AskAboutReferences(const std::string& items, const std::string& caption, TQuestionButtons buttons);
// May the referenced keys go? OK or Cancel under "There are references to
// unique key(s)."; true at once without items.
bool ConfirmReferencesLost(const std::string& items);
// Another open table whose foreign keys or referring cells were just changed
// shows them again: its window refreshes the page it shows. The refresh waits
// until the current event is over, so that a table rename has taken its new
// name first and no control that sent the event goes while it runs.
void ShowReferencesChanged(TUnitTable& table);
