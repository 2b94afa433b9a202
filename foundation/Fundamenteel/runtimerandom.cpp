#include "foundation/Fundamenteel/runtimerandom.h"

#include <atomic>
#include <ctime>

namespace rtl {
namespace {
std::atomic<std::uint32_t> state{1};

std::uint32_t Next(std::uint32_t s) { return s * 22695477u + 1u; }
int High15(std::uint32_t s) { return static_cast<int>((s >> 16) & 0x7FFFu); }

// One step of the sequence; answers the new state.
std::uint32_t Step() {
  std::uint32_t s = Next(state.load(std::memory_order_relaxed));
  state.store(s, std::memory_order_relaxed);
  return s;
}

}  // namespace

int rand() { return High15(Step()); }

int TRandSequence::Rand() {
  state = Next(state);
  return High15(state);
}

void srand(unsigned int seed) { state.store(seed, std::memory_order_relaxed); }

void randomize() { srand(static_cast<unsigned int>(std::time(nullptr))); }

int random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<long long>(rand()) * n) / (RAND_MAX_15 + 1));
}

int randomWide(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(Step()) * static_cast<std::uint64_t>(n)) >> 32);
}

std::uint32_t seedState() { return state.load(std::memory_order_relaxed); }
void setSeedState(std::uint32_t s) { state.store(s, std::memory_order_relaxed); }

}  // namespace rtl
