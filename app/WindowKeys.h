// The keys a window of the program holds itself, beside the main window's
// actions: the shortcuts of its own actions and the Alt+letter mnemonics of
// its buttons, labels, group boxes, tabs and menu titles. Key texts as a key
// sequence writes them ("Ctrl+F", "Alt+N").
#pragma once

#include <string>
#include <vector>

class QString;
class QWidget;

std::vector<std::string> KeysHeldByWindow(const QWidget* window);
// The key text of a mnemonic in a caption ("&Make" gives "Alt+M"), or "".
std::string MnemonicKey(const QString& caption);
