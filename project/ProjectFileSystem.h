// The few file operations a project save and read need, behind an interface:
// the program uses the disk, tests put a recording or failing one in its
// place. Paths are the bytes the system gives, folders separated by "/".
// What the save keeps in the copies' folder and beside the project is never
// reached through a symbolic link and never waited on: names are looked at
// themselves (a link is a link, whatever it leads to), and files are opened
// so that a link or a pipe under their name is refused at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Files/ContentChecksum.h"

// A name in a folder and what stands under it (a symbolic link is not followed).
struct TFolderEntry {
  std::string name;       // without the folder part
  unsigned mode = 0;      // the type and rights of the entry itself; 0 when nothing is there
  std::uint64_t size = 0; // of a regular file
  std::uint64_t device = 0;  // which file it is, on which file system
  std::uint64_t node = 0;
  // When its bytes were last written, and when it was last changed in any
  // way (written, renamed, its rights), in nanoseconds of the system's clock.
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  bool IsThere() const { return mode != 0; }
  bool IsFile() const;
  bool IsFolder() const;
  // What it is when it is there and no regular file: "it is a symbolic link, not a file." and the like.
  std::string NotAFile() const;
};

// The entry of that name in a folder's listing; null where there is none.
const TFolderEntry* FindEntry(const std::vector<TFolderEntry>& entries, const std::string& name);

// A folder held open (the copies' folder whose lock a program holds): what
// is done in it by name is done in the folder that was opened, whatever its
// path leads to by then (another folder, a link put in its place).
struct THeldFolder {
  int fd = -1;       // the open folder
  std::string path;  // its path as it was opened, for the names in reports
};

class TProjectFileSystem {
 public:
  virtual ~TProjectFileSystem() = default;

  // Each answers false on failure; reason (where given) says why.
  // Whether a regular file is there, reached through links as any reader reaches it.
  virtual bool Exists(const std::string& path) = 0;
  // What stands at the path itself.
  virtual TFolderEntry Look(const std::string& path) = 0;
  // Makes the folder unless the path already names a folder itself.
  virtual bool MakeFolder(const std::string& path) = 0;
  // Whether nothing is at the path or a folder itself: not a symbolic link
  // (even to a folder), a file, a pipe or a device.
  virtual bool IsFolderOrAbsent(const std::string& path) = 0;
  // Removes the name (a link goes, not what it leads to).
  virtual bool Remove(const std::string& path) = 0;
  // Replaces an existing target at once (one step of the system).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Rename, Remove and WriteText of names in a held folder, done in that
  // folder itself (relative to its descriptor), and the flush of its
  // entries through that descriptor. A file system that keeps no
  // descriptors (one that passes the disk on, a test's) does them by their
  // paths, through the calls above and SyncFolder below.
  virtual bool RenameIn(const THeldFolder& folder, const std::string& from, const std::string& to) = 0;
  virtual bool RemoveIn(const THeldFolder& folder, const std::string& name) = 0;
  virtual bool WriteTextIn(const THeldFolder& folder, const std::string& name, const std::string& text,
                           std::string& reason) = 0;
  virtual bool SyncFolderIn(const THeldFolder& folder) = 0;
  // Every name in the folder (but "." and "..") with what stands under it; a
  // folder that does not exist lists as empty. False when it cannot be read.
  virtual bool List(const std::string& folder, std::vector<TFolderEntry>& entries) = 0;
  // Makes a new regular file with the text and flushes it to the disk.
  // Whatever stood under the name (a file, a link, a pipe) is removed first
  // and never written through; a folder there fails. written (where given)
  // gets what the system tells of the descriptor the text went through
  // once it is all written and flushed: which file it is and when its bytes
  // last changed (nothing there where the file system does not tell).
  virtual bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                         TFolderEntry* written = nullptr) = 0;
  // The whole of a regular file of at most maxBytes, never through a link;
  // false with the reason.
  virtual bool ReadText(const std::string& path, std::uint64_t maxBytes, std::string& text, std::string& reason) = 0;
  // At most limit bytes from the start of the regular file (all of a smaller one).
  virtual bool ReadStart(const std::string& path, std::size_t limit, std::string& text) = 0;
  // Flushes the folder's entries (names made, renamed or removed) to the disk.
  virtual bool SyncFolder(const std::string& folder) = 0;
  // Flushes a regular file written by another writer to the disk; false for
  // anything else under the name (a link, a pipe).
  virtual bool SyncFile(const std::string& path) = 0;
  // Begins writing a regular file written by another writer to the disk and
  // does not wait: begun for several files at once, their SyncFile calls
  // after it share the disk's work (where each file's bytes lie is written
  // for all of them at once, not for each in turn). A failure shows in SyncFile.
  virtual void BeginSync(const std::string& path) { (void)path; }
  // The size and content checksum (TContentChecksum of the kind) of the
  // regular file, read whole, never through a link; false for anything else
  // under the name or when it cannot be read. summed (where given) gets what
  // the system tells of the descriptor the bytes were read through once
  // they were all read, as WriteText tells it.
  virtual bool Checksum(const std::string& path, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                        TFolderEntry* summed = nullptr) = 0;
  // A short note kept with a regular file outside its bytes (an extended
  // attribute of the file system), never through a link: false where there
  // is none, or the file system keeps none. A file made anew under the name
  // has none; a rename keeps it.
  virtual bool ReadNote(const std::string& path, std::string& note) {
    (void)path;
    (void)note;
    return false;
  }
  // Keeps the note with the regular file (in the held folder: by its name
  // there); false where it cannot be kept.
  virtual bool WriteNote(const std::string& path, const std::string& note) {
    (void)path;
    (void)note;
    return false;
  }
  virtual bool WriteNoteIn(const THeldFolder& folder, const std::string& name, const std::string& note) {
    (void)folder;
    (void)name;
    (void)note;
    return false;
  }
  // Whether names in the folder can be made, renamed and removed (false on a
  // read-only medium or in a folder this user may not write).
  virtual bool CanChange(const std::string& folder) = 0;
  // Whether the two paths name one file, however they are spelled (links,
  // "..", relative paths); for files not there (yet), the same name in one folder.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // The file a symbolic link at path leads to, through every link in turn
  // (where it would be, for a link that leads nowhere); the path itself when
  // it is no link.
  virtual std::string LinkTarget(const std::string& path) = 0;
};

// The disk of the program.
TProjectFileSystem& DiskFileSystem();

// Flushes the folder's entries to the disk; false with the reason ("Cannot
// write the folder ... to the disk.") where it fails: nothing that depends
// on them may follow.
bool FlushFolder(TProjectFileSystem& disk, const std::string& folder, std::string& reason);
