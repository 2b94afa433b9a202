// How what the recovery of a project found stands against the records of
// saves, byte for byte where a record has checksums (by sizes and names
// where an older one has not): whether a save's text and copies are as it
// wrote them, whether the version in place is as its record tells, what
// a draft of a record shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "project/ProjectFileSystem.h"
#include "project/ProjectLock.h"
#include "project/ProjectRecords.h"
#include "project/RecoveryStock.h"

namespace recovery {

// Whether the record names the copy under its new name, or with saved under
// the name it is saved under.
bool RecordNames(const TCommitRecord& record, const std::string& name, bool saved);

// Whether the regular file at path is as the record says its save wrote it:
// of the current form its size and checksum, of the second its size; a file
// of the first form is there. Otherwise difference says how it differs.
bool AsWritten(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
               std::uint64_t recordedSize, std::uint64_t recordedChecksum, std::uint64_t listedSize,
               std::string& difference);

// Whether the file at path holds the text the save wrote: of a record of
// the current form its size and checksum, of the second its size and
// fingerprint, of the first a text naming exactly its copies. Otherwise
// difference says how it differs, where that can be told.
bool IsTextOfSave(TProjectFileSystem& disk, const std::string& path, const TCommitRecord& record,
                  const std::string& folder, std::string& difference);

// Whether the project file with the saved copies in the folder is a whole
// version, or there is no version yet (neither the file nor a saved copy),
// told by their names where no record of that version tells it by their
// bytes; why says what is not whole. A project file that is the text a
// record of a later save names (savesText: the record) is that save's, not
// the version before it.
bool OldVersionIsWhole(TProjectFileSystem& disk, const std::string& projectFile,
                       const std::vector<TFolderEntry>& entries, const std::string& folder,
                       const std::string& savesText, std::string& why);

// What the copies of a save are now, each told by its content: the ones
// still under their new names as written (pending), the ones renamed
// already (only where the new name is gone: a rename leaves no copy
// behind). The first copy that is neither gives because (why the save
// cannot be finished); putBack names every such copy, as the save wrote it
// under its new name. Of those, changed names each that stands under its
// new name, but not as written (other hands changed it since), missing each
// that stands under neither name, and underSavedName (by its new name) each
// whose new name is gone and whose saved name holds a file not as written:
// what that file is, only the record of the version in place can tell
// (WhatStandsUnderSavedName).
struct TCopyStates {
  std::vector<std::string> pending;
  std::string because;
  std::vector<std::string> putBack;
  std::vector<std::string> changed;
  std::vector<std::string> missing;
  std::vector<std::string> underSavedName;
  bool renamed = false;  // a copy may have replaced the one before it: its saved name holds it as written
};

TCopyStates StatesOfCopies(TProjectFileSystem& disk, const TCommitRecord& record,
                           const std::vector<TFolderEntry>& entries, const std::string& folder,
                           const std::string& recordPath);

// What stands under the saved name of a copy of a save (by its new name),
// the new name gone, that is not as the save wrote it.
enum class TUnderSavedName {
  copyBefore,  // the copy the record of the version in place tells: the save's own copy is missing
  changed,     // neither: changed by other hands since (the save's copy its finish renamed, or the copy before it)
  cannotTell,  // no record of the version in place tells a copy that stands: it may be the copy before it
};

// What stands under the saved name of the copy of the save, told by its
// bytes against the record of the version in place: the copy that record
// tells under that name, or else, where that record tells at least one
// saved copy that stands byte for byte (it is the record of the version
// before the save, whose copies stood there), a file changed by other hands;
// where no such record stands (a project saved before versions had records,
// or a record that another save left), the copy before it cannot be told
// from the save's copy changed since.
TUnderSavedName WhatStandsUnderSavedName(TProjectFileSystem& disk, const TStock& stock, const std::string& copyName);

// Whether copies sorted by their numbers are numbered from 0 without a gap,
// as all that a save writes before its finish renames the first of them.
bool NumberedFromZero(const std::vector<std::string>& sorted, const char* prefix);

// Whether the file at path is a project text that names copies.
bool NamesCopies(TProjectFileSystem& disk, const std::string& path);

// Whether the file at path is a project text that names exactly the saved
// copies there: the text of a save whose copies may have taken those names.
bool NamesSavedCopies(TProjectFileSystem& disk, const std::string& path, const std::vector<TFolderEntry>& entries,
                      const std::string& folder);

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
                     const std::string& recordPath, bool draft);

// Whether each copy the record of the version in place names stands under
// its saved name as written, byte for byte.
bool VersionCopiesMatch(TProjectFileSystem& disk, const TStock& stock);

// Whether the disk matches the record of the version in place: the project
// file is its text and each copy it names stands under its saved name as
// written, byte for byte.
bool VersionMatches(TProjectFileSystem& disk, const TStock& stock);

// The record (with checksums) of a save whose text the project file is, and
// not the text of the version in place as its own record gives it: the
// project file is then not the version before that save. Empty for none. (A
// save may write the text of the version before it byte for byte.)
std::string SaveWhoseTextIsInPlace(TProjectFileSystem& disk, const TStock& stock);

// A record's copy beside the draft of its record, with no record: the
// draft's rename into the record did not last (this version writes the copy
// once the record stands; earlier versions wrote it before their commit, and
// it may not read whole): its save never committed.
bool CopyOfDraft(const TStock& stock);

// Whether a record's copy with no record beside it is of a save that never
// committed (CopyOfDraft), and the draft shows that nothing of its save took
// its place.
bool SaveThatNeverCommitted(TProjectFileSystem& disk, const TStock& stock);

// Whether the draft of a record tells that the save that left it never
// touched the version before it. A save makes the draft's name before its
// first copy (without a record in it yet, so it does not read whole) and
// renames it into the record at its commit, which comes before any copy
// takes its saved name; a roll-back or take-back puts that mark back before
// it removes anything. A draft that does not read whole is that mark. A
// whole draft names what its save wrote, and must show that none of it took
// its place.
bool DraftTellsSaveNeverCommitted(TProjectFileSystem& disk, const TStock& stock);

}  // namespace recovery
