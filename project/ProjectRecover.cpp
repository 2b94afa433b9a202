// What the next read or save of a project does with what an earlier save
// left: a save that committed is finished, what one that did not commit left
// goes. Either happens only where the version that results is whole: its
// text names exactly the copies that remain. Where that cannot be made sure
// (a damaged record, the text of a save gone, a copy changed by other hands),
// nothing changes and the reason says what was found and how to go on. A
// link, pipe or folder under a name the save uses is never followed: the
// save's own leftover is set aside (its name removed), anything else stops
// the save with its name.
#include <climits>
#include <cstring>
#include <filesystem>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "project/ProjectCopies.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectFolderOwner.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"

namespace {

const TFolderEntry* Find(const std::vector<TFolderEntry>& entries, const std::string& name) {
  for (const TFolderEntry& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::string SavedName(const std::string& newName) {
  return savedCopyPrefix + newName.substr(std::strlen(newCopyPrefix));
}

// A writer's temporary file of a copy: what a save killed while it wrote left.
bool IsLeftTemporary(const std::string& name) {
  std::string target;
  return IsTempFileBesideName(name, target) &&
         (IsCopyName(target, newCopyPrefix) || IsCopyName(target, savedCopyPrefix));
}

// A record's draft, written before it is renamed into place.
bool IsDraft(const std::string& name) {
  return name == std::string(commitRecordName) + ".new" || name == std::string(ownerRecordName) + ".new";
}

// What a save that did not finish leaves in the copies' folder.
bool IsLeftover(const std::string& name) {
  return IsCopyName(name, newCopyPrefix) || IsDraft(name) || IsLeftTemporary(name);
}

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

// Whether the record's lines name this project's file and its text file. A
// record whose project is nowhere (neither its file nor its text) lies in
// this project's own folder: the project was renamed or moved with its
// folder after the commit.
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
  const std::string other = Normal(recorded);
  const std::string text = "The folder \"" + folder + "\" holds a save of the project \"" + other + "\" that did not finish";
  if (files.Exists(other)) return text + ": open that project to finish it.";
  std::string otherFolder;
  std::string error;
  ProjectTempFolder(other, otherFolder, error);
  std::string rename = "\"" + projectFile + "\" back to \"" + other + "\"";
  if (otherFolder != folder) rename += " and \"" + folder + "\" back to \"" + otherFolder + "\"";
  return text + ". To finish it, rename " + rename + ", then open \"" + other + "\".";
}

std::string NotAFileText(const std::string& path, const TFolderEntry& entry) {
  return "The file \"" + path + "\" cannot be used: " + entry.NotAFile() +
         " Nothing was changed. Move it elsewhere, then try again.";
}

// Whether the file at path holds the text the save wrote: of a record of
// today its very bytes, of an older record a text naming exactly its copies.
bool IsTextOfSave(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
                  const std::string& folder) {
  std::string text;
  std::string why;
  if (!disk.ReadText(path, record.older ? projectFileMaxBytes : record.textSize, text, why)) return false;
  if (!record.older) return text.size() == record.textSize && TextFingerprint(text) == record.textFingerprint;
  std::vector<std::string> names;
  for (const TRecordedCopy& copy : record.copies) names.push_back(copy.name);
  TNamedCopies named;
  return CopiesNamedInText(text, named) &&
         NamesExactly(named, CopiesOfNames(names, newCopyPrefix), folder, newCopyPrefix, why);
}

// Whether the project file with the saved copies in the folder is a whole
// version, or there is no version yet (neither the file nor a saved copy);
// why says what is not whole.
bool OldVersionIsWhole(TProjectFileSystem& disk, const std::string& projectFile,
                       const std::vector<TFolderEntry>& entries, const std::string& folder, std::string& why) {
  const TFolderCopies saved = CopiesInFolder(entries, savedCopyPrefix);
  const std::string file = "the project file \"" + projectFile + "\"";
  if (!disk.Look(projectFile).IsThere()) {
    why = file + " is missing";
    return saved.empty();
  }
  std::string text;
  std::string readWhy;
  TNamedCopies named;
  if (!disk.ReadText(projectFile, projectFileMaxBytes, text, readWhy)) {
    why = file + " cannot be read: " + readWhy;
    return false;
  }
  if (!CopiesNamedInText(text, named)) {
    why = file + " is no project";
    return false;
  }
  std::string detail;
  if (NamesExactly(named, saved, folder, savedCopyPrefix, detail)) return true;
  why = file + " does not name exactly the copies there: " + detail;
  return false;
}

// What the copies of a committed save are now: the ones still under their
// new names (pending), after those renamed already, in the record's order.
// damaged names the first copy that is neither.
struct TCopyStates {
  std::vector<std::string> pending;
  std::string damaged;
  bool untouched = true;  // every copy still under its new name: the old copies are as they were
};

TCopyStates StatesOfCopies(const TCommitRecord& record, const std::vector<TFolderEntry>& entries,
                           const std::string& folder) {
  TCopyStates states;
  for (const TRecordedCopy& copy : record.copies) {
    const TFolderEntry* fresh = Find(entries, copy.name);
    const TFolderEntry* saved = Find(entries, SavedName(copy.name));
    const auto asWritten = [&](const TFolderEntry* entry) {
      return entry != nullptr && entry->IsFile() && (record.older || entry->size == copy.size);
    };
    states.untouched = states.untouched && fresh != nullptr;
    if (!states.damaged.empty()) continue;
    if (asWritten(fresh)) {
      states.pending.push_back(copy.name);
    } else if (fresh == nullptr && asWritten(saved) && states.pending.empty()) {
      continue;  // renamed already
    } else {
      states.damaged = folder + "/" + (fresh != nullptr || saved == nullptr ? copy.name : SavedName(copy.name));
    }
  }
  return states;
}

// That a committed save cannot be finished, and how to go on.
std::string CannotFinishText(const std::string& folder, const std::string& recorded, const std::string& missing,
                             const std::string& because) {
  return "The folder \"" + folder + "\" holds a save of the project \"" + Normal(recorded) +
         "\" that did not finish. It cannot be finished, since " + because +
         ". Nothing was changed. To go on, put back \"" + missing + "\", then open the project again.";
}

}  // namespace

bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, std::string& reason) {
  for (const std::string& name : pending) {
    const std::string from = folder + "/" + name;
    const std::string to = folder + "/" + SavedName(name);
    if (!disk.Rename(from, to)) {
      reason = "Cannot rename file \"" + from + "\" to file \"" + to + "\".";
      return false;
    }
  }
  if (!textInPlace && !disk.Rename(tempFile, projectFile)) {
    reason = "Cannot rename file \"" + tempFile + "\" to file \"" + projectFile + "\".";
    return false;
  }
  // Every rename is on the disk before an old copy or the record goes:
  // without the record the next read would take a copy or the text that did
  // not reach it for an unfinished save's.
  disk.SyncFolder(folder);
  disk.SyncFolder(FolderOfPath(projectFile));
  std::vector<TFolderEntry> entries;
  if (!disk.List(folder, entries)) {
    reason = "Cannot read the folder \"" + folder + "\".";
    return false;
  }
  for (const TFolderEntry& entry : entries) {
    if (!IsCopyName(entry.name, savedCopyPrefix)) continue;
    bool kept = false;
    for (const TRecordedCopy& copy : record.copies) kept = kept || SavedName(copy.name) == entry.name;
    if (!kept && !disk.Remove(folder + "/" + entry.name)) {
      reason = "Cannot delete file \"" + folder + "/" + entry.name + "\".";
      return false;
    }
  }
  disk.SyncFolder(folder);
  if (!disk.Remove(folder + "/" + commitRecordName)) {
    reason = "Cannot delete file \"" + folder + "/" + commitRecordName + "\".";
    return false;
  }
  disk.SyncFolder(folder);
  return true;
}

