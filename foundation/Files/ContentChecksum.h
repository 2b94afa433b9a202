// The checksum a project save's record keeps of a file it wrote, so that a
// later look tells that file from any other, also from one of the same size:
// a 64-bit value over the bytes taken eight at a time, with the length mixed
// in at the end. Any one changed byte changes it. The writers take it of
// their bytes as they write them (WrittenChecksums.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How the words are taken. Chained: one chain of steps over all the words
// (the records of the third form keep it). Laned: eight chains, word i on
// chain i mod 8, joined at the end; a processor takes the eight steps at
// once, several times as fast (the records of the fourth form keep it).
// Paired: sixteen chains, each step taking two words, the first mixed in
// and the second added after it: of every 32 words, word i and word i + 16
// on chain i; a processor with vector registers takes the steps of four
// chains in one, again twice as fast (the records since keep it, and so do
// the writers: writtenChecksumKind).
enum class TChecksumKind : std::uint8_t { chained, laned, paired };

// What the writers sum the bytes they write with (WrittenChecksums.h).
constexpr TChecksumKind writtenChecksumKind = TChecksumKind::paired;

class TContentChecksum {
 public:
  explicit TContentChecksum(TChecksumKind kind = writtenChecksumKind);
  void Add(const void* data, std::size_t n);
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  // Of everything added so far.
  std::uint64_t Value() const;
  std::uint64_t Size() const { return size; }

  static constexpr std::size_t pairedLanes = 16;
  static constexpr std::size_t pairedBlock = 16 * pairedLanes;  // the bytes of one step of every chain

 private:
  static constexpr std::size_t lanes = 8;
  std::size_t Lanes() const {
    return kind == TChecksumKind::chained ? 1 : kind == TChecksumKind::laned ? lanes : pairedLanes;
  }
  std::size_t Block() const { return kind == TChecksumKind::paired ? pairedBlock : 8 * Lanes(); }
  void Blocks(const unsigned char* bytes, std::size_t count);

  TChecksumKind kind;
  std::uint64_t state[pairedLanes];
  std::uint64_t size = 0;
  unsigned char tail[pairedBlock] = {};
  std::size_t tailSize = 0;
};

// The checksum of a whole text.
std::uint64_t ContentChecksumOf(const std::string& text, TChecksumKind kind = writtenChecksumKind);

// The steps of the paired chains over count whole blocks, on any processor;
// and with vector registers where the processor has them, to the same end.
void PairedSteps(std::uint64_t* chains, const unsigned char* bytes, std::size_t count);
void PairedStepsPortable(std::uint64_t* chains, const unsigned char* bytes, std::size_t count);

// A checksum as the records write it: sixteen lower-case hexadecimal digits.
std::string ChecksumText(std::uint64_t checksum);
