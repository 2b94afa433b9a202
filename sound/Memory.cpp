/*
 * Places sample arrays inside a few big heap blocks. There is no list of free room: it follows
 * from each block's sorted wave list. Place asks the blocks in list order, and a block scans the
 * gaps between its waves. The first pass runs under poolMutex alone; if samples would have to
 * move, a second pass also holds SampleMoveLock() exclusively. Where both locks are held,
 * SampleMoveLock() is taken first.
 */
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
    // mmap reports failure as MAP_FAILED, which is not null, while MemoryBlock tests for null
    // before it shrinks its request.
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

MemoryBlock::MemoryBlock(std::int32_t requested, std::int32_t minBlockSize, double shrinkFactor, MemoryHeap& h)
    : heap(h) {
  std::int32_t s = requested;
  // With the default limits a refused 1500000000 is followed by 1425000000 and then 1353750000. A
  // request at or below minBlockSize never reaches the heap and leaves the block empty.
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

std::int16_t* MemoryBlock::AllocateMemForWave(std::int32_t count, Wave* wave, bool mayMove, bool* wouldMove) {
  if (base == nullptr || count <= 0) return nullptr;
  std::int16_t* samples = reinterpret_cast<std::int16_t*>(base);
  const std::int64_t end = EndSample();
  std::int64_t candidate = 0;
  std::size_t position = waves.size();
  bool found = false;
  for (std::size_t i = 0; i < waves.size(); ++i) {
    std::int64_t start = Offset(waves[i]);
    // With waves at samples 0 to 100 and 150 to 250 (ends excluded) and a count of 50, the second
    // wave starts at 150 >= 100 + 50, so the new one goes to sample 100 and list position 1.
    if (start >= candidate + count) {
      position = i;
      found = true;
      break;
    }
    candidate = start + waves[i]->values;
  }
  // No gap fits, so the room behind the last wave is tried; position still equals the list's
  // length, which appends the wave.
  if (!found && end >= candidate + count) found = true;
  if (!found && !waves.empty()) {
    // A block without gaps compacts to itself: the end has already been tried.
    if (!HasGaps()) return nullptr;
    if (!mayMove) {
      if (wouldMove != nullptr) *wouldMove = true;
      return nullptr;
    }
    // Compaction keeps the order of the list, so appending stays right, and all free room now lies
    // behind the last wave.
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

// The wave is found by its own pointer. Its data and values stay as they were; its range is free
// once the list no longer names it.
bool MemoryBlock::DeAllocateMemFromWave(std::int16_t*, Wave* wave) {
  auto it = std::find(waves.begin(), waves.end(), wave);
  if (it == waves.end()) return false;
  waves.erase(it);
  return true;
}

void MemoryBlock::defragBlock() {
  if (base == nullptr) return;
  std::int16_t* target = reinterpret_cast<std::int16_t*>(base);
  for (Wave* w : waves) {
    if (w->data != target) {
      // Holds while the list is sorted and no waves overlap, as target is then the sum of the
      // lengths before this wave. A target above the source could overwrite samples not yet moved.
      FatalIf(!(target < w->data), "newLocation < oldLocation");
      // The target lies below the source, so one forward move is the
      // front-to-back copy (compaction does not poll the stop request).
      std::memmove(target, w->data, static_cast<std::size_t>(w->values) * 2);
      w->data = target;
    }
    target += w->values;
  }
}

bool MemoryBlock::HasGaps() const {
  std::int64_t next = 0;
  for (const Wave* w : waves) {
    if (Offset(w) != next) return true;
    next += w->values;
  }
  return false;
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
  std::lock_guard<std::mutex> lock(poolMutex);
  AddBlockLocked();
}

void Memory::AddBlockLocked() {
  // With 1500000000 of 1700000000 bytes obtained, the next request is for the remaining 200000000.
  // With no room left it is 0, and an empty block is appended.
  std::int64_t room = std::int64_t(maxTotalSize) - TotalBlockSize();
  std::int32_t request = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(maxBlockSize, room)));
  blocks.push_back(std::make_unique<MemoryBlock>(request, minBlockSize, shrinkFactor, heap));
}

std::int16_t* Memory::Place(std::int32_t count, Wave* wave, bool mayMove, bool& wouldMove) {
  for (const auto& b : blocks) {
    bool blockWouldMove = false;
    if (std::int16_t* p = b->AllocateMemForWave(count, wave, mayMove, &blockWouldMove)) return p;
    // The first block with gaps ends the search, even if a later block has room. In the pass with
    // mayMove it is compacted, and the search goes on only if that is not enough.
    if (blockWouldMove) {
      wouldMove = true;
      return nullptr;
    }
  }
  AddBlockLocked();
  return blocks.back()->AllocateMemForWave(count, wave);
}

std::int16_t* Memory::AllocateMemForWave(std::int32_t count, Wave* wave) {
  // Allocation is this thread's safe point: its own hold goes, so that it may
  // compact and the other thread may too.
  TSampleHoldPause pause;
  bool wouldMove = false;
  {
    std::lock_guard<std::mutex> lock(poolMutex);
    std::int16_t* p = Place(count, wave, false, wouldMove);
    // Without wouldMove the result is final, null included. Leaving this scope drops poolMutex, so
    // the other thread can use the pool during the wait below.
    if (!wouldMove) return p;
  }
  // A compaction is due: wait until no other thread works on samples, then
  // place from the start again, as the lists may have changed meanwhile.
  std::unique_lock<std::shared_mutex> moving(SampleMoveLock());
  std::lock_guard<std::mutex> lock(poolMutex);
  return Place(count, wave, true, wouldMove);
}

bool Memory::DeAllocateMemFromWave(std::int16_t* address, Wave* wave) {
  std::lock_guard<std::mutex> lock(poolMutex);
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
  // The exclusive lock waits for every hold, so this thread must let go of its own or it would
  // wait for itself.
  TSampleHoldPause pause;
  std::unique_lock<std::shared_mutex> moving(SampleMoveLock());
  std::lock_guard<std::mutex> lock(poolMutex);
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

// The previous pool is not deleted, so the caller has to keep it and reinstall or delete it.
// DeleteWaveMemory deletes whichever pool is installed.
Memory* SetWaveMemory(Memory* memory) {
  Memory* previous = WaveMemory;
  WaveMemory = memory;
  return previous;
}
