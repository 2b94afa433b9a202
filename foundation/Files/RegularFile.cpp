/*
 * Opens a path without waiting, checks the opened descriptor and keeps it only for a regular file,
 * so the check and the later reads concern the same file even if the name changes hands in
 * between. Whole-file reads go through Open and then ReadRest, which both leave their failure for
 * Reason to put into words. The stream takes the same path through Open, but its buffer draws one
 * block at a time from Read and has no size bound. Open comes first in either case, since the
 * reads use its descriptor.
 */
#include "foundation/Files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "foundation/Files/ReplaceFile.h"

std::string NotAFileText(unsigned mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file.";
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return "it is a pipe, not a file.";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file.";
  if (S_ISLNK(mode)) return "it is a symbolic link, not a file.";
  return "it is not a regular file.";
}

namespace {

std::string MoreThanTheBound(std::uint64_t size, std::uint64_t bound) {
  return std::to_string(size) + " bytes, more than the " + std::to_string(bound) +
         " bytes that a file of this kind may hold";
}

}  // namespace

std::string TooLargeText(std::uint64_t size, std::uint64_t bound) {
  return "it holds " + MoreThanTheBound(size, bound) + ".";
}

std::string TooLargeToWriteText(std::uint64_t size, std::uint64_t bound) {
  return "The file would hold " + MoreThanTheBound(size, bound) + ", so it would not open again.";
}

TRegularFile::~TRegularFile() { Close(); }

bool TRegularFile::Open(const std::string& path, bool followLinks) {
  Close();
  error = 0;
  notAFile.clear();
  tooLarge.clear();
  // Without O_NONBLOCK a pipe would wait here for a writer; with it a pipe
  // opens at once and is refused below like everything else that is no file.
  const int opened =
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
  if (opened < 0) {
    error = errno;
    struct stat link {};
    // O_NOFOLLOW answers ELOOP for a link at the end of the path, but a circle of links among its
    // folders gives ELOOP too. Only lstat tells them apart; a circle stays a plain system error.
    if (!followLinks && error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      notAFile = NotAFileText(link.st_mode);
    return false;
  }
  struct stat st {};
  if (::fstat(opened, &st) != 0) {
    error = errno;
    ::close(opened);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    notAFile = NotAFileText(st.st_mode);
    ::close(opened);
    return false;
  }
  // Reads of a regular file never wait anyway; the flag goes for clarity.
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  fd = opened;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

// A refusal goes before the system's text because a refused link sets both, and a refusal for size
// leaves error at 0.
std::string TRegularFile::Reason() const { return Refusal().empty() ? SystemErrorText(error) : Refusal(); }

// The system may deliver fewer bytes than asked, so the loop goes on until n bytes, the end or an
// error. Read never resets error; only Open does.
std::size_t TRegularFile::Read(void* buffer, std::size_t n) {
  std::size_t done = 0;
  auto* p = static_cast<unsigned char*>(buffer);
  while (done < n) {
    const ssize_t r = ::read(fd, p + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) error = errno;
    if (r <= 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

bool TRegularFile::ReadRest(std::string& bytes, std::uint64_t maxBytes) {
  const auto refuse = [&](std::uint64_t holds) {
    tooLarge = TooLargeText(holds, maxBytes);
    return false;
  };
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  const std::uint64_t before = at >= 0 ? static_cast<std::uint64_t>(at) : 0;
  const std::uint64_t ahead = size > before ? size - before : 0;
  // What bytes already holds counts towards the bound. With 10 bytes held, a bound of 100 and 80
  // still ahead, 80 is within 90 and the read goes on. The first test keeps the unsigned
  // subtraction from wrapping round.
  if (bytes.size() > maxBytes || ahead > maxBytes - bytes.size()) return refuse(bytes.size() + ahead);
  std::vector<char> buffer(65536);
  for (;;) {
    const std::size_t n = Read(buffer.data(), buffer.size());
    if (n > maxBytes - bytes.size()) {
      // The file grew since it was opened.
      struct stat st {};
      const std::uint64_t now = ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
      // Where fstat fails or tells a size within the bound, the text still names at least one byte
      // more than the bound.
      return refuse(std::max<std::uint64_t>(now, maxBytes + 1));
    }
    bytes.append(buffer.data(), n);
    if (error != 0) return false;
    // A short block means the end. A file of exactly 65536 bytes fills the first block and ends
    // with a second read of 0 bytes.
    if (n < buffer.size()) return true;
  }
}

void TRegularFile::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes, std::string& reason,
                     bool followLinks) {
  TRegularFile file;
  if (!file.Open(path, followLinks) || !file.ReadRest(bytes, maxBytes)) {
    reason = file.Reason();
    return false;
  }
  return true;
}

// The stream's buffer: a block of the file at a time.
class TRegularFileStream::Buffer : public std::streambuf {
 public:
  TRegularFile file;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!file.IsOpen()) return traits_type::eof();
    const std::size_t n = file.Read(block, sizeof block);
    // A read error ends the stream just as the end of the file does; only the file's error tells
    // them apart.
    if (n == 0) return traits_type::eof();
    setg(block, block, block + n);
    return traits_type::to_int_type(*gptr());
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (!file.IsOpen()) return pos_type(off_type(-1));
    // The descriptor stands behind the block read last.
    if (dir == std::ios_base::cur) off -= static_cast<off_type>(egptr() - gptr());
    const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(file.Descriptor(), static_cast<off_t>(off), whence);
    if (at < 0) return pos_type(off_type(-1));
    // Emptying the block makes the next read fetch from the new position. With 65536 bytes fetched
    // and 100 taken, a move of 0 from the current place becomes -65436 and lands at 100.
    setg(block, block, block);
    return pos_type(static_cast<off_type>(at));
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }

 private:
  char block[65536];
};

TRegularFileStream::TRegularFileStream() : std::istream(nullptr), buffer(std::make_unique<Buffer>()) {
  rdbuf(buffer.get());
  // rdbuf clears the stream's state, so the failed state is set after it.
  setstate(std::ios_base::failbit);
}

TRegularFileStream::~TRegularFileStream() = default;

bool TRegularFileStream::Open(const std::string& path) {
  if (!buffer->file.Open(path)) {
    setstate(std::ios_base::failbit);
    return false;
  }
  clear();
  return true;
}

bool TRegularFileStream::is_open() const { return buffer->file.IsOpen(); }

const TRegularFile& TRegularFileStream::File() const { return buffer->file; }
