// The one owner of the texts typed into the program's fields (line edits,
// the edits of editable combo boxes and of spin boxes, text boxes of several
// lines): it alone decides when a field's text is stored, from the events it
// sees itself, whatever widget holds the edit (a combo box hands its focus
// events to its edit past every filter, so the owner watches the
// application's focus and input, not the edit).
//
// A field is left when the keys go to another control of its window (Tab, a
// click, a road that takes them), or to a menu or a list that is not its own,
// once that menu is open. Its window giving way to another window the user
// goes to (a click there, activation, Alt+Tab, minimising) is a leaving only
// for a text no store has refused yet: a refused text is asked for again by
// a road, never because its window gave way (widgets/RefusedText.h,
// OnlyGaveWay); a box of the program coming over the window leaves nothing.
// Return in a field of a window that is no dialog is a road that stores it
// (in a dialog the default button takes it, and reads or settles the fields).
// On leaving, a field whose text changed since it was last stored or shown,
// or that holds a refused text, runs its store once (StoreTypedText): one box
// at most, the text kept as typed and the keys back when it is refused.
//
// A text the user typed into a line and has not left is the user's: nothing
// the program fills in meanwhile replaces it (a window refilling its fields
// from its document, as it comes back or follows another document, asks
// nothing: the owner keeps the text); only what changes while the user's
// keys or mouse are at the field is the user's own. Leaving it, its store, a
// road that settles it or the program hiding its window end that. A text
// box of several lines holds no refused text: its store shows its own box.
#pragma once

#include <functional>

#include "widgets/RefusedText.h"

class QLineEdit;
class QWidget;

// The window fills its fields itself now: a text set meanwhile is the
// window's, not an edit, and its focus moves store nothing.
using TFillingFields = std::function<bool()>;
// What leaving a field stores: a text changed other than by its window's
// filling, one the user typed (the window sets its text whenever it likes),
// or only one held as refused or not stored (stored as it changes); a text
// held as refused is tried again in each case.
enum class TLeftStores { changed, typed, held };

// The field's text is stored by store whenever the owner finds the field left
// (store: true when it took the text, or there is nothing to take; false
// when it refused it, with its box). Called again, the field keeps the new
// store. A window whose fields' stores reach into it forgets them
// (ForgetTypedTextsIn) as it is destroyed.
void StoreWhenLeft(QWidget* field, TStoreTypedText store, TFillingFields filling = {},
                   TLeftStores what = TLeftStores::changed);
// The field no longer stores on leaving, nor keeps a typed text (it goes, or
// its window closes).
void ForgetTypedText(const QWidget* field);
// The same for every field inside the widget.
void ForgetTypedTextsIn(const QWidget* widget);

// A store took the line's text, on whatever road, or the user's word
// discarded it: nothing typed there is left to keep or to store.
void TypedTextTaken(const QLineEdit* line);

// Whether the user typed a text into the field that is not left yet.
bool HoldsTypedText(const QWidget* field);
// Whether a field anywhere holds a text its store has not taken: typed into
// a field with a store and not yet left, or refused (a save has something to
// store first, or to say why it stops).
bool AnyTextNotStored();

// The field's window gave way to another since the field last had the keys.
bool FieldGaveWay(const QLineEdit* line);

// Installs the owner's watch of the application's events (once; the program
// does it at start, and registering a field does it too).
void WatchTypedTexts();
