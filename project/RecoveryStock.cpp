#include "project/RecoveryStock.h"

#include <climits>
#include <cstring>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "project/ProjectCopies.h"
#include "project/ProjectFolderOwner.h"
#include "project/ProjectNames.h"
#include "project/RecoveryTexts.h"

namespace recovery {

namespace {

// A writer's temporary file of a copy: what a save killed while it wrote left.
bool IsLeftTemporary(const std::string& name) {
  std::string target;
  return IsTempFileBesideName(name, target) &&
         (IsCopyName(target, newCopyPrefix) || IsCopyName(target, savedCopyPrefix));
}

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

// The copies in the order of their numbers (of one number, of their names).
void SortByNumber(std::vector<std::string>& names, const char* prefix) {
  std::sort(names.begin(), names.end(), [prefix](const std::string& a, const std::string& b) {
    return std::pair(CopyNumber(a, prefix), a) < std::pair(CopyNumber(b, prefix), b);
  });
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

TRecordFound FindRecord(TProjectFileSystem& disk, const std::string& path, bool there) {
  TRecordFound found;
  found.path = path;
  found.there = there;
  found.whole = there && ReadRecord(disk, path, found.record, found.why);
  return found;
}

void TakeAsCommit(TProjectFileSystem& disk, TStock& stock, const TRecordFound& found) {
  stock.commit = found.record;
  stock.wholePath = found.path;
  stock.recorded = RecordedPath(stock.folder, stock.commit.projectLine);
  stock.recordedTemp = RecordedPath(stock.folder, stock.commit.tempLine);
  stock.mine = disk.SameFile(stock.recorded, stock.projectFile);
}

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

}  // namespace recovery
