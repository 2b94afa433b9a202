// The one place that knows which text boxes hold a text their store refused.
// A store that refuses the typed text of its line (after its "Input Error"
// box) holds the line here, with the way to try the text again. From then on
// the line keeps that text as typed: only the user's typing changes it (a
// window that fills its fields from its model leaves it as it is), until a
// store takes it or the user's word discards it. Every road that ends or
// reads a window (its close, hide, Return and Escape, a save, an export, a
// run, the main window's commands) asks here: each held line tries its store
// once more, and the first one refused again stops the road, with its box,
// its text as typed and the keys.
#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// Stores the line's text as leaving the line does; false when it was refused
// (its box has been shown).
using TStoreTypedText = std::function<bool()>;

// The line's store has refused the text it shows, with its box: the line
// holds it, with the caret where it stands, and retry is how a road tries it
// again. Once the events are back the line has the keys, its window in front
// (wherever the user was going, and wherever the window system put the keys
// as the box closed). A line held already keeps being held, with this retry.
void HoldRefusedText(QLineEdit* line, TStoreTypedText retry);
// The line's text was not stored and no box has told why yet (a field stored
// as it is typed): the line holds it as HoldRefusedText does, and the next
// road, the first one too, tries it again with its box.
void HoldUnstoredText(QLineEdit* line, TStoreTypedText retry);
// A store took the line's text, or the user's word discarded it.
void ReleaseRefusedText(QLineEdit* line);
// The same for every line inside the widget (its texts have nowhere to go).
void ReleaseRefusedTextsIn(const QWidget* widget);
bool HoldsRefusedText(const QLineEdit* line);
// Whether the widget or a line inside it holds a refused text.
bool HoldsRefusedTextIn(const QWidget* widget);

// Runs the line's store: a refusal holds the line as HoldRefusedText does
// (retry being the same store), a success releases it. The store's answer.
// A line whose store runs now (its box takes the keys from it), or that was
// refused while the event now being handled is at work, is not stored again:
// false, with no box. Nor is a line held already whose window only gave way
// to another window (the user went there, or a box that closed handed the
// keys about): a road asks for it.
bool StoreTypedText(QLineEdit* line, const TStoreTypedText& store);

// The line holds a refused text and has lost the keys only because its
// window gave way to another (the user went there, the window manager
// handed the keys about, or a box came and went; widgets/TypedTexts.h sees
// it), with no road asking: a store of the line now would ask again for
// what was asked already.
bool OnlyGaveWay(const QLineEdit* line);

// A store of the line runs now.
bool StoreRunsFor(const QLineEdit* line);
// Whether any line anywhere holds a refused text.
bool HoldsAnyRefusedText();

// A road asks: every line inside scope (every line anywhere for null) that
// holds a refused text tries its store once more. True when none is refused
// any longer. Otherwise the first one refused again has shown its box (one
// refused already while the event now being handled was at work shows none
// again); it shows its text as typed and takes the keys, its window in
// front; false.
bool SettleRefusedTexts(const QWidget* scope);

