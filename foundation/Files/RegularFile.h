// Opening a named file for reading when other hands may have put anything
// under that name: only a regular file is read. A folder, a device (which
// never ends) or a pipe (which waits for a writer) is refused without
// blocking, with a text that says what it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

// What a path of the given st_mode is when it is no regular file: "it is a
// folder, not a file.", "it is a pipe, not a file." or "it is a device, not
// a file." (anything else: "it is not a regular file.").
std::string NotAFileText(unsigned mode);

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
  // file (NotAFile() says what it is).
  bool Open(const std::string& path);
  bool IsOpen() const { return fd >= 0; }
  int Descriptor() const { return fd; }
  // The size of the file when it was opened.
  std::uint64_t Size() const { return size; }
  // Why an existing path was refused: "it is a folder, not a file." and the
  // like; empty when it was opened or could not be opened at all.
  const std::string& NotAFile() const { return notAFile; }
  // The reason of the refusal: NotAFile(), else the system's text of error.
  std::string Reason() const;

  // Reads up to n bytes; fewer only at the end of the file or on an error
  // (then error is set).
  std::size_t Read(void* buffer, std::size_t n);
  // Appends the rest of the file to bytes; false on a read error.
  bool ReadRest(std::string& bytes);
  void Close();

  int error = 0;

 private:
  int fd = -1;
  std::uint64_t size = 0;
  std::string notAFile;
};

// The whole of a regular file; false with the reason (as TRegularFile::Reason).
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason);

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
