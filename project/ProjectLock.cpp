#include "project/ProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "project/ProjectNames.h"

namespace {

// The locks this program holds, by their folder.
struct THeldLock {
  dev_t device;
  ino_t node;
  std::weak_ptr<TProjectLock> lock;
};
// Recursive: a lock let go while the registry is looked at (the last owner
// of a lock found there) takes it off the registry itself.
std::recursive_mutex heldMutex;
std::vector<THeldLock> heldLocks;

std::shared_ptr<TProjectLock> HeldHere(const struct stat& folder) {
  for (const THeldLock& held : heldLocks)
    if (held.device == folder.st_dev && held.node == folder.st_ino)
      if (std::shared_ptr<TProjectLock> lock = held.lock.lock()) return lock;
  return nullptr;
}

// Errors that say that nothing may be made or changed in the folder.
bool Unchangeable(int error) { return error == EROFS || error == EACCES || error == EPERM; }

bool SameNode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether another program holds the lock of the open folder now: its lock
// file is there and cannot be locked even for looking.
bool HeldThere(int folder) {
  const int fd = ::openat(folder, lockFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat file {};
  bool held = false;
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
    held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return held;
}

}  // namespace

std::string OpenElsewhereText(const std::string& projectFile, const std::string& folder) {
  return "The project \"" + projectFile + "\" is open in another program: the folder of its documents \"" + folder +
         "\" is in use there. Nothing was changed. Close the project in the other program, then try again.";
}

std::shared_ptr<TProjectLock> TProjectLock::Take(const std::string& projectFile) {
  const auto make = [](TState state, std::string why) {
    return std::shared_ptr<TProjectLock>(new TProjectLock(state, std::move(why)));
  };
  std::string folder;
  std::string error;
  if (!ProjectTempFolder(projectFile, folder, error)) return make(TState::failed, error);
  const std::string lockPath = folder + "/" + lockFileName;
  std::lock_guard<std::recursive_mutex> guard(heldMutex);
  // A program letting its lock go removes the lock file (and the folder, when
  // it made it) just then: what was opened is looked at again, and taken anew.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const bool made = ::mkdir(folder.c_str(), 0777) == 0;
    if (!made && errno != EEXIST)
      return make(Unchangeable(errno) ? TState::unchangeable : TState::failed,
                  "Cannot create the folder \"" + folder + "\".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
      if (errno == ENOENT) continue;
      if (errno == ELOOP || errno == ENOTDIR)
        return make(TState::failed, "The folder of the project's documents \"" + folder +
                                        "\" is a symbolic link or not a folder: the project keeps its documents only "
                                        "in a folder of its own beside the project file.");
      return make(TState::failed, "Cannot read the folder \"" + folder + "\".");
    }
    struct stat where {};
    if (::fstat(dir, &where) != 0) {
      ::close(dir);
      return make(TState::failed, "Cannot read the folder \"" + folder + "\".");
    }
    if (std::shared_ptr<TProjectLock> held = HeldHere(where)) {
      ::close(dir);
      return held;
    }
    const auto giveUp = [&](TState state, std::string why) {
      if (made) ::rmdir(folder.c_str());
      ::close(dir);
      return make(state, std::move(why));
    };
    // Made anew, never through a link, never waiting on a pipe.
    const int fd = ::openat(dir, lockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int openError = errno;
      if (openError == ENOENT) {
        ::close(dir);
        continue;
      }
      // Nothing can change here; a program that reaches the folder another way may hold it still.
      if (Unchangeable(openError))
        return HeldThere(dir) ? giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder))
                              : giveUp(TState::unchangeable, "Cannot change the folder \"" + folder + "\".");
      struct stat there {};
      const std::string what = ::fstatat(dir, lockFileName, &there, AT_SYMLINK_NOFOLLOW) == 0
                                   ? NotAFileText(there.st_mode)
                                   : SystemErrorText(openError);
      return giveUp(TState::failed, "The file \"" + lockPath + "\" cannot be used: " + what +
                                        " Nothing was changed. Move it elsewhere, then try again.");
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
      ::close(fd);
      return giveUp(TState::failed, "The file \"" + lockPath + "\" cannot be used: " + NotAFileText(file.st_mode) +
                                        " Nothing was changed. Move it elsewhere, then try again.");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int lockError = errno;
      ::close(fd);
      if (lockError == EWOULDBLOCK) return giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder));
      return giveUp(TState::failed, "Cannot lock the file \"" + lockPath + "\": " + SystemErrorText(lockError));
    }
    // Locked, but the name may lead to another file now, or the folder be gone.
    struct stat named {};
    struct stat path {};
    if (::fstatat(dir, lockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameNode(named, file) ||
        ::lstat(folder.c_str(), &path) != 0 || !SameNode(path, where)) {
      ::close(fd);
      ::close(dir);
      continue;
    }
    std::shared_ptr<TProjectLock> lock = make(TState::held, std::string());
    lock->folder = folder;
    lock->folderFd = dir;
    lock->fd = fd;
    lock->device = where.st_dev;
    lock->node = where.st_ino;
    lock->madeFolder = made;
    heldLocks.push_back({where.st_dev, where.st_ino, lock});
    return lock;
  }
  return make(TState::failed, "Cannot lock the folder \"" + folder + "\": it keeps changing.");
}

bool TProjectLock::HeldElsewhere(const std::string& projectFile) {
  std::string folder;
  std::string error;
  if (!ProjectTempFolder(projectFile, folder, error)) return false;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  struct stat where {};
  bool elsewhere = false;
  if (::fstat(dir, &where) == 0) {
    std::lock_guard<std::recursive_mutex> guard(heldMutex);
    elsewhere = HeldHere(where) == nullptr && HeldThere(dir);
  }
  ::close(dir);
  return elsewhere;
}

TProjectLock::~TProjectLock() {
  if (fd < 0) return;
  {
    std::lock_guard<std::recursive_mutex> guard(heldMutex);
    for (auto it = heldLocks.begin(); it != heldLocks.end();) {
      it = it->lock.expired() ? heldLocks.erase(it) : it + 1;
    }
    // The name goes while the lock is still held, and only while it is this lock's file.
    struct stat named {};
    struct stat file {};
    if (::fstatat(folderFd, lockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &file) == 0 &&
        SameNode(named, file))
      ::unlinkat(folderFd, lockFileName, 0);
    struct stat path {};
    if (madeFolder && ::lstat(folder.c_str(), &path) == 0 && path.st_dev == device && path.st_ino == node)
      ::rmdir(folder.c_str());  // only when nothing else came into it
  }
  ::close(fd);
  ::close(folderFd);
}

bool TProjectLock::IsHeldFor(const std::string& projectFile) const {
  if (state != TState::held) return false;
  std::string itsFolder;
  std::string error;
  struct stat path {};
  return ProjectTempFolder(projectFile, itsFolder, error) && ::lstat(itsFolder.c_str(), &path) == 0 &&
         S_ISDIR(path.st_mode) && path.st_dev == device && path.st_ino == node;
}
