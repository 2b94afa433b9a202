// The file choice a File Iterator run asks before it starts: a dialog of the
// factories window lets the user pick WAV files and two options. The job
// engine asks it through this interface; the factories window installs the
// dialog at start-up (tests install their own).
#pragma once

#include <string>
#include <vector>

struct TFileIteratePick {
  std::vector<std::string> Paths;  // the system's bytes, in list order
  bool OverwriteFiles = false;
  bool CreateDirectories = false;
};

class TFileIteratePicker {
 public:
  virtual ~TFileIteratePicker() = default;
  // Modal on the main thread. mode 0 is the file-list mode; the two boxes
  // show the "Overwrite Files" and "Create Directories" options. False on Cancel.
  virtual bool PickFiles(const std::string& caption, int mode, bool showOverwrite, bool showCreateDirectories,
                         TFileIteratePick& pick) = 0;
};

// Installs the picker (null: none, and every choice is cancelled); returns the previous one.
TFileIteratePicker* SetFileIteratePicker(TFileIteratePicker* picker);
TFileIteratePicker* FileIteratePicker();
