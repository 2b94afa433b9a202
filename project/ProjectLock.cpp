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
bool lockFolders = true;

// The lock of the folder itself, as the file system gives it.
int LockFolder(int folder) {
  if (!lockFolders) {
    errno = EBADF;  // as NFS answers for a folder
    return -1;
  }
  return ::flock(folder, LOCK_EX | LOCK_NB);
}

// The lock this program holds on the folder, as projectFile reaches it; null
// where it holds none, or lost its lock file.
std::shared_ptr<TProjectLock> HeldHere(const struct stat& folder, const std::string& projectFile) {
  for (const THeldLock& held : heldLocks)
    if (held.device == folder.st_dev && held.node == folder.st_ino)
      if (std::shared_ptr<TProjectLock> lock = held.lock.lock())
        if (lock->IsHeldFor(projectFile)) return lock;
  return nullptr;
}

// Errors that say that nothing may be made or changed in the folder.
bool Unchangeable(int error) { return error == EROFS || error == EACCES || error == EPERM; }

bool SameNode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the open file (or folder) is locked by another now: a shared lock
// cannot be had even for looking. The look lets its lock go at once.
bool LockedThere(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  ::flock(fd, LOCK_UN);
  return false;
}

// Whether another program holds the lock file in the open folder: a program
// of an earlier version, or one on a file system that locks no folder. Only a
// regular file under its name is opened, never waiting on it.
bool LockFileHeldThere(int folder) {
  struct stat there {};
  if (::fstatat(folder, lockFileName, &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode)) return false;
  const int fd = ::openat(folder, lockFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat file {};
  const bool held = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && LockedThere(fd);
  ::close(fd);
  return held;
}

// Whether another program holds the open folder now, by either lock.
bool HeldThere(int folder) { return LockedThere(folder) || LockFileHeldThere(folder); }

// Where a folder cannot be locked: its lock file, made when it is not there,
// never through a link, never waiting on a pipe. The open lock file (-1 when
// there is none) and what keeps it from being used otherwise.
int OpenLockFile(int folder, const std::string& lockPath, std::string& why) {
  struct stat there {};
  const bool present = ::fstatat(folder, lockFileName, &there, AT_SYMLINK_NOFOLLOW) == 0;
  int fd = -1;
  if (!present || S_ISREG(there.st_mode))
    fd = ::openat(folder, lockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  struct stat file {};
  if (fd >= 0 && ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) return fd;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  const bool named = ::fstatat(folder, lockFileName, &there, AT_SYMLINK_NOFOLLOW) == 0;
  why = "The file \"" + lockPath + "\" cannot be used: " +
        (named && !S_ISREG(there.st_mode) ? NotAFileText(there.st_mode) : SystemErrorText(error)) +
        " Nothing was changed. Move it elsewhere, then try again.";
  return -1;
}

}  // namespace

std::string CannotChangeFolderText(const std::string& folder) {
  const std::string text = "Cannot change the folder \"" + folder + "\".";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EROFS)
    return text + " It lies on a medium that cannot be written.";
  return text + " To go on, give this user the rights to read, write and open the folder \"" + folder +
         "\", then try again.";
}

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
  // A program letting its lock go removes the folder when it made it and it
  // stayed empty, just then: what was opened is looked at again, and taken anew.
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
    if (std::shared_ptr<TProjectLock> held = HeldHere(where, projectFile)) {
      ::close(dir);
      return held;
    }
    const auto giveUp = [&](TState state, std::string why) {
      if (made) ::rmdir(folder.c_str());
      ::close(dir);
      return make(state, std::move(why));
    };
    // A folder this program may not change (by the rights it acts with) is
    // held by nobody here: a program that reaches it another way may hold
    // it still. Looking takes nothing from it.
    if (!made && ::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0 && Unchangeable(errno))
      return HeldThere(dir) ? giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder))
                            : giveUp(TState::unchangeable, CannotChangeFolderText(folder));
    int file = -1;
    if (LockFolder(dir) != 0) {
      const int lockError = errno;
      if (lockError == EWOULDBLOCK) return giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder));
      // A file system that locks no folder (NFS locks only what is open for
      // writing): the lock file in it is the lock.
      std::string why;
      file = OpenLockFile(dir, lockPath, why);
      if (file < 0) return giveUp(TState::blocked, why);
      if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int fileError = errno;
        ::close(file);
        if (fileError == EWOULDBLOCK) return giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder));
        return giveUp(TState::blocked, "Cannot lock the file \"" + lockPath + "\": " + SystemErrorText(fileError));
      }
    } else if (LockFileHeldThere(dir)) {
      // A program of an earlier version has the project open.
      return giveUp(TState::elsewhere, OpenElsewhereText(projectFile, folder));
    }
    // Locked, but the name may lead to another folder now, and a lock file
    // be another file.
    struct stat path {};
    struct stat named {};
    struct stat locked {};
    if (::lstat(folder.c_str(), &path) != 0 || !SameNode(path, where) ||
        (file >= 0 && (::fstatat(dir, lockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(file, &locked) != 0 ||
                       !SameNode(named, locked)))) {
      if (file >= 0) ::close(file);
      ::close(dir);
      continue;
    }
    std::shared_ptr<TProjectLock> lock = make(TState::held, std::string());
    lock->folder = folder;
    lock->folderFd = dir;
    lock->fileFd = file;
    lock->device = where.st_dev;
    lock->node = where.st_ino;
    lock->madeFolder = made;
    heldLocks.push_back({where.st_dev, where.st_ino, lock});
    return lock;
  }
  return make(TState::blocked, "Cannot lock the folder \"" + folder + "\": it keeps changing.");
}

