// The program's standard message boxes and the non-fatal assertion box.
// The texts and captions are built here; a TMessageSink installed at start-up
// shows them (the Qt window side, or a recording fake in tests).
#pragma once

#include <string>

// none: a box with its text and OK only.
enum class TMessageIcon { information, warning, error, none };

// Shows one box with a single OK button and returns when it is closed.
// Implementations must accept calls from any thread.
class TMessageSink {
 public:
  virtual ~TMessageSink() = default;
  virtual void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon icon) = 0;
  // Asks with the buttons OK and Cancel and returns true for OK. A sink that
  // cannot ask shows the text and answers Cancel, so nothing changes unasked.
  virtual bool AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon);
};

// Installs the sink that shows boxes; returns the previous one. Without a sink
// the boxes are written to standard error.
TMessageSink* SetMessageSink(TMessageSink* sink);
TMessageSink* GetMessageSink();
// Shows one box through the installed sink (or on standard error); any thread.
void ShowSinkMessage(const std::string& text, const std::string& caption, TMessageIcon icon);
// Asks through the installed sink; without one the question goes to standard
// error and is answered Cancel (false).
bool AskSinkOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon);

class TGuiAlg {
 public:
  static std::string AssertionText(const std::string& condition, const std::string& file, int line);

  void AssertionFailed(const std::string& condition, const std::string& file, int line);
  void FileError(const std::string& text);
  void InputError(const std::string& text);
  void InputErrorIn(const std::string& where, const std::string& text);
  void EmptyFieldError(const std::string& fieldName);
  void SinusNotCreated();
  void DirectoryNotCreated(const std::string& directory);
  void WindowNameExists(const std::string& name);
  void ProjectWindowNameExists(const std::string& windowName, const std::string& fileName);
  void InversionNotPossible();
  // The sample pool had no room for work on the main thread.
  void OutOfMemory();
};

// Guards an invariant: when the condition is false the assertion box names the
// condition, this file and this line; then the program goes on.
#define GUI_ASSERT(cond)                                     \
  do {                                                       \
    if (!(cond)) TGuiAlg().AssertionFailed(#cond, __FILE__, __LINE__); \
  } while (0)

// Colour rules of edit controls: "TEdit" and "TComboBox" (exact class names)
// take the window colour when enabled and the button-face colour when not.
enum class TEditColor { window, btnFace };
bool ClassTakesEditColor(const std::string& className);
inline TEditColor EditColorFor(bool enabled) { return enabled ? TEditColor::window : TEditColor::btnFace; }
