// The open and save dialogs for files. A dialog is described by title, a
// filter list in the program's form ("Text|*.a;*.b|Text|*.c", pairs of a
// text and its patterns), a default extension and the options; names come
// back as the bytes the system gives (platform/filenames.h). Tests choose
// files through a hook instead of the dialog.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

struct TFileDialogSpec {
  std::string Title;
  std::string Filter;
  // The filter shown first, counted from 1.
  int FilterIndex = 1;
  // Added to a typed name that has no extension; without the point.
  std::string DefaultExt;
  std::string InitialDir;
  // The name proposed in the dialog.
  std::string FileName;
  // Open: only existing files can be chosen.
  bool FileMustExist = false;
  // Open: several files can be chosen.
  bool MultiSelect = false;
  // Save: asks before replacing an existing file.
  bool OverwritePrompt = true;
};

// A dialog of this title, default extension and filter, with the other
// fields as they start.
inline TFileDialogSpec FileDialogSpec(const char* title, const char* defaultExt, const char* filter) {
  TFileDialogSpec spec;
  spec.Title = title;
  spec.DefaultExt = defaultExt;
  spec.Filter = filter;
  return spec;
}

enum class TFileDialogKind { open, save };

// True when the user chose; files then holds the chosen names.
bool RunOpenDialog(const TFileDialogSpec& spec, std::vector<std::string>& files, QWidget* owner = nullptr);
// True when the user chose; file then holds the chosen name.
bool RunSaveDialog(const TFileDialogSpec& spec, std::string& file, QWidget* owner = nullptr);

// The spec with InitialDir set to the folder of fileName (a document's own
// file, so that Save As starts beside it); unchanged when fileName has no folder.
TFileDialogSpec InFolderOf(TFileDialogSpec spec, const std::string& fileName);

// A dialog without InitialDir starts in the folder last chosen in a dialog of
// the same filter (the same kind of file) during this session.
// When set, the hook stands in for every file dialog: it sees the request
// and answers as the user would (true with the chosen names). Returns the
// previous hook.
using TFileDialogHook =
    std::function<bool(TFileDialogKind kind, const TFileDialogSpec& spec, std::vector<std::string>& files)>;
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);

// The Qt name filters of a filter list: "Color Palette 1D (*.cp1)" stays as
// it is, patterns separated by ";" are separated by blanks, and "*.*" (every
// file) becomes "*", since a name without a point has no extension here.
QStringList QtNameFilters(const std::string& filter);
