// How the cassette decoder's file operations ask the user where to write: the
// main window's two save dialogs, one for typed and byte files, one for
// cassette images. The window side installs a chooser at start-up; tests
// install a fake. Without one every dialog answers Cancel.
#pragma once

#include <string>

enum class TMsxSaveDialog {
  files,     // ".bas", ".asc", ".bin", ".byt"
  cassette,  // ".cas"
};

// The filters of the two dialogs (items from 1, as the filter index counts them).
inline constexpr char MsxFilesFilter[] =
    "Basic Files (*.bas)|*.bas|Ascii Files (*.asc)|*.asc|Binaire Files (*.bin)|*.bin|Bytes Files (*.byt)|*.byt|All "
    "files (*.*)|*.*";
inline constexpr char MsxCasFilter[] = "Msx Cassette Files (*.cas)|*.cas|All files (*.*)|*.*";

class TMsxFileChooser {
 public:
  virtual ~TMsxFileChooser() = default;
  // Shows the dialog with fileName proposed and the filter of that index
  // selected. OK: true, and fileName is the file chosen. Cancel: false.
  virtual bool ChooseFile(TMsxSaveDialog dialog, std::string& fileName, int filterIndex) = 0;
};

// Installs the chooser (null: the stand-in); returns the previous one.
TMsxFileChooser* SetMsxFileChooser(TMsxFileChooser* chooser);
// The installed chooser, or the stand-in that always cancels.
TMsxFileChooser& MsxFileChooser();
