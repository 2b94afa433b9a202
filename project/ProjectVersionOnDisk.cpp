/*
 * Takes down a project's version in place as sizes and checksums, and later judges whether the
 * disk still holds it. The judge may first try a cached mark, which costs a look at each file;
 * where that does not match, it compares sizes and then reads the bytes. The side that writes the
 * mark and the side that checks it build it through the same helpers, walking the files in one
 * order, so that unchanged files give equal text. A caller may also ask which files differ, and
 * that takes a second reading of the project text.
 */
#include "project/ProjectVersionOnDisk.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "document/DocumentKind.h"
#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/FileSizeBounds.h"
#include "project/ProjectCopies.h"
#include "project/ProjectNames.h"

bool RecordOfVersionInPlace(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                            TCommitRecord& record) {
  // Cleared first, then filled step by step: after a false return it may hold the text's values
  // and some of the copies, so it is of use only after true.
  record = TCommitRecord{};
  std::string text;
  std::string why;
  TNamedCopies named;
  std::vector<TFolderEntry> entries;
  if (!disk.ReadText(projectFile, projectFileMaxBytes, text, why) || !CopiesNamedInText(text, named) ||
      named.empty() || !disk.List(folder, entries))
    return false;
  const TFolderCopies saved = CopiesInFolder(entries, savedCopyPrefix);
  // From here on the saved copies in the folder are exactly those the text names, so the loop over
  // them below records every named copy and no other.
  if (!NamesExactly(named, saved, folder, savedCopyPrefix, why)) return false;
  record.projectLine = RecordLineOf(projectFile);
  record.tempLine = RecordLineOf(ProjectTempFile(projectFile));
  record.textSize = text.size();
  record.textChecksum = ContentChecksumOf(text, record.Sums());
  for (const auto& [number, extensions] : saved) {
    for (const std::string& extension : extensions) {
      // The file read is the one under its saved name, but the name recorded has the prefix of a
      // new copy; whoever looks for the file later must go through SavedName, as FilesOf does.
      TRecordedCopy copy{newCopyPrefix + std::to_string(number) + "." + extension};
      if (!disk.Checksum(folder + "/" + SavedName(copy.name), record.Sums(), copy.size, copy.checksum)) return false;
      record.copies.push_back(copy);
    }
  }
  return true;
}

namespace {

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing zero. The fixed width lets marks be compared as text: 255 gives
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The files the record tells, by their paths: the project file, then each
// copy under its saved name, in the record's order.
std::vector<std::string> FilesOf(const std::string& projectFile, const std::string& folder,
                                 const TCommitRecord& record) {
  std::vector<std::string> files = {projectFile};
  for (const TRecordedCopy& copy : record.copies) files.push_back(folder + "/" + SavedName(copy.name));
  return files;
}

// The size each file the record tells has there, in FilesOf's order.
std::vector<std::uint64_t> SizesOf(const TCommitRecord& record) {
  // Paired by index with FilesOf in IdentitiesOf, so the two must change together.
  std::vector<std::uint64_t> sizes = {record.textSize};
  for (const TRecordedCopy& copy : record.copies) sizes.push_back(copy.size);
  return sizes;
}

// Five words of 64 bits go in as one block, so no padding bytes reach the sum. Their order is part
// of the mark: if it changed, marks already kept would no longer match and the files would be read
// instead.
void AddIdentity(TContentChecksum& identities, const TFolderEntry& entry) {
  const std::uint64_t words[] = {entry.device, entry.node, entry.size, static_cast<std::uint64_t>(entry.modified),
                                 static_cast<std::uint64_t>(entry.changed)};
  identities.Add(words, sizeof words);
}

// One checksum of the identities of the files the record tells as they
// stand; false where one of them is no regular file of the recorded size.
bool IdentitiesOf(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                  const TCommitRecord& record, std::uint64_t& sum) {
  const std::vector<std::string> files = FilesOf(projectFile, folder, record);
  const std::vector<std::uint64_t> sizes = SizesOf(record);
  TContentChecksum identities;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const TFolderEntry entry = disk.Look(files[i]);
    if (!entry.IsFile() || entry.size != sizes[i]) return false;
    AddIdentity(identities, entry);
  }
  sum = identities.Value();
  return true;
}

// The mark of a record and of the identities of its files.
std::string MarkOf(const TCommitRecord& record, std::uint64_t identities) {
  return Hex(ContentChecksumOf(record.Text())) + " " + Hex(identities);
}

}  // namespace

