// What the next read or save of a project does with what an earlier save
// left. The recovery first takes stock of everything on the disk (the
// project file and the text of a save beside it, every copy in the copies'
// folder, each record, whether the folder is there), then decides once,
// then acts. Every finished save keeps the record of its version (its text
// and each copy with its size and checksum, ProjectNames.h); a save under
// way keeps the draft of its record and, once it committed, the record and
// the record's copy. The rule is one: the project opens as the newest
// version whose record the disk matches byte for byte (the save that
// committed, its copies under their new names or their saved ones, is
// finished; else the version in place is gone back to; else the save whose
// draft names the text standing in the project file's place commits and is
// finished), and only what no such version names goes. A record that does
// not read may be of a newer version: where no record of a save reads
// whole, nothing goes. Where no record is matched, a version without its
// record (saved by an earlier version of the program, until its first
// save), or whose record the disk does not match (other hands changed it,
// or the record is an earlier save's or another's), is judged by names and
// numbers as then, only where that tells one whole version. Else nothing
// changes, and the reason says what was found and what the user can do
// (never naming a record that no save wrote). A link, pipe or folder under
// a name the save uses is never followed: the save's own leftover is set
// aside (its name removed), anything else stops the save with its name.
// What must be on the disk before a step that depends on it is flushed
// first, and a flush that fails stops the recovery there.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>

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
#include "project/ProjectVersionOnDisk.h"

