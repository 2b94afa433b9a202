// What the next read or save of a project does with what an earlier save
// left: a save that committed is finished, what one that did not commit left
// goes. Which of the two a save is, its commit record tells: the record (or
// the record's copy) stands once it committed, and one that reads whole
// decides. Without either, the save never committed (the rename of the
// record's draft into the record, in earlier versions of the record itself,
// was the commit); a draft is read for nothing and goes. Each happens only
// where the version that results is whole: its text names exactly the
// copies that remain, and each copy of a committed save is as the record
// says that save wrote it (its size and checksum). Where that cannot be made
// sure (records that do not read whole, the text of a save gone, a copy
// changed by other hands, copies of a save that a finish may have begun to
// rename), nothing changes and the reason says what was found and how to go
// on. A link, pipe or folder under a name the save uses is never followed:
// the save's own leftover is set aside (its name removed), anything else
// stops the save with its name.
#include <algorithm>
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

// A writer's temporary file of a copy: what a save killed while it wrote left.
bool IsLeftTemporary(const std::string& name) {
  std::string target;
  return IsTempFileBesideName(name, target) &&
         (IsCopyName(target, newCopyPrefix) || IsCopyName(target, savedCopyPrefix));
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

// How a file differs from what a record says was written: " (it holds 10121
// bytes, the record gives 11083)".
std::string Difference(std::uint64_t size, std::uint64_t recordedSize) {
  if (size != recordedSize)
    return " (it holds " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", the record gives " +
           std::to_string(recordedSize) + ")";
  return " (its size is the one the record gives, but not its bytes)";
}

// Whether the regular file at path is as the record says its save wrote it:
// of the current form its size and checksum, of the second its size; a file
// of the first form is there. Otherwise difference says how it differs.
bool AsWritten(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
               std::uint64_t recordedSize, std::uint64_t recordedChecksum, std::uint64_t listedSize,
               std::string& difference) {
  if (!record.HasSizes()) return true;
  if (listedSize != recordedSize) {
    difference = Difference(listedSize, recordedSize);
    return false;
  }
  if (!record.HasChecksums()) return true;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  if (!disk.Checksum(path, record.Sums(), size, checksum)) {
    difference = " (it cannot be read)";
    return false;
  }
  if (size == recordedSize && checksum == recordedChecksum) return true;
  difference = Difference(size, recordedSize);
  return false;
}

// Whether text is a project that names exactly the copies of the record;
// why says what it names that the record does not, or the other way round.
bool TextNamesRecordedCopies(const std::string& text, const TCommitRecord& record, const std::string& folder,
                             std::string& why) {
  TNamedCopies named;
  if (!CopiesNamedInText(text, named)) {
    why = "it is no project";
    return false;
  }
  std::vector<std::string> names;
  for (const TRecordedCopy& copy : record.copies) names.push_back(copy.name);
  return NamesExactly(named, CopiesOfNames(names, newCopyPrefix), folder, newCopyPrefix, why);
}

// Whether the file at path holds the text the save wrote: of a record of
// the current form its size and checksum, of the second its size and
// fingerprint, of the first a text naming exactly its copies. Otherwise
// difference says how it differs, where that can be told.
bool IsTextOfSave(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
                  const std::string& folder, std::string& difference) {
  const TFolderEntry entry = disk.Look(path);
  if (!entry.IsFile()) return false;
  if (record.HasChecksums())
    return AsWritten(disk, path, record, record.textSize, record.textChecksum, entry.size, difference);
  std::string text;
  std::string why;
  if (!disk.ReadText(path, record.HasSizes() ? record.textSize : projectFileMaxBytes, text, why)) {
    difference = record.HasSizes() && entry.size != record.textSize ? Difference(entry.size, record.textSize) : "";
    return false;
  }
  if (record.HasSizes()) {
    if (text.size() == record.textSize && TextFingerprint(text) == record.textChecksum) return true;
    difference = Difference(text.size(), record.textSize);
    return false;
  }
  return TextNamesRecordedCopies(text, record, folder, why);
}

// Whether the file at path names exactly the copies of the record; why says
// what it names that the record does not, or the other way round.
bool FileNamesRecordedCopies(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
                             const std::string& folder, std::string& why) {
  std::string text;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && TextNamesRecordedCopies(text, record, folder, why);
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

// What the copies of a committed save are now, each told by its content:
// the ones still under their new names as written (pending), the ones
// renamed already. The first copy that is neither gives because (why the
// save cannot be finished) and, when it is missing, the file to put back.
struct TCopyStates {
  std::vector<std::string> pending;
  std::string because;
  std::string putBack;
  bool untouched = true;  // every copy still under its new name as written: the old copies are as they were
};

TCopyStates StatesOfCopies(TProjectFileSystem& disk, const TCommitRecord& record,
                           const std::vector<TFolderEntry>& entries, const std::string& folder,
                           const std::string& recordPath) {
  TCopyStates states;
  for (const TRecordedCopy& copy : record.copies) {
    const TFolderEntry* fresh = FindEntry(entries, copy.name);
    const TFolderEntry* saved = FindEntry(entries, SavedName(copy.name));
    const std::string freshPath = folder + "/" + copy.name;
    const std::string savedPath = folder + "/" + SavedName(copy.name);
    std::string freshDifference;
    std::string savedDifference;
    const bool freshThere = fresh != nullptr && fresh->IsFile();
    const bool freshOk =
        freshThere && AsWritten(disk, freshPath, record, copy.size, copy.checksum, fresh->size, freshDifference);
    states.untouched = states.untouched && freshOk;
    if (!states.because.empty()) continue;
    if (freshOk) {
      states.pending.push_back(copy.name);
      continue;
    }
    // Told by its content, a copy renamed already is one whatever the order;
    // a record of the second form tells only sizes, which the old copies may
    // share: there a copy is renamed only before every pending one.
    const bool savedThere = saved != nullptr && saved->IsFile();
    if (!freshThere && savedThere && (record.HasChecksums() || states.pending.empty()) &&
        AsWritten(disk, savedPath, record, copy.size, copy.checksum, saved->size, savedDifference))
      continue;  // renamed already
    const std::string recordText = "its record \"" + recordPath + "\" says that save wrote it";
    if (freshThere) {
      states.because = "its copy \"" + freshPath + "\" is not as " + recordText + freshDifference;
    } else {
      states.because = "its copy \"" + freshPath + "\" is missing";
      if (savedThere) states.because += ", and \"" + savedPath + "\" is not as " + recordText + savedDifference;
      states.putBack = freshPath;
    }
  }
  return states;
}

// That a committed save cannot be finished, and how to go on where that is known.
std::string CannotFinishText(const std::string& folder, const std::string& recorded, const std::string& because,
                             const std::string& putBack) {
  std::string text = "The folder \"" + folder + "\" holds a save of the project \"" + Normal(recorded) +
                     "\" that did not finish. It cannot be finished, since " + because + ". Nothing was changed.";
  if (!putBack.empty()) text += " To go on, put back \"" + putBack + "\", then open the project again.";
  return text;
}

// The copies in the order of their numbers (of one number, of their names).
void SortByNumber(std::vector<std::string>& names, const char* prefix) {
  std::sort(names.begin(), names.end(), [prefix](const std::string& a, const std::string& b) {
    return std::pair(CopyNumber(a, prefix), a) < std::pair(CopyNumber(b, prefix), b);
  });
}

// Whether copies sorted by their numbers are numbered from 0 without a gap,
// as all that a save writes before its finish renames the first of them.
bool NumberedFromZero(const std::vector<std::string>& sorted, const char* prefix) {
  std::int32_t next = 0;
  for (const std::string& name : sorted) {
    const std::int32_t number = CopyNumber(name, prefix);
    if (number == next) {
      ++next;
    } else if (number != next - 1) {
      return false;
    }
  }
  return true;
}

// Whether the file at path is a project text that names exactly the saved
// copies there: the text of a save whose copies may have taken those names.
bool NamesSavedCopies(TProjectFileSystem& disk, const std::string& path, const std::vector<TFolderEntry>& entries,
                      const std::string& folder) {
  std::string text;
  std::string why;
  TNamedCopies named;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && CopiesNamedInText(text, named) &&
         NamesExactly(named, CopiesInFolder(entries, savedCopyPrefix), folder, savedCopyPrefix, why);
}

// What a save that did not finish left, as a box names it: its first copies
// (in the order of their numbers) and its text.
std::string LeftText(const std::vector<std::string>& newCopies, const std::string& folder, const std::string& text) {
  std::string found;
  for (std::size_t i = 0; i < newCopies.size() && i < 2; ++i)
    found += (i == 0 ? "the copies \"" : ", \"") + folder + "/" + newCopies[i] + "\"";
  if (newCopies.size() > 2) found += " and " + std::to_string(newCopies.size() - 2) + " more";
  if (!text.empty()) found += (found.empty() ? "" : ", ") + std::string("the text \"") + text + "\"";
  return found;
}

// A record of the folder read; false with why (it cannot be read, or it is damaged).
bool ReadRecord(TProjectFileSystem& disk, const std::string& path, TCommitRecord& record, std::string& why) {
  std::string text;
  std::string reason;
  if (!disk.ReadText(path, commitRecordMaxBytes, text, reason)) {
    why = "Cannot read the file \"" + path + "\": " + reason;
    return false;
  }
  if (!record.Read(text)) {
    why = "The file \"" + path + "\" is damaged: it is no whole record of a save.";
    return false;
  }
  return true;
}

}  // namespace

bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, TFinishProgress& progress, std::string& reason) {
  for (const std::string& name : pending) {
    const std::string from = folder + "/" + name;
    const std::string to = folder + "/" + SavedName(name);
    if (!disk.Rename(from, to)) {
      const TFolderEntry there = disk.Look(to);
      reason = there.IsFolder() ? "The file \"" + to + "\" cannot be used: " + there.NotAFile() +
                                      " Move it elsewhere, then try again."
                                : "Cannot rename file \"" + from + "\" to file \"" + to + "\".";
      return false;
    }
    ++progress.renamed;
  }
  if (!textInPlace) {
    if (!disk.Rename(tempFile, projectFile)) {
      reason = "Cannot rename file \"" + tempFile + "\" to file \"" + projectFile + "\".";
      return false;
    }
    progress.textRenamed = true;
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
  bool removed = false;
  for (const TFolderEntry& entry : entries) {
    if (!IsCopyName(entry.name, savedCopyPrefix)) continue;
    bool kept = false;
    for (const TRecordedCopy& copy : record.copies) kept = kept || SavedName(copy.name) == entry.name;
    if (kept) continue;
    // A folder is no copy of any version: it stays, and the save says so.
    if (entry.IsFolder()) {
      progress.left.push_back(folder + "/" + entry.name);
      continue;
    }
    if (!disk.Remove(folder + "/" + entry.name)) {
      reason = "Cannot delete file \"" + folder + "/" + entry.name + "\".";
      return false;
    }
    removed = true;
  }
  // The old copies are gone on the disk before the record goes (the folder
  // was flushed after the renames: without a removal nothing is to flush).
  if (removed) disk.SyncFolder(folder);
  // The record's copy first: while the record stands, its copy is never another save's.
  for (const char* name : {commitCopyName, commitRecordName}) {
    if (!disk.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  disk.SyncFolder(folder);
  return true;
}

bool TProjectManager::Recover(const std::string& fileName, const TProjectLock& lock, TCommittedProject& committed,
                              std::string& reason) {
  // Without the lock of the project's folder another program may be saving
  // there: everything is looked at, nothing is changed, as on a medium that
  // cannot be changed. With it, every change makes sure first that the
  // folder is still the one held.
  TLookOnlyFileSystem lookOnly(Files());
  THolderFileSystem holder(Files(), lock, fileName);
  TProjectFileSystem& disk = lock.IsHeldFor(fileName) ? static_cast<TProjectFileSystem&>(holder) : lookOnly;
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
  // goes. A folder there, or anything but a file under a record's name,
  // stops everything.
  std::vector<std::string> goes;       // names in the folder that go whatever else happens
  std::vector<std::string> newCopies;  // copies under their new names, in the order of their numbers
  bool record = false;
  bool recordCopy = false;
  for (const TFolderEntry& entry : entries) {
    const std::string& name = entry.name;
    const bool isNew = IsCopyName(name, newCopyPrefix);
    const bool isDraft = name == commitDraftName;
    const bool isRecord = name == commitRecordName || name == commitCopyName;
    const bool ownDraft = name == std::string(ownerRecordName) + ".new";
    const bool temporary = IsLeftTemporary(name);
    if (entry.IsFile()) {
      if (isNew) newCopies.push_back(name);
      record = record || name == commitRecordName;
      recordCopy = recordCopy || name == commitCopyName;
      // Never part of a version: a record's draft is not read, whatever it holds.
      if (isDraft || ownDraft || temporary) goes.push_back(name);
      continue;
    }
    const bool leftover = isNew || isDraft || ownDraft || temporary;
    if (isRecord || (leftover && entry.IsFolder())) return refuse(NotAFileText(folder + "/" + name, entry));
    if (leftover) goes.push_back(name);
  }
  SortByNumber(newCopies, newCopyPrefix);
  const TFolderEntry temp = disk.Look(tempFile);
  if (temp.IsFolder()) return refuse(NotAFileText(tempFile, temp));
  const bool text = temp.IsFile();  // a text of a save beside the project; anything else there goes
  const std::string recordPath = folder + "/" + commitRecordName;
  const std::string copyPath = folder + "/" + commitCopyName;

  // A commit record (or its copy) of this project (wherever it stands now,
  // however its path is spelled) means that the save committed: it is
  // finished. The record of another project is left as it is, and so is
  // everything else.
  const bool committedSave = record || recordCopy;
  TCommitRecord commit;
  bool whole = false;
  std::string wholePath;  // the record read
  std::string damaged;    // why no record reads whole
  std::string recorded;
  std::string recordedTemp;
  bool mine = false;
  if (committedSave) {
    std::string why;
    if (record && ReadRecord(disk, recordPath, commit, why)) {
      whole = true;
      wholePath = recordPath;
    } else if (record) {
      damaged = why;
    }
    TCommitRecord second;
    std::string secondWhy;
    if (recordCopy && ReadRecord(disk, copyPath, second, secondWhy)) {
      if (whole && second.Text() != commit.Text())
        return refuse("The folder \"" + folder + "\" holds the records \"" + recordPath + "\" and \"" + copyPath +
                      "\" of a save, and they do not agree: it cannot be told which save the files there belong to. "
                      "Nothing was changed.");
      if (!whole) {
        commit = second;
        whole = true;
        wholePath = copyPath;
      }
    } else if (recordCopy && !whole) {
      damaged += (damaged.empty() ? "" : " ") + secondWhy;
    }
    if (whole) {
      recorded = RecordedPath(folder, commit.projectLine);
      recordedTemp = RecordedPath(folder, commit.tempLine);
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
      if (commit.form == 1 ? !RecordIsOfProject(disk, folder, commit.projectLine, commit.tempLine, fileName, tempFile)
                           : !mine && disk.Exists(recorded) && othersUnfinished())
        return refuse(UnfinishedSaveText(disk, folder, recorded, fileName));
    }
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
    committed.otherProjectsFolder = !owner.otherProject.empty();
    if (committed.otherProjectsFolder) {
      reason = OtherProjectsFolderText(folder, owner.otherProject, fileName) + " Choose another name for the project.";
      return false;
    }
    // Renamed with its folder after a save that did not commit, the project
    // left the text of that save under the old name: it goes, where the
    // old name is nobody's now (no file, no folder of copies).
    std::string oldFolder;
    std::string error;
    const std::string& old = owner.recordedFile;
    if (!committedSave && !old.empty() && !owner.recorded && disk.SameFile(FolderOfPath(old), projectFolder) &&
        !disk.Look(old).IsThere() && disk.Look(ProjectTempFile(old)).IsFile() &&
        ProjectTempFolder(old, oldFolder, error) && !disk.Look(oldFolder).IsThere())
      staleTemp = ProjectTempFile(old);
  }

  // What happens: a committed save is finished or taken back, an unfinished
  // one's files go, or the records of a finished save that no longer read go.
  std::vector<std::string> pending;
  bool finish = false;
  bool textInPlace = false;
  bool takeBack = false;     // a committed save is taken back: its record becomes a draft first
  bool unfinished = false;   // what a save that did not commit left goes, its draft last
  bool recordsGo = false;    // records that no longer read, of a save that had finished
  bool removesText = temp.IsThere() && !text;  // a link or pipe under the text's name
  if (committedSave && !whole) {
    // No record reads whole. Where nothing of a save is left (no new copy,
    // no text, the project file names exactly the copies there), the save
    // had finished but for its records; else it cannot be told which save
    // the files belong to.
    std::string whyNot;
    if (!newCopies.empty() || text || !OldVersionIsWhole(disk, fileName, entries, folder, whyNot)) {
      const std::string left = LeftText(newCopies, folder, text ? tempFile : "");
      return refuse(damaged + " It cannot be told which save the files in the folder \"" + folder +
                    "\" belong to" + (left.empty() ? ": " + whyNot : " (it holds " + left + ")") +
                    ". Nothing was changed.");
    }
    recordsGo = true;
  } else if (committedSave) {
    // Every new copy in the folder is one the record names: a record that
    // lacks one is not acted on.
    for (const std::string& name : newCopies) {
      bool named = false;
      for (const TRecordedCopy& copy : commit.copies) named = named || copy.name == name;
      if (!named)
        return refuse(CannotFinishText(folder, recorded,
                                       "its record \"" + wholePath + "\" does not name the copy \"" + folder + "/" +
                                           name + "\" that the folder holds",
                                       ""));
    }
    const TCopyStates states = StatesOfCopies(disk, commit, entries, folder, wholePath);
    pending = states.pending;
    std::string textDifference;
    std::string placeDifference;
    if (text && IsTextOfSave(disk, tempFile, commit, folder, textDifference)) {
      finish = true;
    } else if (states.because.empty() && pending.empty() &&
               IsTextOfSave(disk, fileName, commit, folder, placeDifference)) {
      finish = textInPlace = true;  // renamed into place already
      // A file under the text's name then is no text of that save: it stays.
      if (text) committed.strayText = tempFile;
    }
    if (finish) {
      if (!states.because.empty()) return refuse(CannotFinishText(folder, recorded, states.because, states.putBack));
      const std::string& finishedText = textInPlace ? fileName : tempFile;
      std::string why;
      if (commit.HasSizes() && !FileNamesRecordedCopies(disk, finishedText, commit, folder, why))
        return refuse(CannotFinishText(folder, recorded,
                                       "its record \"" + wholePath + "\" does not agree with the text of that save \"" +
                                           finishedText + "\": " + why,
                                       ""));
      // A folder under a saved name the finish gives stops it before anything is renamed.
      for (const std::string& name : pending) {
        const TFolderEntry* there = FindEntry(entries, SavedName(name));
        if (there != nullptr && there->IsFolder()) {
          reason = NotAFileText(folder + "/" + SavedName(name), *there);
          committed.textFile = tempFile;
          for (const std::string& copy : pending) committed.newCopyNumbers.insert(CopyNumber(copy, newCopyPrefix));
          return false;
        }
      }
    } else {
      // The text of the save is gone or not as it wrote it: a renamed
      // project whose text kept the old name, a text removed or changed by
      // other hands. The save is taken back where the version before it is
      // whole and was not touched.
      if (!mine && !disk.Exists(recorded) && disk.Exists(recordedTemp))
        return refuse(UnfinishedSaveText(disk, folder, recorded, fileName));
      const std::string textPath = mine || !disk.Exists(recorded) ? tempFile : Normal(recordedTemp);
      std::string whyNot = "some of its copies have replaced the ones before it already";
      const bool canGoBack = states.untouched && OldVersionIsWhole(disk, fileName, entries, folder, whyNot);
      const std::string textWhy = text ? "its text \"" + textPath + "\" is not as its record \"" + wholePath +
                                             "\" says that save wrote it" + textDifference
                                       : "its text \"" + textPath + "\" is gone";
      // A record that checks itself is right about the text; of an older
      // form it may be the record that is wrong.
      if (canGoBack && (!text || commit.HasChecksums())) {
        // The project's own save is told of; another's, left in a copy of
        // its folder, is no save of this project.
        takeBack = true;
        if (mine || !disk.Exists(recorded))
          committed.note = "A save of the project \"" + Normal(recorded) + "\" that did not finish was taken back, "
                           "since " + textWhy + ". The project is as the save before it left it.";
      } else if (text) {
        return refuse(CannotFinishText(
            folder, recorded,
            textWhy + (canGoBack ? "" : ", and the project cannot go back to the version before it: " + whyNot), ""));
      } else {
        return refuse(CannotFinishText(folder, recorded,
                                       "the text of that save \"" + textPath +
                                           "\" is gone, and the project cannot go back to the version before it: " +
                                           whyNot,
                                       textPath));
      }
    }
  } else if (!newCopies.empty() || text) {
    // No record: the save that left these never committed. What it left goes
    // where the version before it is whole and, with a text, where its copies
    // are all that a save writes before its finish could begin (numbered
    // from 0 without a gap): a committed save whose records other hands
    // removed is told by the copies its finish renamed, and stays. A text
    // alone beside a folder without copies is of a save that had none;
    // beside a whole version, a text that does not name the copies there is
    // nobody's and stays as it is.
    const bool savedCopies = !CopiesInFolder(entries, savedCopyPrefix).empty();
    const bool textAnywhere = text || !staleTemp.empty();
    const auto cannotTell = [&] {
      return refuse("The folder \"" + folder + "\" holds no record of a save, but what a save that did not finish left: " +
                    LeftText(newCopies, folder, text ? tempFile : Normal(staleTemp)) +
                    ". It cannot be told whether that save committed, so which files hold the project's last whole "
                    "save. Nothing was changed.");
    };
    std::string whyNot;
    if (newCopies.empty() && !savedCopies) {
      removesText = true;
    } else if (!OldVersionIsWhole(disk, fileName, entries, folder, whyNot)) {
      if (textAnywhere) return cannotTell();
      return refuse("The folder \"" + folder + "\" holds copies that a save of the project did not finish, such as \"" +
                    folder + "/" + newCopies.front() + "\", and they cannot go, since " + whyNot +
                    ". Nothing was changed. To open the project as its file names it, move the files named \"" +
                    newCopyPrefix + "...\" out of the folder, then open the project again.");
    } else if (newCopies.empty()) {
      if (NamesSavedCopies(disk, tempFile, entries, folder)) return cannotTell();
      committed.strayText = tempFile;
    } else if (textAnywhere && !NumberedFromZero(newCopies, newCopyPrefix)) {
      return cannotTell();
    } else {
      unfinished = true;
    }
  }
  if (!unfinished) staleTemp.clear();
  if (unfinished || takeBack) removesText = removesText || text;

  if (!finish && !takeBack && !unfinished && !recordsGo && goes.empty() && !removesText && staleTemp.empty())
    return true;
  // What the committed state is while nothing or only part of the finish is done.
  if (finish) {
    committed.textFile = textInPlace ? fileName : tempFile;
    for (const std::string& name : pending) committed.newCopyNumbers.insert(CopyNumber(name, newCopyPrefix));
  }
  // A read-only medium or folder: everything stays as it is, and a read goes
  // on from the committed state.
  if ((finish || takeBack || unfinished || recordsGo || !goes.empty()) && !disk.CanChange(folder)) {
    committed.unchangeable = folder;
    committed.note.clear();
    committed.strayText.clear();
    return true;
  }
  if (((finish && !textInPlace) || removesText || !staleTemp.empty()) && !disk.CanChange(projectFolder)) {
    committed.unchangeable = projectFolder;
    committed.note.clear();
    committed.strayText.clear();
    return true;
  }
  const auto remove = [&](const std::string& path) {
    if (!disk.Remove(path)) {
      reason = "Cannot delete file \"" + path + "\".";
      return false;
    }
    committed.removed.push_back(path);
    return true;
  };
  for (const std::string& name : goes)
    if (!remove(folder + "/" + name)) return false;
  // A save taken back is no longer committed once its records are gone:
  // what is left of it then goes as any unfinished save's, also after a kill
  // part-way.
  if (takeBack) {
    for (const std::string& path : {recordCopy ? copyPath : std::string(), record ? recordPath : std::string()})
      if (!path.empty() && !remove(path)) return false;
    disk.SyncFolder(folder);
    unfinished = true;
  }
  // The text first, then the copies from the last: what a kill part-way
  // leaves is still all a save wrote before its finish could begin.
  for (const std::string& path : {removesText ? tempFile : std::string(), staleTemp}) {
    if (!path.empty() && !remove(path)) return false;
  }
  if (unfinished) {
    disk.SyncFolder(projectFolder);
    for (auto name = newCopies.rbegin(); name != newCopies.rend(); ++name)
      if (!remove(folder + "/" + *name)) return false;
  }
  if (recordsGo) {
    for (const std::string& path : {copyPath, recordPath})
      if (!remove(path)) return false;
  }
  if (unfinished || recordsGo) disk.SyncFolder(folder);
  if (finish) {
    TFinishProgress progress;
    if (!FinishCommit(disk, folder, fileName, tempFile, commit, pending, textInPlace, progress, reason)) {
      // The read goes on from where the finish got to.
      committed.textFile = textInPlace || progress.textRenamed ? fileName : tempFile;
      committed.newCopyNumbers.clear();
      for (std::size_t i = progress.renamed; i < pending.size(); ++i)
        committed.newCopyNumbers.insert(CopyNumber(pending[i], newCopyPrefix));
      return false;
    }
    committed.finished = true;
  }
  committed.textFile = fileName;
  committed.newCopyNumbers.clear();
  return true;
}
