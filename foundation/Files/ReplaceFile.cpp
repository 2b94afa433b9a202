#include "foundation/Files/ReplaceFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "foundation/Files/WrittenChecksums.h"

std::string SystemErrorText(int error) { return std::system_category().message(error); }

namespace {

bool AllDigits(const std::string& text, std::size_t from, std::size_t to) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

std::string TempFileBesideName(const std::string& name, long pid, unsigned n) {
  return "." + name + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp";
}

bool IsTempFileBesideName(const std::string& name, std::string& target) {
  static const std::string suffix = ".tmp";
  if (name.size() > suffix.size() + 1 && name.front() == '.' &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    const std::size_t end = name.size() - suffix.size();
    const std::size_t counterDot = name.rfind('.', end - 1);
    if (counterDot != std::string::npos && counterDot > 0 && AllDigits(name, counterDot + 1, end)) {
      const std::size_t pidDot = name.rfind('.', counterDot - 1);
      if (pidDot != std::string::npos && pidDot > 1 && AllDigits(name, pidDot + 1, counterDot)) {
        target = name.substr(1, pidDot - 1);
        return true;
      }
    }
  }
  const std::size_t legacy = name.rfind(".~tmp");
  if (legacy != std::string::npos && legacy > 0 && AllDigits(name, legacy + 5, name.size())) {
    target = name.substr(0, legacy);
    return true;
  }
  return false;
}

namespace {
// A time the system tells, in nanoseconds of its clock.
std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool SyncOpened(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}
}  // namespace

bool SyncFolder(const std::string& folder) { return SyncOpened(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY); }

bool SyncFile(const std::string& path) { return SyncOpened(path, O_RDONLY); }

TTempFileBeside::TTempFileBeside(const std::string& target) {
  std::string::size_type slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  folder = dir;
  watcher = TWrittenChecksums::Current();
  if (watcher != nullptr && watcher->HeldFolderIn(dir) >= 0) {
    held = ::fcntl(watcher->HeldFolderIn(dir), F_DUPFD_CLOEXEC, 0);
    if (held < 0) {
      error = errno;
      return;
    }
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = TempFileBesideName(base, ::getpid(), counter++);
    path = dir + name;
    fd = held >= 0 ? ::openat(held, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                   : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno;
    path.clear();  // nothing of ours to remove
  }
}

TTempFileBeside::~TTempFileBeside() {
  if (fd >= 0) ::close(fd);
  if (!committed && !path.empty()) {
    if (held >= 0)
      ::unlinkat(held, name.c_str(), 0);
    else
      ::unlink(path.c_str());
  }
  if (held >= 0) ::close(held);
}

bool TTempFileBeside::InHeld(const std::string& target) const {
  return held >= 0 && target.size() > folder.size() && target.compare(0, folder.size(), folder) == 0 &&
         target.find('/', folder.size()) == std::string::npos;
}

bool TTempFileBeside::Write(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // Summed, the bytes go in parts that the processor's cache still holds
  // when the sum takes them after the system took them.
  constexpr std::size_t part = std::size_t{256} << 10;
  while (n > 0) {
    const std::size_t now = watcher != nullptr && n > part ? part : n;
    for (std::size_t left = now; left > 0;) {
      const ssize_t w = ::write(fd, p + (now - left), left);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = w < 0 ? errno : ENOSPC;
        return false;
      }
      left -= static_cast<std::size_t>(w);
    }
    if (watcher != nullptr) sum.Add(p, now);
    p += now;
    n -= now;
  }
  return true;
}

bool TTempFileBeside::WriteAt(std::size_t offset, const void* bytes, std::size_t n) {
  // The bytes no longer come in one pass: nobody is told a checksum.
  watcher = nullptr;
  const auto* p = static_cast<const unsigned char*>(bytes);
  while (n > 0) {
    const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(offset));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      error = w < 0 ? errno : ENOSPC;
      return false;
    }
    p += w;
    offset += static_cast<std::size_t>(w);
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool TTempFileBeside::FlushedByMaker() const {
  // Only the checksums standing here and now are asked (a writer may end on
  // another thread, or after they went).
  return watcher != nullptr && watcher == TWrittenChecksums::Current() && watcher->FlushesIn(folder);
}

bool TTempFileBeside::Sync() {
  if (FlushedByMaker()) return true;
  if (::fsync(fd) == 0) {
    synced = true;
    return true;
  }
  error = errno;
  return false;
}

bool TTempFileBeside::SyncWhile(const std::function<bool()>& check, bool& checked) {
  checked = true;
  if (!check) return Sync();
  // The contents are begun on their way to the disk, checked meanwhile and
  // waited for once the check takes them: no thread is started for it, and
  // a refused file is not waited for.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  checked = check();
  return !checked || Sync();
}

bool TTempFileBeside::Close() {
  struct stat info {};
  if (watcher != nullptr && ::fstat(fd, &info) == 0) {
    device = info.st_dev;
    node = info.st_ino;
    modified = Nanoseconds(info.st_mtim);
    changed = Nanoseconds(info.st_ctim);
  } else {
    watcher = nullptr;
  }
  int r = ::close(fd);
  fd = -1;
  if (r == 0) return true;
  error = errno;
  return false;
}

bool TTempFileBeside::Commit(const std::string& target, bool overwrite) {
  // In the held folder both names are taken relative to it.
  const bool inHeld = InHeld(target);
  const int at = inHeld ? held : AT_FDCWD;
  const std::string from = inHeld ? name : path;
  const std::string to = inHeld ? target.substr(folder.size()) : target;
  // The rename changes the file (its change time): that change is the
  // rename's own only where the file stood as its last write left it.
  const auto changedAt = [&](const std::string& there) {
    struct stat info {};
    return ::fstatat(at, there.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_dev == device &&
                   info.st_ino == node
               ? Nanoseconds(info.st_ctim)
               : std::int64_t{0};
  };
  const bool asWritten = watcher != nullptr && changed != 0 && changedAt(from) == changed;
  int r;
  if (overwrite) {
    r = ::renameat(at, from.c_str(), at, to.c_str());
  } else {
    r = ::renameat2(at, from.c_str(), at, to.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {  // file systems without the flag
      r = ::linkat(at, from.c_str(), at, to.c_str(), 0);
      if (r == 0) ::unlinkat(at, from.c_str(), 0);
    }
  }
  if (r != 0) {
    error = errno;
    return false;
  }
  committed = true;
  // Told only to the checksums that stood when the file was begun (a writer
  // may end on another thread).
  if (watcher != nullptr && watcher == TWrittenChecksums::Current())
    watcher->Keep(target, {sum.Size(), sum.Value(), device, node, modified, asWritten ? changedAt(to) : 0, synced});
  // The new name reaches the disk with the contents; a failure here leaves
  // the new file in place all the same, so it is not reported.
  if (synced) SyncFolder(folder);
  return true;
}

TTargetLock::TTargetLock(const std::string& target) {
  fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;  // no such file: nothing to protect
  struct stat st {};
  if (::fstat(fd, &st) == 0) mode = st.st_mode & 07777;
  if (S_ISREG(st.st_mode) && ((mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    error = EACCES;
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
}

TTargetLock::~TTargetLock() {
  if (fd >= 0) ::close(fd);
}

TReplaceFailure ReplaceFileBytes(const std::string& fileName, const void* bytes, std::size_t n, int& error,
                                 const std::function<bool()>& check) {
  TTargetLock lock(fileName);
  if (lock.error != 0) {
    error = lock.error;
    return TReplaceFailure::open;
  }
  if (lock.Exists()) {
    // A file the user may not write keeps refusing, as it would if it were overwritten in place.
    const int probe = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (probe < 0) {
      error = errno;
      return TReplaceFailure::open;
    }
    ::close(probe);
  }
  TTempFileBeside out(fileName);
  if (out.fd < 0) {
    error = out.error;
    return TReplaceFailure::open;
  }
  if (lock.Exists()) ::fchmod(out.fd, lock.mode);
  if (!out.Write(bytes, n)) {
    error = out.error;
    return TReplaceFailure::write;
  }
  bool checked = true;
  const bool synced = out.SyncWhile(check, checked);
  if (!checked) return TReplaceFailure::refused;
  if (!synced) {
    error = out.error;
    return TReplaceFailure::write;
  }
  if (!out.Close()) {
    error = out.error;
    return TReplaceFailure::close;
  }
  if (!out.Commit(fileName, true)) {
    error = out.error;
    return TReplaceFailure::replace;
  }
  return TReplaceFailure::none;
}

bool ReplaceFileContents(const std::string& fileName, const void* bytes, std::size_t n, const std::string& prefix,
                         std::string& errorText) {
  int error = 0;
  switch (ReplaceFileBytes(fileName, bytes, n, error)) {
    case TReplaceFailure::none: return true;
    case TReplaceFailure::open:
      errorText = prefix + "Operating System cannot open file for writing: " + SystemErrorText(error);
      break;
    case TReplaceFailure::write:
      errorText = prefix + "Operating System cannot write the file: " + SystemErrorText(error);
      break;
    case TReplaceFailure::close:
      errorText = prefix + "Operating System cannot close the file: " + SystemErrorText(error);
      break;
    case TReplaceFailure::replace:
      errorText = prefix + "Operating System cannot replace the file: " + SystemErrorText(error);
      break;
    case TReplaceFailure::refused: errorText = prefix + "Its contents were refused."; break;
  }
  return false;
}
