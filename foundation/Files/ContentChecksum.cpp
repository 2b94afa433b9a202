#include "foundation/Files/ContentChecksum.h"

#include <cstring>

namespace {

constexpr std::uint64_t start = 0x6a09e667f3bcc908ull;
constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;

std::uint64_t Load(const unsigned char* bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
  return word;
}

// One step maps the state one to one for a given word, and the word one to
// one for a given state, so a word that differs leaves a state that differs
// to the end.
std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
  const std::uint64_t mixed = state ^ word;
  return ((mixed << 29) | (mixed >> 35)) * golden;
}

}  // namespace

TContentChecksum::TContentChecksum(TChecksumKind kind) : kind(kind) {
  for (std::size_t lane = 0; lane < lanes; ++lane) state[lane] = start ^ (lane * golden);
}

void TContentChecksum::Blocks(const unsigned char* bytes, std::size_t count) {
  if (kind == TChecksumKind::chained) {
    std::uint64_t chain = state[0];
    for (std::size_t i = 0; i < count; ++i, bytes += 8) chain = Mixed(chain, Load(bytes));
    state[0] = chain;
    return;
  }
  // The chains in registers of their own, each step of all of them at once.
  static_assert(lanes == 8);
  if (kind == TChecksumKind::paired) {
    Pairs(bytes, count);
    return;
  }
  std::uint64_t c0 = state[0], c1 = state[1], c2 = state[2], c3 = state[3];
  std::uint64_t c4 = state[4], c5 = state[5], c6 = state[6], c7 = state[7];
  for (std::size_t i = 0; i < count; ++i, bytes += 8 * lanes) {
    c0 = Mixed(c0, Load(bytes));
    c1 = Mixed(c1, Load(bytes + 8));
    c2 = Mixed(c2, Load(bytes + 16));
    c3 = Mixed(c3, Load(bytes + 24));
    c4 = Mixed(c4, Load(bytes + 32));
    c5 = Mixed(c5, Load(bytes + 40));
    c6 = Mixed(c6, Load(bytes + 48));
    c7 = Mixed(c7, Load(bytes + 56));
  }
  const std::uint64_t chains[lanes] = {c0, c1, c2, c3, c4, c5, c6, c7};
  std::memcpy(state, chains, sizeof chains);
}

// A step takes its second word by an addition: for a given state and first
// word it maps the second one to one, so each of the two words that differs
// leaves a state that differs, as Mixed does.
void TContentChecksum::Pairs(const unsigned char* bytes, std::size_t count) {
  std::uint64_t c0 = state[0], c1 = state[1], c2 = state[2], c3 = state[3];
  std::uint64_t c4 = state[4], c5 = state[5], c6 = state[6], c7 = state[7];
  for (std::size_t i = 0; i < count; ++i, bytes += 16 * lanes) {
    c0 = Mixed(c0, Load(bytes)) + Load(bytes + 64);
    c1 = Mixed(c1, Load(bytes + 8)) + Load(bytes + 72);
    c2 = Mixed(c2, Load(bytes + 16)) + Load(bytes + 80);
    c3 = Mixed(c3, Load(bytes + 24)) + Load(bytes + 88);
    c4 = Mixed(c4, Load(bytes + 32)) + Load(bytes + 96);
    c5 = Mixed(c5, Load(bytes + 40)) + Load(bytes + 104);
    c6 = Mixed(c6, Load(bytes + 48)) + Load(bytes + 112);
    c7 = Mixed(c7, Load(bytes + 56)) + Load(bytes + 120);
  }
  const std::uint64_t chains[lanes] = {c0, c1, c2, c3, c4, c5, c6, c7};
  std::memcpy(state, chains, sizeof chains);
}

void TContentChecksum::Add(const void* data, std::size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::size_t block = Block();
  size += n;
  // First the bytes that complete a block begun before.
  if (tailSize > 0) {
    const std::size_t taken = n < block - tailSize ? n : block - tailSize;
    std::memcpy(tail + tailSize, bytes, taken);
    tailSize += taken;
    bytes += taken;
    n -= taken;
    if (tailSize < block) return;
    Blocks(tail, 1);
    tailSize = 0;
  }
  Blocks(bytes, n / block);
  tailSize = n % block;
  std::memcpy(tail, bytes + n - tailSize, tailSize);
}

std::uint64_t TContentChecksum::Value() const {
  std::uint64_t chains[lanes];
  std::memcpy(chains, state, sizeof chains);
  if (kind == TChecksumKind::paired) {
    // A block begun is taken whole, its missing bytes zero (the size tells
    // them from zero bytes written).
    if (tailSize > 0) {
      TContentChecksum begun(*this);
      std::memset(begun.tail + tailSize, 0, sizeof tail - tailSize);
      begun.Pairs(begun.tail, 1);
      std::memcpy(chains, begun.state, sizeof chains);
    }
  } else {
    // The words of a block begun, each on its chain, the last one padded.
    for (std::size_t at = 0, lane = 0; at < tailSize; at += 8, ++lane) {
      unsigned char padded[8] = {};
      std::memcpy(padded, tail + at, tailSize - at < 8 ? tailSize - at : 8);
      chains[lane] = Mixed(chains[lane], Load(padded));
    }
  }
  std::uint64_t last = chains[0];
  if (kind != TChecksumKind::chained)
    for (std::size_t lane = 1; lane < lanes; ++lane) last = Mixed(last, chains[lane]);
  std::uint64_t x = last ^ size;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

std::uint64_t ContentChecksumOf(const std::string& text, TChecksumKind kind) {
  TContentChecksum checksum(kind);
  checksum.Add(text);
  return checksum.Value();
}
