// What the job engine asks of the main window, always on the main thread:
// run mode and a question. The main window implements TJobMainWindow
// (through the factory runtime's TRuntimeMainWindow) and hands itself to the
// engine the program makes.
#pragma once

#include <string>

class TJobMainWindow {
 public:
  // 1 when a job starts, 0 when it ends: the main window enters or leaves run
  // mode (and decides which of its windows a job closes while it runs).
  virtual void SetRunState(int state) = 0;
  // A question box with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;

 protected:
  ~TJobMainWindow() = default;
};
