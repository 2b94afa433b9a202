// The few file operations a project save and read need, behind an interface:
// the program uses the disk, tests put a recording or failing one in its
// place. Paths are the bytes the system gives, folders separated by "/".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TProjectFileSystem {
 public:
  virtual ~TProjectFileSystem() = default;

  // Each answers false on failure; reason (where given) says why.
  virtual bool Exists(const std::string& path) = 0;
  // Makes the folder unless the path already names a folder itself.
  virtual bool MakeFolder(const std::string& path) = 0;
  // Whether nothing is at the path or a folder itself: not a symbolic link
  // (even to a folder), a file, a pipe or a device.
  virtual bool IsFolderOrAbsent(const std::string& path) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // Replaces an existing target at once (one step of the system).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // The names (no folder part) of the regular files in the folder; a folder
  // that does not exist lists as empty. False when it cannot be read.
  virtual bool List(const std::string& folder, std::vector<std::string>& names) = 0;
  // Creates or replaces the file with the text and flushes it to the disk.
  virtual bool WriteText(const std::string& path, const std::string& text, std::string& reason) = 0;
  // The whole of a small file (a record of the save); false with the reason.
  virtual bool ReadText(const std::string& path, std::string& text, std::string& reason) = 0;
  // At most limit bytes from the start of the regular file (all of a smaller one).
  virtual bool ReadStart(const std::string& path, std::size_t limit, std::string& text) = 0;
  // Flushes the folder's entries (names made, renamed or removed) to the disk.
  virtual bool SyncFolder(const std::string& folder) = 0;
  // Flushes a file written by another writer to the disk.
  virtual bool SyncFile(const std::string& path) = 0;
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
