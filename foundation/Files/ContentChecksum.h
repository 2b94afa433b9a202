// The checksum a project save's record keeps of a file it wrote, so that a
// later look tells that file from any other, also from one of the same size:
// a 64-bit value over the bytes taken eight at a time, with the length mixed
// in at the end. Any one changed byte changes it. The writers take it of
// their bytes as they write them (WrittenChecksums.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TContentChecksum {
 public:
  void Add(const void* data, std::size_t n);
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  // Of everything added so far.
  std::uint64_t Value() const;
  std::uint64_t Size() const { return size; }

 private:
  void Word(std::uint64_t word);

  std::uint64_t state = 0x6a09e667f3bcc908ull;
  std::uint64_t size = 0;
  unsigned char tail[8] = {};
  std::size_t tailSize = 0;
};

// The checksum of a whole text.
std::uint64_t ContentChecksumOf(const std::string& text);
