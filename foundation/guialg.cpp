/*
 * Sends the program's messages to one installed sink, or to stderr while none is installed. The
 * TGuiAlg functions fix wording, caption and icon and pass through Show, which also counts input
 * errors by their caption. Questions take a separate path through AskSinkOkCancel, which skips
 * that count and answers false without a sink.
 */
#include "foundation/guialg.h"

#include <atomic>
#include <cstdio>

#include "foundation/Fundamenteel/installed.h"
#include "foundation/inputerrors.h"

namespace {
// constinit forces constant initialisation, so both objects are ready even when a constructor of
// another static object reports a message.
constinit TInstalled<TMessageSink> sink;
constinit std::atomic<unsigned> inputErrors{0};

void Show(const std::string& text, const std::string& caption, TMessageIcon icon) {
  // The caption is compared exactly, so changing its wording in a caller stops the counting. A
  // message sent through ShowSinkMessage with this caption counts as well, whether or not a sink
  // is installed.
  if (caption == "Input Error") inputErrors.fetch_add(1, std::memory_order_relaxed);
  // The pointer is read once, so the sink tested is the one called.
  if (TMessageSink* s = sink.Installed()) {
    s->ShowMessage(text, caption, icon);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}
const char quote = '"';
}  // namespace

TMessageSink* SetMessageSink(TMessageSink* s) { return sink.Install(s); }
TMessageSink* GetMessageSink() { return sink.Installed(); }
void ShowSinkMessage(const std::string& text, const std::string& caption, TMessageIcon icon) {
  Show(text, caption, icon);
}

// A running total that nothing here resets; compare two readings to see whether input errors came
// in between. Relaxed order is enough for the number alone, but it orders no other data between
// threads.
unsigned InputErrorCount() { return inputErrors.load(std::memory_order_relaxed); }

// A sink that does not override this shows the question as a plain message and answers Cancel.
bool TMessageSink::AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) {
  ShowMessage(text, caption, icon);
  return false;
}

bool AskSinkOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) {
  if (TMessageSink* s = sink.Installed()) return s->AskOkCancel(text, caption, icon);
  std::fprintf(stderr, "%s: %s [Cancel]\n", caption.c_str(), text.c_str());
  return false;
}

std::string TGuiAlg::AssertionText(const std::string& condition, const std::string& file, int line) {
  return "In " + file + " line " + std::to_string(line) + ": Condition " + quote + condition + quote + "failed!";
}

void TGuiAlg::AssertionFailed(const std::string& condition, const std::string& file, int line) {
  Show(AssertionText(condition, file, line), "Assertion failed", TMessageIcon::information);
}
void TGuiAlg::FileError(const std::string& text) { Show(text, "File Error", TMessageIcon::error); }
void TGuiAlg::InputError(const std::string& text) { Show(text, "Input Error", TMessageIcon::information); }
void TGuiAlg::InputErrorIn(const std::string& where, const std::string& text) {
  Show("In " + where + ": " + text, "Input Error", TMessageIcon::information);
}
void TGuiAlg::EmptyFieldError(const std::string& fieldName) {
  Show("In " + fieldName + ": Field should not be empty.", "Input Error", TMessageIcon::information);
}
void TGuiAlg::SinusNotCreated() { Show("Could not create sinus.", "System Error", TMessageIcon::error); }
void TGuiAlg::DirectoryNotCreated(const std::string& directory) {
  // The std::string is needed: quote is a char, and adding it to a bare literal would move the
  // pointer instead of joining text.
  Show(std::string("Could not create directory ") + quote + directory + quote + ". Play and Record disabled", "Error",
       TMessageIcon::warning);
}
void TGuiAlg::WindowNameExists(const std::string& name) {
  Show(std::string("A window with name ") + quote + name + quote + " already exists.", "Error",
       TMessageIcon::information);
}
void TGuiAlg::ProjectWindowNameExists(const std::string& windowName, const std::string& fileName) {
  Show(std::string("When opening file ") + quote + fileName + quote + " from project, a window with name " + quote +
           windowName + quote + " already exists",
       "Error", TMessageIcon::information);
}
void TGuiAlg::InversionNotPossible() {
  Show("There exists no invert function for these values. (The matrix is singular.)", "Inversion not possible",
       TMessageIcon::error);
}

void TGuiAlg::OutOfMemory() { Show("Out of memory.", "Error", TMessageIcon::error); }

// Exact, case-sensitive names: a class derived from these but named otherwise gives false.
bool ClassTakesEditColor(const std::string& className) { return className == "TEdit" || className == "TComboBox"; }