bool TProjectManager::Recover(const std::string& fileName, const TProjectLock& lock, TCommittedProject& committed,
                              std::string& reason) {
  // Without the lock of the project's folder another program may be saving
  // there: everything is looked at, nothing is changed, as on a medium that
  // cannot be changed.
  TLookOnlyFileSystem lookOnly(Files());
  TProjectFileSystem& disk = lock.IsHeldFor(fileName) ? Files() : lookOnly;
  const std::string tempFile = ProjectTempFile(fileName);
  const std::string projectFolder = FolderOfPath(fileName);
  committed = TCommittedProject{};
  committed.textFile = fileName;
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  std::string folder;
  std::string splitError;
  const bool hasFolder = ProjectTempFolder(fileName, folder, splitError);
  if (hasFolder && FilePart(folder).size() > NAME_MAX)
    return refuse("The name of the folder of the project's documents \"" + folder +
                  "\" is too long: it may have at most " + std::to_string(NAME_MAX) +
                  " bytes, so the project file's name without its extension at most " +
                  std::to_string(NAME_MAX - std::strlen("TempSaveFiles")) + ".");
  // The copies are the project's own only in a folder of its own: through a
  // link the save would remove what another project keeps.
  if (hasFolder && !disk.IsFolderOrAbsent(folder))
    return refuse("The folder of the project's documents \"" + folder +
                  "\" is a symbolic link or not a folder: the project keeps its documents only in a folder of its own "
                  "beside the project file.");
  // Nothing is removed unless the folder could be looked at whole: a
  // committed save must never be taken for an unfinished one.
  std::vector<TFolderEntry> entries;
  if (hasFolder && !disk.List(folder, entries)) return refuse("Cannot read the folder \"" + folder + "\".");

  // Under the names the save uses stand its own files. A link, pipe or
  // device under a leftover's name holds nothing of the project: its name
  // goes. A folder there, or anything but a file under the record's name,
  // stops everything.
  std::vector<std::string> goes;  // names in the folder that go first
  std::vector<std::string> leftCopies;  // new copies a save that did not commit left
  for (const TFolderEntry& entry : entries) {
    const bool leftover = IsLeftover(entry.name);
    if (entry.IsFile()) {
      if (IsCopyName(entry.name, newCopyPrefix)) {
        leftCopies.push_back(entry.name);
      } else if (leftover) {
        goes.push_back(entry.name);  // the writers' temporary files and the records' drafts always go
      }
      continue;
    }
    if (entry.name == commitRecordName || (leftover && entry.IsFolder()))
      return refuse(NotAFileText(folder + "/" + entry.name, entry));
    if (leftover) goes.push_back(entry.name);
  }
  const TFolderEntry temp = disk.Look(tempFile);
  if (temp.IsFolder()) return refuse(NotAFileText(tempFile, temp));

  // A commit record of this project (wherever it stands now, however its
  // path is spelled) means that the save committed: it is finished. The
  // record of another project is left as it is, and so is everything else.
  const bool hasRecord = Find(entries, commitRecordName) != nullptr;
  TCommitRecord record;
  std::string recorded;
  std::string recordedTemp;
  bool mine = false;
  if (hasRecord) {
    const std::string recordPath = folder + "/" + commitRecordName;
    std::string text;
    std::string why;
    if (!disk.ReadText(recordPath, commitRecordMaxBytes, text, why))
      return refuse("Cannot read the file \"" + recordPath + "\": " + why);
    if (!record.Read(text))
      return refuse("The file \"" + recordPath +
                    "\" is damaged: it is no whole record of a save. Nothing was changed. To open the project as its "
                    "file names it, move that file out of the folder, then open the project again.");
    recorded = RecordedPath(folder, record.projectLine);
    recordedTemp = RecordedPath(folder, record.tempLine);
    mine = disk.SameFile(recorded, fileName);
    // Another project whose save this is, still unfinished: in this folder,
    // or in its own (this folder a copy of that one).
    const auto othersUnfinished = [&] {
      std::string itsFolder;
      std::string error;
      return KeepsCopiesIn(disk, recorded, folder) ||
             (ProjectTempFolder(disk.LinkTarget(recorded), itsFolder, error) &&
              disk.Look(itsFolder + "/" + commitRecordName).IsThere());
    };
    if (record.older ? !RecordIsOfProject(disk, folder, record.projectLine, record.tempLine, fileName, tempFile)
                     : !mine && disk.Exists(recorded) && othersUnfinished())
      return refuse(UnfinishedSaveText(disk, folder, recorded, fileName));
  }

  // A folder that keeps another project file's documents is left as it is;
  // a read of this project goes on (it changes nothing), a save does not.
  std::string staleTemp;  // the text of a save under the project's earlier name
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
    // Renamed with its folder after a save that did not commit, the project
    // left the text of that save under the old name: it goes, where the
    // old name is nobody's now (no file, no folder of copies).
    std::string oldFolder;
    std::string error;
    const std::string& old = owner.recordedFile;
    if (!hasRecord && !old.empty() && !owner.recorded && disk.SameFile(FolderOfPath(old), projectFolder) &&
        !disk.Look(old).IsThere() && disk.Look(ProjectTempFile(old)).IsFile() &&
        ProjectTempFolder(old, oldFolder, error) && !disk.Look(oldFolder).IsThere())
      staleTemp = ProjectTempFile(old);
  }

  std::vector<std::string> pending;
  bool finish = false;
  bool textInPlace = false;
  if (hasRecord) {
    const TCopyStates states = StatesOfCopies(record, entries, folder);
    pending = states.pending;
    if (temp.IsFile() && IsTextOfSave(disk, tempFile, record, folder)) {
      finish = true;
    } else if (states.damaged.empty() && pending.empty() && IsTextOfSave(disk, fileName, record, folder)) {
      finish = textInPlace = true;  // renamed into place already
    }
    if (finish && !states.damaged.empty())
      return refuse(CannotFinishText(folder, recorded, states.damaged,
                                     "its copy \"" + states.damaged + "\" is missing or not as that save wrote it"));
    if (!finish) {
      // The text of the save is gone: a renamed project whose text kept the
      // old name, or a text removed. The save is taken back where the
      // version before it is whole.
      if (!mine && !disk.Exists(recorded) && disk.Exists(recordedTemp))
        return refuse(UnfinishedSaveText(disk, folder, recorded, fileName));
      std::string whyNot = "some of its copies have replaced the ones before it already";
      if (!states.untouched || !OldVersionIsWhole(disk, fileName, entries, folder, whyNot)) {
        const std::string text = mine || !disk.Exists(recorded) ? tempFile : Normal(recordedTemp);
        return refuse(CannotFinishText(folder, recorded, text,
                                       "the text of that save \"" + text + "\" is gone, and the project cannot go back "
                                       "to the version before it: " + whyNot));
      }
      for (const std::string& name : leftCopies) goes.push_back(name);
    }
  } else if (!leftCopies.empty()) {
    // A save that did not commit: its copies go where the version before it is whole.
    std::string whyNot;
    if (!OldVersionIsWhole(disk, fileName, entries, folder, whyNot))
      return refuse("The folder \"" + folder + "\" holds copies that a save of the project did not finish, such as \"" +
                    folder + "/" + leftCopies.front() + "\", and they cannot go, since " + whyNot +
                    ". Nothing was changed. To open the project as its file names it, move the files named \"" +
                    newCopyPrefix + "...\" out of the folder, then open the project again.");
    for (const std::string& name : leftCopies) goes.push_back(name);
  }

  // The text of a save goes unless it is the one being finished.
  const bool removesTemp = temp.IsThere() && !(finish && !textInPlace);
  if (!finish && !hasRecord && goes.empty() && !removesTemp && staleTemp.empty()) return true;
  // What the committed state is while nothing or only part of the finish is done.
  if (finish) {
    committed.textFile = textInPlace ? fileName : tempFile;
    for (const std::string& name : pending) committed.newCopyNumbers.insert(CopyNumber(name, newCopyPrefix));
  }
  // A read-only medium or folder: everything stays as it is, and a read goes
  // on from the committed state.
  if ((finish || hasRecord || !goes.empty()) && !disk.CanChange(folder)) {
    committed.unchangeable = folder;
    return true;
  }
  if (((finish && !textInPlace) || removesTemp || !staleTemp.empty()) && !disk.CanChange(projectFolder)) {
    committed.unchangeable = projectFolder;
    return true;
  }
  // A save taken back is no longer committed once its record is gone:
  // what is left of it then goes as any unfinished save's, also after a kill
  // part-way.
  if (!finish && hasRecord) {
    if (!disk.Remove(folder + "/" + commitRecordName)) {
      reason = "Cannot delete file \"" + folder + "/" + commitRecordName + "\".";
      return false;
    }
    disk.SyncFolder(folder);
  }
  for (const std::string& name : goes) {
    if (!disk.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  for (const std::string& path : {removesTemp ? tempFile : std::string(), staleTemp}) {
    if (!path.empty() && !disk.Remove(path)) {
      reason = "Cannot delete file \"" + path + "\".";
      return false;
    }
  }
  if (finish && !FinishCommit(disk, folder, fileName, tempFile, record, pending, textInPlace, reason)) return false;
  committed.textFile = fileName;
  committed.newCopyNumbers.clear();
  return true;
}
