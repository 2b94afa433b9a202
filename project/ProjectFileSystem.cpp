#include "project/ProjectFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"

bool TFolderEntry::IsFile() const { return S_ISREG(mode); }

bool TFolderEntry::IsFolder() const { return S_ISDIR(mode); }

std::string TFolderEntry::NotAFile() const { return NotAFileText(mode); }

const TFolderEntry* FindEntry(const std::vector<TFolderEntry>& entries, const std::string& name) {
  for (const TFolderEntry& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

namespace {

// The entry of what the system tells of a file.
TFolderEntry EntryOf(const struct stat& info, const std::string& name) {
  TFolderEntry entry;
  entry.name = name;
  entry.mode = info.st_mode;
  entry.device = info.st_dev;
  entry.node = info.st_ino;
  entry.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  entry.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  if (S_ISREG(info.st_mode)) entry.size = static_cast<std::uint64_t>(info.st_size);
  return entry;
}

// What stands under the name in the open folder (AT_FDCWD: a path).
TFolderEntry LookIn(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    TFolderEntry entry;
    entry.name = FilePart(name);
    return entry;
  }
  return EntryOf(info, FilePart(name));
}

// What the system tells of the open descriptor, as the entry of the file
// under the name; where it tells nothing, nothing is there.
TFolderEntry EntryOfOpen(int fd, const std::string& name) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return TFolderEntry{FilePart(name)};
  return EntryOf(info, FilePart(name));
}

TFolderEntry LookAt(const std::string& path) { return LookIn(AT_FDCWD, path); }

// Makes a new regular file under the name in the open folder (AT_FDCWD: a
// path) with the text, flushed to the disk. Whatever stood under the name (a
// file, a link, a pipe) goes first and is never written through; a folder
// there fails. written (where given) gets what the system tells of the
// descriptor once the text is all written and flushed.
bool WriteNewFile(int folder, const std::string& name, const std::string& text, std::string& reason,
                  TFolderEntry* written = nullptr) {
  if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
    const int error = errno;
    const TFolderEntry there = LookIn(folder, name);
    reason = there.IsFolder() ? there.NotAFile() : SystemErrorText(error);
    return false;
  }
  const int fd =
      ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = "Operating System cannot open file for writing, maybe the file is readonly.";
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = SystemErrorText(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  if (synced && written != nullptr) *written = EntryOfOpen(fd, name);
  if (::close(fd) != 0 || !synced) {
    reason = SystemErrorText(errno);
    return false;
  }
  return true;
}

// The regular file under the name, opened for reading (never through a
// link, never waiting on a pipe); -1 for anything else.
int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  ::close(fd);
  return -1;
}

// The extended attribute that keeps a file's note, and the most it holds.
constexpr const char* noteName = "user.brumaphon.note";
constexpr std::size_t noteMaxBytes = 256;

// Keeps the note with the regular file under the name in the open folder
// (AT_FDCWD: a path), never through a link.
bool WriteNoteAt(int folder, const std::string& name, const std::string& note) {
  if (note.size() > noteMaxBytes) return false;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool kept = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    ::fsetxattr(fd, noteName, note.data(), note.size(), 0) == 0;
  ::close(fd);
  return kept;
}

