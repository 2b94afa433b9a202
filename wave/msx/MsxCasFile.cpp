// The cassette-image operation: every block of the recording appended to a
// ".cas" file behind its marker. The file is opened without emptying it, so a
// second run on the same file adds the blocks again; it is asked for and
// opened only once the first block was read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/guialg.h"
#include "wave/msx/MsxFileChooser.h"
#include "wave/msx/MsxFileStreamer.h"

namespace {

const char cannotOpen[] = "Cannot save MSX file: Operating System cannot open file for writing: ";

// Writes all n bytes; false with errno set (ENOSPC for a write that wrote nothing).
bool WriteAll(int fd, const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Closes the file when the operation ends, whichever way.
struct CasFile {
  int fd;
  ~CasFile() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool MsxFileStreamer::WriteCasFile(int& errorBegin, int& errorEnd) {
  foundNoBlock = false;
  // The first block before the name: a recording without one gets no file.
  int length = 0;
  if (!ReadFirstBlock(length, errorBegin, errorEnd)) return false;
  std::string fileName = baseName + ".cas";
  if (!MsxFileChooser().ChooseFile(TMsxSaveDialog::cassette, fileName, 1)) return false;
  // Only a regular file takes the blocks: a pipe would wait for a reader
  // (it is opened without waiting and refused), a device would swallow them.
  CasFile file{::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666)};
  if (file.fd < 0) {
    ShowSinkMessage(cannotOpen + SystemErrorText(errno), "Error Creating Cas File.", TMessageIcon::error);
    return false;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    ShowSinkMessage(std::to_string(errno), "Error bij opvragen grootte Cas File.", TMessageIcon::error);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ShowSinkMessage(cannotOpen + NotAFileText(st.st_mode), "Error Creating Cas File.", TMessageIcon::error);
    return false;
  }
  off_t size = st.st_size;
  if (::lseek(file.fd, 0, SEEK_END) < 0) {
    ShowSinkMessage(std::to_string(errno), "Error bij zetten file pointer naar einde van Cas File.",
                    TMessageIcon::error);
    return false;
  }
  // Block after block up to the end of the recording, the one read first
  // among them. An empty block (a glitch behind a leader) is skipped, not
  // taken for the end.
  for (;;) {
    if (length > 0) {
      if (!WriteAll(file.fd, MsxCasBlockMarker.data(), MsxCasBlockMarker.size()) ||
          !WriteAll(file.fd, buffer.data(), static_cast<std::size_t>(length))) {
        const int error = errno;
        // The image keeps the blocks before this one and nothing of it.
        if (::ftruncate(file.fd, size) == 0) ::lseek(file.fd, size, SEEK_SET);
        ShowSinkMessage("Cannot save MSX file: " + SystemErrorText(error), "Error at saving Block",
                        TMessageIcon::error);
        return false;
      }
      size += static_cast<off_t>(MsxCasBlockMarker.size()) + length;
    }
    if (blocks->AtEnd()) break;
    length = 0;
    if (!ReadDataBlock(length, "Block", "", errorBegin, errorEnd)) return false;
  }
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) {
    ShowSinkMessage("Cannot save MSX file: " + SystemErrorText(errno), "Error at saving Block", TMessageIcon::error);
    return false;
  }
  return true;
}
