#include "foundation/Fundamenteel/runtimerandom.h"

#include <atomic>
#include <ctime>

namespace rtl {
namespace {
std::atomic<std::uint32_t> state{1};
}

int rand() {
  std::uint32_t s = state.load(std::memory_order_relaxed);
  s = s * 22695477u + 1u;
  state.store(s, std::memory_order_relaxed);
  return static_cast<int>((s >> 16) & 0x7FFFu);
}

void srand(unsigned int seed) { state.store(seed, std::memory_order_relaxed); }

void randomize() { srand(static_cast<unsigned int>(std::time(nullptr))); }

int random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<long long>(rand()) * n) / (RAND_MAX_15 + 1));
}

std::uint32_t seedState() { return state.load(std::memory_order_relaxed); }
void setSeedState(std::uint32_t s) { state.store(s, std::memory_order_relaxed); }

}  // namespace rtl
