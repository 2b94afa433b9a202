// Question boxes: a text with OK and Cancel, Yes and No, or Yes, No and Cancel,
// shown on the main thread. Tests answer them through a hook, as they read
// the message boxes through theirs (platform/messagebox.h).
#pragma once

#include <functional>
#include <string>

#include "foundation/guialg.h"

enum class TQuestionButtons { okCancel, yesNo, yesNoCancel };
enum class TQuestionAnswer { ok, cancel, yes, no };

// Asks and returns the button pressed; closing the box or Escape is Cancel
// (No for a box without Cancel). Any thread. Without a window system the
// question is written to standard error and answered with Cancel (No).
// The box shows the question mark, or the icon given.
TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons);
TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons,
                            TMessageIcon icon);
// With the button of defaultAnswer as the default one (what Enter presses).
TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons,
                            TMessageIcon icon, TQuestionAnswer defaultAnswer);
// True for OK.
bool AskOKCancel(const std::string& text, const std::string& caption);
TQuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption);
// True for Yes.
bool AskYesNo(const std::string& text, const std::string& caption);

// When set, the hook answers every question on the main thread instead of a
// modal box. Returns the previous hook.
using TQuestionAnswerHook =
    std::function<TQuestionAnswer(const std::string& text, const std::string& caption, TQuestionButtons buttons)>;
TQuestionAnswerHook SetQuestionAnswerHook(TQuestionAnswerHook hook);
