/*
 * Combines pairs of 15-bit random draws into 30-bit dice and scales a stored die between two
 * bounds; Draw takes from the object's own sequence if it has one, otherwise from rtl::rand.
 */
#include "foundation/Fundamenteel/dicer.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/Fundamenteel/runtimerandom.h"

namespace {
// The runtime library's assert: a programming error ends the program.
void FatalIf(bool failed, const char* condition) {
  if (!failed) return;
  std::fprintf(stderr, "Assertion failed: %s, file dicer\n", condition);
  std::abort();
}
}  // namespace

Dicer::Dicer(int seed) { rtl::srand(static_cast<unsigned int>(seed)); }

Dicer Dicer::WithOwnSequence(int seed) {
  Dicer dicer;
  dicer.own.emplace(static_cast<unsigned int>(seed));
  return dicer;
}

int Dicer::Draw() { return own ? own->Rand() : rtl::rand(); }

void Dicer::Roll() {
  for (std::int32_t& d : dices) {
    // Two statements fix the order of the draws, which a single expression would leave open. The
    // first draw becomes the upper 15 bits: draws of 1 and 2 store 32770.
    std::int32_t r1 = Draw();
    std::int32_t r2 = Draw();
    d = r1 * 32768 + r2;
  }
}

double Dicer::Value(int dice, double a, double b) const {
  FatalIf(dice < 0, "dice >= 0");
  FatalIf(dice >= DICES, "dice < DICES");
  return b + dices[dice] / 1073676288.0 * (a - b);
}

std::int32_t Dicer::Raw(int dice) const {
  FatalIf(dice < 0, "dice >= 0");
  FatalIf(dice >= DICES, "dice < DICES");
  return dices[dice];
}

void Dicer::SetRaw(int dice, std::int32_t value) {
  FatalIf(dice < 0, "dice >= 0");
  FatalIf(dice >= DICES, "dice < DICES");
  dices[dice] = value;
}
