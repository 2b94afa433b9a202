// Opening a named file for reading when other hands may have put anything
// under that name: only a regular file is read. A folder, a device (which
// never ends) or a pipe (which waits for a writer) is refused without
// blocking, with a text that says what it is; a file read whole is refused
// unread when it is larger than its reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

// What a path of the given st_mode is when it is no regular file: "it is a
// folder, not a file.", "it is a pipe, not a file.", "it is a device, not
// a file." or (for a mode of lstat) "it is a symbolic link, not a file."
// (anything else: "it is not a regular file.").
std::string NotAFileText(unsigned mode);
// Why a file of size bytes is not read by a reader that takes at most bound:
// "it holds 21474836480 bytes, more than the 67108864 bytes that a file of
// this kind may hold."
std::string TooLargeText(std::uint64_t size, std::uint64_t bound);
// Why a writer does not write a file of size bytes that its reader, which
// takes at most bound, would refuse: "The file would hold 72746678 bytes,
// more than the 67108864 bytes that a file of this kind may hold, so it
// would not open again."
std::string TooLargeToWriteText(std::uint64_t size, std::uint64_t bound);

// One regular file opened for reading; closed when the object ends.
class TRegularFile {
 public:
  TRegularFile() = default;
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;

  // Opens path without waiting on a pipe, then keeps it only when the opened
  // descriptor is a regular file. False when it cannot be opened (error holds
  // the system's error number and NotAFile() stays empty) or is no regular
  // file (NotAFile() says what it is). Without followLinks a symbolic link at
  // path is refused as no regular file, whatever it leads to.
  bool Open(const std::string& path, bool followLinks = true);
  bool IsOpen() const { return fd >= 0; }
  int Descriptor() const { return fd; }
  // The size of the file when it was opened.
  std::uint64_t Size() const { return size; }
  // Why an existing path was refused: "it is a folder, not a file." and the
  // like; empty when it was opened or could not be opened at all.
  const std::string& NotAFile() const { return notAFile; }
  // Why ReadRest refused the file for its size (TooLargeText); else empty.
  const std::string& TooLarge() const { return tooLarge; }
  // Why a file that is there was not read: NotAFile() or TooLarge(); empty
  // when the system refused it (then error says why).
  const std::string& Refusal() const { return notAFile.empty() ? tooLarge : notAFile; }
  // The reason of a failure: Refusal(), else the system's text of error.
  std::string Reason() const;

  // Reads up to n bytes; fewer only at the end of the file or on an error
  // (then error is set).
  std::size_t Read(void* buffer, std::size_t n);
  // Appends the rest of the file to bytes; false on a read error, and false
  // with TooLarge() when bytes would hold more than maxBytes: a file larger
  // than that is refused before a byte is read, one that grows while it is
  // read as soon as it passes the bound.
  bool ReadRest(std::string& bytes, std::uint64_t maxBytes);
  void Close();

  int error = 0;

 private:
  int fd = -1;
  std::uint64_t size = 0;
  std::string notAFile;
  std::string tooLarge;
};

// The whole of a regular file of at most maxBytes; false with the reason (as
// TRegularFile::Reason). Without followLinks a symbolic link is refused.
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes, std::string& reason,
                     bool followLinks = true);

// A regular file read through the standard stream interface (numbers read
// with operator>>), opened as TRegularFile opens it.
class TRegularFileStream : public std::istream {
 public:
  TRegularFileStream();
  ~TRegularFileStream() override;
  TRegularFileStream(const TRegularFileStream&) = delete;
  TRegularFileStream& operator=(const TRegularFileStream&) = delete;

  // False when path is no regular file that can be opened (File() tells
  // why); the stream is then in its failed state.
  bool Open(const std::string& path);
  bool is_open() const;
  const TRegularFile& File() const;

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer;
};
