#include "project/ProjectFolderOwner.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmltoken.h"
#include "project/ProjectCopies.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"

namespace {

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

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
  TNamedCopies named;
  if (!CopiesNamedInText(text, named)) return false;
  for (const auto& copy : named) numbers.insert(copy.first);
  return true;
}

bool Meet(const std::set<std::int32_t>& a, const std::set<std::int32_t>& b) {
  return std::any_of(a.begin(), a.end(), [&b](std::int32_t n) { return b.count(n) != 0; });
}

// A folder without an owner record that can be read: it belongs to the
// project file that names its copies. When two name some, the folder holds
// what the last save left: exactly the copies its file names.
bool FindUnrecordedOwner(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                         const std::vector<TFolderEntry>& entries, TFolderOwner& owner, std::string& reason) {
  std::set<std::int32_t> present;
  std::set<std::int32_t> saved;
  for (const TFolderEntry& entry : entries) {
    if (!entry.IsFile()) continue;
    const std::string& name = entry.name;
    const std::int32_t savedNumber = CopyNumber(name, savedCopyPrefix);
    const std::int32_t newNumber = CopyNumber(name, newCopyPrefix);
    if (savedNumber >= 0) saved.insert(savedNumber);
    if (savedNumber >= 0) present.insert(savedNumber);
    if (newNumber >= 0) present.insert(newNumber);
  }
  if (present.empty()) return true;
  const std::string projectFolder = FolderOfPath(projectFile);
  std::vector<TFolderEntry> beside;
  if (!disk.List(projectFolder, beside)) {
    reason = "Cannot read the folder \"" + projectFolder + "\".";
    return false;
  }
  std::vector<std::string> files;
  for (const TFolderEntry& entry : beside) files.push_back(entry.name);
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
  // A project file naming exactly the saved copies owns the folder, also
  // where another names them too (a byte copy of it): the first to save
  // writes the record.
  std::set<std::int32_t> own;
  if (KeepsCopiesIn(disk, projectFile, folder) && NamedCopies(disk, projectFile, own) && own == saved &&
      Meet(own, present))
    return true;
  owner.otherProject = Normal(exact.empty() ? claimants.front() : exact.front());
  return true;
}

}  // namespace

bool KeepsCopiesIn(TProjectFileSystem& disk, const std::string& project, const std::string& folder) {
  // Reached through a link, a project keeps them beside the file the link leads to.
  if (!disk.Exists(project) && !disk.Exists(ProjectTempFile(project))) return false;
  std::string itsFolder;
  std::string error;
  return ProjectTempFolder(disk.LinkTarget(project), itsFolder, error) && disk.SameFile(itsFolder, folder);
}

bool FindFolderOwner(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                     TFolderOwner& owner, std::string& reason) {
  owner = TFolderOwner{};
  std::vector<TFolderEntry> entries;
  if (!disk.List(folder, entries)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  // A record that cannot be read (damaged, a link, a folder) frees nothing:
  // the rule of the copy numbers decides as without one. So it does for a
  // record of the older form that names no file that is there: it may have
  // been cut short.
  const auto record = std::find_if(entries.begin(), entries.end(),
                                   [](const TFolderEntry& entry) { return entry.name == ownerRecordName; });
  std::string text;
  std::string why;
  std::string recorded;
  bool older = false;
  if (record == entries.end() || !record->IsFile() ||
      !disk.ReadText(folder + "/" + ownerRecordName, commitRecordMaxBytes, text, why) ||
      !ReadOwnerRecord(text, folder, recorded, older))
    return FindUnrecordedOwner(disk, projectFile, folder, entries, owner, reason);
  owner.recordedFile = recorded;
  if (older && !disk.Exists(recorded) && !disk.SameFile(recorded, projectFile))
    return FindUnrecordedOwner(disk, projectFile, folder, entries, owner, reason);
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
