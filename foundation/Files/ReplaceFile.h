// Writing a file without ever losing the old one: the new contents go into a
// temporary file beside the target, which is flushed to the disk and then
// replaces the target, after which the folder's entry is flushed too; a
// failure, a kill or a power loss leaves the old file or the new one whole.
// Every writer of the program's files goes through it: the XML writer, the
// WAV writer, the MIDI writer, the cassette decoder's file writer and the
// DTD files' writer. While a TWrittenChecksums stands, each file's checksum
// is taken of its bytes as they are written.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Files/ContentChecksum.h"

class TWrittenChecksums;

// The system's text of an error number.
std::string SystemErrorText(int error);

// The one naming rule of the writers' temporary files: ".<name>.<pid>.<n>.tmp"
// beside the target named name (no folder part).
std::string TempFileBesideName(const std::string& name, long pid, unsigned n);
// Whether name (no folder part) is a writer's temporary file; target gets the
// name of the file it was to replace. Files left by older versions of the
// XML writer ("<name>.~tmp<n>") count too.
bool IsTempFileBesideName(const std::string& name, std::string& target);

// Flushes the folder's entries (names made, renamed or removed) to the disk;
// "" is the working folder.
bool SyncFolder(const std::string& folder);
// Flushes the file's contents to the disk.
bool SyncFile(const std::string& path);

// The temporary file beside the target; removed again unless Commit succeeds.
// Within checksums that hold the target's folder open (TWrittenChecksums),
// it is made, renamed and removed in that folder, by name relative to it.
class TTempFileBeside {
 public:
  explicit TTempFileBeside(const std::string& target);
  ~TTempFileBeside();
  TTempFileBeside(const TTempFileBeside&) = delete;
  TTempFileBeside& operator=(const TTempFileBeside&) = delete;

  // Each sets error (an error number) and answers false on failure.
  bool Write(const void* bytes, std::size_t n);
  // Writes over bytes written before, at offset from the start.
  bool WriteAt(std::size_t offset, const void* bytes, std::size_t n);
  // Flushes the contents to the disk; Commit then flushes the folder as well.
  // Within checksums that flush the files of this folder themselves
  // (TWrittenChecksums), both are left to them.
  bool Sync();
  // Sync, with check asked while the contents go to the disk (begun on their
  // way first, then waited for as Sync waits: within those checksums, by
  // their maker's flush); checked gets its answer, and a file it refuses is
  // not flushed.
  bool SyncWhile(const std::function<bool()>& check, bool& checked);
  bool Close();
  // Moves the file onto the target; without overwrite an existing target is kept and this fails.
  bool Commit(const std::string& target, bool overwrite);

  int fd = -1;  // below 0 when no temporary file could be made (error says why)
  int error = 0;
  std::string path;
  bool committed = false;

 private:
  std::string folder;
  // The held folder (a descriptor of its own), and the names in it; -1 where
  // the file goes by its path.
  int held = -1;
  std::string name;
  bool synced = false;
  bool InHeld(const std::string& target) const;
  // Whether the checksums standing here and now flush the file themselves.
  bool FlushedByMaker() const;
  // The checksums standing when the file was begun, and the sum of its
  // bytes while they come in one pass from its start.
  TWrittenChecksums* watcher = nullptr;
  TContentChecksum sum;
  dev_t device = 0;
  ino_t node = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;  // when the file last changed in any way, as its last write left it
};

// Exclusive advisory lock on an existing target while it is replaced: no
// reader of this program reads it meanwhile and no second writer replaces it.
// A target that is read-only (for this user, or for everyone) is not
// replaced: the rename into its folder would go through, but the user has
// marked the file as one to keep.
class TTargetLock {
 public:
  explicit TTargetLock(const std::string& target);
  ~TTargetLock();
  TTargetLock(const TTargetLock&) = delete;
  TTargetLock& operator=(const TTargetLock&) = delete;

  bool Exists() const { return fd >= 0; }
  int fd = -1;
  int error = 0;    // the lock was refused
  mode_t mode = 0;  // the access rights of the existing target
};

// The step at which replacing a file failed; refused: the check said no.
enum class TReplaceFailure { none, open, write, close, replace, refused };

// Writes the bytes as the file's new contents (the access rights of an existing
// file stay) through the temporary file, flushed to the disk. On failure the
// old file is untouched, error holds the system's error number. check, when
// given, is asked once the bytes are in the temporary file, while they go to
// the disk and before the file takes its name: false leaves the old file as
// it was (refused).
TReplaceFailure ReplaceFileBytes(const std::string& fileName, const void* bytes, std::size_t n, int& error,
                                 const std::function<bool()>& check = nullptr);

// ReplaceFileBytes with a message: on failure false and errorText set to
// prefix + what the system refused (opening, writing, closing or replacing).
bool ReplaceFileContents(const std::string& fileName, const void* bytes, std::size_t n, const std::string& prefix,
                         std::string& errorText);
