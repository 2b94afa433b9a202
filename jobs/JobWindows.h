// What the job engine asks of the main window, always on the main thread:
// run mode, the modeless dialogs a job closes, and a question. The main
// window implements TJobMainWindow (through the factory runtime's
// TRuntimeMainWindow) and hands itself to the engine the program makes.
#pragma once

#include <string>

// The modeless dialogs that a job closes while it runs.
enum TJobDialog : int { jobDialogMusic = 1, jobDialogMusicTree = 2 };

class TJobMainWindow {
 public:
  // 1 when a job starts, 0 when it ends: the main window enters or leaves run mode.
  virtual void SetRunState(int state) = 0;
  // The modeless dialog of that index exists and is visible; shows or closes it.
  virtual bool IsDialogShown(int index) = 0;
  virtual void ShowDialog(int index, bool show) = 0;
  // A question box with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;

 protected:
  ~TJobMainWindow() = default;
};
