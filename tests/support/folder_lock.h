// The lock by which a program owns a project's copies' folder, as another
// program sees it: held on the folder from outside, and looked at.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

// The folder locked as a program that has the project open locks it, until this goes.
struct HeldFolder {
  explicit HeldFolder(const std::string& folder)
      : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldFolder() {
    if (fd >= 0) ::close(fd);
  }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  int fd;
  bool held;
};

// Whether a program holds the folder now (a look that takes nothing).
inline bool FolderIsHeld(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  ::close(fd);
  return held;
}
