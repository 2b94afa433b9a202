// The keys a window of the program holds itself, beside the main window's
// actions: the shortcuts of its own actions and the Alt+letter mnemonics of
// its buttons, labels, group boxes, tabs and menu titles. Key texts as a key
// sequence writes them ("Ctrl+F", "Alt+N").
#pragma once

#include <string>
#include <vector>

#include "platform/menuletters.h"

class QObject;
class QWidget;

// One key a window holds, with what holds it: the holder's kind and caption
// ("action Save", "button &Help", "menu &Run") and the object Qt gives the
// key to. Two holders of one key run neither of them, except the titles of
// one menu bar, which take the key in turn.
struct TKeyHolder {
  std::string key;
  std::string holder;
  const QObject* owner = nullptr;
};
std::vector<TKeyHolder> KeyHoldersOfWindow(const QWidget* window);
// The keys of those holders, each once.
std::vector<std::string> KeysHeldByWindow(const QWidget* window);
