// What the next read or save of a project does with what an earlier save
// left: a save that committed is finished, what one that did not commit left
// goes. The recovery first takes stock of everything on the disk (the
// project file and the text of a save beside it, every copy in the copies'
// folder, each record and its draft, whether the folder is there), then
// decides once, then acts. Which of the two a save is, its commit record
// tells: the record (or the record's copy) stands once it committed, and
// one that reads whole decides. Without either, the save never committed
// (the rename of the record's draft into the record, in earlier versions of
// the record itself, was the commit); a draft decides nothing, but tells
// what its save wrote, and goes. Each happens only where the version that
// results is whole: its text names exactly the copies that remain, and each
// copy of a committed save is as the record says that save wrote it (its
// size and checksum). A save whose text stands in the project file's place
// is finished, never taken back. Where that cannot be made sure (records
// that do not read whole, the text of a save gone, a copy changed by other
// hands, copies of a save that a finish may have begun to rename, a folder
// of copies that is missing), nothing changes and the reason says what was
// found and how to go on. A link, pipe or folder under a name the save uses
// is never followed: the save's own leftover is set aside (its name
// removed), anything else stops the save with its name. What must be on the
// disk before a step that depends on it is flushed first, and a flush that
// fails stops the recovery there.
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

// Whether the file at path is a project text that names copies.
bool NamesCopies(TProjectFileSystem& disk, const std::string& path) {
  std::string text;
  std::string why;
  TNamedCopies named;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && CopiesNamedInText(text, named) && !named.empty();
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
  // Every copy has its saved name on the disk before the text takes the
  // project's: the project file never names copies that a power loss could
  // still give back their new names, nor stands beside the old ones.
  if (!FlushFolder(disk, folder, reason)) return false;
  if (!textInPlace) {
    if (!disk.Rename(tempFile, projectFile)) {
      reason = "Cannot rename file \"" + tempFile + "\" to file \"" + projectFile + "\".";
      return false;
    }
    progress.textRenamed = true;
  }
  // The text in place is on the disk before an old copy or the record goes:
  // without the record the next read would take a text that did not reach
  // it for an unfinished save's.
  if (!FlushFolder(disk, FolderOfPath(projectFile), reason)) return false;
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
  if (removed && !FlushFolder(disk, folder, reason)) return false;
  // The record's copy first: while the record stands, its copy is never another save's.
  for (const char* name : {commitCopyName, commitRecordName}) {
    if (!disk.Remove(folder + "/" + name)) {
      reason = "Cannot delete file \"" + folder + "/" + name + "\".";
      return false;
    }
  }
  return FlushFolder(disk, folder, reason);
}

