// The assertion box of the wave document with a condition text of its own
// (the texts name the document's members as its invariants are known by).
#pragma once

#include "foundation/guialg.h"

#define WAVE_DOC_ASSERT(cond, text)                                   \
  do {                                                                \
    if (!(cond)) TGuiAlg().AssertionFailed(text, __FILE__, __LINE__); \
  } while (0)
