// The records a save keeps in the copies' folder, the commit record of a
// save (kept after the save's finish as the record of the version in place)
// and the folder's owner record: their forms, which tell a whole record from
// a damaged one, and writing one whole or not at all. A record is a
// header line (its file's name and the form), its lines, and "End"; lines
// end at a line feed, and a carriage return before it is not part of the
// line. Records of older forms are still read where they are whole.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Files/ContentChecksum.h"
#include "project/ProjectFileSystem.h"

// The owner record's text for the project file beside the folder: the
// project file's name as its bytes stand (a name ending in a blank keeps it).
std::string OwnerRecordText(const std::string& projectFile);
// The project file a whole owner record in folder names; false for a text
// that is no whole owner record of either form. older: of the older form,
// which cannot tell a record cut short from a whole one.
bool ReadOwnerRecord(const std::string& text, const std::string& folder, std::string& projectFile, bool& older);

// The fingerprint of a project text that records of the second form keep.
std::uint64_t TextFingerprint(const std::string& text);

struct TRecordedCopy {
  std::string name;  // its name during the save ("newProjectWindowFile<n>.<ext>")
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// What a save that committed has to finish, and once it finished, the
// version it left (the record of the version in place is this record under
// a name of its own, its copies then under their saved names): which project file and text it
// wrote (named as RecordLineOf names them, or by whole paths in the first
// form), the text's size and checksum, and exactly the copies its writers
// wrote, each with its size and checksum, in the order the finish renames
// them. The form written (5) escapes the bytes of names that a line could
// not keep ("%" and two hex digits for "%", blanks, controls) and ends in
// a check of all its lines, so that one changed byte makes it damaged; its
// checksums are paired (TChecksumKind), as the writers take them:
//   ProjectSaveCommit 5
//   ../song.bqp
//   ../song.bqp.saving
//   Text <size> <checksum>
//   newProjectWindowFile0.bqm <size> <checksum>      (one line per copy)
//   Check <checksum of the lines above, each ended by a line feed>
//   End
// Older forms: 4 (the same with laned checksums), 3 (with chained ones),
// 2 ("ProjectSaveCommit 2"; the text's size and fingerprint, each copy's
// size; names as their bytes stand) and 1 (no header; whole paths and the
// copies' names alone).
struct TCommitRecord {
  static constexpr int currentForm = 5;
  std::string projectLine;
  std::string tempLine;
  int form = currentForm;
  std::uint64_t textSize = 0;
  std::uint64_t textChecksum = 0;  // form 2: TextFingerprint
  std::vector<TRecordedCopy> copies;

  bool HasSizes() const { return form >= 2; }
  bool HasChecksums() const { return form >= 3; }
  // How its checksums are taken (of the third form chained, of the fourth
  // laned, since paired).
  TChecksumKind Sums() const { return SumsOfForm(form); }
  static constexpr TChecksumKind SumsOfForm(int form) {
    return form >= 5 ? TChecksumKind::paired : form == 4 ? TChecksumKind::laned : TChecksumKind::chained;
  }
  // The text of its form (of the current form for a record of an older one).
  std::string Text() const;
  // False for a text that is no whole commit record of any form. A record
  // of the current form names at least one copy.
  bool Read(const std::string& text);
};

// A save records the sums its writers took as they wrote.
static_assert(TCommitRecord::SumsOfForm(TCommitRecord::currentForm) == writtenChecksumKind);

// Writes the record at path whole or not at all: into path + ".new", flushed,
// then renamed over path, and the folder flushed. False with the reason
// ("Cannot write file ...", "Cannot rename file ..." or "Cannot write the
// folder ...").
bool WriteRecordFile(TProjectFileSystem& disk, const std::string& path, const std::string& text,
                     std::string& reason);

// How far a finish got: how many pending copies it renamed, whether it
// renamed the text, and what it left under an old copy's name because it is
// a folder (never a copy, and not removed by a save). And what each of its
// renames found, by the path the file took: what stood under its name just
// before the rename and under the new one just after it. A rename changes
// the file (its change time): the change is the rename's own only where
// the file was what stood before it.
struct TFinishProgress {
  struct TRenamed {
    TFolderEntry before;
    TFolderEntry after;
  };
  std::size_t renamed = 0;
  bool textRenamed = false;
  std::vector<std::string> left;
  std::map<std::string, TRenamed> renames;
};

// That the copies' folder holds the save of the project file recorded that
// did not finish, and how to finish it: open that project, or, where only
// the text of its save is left, rename projectFile (and the folder) back to
// its names first (ProjectRecover.cpp).
std::string UnfinishedSaveText(TProjectFileSystem& files, const std::string& folder, const std::string& recorded,
                               const std::string& projectFile);

// Finishes a committed save (ProjectRecover.cpp): the pending copies (those
// still under their new names, in the record's order) are renamed over
// their saved names, the project text over the project file unless it is in
// place already, then every saved copy the record does not name goes (a
// folder under such a name stays, in progress.left). Last the record whole
// (kept: the name of the record or of its copy in the folder) becomes the
// record of the version in place (versionRecordName), and the other goes;
// a record without checksums goes with its copy and the
// version record there, which is no longer the version's. Each step can be
// done again after a kill, and whatever a power loss keeps of the steps
// since the last flush leaves a record that the disk matches.
bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, const std::string& kept, TFinishProgress& progress, std::string& reason);
