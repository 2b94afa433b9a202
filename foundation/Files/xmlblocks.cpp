#include "foundation/Files/xmlblocks.h"

#include <mutex>
#include <vector>

// A check build poisons a kept block, so that its checker still sees a
// block used after it was given back.
#if defined(__SANITIZE_ADDRESS__)
#define XML_BLOCKS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_BLOCKS_POISON 1
#endif
#endif
#ifdef XML_BLOCKS_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

#ifdef XML_BLOCKS_POISON
void Poison(std::byte* block) { ASAN_POISON_MEMORY_REGION(block, xmlBlockSize); }
void Unpoison(std::byte* block) { ASAN_UNPOISON_MEMORY_REGION(block, xmlBlockSize); }
#else
void Poison(std::byte*) {}
void Unpoison(std::byte*) {}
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
  {
    TKept& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.blocks.empty()) {
      std::byte* block = kept.blocks.back();
      kept.blocks.pop_back();
      Unpoison(block);
      return block;
    }
  }
  return new std::byte[xmlBlockSize];
}

void GiveXMLBlock(std::byte* block) {
  if (block == nullptr) return;
  {
    TKept& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.blocks.size() < mostKept) {
      Poison(block);
      kept.blocks.push_back(block);
      return;
    }
  }
  delete[] block;
}
