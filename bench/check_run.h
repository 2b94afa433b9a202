// A check run of a benchmark program, which the test suite makes with
// BRUMAPHON_BENCH_CHECK set: it shows only that every benchmark runs to its
// end. Each benchmark then runs once, and the largest inputs (an hour of
// sound, thousands of rows or documents) shrink to sizes that take the same
// road, so that the program ends within seconds, also under the sanitizers.
#pragma once

#include <cstdlib>

inline bool IsCheckRun() {
  static const bool check = std::getenv("BRUMAPHON_BENCH_CHECK") != nullptr;
  return check;
}

// What a benchmark measures with, or the smaller number of a check run.
template <class T>
T MeasuredOr(T measured, T checked) {
  return IsCheckRun() ? checked : measured;
}
