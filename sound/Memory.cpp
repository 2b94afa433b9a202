#include "sound/Memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/wave.h"

namespace {

class TSystemHeap : public MemoryHeap {
 public:
  // Address space only: pages are backed when a wave first writes them.
  void* Allocate(std::size_t bytes) override {
    if (bytes == 0) return nullptr;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
  }
  void Free(void* base, std::size_t bytes) override {
    if (base) munmap(base, bytes);
  }
};

// The runtime library's assert: the pool's wave list is broken beyond repair.
void FatalIf(bool failed, const char* condition) {
  if (!failed) return;
  std::fprintf(stderr, "Assertion failed: %s, file Memory\n", condition);
  std::abort();
}

}  // namespace

MemoryHeap& SystemMemoryHeap() {
  static TSystemHeap heap;
  return heap;
}

// ---- MemoryBlock -------------------------------------------------------------

MemoryBlock::MemoryBlock(std::int32_t requested, std::int32_t minBlockSize, double shrinkFactor, MemoryHeap& h,
                         std::shared_mutex& lock)
    : heap(h), moveLock(lock) {
  std::int32_t s = requested;
  while (base == nullptr && s > minBlockSize) {
    base = static_cast<char*>(heap.Allocate(static_cast<std::size_t>(s)));
    if (base == nullptr) s = static_cast<std::int32_t>(s * shrinkFactor);
  }
  size = base ? s : 0;
}

MemoryBlock::~MemoryBlock() {
  if (base) heap.Free(base, static_cast<std::size_t>(size));
}

std::int64_t MemoryBlock::Offset(const Wave* w) const {
  return w->data - reinterpret_cast<std::int16_t*>(base);
}

std::int16_t* MemoryBlock::AllocateMemForWave(std::int32_t count, Wave* wave) {
  if (base == nullptr || count <= 0) return nullptr;
  std::int16_t* samples = reinterpret_cast<std::int16_t*>(base);
  const std::int64_t end = EndSample();
  std::int64_t candidate = 0;
  std::size_t position = waves.size();
  bool found = false;
  for (std::size_t i = 0; i < waves.size(); ++i) {
    std::int64_t start = Offset(waves[i]);
    if (start >= candidate + count) {
      position = i;
      found = true;
      break;
    }
    candidate = start + waves[i]->values;
  }
  if (!found && end >= candidate + count) found = true;
  if (!found && !waves.empty()) {
    defragBlock();
    const Wave* last = waves.back();
    candidate = Offset(last) + last->values;
    found = end >= candidate + count;
  }
  if (!found) return nullptr;
  wave->data = samples + candidate;
  wave->values = count;
  waves.insert(waves.begin() + static_cast<std::ptrdiff_t>(position), wave);
  return wave->data;
}

bool MemoryBlock::DeAllocateMemFromWave(std::int16_t*, Wave* wave) {
  auto it = std::find(waves.begin(), waves.end(), wave);
  if (it == waves.end()) return false;
  waves.erase(it);
  return true;
}

void MemoryBlock::defragBlock() {
  if (base == nullptr) return;
  std::unique_lock<std::shared_mutex> lock(moveLock);
  std::int16_t* target = reinterpret_cast<std::int16_t*>(base);
  for (Wave* w : waves) {
    if (w->data != target) {
      FatalIf(!(target < w->data), "newLocation < oldLocation");
      // The target lies below the source, so one forward move is the
      // front-to-back copy (compaction does not poll the stop request).
      std::memmove(target, w->data, static_cast<std::size_t>(w->values) * 2);
      w->data = target;
    }
    target += w->values;
  }
}

Wave* MemoryBlock::FindWave(const void* address) const {
  const char* a = static_cast<const char*>(address);
  for (Wave* w : waves) {
    const char* first = reinterpret_cast<const char*>(w->data);
    if (a >= first && a < first + 2 * static_cast<std::int64_t>(w->values)) return w;
  }
  return nullptr;
}

// ---- Memory ------------------------------------------------------------------

Memory::Memory(std::int32_t maxTotal, std::int32_t maxBlock, std::int32_t minBlock, double shrink, MemoryHeap* h)
    : maxBlockSize(maxBlock),
      maxTotalSize(maxTotal),
      minBlockSize(minBlock),
      shrinkFactor(shrink),
      heap(h ? *h : SystemMemoryHeap()) {
  AddBlock();
}

Memory::~Memory() { blocks.clear(); }

std::int64_t Memory::TotalBlockSize() const {
  std::int64_t total = 0;
  for (const auto& b : blocks) total += b->size;
  return total;
}

void Memory::AddBlock() {
  std::int64_t room = std::int64_t(maxTotalSize) - TotalBlockSize();
  std::int32_t request = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(maxBlockSize, room)));
  blocks.push_back(std::make_unique<MemoryBlock>(request, minBlockSize, shrinkFactor, heap, moveLock));
}

std::int16_t* Memory::AllocateMemForWave(std::int32_t count, Wave* wave) {
  for (const auto& b : blocks) {
    if (std::int16_t* p = b->AllocateMemForWave(count, wave)) return p;
  }
  AddBlock();
  return blocks.back()->AllocateMemForWave(count, wave);
}

bool Memory::DeAllocateMemFromWave(std::int16_t* address, Wave* wave) {
  for (const auto& b : blocks) {
    if (b->DeAllocateMemFromWave(address, wave)) return true;
  }
  return false;
}

MemoryBlock* Memory::FindBlock(const void* address) const {
  const char* a = static_cast<const char*>(address);
  for (const auto& b : blocks) {
    if (b->base && a >= b->base && a < b->base + b->size) return b.get();
  }
  return nullptr;
}

void Memory::DefragAll() {
  for (const auto& b : blocks) b->defragBlock();
}

// ---- the global pool ---------------------------------------------------------

Memory* WaveMemory = nullptr;

void CreateWaveMemory() {
  if (WaveMemory) return;
  WaveMemory = new Memory(Memory::defaultMaxTotalSize, Memory::defaultMaxBlockSize, Memory::defaultMinBlockSize,
                          Memory::defaultShrinkFactor);
}

void DeleteWaveMemory() {
  delete WaveMemory;
  WaveMemory = nullptr;
}

Memory* SetWaveMemory(Memory* memory) {
  Memory* previous = WaveMemory;
  WaveMemory = memory;
  return previous;
}
