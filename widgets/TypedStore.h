// A field whose text its document takes at each change, as it is typed (a
// combo box that names a players document, a player, a factory, a table):
// a text a document can hold is stored at once; one with a character outside
// Latin-1 is not, and the field holds it as refused (widgets/RefusedText.h),
// as typed. Leaving the field, or a road that asks, tries it again and shows
// the box that names the character.
#pragma once

#include <functional>
#include <string>

class QWidget;

// Stores the field's document text; false when it was not stored (its own
// box, if any, has been shown).
using TStoreFieldText = std::function<bool(const std::string& text)>;

// Call from the field's change handler while the user edits it (a line edit
// or an editable combo box). True when store took the text; false when the
// field now holds it as refused, or store refused it.
bool StoreTypedChange(QWidget* field, const std::string& fieldName, TStoreFieldText store);

// A field whose document would not keep what it took as typed (a name
// that its file needs together with another, say), though the text itself
// is one a document holds: the field holds it as unstored, with no box yet
// (widgets/RefusedText.h). Leaving the field, or a road that asks, runs
// retry, which stores the text or refuses it with its box. A field held
// already keeps the retry it has.
void HoldUntilStored(QWidget* field, std::function<bool()> retry);
