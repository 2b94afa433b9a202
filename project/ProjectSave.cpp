// Saving a project so that nothing of the old one is lost when the save
// fails or the program is killed. The copies and the project text are first
// written under names the old project does not use; one rename of the
// commit record's draft into the record (or, without copies, of the project
// text over the project file) decides that the new project stands;
// finishing gives the copies their saved names, and last the record takes
// the name of the record of the version in place, which stays until the
// next save finishes. The record names exactly
// the copies this save's writers wrote, each with its size and checksum, and
// the project text by its size and checksum; once it stands a second copy
// is written, so that one damaged record still tells the save. A version in
// place without its record (an earlier version of the program saved it), or
// whose record no longer tells its bytes (other hands changed a file, its
// size kept or not), is recorded before anything else is written; a file is
// read for that only where its identity changed since the save that left
// it marked them (MarkVersionSaved: each file's identity is taken of the
// descriptor its bytes went through as its checksum is taken, and a file
// changed since by anything but the save's own renames is not marked, its
// time put back or not). Before the
// commit no record stands, and what the save left is known for a save that
// did not commit (its draft is never read). The record names the project
// file relative to the folder it lies in, so a record found before the next
// read or save is finished wherever the project now is (moved, copied,
// reached another way) and only where what it needs is there
// (ProjectRecover.cpp). A save that fails before its commit removes what it
// wrote. The copies, their names and the record's draft are on the disk
// before the text is written, the text before the commit, the record before
// a copy takes its saved name, and every saved name before the text takes
// the project file's: a power loss at any moment leaves what the recovery
// needs of each step beside it. A flush that fails before the commit stops
// the save; after it, the save is told as committed but not finished. The
// copies' folder must be a folder of its own: a symbolic link
// there (or anything else) is refused before anything is written or
// removed, and so is a folder that belongs to another project file with the
// same base name (its owner record says which). Records and the project
// text are made anew, never written through a link or into a pipe.
// The save holds the lock of the copies' folder throughout (ProjectLock.h),
// makes sure before each step that the folder is still the one it holds, and
// makes each change in it relative to the folder held: a project open in
// another program is neither saved nor recovered. The writers sum each copy
// as they write it, for the record.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "document/Pref.h"
#include "document/unitFile.h"
#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/WrittenChecksums.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFolderOwner.h"
#include "project/ProjectFrame.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"
#include "project/ProjectVersionOnDisk.h"

