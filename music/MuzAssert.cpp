/*
 * Prints the failed condition and flushes before aborting, since abort need not flush streams.
 */
#include "music/MuzAssert.h"

#include <cstdio>
#include <cstdlib>

void MuzAssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "Music model assertion failed: %s (%s, line %d)\n", condition, file, line);
  std::fflush(stderr);
  std::abort();
}
