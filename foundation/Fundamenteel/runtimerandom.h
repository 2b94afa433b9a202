// The program's random numbers: the 15-bit linear congruential generator of
// the old C runtime library (rand 0..32767). Dice, noise and random echoes
// depend on its exact sequence, so the C library's generator is never used.
// The main thread and the job's worker may draw at the same time: every step
// of the process-wide sequence is one atomic update, and a job draws from a
// sequence of its own (TThreadSequenceScope) so that a seeded run repeats
// whatever the main thread draws meanwhile.
#pragma once

#include <cstdint>

namespace rtl {

inline constexpr int RAND_MAX_15 = 0x7FFF;

// Next number of the process-wide sequence, 0..32767.
int rand();
// Restarts the sequence from a seed.
void srand(unsigned int seed);
// Seeds the sequence from the clock.
void randomize();
// A number from 0 to n-1 (0 when n <= 0), scaled from one rand() draw.
int random(int n);

// The widest range of randomWide: draws 0 <= r < 2147483647.
inline constexpr int RANDOM_WIDE_RANGE = 2147483647;
// A number from 0 to n-1 (0 when n <= 0) from one step of the same sequence,
// scaled from all 32 bits of the new state rather than the 15 that rand()
// gives, so that ranges up to RANDOM_WIDE_RANGE are reached evenly.
int randomWide(int n);

// A sequence of its own: from the same seed it gives the same numbers as
// rand() after srand(seed), and draws elsewhere in the program (on any thread)
// do not disturb it. One thread at a time.
class TRandSequence {
 public:
  explicit TRandSequence(unsigned int seed) : state(seed) {}
  // Next number of this sequence, 0..32767.
  int Rand();

 private:
  std::uint32_t state;
};

// While a scope lives on a thread, rand, srand, randomize and randomWide on
// that thread act on a sequence of the scope's own, which starts where the
// process-wide sequence stands; when the scope ends, the process-wide
// sequence goes on from where the scope's stopped. Draws on other threads
// neither disturb nor see it. Scopes on one thread nest (the inner one acts
// on the outer one's sequence).
class TThreadSequenceScope {
 public:
  TThreadSequenceScope();
  ~TThreadSequenceScope();
  TThreadSequenceScope(const TThreadSequenceScope&) = delete;
  TThreadSequenceScope& operator=(const TThreadSequenceScope&) = delete;

 private:
  std::uint32_t state;
  bool outermost;
};

// The generator's state, for tests that need to save and restore it.
std::uint32_t seedState();
void setSeedState(std::uint32_t state);

}  // namespace rtl
