// Six random dice drawn from the runtime library's generator and scaled into
// ranges; the random echo draws its times, volumes and pitches from them.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/Fundamenteel/runtimerandom.h"

inline constexpr int DICES = 6;

class Dicer {
 public:
  // Seeds the process-wide generator (rtl::srand); rolls nothing.
  explicit Dicer(int seed);
  // Dice that draw from a sequence of their own, seeded here: the same
  // numbers as Dicer(seed) gives while nothing else draws, whatever other
  // code (or another thread) draws meanwhile. The process-wide sequence is
  // left alone.
  static Dicer WithOwnSequence(int seed);

  // Draws all six dice anew, dice 0 first: two draws of 15 bits each.
  void Roll();

  // b + dice / 1073676288.0 * (a - b): b at the bottom, a (a hair beyond) at the top.
  // An index outside 0..5 ends the program ("dice >= 0", "dice < DICES").
  double Value(int dice, double a, double b) const;

  // The stored 30-bit number of one dice (tests and diagnostics).
  std::int32_t Raw(int dice) const;
  void SetRaw(int dice, std::int32_t value);

 private:
  Dicer() = default;
  int Draw();

  std::optional<rtl::TRandSequence> own;
  std::int32_t dices[DICES] = {0, 0, 0, 0, 0, 0};
};