namespace {

// A writer's temporary file of a copy: what a save killed while it wrote left.
bool IsLeftTemporary(const std::string& name) {
  std::string target;
  return IsTempFileBesideName(name, target) &&
         (IsCopyName(target, newCopyPrefix) || IsCopyName(target, savedCopyPrefix));
}

// Whether the record names the copy under its new name, or with saved under
// the name it is saved under.
bool RecordNames(const TCommitRecord& record, const std::string& name, bool saved) {
  return std::any_of(record.copies.begin(), record.copies.end(), [&](const TRecordedCopy& copy) {
    return (saved ? SavedName(copy.name) : copy.name) == name;
  });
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

// How to go on where the copies' folder is a symbolic link or no folder:
// the folder a link leads to (moved there, the link put in its place)
// moved back in the link's place, unless it is another project's; a link
// to another project's folder, or to nothing, removed; anything else moved
// elsewhere.
std::string NotOwnFolderWayOn(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile) {
  const std::string target = disk.LinkTarget(folder);
  const std::string thenOpen = ", then open the project again.";
  if (target == folder) return " To go on, move \"" + folder + "\" elsewhere" + thenOpen;
  if (!disk.Look(target).IsFolder())
    return " It leads to no folder. To go on, remove the link \"" + folder + "\"" + thenOpen;
  TFolderOwner owner;
  std::string why;
  if (FindFolderOwner(disk, projectFile, target, owner, why) && !owner.otherProject.empty())
    return " It leads to the folder of the documents of the project \"" + owner.otherProject +
           "\". To go on, remove the link \"" + folder + "\"" + thenOpen;
  return " To go on, remove the link \"" + folder + "\" and move the folder it leads to, \"" + target + "\", to \"" +
         folder + "\"" + thenOpen;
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
// version, or there is no version yet (neither the file nor a saved copy),
// told by their names where no record of that version tells it by their
// bytes; why says what is not whole. A project file that is the text a
// record of a later save names (savesText: the record) is that save's, not
// the version before it.
bool OldVersionIsWhole(TProjectFileSystem& disk, const std::string& projectFile,
                       const std::vector<TFolderEntry>& entries, const std::string& folder,
                       const std::string& savesText, std::string& why) {
  const TFolderCopies saved = CopiesInFolder(entries, savedCopyPrefix);
  const std::string file = "the project file \"" + projectFile + "\"";
  if (!disk.Look(projectFile).IsThere()) {
    why = file + " is missing";
    return saved.empty();
  }
  if (!savesText.empty()) {
    why = file + " is the text of the save that \"" + savesText + "\" records, not of the save before it";
    return false;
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

// What the copies of a save are now, each told by its content: the ones
// still under their new names as written (pending), the ones renamed
// already (only where the new name is gone: a rename leaves no copy
// behind). The first copy that is neither gives because (why the save
// cannot be finished); putBack names every such copy, as the save wrote it
// under its new name.
struct TCopyStates {
  std::vector<std::string> pending;
  std::string because;
  std::vector<std::string> putBack;
  bool renamed = false;  // a copy may have replaced the one before it: its saved name holds it as written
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
    if (freshOk) {
      if (states.because.empty()) states.pending.push_back(copy.name);
      continue;
    }
    // Told by its content, a copy renamed already is one whatever the order;
    // a record of the second form tells only sizes, which the old copies may
    // share: there a copy is renamed only before every pending one.
    const bool savedThere = saved != nullptr && saved->IsFile();
    if (!freshThere && savedThere && (record.HasChecksums() || states.pending.empty()) &&
        AsWritten(disk, savedPath, record, copy.size, copy.checksum, saved->size, savedDifference)) {
      states.renamed = true;
      continue;  // renamed already
    }
    states.putBack.push_back(freshPath);
    if (!states.because.empty()) continue;
    const std::string recordText = "its record \"" + recordPath + "\" says that save wrote it";
    if (freshThere) {
      states.because = "its copy \"" + freshPath + "\" is not as " + recordText + freshDifference;
    } else {
      states.because = "its copy \"" + freshPath + "\" is missing";
      if (savedThere) states.because += ", and \"" + savedPath + "\" is not as " + recordText + savedDifference;
    }
  }
  return states;
}

// The paths in quotes, joined: "a", "b" and "c".
std::string Quoted(const std::vector<std::string>& paths) {
  std::string text;
  for (std::size_t i = 0; i < paths.size(); ++i)
    text += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + ("\"" + paths[i] + "\"");
  return text;
}

// The way on where a save's copies are missing or changed: each put back as that save wrote it.
std::string PutBackText(const std::vector<std::string>& putBack) {
  if (putBack.empty()) return "";
  return " To go on, put back " + Quoted(putBack) + " as that save wrote " + (putBack.size() == 1 ? "it" : "them") +
         ", then open the project again.";
}

// That a committed save cannot be finished, and how to go on where that is known.
std::string CannotFinishText(const std::string& folder, const std::string& recorded, const std::string& because,
                             const std::string& wayOn) {
  return "The folder \"" + folder + "\" holds a save of the project \"" + Normal(recorded) +
         "\" that did not finish. It cannot be finished, since " + because + ". Nothing was changed." + wayOn;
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

bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, const std::string& kept, TFinishProgress& progress, std::string& reason) {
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
    if (RecordNames(record, entry.name, true)) continue;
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
  const auto remove = [&](const char* name) {
    if (disk.Remove(folder + "/" + name)) return true;
    reason = "Cannot delete file \"" + folder + "/" + name + "\".";
    return false;
  };
  // A record without checksums proves no version: it goes, and with it the
  // record of the version before, which the disk no longer matches.
  if (!record.HasChecksums()) {
    for (const char* name : {commitCopyName, commitRecordName, versionRecordName})
      if (!remove(name)) return false;
    return FlushFolder(disk, folder, reason);
  }
  // The other record goes first. Kept, the record's copy takes the
  // version's name only once a record beside it (damaged, or another's) is
  // gone on the disk: the version's record never stands beside a commit
  // record that does not read. While the record stands, its copy is never
  // another save's.
  const bool keepsCopy = kept == commitCopyName;
  if (!remove(keepsCopy ? commitRecordName : commitCopyName)) return false;
  if (keepsCopy && !FlushFolder(disk, folder, reason)) return false;
  const std::string from = folder + "/" + kept;
  const std::string to = folder + "/" + versionRecordName;
  if (!disk.Rename(from, to)) {
    reason = "Cannot rename file \"" + from + "\" to file \"" + to + "\".";
    return false;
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
  TRecordFound version;                // the record of the version in place
  bool draftOfProject = false;         // the draft reads whole and is this project's
  // The record that reads whole (the record, else its copy), of the file at
  // wholePath; wholePath is empty without one, and damaged says why.
  TCommitRecord commit;
  std::string wholePath;
  std::string damaged;
  bool recordsDisagree = false;  // the record and its copy both read whole, and differ
  std::string recorded;      // the project file the whole record names
  std::string recordedTemp;  // and the text of its save
  bool mine = false;         // that file is this project's own
  std::string staleTemp;     // the text of a save under the project's earlier name
};

// The whole record found as the one that tells the committed save.
void TakeAsCommit(TProjectFileSystem& disk, TStock& stock, const TRecordFound& found) {
  stock.commit = found.record;
  stock.wholePath = found.path;
  stock.recorded = RecordedPath(stock.folder, stock.commit.projectLine);
  stock.recordedTemp = RecordedPath(stock.folder, stock.commit.tempLine);
  stock.mine = disk.SameFile(stock.recorded, stock.projectFile);
}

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
                  "beside the project file. Nothing was changed." + NotOwnFolderWayOn(disk, folder, fileName));
  // Nothing is removed unless the folder could be looked at whole: a
  // committed save must never be taken for an unfinished one.
  if (stock.hasFolder && !disk.List(folder, stock.entries))
    return refuse("Cannot read the folder \"" + folder + "\". Nothing was changed. To go on, give this user the "
                  "rights to read, write and open the folder \"" + folder + "\" (a save changes it), then open the "
                  "project again.");

  // Under the names the save uses stand its own files. A link, pipe or
  // device under a leftover's name holds nothing of the project: its name
  // goes. A folder there, or anything but a file under a record's name,
  // stops everything.
  bool record = false;
  bool recordCopy = false;
  bool draft = false;
  bool version = false;
  bool holdsAnything = false;
  for (const TFolderEntry& entry : stock.entries) {
    const std::string& name = entry.name;
    holdsAnything = holdsAnything || name != lockFileName;
    const bool isNew = IsCopyName(name, newCopyPrefix);
    const bool isDraft = name == commitDraftName;
    const bool isRecord = name == commitRecordName || name == commitCopyName || name == versionRecordName;
    // The drafts of the owner record, of the record's draft and of the
    // version's record (each written whole, then renamed into place).
    const bool ownDraft = name == std::string(ownerRecordName) + ".new" ||
                          name == std::string(commitDraftName) + ".new" ||
                          name == std::string(versionRecordName) + ".new";
    const bool temporary = IsLeftTemporary(name);
    if (entry.IsFile()) {
      if (isNew) stock.newCopies.push_back(name);
      record = record || name == commitRecordName;
      recordCopy = recordCopy || name == commitCopyName;
      version = version || name == versionRecordName;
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
  // another project is left as it is, and so is everything else. Where the
  // two read whole and differ, the one the disk matches is taken (Decide).
  stock.record = FindRecord(disk, folder + "/" + commitRecordName, record);
  stock.copy = FindRecord(disk, folder + "/" + commitCopyName, recordCopy);
  // The record of the version in place is read only where something of a save is left (Decide).
  stock.version.path = folder + "/" + versionRecordName;
  stock.version.there = version;
  stock.recordsDisagree =
      stock.record.whole && stock.copy.whole && stock.record.record.Text() != stock.copy.record.Text();
  const TRecordFound* whole = stock.record.whole ? &stock.record : stock.copy.whole ? &stock.copy : nullptr;
  if (whole != nullptr) {
    TakeAsCommit(disk, stock, *whole);
  } else {
    for (const TRecordFound* found : {&stock.record, &stock.copy})
      if (found->there) stock.damaged += (stock.damaged.empty() ? "" : " ") + found->why;
  }
  const TCommitRecord& commit = stock.commit;
  if (whole != nullptr) {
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

// The disk as the decision looks at it: each file's checksum is taken once,
// however many records ask for it.
class TSummedOnce : public TPassOnFileSystem {
 public:
  using TPassOnFileSystem::TPassOnFileSystem;
  bool Checksum(const std::string& path, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
    auto found = sums.find({path, kind});
    if (found == sums.end()) {
      TSum sum;
      sum.read = TPassOnFileSystem::Checksum(path, kind, sum.size, sum.checksum, &sum.summed);
      found = sums.emplace(std::pair(path, kind), sum).first;
    }
    size = found->second.size;
    checksum = found->second.checksum;
    if (summed != nullptr) *summed = found->second.summed;
    return found->second.read;
  }

 private:
  struct TSum {
    bool read = false;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    TFolderEntry summed;
  };
  std::map<std::pair<std::string, TChecksumKind>, TSum> sums;
};

// What the recovery does, decided once over the stock.
struct TPlan {
  bool finish = false;       // the committed save is finished: its pending copies renamed, then its text
  bool textInPlace = false;  // its text is the project file already
  std::vector<std::string> pending;  // its copies still under their new names, in the record's order
  std::string kept;          // the record that becomes the version's record at the end of the finish
  bool commitDraft = false;  // the draft is renamed into the record before the finish: its save commits
  bool takeBack = false;     // the committed save is taken back: its records go first
  bool rollBack = false;     // what a save that never committed left goes: its text, then its copies from the last
  std::vector<std::string> unnamedSaved;  // saved copies the version in place does not name: they go with the rest
  bool copyGoesFirst = false;  // a record's copy that does not read whole, of a save that never committed
  bool removesText = false;  // the name of the save's text goes
  bool Changes() const { return finish || takeBack || rollBack || removesText; }
};

// Whether the new copies in the folder are all of the record's.
bool NamesEveryNewCopy(const TCommitRecord& record, const std::vector<std::string>& newCopies,
                       std::string& unnamed) {
  for (const std::string& name : newCopies) {
    if (!RecordNames(record, name, false)) {
      unnamed = name;
      return false;
    }
  }
  return true;
}

// How the disk stands against a save's record: whether its text and every
// copy it names are there as the record says they were written, and which
// copies still have their new names (the save is whole: it can be
// finished), or else why not.
struct TSaveMatch {
  TCopyStates states;
  std::string unnamed;         // a new copy in the folder that the record does not name
  bool textAtTemp = false;     // its text stands beside the project file as written
  bool textInPlace = false;    // its text is the project file
  std::string textDifference;  // how the text beside the project file differs
  std::string disagrees;       // how the record disagrees with the text found
  bool whole = false;
  bool TextFound() const { return textAtTemp || textInPlace; }
};

// The record of a save against the disk. The text beside the project file
// counts first; in its place already (renamed by the finish, or by other
// hands before the copies took their names), where a record without sizes
// can tell it from an older text naming the same copies and the project
// file is the record's own (a save whose text stands beside another project
// file, the project renamed since, may be that project's): otherwise the
// text counts as in place only once every copy has its saved name. A
// draft's text counts only in place.
TSaveMatch MatchSave(TProjectFileSystem& disk, const TStock& stock, const TCommitRecord& record,
                     const std::string& recordPath, bool draft) {
  TSaveMatch match;
  match.states = StatesOfCopies(disk, record, stock.entries, stock.folder, recordPath);
  NamesEveryNewCopy(record, stock.newCopies, match.unnamed);
  if (!draft && stock.text)
    match.textAtTemp = IsTextOfSave(disk, stock.tempFile, record, stock.folder, match.textDifference);
  const bool mine = disk.SameFile(RecordedPath(stock.folder, record.projectLine), stock.projectFile);
  std::string placeDifference;
  if (!match.textAtTemp && (draft || (match.states.because.empty() && match.states.pending.empty()) ||
                            (record.HasSizes() &&
                             (mine || !disk.Exists(RecordedPath(stock.folder, record.tempLine))))))
    match.textInPlace = IsTextOfSave(disk, stock.projectFile, record, stock.folder, placeDifference);
  const std::string& text = match.textInPlace ? stock.projectFile : stock.tempFile;
  std::string why;
  if (match.TextFound() && record.HasSizes() && !FileNamesRecordedCopies(disk, text, record, stock.folder, why))
    match.disagrees = "its record \"" + recordPath + "\" does not agree with the text of that save \"" + text +
                      "\": " + why;
  match.whole = match.TextFound() && match.unnamed.empty() && match.states.because.empty() && match.disagrees.empty();
  return match;
}

// How the disk stands against the record of the version in place, judged
// by the bytes (the mark of a save never decides here). A record that does
// not read whole, or without checksums, proves nothing.
TVersionOnDisk VersionOnDisk(TProjectFileSystem& disk, const TStock& stock) {
  if (!stock.version.whole) return TVersionOnDisk{};
  return JudgeVersionOnDisk(disk, stock.projectFile, stock.folder, stock.version.record, TVersionLook::bytes);
}

// Whether each copy the record of the version in place names stands under
// its saved name as written, byte for byte.
bool VersionCopiesMatch(TProjectFileSystem& disk, const TStock& stock) {
  const TVersionOnDisk judged = VersionOnDisk(disk, stock);
  return judged.recorded && judged.copiesAsRecorded;
}

// Whether the disk matches the record of the version in place: the project
// file is its text and each copy it names stands under its saved name as
// written, byte for byte.
bool VersionMatches(TProjectFileSystem& disk, const TStock& stock) { return VersionOnDisk(disk, stock).Matches(); }

// The record (with checksums) of a save whose text the project file is, and
// not the text of the version in place as its own record gives it: the
// project file is then not the version before that save. Empty for none. (A
// save may write the text of the version before it byte for byte.)
std::string SaveWhoseTextIsInPlace(TProjectFileSystem& disk, const TStock& stock) {
  std::string difference;
  const TCommitRecord& version = stock.version.record;
  if (stock.version.whole && version.HasChecksums() && IsTextOfSave(disk, stock.projectFile, version, "", difference))
    return "";
  for (const TRecordFound* found : {&stock.record, &stock.copy, &stock.draft}) {
    if (!found->whole || !found->record.HasChecksums() || (found == &stock.draft && !stock.draftOfProject)) continue;
    if (IsTextOfSave(disk, stock.projectFile, found->record, stock.folder, difference)) return found->path;
  }
  return "";
}

// Whether the draft of a save's record, read whole, shows that none of what
// its save wrote took the place of the version before it: the project file
// is not its text, the folder holds no new copy it does not name, and no
// copy it names stands under its saved name as the draft says it was
// written where its new name is gone (a rename leaves nothing under the new
// name: a copy under both names tells nothing). Of an earlier draft without
// checksums nothing can be told.
bool DraftShowsNothingInPlace(TProjectFileSystem& disk, const TStock& stock) {
  const TCommitRecord& draft = stock.draft.record;
  std::string unnamed;
  std::string difference;
  if (!stock.draftOfProject || !draft.HasChecksums() || !NamesEveryNewCopy(draft, stock.newCopies, unnamed) ||
      IsTextOfSave(disk, stock.projectFile, draft, stock.folder, difference))
    return false;
  return !StatesOfCopies(disk, draft, stock.entries, stock.folder, stock.draft.path).renamed;
}

// A record's copy beside the draft of its record, with no record: the
// draft's rename into the record did not last (this version writes the copy
// once the record stands; earlier versions wrote it before their commit, and
// it may not read whole): its save never committed.
bool CopyOfDraft(const TStock& stock) {
  return !stock.record.there && stock.copy.there && stock.draft.there &&
         (!stock.copy.whole || stock.copy.record.Text() == stock.draft.record.Text());
}

// Whether a record's copy with no record beside it is of a save that never
// committed (CopyOfDraft), and the draft shows that nothing of its save took
// its place.
bool SaveThatNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return CopyOfDraft(stock) && DraftShowsNothingInPlace(disk, stock);
}

// Whether the draft of a record tells that the save that left it never
// touched the version before it. A save makes the draft's name before its
// first copy (without a record in it yet, so it does not read whole) and
// renames it into the record at its commit, which comes before any copy
// takes its saved name; a roll-back or take-back puts that mark back before
// it removes anything. A draft that does not read whole is that mark. A
// whole draft names what its save wrote, and must show that none of it took
// its place.
bool DraftTellsSaveNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return stock.draft.there && (!stock.draft.whole || DraftShowsNothingInPlace(disk, stock));
}


// That the copies' folder is missing while the text of a save names copies in it.
std::string FolderMissingText(const TStock& stock) {
  return "The folder of the project's documents \"" + stock.folder + "\" is missing, and the text of a save \"" +
         stock.tempFile + "\" names copies in it: it cannot be told whether that save committed. Nothing was "
         "changed. If the folder was moved or renamed, put it back, then open the project again.";
}

// A save that is finished: its text beside the project file, or in place
// (a file then under the text's name is no text of that save: a project
// text naming copies there is of a save that never committed, which no
// record names, and goes, or the next open could not tell it from the text
// of a save whose records are gone; anything else stays). A folder under a
// saved name the finish gives stops it before anything is renamed.
bool PlanFinish(TProjectFileSystem& disk, const TStock& stock, const TSaveMatch& match, TPlan& plan,
                TCommittedProject& committed, std::string& reason) {
  plan.finish = true;
  plan.textInPlace = match.textInPlace;
  plan.pending = match.states.pending;
  if (plan.textInPlace && stock.text) {
    if (NamesCopies(disk, stock.tempFile))
      plan.removesText = true;
    else
      committed.strayText = stock.tempFile;
  }
  for (const std::string& name : plan.pending) {
    const TFolderEntry* there = FindEntry(stock.entries, SavedName(name));
    if (there != nullptr && there->IsFolder()) {
      reason = NotAFileText(stock.folder + "/" + SavedName(name), *there);
      committed.textFile = plan.textInPlace ? stock.projectFile : stock.tempFile;
      for (const std::string& copy : plan.pending) committed.newCopyNumbers.insert(CopyNumber(copy, newCopyPrefix));
      return false;
    }
  }
  return true;
}

// What the plan leaves of the text under the project's earlier name, and of
// the text of a save that goes.
bool PlanMade(TStock& stock, TPlan& plan) {
  if (!plan.rollBack) stock.staleTemp.clear();
  if (plan.rollBack || plan.takeBack) plan.removesText = plan.removesText || stock.text;
  return true;
}

bool DecideByTheRulesBeforeRecords(TProjectFileSystem& disk, TStock& stock, TPlan& plan,
                                   TCommittedProject& committed, std::string& reason, const TSaveMatch& match);
// How to go on where what a save left cannot be told, by the user's hand:
// where the disk matches the record of the version in place, the records
// that do not read go out of the folder (the project then goes back to that
// version). Where nothing of the save is left but its records, and the
// project file is a later text than that record's, naming exactly the
// copies there (the finish of that save renamed its text last), the user
// knows whether that is the save last made: then they go out too. Beside
// the draft of a record, what the save left goes out. Else only the save's
// record, put back whole, tells that save (and the next open what else it
// lacks), where it was taken away.
std::string RecordsWayOn(TProjectFileSystem& disk, const TStock& stock) {
  std::vector<std::string> records;
  for (const TRecordFound* found : {&stock.record, &stock.copy})
    if (found->there) records.push_back(found->path);
  if (!records.empty() && VersionMatches(disk, stock))
    return " To open the project as the save before it, whole as its record \"" + stock.version.path +
           "\" shows, move " + Quoted(records) + " out of the folder, then open the project again.";
  std::string difference;
  std::string why;
  if (!records.empty() && !stock.text && stock.newCopies.empty() && stock.version.whole &&
      stock.version.record.HasChecksums() &&
      !IsTextOfSave(disk, stock.projectFile, stock.version.record, stock.folder, difference) &&
      disk.Look(stock.projectFile).IsFile() &&
      OldVersionIsWhole(disk, stock.projectFile, stock.entries, stock.folder, "", why))
    return " If the project file and its copies hold the save you made last, move " + Quoted(records) +
           " out of the folder, then open the project again.";
  // Beside the draft of a record no record was ever written (its rename
  // into the record is the commit): that save never committed, and what it
  // left can go by hand. Else only the save's record, put back whole, tells
  // that save (and the next open what else it lacks).
  if (records.empty() && stock.draft.there) {
    std::vector<std::string> left;
    if (stock.text) left.push_back(stock.tempFile);
    for (const std::string& name : stock.newCopies) left.push_back(stock.folder + "/" + name);
    if (left.empty()) return "";
    return " That save never committed: to open the project without what it left, move " + Quoted(left) +
           " elsewhere, then open the project again.";
  }
  if (records.empty())
    return " If the records of that save were taken out of the folder, put back \"" + stock.record.path +
           "\" as that save wrote it, then open the project again.";
  return PutBackText({stock.record.path});
}

// Decides what becomes of what the saves left, by one rule: the project
// opens as the newest version whose record the disk matches, byte for byte
// (the save that committed, finished; else the version in place, to which
// the project goes back; else the save whose draft names the text in the
// project file's place, committed and finished), and only what no such
// version names goes. Where no record is matched, a project saved before
// versions had records (or whose record other hands made untrue) is judged
// by the rules of then; where that cannot tell one whole version, nothing
// changes and the reason says what was found and what to do. False with
// reason where nothing may change (committed.textFile tells where the read
// may go on).
bool Decide(TProjectFileSystem& onDisk, TStock& stock, TPlan& plan, TCommittedProject& committed,
            std::string& reason) {
  const auto refuse = [&](const std::string& why) {
    committed.textFile.clear();
    reason = why;
    return false;
  };
  plan.removesText = stock.tempGoes;
  const bool committedSave = stock.record.there || stock.copy.there;
  // Nothing of a save is left: there is nothing to decide, and nothing is
  // read (the open of a whole project costs what it did).
  if (!committedSave && stock.newCopies.empty() && !stock.text) return PlanMade(stock, plan);
  TSummedOnce disk(onDisk);
  if (stock.version.there && !stock.version.whole) stock.version = FindRecord(disk, stock.version.path, true);
  const bool copyOfDraft = CopyOfDraft(stock);
  // The save that committed, where the disk matches its record. Of two
  // records that differ, the one it matches.
  TSaveMatch match;
  if (!stock.wholePath.empty()) {
    match = MatchSave(disk, stock, stock.commit, stock.wholePath, false);
    if (stock.recordsDisagree && !match.whole) {
      const TSaveMatch other = MatchSave(disk, stock, stock.copy.record, stock.copy.path, false);
      if (other.whole) {
        TakeAsCommit(disk, stock, stock.copy);
        match = other;
      }
    }
    if (match.whole && !copyOfDraft) {
      plan.kept = FilePart(stock.wholePath);
      if (!PlanFinish(disk, stock, match, plan, committed, reason)) return false;
      return PlanMade(stock, plan);
    }
    // Its text stands beside another project file, the project renamed since: that project's save.
    if (!copyOfDraft && !match.TextFound() && !stock.mine && !disk.Exists(stock.recorded) &&
        disk.Exists(stock.recordedTemp))
      return refuse(UnfinishedSaveText(disk, stock.folder, stock.recorded, stock.projectFile));
  }
  // The version in place, where the disk matches its record: what no such
  // version names goes, a committed save's records first. A record that
  // does not read may be of a newer version the disk matches: where no
  // record reads whole, nothing goes (DecideByTheRulesBeforeRecords says how to go on).
  const bool damagedOnly = committedSave && stock.wholePath.empty() && !copyOfDraft;
  if (!damagedOnly && VersionMatches(disk, stock)) {
    plan.takeBack = committedSave;
    plan.rollBack = true;
    const TCommitRecord& version = stock.version.record;
    for (const TFolderEntry& entry : stock.entries) {
      if (!entry.IsFile() || !IsCopyName(entry.name, savedCopyPrefix)) continue;
      if (!RecordNames(version, entry.name, true)) plan.unnamedSaved.push_back(entry.name);
    }
    // A text beside the project file goes with the save that left it; one
    // that is nobody's (no save left anything else, and it names no copies) stays.
    if (stock.text && !committedSave && !stock.draft.there && stock.newCopies.empty() &&
        !NamesCopies(disk, stock.tempFile)) {
      committed.strayText = stock.tempFile;
      plan.rollBack = false;
      plan.unnamedSaved.clear();
      return PlanMade(stock, plan);
    }
    if (!stock.wholePath.empty() && !copyOfDraft && (stock.mine || !disk.Exists(stock.recorded))) {
      const std::string why = match.TextFound()
                                  ? (!match.states.because.empty() ? match.states.because
                                     : !match.unnamed.empty()
                                         ? "its record \"" + stock.wholePath + "\" does not name the copy \"" +
                                               stock.folder + "/" + match.unnamed + "\" that the folder holds"
                                         : match.disagrees)
                              : stock.text ? "its text \"" + stock.tempFile + "\" is not as its record \"" +
                                                 stock.wholePath + "\" says that save wrote it" + match.textDifference
                                           : "its text \"" + stock.tempFile + "\" is gone";
      committed.note = "A save of the project \"" + Normal(stock.recorded) + "\" that did not finish was taken back, "
                       "since " + why + ". The project is as the save before it left it, whole as its record \"" +
                       stock.version.path + "\" shows.";
    }
    return PlanMade(stock, plan);
  }
  // The save whose draft names the text in the project file's place (put
  // there by other hands before its commit), where the disk matches the
  // draft: it is the only whole version there, and commits.
  if (stock.draftOfProject && stock.draft.record.HasChecksums()) {
    const TSaveMatch draft = MatchSave(disk, stock, stock.draft.record, stock.draft.path, true);
    if (draft.whole) {
      plan.commitDraft = true;
      plan.kept = commitRecordName;
      stock.commit = stock.draft.record;
      if (!PlanFinish(disk, stock, draft, plan, committed, reason)) return false;
      return PlanMade(stock, plan);
    }
  }
  return DecideByTheRulesBeforeRecords(disk, stock, plan, committed, reason, match);
}

// Whether the names and numbers of the files can tell the version before a
// save where the disk does not match the record of that version: only where
// no saved copy can be one that the save's finish renamed. So where no
// record of the version tells it by checksums (a project saved before
// versions had records), where a draft shows that the save never committed
// (its finish never began), where the save's own whole record tells by
// checksums which copies its finish renamed (TCopyStates::renamed), or
// where the saved copies are those the version's record tells (only the
// project file is not). Else the save's records were taken away by hand,
// and a saved copy not as the version's record tells may be the save's.
bool NamesCanTellTheVersionBefore(TProjectFileSystem& disk, const TStock& stock) {
  const bool noRecordOfTheVersion = !stock.version.whole || !stock.version.record.HasChecksums();
  const bool saveNeverCommitted = !stock.record.there && DraftTellsSaveNeverCommitted(disk, stock);
  const bool saveTellsWhatItRenamed = !stock.wholePath.empty() && stock.commit.HasChecksums();
  return noRecordOfTheVersion || saveNeverCommitted || saveTellsWhatItRenamed || VersionCopiesMatch(disk, stock);
}

// The rules of the projects saved before versions had records, told by
// names and numbers where no record of a version tells by bytes: what a save
// that never committed left goes where the version before it is whole and
// nothing of that save can have taken its place; a committed save that
// cannot be finished is taken back only where none of its copies can have
// taken a saved name (none stands there as its record says it was written,
// its new name gone) and the version before it is whole.
bool DecideByTheRulesBeforeRecords(TProjectFileSystem& disk, TStock& stock, TPlan& plan,
                                   TCommittedProject& committed, std::string& reason, const TSaveMatch& match) {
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
  const bool committedSave = stock.record.there || stock.copy.there;
  const std::string savesText = SaveWhoseTextIsInPlace(disk, stock);
  // The version before is whole where the disk matches its record; else,
  // where the names can tell it, by names and numbers, as where no record
  // of it stands: a record the disk does not match (other hands changed the
  // version since, or it is another's, or an earlier save's) proves nothing.
  const auto versionBeforeIsWhole = [&](std::string& why) {
    if (VersionMatches(disk, stock)) return true;
    if (NamesCanTellTheVersionBefore(disk, stock))
      return OldVersionIsWhole(disk, fileName, entries, folder, savesText, why);
    why = "the project file and its copies are not the version that its record \"" + stock.version.path +
          "\" tells, and no draft of a record shows that the save never committed";
    return false;
  };
  std::string notWhole;
  const auto oldVersionIsWhole = [&] { return versionBeforeIsWhole(notWhole); };
  if (SaveThatNeverCommitted(disk, stock) && oldVersionIsWhole()) {
    // A record's copy alone, of a save that never committed, goes first,
    // then what that save left.
    plan.copyGoesFirst = plan.rollBack = true;
    return PlanMade(stock, plan);
  }
  if (committedSave && stock.wholePath.empty()) {
    // No record reads whole: it cannot be told which save the files belong
    // to, also where nothing of a save seems left (the project file names
    // exactly the copies there): whether the project file is the text of
    // the save that renamed them, no record tells.
    const bool oldNamed = oldVersionIsWhole();
    const std::string left = LeftText(newCopies, folder, text ? tempFile : "");
    return refuse(stock.damaged + " It cannot be told which save the files in the folder \"" + folder +
                  "\" belong to" +
                  (!left.empty() ? " (it holds " + left + ")"
                   : oldNamed    ? ", nor whether the project file \"" + fileName + "\" is the text of that save"
                                 : ": " + notWhole) +
                  ". Nothing was changed." + RecordsWayOn(disk, stock));
  }
  if (committedSave) {
    const std::string& wholePath = stock.wholePath;
    const std::string& recorded = stock.recorded;
    if (stock.recordsDisagree)
      return refuse("The folder \"" + folder + "\" holds the records \"" + stock.record.path + "\" and \"" +
                    stock.copy.path +
                    "\" of a save, and they do not agree, and the files there are as neither says: it cannot be "
                    "told which save they belong to. Nothing was changed. To go on, move the one that is not the "
                    "record of the save you made last out of the folder, then open the project again.");
    // Every new copy in the folder is one the record names: a record that
    // lacks one is not acted on.
    if (!match.unnamed.empty())
      return refuse(CannotFinishText(folder, recorded,
                                     "its record \"" + wholePath + "\" does not name the copy \"" + folder + "/" +
                                         match.unnamed + "\" that the folder holds",
                                     " To go on, move \"" + folder + "/" + match.unnamed +
                                         "\" out of the folder, then open the project again."));
    // Its text is there, but not every copy as it wrote it, or the record
    // does not agree with the text: a save whose text stands is never taken back.
    if (match.TextFound())
      return refuse(!match.states.because.empty()
                        ? CannotFinishText(folder, recorded, match.states.because, PutBackText(match.states.putBack))
                        : CannotFinishText(folder, recorded, match.disagrees, PutBackText({wholePath})));
    // The text of the save is gone or not as it wrote it: a text removed or
    // changed by other hands. The save is taken back where the version
    // before it is whole and was not touched.
    const std::string textPath = stock.mine || !disk.Exists(recorded) ? tempFile : Normal(stock.recordedTemp);
    std::string whyNot = "some of its copies have replaced the ones before it already";
    // A save that committed is never taken back into no version at all.
    const bool canGoBack = !match.states.renamed && disk.Look(fileName).IsThere() && versionBeforeIsWhole(whyNot);
    const std::string textWhy = text ? "its text \"" + textPath + "\" is not as its record \"" + wholePath +
                                           "\" says that save wrote it" + match.textDifference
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
      return PlanMade(stock, plan);
    }
    // The way on is that save: its text, and each copy it lacks, put back.
    std::vector<std::string> putBack = {textPath};
    putBack.insert(putBack.end(), match.states.putBack.begin(), match.states.putBack.end());
    if (text)
      return refuse(CannotFinishText(
          folder, recorded,
          textWhy + (canGoBack ? "" : ", and the project cannot go back to the version before it: " + whyNot),
          PutBackText(putBack)));
    return refuse(CannotFinishText(folder, recorded,
                                   "the text of that save \"" + textPath +
                                       "\" is gone, and the project cannot go back to the version before it: " + whyNot,
                                   PutBackText(putBack)));
  }
  // No record: the save that left these never committed. What it left goes
  // where the version before it is whole and the draft of its record tells
  // that none of it took its place, or else its copies are all that a save
  // writes before its finish could begin (numbered from 0 without a gap):
  // a committed save whose records other hands removed is told by the
  // copies its finish renamed, and stays. A text alone beside a folder
  // without copies is of a save that had none, unless it names copies: then
  // the version before it must be whole, and the folder there. Beside a
  // whole version, a text that does not name the copies there is nobody's
  // and stays as it is.
  const bool savedCopies = !CopiesInFolder(entries, savedCopyPrefix).empty();
  const bool textAnywhere = text || !stock.staleTemp.empty();
  const auto cannotTell = [&] {
    return refuse("The folder \"" + folder + "\" holds no record of a save, but what a save that did not finish left: " +
                  LeftText(newCopies, folder, text ? tempFile : Normal(stock.staleTemp)) +
                  ". It cannot be told whether that save committed, so which files hold the project's last whole "
                  "save. Nothing was changed." + RecordsWayOn(disk, stock));
  };
  if (newCopies.empty() && !savedCopies) {
    const bool namesCopies = text && NamesCopies(disk, tempFile);
    if (namesCopies && !oldVersionIsWhole())
      return stock.folderMissing ? refuse(FolderMissingText(stock)) : cannotTell();
    // Without the folder it names copies in, the text stays: a save writes its own over it.
    if (namesCopies && stock.folderMissing) {
      committed.strayText = tempFile;
    } else {
      plan.removesText = true;
    }
  } else if (!oldVersionIsWhole()) {
    if (textAnywhere || !savesText.empty()) return cannotTell();
    return refuse("The folder \"" + folder + "\" holds copies that a save of the project did not finish, such as \"" +
                  folder + "/" + newCopies.front() + "\", and they cannot go, since " + notWhole +
                  ". Nothing was changed." + RecordsWayOn(disk, stock));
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
  return PlanMade(stock, plan);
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
  const std::string draft = folder + "/" + commitDraftName;
  // A record's copy that does not read whole goes first, and is gone on the
  // disk before anything of its save: what a power loss part-way leaves
  // never holds it beside less than its draft showed.
  if (plan.copyGoesFirst && (!remove(stock.copy.path) || !FlushFolder(disk, folder, reason))) return false;
  // What goes of a save is first marked as left by a save that never
  // committed: the draft's name, without a record in it, is on the disk
  // before its records or anything else of it go, and goes last. Whatever a
  // power loss keeps of the removals then, it tells what the save's own
  // mark told before its commit.
  bool marked = stock.draft.there && !stock.draft.whole;
  if ((plan.takeBack || plan.rollBack) && !marked) {
    std::string why;
    if (!disk.WriteText(draft, std::string(), why)) {
      reason = "Cannot write file \"" + draft + "\": " + why;
      return false;
    }
    if (!FlushFolder(disk, folder, reason)) return false;
    marked = true;
    if (!stock.draft.there) stock.goes.push_back(commitDraftName);
  }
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
  if (plan.rollBack && (!stock.newCopies.empty() || !plan.unnamedSaved.empty())) {
    for (auto name = stock.newCopies.rbegin(); name != stock.newCopies.rend(); ++name)
      if (!remove(folder + "/" + *name)) return false;
    for (const std::string& name : plan.unnamedSaved)
      if (!remove(folder + "/" + name)) return false;
    if (!FlushFolder(disk, folder, reason)) return false;
  }
  // The draft last: until the copies are gone on the disk it tells that their
  // save never committed. A draft whose save commits now stays for that.
  for (const std::string& name : stock.goes)
    if (!(plan.commitDraft && name == commitDraftName) && !remove(folder + "/" + name)) return false;
  if (plan.rollBack && !FlushFolder(disk, folder, reason)) return false;
  // The draft's save commits as a save does, by the rename of its draft into
  // the record, once no record's copy of another save stands beside it.
  if (plan.commitDraft) {
    const std::string record = folder + "/" + commitRecordName;
    if (stock.copy.there && (!remove(stock.copy.path) || !FlushFolder(disk, folder, reason))) return false;
    if (!disk.Rename(draft, record)) {
      reason = "Cannot rename file \"" + draft + "\" to file \"" + record + "\".";
      return false;
    }
    if (!FlushFolder(disk, folder, reason)) return false;
  }
  if (plan.finish) {
    TFinishProgress progress;
    if (!FinishCommit(disk, folder, fileName, tempFile, stock.commit, plan.pending, plan.textInPlace, plan.kept,
                      progress, reason)) {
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
