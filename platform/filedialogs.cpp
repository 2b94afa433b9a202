/*
 * Sends open and save requests down one path: RunDialog fills in a remembered folder, asks the
 * hook or the Qt dialog, and remembers the folder of the first chosen file. The memory is keyed by
 * the exact filter text, so two dialogs share a folder only when their filters are identical.
 * ShowDialog turns the spec into QFileDialog settings, with QtNameFilters converting the filter
 * list. The hook and the remembered folders are shared by the whole process.
 */
#include "platform/filedialogs.h"

#include <QFileDialog>
#include <map>

#include "platform/filenames.h"

namespace {
TFileDialogHook fileDialogHook;

// The folder last chosen for each kind of file (by the dialog's filter), for this session.
std::map<std::string, std::string>& LastFolders() {
  static std::map<std::string, std::string> folders;
  return folders;
}

std::string FolderOf(const std::string& fileName) {
  // "/a/b.txt" gives "/a" and "/b.txt" gives "/"; a bare "b.txt" gives an empty string, which the
  // callers take as no folder known.
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : fileName.substr(0, slash);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    // Empty parts are kept, so "a||b" gives three parts and an empty text gives one; QtNameFilters
    // needs this to keep its pairs in step.
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return parts;
}

QString QtPatterns(const std::string& patterns) {
  QStringList list;
  for (const std::string& pattern : Split(patterns, ';')) {
    if (pattern.empty()) continue;
    list << (pattern == "*.*" ? QString("*") : QString::fromLatin1(pattern.c_str()));
  }
  return list.join(' ');
}

bool ShowDialog(TFileDialogKind kind, const TFileDialogSpec& spec, std::vector<std::string>& files, QWidget* owner) {
  QFileDialog dialog(owner, QString::fromLatin1(spec.Title.c_str()));
  const bool save = kind == TFileDialogKind::save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.OverwritePrompt);
  } else {
    // MultiSelect is tested first and takes only existing files, whatever FileMustExist says.
    dialog.setFileMode(spec.MultiSelect     ? QFileDialog::ExistingFiles
                       : spec.FileMustExist ? QFileDialog::ExistingFile
                                            : QFileDialog::AnyFile);
  }
  const QStringList filters = QtNameFilters(spec.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex 2 selects filters[1]; a value outside the list falls back to the first filter.
    const int index = spec.FilterIndex - 1;
    dialog.selectNameFilter(filters[index >= 0 && index < filters.size() ? index : 0]);
  }
  if (!spec.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromLatin1(spec.DefaultExt.c_str()));
  if (!spec.InitialDir.empty()) dialog.setDirectory(FileNameToQt(spec.InitialDir));
  if (!spec.FileName.empty()) dialog.selectFile(FileNameToQt(spec.FileName));
  if (dialog.exec() != QDialog::Accepted) return false;
  for (const QString& name : dialog.selectedFiles()) files.push_back(FileNameFromQt(name));
  return !files.empty();
}

bool RunDialog(TFileDialogKind kind, const TFileDialogSpec& given, std::vector<std::string>& files, QWidget* owner) {
  files.clear();
  // Works on a copy, so the caller's spec keeps its empty InitialDir while the hook or dialog sees
  // the remembered one.
  TFileDialogSpec spec = given;
  if (spec.InitialDir.empty()) {
    const auto last = LastFolders().find(spec.Filter);
    if (last != LastFolders().end()) spec.InitialDir = last->second;
  }
  const bool chosen = fileDialogHook ? fileDialogHook(kind, spec, files) : ShowDialog(kind, spec, files, owner);
  if (chosen && !files.empty()) {
    const std::string folder = FolderOf(files.front());
    if (!folder.empty()) LastFolders()[spec.Filter] = folder;
  }
  return chosen;
}
}  // namespace

TFileDialogSpec InFolderOf(TFileDialogSpec spec, const std::string& fileName) {
  const std::string folder = FolderOf(fileName);
  if (!folder.empty()) spec.InitialDir = folder;
  return spec;
}

QStringList QtNameFilters(const std::string& filter) {
  QStringList result;
  if (filter.empty()) return result;
  const std::vector<std::string> parts = Split(filter, '|');
  // Steps over pairs; a last text without patterns is left out, so "A|*.a|B" gives one filter.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    QString text = QString::fromLatin1(parts[i].c_str()).trimmed();
    const QString patterns = QtPatterns(parts[i + 1]);
    // Qt takes the patterns from the last parentheses of the text.
    const int open = text.lastIndexOf('(');
    // Patterns already shown in the text are replaced by the real ones: "Text (*.a)" paired with
    // "*.a;*.b" becomes "Text (*.a *.b)".
    if (open >= 0 && text.endsWith(')')) text = text.left(open).trimmed();
    result << text + " (" + patterns + ")";
  }
  return result;
}

bool RunOpenDialog(const TFileDialogSpec& spec, std::vector<std::string>& files, QWidget* owner) {
  return RunDialog(TFileDialogKind::open, spec, files, owner);
}

bool RunSaveDialog(const TFileDialogSpec& spec, std::string& file, QWidget* owner) {
  std::vector<std::string> files;
  // A hook may answer true without naming a file; that counts as not chosen, and file keeps its
  // value.
  if (!RunDialog(TFileDialogKind::save, spec, files, owner) || files.empty()) return false;
  file = files.front();
  return true;
}

TFileDialogHook SetFileDialogHook(TFileDialogHook newHook) {
  TFileDialogHook old = std::move(fileDialogHook);
  fileDialogHook = std::move(newHook);
  return old;
}
