// What the recovery of a project finds on the disk, taken whole before
// anything is decided: the project file and the text of a save beside it,
// every copy in the copies' folder, each record of a save and whether
// each reads whole, whether the folder is there.
#pragma once

#include <string>
#include <vector>

#include "project/ProjectFileSystem.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ProjectRecords.h"

namespace recovery {

// A record of a save in the copies' folder as it was found: a regular file
// under its name, which reads whole or does not (why says why).
struct TRecordFound {
  std::string path;
  bool there = false;
  bool whole = false;
  TCommitRecord record;
  std::string why;
};

TRecordFound FindRecord(TProjectFileSystem& disk, const std::string& path, bool there);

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
void TakeAsCommit(TProjectFileSystem& disk, TStock& stock, const TRecordFound& found);

// Takes stock of the project and of what its saves left; false with reason
// where the copies' folder cannot be looked at whole or holds what this
// project must not act on (the read may go on where committed.textFile
// stays set: the folder keeps another project file's documents).
bool TakeStock(TProjectFileSystem& disk, const TProjectLock& lock, TStock& stock, TCommittedProject& committed,
               std::string& reason);

}  // namespace recovery
