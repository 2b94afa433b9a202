// TResetDieProps: how the program's random generator is seeded before a run,
// from the clock or from a fixed seed value, so that runs with a fixed seed
// repeat exactly. The main window, the factories window and the runners of
// seeded factories each keep their own.
#pragma once

#include <cstdint>

#include "foundation/Values/ValuesAlg.h"

class TResetDieProps {
 public:
  enum : std::uint8_t { seedFromTimer = 0, seedFromValue = 1 };

  // Seed from the value, seed 0.
  TResetDieProps();
  TResetDieProps(const TResetDieProps&) = default;
  TResetDieProps& operator=(const TResetDieProps&) = default;

  // Copies the mode and the whole seed value.
  void Assign(const TResetDieProps& other) { *this = other; }

  // Mode 0 seeds the generator from the clock, mode 1 from the seed value
  // (truncated; beyond 32 bits held at their end); any other mode keeps the
  // sequence where it is. Nothing is drawn.
  void Seed() const;
  // Seed, then one number is drawn. Answers 0.
  int Apply() const;

  std::uint8_t GetMode() const { return mode; }
  void SetMode(std::uint8_t m) { mode = m; }
  // An Integer value, unit none, domain Positive.
  const unitValue& GetSeedValue() const { return seedValue; }
  void SetSeedValue(const unitValue& value) { seedValue = value; }

 private:
  std::uint8_t mode;
  unitValue seedValue;
};