namespace {

// A record of a save in the copies' folder as it was found: a regular file
// under its name, which reads whole or does not (why says why).
struct TRecordFound {
  std::string path;
  bool there = false;
  bool whole = false;
  TCommitRecord record;
  std::string why;
};

TRecordFound FindRecord(TProjectFileSystem& disk, const std::string& path, bool there) {
  TRecordFound found;
  found.path = path;
  found.there = there;
  found.whole = there && ReadRecord(disk, path, found.record, found.why);
  return found;
}

// What the recovery finds of a project and of what its saves left, taken
// whole before anything is decided.
struct TStock {
  std::string projectFile;
  std::string tempFile;  // the text of a save beside the project file
  std::string projectFolder;
  std::string folder;  // the copies' folder
  bool hasFolder = false;
  bool folderMissing = false;  // it was not there (or only as the lock made it just now, empty)
  std::vector<TFolderEntry> entries;
  std::vector<std::string> goes;       // names in the folder that go whatever else happens
  std::vector<std::string> newCopies;  // copies under their new names, in the order of their numbers
  bool text = false;                   // a regular file under the text's name
  bool tempGoes = false;               // a link or pipe under the text's name: it goes
  TRecordFound record;                 // the commit record
  TRecordFound copy;                   // its copy
  TRecordFound draft;                  // its draft: what a save that had not committed meant to record
  bool draftOfProject = false;         // the draft reads whole and is this project's
  // The record that reads whole (the record, else its copy), of the file at
  // wholePath; wholePath is empty without one, and damaged says why.
  TCommitRecord commit;
  std::string wholePath;
  std::string damaged;
  std::string recorded;      // the project file the whole record names
  std::string recordedTemp;  // and the text of its save
  bool mine = false;         // that file is this project's own
  std::string staleTemp;     // the text of a save under the project's earlier name
};

// Takes stock of the project and of what its saves left; false with reason
// where the copies' folder cannot be looked at whole or holds what this
// project must not act on (the read may go on where committed.textFile
// stays set: the folder keeps another project file's documents).
bool TakeStock(TProjectFileSystem& disk, const TProjectLock& lock, TStock& stock, TCommittedProject& committed,
               std::string& reason) {
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  const std::string& fileName = stock.projectFile;
  std::string& folder = stock.folder;
  std::string splitError;
  stock.hasFolder = ProjectTempFolder(fileName, folder, splitError);
  if (stock.hasFolder && FilePart(folder).size() > NAME_MAX)
    return refuse("The name of the folder of the project's documents \"" + folder +
                  "\" is too long: it may have at most " + std::to_string(NAME_MAX) +
                  " bytes, so the project file's name without its extension at most " +
                  std::to_string(NAME_MAX - std::strlen("TempSaveFiles")) + ".");
  // The copies are the project's own only in a folder of its own: through a
  // link the save would remove what another project keeps.
  if (stock.hasFolder && !disk.IsFolderOrAbsent(folder))
    return refuse("The folder of the project's documents \"" + folder +
                  "\" is a symbolic link or not a folder: the project keeps its documents only in a folder of its own "
                  "beside the project file.");
  // Nothing is removed unless the folder could be looked at whole: a
  // committed save must never be taken for an unfinished one.
  if (stock.hasFolder && !disk.List(folder, stock.entries)) return refuse("Cannot read the folder \"" + folder + "\".");

  // Under the names the save uses stand its own files. A link, pipe or
  // device under a leftover's name holds nothing of the project: its name
  // goes. A folder there, or anything but a file under a record's name,
  // stops everything.
  bool record = false;
  bool recordCopy = false;
  bool draft = false;
  bool holdsAnything = false;
  for (const TFolderEntry& entry : stock.entries) {
    const std::string& name = entry.name;
    holdsAnything = holdsAnything || name != lockFileName;
    const bool isNew = IsCopyName(name, newCopyPrefix);
    const bool isDraft = name == commitDraftName;
    const bool isRecord = name == commitRecordName || name == commitCopyName;
    // The drafts of the owner record and of the record's draft (written whole, then renamed into place).
    const bool ownDraft = name == std::string(ownerRecordName) + ".new" || name == std::string(commitDraftName) + ".new";
    const bool temporary = IsLeftTemporary(name);
    if (entry.IsFile()) {
      if (isNew) stock.newCopies.push_back(name);
      record = record || name == commitRecordName;
      recordCopy = recordCopy || name == commitCopyName;
      draft = draft || isDraft;
      // Never part of a version: a record's draft decides nothing, whatever it holds.
      if (isDraft || ownDraft || temporary) stock.goes.push_back(name);
      continue;
    }
    const bool leftover = isNew || isDraft || ownDraft || temporary;
    if (isRecord || (leftover && entry.IsFolder())) return refuse(NotAFileText(folder + "/" + name, entry));
    if (leftover) stock.goes.push_back(name);
  }
  SortByNumber(stock.newCopies, newCopyPrefix);
  // Not there when the project was reached: the lock (where this program
  // holds it) made it anew.
  stock.folderMissing =
      stock.hasFolder && !holdsAnything && (lock.IsHeldFor(fileName) ? lock.MadeFolder() : !disk.Look(folder).IsThere());
  const TFolderEntry temp = disk.Look(stock.tempFile);
  if (temp.IsFolder()) return refuse(NotAFileText(stock.tempFile, temp));
  stock.text = temp.IsFile();
  stock.tempGoes = temp.IsThere() && !stock.text;

  // A commit record (or its copy) of this project (wherever it stands now,
  // however its path is spelled) tells a save that committed. The record of
  // another project is left as it is, and so is everything else.
  stock.record = FindRecord(disk, folder + "/" + commitRecordName, record);
  stock.copy = FindRecord(disk, folder + "/" + commitCopyName, recordCopy);
  if (stock.record.whole && stock.copy.whole && stock.record.record.Text() != stock.copy.record.Text())
    return refuse("The folder \"" + folder + "\" holds the records \"" + stock.record.path + "\" and \"" +
                  stock.copy.path +
                  "\" of a save, and they do not agree: it cannot be told which save the files there belong to. "
                  "Nothing was changed.");
  const TRecordFound* whole = stock.record.whole ? &stock.record : stock.copy.whole ? &stock.copy : nullptr;
  if (whole != nullptr) {
    stock.commit = whole->record;
    stock.wholePath = whole->path;
  } else {
    for (const TRecordFound* found : {&stock.record, &stock.copy})
      if (found->there) stock.damaged += (stock.damaged.empty() ? "" : " ") + found->why;
  }
  const TCommitRecord& commit = stock.commit;
  if (whole != nullptr) {
    stock.recorded = RecordedPath(folder, commit.projectLine);
    stock.recordedTemp = RecordedPath(folder, commit.tempLine);
    stock.mine = disk.SameFile(stock.recorded, fileName);
    // Another project whose save this is, still unfinished: in this folder,
    // or in its own (this folder a copy of that one).
    const auto othersUnfinished = [&] {
      std::string itsFolder;
      std::string error;
      return KeepsCopiesIn(disk, stock.recorded, folder) ||
             (ProjectTempFolder(disk.LinkTarget(stock.recorded), itsFolder, error) &&
              disk.Look(itsFolder + "/" + commitRecordName).IsThere());
    };
    if (commit.form == 1
            ? !RecordIsOfProject(disk, folder, commit.projectLine, commit.tempLine, fileName, stock.tempFile)
            : !stock.mine && disk.Exists(stock.recorded) && othersUnfinished())
      return refuse(UnfinishedSaveText(disk, folder, stock.recorded, fileName));
  }
  // The draft of a record is no commit, but it tells what its save wrote.
  if (draft) {
    stock.draft = FindRecord(disk, folder + "/" + commitDraftName, true);
    stock.draftOfProject = stock.draft.whole &&
                           RecordIsOfProject(disk, folder, stock.draft.record.projectLine,
                                             stock.draft.record.tempLine, fileName, stock.tempFile);
  }

  // A folder that keeps another project file's documents is left as it is;
  // a read of this project goes on (it changes nothing), a save does not.
  if (stock.hasFolder) {
    TFolderOwner owner;
    if (!FindFolderOwner(disk, fileName, folder, owner, reason)) {
      committed.textFile.clear();
      return false;
    }
    committed.ownerRecorded = owner.recorded;
    committed.otherProjectsFolder = !owner.otherProject.empty();
    if (committed.otherProjectsFolder) {
      const std::string others = OtherProjectsFolderText(folder, owner.otherProject, fileName);
      reason = others + " Choose another name for the project.";
      // The text of a save of this project beside it is neither finished nor removed there.
      if (stock.text)
        committed.note = others + " The text of a save of the project \"" + stock.tempFile +
                         "\" was left as it is, and the project is opened as its file names it.";
      return false;
    }
    // Renamed with its folder after a save that did not commit, the project
    // left the text of that save under the old name: it goes, where the
    // old name is nobody's now (no file, no folder of copies).
    std::string oldFolder;
    std::string error;
    const std::string& old = owner.recordedFile;
    if (!record && !recordCopy && !old.empty() && !owner.recorded &&
        disk.SameFile(FolderOfPath(old), stock.projectFolder) && !disk.Look(old).IsThere() &&
        disk.Look(ProjectTempFile(old)).IsFile() && ProjectTempFolder(old, oldFolder, error) &&
        !disk.Look(oldFolder).IsThere())
      stock.staleTemp = ProjectTempFile(old);
  }
  return true;
}

// What the recovery does, decided once over the stock.
struct TPlan {
  bool finish = false;       // the committed save is finished: its pending copies renamed, then its text
  bool textInPlace = false;  // its text is the project file already
  std::vector<std::string> pending;  // its copies still under their new names, in the record's order
  bool takeBack = false;     // the committed save is taken back: its records go first
  bool rollBack = false;     // what a save that never committed left goes: its text, then its copies from the last
  bool copyGoesFirst = false;  // a record's copy that does not read whole, of a save that never committed
  bool removesText = false;  // the name of the save's text goes
  bool Changes() const { return finish || takeBack || rollBack || removesText; }
};

// Whether the new copies in the folder are all of the record's.
bool NamesEveryNewCopy(const TCommitRecord& record, const std::vector<std::string>& newCopies,
                       std::string& unnamed) {
  for (const std::string& name : newCopies) {
    bool named = false;
    for (const TRecordedCopy& copy : record.copies) named = named || copy.name == name;
    if (!named) {
      unnamed = name;
      return false;
    }
  }
  return true;
}

// Whether the draft of a save's record, read whole, shows that none of its
// copies took its place: no copy it names stands under its saved name as
// the draft says it was written, and the folder holds no new copy it does
// not name. A finish renames every copy before the text, so neither did the
// text. Of an earlier draft without checksums nothing can be told.
bool DraftShowsNothingInPlace(TProjectFileSystem& disk, const TStock& stock) {
  const TCommitRecord& draft = stock.draft.record;
  std::string unnamed;
  if (!stock.draftOfProject || !draft.HasChecksums() || !NamesEveryNewCopy(draft, stock.newCopies, unnamed))
    return false;
  std::string difference;
  for (const TRecordedCopy& copy : draft.copies) {
    const TFolderEntry* saved = FindEntry(stock.entries, SavedName(copy.name));
    if (saved != nullptr && saved->IsFile() &&
        AsWritten(disk, stock.folder + "/" + SavedName(copy.name), draft, copy.size, copy.checksum, saved->size,
                  difference))
      return false;
  }
  return true;
}

// Whether a record's copy with no record beside it is of a save that never
// committed: beside the draft of its record, which was never renamed into
// the record, the copy either does not read whole or is the draft's record,
// and the draft shows that nothing of its save took its place. This version
// writes the copy once its record stands, so there the record's rename did
// not reach the disk; earlier versions wrote the copy before their commit.
bool SaveThatNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return !stock.record.there && stock.copy.there &&
         (!stock.copy.whole || stock.copy.record.Text() == stock.draft.record.Text()) &&
         DraftShowsNothingInPlace(disk, stock);
}

