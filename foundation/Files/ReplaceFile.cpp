#include "foundation/Files/ReplaceFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

std::string SystemErrorText(int error) { return std::system_category().message(error); }

TTempFileBeside::TTempFileBeside(const std::string& target) {
  std::string::size_type slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    path = dir + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno;
    path.clear();  // nothing of ours to remove
  }
}

TTempFileBeside::~TTempFileBeside() {
  if (fd >= 0) ::close(fd);
  if (!committed && !path.empty()) ::unlink(path.c_str());
}

bool TTempFileBeside::Write(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      error = w < 0 ? errno : ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool TTempFileBeside::Sync() {
  if (::fsync(fd) == 0) return true;
  error = errno;
  return false;
}

bool TTempFileBeside::Close() {
  int r = ::close(fd);
  fd = -1;
  if (r == 0) return true;
  error = errno;
  return false;
}

bool TTempFileBeside::Commit(const std::string& target, bool overwrite) {
  int r;
  if (overwrite) {
    r = ::rename(path.c_str(), target.c_str());
  } else {
    r = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {  // file systems without the flag
      r = ::link(path.c_str(), target.c_str());
      if (r == 0) ::unlink(path.c_str());
    }
  }
  if (r != 0) {
    error = errno;
    return false;
  }
  committed = true;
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

bool ReplaceFileContents(const std::string& fileName, const void* bytes, std::size_t n, const std::string& prefix,
                         std::string& errorText) {
  const std::string cannotOpen = prefix + "Operating System cannot open file for writing: ";
  TTargetLock lock(fileName);
  if (lock.error != 0) {
    errorText = cannotOpen + SystemErrorText(lock.error);
    return false;
  }
  if (lock.Exists()) {
    // A file the user may not write keeps refusing, as it would if it were overwritten in place.
    const int probe = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (probe < 0) {
      errorText = cannotOpen + SystemErrorText(errno);
      return false;
    }
    ::close(probe);
  }
  TTempFileBeside out(fileName);
  if (out.fd < 0) {
    errorText = cannotOpen + SystemErrorText(out.error);
    return false;
  }
  if (lock.Exists()) ::fchmod(out.fd, lock.mode);
  if (!out.Write(bytes, n) || !out.Sync()) {
    errorText = prefix + "Operating System cannot write the file: " + SystemErrorText(out.error);
    return false;
  }
  if (!out.Close()) {
    errorText = prefix + "Operating System cannot close the file: " + SystemErrorText(out.error);
    return false;
  }
  if (!out.Commit(fileName, true)) {
    errorText = prefix + "Operating System cannot replace the file: " + SystemErrorText(out.error);
    return false;
  }
  return true;
}