namespace {

// Saved copies that no project refers to once the project file names none;
// a folder under such a name is no copy and stays (in left).
bool DeleteSavedCopies(TProjectFileSystem& files, const std::string& folder, std::vector<std::string>& left,
                       std::string& reason) {
  std::vector<TFolderEntry> entries;
  if (!files.List(folder, entries)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  for (const TFolderEntry& entry : entries) {
    if (!IsCopyName(entry.name, savedCopyPrefix)) continue;
    if (entry.IsFolder()) {
      left.push_back(folder + "/" + entry.name);
    } else if (!files.Remove(folder + "/" + entry.name)) {
      reason = "Cannot delete file \"" + folder + "/" + entry.name + "\".";
      return false;
    }
  }
  return true;
}

// "Nothing was changed.", or what recovery removed before the save stopped.
std::string NothingChangedText(const std::vector<std::string>& removed) {
  if (removed.empty()) return "Nothing was changed.";
  std::string names;
  for (std::size_t i = 0; i < removed.size() && i < 3; ++i) names += (i == 0 ? "\"" : ", \"") + removed[i] + "\"";
  if (removed.size() > 3) names += " and " + std::to_string(removed.size() - 3) + " more";
  return "Only what saves that did not finish had left was removed (" + names + "); nothing else was changed.";
}

// That the save stands, and what it left under a copy's name.
std::string LeftFoldersText(const std::vector<std::string>& left) {
  std::string text = "The project is saved.";
  for (const std::string& path : left)
    text += " The folder \"" + path + "\" stands under the name of a copy of the project and was left as it is: "
            "it is no copy of the project.";
  return text;
}

}  // namespace

bool TProjectManager::SaveIfOpen(const char* command) {
  lastCommitted = false;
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
  lastCommitted = false;
  if (fileName.empty()) return true;
  // Through a link the file it leads to is saved, beside its own copies.
  const std::string file = Files().LinkTarget(fileName);
  lastNote.clear();
  // One program at a time saves into a project's folder: this one holds its
  // lock throughout, and keeps it while the project saved is the one open.
  taken = TProjectLock::Take(file);
  if (!BuildAndWrite(file, ProjectTempFile(file), exportMode, *taken)) {
    lastReason = FailedSaveText(file, *taken);
    const std::string word = command != nullptr ? command : exportMode ? "export" : "save";
    ShowSinkMessage("Cannot " + word + " Project: " + lastReason, "Project Error", TMessageIcon::error);
    return false;
  }
  if (!lastNote.empty()) ShowSinkMessage(lastNote, "Project", TMessageIcon::information);
  KeepLockOfWriteFile(taken);
  return true;
}

std::string TProjectManager::FailedSaveText(const std::string& fileName, const TProjectLock& lock) const {
  const std::string committed = lastCommitted ? "The save committed, but could not be finished: " : "";
  // The project's folder was taken from under the save: that is why it stopped.
  if (lock.State() == TProjectLock::TState::held && !lock.IsHeldFor(fileName)) return committed + lock.LostText();
  // Another program may have the project open: what keeps it out says so.
  if (lock.KeepsOut()) return lastReason;
  // A save makes, renames and removes names in both folders: one that stands
  // but cannot be changed is why the save failed, whatever step found it.
  TProjectFileSystem& disk = Files();
  std::string copies;
  std::string error;
  std::vector<std::string> folders = {FolderOfPath(fileName)};
  if (ProjectTempFolder(fileName, copies, error)) folders.insert(folders.begin(), copies);
  std::string reason = lastReason;
  for (const std::string& folder : folders)
    if (disk.Look(folder).IsFolder() && !disk.CanChange(folder)) {
      reason = CannotChangeFolderText(folder);
      break;
    }
  return lastCommitted ? committed + reason + " The next open or save of the project finishes it." : reason;
}

bool TProjectManager::BuildAndWrite(const std::string& fileName, const std::string& tempFile, bool exportMode,
                                    const TProjectLock& lock) {
  lastReason.clear();
  lastCommitted = false;
  // Half the documents are open: a save now would drop the others.
  if (reading) {
    lastReason = "The project is being read; it can be saved when the read has ended.";
    return false;
  }
  // Another program may have the project open: what it keeps there is its own.
  if (lock.KeepsOut()) {
    lastReason = lock.Why();
    return false;
  }
  // Every change makes sure first that the project's folder is still the one held.
  THolderFileSystem disk(Files(), lock, fileName);
  // 4. Recover: a committed save is finished, leftovers of another go.
  TCommittedProject committed;
  if (!Recover(fileName, lock, committed, lastReason)) return false;
  // The folder it cannot change, FailedSaveText names.
  if (!committed.unchangeable.empty()) {
    lastReason = "Cannot change the folder \"" + committed.unchangeable + "\".";
    return false;
  }
  // Nothing is written into the folder or beside it without its lock.
  if (!lock.IsHeldFor(fileName)) {
    lastReason = !lock.Why().empty() ? lock.Why() : "Cannot lock the folder of the project's documents.";
    return false;
  }
  if (!committed.note.empty()) ShowSinkMessage(committed.note, "Project", TMessageIcon::information);

  // 1. Prepare: the copies under their new names, the project text beside the file.
  std::string folder;
  std::string folderError;
  const bool hasFolder = ProjectTempFolder(fileName, folder, folderError);
  std::vector<TFileUnit*> documents = frame != nullptr ? frame->ProjectDocuments() : std::vector<TFileUnit*>();
  std::vector<std::int32_t> oldIndices;
  for (TFileUnit* document : documents) oldIndices.push_back(document->TempIndex);
  const std::string record = folder + "/" + commitRecordName;
  const std::string draft = folder + "/" + commitDraftName;
  const std::string recordCopy = folder + "/" + commitCopyName;
  const std::string owner = folder + "/" + ownerRecordName;
  const std::string version = folder + "/" + versionRecordName;
  // A save that fails before its commit takes back what it wrote (the
  // project text first, then the copies its writers were given from the
  // last, a wave's shadow among them, then the record's draft once their
  // removal is on the disk, as recovery would) and the numbers it gave; what
  // recovery left here is the old project's alone.
  std::vector<std::string> written;  // the names given to the writers, in the folder
  struct TWriter {
    std::vector<std::string> names;  // what it writes: its copy, and a wave's shadow
    bool wave;
  };
  std::vector<TWriter> writers;
  bool claimed = false;              // this save wrote the folder's owner record
  bool wroteDraft = false;
  const auto abandon = [&] {
    for (std::size_t i = 0; i < documents.size(); ++i) documents[i]->TempIndex = oldIndices[i];
    disk.Remove(tempFile);
    for (auto name = written.rbegin(); name != written.rend(); ++name) disk.Remove(folder + "/" + *name);
    // The draft last, once the text's and the copies' removals are on the disk.
    if (wroteDraft && disk.SyncFolder(FolderOfPath(fileName)) && (written.empty() || disk.SyncFolder(folder)))
      disk.Remove(draft);
    if (claimed) disk.Remove(owner);
    return false;
  };
  TCommitRecord commit;
  // What the system told of each file as its checksum for the record was
  // taken (the project text, then each copy in the record's order): the
  // mark of the version is kept only of files unchanged since.
  std::vector<TFolderEntry> summed(1);
  commit.projectLine = RecordLineOf(fileName);
  commit.tempLine = RecordLineOf(tempFile);
  // The writers sum each copy as they write it: the record needs not read it
  // again. The copies are flushed below, together, not each by its writer.
  // They are made and renamed in the folder held, relative to it.
  TWrittenChecksums sums(folder, disk.HeldFolder());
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
        lastReason = "The file \"" + owner + "\" cannot be used: " + there.NotAFile() + " " +
                     NothingChangedText(committed.removed) + " Move it elsewhere, then try again.";
        return abandon();
      }
      if (!WriteRecordFile(disk, owner, OwnerRecordText(fileName), lastReason)) return abandon();
      committed.ownerRecorded = true;
      claimed = true;
    }
    // A version in place without its record (saved by an earlier version of
    // the program), or whose record no longer tells it (other hands changed
    // it since), is recorded first, by its bytes: whatever this save leaves,
    // the next open can tell that version whole (ProjectRecover.cpp). A
    // version that is not whole has no record.
    if (!wroteDraft && !VersionRecordStands(disk, fileName, folder)) {
      TCommitRecord inPlace;
      if (RecordOfVersionInPlace(disk, fileName, folder, inPlace)
              ? !WriteRecordFile(disk, version, inPlace.Text(), lastReason)
              : disk.Look(version).IsThere() && (!disk.Remove(version) || !FlushFolder(disk, folder, lastReason))) {
        if (lastReason.empty()) lastReason = "Cannot delete file \"" + version + "\".";
        return abandon();
      }
    }
    // Before the first copy the record's draft is named, without a record in
    // it yet, and that name is on the disk: whatever a power loss keeps of
    // the copies' names, the draft beside them tells a save that never
    // committed (ProjectRecover.cpp).
    if (!wroteDraft) {
      std::string why;
      wroteDraft = true;
      if (!disk.WriteText(draft, std::string(), why)) {
        lastReason = "Cannot write file \"" + draft + "\": " + why;
        return abandon();
      }
      if (!FlushFolder(disk, folder, lastReason)) return abandon();
    }
    document->TempIndex = n;
    const std::string stem = newCopyPrefix + std::to_string(n) + ".";
    const std::string path = folder + "/" + stem + extension;
    // What the writer of the kind writes: its copy, and beside a wave's its shadow.
    std::vector<std::string> names = {stem + extension};
    if (document->DocumentKind == DocumentKindWave) names.push_back(stem + "bqw");
    written.insert(written.end(), names.begin(), names.end());
    if (!disk.Holds()) return abandon();
    if (!frame->WriteCopy(document, path, exportMode)) {
      // The writer has shown why in its own box.
      lastReason = "The " + DocumentKindWord(document->DocumentKind) + " \"" + document->Name +
                   "\" could not be written to \"" + path + "\".";
      return abandon();
    }
    writers.push_back({names, document->DocumentKind == DocumentKindWave});
    ++n;
  }
  // The record names what the writers wrote, each as it is on the disk now:
  // one look at the folder tells what stands under those names and under
  // the saved names they take.
  if (n > 0) {
    std::vector<TFolderEntry> entries;
    if (!disk.List(folder, entries)) {
      lastReason = "Cannot read the folder \"" + folder + "\".";
      return abandon();
    }
    const auto find = [&entries](const std::string& name) {
      const TFolderEntry* entry = FindEntry(entries, name);
      return entry != nullptr ? *entry : TFolderEntry{};
    };
    // The writer's sum of the file that stands under the name, where it is
    // the file the writer summed; null where it is read instead.
    const auto summedThere = [&](const std::string& name, const TFolderEntry& there) {
      const TWrittenChecksums::TWritten* sum = sums.Find(folder + "/" + name);
      return sum != nullptr && there.IsFile() && there.device == sum->device && there.node == sum->node &&
                     there.size == sum->size
                 ? sum
                 : nullptr;
    };
    const auto leftToFlush = [](const TFolderEntry& there, const TWrittenChecksums::TWritten* sum) {
      return there.IsFile() && !(sum != nullptr && sum->synced);
    };
    // Of several copies their writers left to be flushed, each begins on its
    // way to the disk before the first is waited for.
    std::vector<std::string> toFlush;
    for (const TWriter& writer : writers)
      for (const std::string& name : writer.names) {
        const TFolderEntry there = find(name);
        if (leftToFlush(there, summedThere(name, there))) toFlush.push_back(folder + "/" + name);
      }
    if (toFlush.size() > 1)
      for (const std::string& copyPath : toFlush) disk.BeginSync(copyPath);
    for (const TWriter& writer : writers) {
      bool wroteCopy = false;
      for (const std::string& name : writer.names) {
        const std::string copyPath = folder + "/" + name;
        const TFolderEntry there = find(name);
        // A wave's writer may leave out its data (the wave's own file holds it) or, in tests, its shadow.
        if (!there.IsThere() && (name != writer.names.front() || writer.wave)) continue;
        TRecordedCopy copy{name};
        TFolderEntry copySummed;
        // What stands there is the file the writer summed, or it is read.
        const TWrittenChecksums::TWritten* sum = summedThere(name, there);
        if (sum != nullptr) {
          copy.size = sum->size;
          copy.checksum = sum->checksum;
          copySummed.mode = there.mode;
          copySummed.device = sum->device;
          copySummed.node = sum->node;
          copySummed.size = sum->size;
          copySummed.modified = sum->modified;
          copySummed.changed = sum->changed;
        }
        if (!there.IsFile() || (leftToFlush(there, sum) && !disk.SyncFile(copyPath)) ||
            (sum == nullptr && !disk.Checksum(copyPath, commit.Sums(), copy.size, copy.checksum, &copySummed))) {
          lastReason = "Cannot write file \"" + copyPath + "\" to the disk.";
          return abandon();
        }
        // Its saved name must be free for it: a folder there is no copy to replace.
        const std::string saved = SavedName(name);
        const TFolderEntry savedThere = find(saved);
        if (savedThere.IsFolder()) {
          lastReason = "The file \"" + folder + "/" + saved + "\" cannot be used: " + savedThere.NotAFile() + " " +
                       NothingChangedText(committed.removed) + " Move it elsewhere, then try again.";
          return abandon();
        }
        commit.copies.push_back(copy);
        summed.push_back(copySummed);
        wroteCopy = true;
      }
      if (!wroteCopy) {
        lastReason = "Cannot write file \"" + folder + "/" + writer.names.front() + "\" to the disk.";
        return abandon();
      }
    }
  }
  std::string text;
  {
    std::unique_ptr<TXMLComplexElement> tree(BuildProjectXml(exportMode));
    std::string why;
    // The save's box tells why.
    const auto reader = [this, &fileName](const std::string& bytes, std::string& words) {
      return ProjectTextReads(bytes, fileName, words);
    };
    if (!WritableXMLFileText(tree.get(), xmlSuffixProject, ProjectGrammarOfVersion("10.0"), reader, text, why)) {
      lastReason = "The project file \"" + tempFile + "\" could not be written: " + why;
      return abandon();
    }
  }
  commit.textSize = text.size();
  commit.textChecksum = ContentChecksumOf(text, commit.Sums());
  // A project file that its reader would refuse is not written.
  if (text.size() > projectFileMaxBytes) {
    lastReason = "The project file \"" + fileName + "\" could not be written: " +
                 TooLargeToWriteText(text.size(), projectFileMaxBytes);
    return abandon();
  }
  // Before the text, the record's draft, renamed into the record at the
  // commit. A folder of copies is the only one whose old copies a save can
  // mix with its own. The copies' names and the draft are on the disk before
  // the text is written (WriteRecordFile flushes the folder): a text that
  // lasts never stands without the copies it names, and the text is on the
  // disk before the commit.
  const bool inFolder = n > 0 || (hasFolder && disk.Look(folder).IsFolder());
  const std::string recordText = commit.Text();
  if (inFolder) {
    // In place of the draft's name, whole or not at all, then flushed.
    wroteDraft = true;
    if (!WriteRecordFile(disk, draft, recordText, lastReason)) return abandon();
  }
  {
    std::string writeReason;
    if (!disk.WriteText(tempFile, text, writeReason, &summed.front())) {
      lastReason = "The project file \"" + tempFile + "\" could not be written: " + writeReason;
      return abandon();
    }
  }
  const std::string projectFolder = FolderOfPath(fileName);
  if (!FlushFolder(disk, projectFolder, lastReason)) return abandon();

  // 2. Commit, 3. finish. What cannot be done or flushed after the commit is
  // told as committed (FailedSaveText): the save stands, and the next open
  // or save finishes it.
  std::vector<std::string> left;
  if (n == 0) {
    if (!disk.Rename(tempFile, fileName)) {
      lastReason = "Cannot rename file \"" + tempFile + "\" to file \"" + fileName + "\".";
      return abandon();
    }
    lastCommitted = true;
    if (!FlushFolder(disk, projectFolder, lastReason)) return false;
    // The record of the version of the copies goes with them: the project has none.
    if (inFolder && (!DeleteSavedCopies(disk, folder, left, lastReason) || !disk.Remove(draft) ||
                     !disk.Remove(version))) {
      if (lastReason.empty())
        lastReason = "Cannot delete file \"" + (disk.Look(draft).IsThere() ? draft : version) + "\".";
      return false;
    }
    if (inFolder && !FlushFolder(disk, folder, lastReason)) return false;
    if (!left.empty()) lastNote = LeftFoldersText(left);
    return true;
  }
  // The files beside the copies' folder, by their names: the record holds
  // wherever the project is moved or copied to.
  if (!disk.Rename(draft, record)) {
    lastReason = "Cannot rename file \"" + draft + "\" to file \"" + record + "\".";
    return abandon();
  }
  lastCommitted = true;
  // The record's copy once the record stands: before the commit no record
  // is whole. Without it the record alone tells the save; a copy whose name
  // reached the disk without its bytes and without the record is of a save
  // that never committed (ProjectRecover.cpp). The record is on the disk
  // before the finish renames a copy.
  std::string copyWhy;
  if (!disk.WriteText(recordCopy, recordText, copyWhy)) disk.Remove(recordCopy);
  if (!FlushFolder(disk, folder, lastReason)) return false;
  std::vector<std::string> pending;
  for (const TRecordedCopy& copy : commit.copies) pending.push_back(copy.name);
  TFinishProgress progress;
  if (!FinishCommit(disk, folder, fileName, tempFile, commit, pending, false, commitRecordName, progress, lastReason))
    return false;
  if (!progress.left.empty()) lastNote = LeftFoldersText(progress.left);
  // The record is the version's now, and its files stand as the save wrote
  // them: the next save or open needs not read them to know it.
  MarkVersionSaved(disk, fileName, folder, commit, summed, progress.renames);
  return true;
}