// Whether the draft of a record tells that the save that left it never
// touched the version before it. A save makes the draft's name before its
// first copy (without a record in it yet, so it does not read whole) and
// renames it into the record at its commit, which comes before any copy
// takes its saved name: a draft that does not read whole is that mark. A
// whole draft names what its save wrote, and must show that none of it took
// its place.
bool DraftTellsSaveNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return stock.draft.there && (!stock.draft.whole || DraftShowsNothingInPlace(disk, stock));
}

// How to go on where no record reads whole: a record's copy alone tells
// nothing of a save and may go; a damaged record beside a project file that
// names exactly the copies there goes only by the user's word, who knows
// whether that file and those copies are the save last made.
std::string DamagedRecordsWayOn(const TStock& stock, bool oldNamed) {
  if (!stock.record.there)
    return " The file \"" + stock.copy.path + "\" tells nothing of a save: to go on, remove it, then open the "
           "project again.";
  if (!oldNamed) return "";
  std::string records = "\"" + stock.record.path + "\"";
  if (stock.copy.there) records += " and \"" + stock.copy.path + "\"";
  return " If the project file and its copies hold the save you made last, move " + records +
         " out of the folder, then open the project again.";
}

// That the copies' folder is missing while the text of a save names copies in it.
std::string FolderMissingText(const TStock& stock) {
  return "The folder of the project's documents \"" + stock.folder + "\" is missing, and the text of a save \"" +
         stock.tempFile + "\" names copies in it: it cannot be told whether that save committed. Nothing was "
         "changed. If the folder was moved or renamed, put it back, then open the project again.";
}

