// Writing a file without ever losing the old one: the new contents go into a
// temporary file beside the target, which replaces the target only when every
// write and the close have succeeded; a failure leaves the old file as it
// was. The WAV writer and the cassette decoder's file writer use it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// The system's text of an error number.
std::string SystemErrorText(int error);

// The temporary file beside the target; removed again unless Commit succeeds.
class TTempFileBeside {
 public:
  explicit TTempFileBeside(const std::string& target);
  ~TTempFileBeside();
  TTempFileBeside(const TTempFileBeside&) = delete;
  TTempFileBeside& operator=(const TTempFileBeside&) = delete;

  // Each sets error (an error number) and answers false on failure.
  bool Write(const void* bytes, std::size_t n);
  bool Sync();
  bool Close();
  // Moves the file onto the target; without overwrite an existing target is kept and this fails.
  bool Commit(const std::string& target, bool overwrite);

  int fd = -1;  // below 0 when no temporary file could be made (error says why)
  int error = 0;
  std::string path;
  bool committed = false;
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

// Writes the bytes as the file's new contents (the access rights of an existing
// file stay). On failure false, the old file untouched, and errorText set to
// prefix + what the system refused (opening, writing, closing or replacing).
bool ReplaceFileContents(const std::string& fileName, const void* bytes, std::size_t n, const std::string& prefix,
                         std::string& errorText);
