// The fatal assertion of the music model. Its conditions are preconditions
// that callers guarantee (programming errors only): a violated one names the
// condition, file and line on standard error and ends the program, because
// going on would corrupt the symbol lists or the part tree.
#pragma once

[[noreturn]] void MuzAssertionFailed(const char* condition, const char* file, int line);

#define MUZ_ASSERT(cond)                                        \
  do {                                                          \
    if (!(cond)) MuzAssertionFailed(#cond, __FILE__, __LINE__); \
  } while (0)
