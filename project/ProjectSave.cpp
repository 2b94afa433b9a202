// Saving a project so that nothing of the old one is lost when the save
// fails or the program is killed. The copies and the project text are first
// written under names the old project does not use; one rename of a commit
// record (or, without copies, of the project text over the project file)
// decides that the new project stands; finishing gives the copies their
// saved names. The record names the project file relative to the folder it
// lies in and tells the project text by its fingerprint and every copy by
// its size, so a record found before the next read or save is finished
// wherever the project now is (moved, copied, reached another way) and
// only where what it needs is there (ProjectRecover.cpp). A save that fails
// before its commit removes what it wrote. The copies' folder must be a
// folder of its own: a symbolic link there (or anything else) is refused
// before anything is written or removed, and so is a folder that belongs to
// another project file with the same base name (its owner record says
// which). Records and the project text are made anew, never written
// through a link or into a pipe. The save holds the lock of the copies'
// folder throughout (ProjectLock.h): a project open in another program is
// neither saved nor recovered.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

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
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"

namespace {

// Saved copies that no project refers to once the project file names none.
bool DeleteSavedCopies(TProjectFileSystem& files, const std::string& folder, std::string& reason) {
  std::vector<TFolderEntry> entries;
  if (!files.List(folder, entries)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  for (const TFolderEntry& entry : entries) {
    if (IsCopyName(entry.name, savedCopyPrefix) && !files.Remove(folder + "/" + entry.name)) {
      reason = "Cannot delete file \"" + folder + "/" + entry.name + "\".";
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
  // project file's: another name, or nothing is saved. It bears the name
  // chosen only once it is saved under it.
  std::string file = ProjectWriteFile;
  std::string otherProjects;
  while (!exportMode && frame != nullptr && !reading && IsOtherProjectsFolder(file, otherProjects)) {
    const std::string chosen = frame->AskOtherProjectFile(otherProjects + " Save this project under another name?");
    if (chosen.empty()) return false;
    file = chosen;
  }
  std::shared_ptr<TProjectLock> taken;
  if (!SaveTo(file, exportMode, command, taken)) return false;
  if (file != ProjectWriteFile) {
    SetWriteFile(file);
    KeepLockOfWriteFile(taken);
    frame->ShowProjectFile(file);
  }
  return true;
}

bool TProjectManager::IsOtherProjectsFolder(const std::string& fileName, std::string& text) {
  TProjectFileSystem& disk = Files();
  const std::string file = disk.LinkTarget(fileName);
  std::string folder;
  std::string reason;
  TFolderOwner owner;
  // Whatever else keeps the save from the folder (another program that has
  // the project open among it), the save itself tells.
  if (!ProjectTempFolder(file, folder, reason) || !disk.IsFolderOrAbsent(folder) ||
      TProjectLock::HeldElsewhere(file) || !FindFolderOwner(disk, file, folder, owner, reason) ||
      owner.otherProject.empty())
    return false;
  text = OtherProjectsFolderText(folder, owner.otherProject, file);
  return true;
}

bool TProjectManager::SaveTo(const std::string& fileName, bool exportMode, const char* command) {
  std::shared_ptr<TProjectLock> taken;
  return SaveTo(fileName, exportMode, command, taken);
}

bool TProjectManager::SaveTo(const std::string& fileName, bool exportMode, const char* command,
                             std::shared_ptr<TProjectLock>& taken) {
  if (fileName.empty()) return true;
  // Through a link the file it leads to is saved, beside its own copies.
  const std::string file = Files().LinkTarget(fileName);
  // One program at a time saves into a project's folder: this one holds its
  // lock throughout, and keeps it while the project saved is the one open.
  taken = TProjectLock::Take(file);
  if (!BuildAndWrite(file, ProjectTempFile(file), exportMode, *taken)) {
    const std::string word = command != nullptr ? command : exportMode ? "export" : "save";
    ShowSinkMessage("Cannot " + word + " Project: " + lastReason, "Project Error", TMessageIcon::error);
    return false;
  }
  KeepLockOfWriteFile(taken);
  return true;
}

bool TProjectManager::BuildAndWrite(const std::string& fileName, const std::string& tempFile, bool exportMode,
                                    const TProjectLock& lock) {
  lastReason.clear();
  // Half the documents are open: a save now would drop the others.
  if (reading) {
    lastReason = "The project is being read; it can be saved when the read has ended.";
    return false;
  }
  // Another program has the project open: what it keeps there is its own.
  if (lock.State() == TProjectLock::TState::elsewhere) {
    lastReason = lock.Why();
    return false;
  }
  TProjectFileSystem& disk = Files();
  // 4. Recover: a committed save is finished, leftovers of another go.
  TCommittedProject committed;
  if (!Recover(fileName, lock, committed, lastReason)) return false;
  if (!committed.unchangeable.empty()) {
    lastReason = "Cannot change the folder \"" + committed.unchangeable + "\".";
    return false;
  }
  // Nothing is written into the folder or beside it without its lock.
  if (!lock.IsHeldFor(fileName)) {
    lastReason = !lock.Why().empty() ? lock.Why() : "Cannot lock the folder of the project's documents.";
    return false;
  }

  // 1. Prepare: the copies under their new names, the project text beside the file.
  std::string folder;
  std::string folderError;
  const bool hasFolder = ProjectTempFolder(fileName, folder, folderError);
  std::vector<TFileUnit*> documents = frame != nullptr ? frame->ProjectDocuments() : std::vector<TFileUnit*>();
  std::vector<std::int32_t> oldIndices;
  for (TFileUnit* document : documents) oldIndices.push_back(document->TempIndex);
  const std::string record = folder + "/" + commitRecordName;
  const std::string owner = folder + "/" + ownerRecordName;
  // A save that fails before its commit takes back what it wrote (the new
  // copies, a wave's shadow among them, the project text and the record's
  // draft) and the numbers it gave; what recovery left here is the old
  // project's alone, so every new copy is this save's.
  bool claimed = false;  // this save wrote the folder's owner record
  const auto abandon = [&] {
    for (std::size_t i = 0; i < documents.size(); ++i) documents[i]->TempIndex = oldIndices[i];
    std::vector<TFolderEntry> entries;
    if (hasFolder && disk.List(folder, entries))
      for (const TFolderEntry& entry : entries)
        if (IsCopyName(entry.name, newCopyPrefix) || entry.name == FilePart(record) + ".new")
          disk.Remove(folder + "/" + entry.name);
    if (claimed) disk.Remove(owner);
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
    // The folder is this project file's from its first copy on; the record
    // is written whole or not at all. Anything but a file under its name
    // (a link, a pipe, a folder) is no record this save may replace.
    if (!committed.ownerRecorded) {
      const TFolderEntry there = disk.Look(owner);
      if (there.IsThere() && !there.IsFile()) {
        lastReason = "The file \"" + owner + "\" cannot be used: " + there.NotAFile() +
                     " Nothing was changed. Move it elsewhere, then try again.";
        return abandon();
      }
      if (!WriteRecordFile(disk, owner, OwnerRecordText(fileName), lastReason)) return abandon();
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
  TCommitRecord commit;
  commit.projectLine = RecordLineOf(fileName);
  commit.tempLine = RecordLineOf(tempFile);
  if (n > 0) {
    std::vector<TFolderEntry> entries;
    if (!disk.List(folder, entries)) {
      lastReason = "Cannot read the folder \"" + folder + "\".";
      return abandon();
    }
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.name < b.name; });
    for (const TFolderEntry& entry : entries) {
      if (!IsCopyName(entry.name, newCopyPrefix)) continue;
      if (!entry.IsFile() || !disk.SyncFile(folder + "/" + entry.name)) {
        lastReason = "Cannot write file \"" + folder + "/" + entry.name + "\" to the disk.";
        return abandon();
      }
      commit.copies.push_back({entry.name, entry.size});
    }
    disk.SyncFolder(folder);
  }
  {
    std::unique_ptr<TXMLComplexElement> tree(BuildProjectXml(exportMode));
    const std::string text = XMLFileText(tree.get(), xmlSuffixProject);
    commit.textSize = text.size();
    commit.textFingerprint = TextFingerprint(text);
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
  if (!WriteRecordFile(disk, record, commit.Text(), lastReason)) return abandon();
  std::vector<std::string> pending;
  for (const TRecordedCopy& copy : commit.copies) pending.push_back(copy.name);
  return FinishCommit(disk, folder, fileName, tempFile, commit, pending, false, lastReason);
}