TVersionOnDisk JudgeVersionOnDisk(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                                  const TCommitRecord& version, TVersionLook look, std::vector<std::string>* differ) {
  TVersionOnDisk judged;
  // Cleared before the first return, so an empty list beside recorded == false does not mean that
  // the files match.
  if (differ != nullptr) differ->clear();
  if (!version.HasChecksums()) return judged;
  judged.recorded = true;
  // The mark stands for the bytes only where every file is as the save that
  // kept it left it.
  std::string mark;
  std::uint64_t identities = 0;
  // The order counts: MarkOf needs the identities that IdentitiesOf fills in. A mark that does not
  // match cannot tell which file changed, so everything is then judged by its bytes.
  if (look == TVersionLook::markOrBytes && disk.ReadNote(folder + "/" + versionRecordName, mark) &&
      IdentitiesOf(disk, projectFile, folder, version, identities) && mark == MarkOf(version, identities)) {
    judged.textAsRecorded = judged.copiesAsRecorded = true;
    return judged;
  }
  const auto asRecorded = [&](const std::string& file, std::uint64_t size, std::uint64_t checksum) {
    const TFolderEntry entry = disk.Look(file);
    std::uint64_t readSize = 0;
    std::uint64_t readChecksum = 0;
    // A file of another size is not read at all. The size is compared again after reading, since
    // the file may have changed between the look and the read.
    return entry.IsFile() && entry.size == size && disk.Checksum(file, version.Sums(), readSize, readChecksum) &&
           readSize == size && readChecksum == checksum;
  };
  judged.textAsRecorded = asRecorded(projectFile, version.textSize, version.textChecksum);
  judged.copiesAsRecorded = true;
  std::vector<bool> copyAsRecorded;
  for (const TRecordedCopy& copy : version.copies) {
    // Stopping early leaves copyAsRecorded shorter than version.copies; the loop further down that
    // indexes it runs only with differ, where no copy is skipped.
    if (differ == nullptr && !judged.copiesAsRecorded) break;
    copyAsRecorded.push_back(asRecorded(folder + "/" + SavedName(copy.name), copy.size, copy.checksum));
    judged.copiesAsRecorded = judged.copiesAsRecorded && copyAsRecorded.back();
  }
  if (differ == nullptr) return judged;
  if (!judged.textAsRecorded) differ->push_back(projectFile);
  // The copies of the project as its text names them, against the record.
  std::string text;
  std::string why;
  TNamedCopies named;
  const bool textNames = disk.ReadText(projectFile, projectFileMaxBytes, text, why) && CopiesNamedInText(text, named);
  std::vector<std::pair<std::int32_t, std::string>> copies;
  std::set<std::int32_t> told;  // the numbers the text names of which the record tells a copy of its kind
  for (std::size_t i = 0; i < version.copies.size(); ++i) {
    const std::string saved = SavedName(version.copies[i].name);
    const std::int32_t number = CopyNumber(saved, savedCopyPrefix);
    if (textNames) {
      const auto kind = named.find(number);
      // The extension is what follows the last dot. A recorded copy whose number the text gives to
      // another kind is skipped without entering told, so the loop over the named copies takes up
      // that number.
      if (kind == named.end() || !CopyOfKind(saved.substr(saved.rfind('.') + 1), kind->second)) continue;
      told.insert(number);
    }
    if (!copyAsRecorded[i]) copies.emplace_back(number, folder + "/" + saved);
  }
  for (const auto& [number, kind] : named) {
    if (told.count(number) != 0) continue;
    // Each copy of its kind that stands there, or the one the text names where none does.
    const char* own = CopyExtension(kind);
    if (own == nullptr) continue;
    const std::string stem = folder + "/" + savedCopyPrefix + std::to_string(number) + ".";
    bool there = false;
    // A wave copy may stand under either of two extensions: with both there both are listed, with
    // neither only its own. For other kinds the second entry is null and is skipped.
    for (const char* extension : {own, kind == DocumentKindWave ? "bqw" : nullptr}) {
      if (extension == nullptr || !disk.Look(stem + extension).IsThere()) continue;
      copies.emplace_back(number, stem + extension);
      there = true;
    }
    if (!there) copies.emplace_back(number, stem + own);
  }
  // Sorted by number before path, so copy 2 comes before copy 10, which sorting the paths alone
  // would reverse. The project file is already in differ and stays first.
  std::sort(copies.begin(), copies.end());
  for (const auto& copy : copies) differ->push_back(copy.second);
  return judged;
}

TVersionOnDisk JudgeVersionOnDisk(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                                  TVersionLook look, std::vector<std::string>* differ) {
  std::string text;
  std::string why;
  TCommitRecord version;
  if (!disk.ReadText(folder + "/" + versionRecordName, commitRecordMaxBytes, text, why) || !version.Read(text)) {
    // The other overload, which clears the list, is not reached on this path.
    if (differ != nullptr) differ->clear();
    return TVersionOnDisk{};
  }
  return JudgeVersionOnDisk(disk, projectFile, folder, version, look, differ);
}

bool VersionRecordStands(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder) {
  // Without differ, the judging stops at the first copy that is not as recorded.
  return JudgeVersionOnDisk(disk, projectFile, folder, TVersionLook::markOrBytes).Matches();
}

void MarkVersionSaved(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                      const TCommitRecord& record, const std::vector<TFolderEntry>& summed,
                      const std::map<std::string, TFinishProgress::TRenamed>& renames) {
  const std::vector<std::string> files = FilesOf(projectFile, folder, record);
  // The entries are matched to the files by position alone, so with another count no pairing
  // holds.
  if (summed.size() != files.size()) return;
  const auto same = [](const TFolderEntry& a, const TFolderEntry& b) {
    return a.IsFile() && b.IsFile() && a.device == b.device && a.node == b.node && a.size == b.size &&
           a.modified == b.modified && a.changed == b.changed;
  };
  // Each file looked at once: the identity marked is the one found unchanged.
  TContentChecksum identities;
  for (std::size_t i = 0; i < files.size(); ++i) {
    TFolderEntry then = summed[i];
    const auto renamed = renames.find(files[i]);
    if (renamed != renames.end()) {
      // A rename may itself move the time of last change, so a renamed file is checked in two
      // links. Summed at 100, it must still show 100 just before the rename; if it shows 105 just
      // after, it must show 105 now, and 110 would leave no mark.
      if (!same(renamed->second.before, then)) return;
      then = renamed->second.after;
    }
    const TFolderEntry now = disk.Look(files[i]);
    if (!same(now, then)) return;
    AddIdentity(identities, now);
  }
  // Reached only when every file has passed. The early returns leave an older note as it is, and
  // the judge still holds that one against the record and the identities it finds.
  disk.WriteNote(folder + "/" + versionRecordName, MarkOf(record, identities.Value()));
}
