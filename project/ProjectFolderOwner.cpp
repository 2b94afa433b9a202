#include "project/ProjectFolderOwner.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmltoken.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"

namespace {

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

// Whether project (or the text of its save under way) is there and keeps its
// copies in folder: reached through a link, a project keeps them beside the
// file the link leads to.
bool KeepsCopiesIn(TProjectFileSystem& disk, const std::string& project, const std::string& folder) {
  if (!disk.Exists(project) && !disk.Exists(ProjectTempFile(project))) return false;
  std::string itsFolder;
  std::string error;
  return ProjectTempFolder(disk.LinkTarget(project), itsFolder, error) && disk.SameFile(itsFolder, folder);
}

// The copy numbers (TempFile) a project file names; false when the file is
// no project file that can be read.
bool NamedCopies(TProjectFileSystem& disk, const std::string& file, std::set<std::int32_t>& numbers) {
  // A look at the start first: a wave beside the project may be huge.
  std::string head;
  if (!disk.ReadStart(file, 4096, head)) return false;
  TXMLInput start(head);
  start.SkipLine(98);
  start.SkipLine(98);
  std::int32_t line = 3;
  std::int32_t column = 0;
  const TXMLToken root(start, line, column);
  if (root.GetTokenKind() != xmlTokenBegin || root.GetName() != "Project") return false;
  std::string text;
  // A file larger than the project reader takes is no project either.
  if (!disk.ReadStart(file, projectFileMaxBytes + 1, text) || text.size() > projectFileMaxBytes) return false;
  TXMLInput input(std::move(text));
  std::string version;
  const TXMLToken tokens(input, version);
  if (tokens.GetTokenKind() == xmlTokenError) return false;
  for (const TXMLToken* t = tokens.next; t != nullptr && t->next != nullptr; t = t->next) {
    if (t->GetTokenKind() != xmlTokenBegin || t->GetName() != "TempFile" || t->next->GetTokenKind() != xmlTokenAttr)
      continue;
    const std::string number = t->next->GetText();
    if (!number.empty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      numbers.insert(static_cast<std::int32_t>(std::stol(number)));
  }
  return true;
}

bool Meet(const std::set<std::int32_t>& a, const std::set<std::int32_t>& b) {
  return std::any_of(a.begin(), a.end(), [&b](std::int32_t n) { return b.count(n) != 0; });
}

// A folder without an owner record: it belongs to the project file that names
// its copies. When two name some, the folder holds what the last save left:
// exactly the copies its file names.
bool FindUnrecordedOwner(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                         const std::vector<std::string>& names, TFolderOwner& owner, std::string& reason) {
  std::set<std::int32_t> present;
  std::set<std::int32_t> saved;
  for (const std::string& name : names) {
    const std::int32_t savedNumber = CopyNumber(name, savedCopyPrefix);
    const std::int32_t newNumber = CopyNumber(name, newCopyPrefix);
    if (savedNumber >= 0) saved.insert(savedNumber);
    if (savedNumber >= 0) present.insert(savedNumber);
    if (newNumber >= 0) present.insert(newNumber);
  }
  if (present.empty()) return true;
  const std::string projectFolder = FolderOfPath(projectFile);
  std::vector<std::string> files;
  if (!disk.List(projectFolder, files)) {
    reason = "Cannot read the folder \"" + projectFolder + "\".";
    return false;
  }
  std::sort(files.begin(), files.end());
  std::string copiesFolder;
  std::string error;
  std::vector<std::string> claimants;
  std::vector<std::string> exact;
  for (const std::string& name : files) {
    const std::string path = projectFolder + "/" + name;
    // Only a file whose name gives this folder's name can keep its copies here.
    if (!ProjectTempFolder(path, copiesFolder, error) || FilePart(copiesFolder) != FilePart(folder)) continue;
    if (disk.SameFile(path, projectFile) || !KeepsCopiesIn(disk, path, folder)) continue;
    std::set<std::int32_t> numbers;
    if (!NamedCopies(disk, path, numbers) || !Meet(numbers, present)) continue;
    claimants.push_back(path);
    if (numbers == saved) exact.push_back(path);
  }
  if (claimants.empty()) return true;
  std::set<std::int32_t> own;
  const bool namesOwn = NamedCopies(disk, projectFile, own) && Meet(own, present);
  if (namesOwn && own == saved && exact.empty()) return true;
  owner.otherProject = Normal(exact.empty() ? claimants.front() : exact.front());
  return true;
}

}  // namespace

bool FindFolderOwner(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                     TFolderOwner& owner, std::string& reason) {
  owner = TFolderOwner{};
  std::vector<std::string> names;
  if (!disk.List(folder, names)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  if (std::find(names.begin(), names.end(), ownerRecordName) == names.end())
    return FindUnrecordedOwner(disk, projectFile, folder, names, owner, reason);
  const std::string record = folder + "/" + ownerRecordName;
  std::string text;
  std::string why;
  if (!disk.ReadText(record, text, why)) {
    reason = "Cannot read the file \"" + record + "\": " + why;
    return false;
  }
  const std::string recorded = RecordedPath(folder, text.substr(0, text.find('\n')));
  if (disk.SameFile(recorded, projectFile)) {
    owner.recorded = true;
    return true;
  }
  // A project file that is gone (renamed with its folder, or removed), or that
  // keeps its copies elsewhere now, leaves the folder to this one.
  if (KeepsCopiesIn(disk, recorded, folder)) owner.otherProject = Normal(recorded);
  return true;
}

std::string OtherProjectsFolderText(const std::string& folder, const std::string& otherProject,
                                    const std::string& projectFile) {
  return "The folder \"" + folder + "\" keeps the documents of the project \"" + otherProject +
         "\": the project \"" + projectFile + "\" cannot keep its documents there.";
}
