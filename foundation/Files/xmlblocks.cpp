#include "foundation/Files/xmlblocks.h"

#include <mutex>
#include <vector>

namespace {

// A check build gives every block back to the system, so that its checker
// sees a block used after it was given back.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keepBlocks = false;
#else
constexpr bool keepBlocks = true;
#endif
#else
constexpr bool keepBlocks = true;
#endif

// The most blocks kept at hand (32 MB): the tokens and both trees of a
// save of some 3 MB of text.
constexpr std::size_t mostKept = 512;

struct TKept {
  std::mutex mutex;
  std::vector<std::byte*> blocks;
};

TKept& Kept() {
  static auto* kept = new TKept();  // never deleted: blocks may come back while the program ends
  return *kept;
}

}  // namespace

std::byte* TakeXMLBlock() {
  if (keepBlocks) {
    TKept& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.blocks.empty()) {
      std::byte* block = kept.blocks.back();
      kept.blocks.pop_back();
      return block;
    }
  }
  return new std::byte[xmlBlockSize];
}

void GiveXMLBlock(std::byte* block) {
  if (block == nullptr) return;
  if (keepBlocks) {
    TKept& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.blocks.size() < mostKept) {
      kept.blocks.push_back(block);
      return;
    }
  }
  delete[] block;
}
