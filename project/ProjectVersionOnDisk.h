// The one judge of whether the files of a project's version in place are
// what the record of that version (versionRecordName) tells, byte for
// byte, which the save, the open's box and the recovery all ask; the record
// of the version in place taken anew from its bytes; and the mark a save
// keeps with the record, a cache of those bytes that tells the judge which
// files it need not read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "project/ProjectFileSystem.h"
#include "project/ProjectRecords.h"

// The record of the version in place, as the record of the version keeps
// it: the text of the project file and each saved copy it names, with their
// sizes and checksums (the copies by their names during a save). False
// where there is no such version to record: the project file is not there
// or names no copies, or the saved copies in the folder are not exactly
// those it names.
bool RecordOfVersionInPlace(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                            TCommitRecord& record);

// How the judge may know the files' bytes.
enum class TVersionLook {
  bytes,        // every file is read: what the recovery decides by
  markOrBytes,  // none is read where the mark tells each unchanged since its save summed it
};

// How the files of the version in place stand against the record of that version.
struct TVersionOnDisk {
  bool recorded = false;          // a whole record with checksums stands; without one nothing below tells anything
  bool textAsRecorded = false;    // the project file is the text it tells
  bool copiesAsRecorded = false;  // every copy it names stands under its saved name as it tells
  // Where asked: the files that differ from what the record and the project
  // text name, by their paths: the project file where it is not the text
  // the record tells, then (in the order of their numbers) each copy the
  // project text names that is missing, or not as the record tells, or
  // that the record does not tell at all. A copy the record names that the
  // text does not is no file of the project as it opens, and is not named;
  // where the text names no copies it can tell, the record's are judged.
  std::vector<std::string> differ;
  bool Matches() const { return recorded && textAsRecorded && copiesAsRecorded; }
};

// The judge, of the record version (read from the copies' folder): with
// differ (where given), the files that differ; without it, the copies are
// read only until the first that is not as recorded.
TVersionOnDisk JudgeVersionOnDisk(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                                  const TCommitRecord& version, TVersionLook look,
                                  std::vector<std::string>* differ = nullptr);
// The same, of the record of the version that stands in folder (none that
// reads whole with checksums: nothing recorded).
TVersionOnDisk JudgeVersionOnDisk(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                                  TVersionLook look, std::vector<std::string>* differ = nullptr);

// Whether the record of the version in place in folder reads whole and
// still tells the project file and the saved copies there byte for byte (the
// mark may answer): other hands may have changed the version since it was
// recorded.
bool VersionRecordStands(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder);

// Keeps with the record of the version in folder (a save's record that
// became it as its save finished) the mark of the files of that version as
// they stand: the identity the system gives each (which file it is, its
// size, when its bytes and when the file last changed), all in one
// checksum, with the checksum of the record. summed holds what the system
// told of each file (the project file, then each copy in the record's
// order) as its checksum for the record was taken, of the descriptor its
// bytes went through; renames what the save's finish found as it renamed
// them (FinishCommit). Only where every file is still that file and nothing
// but the save's own renames changed it since (the same size, the same
// time of its bytes' last change, and the same time of its last change of
// any kind, which no writer can put back: a rename's own only where the
// file stood just before it as it was summed) is the mark kept. Where no
// mark is kept, a later judge reads the files.
void MarkVersionSaved(TProjectFileSystem& disk, const std::string& projectFile, const std::string& folder,
                      const TCommitRecord& record, const std::vector<TFolderEntry>& summed,
                      const std::map<std::string, TFinishProgress::TRenamed>& renames);
