// The key hook while a text is edited in a music window: only Tab, Enter, End,
// Home, the arrow keys and Insert reach the window and the action shortcuts as
// keys; every other key goes to the text box with the focus, which takes it as
// any text box does (characters, Ctrl+C, Ctrl+V, Ctrl+X), and no further. Where
// no text box has the focus, the key is turned into its characters. A key the
// active tool window holds itself (a menu title's or a button's letter, its
// own action's key) is that window's, as at any other time.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QKeyEvent;

// The virtual key number of a key as the program counts keys (Tab 9, Enter
// 13, End 35, Home 36, Left 37, Up 38, Right 39, Down 40, Insert 45), or 0.
int VirtualKeyOf(int qtKey);
// Whether that key passes unchanged while a text is edited.
bool KeyPassesWhileTextEditing(int virtualKey);

class TTextEditKeyHook : public QObject {
 public:
  // isEditing tells whether the text-editing flag is set; heldByWindow
  // whether the active window, when it is not the main window, holds the key
  // ("Alt+M") itself.
  TTextEditKeyHook(std::function<bool()> isEditing, std::function<bool(const std::string& key)> heldByWindow,
                   QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> isEditing_;
  std::function<bool(const std::string&)> heldByWindow_;
};
