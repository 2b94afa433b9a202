// The Alt+letter of a menu title against the keys of its window's actions:
// where an action holds a title's Alt+letter, the action's key wins and the
// title shows no letter (else Qt would run neither); while a menu is open the
// titles' letters are the only ones Alt reaches. Key texts as a key sequence
// writes them ("Alt+R").
#pragma once

#include <string>
#include <vector>

class QKeyEvent;
class QKeySequence;
class QMenu;
class QMenuBar;
class QString;

// The text of a key sequence as the key sets write it ("Alt+R").
std::string KeyText(const QKeySequence& key);

// The key text of a mnemonic in a caption ("&Make" gives "Alt+M"), or "".
std::string MnemonicKey(const QString& caption);

// Each title of the bar keeps the caption it was given, without its letter
// while one of heldKeys is that letter's key; call again when the keys change.
void YieldMenuLetters(QMenuBar* bar, const std::vector<std::string>& heldKeys);

// A key pressed while the menu is open, before the menu sees it: Alt with a
// letter goes to the title of the menu's bar that shows that letter (the next
// one after the open menu's title where several do) or nowhere, never to an
// item of the open menu; Alt alone leaves the menu open. True when the key was
// taken so; other keys are the menu's.
bool TakeAltKeyInOpenMenu(QMenu* open, const QKeyEvent& key);