bool SameNode(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

class TDiskFileSystem : public TProjectFileSystem {
 public:
  bool Exists(const std::string& path) override { return FileExists(path); }
  TFolderEntry Look(const std::string& path) override { return LookAt(path); }
  bool MakeFolder(const std::string& path) override {
    struct stat info {};
    return ::mkdir(path.c_str(), 0777) == 0 || (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
  }
  bool IsFolderOrAbsent(const std::string& path) override {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return errno == ENOENT;
  }
  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }
  bool Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  bool List(const std::string& folder, std::vector<TFolderEntry>& entries) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return errno == ENOENT;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      TFolderEntry found = LookAt(folder + "/" + name);
      // Gone since it was listed: nothing stands there any more.
      if (found.IsThere()) entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return true;
  }
  bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
    return WriteNewFile(AT_FDCWD, path, text, reason, written);
  }
  // In a held folder, by names relative to the folder opened.
  bool RenameIn(const THeldFolder& folder, const std::string& from, const std::string& to) override {
    return ::renameat(folder.fd, from.c_str(), folder.fd, to.c_str()) == 0;
  }
  bool RemoveIn(const THeldFolder& folder, const std::string& name) override {
    return ::unlinkat(folder.fd, name.c_str(), 0) == 0 || errno == ENOENT;
  }
  bool WriteTextIn(const THeldFolder& folder, const std::string& name, const std::string& text,
                   std::string& reason) override {
    return WriteNewFile(folder.fd, name, text, reason);
  }
  bool SyncFolderIn(const THeldFolder& folder) override { return ::fsync(folder.fd) == 0; }
  bool ReadText(const std::string& path, std::uint64_t maxBytes, std::string& text, std::string& reason) override {
    return ReadRegularFile(path, maxBytes, text, reason, false);
  }
  bool ReadStart(const std::string& path, std::size_t limit, std::string& text) override {
    TRegularFile file;
    if (!file.Open(path)) return false;
    text.resize(limit);
    text.resize(file.Read(text.data(), limit));
    return file.error == 0;
  }
  bool SyncFolder(const std::string& folder) override { return ::SyncFolder(folder); }
  void BeginSync(const std::string& path) override {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return;
#ifdef __linux__
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    ::close(fd);
  }
  bool SyncFile(const std::string& path) override {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
  }
  bool Checksum(const std::string& path, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
    TRegularFile file;
    if (!file.Open(path, false)) return false;
    TContentChecksum sum(kind);
    constexpr std::size_t chunkSize = std::size_t{1} << 20;
    const std::unique_ptr<char[]> chunk(new char[chunkSize]);  // filled by the reads, never cleared
    for (;;) {
      const std::size_t n = file.Read(chunk.get(), chunkSize);
      sum.Add(chunk.get(), n);
      if (n < chunkSize) break;
    }
    if (file.error != 0) return false;
    size = sum.Size();
    checksum = sum.Value();
    if (summed != nullptr) *summed = EntryOfOpen(file.Descriptor(), path);
    return true;
  }
  bool ReadNote(const std::string& path, std::string& note) override {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    char value[noteMaxBytes];
    const ssize_t n = ::fgetxattr(fd, noteName, value, sizeof value);
    ::close(fd);
    if (n < 0) return false;
    note.assign(value, static_cast<std::size_t>(n));
    return true;
  }
  bool WriteNote(const std::string& path, const std::string& note) override {
    return WriteNoteAt(AT_FDCWD, path, note);
  }
  bool WriteNoteIn(const THeldFolder& folder, const std::string& name, const std::string& note) override {
    return WriteNoteAt(folder.fd, name, note);
  }
  // By the rights this program acts with (its effective ones), as the changes will be judged.
  bool CanChange(const std::string& folder) override {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  }
  bool SameFile(const std::string& a, const std::string& b) override {
    struct stat first {};
    struct stat second {};
    const bool hasA = ::stat(a.c_str(), &first) == 0;
    const bool hasB = ::stat(b.c_str(), &second) == 0;
    if (hasA || hasB) return hasA && hasB && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return FilePart(a) == FilePart(b) && SameNode(FolderOfPath(a), FolderOfPath(b));
  }
  std::string LinkTarget(const std::string& path) override {
    std::string at = path;
    // A chain longer than the system follows is a loop: the path stays, and
    // opening it tells why.
    for (int step = 0; step < 40; ++step) {
      struct stat info {};
      if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
      std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
      const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
      if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
      target.resize(static_cast<std::size_t>(n));
      at = !target.empty() && target.front() == '/' ? target : FolderOfPath(at) + "/" + target;
    }
    return path;
  }
};

}  // namespace

bool FlushFolder(TProjectFileSystem& disk, const std::string& folder, std::string& reason) {
  if (disk.SyncFolder(folder)) return true;
  reason = "Cannot write the folder \"" + folder + "\" to the disk.";
  return false;
}

TProjectFileSystem& DiskFileSystem() {
  static TDiskFileSystem disk;
  return disk;
}
