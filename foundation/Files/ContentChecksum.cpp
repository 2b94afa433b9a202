#include "foundation/Files/ContentChecksum.h"

#include <cstdio>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRUMAPHON_VECTOR_STEPS 1
#endif

namespace {

constexpr std::uint64_t start = 0x6a09e667f3bcc908ull;
constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;
// Odd, so that a paired step maps its state one to one; below 2^32, so that
// a vector register multiplies four states by it in two steps.
constexpr std::uint64_t pairFactor = 0x9e3779b1ull;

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

// The same for each of its two words: the second is added after the first
// is mixed in.
std::uint64_t Paired(std::uint64_t state, std::uint64_t first, std::uint64_t second) {
  const std::uint64_t mixed = state ^ first;
  return ((mixed << 29) | (mixed >> 35)) * pairFactor + second;
}

#ifdef BRUMAPHON_VECTOR_STEPS
__attribute__((target("avx2"))) __m256i At(const void* bytes) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(bytes));
}

// Paired on four chains at once; the product of 64 bits from its two halves.
__attribute__((target("avx2"))) __m256i PairedVector(__m256i state, __m256i first, __m256i second) {
  const __m256i factor = _mm256_set1_epi64x(static_cast<long long>(pairFactor));
  const __m256i mixed = _mm256_xor_si256(state, first);
  const __m256i turned = _mm256_or_si256(_mm256_slli_epi64(mixed, 29), _mm256_srli_epi64(mixed, 35));
  const __m256i high = _mm256_mul_epu32(_mm256_srli_epi64(turned, 32), factor);
  const __m256i product = _mm256_add_epi64(_mm256_mul_epu32(turned, factor), _mm256_slli_epi64(high, 32));
  return _mm256_add_epi64(product, second);
}

__attribute__((target("avx2"))) void PairedStepsVector(std::uint64_t* chains, const unsigned char* bytes,
                                                       std::size_t count) {
  static_assert(TContentChecksum::pairedLanes == 16);
  __m256i c0 = At(chains), c1 = At(chains + 4), c2 = At(chains + 8), c3 = At(chains + 12);
  for (std::size_t i = 0; i < count; ++i, bytes += TContentChecksum::pairedBlock) {
    c0 = PairedVector(c0, At(bytes), At(bytes + 128));
    c1 = PairedVector(c1, At(bytes + 32), At(bytes + 160));
    c2 = PairedVector(c2, At(bytes + 64), At(bytes + 192));
    c3 = PairedVector(c3, At(bytes + 96), At(bytes + 224));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chains), c0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chains + 4), c1);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chains + 8), c2);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(chains + 12), c3);
}

bool HasVectorSteps() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void PairedStepsPortable(std::uint64_t* chains, const unsigned char* bytes, std::size_t count) {
  constexpr std::size_t lanes = TContentChecksum::pairedLanes;
  for (std::size_t i = 0; i < count; ++i, bytes += TContentChecksum::pairedBlock)
    for (std::size_t lane = 0; lane < lanes; ++lane)
      chains[lane] = Paired(chains[lane], Load(bytes + 8 * lane), Load(bytes + 8 * (lanes + lane)));
}

void PairedSteps(std::uint64_t* chains, const unsigned char* bytes, std::size_t count) {
#ifdef BRUMAPHON_VECTOR_STEPS
  // The words of a block are little-endian, as the vector registers load them.
  if (HasVectorSteps()) {
    PairedStepsVector(chains, bytes, count);
    return;
  }
#endif
  PairedStepsPortable(chains, bytes, count);
}

TContentChecksum::TContentChecksum(TChecksumKind kind) : kind(kind) {
  for (std::size_t lane = 0; lane < pairedLanes; ++lane) state[lane] = start ^ (lane * golden);
}

void TContentChecksum::Blocks(const unsigned char* bytes, std::size_t count) {
  if (kind == TChecksumKind::chained) {
    std::uint64_t chain = state[0];
    for (std::size_t i = 0; i < count; ++i, bytes += 8) chain = Mixed(chain, Load(bytes));
    state[0] = chain;
    return;
  }
  if (kind == TChecksumKind::paired) {
    PairedSteps(state, bytes, count);
    return;
  }
  // The chains in registers of their own, each step of all of them at once.
  static_assert(lanes == 8);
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
  std::uint64_t chains[pairedLanes];
  std::memcpy(chains, state, sizeof chains);
  if (kind == TChecksumKind::paired) {
    // A block begun is taken whole, its missing bytes zero (the size tells
    // them from zero bytes written).
    if (tailSize > 0) {
      unsigned char padded[pairedBlock] = {};
      std::memcpy(padded, tail, tailSize);
      PairedStepsPortable(chains, padded, 1);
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
  for (std::size_t lane = 1; lane < Lanes(); ++lane) last = Mixed(last, chains[lane]);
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

std::string ChecksumText(std::uint64_t checksum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}