void TProjectLock::LockFolders(bool lock) { lockFolders = lock; }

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
    elsewhere = HeldHere(where, projectFile) == nullptr && HeldThere(dir);
  }
  ::close(dir);
  return elsewhere;
}

bool TProjectLock::MadeHere(const std::string& projectFile) {
  std::lock_guard<std::recursive_mutex> guard(heldMutex);
  // Held while they are looked at, and let go once the registry is no
  // longer walked (the last owner of one takes it off the registry).
  std::vector<std::shared_ptr<TProjectLock>> live;
  for (const THeldLock& held : heldLocks)
    if (std::shared_ptr<TProjectLock> lock = held.lock.lock()) live.push_back(std::move(lock));
  for (const std::shared_ptr<TProjectLock>& lock : live)
    if (lock->madeFolder && lock->IsHeldFor(projectFile)) return true;
  return false;
}

TProjectLock::~TProjectLock() {
  if (folderFd < 0) return;
  {
    std::lock_guard<std::recursive_mutex> guard(heldMutex);
    for (auto it = heldLocks.begin(); it != heldLocks.end();) {
      it = it->lock.expired() ? heldLocks.erase(it) : it + 1;
    }
    // The lock file's name goes while the lock is still held, and only while
    // it is this lock's file.
    struct stat named {};
    struct stat file {};
    if (fileFd >= 0 && ::fstatat(folderFd, lockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(fileFd, &file) == 0 && SameNode(named, file))
      ::unlinkat(folderFd, lockFileName, 0);
    struct stat path {};
    if (madeFolder && ::lstat(folder.c_str(), &path) == 0 && path.st_dev == device && path.st_ino == node)
      ::rmdir(folder.c_str());  // only when nothing else came into it
  }
  if (fileFd >= 0) ::close(fileFd);
  ::close(folderFd);
}

bool TProjectLock::IsHeldFor(const std::string& projectFile) const {
  if (state != TState::held) return false;
  std::string itsFolder;
  std::string error;
  struct stat path {};
  if (!ProjectTempFolder(projectFile, itsFolder, error) || ::lstat(itsFolder.c_str(), &path) != 0 ||
      !S_ISDIR(path.st_mode) || path.st_dev != device || path.st_ino != node)
    return false;
  if (fileFd < 0) return true;
  // The lock file is the lock: it must still be the file of its name.
  struct stat named {};
  struct stat file {};
  return ::fstatat(folderFd, lockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fileFd, &file) == 0 &&
         SameNode(named, file);
}

std::string TProjectLock::LostText() const {
  if (fileFd >= 0)
    return "The lock of the project's documents, \"" + folder + "/" + lockFileName +
           "\", was removed or replaced while the project was open here: another program may have opened it. "
           "Nothing more was changed.";
  return "The folder of the project's documents \"" + folder +
         "\" was moved, removed or replaced while the project was open here: it is no longer the folder this program "
         "holds. Nothing more was changed.";
}
