// Questions with the buttons OK and Cancel, asked on the main thread from
// any thread; the program's message sink asks them through this.
#pragma once

#include <functional>
#include <string>

#include "foundation/guialg.h"

// Asks modally and returns true for OK; any thread.
bool AskOkCancelBox(const std::string& text, const std::string& caption, TMessageIcon icon);

// When set, the hook answers every OK/Cancel question on the main thread
// instead of a modal window (tests answer through it). Returns the previous hook.
using TOkCancelHook = std::function<bool(const std::string& text, const std::string& caption, TMessageIcon icon)>;
TOkCancelHook SetOkCancelHook(TOkCancelHook hook);
