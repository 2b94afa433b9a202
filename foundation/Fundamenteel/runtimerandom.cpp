#include "foundation/Fundamenteel/runtimerandom.h"

#include <atomic>
#include <ctime>

namespace rtl {
namespace {
std::atomic<std::uint32_t> state{1};
// The sequence of the thread's innermost TThreadSequenceScope, or null.
thread_local std::uint32_t* threadState = nullptr;

std::uint32_t Next(std::uint32_t s) { return s * 22695477u + 1u; }
int High15(std::uint32_t s) { return static_cast<int>((s >> 16) & 0x7FFFu); }

// One step of the thread's sequence, else of the process-wide one (one
// atomic update, so that two threads never take the same step); answers the
// new state.
std::uint32_t Step() {
  if (threadState != nullptr) return *threadState = Next(*threadState);
  std::uint32_t s = state.load(std::memory_order_relaxed);
  while (!state.compare_exchange_weak(s, Next(s), std::memory_order_relaxed)) {
  }
  return Next(s);
}

}  // namespace

int rand() { return High15(Step()); }

int TRandSequence::Rand() {
  state = Next(state);
  return High15(state);
}

void srand(unsigned int seed) {
  if (threadState != nullptr) {
    *threadState = seed;
  } else {
    state.store(seed, std::memory_order_relaxed);
  }
}

void randomize() { srand(static_cast<unsigned int>(std::time(nullptr))); }

int random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<long long>(rand()) * n) / (RAND_MAX_15 + 1));
}

int randomWide(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(Step()) * static_cast<std::uint64_t>(n)) >> 32);
}

std::uint32_t seedState() { return threadState != nullptr ? *threadState : state.load(std::memory_order_relaxed); }
void setSeedState(std::uint32_t s) { srand(s); }

TThreadSequenceScope::TThreadSequenceScope()
    : state(seedState()), outermost(threadState == nullptr) {
  if (outermost) threadState = &state;
}

TThreadSequenceScope::~TThreadSequenceScope() {
  if (!outermost) return;
  threadState = nullptr;
  rtl::state.store(state, std::memory_order_relaxed);
}

}  // namespace rtl