// Decides what becomes of what the saves left: a committed save is finished
// or taken back, what one that never committed left goes, or nothing
// changes; each only where what results is one whole version. False with
// reason where nothing may change (committed.textFile tells where the read
// may go on).
bool Decide(TProjectFileSystem& disk, TStock& stock, TPlan& plan, TCommittedProject& committed, std::string& reason) {
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  const std::string& fileName = stock.projectFile;
  const std::string& tempFile = stock.tempFile;
  const std::string& folder = stock.folder;
  const std::vector<std::string>& newCopies = stock.newCopies;
  const std::vector<TFolderEntry>& entries = stock.entries;
  const TCommitRecord& commit = stock.commit;
  const bool text = stock.text;
  plan.removesText = stock.tempGoes;
  const bool committedSave = stock.record.there || stock.copy.there;
  std::string notWhole;
  if (SaveThatNeverCommitted(disk, stock) && OldVersionIsWhole(disk, fileName, entries, folder, notWhole)) {
    // A record's copy alone, of a save that never committed, goes first,
    // then what that save left.
    plan.copyGoesFirst = plan.rollBack = true;
  } else if (committedSave && stock.wholePath.empty()) {
    // No record reads whole: it cannot be told which save the files belong
    // to, also where nothing of a save seems left (the project file names
    // exactly the copies there): whether the project file is the text of
    // the save that renamed them, no record tells. A record's copy alone
    // that does not read whole holds nothing that tells a save: the box says
    // so.
    const bool oldNamed = OldVersionIsWhole(disk, fileName, entries, folder, notWhole);
    const std::string left = LeftText(newCopies, folder, text ? tempFile : "");
    return refuse(stock.damaged + " It cannot be told which save the files in the folder \"" + folder +
                  "\" belong to" +
                  (!left.empty() ? " (it holds " + left + ")"
                   : oldNamed    ? ", nor whether the project file \"" + fileName + "\" is the text of that save"
                                 : ": " + notWhole) +
                  ". Nothing was changed." + DamagedRecordsWayOn(stock, left.empty() && oldNamed));
  } else if (committedSave) {
    const std::string& wholePath = stock.wholePath;
    const std::string& recorded = stock.recorded;
    // Every new copy in the folder is one the record names: a record that
    // lacks one is not acted on.
    std::string unnamed;
    if (!NamesEveryNewCopy(commit, newCopies, unnamed))
      return refuse(CannotFinishText(folder, recorded,
                                     "its record \"" + wholePath + "\" does not name the copy \"" + folder + "/" +
                                         unnamed + "\" that the folder holds",
                                     ""));
    const TCopyStates states = StatesOfCopies(disk, commit, entries, folder, wholePath);
    plan.pending = states.pending;
    // The text of the save beside the project file, or in its place already
    // (renamed by the finish, or by other hands before the copies took their
    // names): the save is finished, or nothing changes. A save whose text is
    // in place is never taken back. A record without sizes cannot tell its
    // text from an older one naming the same copies, and a save whose text
    // stands beside another project file (the project renamed since) may be
    // that project's: there the text counts as in place only once every copy
    // has its saved name.
    std::string textDifference;
    std::string placeDifference;
    if (text && IsTextOfSave(disk, tempFile, commit, folder, textDifference)) {
      plan.finish = true;
    } else if ((states.because.empty() && plan.pending.empty()) ||
               (commit.HasSizes() && (stock.mine || !disk.Exists(stock.recordedTemp)))) {
      plan.finish = plan.textInPlace = IsTextOfSave(disk, fileName, commit, folder, placeDifference);
      // A file under the text's name then is no text of that save. A project
      // text naming copies there is of a save that never committed (no record
      // names it) and goes, or the next open could not tell it from the text
      // of a save whose records are gone; anything else stays.
      if (plan.textInPlace && text) {
        if (NamesCopies(disk, tempFile))
          plan.removesText = true;
        else
          committed.strayText = tempFile;
      }
    }
    if (plan.finish) {
      if (!states.because.empty()) return refuse(CannotFinishText(folder, recorded, states.because, states.putBack));
      const std::string& finishedText = plan.textInPlace ? fileName : tempFile;
      std::string why;
      if (commit.HasSizes() && !FileNamesRecordedCopies(disk, finishedText, commit, folder, why))
        return refuse(CannotFinishText(folder, recorded,
                                       "its record \"" + wholePath + "\" does not agree with the text of that save \"" +
                                           finishedText + "\": " + why,
                                       ""));
      // A folder under a saved name the finish gives stops it before anything is renamed.
      for (const std::string& name : plan.pending) {
        const TFolderEntry* there = FindEntry(entries, SavedName(name));
        if (there != nullptr && there->IsFolder()) {
          reason = NotAFileText(folder + "/" + SavedName(name), *there);
          committed.textFile = finishedText;
          for (const std::string& copy : plan.pending)
            committed.newCopyNumbers.insert(CopyNumber(copy, newCopyPrefix));
          return false;
        }
      }
    } else {
      // The text of the save is gone or not as it wrote it: a renamed
      // project whose text kept the old name, a text removed or changed by
      // other hands. The save is taken back where the version before it is
      // whole and was not touched.
      if (!stock.mine && !disk.Exists(recorded) && disk.Exists(stock.recordedTemp))
        return refuse(UnfinishedSaveText(disk, folder, recorded, fileName));
      const std::string textPath = stock.mine || !disk.Exists(recorded) ? tempFile : Normal(stock.recordedTemp);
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
        plan.takeBack = true;
        if (stock.mine || !disk.Exists(recorded))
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
    // where the version before it is whole and the draft of its record tells
    // that none of it took its place, or else its copies are all that a save
    // writes before its finish could begin (numbered from 0 without a gap):
    // a committed save whose records other hands removed is told by the
    // copies its finish renamed, and stays. A text alone beside a
    // folder without copies is of a save that had none, unless it names
    // copies: then the version before it must be whole, and the folder
    // there. Beside a whole version, a text that does not name the copies
    // there is nobody's and stays as it is.
    const bool savedCopies = !CopiesInFolder(entries, savedCopyPrefix).empty();
    const bool textAnywhere = text || !stock.staleTemp.empty();
    const auto cannotTell = [&] {
      return refuse("The folder \"" + folder + "\" holds no record of a save, but what a save that did not finish left: " +
                    LeftText(newCopies, folder, text ? tempFile : Normal(stock.staleTemp)) +
                    ". It cannot be told whether that save committed, so which files hold the project's last whole "
                    "save. Nothing was changed.");
    };
    if (newCopies.empty() && !savedCopies) {
      const bool namesCopies = text && NamesCopies(disk, tempFile);
      if (namesCopies && !OldVersionIsWhole(disk, fileName, entries, folder, notWhole))
        return stock.folderMissing ? refuse(FolderMissingText(stock)) : cannotTell();
      // Without the folder it names copies in, the text stays: a save writes its own over it.
      if (namesCopies && stock.folderMissing) {
        committed.strayText = tempFile;
      } else {
        plan.removesText = true;
      }
    } else if (!OldVersionIsWhole(disk, fileName, entries, folder, notWhole)) {
      if (textAnywhere) return cannotTell();
      return refuse("The folder \"" + folder + "\" holds copies that a save of the project did not finish, such as \"" +
                    folder + "/" + newCopies.front() + "\", and they cannot go, since " + notWhole +
                    ". Nothing was changed. To open the project as its file names it, move the files named \"" +
                    newCopyPrefix + "...\" out of the folder, then open the project again.");
    } else if (DraftTellsSaveNeverCommitted(disk, stock)) {
      plan.rollBack = true;
    } else if (newCopies.empty()) {
      if (NamesSavedCopies(disk, tempFile, entries, folder)) return cannotTell();
      committed.strayText = tempFile;
    } else if (!NumberedFromZero(newCopies, newCopyPrefix)) {
      return cannotTell();
    } else {
      plan.rollBack = true;
    }
  }
  if (!plan.rollBack) stock.staleTemp.clear();
  if (plan.rollBack || plan.takeBack) plan.removesText = plan.removesText || text;
  return true;
}

}  // namespace

