#include "foundation/Files/ContentChecksum.h"

#include <cstring>

namespace {

std::uint64_t Load(const unsigned char* bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
  return word;
}

// One step maps the state one to one for a given word, so a word that
// differs leaves a state that differs to the end.
std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
  const std::uint64_t mixed = state ^ word;
  return ((mixed << 29) | (mixed >> 35)) * 0x9e3779b97f4a7c15ull;
}

}  // namespace

void TContentChecksum::Word(std::uint64_t word) { state = Mixed(state, word); }

void TContentChecksum::Add(const void* data, std::size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size += n;
  // First the bytes that complete a word begun before.
  while (n > 0 && tailSize > 0) {
    tail[tailSize++] = *bytes++;
    --n;
    if (tailSize == 8) {
      Word(Load(tail));
      tailSize = 0;
    }
  }
  if (tailSize > 0) return;
  for (; n >= 8; n -= 8, bytes += 8) Word(Load(bytes));
  std::memcpy(tail, bytes, n);
  tailSize = n;
}

std::uint64_t TContentChecksum::Value() const {
  std::uint64_t last = state;
  if (tailSize > 0) {
    unsigned char padded[8] = {};
    std::memcpy(padded, tail, tailSize);
    last = Mixed(last, Load(padded));
  }
  std::uint64_t x = last ^ size;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

std::uint64_t ContentChecksumOf(const std::string& text) {
  TContentChecksum checksum;
  checksum.Add(text);
  return checksum.Value();
}
