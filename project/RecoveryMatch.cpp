#include "project/RecoveryMatch.h"

#include <algorithm>

#include "foundation/Files/FileSizeBounds.h"
#include "project/ProjectCopies.h"
#include "project/ProjectNames.h"
#include "project/ProjectVersionOnDisk.h"
#include "project/RecoveryTexts.h"

namespace recovery {

namespace {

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

// Whether the file at path names exactly the copies of the record; why says
// what it names that the record does not, or the other way round.
bool FileNamesRecordedCopies(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
                             const std::string& folder, std::string& why) {
  std::string text;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && TextNamesRecordedCopies(text, record, folder, why);
}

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

// How the disk stands against the record of the version in place, judged
// by the bytes (the mark of a save never decides here). A record that does
// not read whole, or without checksums, proves nothing.
TVersionOnDisk VersionOnDisk(TProjectFileSystem& disk, const TStock& stock) {
  if (!stock.version.whole) return TVersionOnDisk{};
  return JudgeVersionOnDisk(disk, stock.projectFile, stock.folder, stock.version.record, TVersionLook::bytes);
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

}  // namespace

bool RecordNames(const TCommitRecord& record, const std::string& name, bool saved) {
  return std::any_of(record.copies.begin(), record.copies.end(), [&](const TRecordedCopy& copy) {
    return (saved ? SavedName(copy.name) : copy.name) == name;
  });
}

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
    (freshThere ? states.changed : savedThere ? states.underSavedName : states.missing).push_back(freshPath);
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

TUnderSavedName WhatStandsUnderSavedName(TProjectFileSystem& disk, const TStock& stock, const std::string& copyName) {
  const TCommitRecord& version = stock.version.record;
  if (!stock.version.whole || !version.HasChecksums()) return TUnderSavedName::cannotTell;
  // Whether the copy the record of the version tells under the name stands so.
  const auto standsAsTold = [&](const TRecordedCopy& copy) {
    const std::string saved = SavedName(copy.name);
    const TFolderEntry* entry = FindEntry(stock.entries, saved);
    std::string difference;
    return entry != nullptr && entry->IsFile() &&
           AsWritten(disk, stock.folder + "/" + saved, version, copy.size, copy.checksum, entry->size, difference);
  };
  const std::string saved = SavedName(copyName);
  bool tellsOne = false;
  for (const TRecordedCopy& copy : version.copies) {
    if (!standsAsTold(copy)) continue;
    if (SavedName(copy.name) == saved) return TUnderSavedName::copyBefore;
    tellsOne = true;
  }
  return tellsOne ? TUnderSavedName::changed : TUnderSavedName::cannotTell;
}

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

bool NamesCopies(TProjectFileSystem& disk, const std::string& path) {
  std::string text;
  std::string why;
  TNamedCopies named;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && CopiesNamedInText(text, named) && !named.empty();
}

bool NamesSavedCopies(TProjectFileSystem& disk, const std::string& path, const std::vector<TFolderEntry>& entries,
                      const std::string& folder) {
  std::string text;
  std::string why;
  TNamedCopies named;
  return disk.ReadText(path, projectFileMaxBytes, text, why) && CopiesNamedInText(text, named) &&
         NamesExactly(named, CopiesInFolder(entries, savedCopyPrefix), folder, savedCopyPrefix, why);
}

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

bool VersionCopiesMatch(TProjectFileSystem& disk, const TStock& stock) {
  const TVersionOnDisk judged = VersionOnDisk(disk, stock);
  return judged.recorded && judged.copiesAsRecorded;
}

bool VersionMatches(TProjectFileSystem& disk, const TStock& stock) { return VersionOnDisk(disk, stock).Matches(); }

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

bool CopyOfDraft(const TStock& stock) {
  return !stock.record.there && stock.copy.there && stock.draft.there &&
         (!stock.copy.whole || stock.copy.record.Text() == stock.draft.record.Text());
}

bool SaveThatNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return CopyOfDraft(stock) && DraftShowsNothingInPlace(disk, stock);
}

bool DraftTellsSaveNeverCommitted(TProjectFileSystem& disk, const TStock& stock) {
  return stock.draft.there && (!stock.draft.whole || DraftShowsNothingInPlace(disk, stock));
}

}  // namespace recovery
