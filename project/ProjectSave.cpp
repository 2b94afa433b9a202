// Saving a project so that nothing of the old one is lost when the save
// fails or the program is killed. The copies and the project text are first
// written under names the old project does not use; one rename of a commit
// record (or, without copies, of the project text over the project file)
// decides that the new project stands; finishing gives the copies their
// saved names. The record names the project file relative to the folder it
// lies in, so a record found before the next read or save is finished
// wherever the project now is (moved, copied, reached another way); a
// record of another project stops the read or save and nothing is removed.
// Without a record, whatever an unfinished save left is removed, and the
// temporary files of writers killed while they wrote a copy go in both
// cases; a save that fails before its commit removes what it wrote. On a
// medium that cannot be changed nothing is touched: the read goes on from
// the committed state. The copies' folder must be a folder of its own: a
// symbolic link there (or anything else) is refused before anything is
// written or removed, and so is a folder that belongs to another project
// file with the same base name (its owner record says which).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "document/Pref.h"
#include "document/unitFile.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFolderOwner.h"
#include "project/ProjectFrame.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"

namespace {

std::string CopyNumberAndExtension(const std::string& name, const char* prefix) {
  return name.substr(std::string(prefix).size());
}

// A writer's temporary file of a copy: what a save killed while it wrote left.
bool IsLeftTemporary(const std::string& name) {
  std::string target;
  return IsTempFileBesideName(name, target) &&
         (IsCopyName(target, newCopyPrefix) || IsCopyName(target, savedCopyPrefix));
}

// Renames from over to; a from that is gone while to is there was renamed
// before (the finish is being done again).
bool RenameOnce(TProjectFileSystem& files, const std::string& from, const std::string& to, std::string& reason) {
  if (files.Rename(from, to)) return true;
  if (!files.Exists(from) && files.Exists(to)) return true;
  reason = "Cannot rename file \"" + from + "\" to file \"" + to + "\".";
  return false;
}

// Deletes the saved copies this save does not replace, renames the new
// copies over their saved names and the project text over the project file,
// then removes the record. Each step can be done again after a kill.
bool FinishCommit(TProjectFileSystem& files, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const std::set<std::string>& copies, std::string& reason) {
  std::vector<std::string> names;
  if (!files.List(folder, names)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  for (const std::string& name : names) {
    if (!IsCopyName(name, savedCopyPrefix)) continue;
    if (copies.count(newCopyPrefix + CopyNumberAndExtension(name, savedCopyPrefix)) != 0) continue;
    if (!files.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  for (const std::string& name : copies) {
    const std::string from = folder + "/" + name;
    const std::string to = folder + "/" + savedCopyPrefix + CopyNumberAndExtension(name, newCopyPrefix);
    if (!RenameOnce(files, from, to, reason)) return false;
  }
  if (!RenameOnce(files, tempFile, projectFile, reason)) return false;
  // Every rename is on the disk before the record goes: without the record
  // the next read would take a copy or the text that did not reach it for
  // an unfinished save's.
  files.SyncFolder(folder);
  files.SyncFolder(FolderOfPath(projectFile));
  if (!files.Remove(folder + "/" + commitRecordName)) {
    reason = "Cannot delete file \"" + folder + "/" + commitRecordName + "\".";
    return false;
  }
  files.SyncFolder(folder);
  return true;
}

// Whether the record's lines name this project's file and its text file. A
// record whose project is nowhere (neither its file nor its text) lies in
// this project's own folder: the project was renamed or moved with its
// folder after the commit, and the save is this project's.
bool RecordIsOfProject(TProjectFileSystem& files, const std::string& folder, const std::string& projectLine,
                       const std::string& tempLine, const std::string& projectFile, const std::string& tempFile) {
  const std::string project = RecordedPath(folder, projectLine);
  const std::string temp = RecordedPath(folder, tempLine);
  if (files.SameFile(project, projectFile) && files.SameFile(temp, tempFile)) return true;
  if (files.Exists(project) || files.Exists(temp)) return false;
  // An older record names the files where they were, by their whole paths:
  // they are looked for beside the record's folder too, as today.
  if (project == projectLine)
    return RecordIsOfProject(files, folder, RecordLineOf(projectLine), RecordLineOf(tempLine), projectFile, tempFile);
  return true;
}

// That the folder holds another project's save that did not finish, and how
// to finish it: open that project, or, when only the text of its save is
// left, rename this project's file (and the folder) back to its names first.
std::string UnfinishedSaveText(TProjectFileSystem& files, const std::string& folder, const std::string& recorded,
                               const std::string& projectFile) {
  const std::string other = std::filesystem::path(recorded).lexically_normal().string();
  const std::string text = "The folder \"" + folder + "\" holds a save of the project \"" + other + "\" that did not finish";
  if (files.Exists(other)) return text + ": open that project to finish it.";
  std::string otherFolder;
  std::string error;
  ProjectTempFolder(other, otherFolder, error);
  std::string rename = "\"" + projectFile + "\" back to \"" + other + "\"";
  if (otherFolder != folder) rename += " and \"" + folder + "\" back to \"" + otherFolder + "\"";
  return text + ". To finish it, rename " + rename + ", then open \"" + other + "\".";
}

// Saved copies that no project refers to once the project file names none.
bool DeleteSavedCopies(TProjectFileSystem& files, const std::string& folder, std::string& reason) {
  std::vector<std::string> names;
  if (!files.List(folder, names)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  for (const std::string& name : names) {
    if (IsCopyName(name, savedCopyPrefix) && !files.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  return true;
}

}  // namespace

bool TProjectManager::SaveIfOpen(const char* command) {
  if (!IsProjectOpen()) return true;
  if (SaveProject) return SaveProject();
  return Save(false, command);
}

bool TProjectManager::AutoSaveBeforeRun() {
  if (!IsProjectOpen() || prefProject == nullptr || prefProject->AutoSaveProjectWhenRunFactories == 0) return true;
  return SaveIfOpen();
}

bool TProjectManager::Save(bool exportMode, const char* command) {
  if (ProjectWriteFile.empty()) {
    TGuiAlg().AssertionFailed("ProjectWriteFile != \"\"", __FILE__, __LINE__);
    return true;
  }
  // The project cannot keep its documents in a folder that is another
  // project file's: another name, or nothing is saved.
  std::string otherProjects;
  while (!exportMode && frame != nullptr && !reading && IsOtherProjectsFolder(ProjectWriteFile, otherProjects)) {
    const std::string chosen = frame->AskOtherProjectFile(otherProjects + " Save this project under another name?");
    if (chosen.empty()) return false;
    ProjectWriteFile = chosen;
  }
  return SaveTo(ProjectWriteFile, exportMode, command);
}

bool TProjectManager::IsOtherProjectsFolder(const std::string& fileName, std::string& text) {
  TProjectFileSystem& disk = Files();
  const std::string file = disk.LinkTarget(fileName);
  std::string folder;
  std::string reason;
  TFolderOwner owner;
  // Whatever else keeps the save from the folder, the save itself tells.
  if (!ProjectTempFolder(file, folder, reason) || !disk.IsFolderOrAbsent(folder) ||
      !FindFolderOwner(disk, file, folder, owner, reason) || owner.otherProject.empty())
    return false;
  text = OtherProjectsFolderText(folder, owner.otherProject, file);
  return true;
}

bool TProjectManager::Recover(const std::string& fileName, TCommittedProject& committed, std::string& reason) {
  TProjectFileSystem& disk = Files();
  const std::string tempFile = ProjectTempFile(fileName);
  const std::string projectFolder = FolderOfPath(fileName);
  committed = TCommittedProject{};
  committed.textFile = fileName;
  std::string folder;
  std::string splitError;
  const bool hasFolder = ProjectTempFolder(fileName, folder, splitError);
  // The copies are the project's own only in a folder of its own: through a
  // link the save would remove what another project keeps.
  if (hasFolder && !disk.IsFolderOrAbsent(folder)) {
    committed.textFile.clear();
    reason = "The folder of the project's documents \"" + folder +
             "\" is a symbolic link or not a folder: the project keeps its documents only in a folder of its own "
             "beside the project file.";
    return false;
  }
  // Nothing is removed unless the folder could be looked at whole: a
  // committed save must never be taken for an unfinished one.
  std::vector<std::string> names;
  if (hasFolder && !disk.List(folder, names)) {
    committed.textFile.clear();
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  const auto listed = [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // A record of this project (wherever it stands now, however its path is
  // spelled) means that the save committed: it is finished. The record of
  // another project is left as it is, and so is everything else here.
  bool finish = false;
  std::set<std::string> copies;
  if (listed(commitRecordName)) {
    const std::string record = folder + "/" + commitRecordName;
    std::string text;
    std::string why;
    if (!disk.ReadText(record, text, why)) {
      committed.textFile.clear();
      reason = "Cannot read the file \"" + record + "\": " + why;
      return false;
    }
    std::istringstream lines(text);
    std::string project;
    std::string temp;
    std::getline(lines, project);
    std::getline(lines, temp);
    finish = RecordIsOfProject(disk, folder, project, temp, fileName, tempFile);
    if (!finish) {
      committed.textFile.clear();
      reason = UnfinishedSaveText(disk, folder, RecordedPath(folder, project), fileName);
      return false;
    }
    for (std::string name; std::getline(lines, name);)
      if (IsCopyName(name, newCopyPrefix)) copies.insert(name);
  }
  // A folder that keeps another project file's documents is left as it is;
  // a read of this project goes on (it changes nothing), a save does not.
  if (hasFolder) {
    TFolderOwner owner;
    if (!FindFolderOwner(disk, fileName, folder, owner, reason)) {
      committed.textFile.clear();
      return false;
    }
    committed.ownerRecorded = owner.recorded;
    if (!owner.otherProject.empty()) {
      reason = OtherProjectsFolderText(folder, owner.otherProject, fileName) + " Choose another name for the project.";
      return false;
    }
  }
  // What the committed state is while nothing or only part of the finish is done.
  const auto describe = [&] {
    committed.textFile = finish && disk.Exists(tempFile) ? tempFile : fileName;
    committed.newCopyNumbers.clear();
    for (const std::string& name : copies)
      if (disk.Exists(folder + "/" + name)) committed.newCopyNumbers.insert(CopyNumber(name, newCopyPrefix));
  };
  // The writers' temporary files always go; without a committed save, so
  // does everything else an unfinished one wrote.
  std::vector<std::string> leftovers;
  for (const std::string& name : names) {
    const bool unfinished = IsCopyName(name, newCopyPrefix) || name == std::string(commitRecordName) + ".new";
    if (IsLeftTemporary(name) || (!finish && unfinished)) leftovers.push_back(name);
  }
  const bool hasTemp = disk.Exists(tempFile);
  if (!finish && leftovers.empty() && !hasTemp) return true;
  describe();
  // A read-only medium or folder: everything stays as it is, and a read goes
  // on from the committed state.
  if ((finish || !leftovers.empty()) && !disk.CanChange(folder)) {
    committed.unchangeable = folder;
    return true;
  }
  if (hasTemp && !disk.CanChange(projectFolder)) {
    committed.unchangeable = projectFolder;
    return true;
  }
  for (const std::string& name : leftovers) {
    if (!disk.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  if (finish) {
    if (!FinishCommit(disk, folder, fileName, tempFile, copies, reason)) {
      describe();
      return false;
    }
  } else if (hasTemp && !disk.Remove(tempFile)) {
    reason = "Cannot delete file \"" + tempFile + "\".";
    return false;
  }
  committed.textFile = fileName;
  committed.newCopyNumbers.clear();
  return true;
}

bool TProjectManager::SaveTo(const std::string& fileName, bool exportMode, const char* command) {
  if (fileName.empty()) return true;
  // Through a link the file it leads to is saved, beside its own copies.
  const std::string file = Files().LinkTarget(fileName);
  if (!BuildAndWrite(file, ProjectTempFile(file), exportMode)) {
    const std::string word = command != nullptr ? command : exportMode ? "export" : "save";
    ShowSinkMessage("Cannot " + word + " Project: " + lastReason, "Project Error", TMessageIcon::error);
    return false;
  }
  return true;
}

bool TProjectManager::BuildAndWrite(const std::string& fileName, const std::string& tempFile, bool exportMode) {
  lastReason.clear();
  // Half the documents are open: a save now would drop the others.
  if (reading) {
    lastReason = "The project is being read; it can be saved when the read has ended.";
    return false;
  }
  TProjectFileSystem& disk = Files();
  // 4. Recover: a committed save is finished, leftovers of another go.
  TCommittedProject committed;
  if (!Recover(fileName, committed, lastReason)) return false;
  if (!committed.unchangeable.empty()) {
    lastReason = "Cannot change the folder \"" + committed.unchangeable + "\".";
    return false;
  }

  // 1. Prepare: the copies under their new names, the project text beside the file.
  std::string folder;
  std::string folderError;
  const bool hasFolder = ProjectTempFolder(fileName, folder, folderError);
  std::vector<TFileUnit*> documents = frame != nullptr ? frame->ProjectDocuments() : std::vector<TFileUnit*>();
  std::vector<std::int32_t> oldIndices;
  for (TFileUnit* document : documents) oldIndices.push_back(document->TempIndex);
  const std::string recordNew = folder + "/" + commitRecordName + ".new";
  // A save that fails before its commit takes back what it wrote (the new
  // copies, a wave's shadow among them, the project text and the record's
  // draft) and the numbers it gave; what recovery left here is the old
  // project's alone, so every new copy is this save's.
  bool claimed = false;  // this save wrote the folder's owner record
  const auto abandon = [&] {
    for (std::size_t i = 0; i < documents.size(); ++i) documents[i]->TempIndex = oldIndices[i];
    std::vector<std::string> names;
    if (hasFolder && disk.List(folder, names))
      for (const std::string& name : names)
        if (IsCopyName(name, newCopyPrefix) || folder + "/" + name == recordNew) disk.Remove(folder + "/" + name);
    if (claimed) disk.Remove(folder + "/" + ownerRecordName);
    disk.Remove(tempFile);
    return false;
  };
  std::int32_t n = 0;
  for (TFileUnit* document : documents) {
    if (!frame->NeedsCopy(document, exportMode)) {
      document->TempIndex = -1;
      continue;
    }
    const char* extension = CopyExtension(document->DocumentKind);
    if (extension == nullptr) {
      document->TempIndex = -1;
      continue;
    }
    if (document->DocumentKind == DocumentKindTable && frame->JobRunning()) {
      // A run changes table rows without a lock: a copy could be torn.
      lastReason = "A factory is running; save the project when it has ended.";
      return abandon();
    }
    if (!hasFolder || !disk.MakeFolder(folder)) {
      lastReason = hasFolder ? "Cannot create the folder \"" + folder + "\"." : folderError;
      return abandon();
    }
    // The folder is this project file's from its first copy on. A record cut
    // short by a kill names no file that is there: the folder stays free.
    if (!committed.ownerRecorded) {
      std::string writeReason;
      if (!disk.WriteText(folder + "/" + ownerRecordName, RecordLineOf(fileName) + "\n", writeReason)) {
        lastReason = "Cannot write file \"" + folder + "/" + ownerRecordName + "\": " + writeReason;
        return abandon();
      }
      committed.ownerRecorded = true;
      claimed = true;
    }
    document->TempIndex = n;
    const std::string path = folder + "/" + newCopyPrefix + std::to_string(n) + "." + extension;
    if (!frame->WriteCopy(document, path, exportMode)) {
      // The writer has shown why in its own box.
      lastReason = "The " + DocumentKindWord(document->DocumentKind) + " \"" + document->Name +
                   "\" could not be written to \"" + path + "\".";
      return abandon();
    }
    ++n;
  }
  std::set<std::string> copies;
  if (n > 0) {
    std::vector<std::string> names;
    if (!disk.List(folder, names)) {
      lastReason = "Cannot read the folder \"" + folder + "\".";
      return abandon();
    }
    for (const std::string& name : names) {
      if (!IsCopyName(name, newCopyPrefix)) continue;
      copies.insert(name);
      if (!disk.SyncFile(folder + "/" + name)) {
        lastReason = "Cannot write file \"" + folder + "/" + name + "\" to the disk.";
        return abandon();
      }
    }
    disk.SyncFolder(folder);
  }
  {
    std::unique_ptr<TXMLComplexElement> tree(BuildProjectXml(exportMode));
    const std::string text = XMLFileText(tree.get(), xmlSuffixProject);
    std::string writeReason;
    // A project file that its reader would refuse is not written.
    if (text.size() > projectFileMaxBytes) writeReason = TooLargeToWriteText(text.size(), projectFileMaxBytes);
    if (!writeReason.empty() || !disk.WriteText(tempFile, text, writeReason)) {
      ShowSinkMessage("Cannot save Project File: " + writeReason, "FileError", TMessageIcon::information);
      lastReason = "The project file \"" + tempFile + "\" could not be written: " + writeReason;
      return abandon();
    }
  }
  const std::string projectFolder = FolderOfPath(fileName);
  disk.SyncFolder(projectFolder);

  // 2. Commit, 3. finish.
  if (n == 0) {
    if (!disk.Rename(tempFile, fileName)) {
      lastReason = "Cannot rename file \"" + tempFile + "\" to file \"" + fileName + "\".";
      return abandon();
    }
    disk.SyncFolder(projectFolder);
    return !hasFolder || DeleteSavedCopies(disk, folder, lastReason);
  }
  // The files beside the copies' folder, by their names: the record holds
  // wherever the project is moved or copied to.
  std::string record = RecordLineOf(fileName) + "\n" + RecordLineOf(tempFile) + "\n";
  for (const std::string& name : copies) record += name + "\n";
  std::string writeReason;
  if (!disk.WriteText(recordNew, record, writeReason)) {
    lastReason = "Cannot write file \"" + recordNew + "\": " + writeReason;
    return abandon();
  }
  if (!disk.Rename(recordNew, folder + "/" + commitRecordName)) {
    lastReason = "Cannot rename file \"" + recordNew + "\" to file \"" + folder + "/" + commitRecordName + "\".";
    return abandon();
  }
  disk.SyncFolder(folder);
  return FinishCommit(disk, folder, fileName, tempFile, copies, lastReason);
}
