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
// The stock is taken in RecoveryStock.cpp and matched against the records
// in RecoveryMatch.cpp, the decision made in RecoveryDecision.cpp, and the
// boxes' texts are RecoveryTexts.cpp's; what is decided is done here.
#include "foundation/Files/filesalg.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"
#include "project/RecoveryDecision.h"
#include "project/RecoveryMatch.h"
#include "project/RecoveryStock.h"

bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, const std::string& kept, TFinishProgress& progress, std::string& reason) {
  const auto rename = [&](const std::string& from, const std::string& to) {
    const TFolderEntry before = disk.Look(from);
    if (!disk.Rename(from, to)) return false;
    progress.renames[to] = {before, disk.Look(to)};
    return true;
  };
  for (const std::string& name : pending) {
    const std::string from = folder + "/" + name;
    const std::string to = folder + "/" + SavedName(name);
    if (!rename(from, to)) {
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
    if (!rename(tempFile, projectFile)) {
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
    if (recovery::RecordNames(record, entry.name, true)) continue;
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
  using recovery::TPlan;
  using recovery::TRecordFound;
  using recovery::TStock;
  // 1. What is on the disk.
  TStock stock;
  stock.projectFile = fileName;
  stock.tempFile = ProjectTempFile(fileName);
  stock.projectFolder = FolderOfPath(fileName);
  if (!recovery::TakeStock(disk, lock, stock, committed, reason)) return false;
  // 2. What becomes of it.
  TPlan plan;
  if (!recovery::Decide(disk, stock, plan, committed, reason)) return false;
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
