// The Alt+letter of a menu title against the keys of its window's actions:
// where an action holds a title's Alt+letter, the action's key wins and the
// title shows no letter (else Qt would run neither). Key texts as a key
// sequence writes them ("Alt+R").
#pragma once

#include <string>
#include <vector>

class QKeySequence;
class QMenuBar;
class QString;

// The text of a key sequence as the key sets write it ("Alt+R").
std::string KeyText(const QKeySequence& key);

// The key text of a mnemonic in a caption ("&Make" gives "Alt+M"), or "".
std::string MnemonicKey(const QString& caption);

// Each title of the bar keeps the caption it was given, without its letter
// while one of heldKeys is that letter's key; call again when the keys change.
void YieldMenuLetters(QMenuBar* bar, const std::vector<std::string>& heldKeys);
