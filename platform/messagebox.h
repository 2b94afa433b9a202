// Message boxes with one OK button, shown on the main thread (questions are
// platform/questionbox.h). TQtMessageSink
// is the window side of the program's message sink (foundation/guialg.h):
// boxes raised on a worker are shown through the synchronous call and block
// that worker until OK.
#pragma once

#include <functional>
#include <string>

#include "foundation/guialg.h"

// Shows a modal box and returns when it is closed; any thread.
void ShowMessageBox(const std::string& text, const std::string& caption, TMessageIcon icon);

// When set, the hook receives every box on the main thread instead of a modal
// window (tests read the boxes through it). Returns the previous hook.
using TMessageBoxHook = std::function<void(const std::string& text, const std::string& caption, TMessageIcon icon)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

class TQtMessageSink : public TMessageSink {
 public:
  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon icon) override;
  // The OK/Cancel question (platform/questionbox.h).
  bool AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) override;
};

// Installs one TQtMessageSink for the whole program (idempotent).
void InstallQtMessageSink();
