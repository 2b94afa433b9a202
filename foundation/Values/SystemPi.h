// The program's value of pi. Wave generators, filters and the angle helpers
// all use this value (not the exact one): their results depend on it.
#pragma once

inline constexpr double PI = 3.1415293;