bool TProjectManager::Recover(const std::string& fileName, const TProjectLock& lock, TCommittedProject& committed,
                              std::string& reason) {
  // Without the lock of the project's folder another program may be saving
  // there: everything is looked at, nothing is changed, as on a medium that
  // cannot be changed. With it, every change makes sure first that the
  // folder is still the one held, and is done in that folder.
  TLookOnlyFileSystem lookOnly(Files());
  THolderFileSystem holder(Files(), lock, fileName);
  TProjectFileSystem& disk = lock.IsHeldFor(fileName) ? static_cast<TProjectFileSystem&>(holder) : lookOnly;
  committed = TCommittedProject{};
  committed.textFile = fileName;
  // 1. What is on the disk.
  TStock stock;
  stock.projectFile = fileName;
  stock.tempFile = ProjectTempFile(fileName);
  stock.projectFolder = FolderOfPath(fileName);
  if (!TakeStock(disk, lock, stock, committed, reason)) return false;
  // 2. What becomes of it.
  TPlan plan;
  if (!Decide(disk, stock, plan, committed, reason)) return false;
  // 3. That done, where it can be.
  const std::string& folder = stock.folder;
  const std::string& tempFile = stock.tempFile;
  const std::string& projectFolder = stock.projectFolder;
  if (!plan.Changes() && stock.goes.empty() && stock.staleTemp.empty()) return true;
  // What the committed state is while nothing or only part of the finish is done.
  if (plan.finish) {
    committed.textFile = plan.textInPlace ? fileName : tempFile;
    for (const std::string& name : plan.pending) committed.newCopyNumbers.insert(CopyNumber(name, newCopyPrefix));
  }
  // A read-only medium or folder: everything stays as it is, and a read goes
  // on from the committed state.
  if ((plan.finish || plan.takeBack || plan.rollBack || !stock.goes.empty()) &&
      !disk.CanChange(folder)) {
    committed.unchangeable = folder;
    committed.note.clear();
    committed.strayText.clear();
    return true;
  }
  if (((plan.finish && !plan.textInPlace) || plan.removesText || !stock.staleTemp.empty()) &&
      !disk.CanChange(projectFolder)) {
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
  // A record's copy that does not read whole goes first, and is gone on the
  // disk before anything of its save: what a power loss part-way leaves
  // never holds it beside less than its draft showed.
  if (plan.copyGoesFirst && (!remove(stock.copy.path) || !FlushFolder(disk, folder, reason))) return false;
  // A save taken back is no longer committed once its records are gone on
  // the disk: what is left of it then goes as any unfinished save's, also
  // after a kill part-way.
  if (plan.takeBack) {
    for (const TRecordFound* found : {&stock.copy, &stock.record})
      if (found->there && !remove(found->path)) return false;
    if (!FlushFolder(disk, folder, reason)) return false;
    plan.rollBack = true;
  }
  // The text first, then the copies from the last, then the draft: what a
  // kill or a power loss part-way leaves is still all a save wrote before
  // its finish could begin.
  bool removedText = false;
  for (const std::string& path : {plan.removesText ? tempFile : std::string(), stock.staleTemp}) {
    if (path.empty()) continue;
    if (!remove(path)) return false;
    removedText = true;
  }
  if (plan.rollBack && removedText && !FlushFolder(disk, projectFolder, reason)) return false;
  if (plan.rollBack && !stock.newCopies.empty()) {
    for (auto name = stock.newCopies.rbegin(); name != stock.newCopies.rend(); ++name)
      if (!remove(folder + "/" + *name)) return false;
    if (!FlushFolder(disk, folder, reason)) return false;
  }
  // The draft last: until the copies are gone on the disk it tells that their save never committed.
  for (const std::string& name : stock.goes)
    if (!remove(folder + "/" + name)) return false;
  if (plan.rollBack && !FlushFolder(disk, folder, reason)) return false;
  if (plan.finish) {
    TFinishProgress progress;
    if (!FinishCommit(disk, folder, fileName, tempFile, stock.commit, plan.pending, plan.textInPlace, progress,
                      reason)) {
      // The read goes on from where the finish got to.
      committed.textFile = plan.textInPlace || progress.textRenamed ? fileName : tempFile;
      committed.newCopyNumbers.clear();
      for (std::size_t i = progress.renamed; i < plan.pending.size(); ++i)
        committed.newCopyNumbers.insert(CopyNumber(plan.pending[i], newCopyPrefix));
      return false;
    }
    committed.finished = true;
  }
  committed.textFile = fileName;
  committed.newCopyNumbers.clear();
  return true;
}
