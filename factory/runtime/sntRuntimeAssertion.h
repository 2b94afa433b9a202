// The assertion box of the factory runtime's sources, which name the file
// that failed (its stem, "sntRuntimeMusic") as the unit.
#pragma once

#include <string>
#include <string_view>

#include "foundation/guialg.h"

// Call with __FILE__ and __LINE__.
inline void RuntimeAssertion(std::string_view sourceFile, const char* condition, int line) {
  std::string_view stem = sourceFile.substr(sourceFile.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.'));
  TGuiAlg().AssertionFailed(condition, std::string(stem), line);
}
